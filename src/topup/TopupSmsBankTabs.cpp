// The SMS and store tabs of the top-up screen.

#include "topup/TopupTabbedView.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "Device.h"
#include "components/ColoredButton.h"
#include "filters/BorderStrokeFilter.h"
#include "platform/AppLauncher.h"
#include "platform/TextMessaging.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "topup/TopupBankItem.h"
#include "topup/TopupCardItem.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTopupSms, "keldora.topup.sms")

namespace {
QJsonArray providerList()
{
    return Config::PAYMENT.value(QLatin1String("sms_providers")).toArray();
}

QJsonObject amountOf(int provider, int amount)
{
    return providerList().at(provider).toObject().value(QLatin1String("amounts")).toArray().at(amount).toObject();
}

QString accountCode()
{
    return JsonRead::text(CData::userHandshakeData.value(QLatin1String("account_code")));
}

Label *outlinedLabel(const QString &text, qreal width, quint32 colour, const QString &align, qreal weight,
                     qreal font = 18)
{
    Label *l =
        BasicGroup::newStaticLabel(text, 40, font, QStringLiteral("bold"), colour, QStringLiteral("middle"), align);
    if (width > 0)
        l->setWidth(width * CData::ratio);
    auto *outline = new BorderStrokeFilter(l);
    outline->setColor(0xFFFFFF);
    outline->setWeight(weight);
    l->setGraphicsEffect(outline);
    return l;
}

ColoredButton *rowButton(const QString &text, quint32 bg, quint32 colour, qreal font, qreal w)
{
    const qreal r = CData::ratio;
    auto *b = new ColoredButton;
    b->text = text;
    b->bgColor = bg;
    b->color = colour;
    b->baseFontSize = font;
    b->baseCornerRadius = 5;
    b->setSize(w * r, 40 * r);
    return b;
}
} // namespace

void TopupTabbedView::buildSmsGroup()
{
    const qreal r = CData::ratio;
    smsGroup = new VGroup;
    smsGroup->setGap(10 * r);
    smsGroup->setHorizontalAlign(QStringLiteral("center"));
    smsGroup->setPos(20 * r, 10 * r);
    smsGroup->setWidth(content->width() - 40 * r);
    Label *title = outlinedLabel(QStringLiteral("NẠP BẢO QUA TIN NHẮN"), 0, 0xBE1200, QStringLiteral("center"), 4, 22);
    smsGroup->addChild(title);
    smsProviders = new HGroup;
    smsProviders->setGap(14 * r);
    // The row's last element: the hint after the tiles.
    smsProviders->addChild(
        newStaticLabel(QStringLiteral("← Chọn nhà mạng"), 40, 14, QStringLiteral("normal"), 0xFFFFFF));
    smsGroup->addChild(smsProviders);
    content->addChildAt(smsGroup, 1);
}

void TopupTabbedView::enterSms()
{
    if (!smsGroup)
        buildSmsGroup();
    smsGroup->setVisible(true);
    const QJsonArray providers = providerList();
    if (smsProviders->numChildren() != 1 || !JsonTruth::isTruthy(Config::PAYMENT.value(QLatin1String("sms"))) ||
        providers.isEmpty())
        return;
    for (int i = 0; i < providers.size(); ++i) {
        const QJsonObject provider = providers.at(i).toObject();
        auto *tile =
            new TopupCardItem(provider.value(QLatin1String("l")), JsonRead::text(provider.value(QLatin1String("n"))));
        tile->onClick([this, i] { smsTile_clickHandler(i); }, this);
        smsProviders->addChildAt(tile, i);
        smsTiles.append(tile);
    }
}

