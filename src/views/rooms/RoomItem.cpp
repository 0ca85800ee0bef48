/*
 * Draws one room tile as layers, from the halo at the bottom to the texts on top, and keeps the
 * band's colours in step with the occupancy in the tile's record. Construction and updateStatus
 * both end in applyBand, which reads the count from that record, so the record has to be written
 * first.
 */
#include "views/rooms/RoomItem.h"

#include "CData.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kWidth = 160;
constexpr qreal kHeight = 50;
// Smaller than the gap of 10 the rooms screen leaves between tiles, so a halo does not touch its
// neighbour.
constexpr qreal kHalo = 8;

// The status box: its right-hand corners rounded, its left-hand ones square.
class StatusBox : public Box
{
public:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        const qreal rad = radiusX();
        if (rad <= 0 || !isFilled()) {
            Box::paint(painter, option, widget);
            return;
        }
        QPainterPath path;
        // The square strip on the left overlaps the rounded shape. Winding fill paints the
        // overlap, where the default odd-even rule would leave a hole.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(0, 0, width(), height()), rad, rad);
        path.addRect(QRectF(0, 0, rad, height()));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(QRgb(fillColor())));
        painter->drawPath(path);
    }
};
} // namespace

RoomItem::RoomItem(const QJsonObject &record) : m_record(record)
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, kHeight * r);
    setHitWholeBox(true);

    m_halo = newRect(HALO_COLOR, 0, 0, 10, 10);
    // The halo sticks out on all sides and must not count in the tile's layout.
    m_halo->setIncludeInLayout(false);
    m_halo->setPos(-kHalo * r, -kHalo * r);
    m_halo->setSize((kWidth + 2 * kHalo) * r, (kHeight + 2 * kHalo) * r);
    m_halo->setFilled(false);
    m_halo->setMouseEnabled(false);
    addChild(m_halo);

    Box *base = newRect(0xC6E3B5, 0, 0, 10, 10);
    base->setSize(150 * r, kHeight * r);
    base->setMouseEnabled(false);
    addChild(base);

    m_statusBox = new StatusBox;
    m_statusBox->setRadius(10 * r, 10 * r);
    // The status box starts at 100, over the end of the 150 wide base, and runs to the tile's edge
    // at 160.
    m_statusBox->setPos(100 * r, 0);
    m_statusBox->setSize(60 * r, kHeight * r);
    m_statusBox->setMouseEnabled(false);
    addChild(m_statusBox);

    m_name = newLabel2(record.value(QStringLiteral("n")).toString(), kHeight, 20, QStringLiteral("normal"),
                       0x000000, QStringLiteral("middle"));
    m_name->setPos(4 * r, 0);
    m_name->setMaxWidth(94 * r);
    m_name->setMaxDisplayedLines(1);
    m_name->setMouseEnabled(false);
    addChild(m_name);

    m_status = newLabel2(record.value(QStringLiteral("displayText")).toString(), kHeight, 20,
                         QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"), QStringLiteral("right"));
    m_status->setRight(4 * r);
    m_status->setMouseEnabled(false);
    addChild(m_status);

    applyBand();
}

QString RoomItem::roomId() const
{
    return m_record.value(QStringLiteral("id")).toString();
}

// Each limit belongs to the band above it. Of 36 places, 12 taken is 33.3 and gets the second
// band, 28 is 77.8 and gets the third, 29 is 80.6 and gets the last.
RoomItem::Band RoomItem::bandOf(double count)
{
    if (count == 0)
        return {0x007E25, 0xFFFFFF};
    if (count < 50)
        return {0x044BFE, 0xFFFFFF};
    if (count < 80)
        return {0xFAC502, 0x000000};
    return {0xFD1A02, 0x000000};
}

void RoomItem::applyBand()
{
    const Band band = bandOf(m_record.value(QStringLiteral("count")).toDouble());
    m_statusBox->setFillColor(band.box);
    m_status->setColor(band.text);
}

void RoomItem::updateStatus(double count, const QString &text)
{
    m_record.insert(QStringLiteral("count"), count);
    m_record.insert(QStringLiteral("displayText"), text);
    m_status->setText(text);
    applyBand();
}

void RoomItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_halo->setFilled(selected);
}
