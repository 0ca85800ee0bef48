/*
 * Sends the lobby's requests and guards the wait dialog with one shared watch, whose state sits in
 * the four variables below. watchWaitDialog notes the start time and the dialog's text, then a
 * repeating call compares them with the present state until the dialog changes or the time runs
 * out. Callers show the wait dialog before they start the watch, because its text is what marks
 * the dialog as theirs.
 */
#include "views/regions/LobbyLink.h"

#include "CData.h"
#include "V.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/LoadingDialog.h"
#include "views/table/AutoLeftTable.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcLobbyLink, "keldora.lobby")

namespace {
QPointer<DelayedCall> g_watch;
qint64 g_watchStart = 0;
QString g_watchText;
std::function<void()> g_onGiveUp;
} // namespace

void LobbyLink::openWhiteHand(std::function<void()> switchedOff)
{
    ServerLink::sendWhiteHand(EventBodies::whiteHandOpen().body,
                              [switchedOff = std::move(switchedOff)](const QJsonValue &body) {
                                  // An answer whose data is no object passes both tests below and
                                  // ends at DICE_ERROR_TEXT.
                                  const QJsonValue data = body.toObject().value(QStringLiteral("data"));
                                  const QJsonObject d = data.toObject();
                                  // Opened: the side-game's state follows as a push.
                                  if (data.isObject() && JsonTruth::isTruthy(d.value(QStringLiteral("s"))))
                                      return;
                                  // Both the flag and a message are needed: "off" without a
                                  // message leaves the icon in place and shows the general text.
                                  if (data.isObject() && JsonTruth::isTruthy(d.value(QStringLiteral("off"))) &&
                                      JsonTruth::isTruthy(d.value(QStringLiteral("msg")))) {
                                      if (switchedOff)
                                          switchedOff();
                                      Dialog::showErrorDialog(nullptr, JsonRead::text(d.value(QStringLiteral("msg"))));
                                      return;
                                  }
                                  Dialog::showErrorDialog(nullptr, DICE_ERROR_TEXT);
                              });
}

void LobbyLink::playNow(const QJsonObject &body)
{
    if (CData::playNowClicked)
        return;
    CData::playNowClicked = true;
    V::showLoadingDialog();
    // If the wait runs out, the flag is freed so that the button works again; Regions::initialize
    // frees it too.
    watchWaitDialog([] { CData::playNowClicked = false; });
    AutoLeftTable::applyAction(true);
    ServerLink::send(QStringLiteral("play now"), body);
}

void LobbyLink::watchWaitDialog(std::function<void()> onGiveUp)
{
    // The old watch goes first, and its give-up callback is dropped without being run.
    stopWatch();
    QObject *owner = QCoreApplication::instance();
    if (!owner)
        return;
    g_onGiveUp = std::move(onGiveUp);
    g_watchStart = Clock::nowMs();
    g_watchText = V::loadingDialog ? V::loadingDialog->message() : QString();
    g_watch = Clock::every(owner, WATCH_STEP_MS, [] {
        // The answer came and took the dialog down, or the dialog now says
        // something else (a reconnect): it is no longer ours to end.
        if (!V::isLoadingDialogShowing || !V::loadingDialog || V::loadingDialog->message() != g_watchText) {
            stopWatch();
            return;
        }
        // Checked every 250 ms, so the notice comes at the first step at or after 15000 ms.
        if (Clock::nowMs() - g_watchStart < ANSWER_WAIT_MS)
            return;
        // Taken out before stopWatch, which empties g_onGiveUp; otherwise there would be nothing
        // left to run.
        std::function<void()> giveUp = std::move(g_onGiveUp);
        stopWatch();
        V::hideLoadingDialog();
        if (giveUp)
            giveUp();
        Dialog::showErrorDialog(nullptr, NO_ANSWER_TEXT);
    });
}

void LobbyLink::stopWatch()
{
    if (g_watch)
        g_watch->cancel();
    g_watch.clear();
    g_onGiveUp = {};
}

bool LobbyLink::isWatching()
{
    return g_watch && g_watch->isPending();
}
