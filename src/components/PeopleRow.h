#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>

class Box;
class Picture;
class StageEvent;

// What the rows of players share: the avatar at the left, the two separator
// lines and the profile that a tap on the row outside its buttons opens.
// The row's record is `info`, with at least `id` and `a` (the avatar).
class PeopleRow : public BasicGroup
{
    Q_OBJECT
public:
    QJsonObject info;
    bool useSeperator = true;

    // The avatar again: "avatar_blocked" when it is blocked on this device,
    // else the default picture until the one at `a` has come.
    void reloadAvatar();
    Picture *avatar() const { return m_avatar; }
    bool separatorsShown() const;

protected:
    // width in pixels; the avatar's base size. Without opensProfile a tap
    // on the row does nothing.
    PeopleRow(qreal width, qreal avatarBaseSize, bool opensProfile = true);
    // The row's height, with the avatar centred and the separators along
    // the bottom while useSeperator is set.
    void setRowHeight(qreal height);
    // A click of the row's own buttons goes no further.
    static void keepClick(StageEvent &event);

private:
    void openProfile();

    Picture *m_avatar = nullptr;
    Box *m_darkLine = nullptr;
    Box *m_lightLine = nullptr;
};
