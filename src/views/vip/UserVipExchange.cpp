/*
 * Offers the exchange of Bảo for VIP points: status lines on top, one row for each configured
 * offer below. The constructor makes the fixed bottom buttons, while build() makes everything that
 * depends on the account record or the balance. A tap goes through a confirmation to
 * sendExchange(), which then asks for the account info again and hands it to showInfo() for a
 * rebuild.
 */
#include "views/vip/UserVipExchange.h"

#include "CData.h"
#include "CPopUp.h"
#include "Config.h"
#include "components/ColoredButton.h"
#include "filters/BorderStrokeFilter.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/VGroup.h"
#include "views/vip/UserVipInfo.h"
#include "views/vip/VipStatus.h"

#include <QPointer>

namespace {
constexpr qreal kWidth = 600;
constexpr qreal kHeight = 440;
constexpr qreal kLinesTop = 60;
} // namespace

UserVipExchange::UserVipExchange(const QJsonObject &infoRecord) : info(infoRecord)
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, kHeight * r);
    renderBasic(QStringLiteral("Đổi Bảo sang điểm VIP"), this);

    auto *bottom = new HGroup;
    bottom->setGap(20 * r);
    tableButton = newButton(QStringLiteral("Xem bảng VIP"), 24, 200, 40);
    // The record is read at the tap, not when the button is made, so the table opens with what the
    // last showInfo() stored.
    tableButton->onClick([this] { CPopUp::addAndShowPopUp(new UserVipInfo(info)); }, this);
    closeButton = newButton(QStringLiteral("Đóng"), 24, 200, 40);
    closeButton->onClick([this] { buttonCancel_clickHandler(); }, this);
    bottom->addChild(tableButton);
    bottom->addChild(closeButton);
    bottom->setHorizontalCenter(0);
    bottom->setBottom(5 * r);
    addChild(bottom);
    build();
}

// Throws away the status lines and offer rows of the previous run and makes them anew, so it
// serves both the first drawing and each refresh.
void UserVipExchange::build()
{
    const qreal r = CData::ratio;
    if (lines) {
        removeChild(lines);
        delete lines;
    }
    if (offerRows) {
        removeChild(offerRows);
        delete offerRows;
    }
    // The buttons listed here were children of the deleted rows, so the old pointers must go
    // before new ones are appended.
    offerButtons.clear();
    lines = UserVipInfo::statusLines(info, VipStatus::NO_PROTECTION_EXCHANGE);
    lines->setPos(20 * r, kLinesTop * r);
    addChild(lines);

    offerRows = new VGroup;
    offerRows->setGap(10 * r);
    // The balance comes from the handshake data, not from the info record, and counts as 0 when it
    // cannot be read as a number.
    const double balance = JsonRead::number(CData::userHandshakeData.value(QLatin1String("cc"))).value_or(0);
    const QJsonArray offers = VipStatus::offers(Config::REMOTE_CONFIG);
    for (int i = 0; i < offers.size(); ++i) {
        const QJsonObject offer = offers.at(i).toObject();
        auto *row = new HGroup;
        row->setGap(10 * r);
        row->setVerticalAlign(QStringLiteral("middle"));
        Label *title =
            newStaticLabel(JsonRead::text(offer.value(QLatin1String("title"))), 40, 18, QStringLiteral("bold"),
                           0xBE1200, QStringLiteral("middle"), QStringLiteral("right"));
        title->setWidth(350 * r);
        auto *outline = new BorderStrokeFilter(title);
        outline->setColor(0xFFFFFF);
        outline->setWeight(2);
        title->setGraphicsEffect(outline);
        row->addChild(title);
        auto *button = new ColoredButton;
        button->text = QStringLiteral("Đổi ngay");
        button->bgColor = 0xBE1200;
        button->baseFontSize = 24;
        button->baseCornerRadius = 5;
        button->setSize(150 * r, 40 * r);
        // An offer that is not open for this balance stays visible, but its button is disabled and
        // gets no click handler.
        const bool open = VipStatus::offerOpen(offer, balance);
        button->setEnabled(open);
        if (open)
            button->onClick([this, i] { exchange_clickHandler(i); }, this);
        row->addChild(button);
        offerButtons.append(button);
        offerRows->addChild(row);
    }
    offerRows->setPos(0, kLinesTop * r + lines->measure().height() + 30 * r);
    addChild(offerRows);
}

// Receives the position in the offer list, not the offer itself. The list is read from the
// configuration again, so the index is checked against its present length.
void UserVipExchange::exchange_clickHandler(int index)
{
    const QJsonArray offers = VipStatus::offers(Config::REMOTE_CONFIG);
    if (index < 0 || index >= offers.size())
        return;
    const QJsonObject offer = offers.at(index).toObject();
    QPointer<UserVipExchange> self(this);
    Dialog::showOkCancelDialog(nullptr,
                               QStringLiteral("Quý khách chắc chắn muốn: ") +
                                   JsonRead::text(offer.value(QLatin1String("title"))) + QStringLiteral(" ?"),
                               [self, offer] {
                                   if (self)
                                       self->sendExchange(offer);
                               },
                               {});
}

// Sends the offer's code, shows the server's message if there is one, and then refreshes the form.
// An answer without a data object stops before the refresh.
void UserVipExchange::sendExchange(const QJsonObject &offer)
{
    QPointer<UserVipExchange> self(this);
    ServerLink::send(EventBodies::vipExchange(offer.value(QLatin1String("code"))), [self](const QJsonValue &reply) {
        const QJsonValue data = reply.toObject().value(QLatin1String("data"));
        if (!data.isObject())
            return;
        const QJsonValue msg = data.toObject().value(QLatin1String("msg"));
        if (JsonRead::isPresent(msg))
            Dialog::showInfoDialog(nullptr, JsonRead::text(msg));
        // Asked from inside the exchange's answer, so the record is requested after the server has
        // dealt with the exchange. The form may have closed by then; the guard is tested before
        // the redraw.
        ServerLink::send(EventBodies::accountInfo(CData::userHandshakeData.value(QLatin1String("uid"))),
                         [self](const QJsonValue &again) {
                             const QJsonObject d = again.toObject().value(QLatin1String("data")).toObject();
                             if (self && JsonTruth::isTruthy(d.value(QLatin1String("status"))))
                                 self->showInfo(d.value(QLatin1String("info")).toObject());
                         });
    });
}

void UserVipExchange::showInfo(const QJsonObject &record)
{
    // Must be stored before build(), which draws the status lines from it.
    info = record;
    build();
}

// Passes on a function that makes the form, since the constructor needs an account record and that
// has to be fetched first.
void UserVipExchange::openForPlayer()
{
    UserVipInfo::openWithAccountInfo([](const QJsonObject &record) { return new UserVipExchange(record); });
}
