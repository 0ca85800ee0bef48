/*
 * Tells the rest of the app which view shows and passes work on to it. All state is static:
 * guarded handles that read as null once a view dies, plus flags that say what is showing. The
 * refresh functions try the table first, then the lobby, then the room list, and do nothing when
 * none of them is there. The screen stack and the wait dialog are made at first use and made again
 * if they have been destroyed.
 */
#include "V.h"

#include "CData.h"
#include "Common.h"
#include "events/GameEvent.h"
#include "views/ChatFull.h"
#include "views/LoadingDialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/table/Table.h"
#include "views/user/UserShortInformation.h"

#include "views/stage/Label.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/Stage.h"

#include <QCoreApplication>

namespace {

Regions *regions()
{
    // The stored control is a plain QObject handle, so the cast gives null both when the screen is
    // gone and when it is of another type. Callers test the result.
    return qobject_cast<Regions *>(CData::regionsViewState.control.data());
}

Rooms *rooms()
{
    return qobject_cast<Rooms *>(CData::roomsViewState.control.data());
}

} // namespace

ViewNavigator *V::navigator()
{
    if (!s_navigator) {
        if (!rootContainer)
            qWarning("V: the screen stack is made before the root container");
        // The guarded handle turns null if the container takes the navigator down with it, and the
        // next call then builds a new one.
        s_navigator = new ViewNavigator(rootContainer, rootContainer);
    }
    return s_navigator;
}

bool V::isAtTableView()
{
    return !tableView.isNull() && currentView == QLatin1String("TableView");
}

bool V::closeChatFull()
{
    if (chatFull && tableView) {
        // Listeners run inside dispatchEvent and may delete the chat, so a guarded local handle is
        // kept and tested again afterwards.
        QPointer<ChatFull> chat = chatFull;
        chat->dispatchEvent(QStringLiteral("close"));
        chatFull.clear();
        // A listener of "close" may have removed the chat or left the table.
        if (!chat || !tableView || !tableView->containsChild(chat))
            return false;
        tableView->removeChild(chat);
        // Deletion waits for the event loop, so chat code still on the call stack can finish.
        chat->deleteLater();
        return true;
    }
    chatFull.clear();
    return false;
}

void V::initChatEmoticons()
{
    struct Row
    {
        const char *number;
        const char *caption;
        bool inPicker;
    };
    // The row order becomes the list order and is not numeric: "32" stands between "06" and "08".
    // Captions repeat, so only the number identifies a row.
    static const Row rows[] = {
        {"01", "Cười", true},
        {"02", "Hút thuốc", true},
        {"03", "Toát mồ hôi hột", true},
        {"04", "Đen mặt", true},
        {"05", "Đeo kính râm", false},
        {"06", "Tròn mắt", false},
        {"32", "Tạm biệt", true},
        {"08", "Đang ngủ", true},
        {"10", "Cười nhăn răng", true},
        {"11", "Cười ý nhị", false},
        {"12", "Cười to", false},
        {"13", "Không còn gì để nói", true},
        {"19", "Sưng mắt phải", true},
        {"22", "Yêu quá", true},
        {"18", "Nhìn xuống", true},
        {"33", "Ăn gà", true},
        {"09", "Nháy mắt, đá lông nheo", true},
        {"14", "Ngó lơ", true},
        {"15", "Nhếch miệng", true},
        {"16", "Cười tươi rói", false},
        {"17", "Cười tươi", false},
        {"20", "Bực tức", true},
        {"21", "Hoa mắt", false},
        {"23", "Cười tươi", false},
        {"24", "Mắt tròn nhếch miệng", false},
        {"25", "Hoa mắt", false},
        {"26", "Mắt tình yêu", false},
        {"27", "Sún răng", false},
        {"28", "Cười", false},
        {"29", "Mắt lệch", false},
        {"30", "Tím mặt", false},
        {"31", "Buồn", true},
        {"07", "Run sợ", true},
    };
    // Clearing keeps a second call from doubling the list. The mapper needs no clearing, since the
    // same keys are just overwritten.
    emoticons.clear();
    for (const Row &r : rows) {
        const QString number = QString::fromLatin1(r.number);
        emoticons.append(
            Emoticon(QStringLiteral("smiley_") + number, number, QString::fromUtf8(r.caption), r.inPicker));
    }
    for (const Emoticon &e : std::as_const(emoticons))
        mapper.insert(e.equivalent, e.name);
}

void V::showLoadingDialog(const QString &text)
{
    if (!loadingDialog) {
        loadingDialog = new LoadingDialog;
        // Kept for the run: owned by the application, not by the pop-up stack.
        loadingDialog->setParent(QCoreApplication::instance());
        isLoadingDialogShowing = false;
    }
    // Set before the early return below, so a call while the dialog shows still changes its text.
    loadingDialog->setMessage(text);
    Stage *stage = Stage::instance();
    // The flag alone does not prove the dialog is up, so the pop-up stack is asked too.
    if (isLoadingDialogShowing && stage && stage->popUps()->isShowing(loadingDialog))
        return;
    if (!stage)
        return;
    isLoadingDialogShowing = true;
    stage->popUps()->addPopUp(loadingDialog, nullptr, true);
    stage->popUps()->centrePopUp(loadingDialog);
}

void V::hideLoadingDialog()
{
    // A dialog that died with its stage shows nothing any more.
    if (!loadingDialog)
        isLoadingDialogShowing = false;
    if (!loadingDialog || !isLoadingDialogShowing)
        return;
    // Cleared before the removal, so a nested hide returns at the check above.
    isLoadingDialogShowing = false;
    if (Stage *stage = Stage::instance())
        stage->popUps()->removePopUp(loadingDialog);
}

void V::updateMoney()
{
    if (tableView) {
        tableView->showOwnCoins();
    } else if (CData::regionsViewState.isShowing) {
        // The showing flag can be set while the handle is null.
        if (auto *lobby = regions())
            lobby->render_UserInfo();
    } else if (CData::roomsViewState.isShowing) {
        Rooms::render_UserInfo();
    }
}

void V::updateUserShortInfomation()
{
    if (tableView) {
        tableView->showUserInfo();
    } else if (CData::regionsViewState.isShowing) {
        if (auto *lobby = regions())
            lobby->render_UserInfo();
    } else if (CData::roomsViewState.isShowing) {
        Rooms::render_UserInfo();
    }
}

void V::updateGameEventList()
{
    if (tableView) {
        // While a table exists, a missing event object means no refresh at all; the lobby is not
        // tried instead.
        if (CData::gameEvent)
            CData::gameEvent->renderList(tableView->gameEventListControl(), QStringLiteral("table"));
    } else if (CData::regionsViewState.isShowing) {
        if (auto *lobby = regions())
            lobby->render_GameEventList();
    } else if (CData::roomsViewState.isShowing) {
        if (auto *list = rooms())
            list->render_GameEventList();
    }
}

bool V::isNotShowInvitePrompt()
{
    // One true condition is enough: an open inbox blocks the prompt even in the lobby.
    return isShowingTopup || isShowingAnnouncement || isShowingChangePass || isShowingInbox ||
           isShowingRegister || isShowingGiftCode || currentView == QLatin1String("TableView") ||
           !whiteHand.isNull();
}
