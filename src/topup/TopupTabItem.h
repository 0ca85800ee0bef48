#pragma once

#include "views/stage/Group.h"

class Label;
class Picture;

// One tab of the top-up strip: a stretched background with a bold white
// caption, in the normal look or the larger active one.
class TopupTabItem : public Group
{
    Q_OBJECT
public:
    explicit TopupTabItem(const QString &caption);

    void setActiveState(bool active);
    bool isActive() const { return m_active; }
    QString caption() const;

    Picture *background = nullptr;
    Label *label = nullptr;

private:
    void applyLook();
    bool m_active = false;
};
