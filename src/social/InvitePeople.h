#pragma once

#include "views/base/BasicForm.h"

#include <QJsonArray>

// The invite-to-table pop-up; its online tab lists the table's invitable
// players.
class InvitePeople : public BasicForm
{
    Q_OBJECT
public:
    InvitePeople();

    QString currentState() const { return m_state; }
    // The players the online tab lists {id, a, n, cc}.
    const QJsonArray &onlineList() const { return m_online; }

private:
    QString m_state = QStringLiteral("stateOnline");
    QJsonArray m_online;
};
