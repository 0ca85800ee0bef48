#pragma once

#include <QString>
#include <QtGlobal>

// The pause between invitations, for the whole run: a press of an invite
// button is allowed once 10 s have passed since the last allowed press
// (CData::lastInviteTime, on the steady clock).
namespace InviteCooldown {

constexpr qint64 PAUSE_MS = 10000;

// Whole seconds left of the pause elapsedMs after the last allowed press,
// halves rounded up; 0 once it is over.
int remainingSeconds(qint64 elapsedMs);
QString waitText(int seconds);

// A press now: true, with the time kept for the next press, when allowed;
// else false and the wait message in *message. A remainder that rounds to
// 0 counts as allowed, so nobody reads "0 giây".
bool checkAllowInvite(QString *message = nullptr);

} // namespace InviteCooldown
