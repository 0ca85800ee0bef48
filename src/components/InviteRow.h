#pragma once

#include "components/PeopleRow.h"

class CheckBox;
class Label;

// What the checkable rows of people share: the avatar at the left, a
// one-line name beside it and a check box at the right edge, unticked until
// the player ticks it. The owners read the check boxes; the rows send
// nothing.
class InviteRow : public PeopleRow
{
    Q_OBJECT
public:
    CheckBox *checkBox = nullptr;
    Label *nameLabel() const { return m_name; }
    bool isChecked() const;
    // Hidden for a friend at the player's own table.
    bool isCheckBoxShown() const;

protected:
    // width in pixels, the rest in base units.
    InviteRow(qreal width, qreal avatarBaseSize, qreal nameBaseFont, bool opensProfile);
    // The name on one line, at most the row's width less the avatar's less 10.
    void setName(const QString &name);
    // A further line of text under the name, at a base offset from the top.
    Label *addLine(qreal baseTop, qreal baseFont, quint32 color);

private:
    qreal m_avatarSize = 0;
    Label *m_name = nullptr;
};
