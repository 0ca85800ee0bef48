#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>

class Box;
class Label;

// One title tile of the announcements pop-up.
class AnnouncementItem : public BasicGroup
{
    Q_OBJECT
public:
    // Width and height in pixels, each used when above 0.
    AnnouncementItem(const QJsonObject &announcement, qreal width = 0, qreal height = 0);

    QJsonObject announcement;

    void showSelected();
    void showNormal();
    bool isShownSelected() const { return m_selected; }
    Box *background() const { return m_background; }
    Label *titleLabel() const { return m_title; }

protected:
    void sizeChanged() override;

private:
    Box *m_background = nullptr;
    Label *m_title = nullptr;
    bool m_selected = false;
};