void TopupTabbedView::smsTile_clickHandler(int provider)
{
    const qreal r = CData::ratio;
    selectTile(smsTiles, provider);
    for (HGroup *row : std::as_const(smsRows)) {
        smsGroup->removeChild(row);
        delete row;
    }
    smsRows.clear();
    const QString account = accountCode();
    const QJsonArray amounts = providerList().at(provider).toObject().value(QLatin1String("amounts")).toArray();
    for (int j = 0; j < amounts.size(); ++j) {
        const QJsonObject amount = amounts.at(j).toObject();
        auto *row = new HGroup;
        row->setGap(10 * r);
        row->addChild(outlinedLabel(JsonRead::text(amount.value(QLatin1String("title"))), 85, 0xBE1200,
                                    QStringLiteral("right"), 2));
        const bool sendable = TopupRules::isTextableNumber(JsonRead::text(amount.value(QLatin1String("real_target"))));
        const auto send = [this, provider, j] { sendSms(provider, j); };
        ColoredButton *message =
            rowButton(TopupRules::withAccountCode(JsonRead::text(amount.value(QLatin1String("sms"))), account),
                      0xFFFFFF, 0x000000, 20, 320);
        message->onClick(send, this);
        row->addChild(message);
        Label *number = outlinedLabel(JsonRead::text(amount.value(QLatin1String("target"))), 0, 0x0000FF,
                                      QStringLiteral("center"), 2);
        number->setButtonMode(true);
        number->onClick(send, this);
        row->addChild(number);
        if (sendable) {
            ColoredButton *button = rowButton(QStringLiteral("Bấm để gửi tin"), 0xBE1200, 0xFFFFFF, 24, 200);
            button->onClick(send, this);
            row->addChild(button);
        }
        smsGroup->addChild(row);
        smsRows.append(row);
    }
}

void TopupTabbedView::sendSms(int provider, int amountIndex)
{
    const QJsonObject amount = amountOf(provider, amountIndex);
    const QString target = JsonRead::text(amount.value(QLatin1String("real_target")));
    const QString body =
        TopupRules::withAccountCode(JsonRead::text(amount.value(QLatin1String("real_body"))), accountCode());
    if (!TopupRules::isTextableNumber(target)) {
        qCWarning(lcTopupSms) << "an SMS amount names no number that can be texted";
        return;
    }
    const bool ios = Device::isIOS();
    TextMessaging *messaging = TextMessaging::instance();
    if (Device::isAndroid() && !ios) {
        if (!messaging->sendSms(target, body))
            AppLauncher::instance()->openUrl(TopupRules::smsLink(target, body, false));
    } else if (ios) {
        if (!messaging->canSendText() || !messaging->compose(body, {target}))
            AppLauncher::instance()->openUrl(TopupRules::smsLink(target, body, true));
    }
}

void TopupTabbedView::buildBankGrid()
{
    const qreal r = CData::ratio;
    bankGrid = new VGroup;
    bankGrid->setGap(10 * r);
    bankGrid->setPos(30 * r, 10 * r);
    auto *title = newImage(Assets::getTexture(QStringLiteral("topup_title_bank")), 300, 40);
    bankGrid->addChild(title);
    // The packs scroll in the room above the bottom texts.
    bankTiles = new VGroup;
    bankTiles->setGap(10 * r);
    bankScroller = new Scroller;
    bankScroller->setSize(content->width() - 240 * r, content->height() - 190 * r);
    bankScroller->setContent(bankTiles);
    bankGrid->addChild(bankScroller);
    content->addChildAt(bankGrid, 1);
}

void TopupTabbedView::enterBank()
{
    const qreal r = CData::ratio;
    if (!bankGrid)
        buildBankGrid();
    bankGrid->setVisible(true);
    if (bankTileCount > 0)
        return;
    const bool ios = Device::isIOS();
    const bool android = Device::isAndroid();
    if (!ios && !android)
        return;
    const QJsonArray products = Config::PAYMENT.value(ios ? QLatin1String("ios") : QLatin1String("android")).toArray();
    // Tiles fill the width, two apart.
    const int perRow = std::max(1, int((content->width() - 240 * r) / (182 * r)));
    HGroup *row = nullptr;
    for (const QJsonValue &product : products) {
        if (!product.isObject())
            continue;
        if (!row || row->numChildren() >= perRow) {
            row = new HGroup;
            row->setGap(2 * r);
            bankTiles->addChild(row);
        }
        row->addChild(new TopupBankItem(product.toObject()));
        ++bankTileCount;
    }
}
