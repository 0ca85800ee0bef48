#include "social/Friends.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "socket/ServerLink.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/StageEvent.h"

void Friends::stopPullingFriendsOnlineCountSchedule()
{
    // The online-count poll comes with the friends service.
}

void Friends::showFriendOnlineNotification(const QString &, const QJsonValue &)
{
    // The badges show the count when they are drawn; the notice line at the
    // table comes with the friend notices.
    ++onlineCount;
}

void Friends::showFriendInviteNotification(const QString &, const QJsonValue &, const QString &message,
                                           const QJsonValue &tid)
{
    if (V::currentView == QLatin1String("TableView")) {
        // The notice line at the table comes with the friend notices.
        return;
    }
    if (JsonTruth::isTruthy(CData::objTableInfo.value(QLatin1String("first"))))
        return;
    showInvitationDialog(message, tid);
}

void Friends::showInvitationDialog(const QString &message, const QJsonValue &tid)
{
    auto *dialog = new Dialog;
    dialog->setCurrentState(QStringLiteral("state_invitecancel"));
    dialog->setMessage(message);
    dialog->addEventListener(QStringLiteral("ok"), [tid](StageEvent &) {
        CPopUp::removeAllPopUp();
        V::showLoadingDialog();
        ServerLink::send(QStringLiteral("invite ok"), {{QStringLiteral("tid"), tid}});
    });
    CPopUp::addAndShowPopUp(dialog);
}
