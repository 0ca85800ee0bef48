/*
 * Keeps a list of the pop-ups on show, bottom to top, and puts them with their blockers on the
 * stage's pop-up layer. The counter m_z hands out rising z values, and an entry that is raised
 * also moves to the end of the list, so list order and drawing order agree. Pointers in an entry
 * clear themselves when their object dies, and prune drops the entry afterwards. A pop-up has to
 * be added before it can be centred or raised, as both look it up in the list and otherwise do
 * nothing.
 */
#include "views/stage/PopUpManager.h"

#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"

#include <QGraphicsScene>
#include <cmath>

PopUpManager::PopUpManager(Stage *stage) : QObject(stage), m_stage(stage) {}

int PopUpManager::indexOf(const DisplayObject *popUp) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).popUp == popUp)
            return i;
    return -1;
}

// Walks backwards so that removeAt does not shift entries still to be visited. QObject clears its
// QPointers before it emits destroyed, so a pop-up whose end leads here already reads as null.
void PopUpManager::prune()
{
    bool removed = false;
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (!m_entries.at(i).popUp) {
            delete m_entries.at(i).blocker.data();
            m_entries.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        emit layerChanged();
}

void PopUpManager::addPopUp(DisplayObject *popUp, DisplayObject *parent, bool modal)
{
    if (!popUp)
        return;
    prune();
    // Adding a pop-up twice just raises it; the parent and modal values of the second call are
    // ignored.
    if (indexOf(popUp) >= 0) {
        bringToFront(popUp);
        return;
    }
    Group *layer = m_stage->popUpLayer();
    Entry e;
    e.popUp = popUp;
    e.parent = parent ? parent : m_stage->appRoot();
    if (modal) {
        auto *blocker = new Box;
        blocker->setObjectName(QStringLiteral("modalBlocker"));
        blocker->setFillColor(0x000000);
        blocker->setFillAlpha(0.4);
        blocker->setHitWholeBox(true);
        blocker->setSize(layer->width(), layer->height());
        // The blocker takes the lower z of the pair. With m_z at 1, a first modal pop-up gets 2
        // for its blocker and 3 for itself; a second pair gets 4 and 5, so its blocker lies above
        // the first pop-up too.
        blocker->setZValue(++m_z);
        layer->addChild(blocker);
        e.blocker = blocker;
        // A press on the blocker is a press outside the pop-up.
        QPointer<DisplayObject> target(popUp);
        blocker->addEventListener(
            QStringLiteral("mouseDown"),
            [target](StageEvent &) {
                if (target)
                    target->dispatchEvent(QStringLiteral("mouseDownOutside"));
            },
            popUp);
    }
    popUp->setZValue(++m_z);
    layer->addChild(popUp);
    m_entries << e;
    // A pop-up deleted while showing takes its blocker with it.
    connect(popUp, &QObject::destroyed, this, [this] { prune(); });
    emit layerChanged();
}

void PopUpManager::centrePopUp(DisplayObject *popUp)
{
    const int i = indexOf(popUp);
    if (i < 0)
        return;
    const Entry &e = m_entries.at(i);
    QRectF over = m_stage->popUpLayer()->boundingRect();
    // A parent that is gone or off the scene leaves the whole layer as the area to centre over.
    if (e.parent && e.parent->scene())
        over = e.parent->mapRectToScene(e.parent->boundingRect());
    const QPointF c = over.center();
    // Rounded to whole pixels: a centre at 400 and a width of 301 give 249.5, so x becomes 250. A
    // later change of size needs another call.
    popUp->setPos(std::round(c.x() - popUp->width() / 2), std::round(c.y() - popUp->height() / 2));
}

void PopUpManager::bringToFront(DisplayObject *popUp)
{
    const int i = indexOf(popUp);
    if (i < 0)
        return;
    Entry e = m_entries.takeAt(i);
    if (e.blocker)
        e.blocker->setZValue(++m_z);
    popUp->setZValue(++m_z);
    m_entries << e;
    emit layerChanged();
}

void PopUpManager::removePopUp(DisplayObject *popUp)
{
    const int i = indexOf(popUp);
    if (i < 0)
        return;
    Entry e = m_entries.takeAt(i);
    delete e.blocker.data();
    // The caller may delete the pop-up later, and that must no longer run prune here.
    disconnect(popUp, &QObject::destroyed, this, nullptr);
    m_stage->popUpLayer()->removeChild(popUp);
    emit layerChanged();
}

bool PopUpManager::isShowing(const DisplayObject *popUp) const
{
    return indexOf(popUp) >= 0;
}

bool PopUpManager::isCovered(const QGraphicsItem *item) const
{
    // The nearest ancestor that is a pop-up decides. With A below B, an item in A is covered, an
    // item in B is not, and an item outside both is.
    for (const QGraphicsItem *i = item; i; i = i->parentItem()) {
        const int at = indexOf(qobject_cast<const DisplayObject *>(i->toGraphicsObject()));
        if (at < 0)
            continue;
        for (int k = at + 1; k < m_entries.size(); ++k)
            if (m_entries.at(k).popUp)
                return true;
        return false;
    }
    return topPopUp() != nullptr;
}

QList<DisplayObject *> PopUpManager::popUps() const
{
    QList<DisplayObject *> out;
    for (const Entry &e : m_entries)
        if (e.popUp)
            out << e.popUp.data();
    return out;
}

DisplayObject *PopUpManager::topPopUp() const
{
    for (int i = m_entries.size() - 1; i >= 0; --i)
        if (m_entries.at(i).popUp)
            return m_entries.at(i).popUp.data();
    return nullptr;
}

void PopUpManager::layerResized()
{
    const QSizeF s = m_stage->popUpLayer()->size();
    for (const Entry &e : std::as_const(m_entries))
        if (e.blocker)
            e.blocker->setSize(s.width(), s.height());
}
