#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class StageEvent;

// The base of everything drawn on the stage: a box of a width and a height
// with a position, alpha, scale and rotation, placed in its parent either by
// coordinates or by edge and centre constraints, and a source of named events.
//
// Sizes: an explicit width wins; else a width given by the parent's layout
// (left and right constraints, a percentage); else the measured width of the
// content. Layout is immediate: a change of size re-places the children and
// tells the parent. A child added at the end is placed and measured alone, so
// that filling a container with n children costs n steps, not n squared.
//
// initialize() runs once, when the object is first added to a parent (or to
// the scene); widgets read their base sizes and the screen ratio there.
class DisplayObject : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(qreal width READ width WRITE setWidth)
    Q_PROPERTY(qreal height READ height WRITE setHeight)
    Q_PROPERTY(qreal alpha READ opacity WRITE setOpacity)

  public:
    using Listener = std::function<void(StageEvent &)>;

    DisplayObject();
    ~DisplayObject() override;

    // Size.
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    QSizeF size() const { return {m_width, m_height}; }
    void setWidth(qreal w);
    void setHeight(qreal h);
    void setSize(qreal w, qreal h);
    void clearExplicitWidth();
    void clearExplicitHeight();
    std::optional<qreal> explicitWidth() const { return m_explicitW; }
    std::optional<qreal> explicitHeight() const { return m_explicitH; }
    void setPercentWidth(std::optional<qreal> percent);
    void setPercentHeight(std::optional<qreal> percent);
    std::optional<qreal> percentWidth() const { return m_percentW; }
    std::optional<qreal> percentHeight() const { return m_percentH; }
    void setMinWidth(qreal v);
    void setMaxWidth(qreal v);
    void setMinHeight(qreal v);
    void setMaxHeight(qreal v);
    qreal minWidth() const { return m_minW; }
    qreal maxWidth() const { return m_maxW; }
    qreal minHeight() const { return m_minH; }
    qreal maxHeight() const { return m_maxH; }

    // The natural size of the content, for a width limit of availableWidth()
    // (infinite when none).
    virtual QSizeF measure() const;
    // Width the content may use when it wraps: explicit, layout or max width.
    qreal availableWidth() const;

    // Constraints, distances from the parent's edges or centre, in pixels.
    void setLeft(std::optional<qreal> v);
    void setRight(std::optional<qreal> v);
    void setTop(std::optional<qreal> v);
    void setBottom(std::optional<qreal> v);
    void setHorizontalCenter(std::optional<qreal> v);
    void setVerticalCenter(std::optional<qreal> v);
    std::optional<qreal> left() const { return m_left; }
    std::optional<qreal> right() const { return m_right; }
    std::optional<qreal> top() const { return m_top; }
    std::optional<qreal> bottom() const { return m_bottom; }
    std::optional<qreal> horizontalCenter() const { return m_hCenter; }
    std::optional<qreal> verticalCenter() const { return m_vCenter; }
    // All four edge constraints 0: the object covers its parent.
    void fillParent();
    void setIncludeInLayout(bool v);
    bool includeInLayout() const { return m_includeInLayout; }

    // Alpha as the toolkit names it.
    qreal alpha() const { return opacity(); }
    void setAlpha(qreal a) { setOpacity(a); }
    QString name() const { return objectName(); }
    void setName(const QString &n) { setObjectName(n); }
    // A tooltip that shows the text as it is, never as markup.
    void setPlainToolTip(const QString &text);
    QString plainToolTip() const { return m_plainToolTip; }

    // The display tree.
    void addChild(QGraphicsItem *child);
    void addChildAt(QGraphicsItem *child, int index);
    // Takes the child out of this object and out of the scene; the caller owns it.
    void removeChild(QGraphicsItem *child);
    // Takes every child out, then deletes them.
    void deleteChildren();
    // Runs change, which adds or takes out children, with one measure and
    // one layout at its end instead of one per child.
    void changeChildren(const std::function<void()> &change);
    // Takes one child out, deletes it and clears the pointer; null is left alone.
    template <typename T> void deleteChild(T *&child)
    {
        if (!child)
            return;
        removeChild(child);
        delete child;
        child = nullptr;
    }
    void removeFromParent();
    bool containsChild(const QGraphicsItem *child) const;
    QList<DisplayObject *> displayChildren() const;
    int numChildren() const { return int(childItems().size()); }
    DisplayObject *parentDisplay() const;
    bool isInitialized() const { return m_initialized; }

    // Events.
    // A listener with a context runs only while the context lives.
    int addEventListener(const QString &type, Listener fn, QObject *context = nullptr);
    void removeEventListener(int id);
    void removeEventListeners(const QString &type);
    bool hasEventListener(const QString &type) const;
    void dispatchEvent(StageEvent &event);
    void dispatchEvent(const QString &type, bool bubbles = false);
    // Shorthand for a "click" listener.
    int onClick(std::function<void()> fn, QObject *context = nullptr);

    // Pointer input. Every object takes presses by default; a container
    // takes them on its empty area only while it listens for pointer events.
    void setMouseEnabled(bool v);
    bool mouseEnabled() const { return m_mouseEnabled; }
    // False: presses on the children reach this object instead.
    void setMouseChildren(bool v);
    bool mouseChildren() const { return m_mouseChildren; }
    // Hand cursor where there is a pointer.
    void setButtonMode(bool v);
    // Fades while pressed, like a touched button.
    void setPressFade(bool v);
    bool isPressed() const { return m_pressed; }
    // Takes presses on its whole box even where nothing is drawn.
    void setHitWholeBox(bool v) { m_hitWholeBox = v; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool contains(const QPointF &point) const override;
    QPainterPath shape() const override;
    // Only what takes presses is hit, also inside a clipping parent (whose
    // clip Qt would test in place of the item's shape).
    bool collidesWithPath(const QPainterPath &path, Qt::ItemSelectionMode mode = Qt::IntersectsItemShape) const override;

  signals:
    void clicked();
    void resized();

  protected:
    virtual void initialize() {}
    // Places the children after a change of this object's size or content.
    // A class that measures or places its children otherwise than by their
    // constraints overrides layoutJoined() and layoutLeft() too (returning
    // false is always right).
    virtual void layoutChildren();
    // The child has just been added as the last one: place it and take its
    // measure without visiting the others, or return false to have every
    // child measured and placed again.
    virtual bool layoutJoined(DisplayObject *child);
    // The child has just been taken out: as layoutJoined().
    virtual bool layoutLeft(DisplayObject *child);
    // For layoutJoined(): what measure() gave last, unless it may have changed
    // since; the size a content gives; a new content taken as what measure()
    // gives now, the size following it (the children are not re-placed).
    std::optional<QSizeF> lastContent() const;
    QSizeF sizeForContent(QSizeF content) const;
    void takeContent(QSizeF content);
    // False where the size stays whatever the children measure: explicit, or
    // given by a parent whose own size does not follow its children.
    bool widthFollowsContent() const;
    bool heightFollowsContent() const;
    // The size changed to w by h; redraw what depends on it.
    virtual void sizeChanged() {}
    // The measured size may have changed: recompute and tell the parent.
    void invalidateSize();
    // Re-place the children.
    void invalidateLayout();
    // Places one child by its constraints inside a box of w by h.
    static void placeByConstraints(DisplayObject *child, qreal w, qreal h);
    // Size a child reports to a measuring parent.
    static QSizeF measuredSizeOf(const DisplayObject *child);
    // True where the object draws something of its own (hit on its box).
    virtual bool drawsContent() const { return false; }
    void setLayoutWidthOf(DisplayObject *child, std::optional<qreal> w) { child->setLayoutWidth(w); }
    void setLayoutHeightOf(DisplayObject *child, std::optional<qreal> h) { child->setLayoutHeight(h); }
    // In layoutJoined(): gives the child its layout size; what the child then
    // tells of its own new size is taken as read (the caller reads it afresh).
    void sizeJoined(DisplayObject *child, std::optional<qreal> w, std::optional<qreal> h);
    bool isDestroying() const { return m_destroying; }

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

  private:
    struct Entry
    {
        int id;
        QString type;
        Listener fn;
        QPointer<QObject> context;
        bool hasContext;
    };

    void setLayoutWidth(std::optional<qreal> w);
    void setLayoutHeight(std::optional<qreal> h);
    bool refreshSize();
    QSizeF sizeFor(QSizeF content, QSizeF *measured) const;
    void resizeTo(QSizeF size);
    void tellParent();
    void childChanged();
    void childJoined(DisplayObject *child);
    static QSizeF extentOf(const QGraphicsItem *item);
    static bool placedBySize(const DisplayObject *child);
    bool measuresX() const;
    bool measuresY() const;
    void runLayout();
    void applyMouseAcceptance();
    static void disableMouseTree(QGraphicsItem *item);
    void setPressedState(bool pressed);
    bool isHittable() const;

    std::optional<qreal> m_explicitW, m_explicitH, m_layoutW, m_layoutH, m_percentW, m_percentH;
    std::optional<qreal> m_left, m_right, m_top, m_bottom, m_hCenter, m_vCenter;
    qreal m_minW = 0, m_maxW = 1e9, m_minH = 0, m_maxH = 1e9;
    qreal m_width = 0, m_height = 0;
    QSizeF m_measured;
    // What measure() gave last, grown by the children moved outwards since;
    // not valid where a fixed size let a change skip it, and not to be
    // grown on once a child moved inwards (m_childMoved).
    QSizeF m_content;
    bool m_contentValid = false;
    bool m_childMoved = false;
    // Children placed by this object's size (right, bottom, centre, percent).
    int m_sizeDependents = 0;
    // Being added: the parent hears of it once, when it is in.
    bool m_joining = false;
    bool m_includeInLayout = true;
    bool m_initialized = false;
    bool m_destroying = false;
    bool m_inLayout = false;
    bool m_layoutAgain = false;
    bool m_mouseEnabled = true;
    bool m_mouseChildren = true;
    bool m_mouseSuppressed = false;
    bool m_pressFade = false;
    bool m_pressed = false;
    bool m_pressInside = false;
    bool m_hitWholeBox = false;
    qreal m_alphaBeforePress = 1;
    std::vector<Entry> m_listeners;
    int m_nextId = 1;
    QString m_plainToolTip;
};
