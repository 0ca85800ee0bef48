#include "social/InvitePeople.h"

#include "CData.h"
#include "V.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"

InvitePeople::InvitePeople()
{
    if (V::tableView)
        m_online = V::tableView->inviteList();
    setSize(600 * CData::ratio, 400 * CData::ratio);
    renderBasic(QStringLiteral("MỜI BẠN CHƠI"));
    addEventListener(
        QStringLiteral("close"),
        [this](StageEvent &) {
            if (V::tableView)
                V::tableView->forgetInvitePeople(this);
        },
        this);
}
