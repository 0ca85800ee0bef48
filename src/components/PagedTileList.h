#pragma once

#include "views/stage/DragTracker.h"
#include "views/stage/Group.h"

#include <QList>

class HGroup;
class Picture;

// A list of tiles paged sideways, two columns a page, with its row of page
// dots (at most 11; past 11 pages dots 6 to 10 stand for the last five).
// Dragging moves it; a drag past the last page, or any drag while it holds
// less than a page, asks for more with `wantsMore`.
class PagedTileList : public Group
{
    Q_OBJECT
public:
    static constexpr qreal DRAG_START = DragTracker::DRAG_START;
    static constexpr qreal DOT_SIZE = 17;

    // Sizes in pixels: the visible list, the tiles a column holds and the
    // gap between tiles.
    PagedTileList(qreal width, qreal height, int rowsPerColumn, qreal gap);

    // Half the list's width less half the gap.
    qreal tileWidth() const;
    void addTile(DisplayObject *tile);
    QList<DisplayObject *> tiles() const { return m_tiles; }
    // Tiles and dots go, and the page count of the last handling is forgotten.
    void clear();

    qreal contentWidth() const;
    qreal scrollPosition() const { return m_position; }
    // Clamped to the content.
    void setScrollPosition(qreal position);
    void scrollToFirstPage() { setScrollPosition(0); }

    int pageCount() const;
    // After tiles were added: a new page count jumps to the last page and,
    // up to 11 pages, rebuilds the dots.
    void handleLayout();
    int dotCount() const { return int(m_dots.size()); }
    int activeDot() const { return m_activeDot; }
    void tapDot(int dot);
    // The dots' row, placed by the owner.
    HGroup *pageIndicator() const { return m_indicator; }

signals:
    void wantsMore();

protected:
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void placeTiles();
    void placeContent();
    void updateActiveDot();
    void dragTo(qreal wanted);
    void released(bool dragged);
    qreal maxPosition() const;

    Group *m_content = nullptr;
    HGroup *m_indicator = nullptr;
    QList<DisplayObject *> m_tiles;
    QList<Picture *> m_dots;
    int m_rows = 5;
    qreal m_gap = 0;
    qreal m_position = 0;
    int m_lastPages = 0;
    int m_activeDot = -1;
    DragTracker m_drag;
};
