/*
 * Shows a provider's picture with an outline and an indicator that are built hidden and switched
 * together. The tile only draws its state: whoever owns the tiles connects the clicks and calls
 * showSelected and hideSelected. showReference is static so that other pictures can be loaded by
 * the same rule.
 */
#include "topup/TopupCardItem.h"

#include "Assets.h"
#include "CData.h"
#include "topup/TopupRules.h"
#include "views/stage/Box.h"
#include "views/stage/Picture.h"

namespace {
constexpr qreal kWidth = 120;
constexpr qreal kHeight = 83;
} // namespace

void TopupCardItem::showReference(Picture *target, const QJsonValue &reference)
{
    // Cleared first, so a reference that gives no picture does not leave the former one standing.
    target->clearSource();
    if (!reference.isString())
        return;
    const QString text = reference.toString();
    if (TopupRules::isPictureAddress(text))
        Assets::ImageLoaderWithUrl(text, target);
    else if (!text.isEmpty())
        target->setSource(Assets::getTexture(text));
}

TopupCardItem::TopupCardItem(const QJsonValue &reference, const QString &providerCode, const QString &instructRef)
    : provider(providerCode), instruct(instructRef)
{
    const qreal r = CData::ratio;
    // The extra 24 units below the picture make room for the indicator.
    setSize(kWidth * r, (kHeight + 24) * r);
    picture = new Picture;
    picture->setSmooth(true);
    picture->setSize(kWidth * r, kHeight * r);
    addChild(picture);
    showReference(picture, reference);

    outline = new Box;
    outline->setSize(kWidth * r, kHeight * r);
    outline->setFilled(false);
    outline->setStrokeColor(0xBE1200);
    outline->setStrokeWeight(5);
    outline->setVisible(false);
    addChild(outline);

    indicator = newImage(Assets::getTexture(QStringLiteral("topup_selected_indicator")), 30, 21);
    // Centred: (120 - 30) / 2 = 45 from the left, and 7 units below the 83 high picture.
    indicator->setPos((kWidth - 30) / 2 * r, 90 * r);
    indicator->setVisible(false);
    addChild(indicator);

    setButtonMode(true);
    setHitWholeBox(true);
    setMouseChildren(false);
}

void TopupCardItem::showSelected()
{
    // m_selected mirrors the visibility of both marks, so a repeated call changes nothing.
    if (m_selected)
        return;
    m_selected = true;
    outline->setVisible(true);
    indicator->setVisible(true);
}

void TopupCardItem::hideSelected()
{
    if (!m_selected)
        return;
    m_selected = false;
    outline->setVisible(false);
    indicator->setVisible(false);
}
