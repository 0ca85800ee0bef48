/*
 * Gives a graphics item a size, a layout and events of its own. Sizes travel upwards:
 * refreshSize() measures the children, picks the explicit, parent-given or measured size and tells
 * the parent of a change. Places travel downwards: runLayout() sizes and places the children by
 * their constraints. m_inLayout and m_layoutAgain keep the two apart, by noting a change that
 * arrives in the middle of a layout for another pass. Mouse presses become mouseDown, mouseUp and
 * click events, which dispatchEvent() carries up through the parents.
 */
#include "views/stage/DisplayObject.h"

#include "views/stage/StageEvent.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMetaMethod>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Differences below a millionth count as none, so rounding does not set off another round of
// layout.
bool sameValue(qreal a, qreal b)
{
    return std::abs(a - b) < 1e-6;
}

// Gives null for a null item, for plain graphics items and for graphics objects of other classes.
DisplayObject *asDisplay(QGraphicsItem *item)
{
    if (!item)
        return nullptr;
    return qobject_cast<DisplayObject *>(item->toGraphicsObject());
}

// A listener for one of these makes an otherwise invisible object catch the mouse; see
// isHittable().
const QStringList &pointerEvents()
{
    static const QStringList names{QStringLiteral("click"), QStringLiteral("mouseDown"),
                                   QStringLiteral("mouseUp"), QStringLiteral("rollOut")};
    return names;
}
} // namespace

DisplayObject::DisplayObject()
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(false);
    // A parent that measures by positions hears that a child moved.
    setFlag(ItemSendsGeometryChanges, true);
}

DisplayObject::~DisplayObject()
{
    // Set first, because leaving the parent calls itemChange() on this object, which must no
    // longer measure or lay out anything.
    m_destroying = true;
    // Leave the parent now, while it can still re-place its other children.
    if (auto *p = parentDisplay(); p && !p->m_destroying)
        setParentItem(nullptr);
}

void DisplayObject::setWidth(qreal w)
{
    if (m_explicitW && sameValue(*m_explicitW, w))
        return;
    m_explicitW = std::max<qreal>(0, w);
    refreshSize();
}

void DisplayObject::setHeight(qreal h)
{
    if (m_explicitH && sameValue(*m_explicitH, h))
        return;
    m_explicitH = std::max<qreal>(0, h);
    refreshSize();
}

void DisplayObject::setSize(qreal w, qreal h)
{
    m_explicitW = std::max<qreal>(0, w);
    m_explicitH = std::max<qreal>(0, h);
    refreshSize();
}

void DisplayObject::clearExplicitWidth()
{
    // The size falls back to the one given by the parent, or else to the measured one.
    m_explicitW.reset();
    refreshSize();
}

void DisplayObject::clearExplicitHeight()
{
    m_explicitH.reset();
    refreshSize();
}

void DisplayObject::setPercentWidth(std::optional<qreal> percent)
{
    // The percentage is only stored here. The parent turns it into a layout width in
    // placeByConstraints(), so it has to hear of the change.
    m_percentW = percent;
    tellParent();
}

void DisplayObject::setPercentHeight(std::optional<qreal> percent)
{
    m_percentH = percent;
    tellParent();
}

void DisplayObject::setMinWidth(qreal v)
{
    m_minW = v;
    refreshSize();
}

void DisplayObject::setMaxWidth(qreal v)
{
    m_maxW = v;
    refreshSize();
}

void DisplayObject::setMinHeight(qreal v)
{
    m_minH = v;
    refreshSize();
}

void DisplayObject::setMaxHeight(qreal v)
{
    m_maxH = v;
    refreshSize();
}

// The widest this object may become at present: its explicit width, else the parent-given width
// capped by the maximum, else the maximum itself.
qreal DisplayObject::availableWidth() const
{
    if (m_explicitW)
        return *m_explicitW;
    if (m_layoutW)
        return std::min(*m_layoutW, m_maxW);
    return m_maxW;
}

void DisplayObject::setLeft(std::optional<qreal> v)
{
    m_left = v;
    tellParent();
}

void DisplayObject::setRight(std::optional<qreal> v)
{
    m_right = v;
    tellParent();
}

