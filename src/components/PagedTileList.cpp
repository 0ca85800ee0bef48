/*
 * Places tiles column by column in a content group that is shifted left by the scroll position
 * inside the clipped list. Each change of position ends in placeContent, which also updates the
 * active dot. Adding a tile only places it: the owner calls handleLayout afterwards to refresh the
 * dots. Drags reach the list through m_drag, whose callbacks lead to dragTo and released.
 */
#include "components/PagedTileList.h"

#include "Assets.h"
#include "CData.h"
#include "social/PageDots.h"
#include "views/stage/HGroup.h"
#include "views/stage/Picture.h"

#include <algorithm>

// At least one row, since the row count is a divisor in the layout.
PagedTileList::PagedTileList(qreal width, qreal height, int rowsPerColumn, qreal gap)
    : m_rows(std::max(1, rowsPerColumn)), m_gap(gap),
      m_drag(Qt::Horizontal, {.position = [this] { return m_position; },
                              .canDrag = {},
                              .dragTo = [this](qreal wanted) { dragTo(wanted); },
                              .released = [this](bool dragged) { released(dragged); }})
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
        // The tile leaves the content at once but is destroyed only later by the event loop, so
        // one still handling an event stays alive.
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
        // Columns fill from top to bottom: with 5 rows, tile 7 lands in column 1, row 2, both
        // counted from 0.
        tile->setPos((i / m_rows) * step, (i % m_rows) * rowHeight);
    }
    m_content->setSize(contentWidth(), height());
    placeContent();
}

qreal PagedTileList::contentWidth() const
{
    // Rounds up, so a part-filled column counts whole: 11 tiles in 5 rows make 3 columns, and with
    // tiles 195 wide and a gap of 10 the width is 605.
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
    // Past MAX_DOTS the dots are not rebuilt and their number cannot match the pages, so
    // m_lastPages is what stops repeated calls from jumping again.
    if (pages == dotCount() || pages == m_lastPages)
        return;
    m_lastPages = pages;
    setScrollPosition(contentWidth() - width());
    if (pages > PageDots::MAX_DOTS)
        return;
    m_indicator->deleteChildren();
    m_dots.clear();
    // Makes updateActiveDot below mark a dot again, since the new pictures all start inactive.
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

void PagedTileList::dragTo(qreal wanted)
{
    // The list stops at its last position, while the unclamped wanted value shows how far the drag
    // went beyond it; each call past the threshold emits again.
    setScrollPosition(wanted);
    if (wanted > maxPosition() + DRAG_START)
        emit wantsMore();
}

void PagedTileList::released(bool dragged)
{
    // A list of less than a page asks for more at any drag.
    if (dragged && contentWidth() <= width())
        emit wantsMore();
}

bool PagedTileList::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    // Events of the tiles pass here first, so a drag can start on a tile.
    return m_drag.filterChildEvent(event);
}

void PagedTileList::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_drag.mousePressEvent(event);
}

void PagedTileList::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_drag.mouseMoveEvent(event);
}

void PagedTileList::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_drag.mouseReleaseEvent(event);
}
