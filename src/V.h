#pragma once

#include "views/Emoticon.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class BaseView;
class ChatFull;
class Inbox;
class LoadingDialog;
class Group;
class QGraphicsView;
class Table;
class ViewNavigator;
class Welcome;
class WhiteHand;

// The view registry: how every part of the app reaches the views. Handles to
// views that can go away read as null once the view is gone.
class V
{
public:
    // The app's window; what pop-ups are centred over.
    static inline QPointer<QGraphicsView> rootApplication;
    // The group that holds the screens and the forms on top of them.
    static inline QPointer<Group> rootContainer;
    // The one screen stack, made at first use inside rootContainer.
    static ViewNavigator *navigator();

    // "WelcomeView", "Regions", "RoomsView", "TableView" or "".
    static inline QString currentView;
    // The screen made last.
    static inline QPointer<BaseView> currentViewControl;
    static inline QPointer<Welcome> welcomeView;
    static inline QPointer<Table> tableView;
    static inline QPointer<WhiteHand> whiteHand;
    static inline QPointer<ChatFull> chatFull;
    static inline QPointer<Inbox> inbox;

    static inline bool isMobileApp = false;
    static inline bool isShowingTopup = false;
    static inline bool isShowingAnnouncement = false;
    static inline bool isShowingChangePass = false;
    static inline bool isShowingInbox = false;
    static inline bool isShowingRegister = false;
    static inline bool isShowingGiftCode = false;

    static inline QList<Emoticon> emoticons;
    // Emoticon code to its number: "smiley_01" to "01".
    static inline QHash<QString, QString> mapper;

    // The one wait dialog, made at first use and kept.
    static inline QPointer<LoadingDialog> loadingDialog;
    static inline bool isLoadingDialogShowing = false;

    static bool isAtTableView();
    // Closes the full chat over the table; false when none was open there.
    static bool closeChatFull();
    static void initChatEmoticons();
    static void showLoadingDialog(const QString &text = QStringLiteral("Vui lòng chờ trong giây lát..."));
    static void hideLoadingDialog();

    // Refreshes of whichever screen shows: the table, else the lobby, else the room list.
    static void updateMoney();
    static void updateUserShortInfomation();
    static void updateGameEventList();

    // An invitation must not be prompted now.
    static bool isNotShowInvitePrompt();

private:
    static inline QPointer<ViewNavigator> s_navigator;
};
