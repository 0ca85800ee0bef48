#pragma once

#include "components/MenuRow.h"

#include <QPixmap>

class Picture;

// A row of an overlay menu: a square picture and a caption, sized from the
// screen height, with optional separator lines along its bottom.
class MenuItem : public MenuRow
{
    Q_OBJECT
public:
    MenuItem();
    // A row with the packaged picture of that name, the title and separators.
    static MenuItem *withIcon(const QString &iconName, const QString &title);

    void setIcon(const QPixmap &icon);
    QPixmap icon() const;

    Picture *imageDisplay = nullptr;

protected:
    void initialize() override;
};
