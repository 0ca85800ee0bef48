/*
 * Draws one clickable title tile with a normal and a selected look. The tile only records and
 * paints its own state: whoever holds several of them has to call showNormal() on the others when
 * one is selected.
 */
#include "views/regions/AnnouncementItem.h"

#include "CData.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"

AnnouncementItem::AnnouncementItem(const QJsonObject &record, qreal width, qreal height) : announcement(record)
{
    if (width > 0)
        setWidth(width);
    if (height > 0)
        setHeight(height);
    setHitWholeBox(true);
    setButtonMode(true);

    m_background = newRect(0xD2C2BA, 0x000000, 1, 2, 2, 0, 0, 0, 0);
    // Background and title take no mouse events, so a click lands on the tile itself.
    m_background->setMouseEnabled(false);
    addChild(m_background);

    m_title = newLabel2(record.value(QStringLiteral("title")).toString(), 0, 16, QStringLiteral("bold"), 0x000000,
                        QStringLiteral("middle"), QStringLiteral("center"));
    m_title->setHorizontalCenter(0);
    m_title->setVerticalCenter(0);
    m_title->setMouseEnabled(false);
    addChild(m_title);
    // Called by hand because the size was set before there was a title to fit.
    sizeChanged();
    showNormal();
}

void AnnouncementItem::sizeChanged()
{
    if (!m_title)
        return;
    // The title wraps inside the tile and keeps to as many lines as fit.
    const qreal r = CData::ratio;
    m_title->setMaxWidth(std::max<qreal>(1, width() - 8 * r));
    const qreal lineHeight = 16 * r * 1.4;
    // At a ratio of 1 a tile 100 high gives (100 - 4) / 22.4 = 4.28, so 4 lines. A very low tile
    // still gets 1.
    m_title->setMaxDisplayedLines(std::max(1, int((height() - 4 * r) / lineHeight)));
}

void AnnouncementItem::showSelected()
{
    const qreal r = CData::ratio;
    m_selected = true;
    m_background->setFillColor(0xF0DCC3);
    m_background->setStroke(0xD62705, 2 * r);
    m_title->setColor(0xD62705);
}

void AnnouncementItem::showNormal()
{
    const qreal r = CData::ratio;
    m_selected = false;
    m_background->setFillColor(0xD2C2BA);
    m_background->setStroke(0x000000, 1 * r);
    m_title->setColor(0x000000);
}
