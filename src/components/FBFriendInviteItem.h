#pragma once

#include "components/InviteRow.h"

// A social-network friend with a check box, for the social-network tab of
// the invitation dialog: avatar and name. A tap on the row does nothing.
class FBFriendInviteItem : public InviteRow
{
    Q_OBJECT
public:
    static constexpr qreal HEIGHT = 48;
    static constexpr qreal AVATAR_SIZE = 36;

    // width in pixels.
    explicit FBFriendInviteItem(qreal width);

    // Fills the row from {id, n, a}, kept in info.
    void bindData(const QJsonObject &record);
};
