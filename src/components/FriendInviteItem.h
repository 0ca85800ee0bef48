#pragma once

#include "components/InviteRow.h"

// A friend with a check box, for the friends tab of the invitation dialog:
// avatar, name, Bảo and where the friend is. A friend at the player's own
// table has no check box; one known only from the social network (no `cc`)
// shows the name alone. A tap on the row opens the friend's profile.
class FriendInviteItem : public InviteRow
{
    Q_OBJECT
public:
    static constexpr qreal HEIGHT = 48;
    static constexpr qreal AVATAR_SIZE = 36;
    static constexpr quint32 BLUE = 0x0000FF;
    static constexpr quint32 RED = 0xFF0000;

    // width in pixels.
    explicit FriendInviteItem(qreal width);

    // Fills the row from a FriendRow, kept in info.
    void bindData(const QJsonObject &friendRow);

    // Null for a friend without `cc`.
    Label *coinLabel() const { return m_coin; }
    Label *placeLabel() const { return m_place; }

private:
    Label *m_coin = nullptr;
    Label *m_place = nullptr;
};
