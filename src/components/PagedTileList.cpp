#include "components/PagedTileList.h"

#include "Assets.h"
#include "CData.h"
#include "social/PageDots.h"
#include "views/stage/HGroup.h"
#include "views/stage/Picture.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
// Where a child sees a press that has turned into a drag: far outside it.
const QPointF kOutside(-1e7, -1e7);
} // namespace

PagedTileList::PagedTileList(qreal width, qreal height, int rowsPerColumn, qreal gap)
    : m_rows(std::max(1, rowsPerColumn)), m_gap(gap)
{
    setSize(width, height);
    setClipContent(true);
    setHitWholeBox(true);
    setFiltersChildEvents(true);
    m_content = new Group;
    m_content->setIncludeInLayout(false);
    addChild(m_content);
    m_indicator = new HGroup;
    m_indicator->setGap(4);
}

qreal PagedTileList::tileWidth() const
{
    return width() / 2 - m_gap / 2;
}

void PagedTileList::addTile(DisplayObject *tile)
{
    tile->setIncludeInLayout(false);
    m_content->addChild(tile);
    m_tiles << tile;
    placeTiles();
}

void PagedTileList::clear()
{
    for (DisplayObject *tile : std::as_const(m_tiles)) {
        m_content->removeChild(tile);
        tile->deleteLater();
    }
    m_tiles.clear();
    m_indicator->deleteChildren();
    m_dots.clear();
    m_activeDot = -1;
    m_lastPages = 0;
    m_position = 0;
    placeTiles();
}

void PagedTileList::placeTiles()
{
    const qreal rowHeight = height() / m_rows;
    const qreal step = tileWidth() + m_gap;
    for (int i = 0; i < m_tiles.size(); ++i) {
        DisplayObject *tile = m_tiles.at(i);
        tile->setPos((i / m_rows) * step, (i % m_rows) * rowHeight);
    }
    m_content->setSize(contentWidth(), height());
    placeContent();
}

qreal PagedTileList::contentWidth() const
{
    const int columns = int((m_tiles.size() + m_rows - 1) / m_rows);
    return columns ? columns * tileWidth() + (columns - 1) * m_gap : 0;
}

qreal PagedTileList::maxPosition() const
{
    return std::max<qreal>(0, contentWidth() - width());
}

void PagedTileList::setScrollPosition(qreal position)
{
    m_position = std::clamp<qreal>(position, 0, maxPosition());
    placeContent();
}

void PagedTileList::placeContent()
{
    m_content->setPos(-m_position, 0);
    updateActiveDot();
}

int PagedTileList::pageCount() const
{
    return PageDots::pageCount(contentWidth(), width());
}

void PagedTileList::handleLayout()
{
    const int pages = pageCount();
    if (pages == dotCount() || pages == m_lastPages)
        return;
    m_lastPages = pages;
    setScrollPosition(contentWidth() - width());
    if (pages > PageDots::MAX_DOTS)
        return;
    m_indicator->deleteChildren();
    m_dots.clear();
    m_activeDot = -1;
    for (int i = 0; i < pages; ++i) {
        auto *dot = new Picture(Assets::getTexture(QStringLiteral("icon_indicator")));
        dot->setSize(DOT_SIZE * CData::ratio, DOT_SIZE * CData::ratio);
        dot->setButtonMode(true);
        dot->onClick([this, i] { tapDot(i); }, this);
        m_indicator->addChild(dot);
        m_dots << dot;
    }
    updateActiveDot();
}

void PagedTileList::tapDot(int dot)
{
    const int page = PageDots::pageOfDot(dot, pageCount());
    setScrollPosition(PageDots::scrollOfPage(page, width(), m_gap));
}

void PagedTileList::updateActiveDot()
{
    if (m_dots.isEmpty())
        return;
    const int page = PageDots::pageInView(m_position, width());
    const int dot = PageDots::dotOfPage(page, pageCount(), dotCount());
    if (dot == m_activeDot)
        return;
    if (m_activeDot >= 0 && m_activeDot < m_dots.size())
        m_dots.at(m_activeDot)->setSource(Assets::getTexture(QStringLiteral("icon_indicator")));
    m_activeDot = dot;
    m_dots.at(dot)->setSource(Assets::getTexture(QStringLiteral("icon_indicator_active")));
}

void PagedTileList::pressAt(QPointF scenePos)
{
    m_tracking = true;
    m_dragging = false;
    m_pressScenePos = scenePos;
    m_pressPosition = m_position;
}

bool PagedTileList::moveTo(QPointF scenePos)
{
    if (!m_tracking)
        return false;
    const qreal dx = scenePos.x() - m_pressScenePos.x();
    if (!m_dragging && std::abs(dx) > DRAG_START)
        m_dragging = true;
    if (!m_dragging)
        return false;
    const qreal wanted = m_pressPosition - dx;
    setScrollPosition(wanted);
    if (wanted > maxPosition() + DRAG_START)
        emit wantsMore();
    return true;
}

void PagedTileList::release()
{
    const bool dragged = m_dragging;
    m_tracking = false;
    m_dragging = false;
    // A list of less than a page asks for more at any drag.
    if (dragged && contentWidth() <= width())
        emit wantsMore();
}

bool PagedTileList::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (e->button() == Qt::LeftButton)
            pressAt(e->scenePos());
        break;
    }
    case QEvent::GraphicsSceneMouseMove: {
        auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (moveTo(e->scenePos()))
            e->setPos(kOutside);
        break;
    }
    case QEvent::GraphicsSceneMouseRelease: {
        auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            if (m_dragging)
                e->setPos(kOutside);
            release();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void PagedTileList::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    pressAt(event->scenePos());
}

void PagedTileList::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    moveTo(event->scenePos());
}

void PagedTileList::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    release();
}
