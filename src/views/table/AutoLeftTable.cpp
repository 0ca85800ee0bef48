/*
 * Watches for an absent player in two ways: a count of moves made by the turn clocks, and a check
 * repeated while the app is in the background. Both go through leave(), whose callback either
 * shows a notice or takes the player off. The state is static and shared: processingLeftTable with
 * s_leaving describes the leave under way, lastInActiveTime with s_check the wait in the
 * background.
 */
#include "views/table/AutoLeftTable.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "keldora.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "views/Dialog.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"

#include <QCoreApplication>

void AutoLeftTable::applyAction(bool byUser)
{
    if (byUser) {
        noActionCount = 0;
        return;
    }
    if (!V::isAtTableView())
        return;
    ++noActionCount;
    // The seventh clock move in a row passes. The count is not reset here, so if the leave does
    // not start, the next clock move tries again.
    if (noActionCount < noActionCountLimit || isLeaving())
        return;
    leave(V::tableView, false);
}

bool AutoLeftTable::isLeaving()
{
    // Drops a stale flag: s_leaving turns null when the table is destroyed, and the callback that
    // would clear the flag may then never run.
    if (processingLeftTable && !(s_leaving && s_leaving->isLeaving()))
        processingLeftTable = false;
    return processingLeftTable;
}

bool AutoLeftTable::leave(Table *table, bool thenTakeOff)
{
    // Set before the call, because a callback run inside doLeftTable() must have the last word on
    // the flag.
    processingLeftTable = true;
    s_leaving = table;
    const bool started = table->doLeftTable([thenTakeOff] {
        processingLeftTable = false;
        if (thenTakeOff)
            takePlayerOff();
        else
            Dialog::showInfoDialog(nullptr, IDLE_LEFT_TEXT);
    });
    if (!started) {
        processingLeftTable = false;
        s_leaving = nullptr;
    }
    return started;
}

void AutoLeftTable::onAppActive()
{
    // Clearing the time also stops a check that still gets through, since checkInActive() returns
    // without it.
    lastInActiveTime.reset();
    if (s_check)
        s_check->cancel();
    s_check = nullptr;
}

void AutoLeftTable::onAppInActive()
{
    lastInActiveTime = Clock::nowMs();
    if (s_check)
        s_check->cancel();
    checkInActive();
}

void AutoLeftTable::checkInActive()
{
    s_check = nullptr;
    if (!lastInActiveTime)
        return;
    // Compares the time elapsed with 300,000 ms instead of counting checks, so a late check still
    // sees the whole wait. With one every 30 s, the limit is met at about the tenth after the
    // first.
    if (Clock::nowMs() - *lastInActiveTime < qint64(inActiveTimeLIMIT) * 1000) {
        s_check = Clock::callLater(QCoreApplication::instance(), CHECK_INTERVAL_MS, &AutoLeftTable::checkInActive);
        return;
    }
    SocketLogic *hub = CData::socketLogic;
    // Without a table on screen or a live link there is no leave to wait for.
    if (!V::isAtTableView() || !hub || !hub->isConnected()) {
        takePlayerOff();
        return;
    }
    if (isLeaving())
        return;
    // A leave the player started is on its way: the player goes off now.
    if (!leave(V::tableView, true))
        takePlayerOff();
}

void AutoLeftTable::takePlayerOff()
{
    if (SocketLogic *hub = CData::socketLogic) {
        hub->onLongTimeNoAction();
        return;
    }
    CData::handShakeData = QJsonObject();
    // Must come before the new dialog is added, or it would be removed with the others.
    CPopUp::removeAllPopUp();
    auto *dialog = new Dialog;
    dialog->setCurrentState(QStringLiteral("state_rejoincancel"));
    dialog->setTitle(QStringLiteral("Thông báo"));
    dialog->setMessage(IDLE_TEXT);
    dialog->addEventListener(QStringLiteral("ok"), [](StageEvent &) { CData::handShakeData = QJsonObject(); });
    dialog->addEventListener(QStringLiteral("cancel"), [](StageEvent &) {
        if (keldora *app = keldora::instance())
            app->dispatchEvent(QStringLiteral("EXIT_CONFIRMED"));
    });
    CPopUp::addAndShowPopUp(dialog);
}
