#pragma once

#include <QJsonObject>
#include <functional>

class BaseView;

// What makes a screen: the screen class, as a maker of a new screen from its
// navigation data. An empty one stands for no class.
using ViewClass = std::function<BaseView *(const QJsonObject &data)>;

// The maker of screens of class T.
template <class T> ViewClass viewClass()
{
    return [](const QJsonObject &data) -> BaseView * { return new T(data); };
}

// One entry of the screen stack: which screen, with which navigation data.
// The data is handed to every screen made from the entry as it is.
class ViewDescriptor
{
public:
    ViewDescriptor(ViewClass viewClass, QJsonObject data) : viewClass(std::move(viewClass)), data(std::move(data)) {}

    ViewClass viewClass;
    QJsonObject data;
};
