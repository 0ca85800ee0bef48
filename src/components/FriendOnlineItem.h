#pragma once

#include "components/PeopleRow.h"

class Label;
class Picture;
class ColoredButton;

// One friend in the friends pop-ups: avatar, name, Bảo, what the friend is
// doing ("Đang chơi: " the table, "Đang online"), "Vào chơi" while the friend
// sits at a table, and, in the table's pop-up, an invite button. A tap on the
// row outside its buttons opens the friend's profile.
class FriendOnlineItem : public PeopleRow
{
    Q_OBJECT
public:
    static constexpr qreal HEIGHT = 48;
    static constexpr qreal SHORT_HEIGHT = 40;
    static constexpr qreal AVATAR_SIZE = 36;
    static constexpr qreal INVITE_SIZE = 30;
    static inline const QString JOIN_CAPTION = QStringLiteral("Vào chơi");

    // width in pixels.
    explicit FriendOnlineItem(qreal width);

    // Fills the row from a FriendRow; without withInvite the invite button
    // leaves the row.
    void bindData(const QJsonObject &friendRow, bool withInvite = false);
    // "Vào chơi" shows only for a table id.
    void updateActionButton(const QString &tableId);
    // Joins the friend's table unless the player already sits there.
    void join_clickHandler();

    Label *nameLabel() const { return m_name; }
    Label *coinLabel() const { return m_coin; }
    // Null while the row has no state line.
    Label *stateLabel() const { return m_state; }
    // Null until the friend first sits at a table.
    ColoredButton *joinButton() const { return m_join; }
    bool isJoinShown() const;
    // Only in a row built with its invite button.
    Picture *inviteButton() const { return m_invite; }

signals:
    void inviteClicked();

private:
    Label *m_name = nullptr;
    Label *m_coin = nullptr;
    Label *m_state = nullptr;
    ColoredButton *m_join = nullptr;
    Picture *m_invite = nullptr;
};
