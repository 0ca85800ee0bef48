/*
 * Builds a pressable tile from one product object and starts the purchase when it is pressed. The
 * constructor stacks coin text, picture and price in a centred column over the background, and
 * keeps the product's id for later. A press goes to click_handler, which makes the Payment once,
 * reuses it afterwards, and either buys by that id or tells the player the device is not
 * supported.
 */
#include "topup/TopupBankItem.h"

#include "Assets.h"
#include "CData.h"
#include "support/JsonRead.h"
#include "topup/Payment.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"

namespace {
constexpr qreal kWidth = 180;
constexpr qreal kHeight = 184;
constexpr qreal kPicture = 126;
} // namespace

TopupBankItem::TopupBankItem(const QJsonObject &product) : productId(JsonRead::text(product.value(QLatin1String("id"))))
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, kHeight * r);
    auto *bg = new Picture(Assets::getTexture(QStringLiteral("topup_bank_item_bg")));
    bg->setSmooth(true);
    bg->fillParent();
    addChild(bg);

    // With no gap, the 126 high picture leaves 58 of the tile's 184 units for the two texts.
    auto *column = new VGroup;
    column->setGap(0);
    column->setHorizontalAlign(QStringLiteral("center"));
    auto text = [r](const QString &t, qreal font) {
        auto *l = new Label(t);
        l->setFontWeight(QStringLiteral("bold"));
        l->setColor(0xFFFFFF);
        l->setFontSize(font * r);
        l->setMaxDisplayedLines(1);
        return l;
    };
    coinLabel = text(JsonRead::text(product.value(QLatin1String("coin"))), 18);
    column->addChild(coinLabel);
    picture = new Picture;
    picture->setSmooth(true);
    picture->setSize(kPicture * r, kPicture * r);
    const QString image = JsonRead::text(product.value(QLatin1String("image_url")));
    // A missing or unreadable image_type counts as 0, a built-in texture name; other numbers mean
    // an address to load, skipped when empty.
    if (JsonRead::integer(product.value(QLatin1String("image_type"))).value_or(0) == 0)
        picture->setSource(Assets::getTexture(image));
    else if (!image.isEmpty())
        Assets::ImageLoaderWithUrl(image, picture);
    column->addChild(picture);
    costLabel = text(JsonRead::text(product.value(QLatin1String("cost"))), 20);
    column->addChild(costLabel);
    column->setHorizontalCenter(0);
    column->setVerticalCenter(0);
    addChild(column);

    setButtonMode(true);
    setPressFade(true);
    setHitWholeBox(true);
    setMouseChildren(false);
    onClick([this] { click_handler(); }, this);
}

// Defined here because the header only declares Payment, and unique_ptr needs the full type to
// delete it.
TopupBankItem::~TopupBankItem() = default;

void TopupBankItem::click_handler()
{
    if (!m_payment)
        m_payment = std::make_unique<Payment>();
    if (m_payment->isMobile)
        m_payment->purchase(productId);
    else
        Dialog::showInfoDialog(nullptr, NOT_SUPPORTED);
}
