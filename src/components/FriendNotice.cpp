/*
 * Shows a notice as a tappable icon beside outlined text and reports a single answer. setNotice
 * may refill the line; a tap sends the kind and account that were set last. Once answered, the
 * line keeps its flag through later refills.
 */
#include "components/FriendNotice.h"

#include "Assets.h"
#include "CData.h"
#include "filters/BorderStrokeFilter.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

FriendNotice::FriendNotice(const QString &key) : key(key)
{
    const qreal r = CData::ratio;
    setGap(4 * r);
    setVerticalAlign(QStringLiteral("middle"));
    // Starts without a picture but at its final size; setNotice supplies the picture.
    m_icon = BasicGroup::newImage(QPixmap(), ICON_SIZE, ICON_SIZE);
    m_icon->setButtonMode(true);
    m_icon->setPressFade(true);
    m_icon->setHitWholeBox(true);
    m_icon->onClick([this] { iconTapped(); }, this);
    addChild(m_icon);

    m_label = BasicGroup::newStaticLabel(QString(), 0, 14, QStringLiteral("bold"), 0xFFFFFF);
    m_label->setMaxWidth(TEXT_WIDTH * r);
    m_label->setMaxDisplayedLines(TEXT_LINES);
    auto *outline = new BorderStrokeFilter(m_label);
    outline->setColor(0x000000);
    outline->setWeight(2 * r);
    m_label->setGraphicsEffect(outline);
    m_label->setMouseEnabled(false);
    addChild(m_label);
}

void FriendNotice::setNotice(const QString &picture, Kind kind, const QString &accountId, const QString &text)
{
    m_pictureName = picture;
    m_kind = kind;
    m_accountId = accountId;
    m_icon->setSource(Assets::getTexture(picture));
    m_label->setText(text);
}

void FriendNotice::iconTapped()
{
    if (m_answered)
        return;
    // The flag is set and the icon hidden before the signal goes out, so a listener that calls
    // back into this line already finds it answered.
    m_answered = true;
    m_icon->setVisible(false);
    m_icon->setMouseEnabled(false);
    emit answered(m_kind, m_accountId);
}
