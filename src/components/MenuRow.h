#pragma once

#include "views/stage/Group.h"

class Box;
class Label;

// What the menu rows share: a one-line caption and a pair of separator
// lines along the bottom; the whole row answers a tap.
class MenuRow : public Group
{
    Q_OBJECT
public:
    void setTitle(const QString &title);
    QString title() const;
    void setUseSeperator(bool v);
    bool useSeperator() const { return m_useSeperator; }

    Label *labelDisplay = nullptr;

protected:
    explicit MenuRow(bool useSeperator);

private:
    Box *m_lineDark = nullptr;
    Box *m_lineLight = nullptr;
    bool m_useSeperator = false;
};
