#pragma once

#include "views/stage/Group.h"

#include <QPixmap>

class Box;
class Label;
class Picture;

// A row of an overlay menu: a square picture and a caption, sized from the
// screen height, with optional separator lines along its bottom.
class MenuItem : public Group
{
    Q_OBJECT
  public:
    MenuItem();

    void setIcon(const QPixmap &icon);
    QPixmap icon() const;
    void setTitle(const QString &title);
    QString title() const;
    void setUseSeperator(bool v);
    bool useSeperator() const { return m_useSeperator; }

    Picture *imageDisplay = nullptr;
    Label *labelDisplay = nullptr;

  protected:
    void initialize() override;

  private:
    Box *m_lineDark = nullptr;
    Box *m_lineLight = nullptr;
    bool m_useSeperator = false;
};
