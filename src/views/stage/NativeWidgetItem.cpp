/*
 * Keeps a real widget over the view at the place of a graphics item, or draws a still picture of
 * it while frozen. syncGeometry() alone shows and places the widget; freezing, the owner's switch
 * and changes of size, scene, position or visibility all lead there. Once asked to follow the
 * pop-up layer, the item also freezes and unfreezes as it becomes covered or free.
 */
#include "views/stage/NativeWidgetItem.h"

#include "views/stage/PopUpManager.h"
#include "views/stage/Stage.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QWidget>
#include <cmath>

NativeWidgetItem::NativeWidgetItem(QWidget *widget) : m_widget(widget)
{
    // Without this flag Qt does not report scene position changes, and the widget would stay
    // behind when a parent moves.
    setFlag(ItemSendsScenePositionChanges, true);
    if (m_widget)
        m_widget->hide();
}

NativeWidgetItem::~NativeWidgetItem()
{
    if (auto *s = Stage::of(this))
        s->detachNative(this);
    // The pointer is null if the widget has already been deleted, for example along with the
    // viewport, and deleting null does nothing.
    delete m_widget.data();
}

void NativeWidgetItem::freeze()
{
    // The picture is taken before syncGeometry() hides the widget. A repeated freeze keeps the
    // first picture; a hidden widget is first given the item's size.
    if (m_widget && !m_frozen) {
        m_still = m_widget->isVisible() ? m_widget->grab() : QPixmap();
        if (m_still.isNull() && m_widget) {
            m_widget->resize(int(width()), int(height()));
            m_still = m_widget->grab();
        }
    }
    m_frozen = true;
    syncGeometry();
    update();
}

void NativeWidgetItem::unfreeze()
{
    // One that follows the pop-up layer stays frozen while it is covered.
    if (m_followsPopUps && isCovered())
        return;
    m_frozen = false;
    m_still = QPixmap();
    syncGeometry();
    update();
}

void NativeWidgetItem::freezeUnderPopUps()
{
    Stage *stage = Stage::instance();
    if (!stage)
        return;
    m_followsPopUps = true;
    // Repeated calls add no second connection.
    connect(stage->popUps(), &PopUpManager::layerChanged, this, &NativeWidgetItem::followPopUpLayer,
            Qt::UniqueConnection);
    followPopUpLayer();
}

bool NativeWidgetItem::isCovered() const
{
    Stage *stage = Stage::instance();
    return stage && stage->popUps()->isCovered(this);
}

void NativeWidgetItem::followPopUpLayer()
{
    const bool covered = isCovered();
    if (covered && !m_frozen)
        freeze();
    else if (!covered && m_frozen)
        unfreeze();
}

void NativeWidgetItem::setNativeShown(bool shown)
{
    m_nativeShown = shown;
    syncGeometry();
}

bool NativeWidgetItem::isNativeVisible() const
{
    return m_widget && m_widget->isVisible();
}

void NativeWidgetItem::syncGeometry()
{
    if (!m_widget)
        return;
    Stage *stage = Stage::of(this);
    const bool show = stage && isVisible() && !m_frozen && m_nativeShown && width() > 0 && height() > 0;
    if (!show) {
        m_widget->hide();
        return;
    }
    // setParent() hides the widget, so the visibility check below shows and raises it again.
    if (m_widget->parentWidget() != stage->viewport())
        m_widget->setParent(stage->viewport());
    const QRectF sr = mapToScene(boundingRect()).boundingRect();
    const QRect r(stage->mapFromScene(sr.topLeft()),
                  QSize(int(std::lround(sr.width())), int(std::lround(sr.height()))));
    if (m_widget->geometry() != r)
        m_widget->setGeometry(r);
    if (!m_widget->isVisible()) {
        m_widget->show();
        m_widget->raise();
    }
}

void NativeWidgetItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Nothing is drawn while the widget itself is live.
    if (m_frozen && !m_still.isNull())
        painter->drawPixmap(boundingRect(), m_still, QRectF(m_still.rect()));
}

QVariant NativeWidgetItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (isDestroying())
        return DisplayObject::itemChange(change, value);
    const QVariant out = DisplayObject::itemChange(change, value);
    switch (change) {
    case ItemSceneChange:
        // The item is still in its old scene at this point, the last chance to detach from that
        // stage.
        if (auto *s = Stage::of(this))
            s->detachNative(this);
        if (m_widget)
            m_widget->hide();
        break;
    case ItemSceneHasChanged:
        if (auto *s = Stage::of(this))
            s->attachNative(this);
        // Where it now lies may be covered or not.
        if (m_followsPopUps)
            followPopUpLayer();
        syncGeometry();
        break;
    case ItemScenePositionHasChanged:
    case ItemVisibleHasChanged:
    case ItemTransformHasChanged:
        syncGeometry();
        break;
    default:
        break;
    }
    return out;
}

void NativeWidgetItem::sizeChanged()
{
    syncGeometry();
}
