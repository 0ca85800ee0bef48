#pragma once

#include "views/stage/Group.h"

class Box;
class Label;

// A text-only menu row (the guide entries of the help menu).
class TextMenuItem : public Group
{
    Q_OBJECT
  public:
    TextMenuItem();

    void setTitle(const QString &title);
    QString title() const;
    void setUseSeperator(bool v);
    bool useSeperator() const { return m_useSeperator; }

    Label *labelDisplay = nullptr;

  protected:
    void initialize() override;

  private:
    Box *m_lineDark = nullptr;
    Box *m_lineLight = nullptr;
    bool m_useSeperator = true;
};
