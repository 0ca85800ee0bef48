/*
 * Keeps the pop-up stack in step with the stage's pop-up layer and sends the freeze, close and
 * unfreeze events. The stack holds guarded pointers, and public calls prune dead ones before they
 * rely on the top entry. Event listeners may change the stack or delete a pop-up, so removal
 * checks its state again after sending "close".
 */
#include "CPopUp.h"

#include "views/stage/DisplayObject.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"

#include <QMetaObject>

void CPopUp::prune()
{
    childList.removeAll(nullptr);
}

void CPopUp::addAndShowPopUp(DisplayObject *component, DisplayObject *parent, bool modal)
{
    if (!component)
        return;
    Stage *stage = Stage::instance();
    if (!stage) {
        qWarning("CPopUp: no stage to show a pop-up on");
        // A pop-up without an owner would leak here, as it never reaches the stack that would free
        // it.
        if (!component->parent() && !component->parentItem())
            component->deleteLater();
        return;
    }
    prune();
    if (isOnStack(component))
        return;
    // Sent before the new pop-up is appended, while last() is still the one being covered.
    if (!childList.isEmpty())
        childList.last()->dispatchEvent(QStringLiteral("web_view_freeze"));
    PopUpManager *layer = stage->popUps();
    layer->addPopUp(component, parent, modal);
    childList << component;
    layer->centrePopUp(component);
    layer->bringToFront(component);
}

bool CPopUp::hasPopUp()
{
    prune();
    return !childList.isEmpty();
}

bool CPopUp::closeTopPopUp()
{
    prune();
    if (childList.isEmpty())
        return false;
    removePopUp(childList.last(), true);
    return true;
}

void CPopUp::removePopUp(DisplayObject *component, bool sendClose)
{
    if (!component)
        return;
    // A "close" listener may delete the component; the guard then turns null and the steps on it
    // are skipped.
    QPointer<DisplayObject> guard(component);
    if (sendClose) {
        // Listeners run while the component is still on the stack.
        StageEvent close(QStringLiteral("close"), true);
        component->dispatchEvent(close);
    }
    // Read after the listeners have run: if one of them already removed the component, this is
    // false and it is not taken off the layer twice.
    const bool wasOnStack = guard && isOnStack(guard);
    childList.removeAll(guard);
    prune();
    if (guard) {
        // Only what this stack showed leaves the layer (the wait dialog stays).
        if (Stage *stage = Stage::instance(); wasOnStack && stage && stage->popUps()->isShowing(guard))
            stage->popUps()->removePopUp(guard);
        if (wasOnStack && !guard->parent() && !guard->parentItem()) {
            // Deletion is queued because the component may still be inside one of its own event
            // handlers.
            QMetaObject::invokeMethod(
                guard.data(),
                [guard] {
                    // Checked again at that later moment, since the pop-up may have been shown
                    // again or given a parent item in between.
                    if (guard && !isOnStack(guard) && !guard->parentItem() && !guard->scene())
                        delete guard.data();
                },
                Qt::QueuedConnection);
        }
    }
    if (!childList.isEmpty())
        childList.last()->dispatchEvent(QStringLiteral("web_view_unfreeze"));
}

void CPopUp::removeAllPopUp()
{
    int removals = 0;
    while (closeTopPopUp()) {
        if (++removals >= kMaxRemovals) {
            qWarning("CPopUp: pop-ups keep opening while all are closed; %lld left open",
                     qlonglong(childList.size()));
            break;
        }
    }
}

DisplayObject *CPopUp::topPopUp()
{
    prune();
    return childList.isEmpty() ? nullptr : childList.last().data();
}

bool CPopUp::isOnStack(const DisplayObject *component)
{
    for (const auto &p : childList)
        if (p == component)
            return true;
    return false;
}