void DisplayObject::setTop(std::optional<qreal> v)
{
    m_top = v;
    tellParent();
}

void DisplayObject::setBottom(std::optional<qreal> v)
{
    m_bottom = v;
    tellParent();
}

void DisplayObject::setHorizontalCenter(std::optional<qreal> v)
{
    m_hCenter = v;
    tellParent();
}

void DisplayObject::setVerticalCenter(std::optional<qreal> v)
{
    m_vCenter = v;
    tellParent();
}

void DisplayObject::fillParent()
{
    // With both opposite edges at 0 the parent stretches the object to its full width and height.
    m_left = m_right = m_top = m_bottom = 0.0;
    tellParent();
}

void DisplayObject::setIncludeInLayout(bool v)
{
    if (m_includeInLayout == v)
        return;
    m_includeInLayout = v;
    tellParent();
}

QSizeF DisplayObject::measure() const
{
    // The measure is the furthest reach to the right and down of any child, counted from 0, so no
    // children give 0 by 0.
    qreal w = 0, h = 0;
    for (QGraphicsItem *item : childItems()) {
        const QSizeF e = extentOf(item);
        w = std::max(w, e.width());
        h = std::max(h, e.height());
    }
    return {w, h};
}

// How far one child reaches into its parent's measure.
QSizeF DisplayObject::extentOf(const QGraphicsItem *item)
{
    auto *d = qobject_cast<const DisplayObject *>(item->toGraphicsObject());
    if (!d) {
        const QRectF br = item->mapRectToParent(item->boundingRect());
        return {std::max<qreal>(0, br.right()), std::max<qreal>(0, br.bottom())};
    }
    if (!d->m_includeInLayout)
        return {0, 0};
    // The child's own measure is used for constrained children, not its present size. That size
    // may come from this parent, and measuring it would feed the parent's size back into itself.
    const QSizeF cs = measuredSizeOf(d);
    qreal w = 0, h = 0;
    // A child 100 wide with left 10 and right 20 needs 130. Centred with an offset of -15 it also
    // needs 130, because the shift takes room from one side and the centre stays in the middle
    // only if both sides grow.
    if (d->m_left || d->m_right || d->m_hCenter)
        w = cs.width() + d->m_left.value_or(0) + d->m_right.value_or(0) + 2 * std::abs(d->m_hCenter.value_or(0));
    else if (d->m_percentW)
        w = cs.width();
    else
        w = d->x() + d->width();
    if (d->m_top || d->m_bottom || d->m_vCenter)
        h = cs.height() + d->m_top.value_or(0) + d->m_bottom.value_or(0) + 2 * std::abs(d->m_vCenter.value_or(0));
    else if (d->m_percentH)
        h = cs.height();
    else
        h = d->y() + d->height();
    return {std::max<qreal>(0, w), std::max<qreal>(0, h)};
}

bool DisplayObject::measuresX() const
{
    // True when the child's own x counts in the parent's measure, which is the last case of the
    // width in extentOf(). itemChange() uses it to tell which moves matter.
    return !m_left && !m_right && !m_hCenter && !m_percentW;
}

bool DisplayObject::measuresY() const
{
    return !m_top && !m_bottom && !m_vCenter && !m_percentH;
}

QSizeF DisplayObject::measuredSizeOf(const DisplayObject *child)
{
    // Leaves out the size given by the parent's layout, for the reason told in extentOf().
    return {child->m_explicitW ? *child->m_explicitW : child->m_measured.width(),
            child->m_explicitH ? *child->m_explicitH : child->m_measured.height()};
}

void DisplayObject::setLayoutWidth(std::optional<qreal> w)
{
    // Margins can exceed the parent: left 30 and right 30 in a width of 50 ask for -10, which
    // becomes 0.
    if (w)
        w = std::max<qreal>(0, *w);
    // Giving the same width again must end here, or parent and child would keep setting off each
    // other's layout.
    if (m_layoutW == w)
        return;
    m_layoutW = w;
    refreshSize();
}

void DisplayObject::setLayoutHeight(std::optional<qreal> h)
{
    if (h)
        h = std::max<qreal>(0, *h);
    if (m_layoutH == h)
        return;
    m_layoutH = h;
    refreshSize();
}

