#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>

class Label;
class PushButton;

// The prompt shown when another player asks the player to be friends (a
// request relayed by the game server): accept, delete or close.
class FriendRequestPrompt : public BasicForm
{
    Q_OBJECT
public:
    static inline const QString DONE_TEXT = QStringLiteral("Kết bạn thành công!");
    static inline const QString FAILED_TEXT = QStringLiteral("Có lỗi xảy ra, quý khách vui lòng thử lại sau");

    FriendRequestPrompt();

    // Shows the prompt for the relayed request {from, from_name, ...} once
    // the friends service confirms that this player's request waits: the
    // sender is named by another client.
    static void showDialog(const QJsonObject &data);
    // The prompt itself, at once.
    static FriendRequestPrompt *show(const QJsonObject &data);

    // The relayed request.
    QJsonObject data;
    Label *prompt = nullptr;
    PushButton *okButton = nullptr;
    PushButton *deleteButton = nullptr;
    PushButton *closeButton = nullptr;

    void okButton_clickHandler();
    void deleteButton_clickHandler();
    void closeButton_clickHandler();

private:
    QString sender() const;
};
