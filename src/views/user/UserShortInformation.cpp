/*
 * Draws the signed-in player's strip from CData::userHandshakeData: round avatar, name, coins and
 * VIP mark. The constructor builds the parts and ends with showInfo(), which can be called again
 * whenever the handshake data changes. Between calls the strip remembers the avatar address, so
 * that an unchanged picture is not loaded again, and the VIP label, so that it is made once.
 * cleanup() drops the picture together with its address.
 */
#include "views/user/UserShortInformation.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "filters/BorderStrokeFilter.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"
#include "views/vip/VipStatus.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kAvatar = 50;

// A picture cut to the circle inside its box.
class RoundPicture : public Picture
{
public:
    using Picture::Picture;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, width(), height()));
        // The clip must hold for the picture alone. Restoring the painter lifts it before the ring
        // is drawn, and also resets the render hint, which is therefore set a second time.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(circle);
        Picture::paint(painter, option, widget);
        painter->restore();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0xF2, 0xC9, 0x4C), std::max<qreal>(1, width() / 25)));
        painter->setBrush(Qt::NoBrush);
        // A pen paints half its width to each side of the path, so the ring is moved in by that
        // half. At width 50 the pen is 2 and the inset 1: the stroke runs from 0 to 2 and is not
        // cut at the box edge.
        const qreal inset = std::max<qreal>(1, width() / 25) / 2;
        painter->drawEllipse(QRectF(inset, inset, width() - 2 * inset, height() - 2 * inset));
    }
};

} // namespace

UserShortInformation::UserShortInformation()
{
    // At ratio 1 the strip is 50 + 6 + 100 + 25 - 4 = 177 wide and 50 high.
    const qreal r = CData::ratio;
    // As wide as the longest name: a tap anywhere on it counts.
    setSize((kAvatar + 6 + 100 + kAvatar / 2 - 4) * r, kAvatar * r);

    m_band = newRect(0x000000, 0, 0, 0, 0, 0, kAvatar / 2, 0, 0, 0.35);
    m_band->setRadius(kAvatar * r / 2, kAvatar * r / 2);
    m_band->setMouseEnabled(false);
    addChild(m_band);

    userAvatar = new RoundPicture(Assets::getTexture(QStringLiteral("avatar")));
    userAvatar->setSmooth(true);
    userAvatar->setSize(kAvatar * r, kAvatar * r);
    userAvatar->setMouseEnabled(false);
    addChild(userAvatar);

    auto *texts = new VGroup;
    texts->setGap(0);
    texts->setPos((kAvatar + 6) * r, 0);
    texts->setHeight(kAvatar * r);
    texts->setVerticalAlign(QStringLiteral("middle"));
    // The same 25 - 4 = 21 units that the strip's own width counts in after the name; change the
    // two together.
    texts->setPaddingRight(kAvatar * r / 2 - 4 * r);
    texts->setMouseEnabled(false);
    userName = newLabel2(QString(), 0, 16, QStringLiteral("bold"), 0xFFFFFF);
    userName->setFontFamily(QStringLiteral("Morvane"));
    userName->setMaxDisplayedLines(1);
    userName->setMaxWidth(100 * r);
    userCoin = newLabel2(QString(), 0, 14, QStringLiteral("bold"), 0xFFD34D);
    texts->addChild(userName);
    texts->addChild(userCoin);
    addChild(texts);

    setHitWholeBox(true);
    setButtonMode(true);
    // The whole strip is one button: its name and coins take no touches.
    setMouseChildren(false);
    // Comes last because it writes into the labels and the avatar created above.
    showInfo();
}

void UserShortInformation::showInfo()
{
    const QJsonObject &data = CData::userHandshakeData;
    userName->setText(data.value(QStringLiteral("uname")).toString());
    // An empty result is shown as "0 Bảo", so the coin line is never blank.
    const QString coins = Common::formatVND(data.value(QStringLiteral("cc")));
    userCoin->setText((coins.isEmpty() ? QStringLiteral("0") : coins) + QStringLiteral(" Bảo"));

    const QString avatar = data.value(QStringLiteral("avatar")).toString();
    // Loads when there is an address and it differs from the last one. It is noted before the load
    // starts, so another call meanwhile does not request it again. An empty address keeps the
    // present picture.
    if (userAvatar && !avatar.isEmpty() && avatar != m_avatarUrl) {
        m_avatarUrl = avatar;
        Assets::ImageLoaderWithUrl(avatar, userAvatar);
    }

    const std::optional<QString> vip = VipStatus::mark(data);
    if (!vip)
        return;
    const QString &text = *vip;
    // Made at the first mark and added after the avatar, so it lies over it, from 0.62 of its
    // height: 31 of 50 units.
    if (!m_vip) {
        const qreal r = CData::ratio;
        m_vip = newLabel2(text, 0, 12, QStringLiteral("bold"), 0xFFE14D, QStringLiteral("middle"),
                          QStringLiteral("center"));
        m_vip->setWidth(kAvatar * r);
        m_vip->setPos(0, kAvatar * r * 0.62);
        m_vip->setMouseEnabled(false);
        auto *outline = new BorderStrokeFilter(m_vip);
        outline->setColor(0x5A1E00);
        outline->setWeight(1.5);
        m_vip->setGraphicsEffect(outline);
        addChild(m_vip);
    } else {
        m_vip->setText(text);
    }
}

void UserShortInformation::cleanup()
{
    if (userAvatar)
        userAvatar->clearSource();
    // Forgotten along with the picture; with the old address kept, showInfo() would take the
    // avatar as already loaded.
    m_avatarUrl.clear();
}
