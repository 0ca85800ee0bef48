#include "social/InvitablePeople.h"

#include "CData.h"

InvitablePeople::InvitablePeople() : m_people(CData::invitableList.toArray())
{
    // A fixed size, not scaled.
    setSize(460, 384);
    renderBasic(QStringLiteral("MỜI BẠN CHƠI (FACEBOOK)"));
}