// Explicit size wins over the parent-given one, and that over the measured one. The limits bind
// the last two only: with a maximum of 200, content of 300 gives 200, while an explicit 300 stays
// 300.
QSizeF DisplayObject::sizeFor(QSizeF content, QSizeF *measured) const
{
    // std::clamp needs its lower bound not to exceed the upper one; where the two limits
    // contradict each other, the minimum wins.
    const QSizeF m(std::clamp(content.width(), m_minW, std::max(m_minW, m_maxW)),
                   std::clamp(content.height(), m_minH, std::max(m_minH, m_maxH)));
    if (measured)
        *measured = m;
    qreal w = m_explicitW ? *m_explicitW : (m_layoutW ? *m_layoutW : m.width());
    qreal h = m_explicitH ? *m_explicitH : (m_layoutH ? *m_layoutH : m.height());
    if (!m_explicitW)
        w = std::clamp(w, m_minW, std::max(m_minW, m_maxW));
    if (!m_explicitH)
        h = std::clamp(h, m_minH, std::max(m_minH, m_maxH));
    return {w, h};
}

QSizeF DisplayObject::sizeForContent(QSizeF content) const
{
    return sizeFor(content, nullptr);
}

void DisplayObject::resizeTo(QSizeF size)
{
    // Qt requires this call before boundingRect() changes, or the scene keeps outdated places for
    // the item.
    prepareGeometryChange();
    m_width = size.width();
    m_height = size.height();
    sizeChanged();
}

// Measures again and takes on the resulting size. It returns true when the size changed, in which
// case the layout was already asked for here; on false, callers that need the children placed
// again call runLayout() themselves.
bool DisplayObject::refreshSize()
{
    if (m_destroying)
        return false;
    // Shared by all objects. It ends a chain of parents and children that keep resizing each other
    // once more than 64 calls are nested.
    static int depth = 0;
    if (depth > 64)
        return false;
    ++depth;
    m_content = measure();
    m_contentValid = true;
    m_childMoved = false;
    const QSizeF oldMeasured = m_measured;
    const QSizeF s = sizeFor(m_content, &m_measured);
    const bool measuredChanged = !sameValue(oldMeasured.width(), m_measured.width()) ||
                                 !sameValue(oldMeasured.height(), m_measured.height());
    const bool changed = !sameValue(s.width(), m_width) || !sameValue(s.height(), m_height);
    if (changed) {
        // The new size is taken first, then the children are placed in it, then listeners hear of
        // it. If a layout is already under way, runLayout() only asks it for another pass.
        resizeTo(s);
        runLayout();
        emit resized();
    }
    // A parent that measures its content follows the measured size too.
    if (changed || measuredChanged)
        tellParent();
    --depth;
    return changed;
}

std::optional<QSizeF> DisplayObject::lastContent() const
{
    if (!m_contentValid)
        return std::nullopt;
    return m_content;
}

// A short form of refreshSize() for content already known. It neither places children nor tells
// the parent; layoutJoined() and childJoined() do that around it.
void DisplayObject::takeContent(QSizeF content)
{
    m_content = content;
    m_contentValid = true;
    const QSizeF s = sizeFor(content, &m_measured);
    if (!sameValue(s.width(), m_width) || !sameValue(s.height(), m_height)) {
        resizeTo(s);
        emit resized();
    }
}

bool DisplayObject::widthFollowsContent() const
{
    // An explicit width never follows the content, and without a parent-given width the measure
    // decides.
    if (m_explicitW)
        return false;
    if (!m_layoutW)
        return true;
    // A width given by the parent follows the content where the parent's does.
    const DisplayObject *p = parentDisplay();
    return !p || p->widthFollowsContent();
}

bool DisplayObject::heightFollowsContent() const
{
    if (m_explicitH)
        return false;
    if (!m_layoutH)
        return true;
    const DisplayObject *p = parentDisplay();
    return !p || p->heightFollowsContent();
}

void DisplayObject::tellParent()
{
    // While the object is being set up for its first parent, it stays silent; childJoined() then
    // counts it in once with its final size.
    if (m_joining)
        return;
    if (auto *p = parentDisplay())
        p->childChanged();
}

