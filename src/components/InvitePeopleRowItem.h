#pragma once

#include "components/InviteRow.h"

// A player with a check box, for the online tab of the invitation dialog and
// the kick dialog: avatar, name and Bảo. The owner sets account_id and the
// row's width, then calls setData. A tap on the row does nothing.
class InvitePeopleRowItem : public InviteRow
{
    Q_OBJECT
public:
    static constexpr qreal HEIGHT = 48;
    static constexpr qreal AVATAR_SIZE = 40;

    InvitePeopleRowItem();

    QString account_id;

    // coinText comes as money text already; the row adds " Bảo".
    void setData(const QString &avatarUrl, const QString &name, const QString &coinText);

    Label *coinLabel() const { return m_coin; }

private:
    Label *m_coin = nullptr;
};
