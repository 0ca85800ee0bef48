/*
 * Holds the logic behind the global session store: starting the server link, creating the
 * services, table chat, screen scale and the seat-draw limit. The hub and services come from
 * functions installed beforehand, so those must be set before initialize and createServices run.
 * Chat lines go into the log first and then to the display hooks, if installed.
 */
#include "CData.h"

#include "Language.h"
#include "base/PersistentStore.h"
#include "logging/Logging.h"
#include "support/Clock.h"
#include "support/JsonTruth.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

void CData::initialize()
{
    if (socketLogic) {
        if (connectSocketLogic)
            connectSocketLogic(socketLogic);
        return;
    }
    // A hub is on its way; it connects with the sign-in record of its own moment.
    if (s_hubPending)
        return;

    // Only ever switches mute on; a value already true is not cleared by the store.
    if (JsonTruth::isTruthy(PersistentStore::get(QStringLiteral("sound_mute"))))
        mute = true;
    // These two keys record the "off" state, hence the negation.
    vibrate = !JsonTruth::isTruthy(PersistentStore::get(QStringLiteral("vibation_off")));
    autoMoveCard = !JsonTruth::isTruthy(PersistentStore::get(QStringLiteral("auto_move_card_off")));

    auto *owner = QCoreApplication::instance();
    if (!owner || !makeSocketLogic) {
        qWarning("CData: the server link cannot be started (no application or no hub maker)");
        return;
    }
    // Set before the timer starts, so a second call within the 200 ms returns early instead of
    // scheduling another hub.
    s_hubPending = true;
    Clock::callLater(owner, 200, [] {
        s_hubPending = false;
        if (!socketLogic)
            socketLogic = makeSocketLogic();
    });
}

void CData::createServices()
{
    // friendLogic stands for the whole set: once it is present, no services are made again.
    if (friendLogic)
        return;
    if (!makeServices) {
        qWarning("CData: no maker for the service objects");
        return;
    }
    makeServices();
}

void CData::showSystemChatMessage(const QString &text)
{
    chatData = text;
    // An empty user marks the line as a system line for showChatLine.
    chatUser.clear();
    chatMessages.append(text);
    showLastChatMessage();
}

void CData::showUserChatMessage(const QString &from, const QString &message, const QString &uid)
{
    chatData = message;
    chatUser = from;
    chatMessages.append(
        QJsonObject{{QStringLiteral("f"), from}, {QStringLiteral("m"), message}, {QStringLiteral("uid"), uid}});
    // Without a uid there is no seat to attach a callout to, so the line goes only to the small
    // chat.
    if (showChatCallout && !uid.isEmpty())
        showChatCallout(message, uid);
    showLastChatMessage();
}

void CData::showLastChatMessage()
{
    if (showChatLine)
        showChatLine(chatUser, chatData);
}

void CData::cleanUpChatMessage()
{
    // With 95 entries and 80 to keep, drop is 15 and entries 15 to 94 are copied in order.
    const qsizetype drop = chatMessages.size() - CHAT_LOG_KEEP;
    if (drop <= 0)
        return;
    QJsonArray kept;
    for (qsizetype i = drop; i < chatMessages.size(); ++i)
        kept.append(chatMessages.at(i));
    chatMessages = kept;
}

void CData::log(const QString &text)
{
    Logging::logString(text);
}

double CData::calculateRatio()
{
    // A 1920 by 1080 screen gives min(3.0, 3.2) = 3.0; ratioDistance then makes it about 2.26.
    return std::min(screenHeight / 360.0, screenWidth / 600.0);
}

double CData::ratioDistance()
{
    return calculateRatio() / BASE_RATIO;
}

QString CData::calculateDPI()
{
    // Limits are tested from the highest down and the first match wins, so their order matters:
    // 800 gives "xhdpi".
    const int h = screenHeight;
    if (h >= 1440)
        return QStringLiteral("xxxhdpi");
    if (h >= 1080)
        return QStringLiteral("xxhdpi");
    if (h >= 720)
        return QStringLiteral("xhdpi");
    if (h >= 540)
        return QStringLiteral("hdpi");
    if (h >= 450)
        return QStringLiteral("xmdpi");
    return QStringLiteral("mdpi");
}

int CData::checkAllowSwapSeat()
{
    constexpr qint64 windowMs = 300 * 1000;
    const qint64 now = Clock::nowMs();
    // A refused call leaves the start time alone, so asking again doesn't prolong the wait: 100 s
    // after a draw the answer is 200.
    if (!lastSwapSeatTime || now - *lastSwapSeatTime >= windowMs) {
        lastSwapSeatTime = now;
        return 0;
    }
    return int(std::lround((windowMs - (now - *lastSwapSeatTime)) / 1000.0));
}

QJsonObject CData::defaultFbEvent()
{
    // One arg call fills both %1 places with the app name.
    const QString info =
        QStringLiteral("Mời bạn bè trên Facebook cùng chơi %1 để nhận ngay triệu Bảo!\n"
                       "- Nhận 200.000 Bảo cho mỗi lời mời gửi tới một người bạn (chỉ tính lần mời đầu tiên). "
                       "Mời đủ 50 bạn nhận ngay 10 triệu Bảo.\n"
                       "- Nhận thêm 300.000 Bảo cho mỗi người bạn nhận lời mời, khi tài khoản của bạn ấy "
                       "chưa từng chơi %1.\n"
                       "Chúc quý khách chơi game vui vẻ!")
            .arg(Language::APP_NAME);
    return {{"image_type", 0},
            {"id", 2},
            {"image_url", "event_invitefb.jpg"},
            {"title", "Mời bạn cùng chơi nhận ngay triệu bảo"},
            {"info", info}};
}
