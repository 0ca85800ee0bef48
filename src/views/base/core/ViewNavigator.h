#pragma once

#include <QObject>
#include <QPointer>

class Group;

// The app's one screen stack, working inside the root container.
class ViewNavigator : public QObject
{
    Q_OBJECT
public:
    explicit ViewNavigator(Group *container, QObject *parent = nullptr);

    Group *container() const { return m_container; }

private:
    QPointer<Group> m_container;
};