void DisplayObject::invalidateSize()
{
    // The size stayed, but a parent that measures still wants to know.
    if (!refreshSize())
        tellParent();
}

// Runs several changes to the children as one. With m_inLayout set, their reports are only noted,
// and a single measure and layout follows at the end. Inside a running layout the change is simply
// made, since that layout deals with the rest.
void DisplayObject::changeChildren(const std::function<void()> &change)
{
    if (m_inLayout || m_destroying) {
        change();
        return;
    }
    m_inLayout = true;
    change();
    m_inLayout = false;
    // The notes taken during the change are covered by the full refresh below.
    m_layoutAgain = false;
    if (!refreshSize())
        runLayout();
}

void DisplayObject::invalidateLayout()
{
    runLayout();
}

void DisplayObject::childChanged()
{
    if (m_destroying)
        return;
    if (m_inLayout) {
        // Children change size while they are being placed; the running layout sees this mark and
        // makes another pass.
        m_layoutAgain = true;
        return;
    }
    // A changed size has already brought a layout with it, so one is run here only when the size
    // stayed.
    if (!refreshSize())
        runLayout();
}

// Takes in a new child without measuring and placing all the others again, where layoutJoined()
// can manage that. Otherwise the whole layout runs. The parent is told at most once here, and only
// if the size or the measure differs from before the join.
void DisplayObject::childJoined(DisplayObject *child)
{
    if (m_destroying)
        return;
    if (m_inLayout) {
        m_layoutAgain = true;
        return;
    }
    // Whether the size or the measure is no longer what it was.
    const auto changedSince = [this](QSizeF size, QSizeF measured) {
        return !sameValue(size.width(), m_width) || !sameValue(size.height(), m_height) ||
               !sameValue(measured.width(), m_measured.width()) || !sameValue(measured.height(), m_measured.height());
    };
    const QSizeF oldSize = size(), oldMeasured = m_measured;
    // Reports from the child while it is placed become a mark in m_layoutAgain instead of a nested
    // layout.
    m_inLayout = true;
    m_layoutAgain = false;
    const bool placed = layoutJoined(child);
    m_inLayout = false;
    const bool again = m_layoutAgain;
    m_layoutAgain = false;
    if (!placed || again) {
        // Something the child brought along needs the whole layout.
        const QSizeF joinedSize = size(), joinedMeasured = m_measured;
        if (!refreshSize())
            runLayout();
        // refreshSize() told the parent of a change since the join.
        if (!changedSince(joinedSize, joinedMeasured) && changedSince(oldSize, oldMeasured))
            tellParent();
        return;
    }
    if (changedSince(oldSize, oldMeasured))
        tellParent();
}

bool DisplayObject::placedBySize(const DisplayObject *child)
{
    // True when the child's place or size depends on the parent's size. Left or top alone do not
    // count, and a centre offset is overruled by them, so such children stay put when the parent
    // grows.
    return child->m_right || (child->m_hCenter && !child->m_left) || child->m_percentW || child->m_bottom ||
           (child->m_vCenter && !child->m_top) || child->m_percentH;
}

// Places one new child and returns true, or returns false when the whole layout is needed. A
// container of fixed size only places the child; one that follows its content widens the stored
// measure by the child's reach.
bool DisplayObject::layoutJoined(DisplayObject *child)
{
    if (!child->m_includeInLayout)
        return true;
    if (!widthFollowsContent() && !heightFollowsContent()) {
        // The size stays: only the child needs a place; the measure waits
        // until it is asked for again.
        m_contentValid = false;
        // Setting the child's size makes it report a change back here. placeByConstraints() has
        // already used that new size, so the mark is put back as it was.
        const bool again = m_layoutAgain;
        placeByConstraints(child, m_width, m_height);
        m_layoutAgain = again;
        // Adds 1 if the child depends on this object's size; layoutChildren() counts afresh at
        // each full layout.
        m_sizeDependents += placedBySize(child);
        return true;
    }
    // The stored measure can be built on only if it is current and no child has moved inwards
    // since.
    if (!m_contentValid || m_childMoved)
        return false;
    const QSizeF e = extentOf(child);
    // Since the measure is a maximum, the other children need no new look: content of 100 by 40
    // and a child reaching 80 by 60 give 100 by 60.
    const QSizeF content(std::max(m_content.width(), e.width()), std::max(m_content.height(), e.height()));
    const QSizeF s = sizeForContent(content);
    // A new size moves the children placed by it.
    if (m_sizeDependents > 0 && (!sameValue(s.width(), m_width) || !sameValue(s.height(), m_height)))
        return false;
    takeContent(content);
    placeByConstraints(child, m_width, m_height);
    m_sizeDependents += placedBySize(child);
    return true;
}

