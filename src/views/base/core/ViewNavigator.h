#pragma once

#include "views/base/core/ViewDescriptor.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class BaseView;
class Group;

// The app's one screen stack, working inside the root container. Every
// navigation makes the target screen anew, slides it in over the current one
// in 0.3 s, then sends "cleanup" to everything below it in the container and
// frees it, so that one screen lives at a time.
class ViewNavigator : public QObject
{
    Q_OBJECT
public:
    static constexpr int SLIDE_MS = 300;

    explicit ViewNavigator(Group *container, QObject *parent = nullptr);

    Group *container() const { return m_container; }

    // An empty class is ignored.
    void pushView(const ViewClass &viewClass, const QJsonObject &data = {});
    // Drops the top entry (if any) and shows the new screen.
    void replaceView(const ViewClass &viewClass, const QJsonObject &data = {},
                     const QString &direction = QStringLiteral("left"));
    // Back to the entry below the top one, made anew; needs two entries.
    void popView();
    // Back to the first entry, made anew; nothing with one entry or none.
    void popToFirstView();
    // Trims the stack to its first entry; what shows does not change.
    void clearToFirstView();

    int length() const { return int(m_viewStack.size()); }
    const QList<ViewDescriptor> &viewStack() const { return m_viewStack; }

    // Where a screen entering from that direction starts, for a screen of
    // width by height; "left" comes in from the right edge.
    static QPointF startPosition(const QString &direction, qreal width, qreal height);

private:
    void showView(const ViewClass &viewClass, const QJsonObject &data, const QString &direction);
    void slideEnded(BaseView *screen);

    QPointer<Group> m_container;
    QList<ViewDescriptor> m_viewStack;
};
