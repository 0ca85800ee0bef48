#pragma once

#include "views/base/BasicForm.h"

#include <QList>

class InvitePeopleRowItem;
class PushButton;
class Scroller;

// The host's dialog for sending players away: one checkable row per seated
// player but the user, as the seat list stood when it opened; the kick
// button asks the server to remove each ticked one, in list order.
class KickPeople : public BasicForm
{
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 450;
    static constexpr qreal ROW_WIDTH = 370;
    static constexpr qreal LIST_HEIGHT = 250;
    static inline const QString NONE_TICKED = QStringLiteral("Vui lòng chọn ít nhất một người để đá!");

    KickPeople();

    void kick_clickHandler();

    const QList<InvitePeopleRowItem *> &rows() const { return m_rows; }
    PushButton *kickButton() const { return m_kick; }

private:
    QList<InvitePeopleRowItem *> m_rows;
    Scroller *m_scroller = nullptr;
    PushButton *m_kick = nullptr;
};
