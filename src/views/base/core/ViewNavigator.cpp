#include "views/base/core/ViewNavigator.h"

#include "views/stage/Group.h"

ViewNavigator::ViewNavigator(Group *container, QObject *parent) : QObject(parent), m_container(container)
{
}
