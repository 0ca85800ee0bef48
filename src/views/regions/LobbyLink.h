#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

// The lobby screens' requests with their own handling, and the watch over
// the wait dialog of the notifications whose answer the server pushes ("join
// location web", "play now", a table's join): when no answer has taken the
// dialog down after ANSWER_WAIT_MS, the dialog goes and the connection notice
// shows, so that a silent server never leaves the player stuck behind it.
class LobbyLink
{
public:
    static constexpr int ANSWER_WAIT_MS = 15000;
    static constexpr int WATCH_STEP_MS = 250;
    static inline const QString NO_ANSWER_TEXT = QStringLiteral("Không kết nối được, Vui lòng thử lại!");

    // Asks the server to open the dice side-game. An answer that says it is
    // switched off, with a message, runs switchedOff (the screen drops its
    // icon) and shows the message; other refusals show the error text.
    static void openWhiteHand(std::function<void()> switchedOff);
    static inline const QString DICE_ERROR_TEXT =
        QStringLiteral("Có lỗi khi mở trò chơi Bạch Thủ, quý khách vui lòng thử lại sau!!!");

    // "play now" with the wait dialog under watch; nothing while one is
    // already on its way (CData::playNowClicked).
    static void playNow(const QJsonObject &body);

    // Watches the wait dialog that shows now. onGiveUp runs when the watch
    // takes it down. A new watch replaces the one running.
    static void watchWaitDialog(std::function<void()> onGiveUp = {});
    static void stopWatch();
    static bool isWatching();
};
