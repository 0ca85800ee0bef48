#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QList>

class ColoredButton;
class PushButton;
class VGroup;

// The exchange of Bảo for VIP points: the status lines and one row per offer
// of the remote configuration, open by the balance the app knows.
class UserVipExchange : public BasicForm
{
    Q_OBJECT
public:
    explicit UserVipExchange(const QJsonObject &info);

    // The personal menu's opener.
    static void openForPlayer();

    // Asks to take the offer at index (after the player's OK).
    void exchange_clickHandler(int index);
    // Sends the exchange of the offer; the reply's text shows and the
    // status is asked again.
    void sendExchange(const QJsonObject &offer);
    // Rebuilds the lines and rows from a new record.
    void showInfo(const QJsonObject &info);

    QJsonObject info;
    VGroup *lines = nullptr;
    VGroup *offerRows = nullptr;
    QList<ColoredButton *> offerButtons;
    PushButton *tableButton = nullptr;
    PushButton *closeButton = nullptr;

private:
    void build();
};