// Gives a joining child its layout size and drops the child's own report of it, so that this alone
// does not call for a full layout.
void DisplayObject::sizeJoined(DisplayObject *child, std::optional<qreal> w, std::optional<qreal> h)
{
    const bool again = m_layoutAgain;
    child->setLayoutWidth(w);
    child->setLayoutHeight(h);
    m_layoutAgain = again;
}

// Returns true when a child's leaving needs no new layout, which holds only where neither width
// nor height follows the content.
bool DisplayObject::layoutLeft(DisplayObject *)
{
    if (widthFollowsContent() || heightFollowsContent())
        return false;
    // Every other child keeps its place; the measure waits.
    m_contentValid = false;
    return true;
}

void DisplayObject::runLayout()
{
    if (m_destroying)
        return;
    // A call from within this object's own layout only asks the running one for another pass.
    if (m_inLayout) {
        m_layoutAgain = true;
        return;
    }
    m_inLayout = true;
    bool anyChange = false;
    // Placing a child can change its size and with it the places of others. Four passes are the
    // limit, so children that never settle cannot hold the loop.
    for (int pass = 0; pass < 4; ++pass) {
        m_layoutAgain = false;
        layoutChildren();
        if (!m_layoutAgain)
            break;
        anyChange = true;
    }
    m_inLayout = false;
    // Children that changed size while being placed may change ours.
    if (anyChange)
        refreshSize();
}

void DisplayObject::layoutChildren()
{
    // Counted during each full layout, so that layoutJoined() knows whether a new size would move
    // children already placed.
    int dependents = 0;
    for (QGraphicsItem *item : childItems())
        if (auto *d = asDisplay(item); d && d->m_includeInLayout) {
            placeByConstraints(d, m_width, m_height);
            dependents += placedBySize(d);
        }
    m_sizeDependents = dependents;
}

void DisplayObject::placeByConstraints(DisplayObject *child, qreal w, qreal h)
{
    // In a width of 200, left 10 and right 20 give the child 170, and 50 percent gives 100.
    // Without either, the width is handed back to the child's own measure.
    if (child->m_left && child->m_right)
        child->setLayoutWidth(w - *child->m_left - *child->m_right);
    else if (child->m_percentW)
        child->setLayoutWidth(w * *child->m_percentW / 100.0);
    else
        child->setLayoutWidth(std::nullopt);
    if (child->m_top && child->m_bottom)
        child->setLayoutHeight(h - *child->m_top - *child->m_bottom);
    else if (child->m_percentH)
        child->setLayoutHeight(h * *child->m_percentH / 100.0);
    else
        child->setLayoutHeight(std::nullopt);

    // Read after the layout size was set, because right and centre offsets need the child's new
    // size. In a width of 200, a child 50 wide gets x 140 from right 10, or 75 from centre 0. Left
    // wins over right, and right over centre; without any of them x stays.
    qreal x = child->x(), y = child->y();
    const qreal cw = child->width(), ch = child->height();
    if (child->m_left)
        x = *child->m_left;
    else if (child->m_right)
        x = w - *child->m_right - cw;
    else if (child->m_hCenter)
        x = (w - cw) / 2 + *child->m_hCenter;
    if (child->m_top)
        y = *child->m_top;
    else if (child->m_bottom)
        y = h - *child->m_bottom - ch;
    else if (child->m_vCenter)
        y = (h - ch) / 2 + *child->m_vCenter;
    if (!sameValue(x, child->x()) || !sameValue(y, child->y()))
        child->setPos(x, y);
}

