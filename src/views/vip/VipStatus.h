#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

// The VIP status lines of an account-information record, and which
// exchange offers a balance allows.
namespace VipStatus {

inline const QString NO_PROTECTION_INFO = QStringLiteral("Chưa có");
inline const QString NO_PROTECTION_EXCHANGE = QStringLiteral("Chưa có (VIP4 có chống đuổi)");

// The VIP mark of a player record: its `vip` object's `c`, or `vip` as
// text; none while the remote configuration switches VIP off or the record
// has no `vip`.
std::optional<QString> mark(const QJsonObject &record);

// Level, bonus, kick protection and points, in that order.
QStringList lines(const QJsonObject &info, const QString &noProtection);

// The offers of the remote configuration ("vip_exchanged"), objects only.
QJsonArray offers(const QJsonObject &remoteConfig);

// A balance at least the offer's "mimimum_required" takes it.
bool offerOpen(const QJsonObject &offer, double balance);

} // namespace VipStatus
