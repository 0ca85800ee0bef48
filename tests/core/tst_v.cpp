/*
 * Checks the static state of V against a real 960x540 Stage: the emoticon table, the loading
 * dialog, the chat on the table, and which screen gets the money updates. V and CData keep state
 * that outlives a single test, so init() sets up a known start and cleanup() undoes it around each
 * test function and each data row. The tests steer V by assigning its handles, flags and view name
 * directly, then read the outcome from the display objects or from V's return values. Some of them
 * delete a screen by hand to see V's handles turn null.
 */
#include "CData.h"
#include "V.h"
#include "views/ChatFull.h"
#include "views/LoadingDialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/table/Table.h"
#include "views/stage/Label.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"
#include "views/user/UserShortInformation.h"

#include <QtTest>

class TestV : public QObject
{
    Q_OBJECT

    Stage *stage = nullptr;

    // Replaces the whole state with one built from JSON that holds just regionIndex, so isShowing
    // and whatever else an earlier test set is dropped.
    static void resetViewState(ViewState &state, int regionIndex = -1)
    {
        state = ViewState(QJsonObject{{"regionIndex", regionIndex}});
    }

    // Counts by type in the stage's own pop-up list. V::isLoadingDialogShowing could read true
    // with two dialogs stacked; this count would then be 2.
    int loadingDialogsShown() const
    {
        const auto popUps = stage->popUps()->popUps();
        return int(std::count_if(popUps.begin(), popUps.end(),
                                 [](DisplayObject *p) { return qobject_cast<LoadingDialog *>(p); }));
    }

private slots:
    void init()
    {
        CData::screenWidth = 960;
        CData::screenHeight = 540;
        CData::ratio = CData::ratioDistance();
        stage = new Stage;
        stage->resize(960, 540);
        stage->show();
        V::rootApplication = stage;
        V::currentView.clear();
        V::tableView.clear();
        V::chatFull.clear();
        resetViewState(CData::regionsViewState);
        resetViewState(CData::roomsViewState);
        CData::userHandshakeData = QJsonObject{{"uname", "Ngọc Anh"}, {"cc", 1234567}};
    }

    // Runs even when a failed check has made the test return early, so a flag set by one
    // invitePrompt() row can't block the next one.
    void cleanup()
    {
        V::hideLoadingDialog();
        delete stage;
        V::isShowingTopup = V::isShowingAnnouncement = V::isShowingChangePass = false;
        V::isShowingInbox = V::isShowingRegister = V::isShowingGiftCode = false;
    }

    void emoticonTable()
    {
        V::initChatEmoticons();
        QCOMPARE(V::emoticons.size(), 33);
        QCOMPARE(V::mapper.size(), 33);
        QCOMPARE(V::emoticons.first().equivalent, QString("smiley_01"));
        QCOMPARE(V::emoticons.first().description, QString::fromUtf8("Cười"));
        // The list keeps its own order, not the order of the numbers: index 6 holds smiley_32 and
        // the last entry is smiley_07.
        QCOMPARE(V::emoticons.at(6).equivalent, QString("smiley_32"));
        QCOMPARE(V::emoticons.at(6).description, QString::fromUtf8("Tạm biệt"));
        QCOMPARE(V::emoticons.at(16).description, QString::fromUtf8("Nháy mắt, đá lông nheo"));
        QCOMPARE(V::emoticons.last().equivalent, QString("smiley_07"));
        QCOMPARE(V::emoticons.last().description, QString::fromUtf8("Run sợ"));
        QCOMPARE(std::count_if(V::emoticons.begin(), V::emoticons.end(), [](const Emoticon &e) { return e.addToGroup; }),
                 18);
        for (const Emoticon &e : std::as_const(V::emoticons)) {
            QCOMPARE(e.equivalent, "smiley_" + e.name);
            QCOMPARE(V::mapper.value(e.equivalent), e.name);
        }
        QVERIFY(!V::mapper.contains("smiley_34"));
        QVERIFY(!V::mapper.contains("smiley_00"));
        // Building again gives the same table.
        V::initChatEmoticons();
        // A build that appended without clearing first would give 66 here.
        QCOMPARE(V::emoticons.size(), 33);
    }