void DisplayObject::addChild(QGraphicsItem *child)
{
    if (!child || child == this)
        return;
    if (child->parentItem() == this) {
        // Already here: move it to the top, as adding again does.
        const auto kids = childItems();
        // Putting each of the others before the child moves it to the end and keeps their order
        // among themselves.
        if (kids.last() != child)
            for (QGraphicsItem *k : kids)
                if (k != child)
                    k->stackBefore(child);
        return;
    }
    // This calls the child's itemChange(), which sets the child up the first time and then has it
    // counted in through childJoined().
    child->setParentItem(this);
}

void DisplayObject::addChildAt(QGraphicsItem *child, int index)
{
    // The child goes to the end first, so the index counts the other children only. Adding X at 1
    // to A, B, C gives A, B, C, X and then A, X, B, C. An index outside the list leaves it last.
    addChild(child);
    const auto kids = childItems();
    if (index >= 0 && index < kids.size() - 1 && kids.at(index) != child) {
        child->stackBefore(kids.at(index));
        // A row or column places its children in this order.
        invalidateLayout();
    }
}

void DisplayObject::removeChild(QGraphicsItem *child)
{
    if (!child || child->parentItem() != this)
        return;
    child->setParentItem(nullptr);
    // An item without a parent would stay in the scene at the top level. Taken out of it, the item
    // belongs to the caller.
    if (child->scene())
        child->scene()->removeItem(child);
}

void DisplayObject::deleteChildren()
{
    // A copy of the list, since removing children changes the original. They are deleted only
    // after all have left, so the layout runs once for the lot.
    const auto kids = childItems();
    changeChildren([this, &kids] {
        for (QGraphicsItem *child : kids)
            removeChild(child);
    });
    qDeleteAll(kids);
}

void DisplayObject::removeFromParent()
{
    if (parentItem())
        setParentItem(nullptr);
    // The object is taken off the stage but not deleted; the caller owns it from here on.
    if (scene())
        scene()->removeItem(this);
}

bool DisplayObject::containsChild(const QGraphicsItem *child) const
{
    return child && child->parentItem() == this;
}

QList<DisplayObject *> DisplayObject::displayChildren() const
{
    QList<DisplayObject *> out;
    for (QGraphicsItem *item : childItems())
        if (auto *d = asDisplay(item))
            out << d;
    return out;
}

DisplayObject *DisplayObject::parentDisplay() const
{
    return asDisplay(parentItem());
}

void DisplayObject::setPlainToolTip(const QString &text)
{
    m_plainToolTip = text;
    // Tooltips read markup into anything that looks like it; escaped inside
    // a paragraph, the text shows as written.
    setToolTip(text.isEmpty()
                   ? QString()
                   : QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>"));
}

int DisplayObject::addEventListener(const QString &type, Listener fn, QObject *context)
{
    const int id = m_nextId++;
    // The last field remembers that a context was given. A deleted context and none at all both
    // read as null, but only the first silences the listener.
    m_listeners.push_back({id, type, std::move(fn), QPointer<QObject>(context), context != nullptr});
    return id;
}

void DisplayObject::removeEventListener(int id)
{
    std::erase_if(m_listeners, [id](const Entry &e) { return e.id == id; });
}

void DisplayObject::removeEventListeners(const QString &type)
{
    std::erase_if(m_listeners, [&type](const Entry &e) { return e.type == type; });
}

bool DisplayObject::hasEventListener(const QString &type) const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [&type](const Entry &e) { return e.type == type; });
}

void DisplayObject::dispatchEvent(StageEvent &event)
{
    // The way up is fixed before any listener runs, and held in guarded pointers because a
    // listener may delete or move objects on it.
    QList<QPointer<DisplayObject>> path{this};
    if (event.bubbles())
        for (DisplayObject *p = parentDisplay(); p; p = p->parentDisplay())
            path << p;
    event.m_target = this;
    const bool isClick = event.type() == QLatin1String("click");
    for (const QPointer<DisplayObject> &node : path) {
        if (!node)
            break;
        event.m_currentTarget = node.data();
        // Listeners may add or remove others while they run, so the ids are collected first and
        // each is looked up again before its call. One removed meanwhile is skipped, and one added
        // meanwhile waits for the next event.
        QList<int> ids;
        for (const Entry &e : node->m_listeners)
            if (e.type == event.type())
                ids << e.id;
        for (int id : ids) {
            if (!node)
                return;
            auto it = std::find_if(node->m_listeners.begin(), node->m_listeners.end(),
                                   [id](const Entry &e) { return e.id == id; });
            if (it == node->m_listeners.end() || (it->hasContext && !it->context))
                continue;
            auto fn = it->fn; // the listener may remove itself
            fn(event);
        }
        // Each object the click reaches emits its signal after its own listeners, parents
        // included.
        if (node && isClick)
            emit node->clicked();
        // Checked after the whole object was served: stopping keeps the event from the parents,
        // not from the remaining listeners here.
        if (event.isPropagationStopped())
            break;
    }
}

