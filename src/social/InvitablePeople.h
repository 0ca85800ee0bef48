#pragma once

#include "views/base/BasicForm.h"

#include <QJsonArray>

// The window that invites social-network friends, listing the session's
// invitable friends.
class InvitablePeople : public BasicForm
{
    Q_OBJECT
public:
    InvitablePeople();

    const QJsonArray &people() const { return m_people; }

private:
    QJsonArray m_people;
};