    void invitePrompt_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("none") << "" << false;
        QTest::newRow("topup") << "topup" << true;
        QTest::newRow("announcement") << "announcement" << true;
        QTest::newRow("change pass") << "changePass" << true;
        QTest::newRow("inbox") << "inbox" << true;
        QTest::newRow("register") << "register" << true;
        QTest::newRow("gift code") << "giftCode" << true;
        // Blocked by the view name alone: V::tableView is still null from init() and the six flags
        // are false.
        QTest::newRow("at the table, no flag") << "table" << true;
        QTest::newRow("in the lobby") << "lobby" << false;
    }

    void invitePrompt()
    {
        QFETCH(QString, flag);
        QFETCH(bool, blocked);
        // One column drives both kinds of input. "inbox" sets that one flag and leaves the view
        // name empty; "lobby" matches no flag and sets the view name to "Regions".
        V::isShowingTopup = flag == "topup";
        V::isShowingAnnouncement = flag == "announcement";
        V::isShowingChangePass = flag == "changePass";
        V::isShowingInbox = flag == "inbox";
        V::isShowingRegister = flag == "register";
        V::isShowingGiftCode = flag == "giftCode";
        V::currentView = flag == "table" ? "TableView" : flag == "lobby" ? "Regions" : "";
        QCOMPARE(V::isNotShowInvitePrompt(), blocked);
    }

    void loadingDialogShowsOnce()
    {
        V::showLoadingDialog("Đang kết nối...");
        V::showLoadingDialog("Đang vào bàn...");
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(loadingDialogsShown(), 1);
        QCOMPARE(V::loadingDialog->message(), QString::fromUtf8("Đang vào bàn..."));
        stage->snapshot().save(qEnvironmentVariable("KELDORA_SCREENSHOT_DIR", ".") + "/v_loading_dialog.png");

        V::hideLoadingDialog();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(loadingDialogsShown(), 0);
        V::hideLoadingDialog();
        QVERIFY(!V::isLoadingDialogShowing);

        // Kept and reused, with the default text when none is given.
        QPointer<LoadingDialog> kept = V::loadingDialog;
        V::showLoadingDialog();
        QCOMPARE(V::loadingDialog, kept);
        QCOMPARE(kept->message(), QString::fromUtf8("Vui lòng chờ trong giây lát..."));
        QCOMPARE(loadingDialogsShown(), 1);
    }

    void closeChatFull()
    {
        auto *table = new Table;
        stage->appRoot()->addChild(table);
        V::tableView = table;
        auto *chat = new ChatFull;
        table->addElement(chat);
        V::chatFull = chat;
        int closed = 0;
        chat->addEventListener("close", [&](StageEvent &) { ++closed; });
        // V::chatFull is cleared by the close, so a second guarded pointer is needed to see when
        // the object itself dies.
        QPointer<ChatFull> handle = chat;

        QVERIFY(V::closeChatFull());
        QCOMPARE(closed, 1);
        QVERIFY(!table->containsChild(handle));
        QVERIFY(!V::chatFull);
        QVERIFY(!V::closeChatFull());
        // The chat must leave the table at once, but its destruction may wait for the event loop,
        // which QTRY_VERIFY keeps running.
        QTRY_VERIFY(!handle);
        delete table;
    }

    void closeChatFullNotOnTable()
    {
        auto *table = new Table;
        V::tableView = table;
        // Lives on the stack and has no parent, so closeChatFull() must drop the handle without
        // deleting the object.
        ChatFull elsewhere;
        V::chatFull = &elsewhere;
        QVERIFY(!V::closeChatFull());
        QVERIFY(!V::chatFull);

        // Without a table the chat is only forgotten.
        delete table;
        V::chatFull = &elsewhere;
        QVERIFY(!V::closeChatFull());
        QVERIFY(!V::chatFull);
    }

    void handlesDoNotDangle()
    {
        auto *table = new Table;
        V::tableView = table;
        V::currentView = "TableView";
        QVERIFY(V::isAtTableView());
        QCOMPARE(V::currentViewControl.data(), table);
        delete table;
        QVERIFY(!V::tableView);
        QVERIFY(!V::currentViewControl);
        // The test leaves the view name at "TableView", so the name without a live table must not
        // count as being at the table.
        QVERIFY(!V::isAtTableView());
    }

    void moneyGoesToTheShowingScreen()
    {
        // Both strips are first drawn with 1, so a later redraw of the wrong screen shows up as a
        // changed text.
        CData::userHandshakeData["cc"] = 1;
        auto *regions = new Regions;
        CData::regionsViewState.isShowing = false;
        auto *rooms = new Rooms;
        QVERIFY(CData::roomsViewState.isShowing);
        CData::userHandshakeData["cc"] = 1234567;

        // The room list shows and no table exists: its strip is redrawn.
        V::updateMoney();
        QCOMPARE(rooms->userShortInformation->userCoin->text(), QString::fromUtf8("1.234.567 Bảo"));
        QCOMPARE(regions->userShortInformation->userCoin->text(), QString::fromUtf8("1 Bảo"));

        // The lobby comes before the room list.
        CData::regionsViewState.isShowing = true;
        CData::userHandshakeData["cc"] = 5000;
        V::updateUserShortInfomation();
        QCOMPARE(regions->userShortInformation->userCoin->text(), QString::fromUtf8("5.000 Bảo"));
        QCOMPARE(regions->userShortInformation->userName->text(), QString::fromUtf8("Ngọc Anh"));
        // The room list still has isShowing set, yet keeps its old amount: one call updates one
        // screen, the first match in the order table, lobby, rooms.
        QCOMPARE(rooms->userShortInformation->userCoin->text(), QString::fromUtf8("1.234.567 Bảo"));

        // The table comes first; its coin label gets the bare amount.
        auto *table = new Table;
        V::tableView = table;
        CData::userHandshakeData["cc"] = 42000;
        V::updateMoney();
        QCOMPARE(table->userShortInformation()->userCoin->text(), QString("42.000"));
        QCOMPARE(regions->userShortInformation->userCoin->text(), QString::fromUtf8("5.000 Bảo"));
        // The two updates format the same label differently: updateMoney() writes "42.000", this
        // one "42.000 Bảo".
        V::updateUserShortInfomation();
        QCOMPARE(table->userShortInformation()->userCoin->text(), QString::fromUtf8("42.000 Bảo"));

        // A table that has gone no longer counts.
        delete table;
        // cc is still 42000, so the lobby goes from 5.000 to 42.000 once the table's handle is
        // null.
        V::updateMoney();
        QCOMPARE(regions->userShortInformation->userCoin->text(), QString::fromUtf8("42.000 Bảo"));

        // Nothing shows: nothing happens.
        delete regions;
        delete rooms;
        resetViewState(CData::regionsViewState);
        resetViewState(CData::roomsViewState);
        // No checks follow; the calls just have to return with no screen to draw on.
        V::updateMoney();
        V::updateUserShortInfomation();
        V::updateGameEventList();
    }

    void navigatorIsMadeOnce()
    {
        Group container;
        // Set before the first navigator() call here, as the navigator must hold this container.
        V::rootContainer = &container;
        ViewNavigator *nav = V::navigator();
        QCOMPARE(V::navigator(), nav);
        QCOMPARE(nav->container(), &container);
    }
};

QTEST_MAIN(TestV)
#include "tst_v.moc"