void DisplayObject::dispatchEvent(const QString &type, bool bubbles)
{
    StageEvent e(type, bubbles);
    dispatchEvent(e);
}

int DisplayObject::onClick(std::function<void()> fn, QObject *context)
{
    return addEventListener(
        QStringLiteral("click"), [fn = std::move(fn)](StageEvent &) { fn(); }, context);
}

void DisplayObject::setMouseEnabled(bool v)
{
    m_mouseEnabled = v;
    applyMouseAcceptance();
}

void DisplayObject::setMouseChildren(bool v)
{
    m_mouseChildren = v;
    // Reaches the descendants present now; those joining later are switched off in itemChange().
    if (!v)
        for (QGraphicsItem *c : childItems())
            disableMouseTree(c);
}

void DisplayObject::disableMouseTree(QGraphicsItem *item)
{
    item->setAcceptedMouseButtons(Qt::NoButton);
    // Kept apart from m_mouseEnabled, so a later setMouseEnabled(true) on the child does not undo
    // what its parent decided.
    if (auto *d = asDisplay(item))
        d->m_mouseSuppressed = true;
    for (QGraphicsItem *c : item->childItems())
        disableMouseTree(c);
}

void DisplayObject::applyMouseAcceptance()
{
    setAcceptedMouseButtons(m_mouseEnabled && !m_mouseSuppressed ? Qt::LeftButton : Qt::NoButton);
}

