#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>

class Label;

// The prompt shown when another player asks the player to be friends.
class FriendRequestPrompt : public BasicForm
{
    Q_OBJECT
public:
    FriendRequestPrompt();

    // Shows the prompt for the relayed request {from, from_name, ...}.
    static void showDialog(const QJsonObject &data);

    // The relayed request.
    QJsonObject data;
    Label *prompt = nullptr;
};
