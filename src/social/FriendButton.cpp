/*
 * Maps a friend state to a button caption and next action, and an action to its confirmation
 * question. The first truthy flag wins; with none set, the struct's defaults stay and the button
 * offers "make".
 */
#include "social/FriendButton.h"

#include "support/JsonTruth.h"

const QString FriendButton::CONFIRM_TITLE = QStringLiteral("Xác nhận");

FriendButton FriendButton::of(const QJsonObject &state)
{
    FriendButton b;
    if (JsonTruth::isTruthy(state.value(QLatin1String("sent")))) {
        b.caption = QStringLiteral("Đã gửi");
        b.next = QStringLiteral("cancel");
    } else if (JsonTruth::isTruthy(state.value(QLatin1String("received")))) {
        // next keeps its default "make": accepting a request is the same action as making one, and
        // withDelete marks that it can be refused as well.
        b.caption = QStringLiteral("Đồng ý");
        b.withDelete = true;
    } else if (JsonTruth::isTruthy(state.value(QLatin1String("friend")))) {
        b.caption = QStringLiteral("Đã kết bạn");
        b.next = QStringLiteral("un");
    }
    return b;
}

QString FriendButton::question(const QString &action, const QString &name)
{
    const QString quoted = QStringLiteral("\"") + name + QStringLiteral("\"?");
    if (action == QLatin1String("un"))
        return QStringLiteral("Quý khách muốn BỎ kết bạn \nvới ") + quoted;
    if (action == QLatin1String("cancel"))
        return QStringLiteral("Quý khách muốn HỦY yêu cầu kết bạn \nvới ") + quoted;
    if (action == QLatin1String("delete"))
        return QStringLiteral("Quý khách muốn XÓA yêu cầu kết bạn\ntừ ") + quoted;
    return {};
}
