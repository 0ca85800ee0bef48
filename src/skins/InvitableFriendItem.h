#pragma once

#include "views/stage/Group.h"

#include <QJsonObject>

class CheckBox;
class Label;
class Picture;

// A row of the invitable-friends window: the friend's picture, name and a
// check box that mirrors the entry's `s`. Ticking writes `s` back into
// CData::invitableList at the entry's index.
class InvitableFriendItem : public Group
{
    Q_OBJECT
public:
    static constexpr qreal HEIGHT = 40;

    InvitableFriendItem(qreal width, int index, const QJsonObject &entry);

    int index() const { return m_index; }
    CheckBox *checkBox() const { return m_checkBox; }
    Label *nameLabel() const { return m_name; }

private:
    int m_index = 0;
    Picture *m_picture = nullptr;
    Label *m_name = nullptr;
    CheckBox *m_checkBox = nullptr;
};