void DisplayObject::setButtonMode(bool v)
{
    if (v)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void DisplayObject::setPressFade(bool v)
{
    m_pressFade = v;
}

void DisplayObject::setPressedState(bool pressed)
{
    if (!m_pressFade)
        return;
    if (pressed) {
        // The opacity found at the press is kept for the release: 0.5 fades to 0.3 and returns to
        // 0.5.
        m_alphaBeforePress = opacity();
        setOpacity(m_alphaBeforePress * 0.6);
    } else {
        setOpacity(m_alphaBeforePress);
    }
}

QRectF DisplayObject::boundingRect() const
{
    return {0, 0, m_width, m_height};
}

void DisplayObject::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

bool DisplayObject::contains(const QPointF &point) const
{
    return QRectF(0, 0, m_width, m_height).contains(point) && isHittable();
}

QPainterPath DisplayObject::shape() const
{
    QPainterPath path;
    // An object that is not hittable has an empty shape, so the mouse reaches what lies behind it.
    if (isHittable())
        path.addRect(boundingRect());
    return path;
}

bool DisplayObject::collidesWithPath(const QPainterPath &path, Qt::ItemSelectionMode mode) const
{
    return isHittable() && QGraphicsObject::collidesWithPath(path, mode);
}

// An object catches the mouse if it is told to, draws something, or has someone listening for the
// pointer. One that clips its children counts too, because Qt clips by shape() and an empty shape
// would hide them all.
bool DisplayObject::isHittable() const
{
    if (m_hitWholeBox || drawsContent() || (flags() & ItemClipsChildrenToShape))
        return true;
    static const QMetaMethod clickedSignal = QMetaMethod::fromSignal(&DisplayObject::clicked);
    if (isSignalConnected(clickedSignal))
        return true;
    for (const QString &t : pointerEvents())
        if (hasEventListener(t))
            return true;
    return false;
}

// The place where changes made through Qt reach the layout: joining or leaving a parent, entering
// a scene, moving and restacking.
QVariant DisplayObject::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (m_destroying)
        return QGraphicsObject::itemChange(change, value);
    switch (change) {
    case ItemParentHasChanged:
        if (auto *p = parentDisplay()) {
            if (!p->m_mouseChildren || p->m_mouseSuppressed)
                disableMouseTree(this);
            if (!m_initialized) {
                // Setup runs once, at the first parent or, for a top-level object, at the first
                // scene. The flags are set before initialize(), so that changes made in it neither
                // start it again nor reach the parent early.
                m_joining = true;
                m_initialized = true;
                initialize();
                invalidateSize();
                m_joining = false;
            }
            // initialize() may have moved the object elsewhere; only a parent that still holds it
            // counts it in.
            if (parentDisplay() == p)
                p->childJoined(this);
        } else if (parentItem() && !m_initialized) {
            m_initialized = true;
            initialize();
            invalidateSize();
        }
        break;
    case ItemSceneHasChanged:
        // Covers top-level objects, which never get a parent to set them up.
        if (scene() && !parentItem() && !m_initialized) {
            m_initialized = true;
            initialize();
            invalidateSize();
        }
        break;
    case ItemPositionChange:
        if (auto *p = parentDisplay(); p && m_includeInLayout) {
            // A child moved outwards grows the parent's measure; one moved
            // inwards has it measured again at the next child.
            const QPointF to = value.toPointF();
            // At this point value holds the new position and x() still the old one. With a content
            // width of 100, a child 30 wide moved out to 90 makes it 120. After a move inwards
            // another child may reach furthest, which only a new measure can tell.
            const bool alongX = measuresX() && !sameValue(to.x(), x());
            const bool alongY = measuresY() && !sameValue(to.y(), y());
            if ((alongX && to.x() < x()) || (alongY && to.y() < y()))
                p->m_childMoved = true;
            else if (alongX || alongY)
                p->m_content = {alongX ? std::max(p->m_content.width(), to.x() + width()) : p->m_content.width(),
                                alongY ? std::max(p->m_content.height(), to.y() + height()) : p->m_content.height()};
        }
        break;
    case ItemZValueHasChanged:
        // The order of a row or a column may have changed.
        if (auto *p = parentDisplay())
            p->m_contentValid = false;
        break;
    case ItemChildAddedChange:
        // Other items than ours are not told to the parent one by one.
        if (!asDisplay(value.value<QGraphicsItem *>()))
            m_contentValid = false;
        break;
    case ItemChildRemovedChange:
        // A container whose size follows its content must measure again, as the child that left
        // may have been the furthest one.
        if (!layoutLeft(asDisplay(value.value<QGraphicsItem *>())))
            childChanged();
        break;
    default:
        break;
    }
    return QGraphicsObject::itemChange(change, value);
}

void DisplayObject::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An ignored press goes on to the item behind.
    if (!m_mouseEnabled || m_mouseSuppressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Accepting makes this object the mouse grabber, so the moves and the release arrive here even
    // outside its box.
    event->accept();
    m_pressed = true;
    m_pressInside = true;
    setPressedState(true);
    dispatchEvent(QStringLiteral("mouseDown"), true);
}

void DisplayObject::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_pressed)
        return;
    const bool inside = QRectF(0, 0, m_width, m_height).contains(event->pos());
    // Only crossing the edge matters: the fade and the roll events change there, not at each move.
    if (inside == m_pressInside)
        return;
    m_pressInside = inside;
    setPressedState(inside);
    dispatchEvent(inside ? QStringLiteral("rollOver") : QStringLiteral("rollOut"), false);
}

void DisplayObject::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    const bool inside = QRectF(0, 0, m_width, m_height).contains(event->pos());
    // The press is over before any listener runs, so a listener finds the object in its released
    // state.
    m_pressed = false;
    // If the pointer had left the box, the fade was already undone at the edge.
    if (m_pressInside)
        setPressedState(false);
    m_pressInside = false;
    // A mouseUp listener may delete this object, so the click goes out only if it still exists,
    // and only when the release lies inside the box.
    QPointer<DisplayObject> self(this);
    dispatchEvent(QStringLiteral("mouseUp"), true);
    if (self && inside)
        dispatchEvent(QStringLiteral("click"), true);
}

void DisplayObject::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A quick second tap is another press.
    mousePressEvent(event);
}
