/*
 * Keeps a list of screen descriptors and turns each navigation into a new screen in the container.
 * The public methods first trim the list, then hand the target to showView(), which appends its
 * entry, makes the screen and starts the slide. The old screen stays visible underneath until
 * slideEnded() clears it, so list and container differ during a slide.
 */
#include "views/base/core/ViewNavigator.h"

#include "CData.h"
#include "base/BaseView.h"
#include "views/stage/Group.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"

#include <QAbstractAnimation>

ViewNavigator::ViewNavigator(Group *container, QObject *parent) : QObject(parent), m_container(container) {}

void ViewNavigator::pushView(const ViewClass &viewClass, const QJsonObject &data)
{
    if (!viewClass)
        return;
    showView(viewClass, data, QStringLiteral("left"));
}

void ViewNavigator::replaceView(const ViewClass &viewClass, const QJsonObject &data, const QString &direction)
{
    if (!viewClass)
        return;
    if (!m_viewStack.isEmpty())
        m_viewStack.removeLast();
    showView(viewClass, data, direction);
}

void ViewNavigator::popView()
{
    if (m_viewStack.size() < 2)
        return;
    m_viewStack.removeLast();
    // showView() appends the entry again, so it is taken off here. With A, B, C on the stack, C is
    // dropped, B is taken, and the result is A, B.
    const ViewDescriptor back = m_viewStack.takeLast();
    showView(back.viewClass, back.data, QStringLiteral("right"));
}

void ViewNavigator::popToFirstView()
{
    if (m_viewStack.size() <= 1)
        return;
    // A copy, because clear() destroys the entry in the list.
    const ViewDescriptor first = m_viewStack.first();
    m_viewStack.clear();
    showView(first.viewClass, first.data, QStringLiteral("right"));
}

void ViewNavigator::clearToFirstView()
{
    if (m_viewStack.size() <= 1)
        return;
    m_viewStack.erase(m_viewStack.begin() + 1, m_viewStack.end());
}

QPointF ViewNavigator::startPosition(const QString &direction, qreal width, qreal height)
{
    // The name is the direction of movement, so the start lies on the opposite side. For a width
    // of 800, "left" gives (800, 0) and "right" gives (-800, 0). An unknown name gives (0, 0),
    // which shows no movement.
    if (direction == QLatin1String("left"))
        return {width, 0};
    if (direction == QLatin1String("right"))
        return {-width, 0};
    if (direction == QLatin1String("up"))
        return {0, height};
    if (direction == QLatin1String("down"))
        return {0, -height};
    return {0, 0};
}

void ViewNavigator::showView(const ViewClass &viewClass, const QJsonObject &data, const QString &direction)
{
    m_viewStack.append(ViewDescriptor(viewClass, data));
    if (!m_container) {
        qWarning("ViewNavigator: no root container to show a screen in");
        return;
    }
    BaseView *screen = viewClass(data);
    // A maker may return null; the entry just added is then taken back.
    if (!screen) {
        m_viewStack.removeLast();
        return;
    }
    screen->setPercentWidth(100);
    screen->setPercentHeight(100);

    // With nothing to slide over there is also nothing to clear afterwards, so slideEnded() is not
    // needed.
    if (m_container->childItems().isEmpty()) {
        screen->setPos(0, 0);
        m_container->addChild(screen);
        return;
    }
    screen->setPos(startPosition(direction, CData::screenWidth, CData::screenHeight));
    m_container->addChild(screen);
    QAbstractAnimation *slide =
        Tween::to(screen, {{QStringLiteral("pos"), QPointF(0, 0)}}, SLIDE_MS, QEasingCurve::OutQuad);
    // The tween belongs to the screen: a screen that goes first takes it along.
    connect(slide, &QAbstractAnimation::finished, this, [this, screen] { slideEnded(screen); });
}

void ViewNavigator::slideEnded(BaseView *screen)
{
    // A later navigation may have taken this screen out of the container already; its own slide
    // end then clears what is below.
    if (!m_container || screen->parentItem() != m_container)
        return;
    // Children come in stacking order, bottom first, and prepend reverses them: A, B, new gives B,
    // A. The loop stops at the new screen, so one pushed above it during the slide survives. The
    // pointers are guarded because one item's cleanup may delete another.
    QList<QPointer<QGraphicsObject>> below;
    for (QGraphicsItem *item : m_container->childItems()) {
        if (item == screen)
            break;
        // A plain graphics item is no QObject: it can neither be guarded nor receive "cleanup", so
        // it is deleted at once.
        if (QGraphicsObject *object = item->toGraphicsObject())
            below.prepend(object);
        else
            delete item;
    }
    // From the one just below the new screen down to the bottom one.
    for (const QPointer<QGraphicsObject> &item : std::as_const(below)) {
        if (!item)
            continue;
        if (auto *view = qobject_cast<BaseView *>(item.data()))
            view->dispatchCleanup();
        else if (auto *object = qobject_cast<DisplayObject *>(item.data()))
            object->dispatchEvent(QStringLiteral("cleanup"));
        // The cleanup handler may have deleted the item itself.
        if (!item)
            continue;
        if (m_container)
            m_container->removeChild(item);
        delete item.data();
    }
}
