// Leaving the table: the back icon's one or two taps, the leave's answer and
// its order, the tournament's roads, the stand-up after the hand, and the
// idle watch (seven clock-made moves, 300 s in the background). A table
// screen is left once, whichever road comes first.

#include "PopUps.h"
#include "TableHub.h"

#include "Assets.h"
#include "components/BorderedLabel.h"
#include "social/FriendInstantMenu.h"
#include "social/InvitePeople.h"
#include "socket/EventVariants.h"
#include "topup/TopupTabbedView.h"
#include "views/KickPeople.h"
#include "views/menu/DovoTableSetup.h"
#include "views/menu/TableMenu.h"
#include "views/rooms/Rooms.h"
#include "views/score/ScoreMenu.h"
#include "views/score/StartRecordForm.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/AutoLeftTable.h"
#include "views/table/LockMenu.h"
#include "views/table/TableInformation.h"
#include "views/user/UserProfile.h"

#include <QTest>

namespace {

// Compared in full by noticeShows, so the wording and the line break have to match what the table
// puts in its exit label.
const QString LEAVE_NOTICE = QStringLiteral("Quý khách đang chơi\nVui lòng nhấn thêm 1 lần nữa để xác nhận rời chiếu.");

// The smallest data a rooms screen is opened with here: the first region of the assets, that
// region's first location and an empty room list.
QJsonObject roomsData()
{
    const QJsonObject region = Assets::getRegionsData().at(0).toObject();
    return {{"region", region}, {"location", region.value("locations").toArray().first()}, {"rooms", QJsonArray()}};
}

// Requests are recorded under their route, while the tests speak of events by name. lastSent and
// sentCount both translate through here, so a lookup cannot miss because of the raw name.
QString route(const QString &name)
{
    return PrivateEvent::getMsgTypeValue(name);
}

// Names the screen by its meta-object class. With no current view it gives an empty string, so a
// comparison fails with a readable message instead of reading through null.
QString topScreen()
{
    return QString::fromLatin1(V::currentViewControl ? V::currentViewControl->metaObject()->className() : "");
}

} // namespace

// The hub at a table, entered from the rooms screen or from the lobby.
struct LeaveFixture : TableHub
{
    // The defaults give a table not yet dealt with u1 seated, where one tap leaves. A stage above
    // 0 with u1 among ops is a hand u1 plays in, where the first tap only asks. The same stage
    // without u1 is a spectator.
    explicit LeaveFixture(int s = 0, const QStringList &ops = {"u1", "p2"}, bool fromRooms = true,
                          bool tournament = false)
    {
        // The idle count and the leaving flag are static and outlive a test, so each fixture
        // starts them from zero. onAppActive likewise ends a background wait an earlier test may
        // have started; otherwise a later settle could set it off.
        AutoLeftTable::noActionCount = 0;
        AutoLeftTable::processingLeftTable = false;
        AutoLeftTable::onAppActive();
        if (fromRooms) {
            V::navigator()->pushView(viewClass<Rooms>(), roomsData());
            settle(ViewNavigator::SLIDE_MS);
        }
        // A dealt stage is given 10 and an undealt one -1 for this argument, so the two kinds of
        // snapshot differ in more than their stage.
        QJsonObject body = snapshot("X", s, s > 0 ? 10 : -1, ops);
        if (tournament) {
            body.insert("first", true);
            body.insert("tour_id", "T1");
        }
        push(tournament ? "table tour" : "table", body);
        // Lets the table finish sliding in before it is taken from V::tableView, so the tests
        // begin with no screen change under way.
        settle(ViewNavigator::SLIDE_MS);
        table = V::tableView;
        // Fetches what entering the table has sent and throws it away. The counts in the tests
        // therefore start at 0 and lastSent finds only what the test itself caused.
        link->collect();
        link->sent.clear();
    }
    // The background tests can end with the app still marked inactive; this stops the watch before
    // the hub it would act on is gone.
    ~LeaveFixture() { AutoLeftTable::onAppActive(); }

    FakeServerLink::Sent lastSent(const QString &name) { return link->last(route(name)); }
    int sentCount(const QString &name) { return link->count(route(name)); }
    // Answers by request id, so a test can answer an older request after a newer one. It then
    // waits for a whole slide; tests that look at the moment in between call link->reply and a
    // plain settle instead.
    void answer(const FakeServerLink::Sent &request, const QJsonObject &body)
    {
        link->reply(request.id, body);
        settle(ViewNavigator::SLIDE_MS);
    }
    bool noticeShows() const { return table && table->exitLabel && table->exitLabel->label->text() == LEAVE_NOTICE; }

    // A guarded pointer, because the table view is deleted during many tests. It turns null by
    // itself, which lets a test tell a table that is still sliding out from one that is gone.
    QPointer<Table> table;
};

// Slots named with _data fill the rows for the slot of the same name, which runs once for each
// row. Every slot builds its own fixture, so no row depends on the one before.
class TestTableLeave : public QObject
{
    Q_OBJECT
private slots:
    // One tap leaves before a deal and for a spectator; back to the rooms
    // screen the table came from, or to a new one after play now.
    void oneTapLeaves_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<bool>("fromRooms");
        QTest::newRow("not dealt, from the rooms") << 0 << QStringList{"u1", "p2"} << true;
        QTest::newRow("not dealt, after play now") << 0 << QStringList{"u1", "p2"} << false;
        QTest::newRow("watching a hand") << 5 << QStringList{"p2", "p3"} << true;
    }
    void oneTapLeaves()
    {
        QFETCH(int, s);
        QFETCH(QStringList, ops);
        QFETCH(bool, fromRooms);
        LeaveFixture f(s, ops, fromRooms);
        QVERIFY(f.table);
        f.table->leftTableButton_clickHandler();
        QVERIFY(!f.noticeShows());
        const FakeServerLink::Sent leave = f.lastSent("left table");
        // It has to be a request and not a notify: the table is left on the answer, and until then
        // the loading dialog and the hub's processing state hold.
        QCOMPARE(leave.type, PomeloMessage::Request);
        QCOMPARE(leave.body, (QJsonObject{{"id", "t7"}}));
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(f.logic()->isTableProcessing());
        QCOMPARE(f.table->backKeyPressedTime(), 1);

        f.answer(leave, {{"al", QJsonArray()}});
        QVERIFY(!V::tableView);
        QCOMPARE(topScreen(), QString("Rooms"));
        // Both ways in end with two screens, Rooms on top. Without a rooms screen to return to,
        // the leave has to supply one, and the count shows it neither stacks an extra screen nor
        // drops one.
        QCOMPARE(V::navigator()->length(), 2);
        QVERIFY(!V::isLoadingDialogShowing);
        QVERIFY(!f.logic()->isTableProcessing());
        // The hub must let go of the old table completely: a match id or a pending lag check that
        // stayed would carry over to the next table.
        QCOMPARE(f.integrity()->match_id, std::nullopt);
        QVERIFY(!f.logic()->isCheckLagPending());
        // Only the newly made rooms screen is checked here, as it has to take its region from the
        // saved state of the regions view. The class-name check above returns on failure, so the
        // cast cannot give null.
        if (!fromRooms)
            QCOMPARE(qobject_cast<Rooms *>(V::currentViewControl.data())->data.value("region"),
                     CData::regionsViewState.data.value("region"));
    }

    // In a hand: the first tap asks, a second while the notice shows leaves,
    // a second after it faded asks again, a third during the leave is nothing.
    void tapsInAHand()
    {
        // Stage 5 with u1 seated, so u1 is in the hand and the confirmation applies.
        LeaveFixture f(5);
        f.table->leftTableButton_clickHandler();
        QVERIFY(f.noticeShows());
        QCOMPARE(f.sentCount("left table"), 0);
        // Runs through the full show time and then the fade with 20 ms to spare, after which the
        // label must be gone. The next tap then counts as a first one again and sends nothing.
        f.settle(BaseView::NOTICE_SHOW_MS);
        f.settle(BaseView::NOTICE_FADE_MS + 20);
        QVERIFY(!f.table->exitLabel);
        f.table->leftTableButton_clickHandler();
        QVERIFY(f.noticeShows());
        QCOMPARE(f.sentCount("left table"), 0);
        // One second is still inside the notice's show time, so this tap confirms. It also takes
        // the notice away at once rather than leaving it to fade.
        f.settle(1000);
        f.table->leftTableButton_clickHandler();
        QVERIFY(!f.table->exitLabel);
        QCOMPARE(f.sentCount("left table"), 1);
        f.table->leftTableButton_clickHandler();
        f.table->leftTableButton_clickHandler();
        QCOMPARE(f.sentCount("left table"), 1);
    }

    // Two clicks at one spot on the back icon, as a mouse gives them to the
    // window, a second apart: the first asks, the second leaves.
    void twoClicksOnTheBackIcon()
    {
        LeaveFixture f(5);
        // An open pop-up could lie over the icon and take the click. The other tests call the
        // handler directly; this one goes through the window, so whatever lies on top matters.
        CPopUp::removeAllPopUp();
        QWindow *window = f.app->windowHandle();
        QVERIFY(window);
        const QPoint spot = viewPointOf(f.app.get(), f.table->backImage());
        QTest::mouseMove(window, spot);
        QTest::mouseClick(window, Qt::LeftButton, {}, spot);
        QVERIFY(f.noticeShows());
        f.settle(1000);
        // The notice is up at this point, so this also shows that it does not keep the second
        // click from reaching the icon.
        QTest::mouseClick(window, Qt::LeftButton, {}, spot);
        QCOMPARE(f.sentCount("left table"), 1);
        QVERIFY(!f.table->exitLabel);
    }

    // The answer's order: the sequence stops, the cloth is cleared, the
    // replayed events still reach the table, then the table is forgotten.
    void answerReplaysWhileTheTableIsKnown()
    {
        LeaveFixture f(0);
        f.table->leftTableButton_clickHandler();
        // The answer carries the events to replay in al, one object per event with the event's
        // name as its key. The first sets the pot to 7000, which the table shows as 7.000 with a
        // dot between the thousands.
        const QJsonArray al{QJsonObject{{"money changed", QJsonArray{QJsonObject{{"id", "0"}, {"v", 7000}}}}},
                            QJsonObject{{"connected", QJsonObject()}}};
        // Replies without waiting for the slide, because the old table has to be looked at while
        // it still exists. After a full slide the pointer may already be null and the pot could
        // not be read.
        f.link->reply(f.lastSent("left table").id, {{"al", al}});
        f.settle();
        QVERIFY(f.table); // still sliding out
        // The cloth is cleared before the replay, so a pot that reads 7.000 proves the event
        // arrived after the clearing and while the table could still be found. By now V::tableView
        // is already null.
        QCOMPARE(f.table->potValue()->text(), QString("7.000"));
        QVERIFY(f.table->isLeft());
        QVERIFY(!V::tableView);
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(topScreen(), QString("Rooms"));
    }

    // A leave dropped by a lost link answers nothing; the new tap's answer
    // leaves once, whichever answer comes first.
    void leftOnceAfterALostLink_data()
    {
        QTest::addColumn<bool>("oldFirst");
        QTest::newRow("old answer first") << true;
        QTest::newRow("new answer first") << false;
    }
    void leftOnceAfterALostLink()
    {
        QFETCH(bool, oldFirst);
        LeaveFixture f(0);
        f.table->leftTableButton_clickHandler();
        const FakeServerLink::Sent first = f.lastSent("left table");
        f.table->setBackKeyPressedTime(0); // what the hub does when the link closes
        // With the count back at 0 this tap is a first one again and sends a request of its own.
        // Its id must differ from the first, as the id is what tells the two answers apart.
        f.table->leftTableButton_clickHandler();
        QCOMPARE(f.sentCount("left table"), 2);
        const FakeServerLink::Sent second = f.lastSent("left table");
        QVERIFY(first.id != second.id);
        // An old answer that comes first must leave the table standing, since only the newer
        // request counts. If it comes last, the table is already left and it must not take another
        // screen off; the length of 2 below covers both orders.
        if (oldFirst) {
            f.answer(first, {{"al", QJsonArray()}});
            QVERIFY(V::tableView);
            QCOMPARE(topScreen(), QString("Table"));
        }
        f.answer(second, {{"al", QJsonArray()}});
        if (!oldFirst)
            f.answer(first, {{"al", QJsonArray()}});
        QCOMPARE(V::navigator()->length(), 2);
        QCOMPARE(topScreen(), QString("Rooms"));
        QVERIFY(!f.logic()->isTableProcessing());
    }

    // The tournament's roads: the leave asks the tournament, its answer ends
    // the table; the server's end first ends it once and frees the hub.
    void tournamentRoads_data()
    {
        QTest::addColumn<bool>("pushFirst");
        QTest::newRow("the answer") << false;
        QTest::newRow("the server's end, then the answer") << true;
    }
    void tournamentRoads()
    {
        QFETCH(bool, pushFirst);
        LeaveFixture f(0, {"u1", "p2"}, true, true);
        QVERIFY(f.table);
        f.table->leftTableButton_clickHandler();
        // A tournament table never uses the plain leave. The same back icon sends a tournament
        // event with the join type LEAVE and the tour_id from the snapshot.
        QCOMPARE(f.sentCount("left table"), 0);
        const FakeServerLink::Sent leave = f.lastSent("tournament event");
        QCOMPARE(leave.type, PomeloMessage::Request);
        QCOMPARE(leave.body,
                 (QJsonObject{{"type", TOURNAMENT_EVENT::JOIN},
                              {"params", QJsonObject{{"tour_id", "T1"}, {"join_type", TOUR_JOIN_TYPE::LEAVE}}}}));
        // The server ends the table while the leave is still unanswered. The hub must be free at
        // once and not wait for that answer, which then arrives for a table already gone and must
        // change nothing.
        if (pushFirst) {
            f.push("tournament event", QJsonObject{{"type", 1}});
            f.settle(ViewNavigator::SLIDE_MS);
            QVERIFY(!f.logic()->isTableProcessing());
        }
        f.answer(leave, {});
        QVERIFY(!V::tableView);
        QCOMPARE(V::navigator()->length(), 2);
        QCOMPARE(topScreen(), QString("Rooms"));
        QVERIFY(!f.logic()->isTableProcessing());
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(f.integrity()->match_id, std::nullopt);
    }

    void tournamentEndsOnce()
    {
        LeaveFixture f(5, {"u1", "p2"}, true, true);
        f.push("tournament event", QJsonObject{{"type", 1}});
        // A short settle, so that the table has been left but is still alive for the second
        // tourEnded call below. That call must do nothing; a second removal would take Rooms away
        // and leave a length of 1.
        f.settle();
        QVERIFY(!V::tableView);
        QVERIFY(f.table && f.table->isLeft());
        f.table->tourEnded();
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(V::navigator()->length(), 2);
        QCOMPARE(topScreen(), QString("Rooms"));
    }

    // Every road off the table closes the pop-ups that act on it before the
    // rooms screen shows: the invitation dialog and, row by row, another
    // one. A top-up opened at the table stays.
    void popUpsEndWithTheTable_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("other");
        QTest::newRow("pressed leave, house rules") << "pressed" << "house rules";
        QTest::newRow("pressed leave, table menu") << "pressed" << "table menu";
        QTest::newRow("seven idle moves, a seat's profile") << "idle" << "profile";
        QTest::newRow("seven idle moves, a friend row's profile") << "idle" << "row profile";
        QTest::newRow("get out 1, kick list") << "get out 1" << "kick";
        QTest::newRow("get out 1, winner's chooser") << "get out 1" << "chooser";
        QTest::newRow("get out 2, stand-up question") << "get out 2" << "stand-up";
        QTest::newRow("get out 2, lock menu") << "get out 2" << "lock menu";
        QTest::newRow("get out 2, a seat swap asked") << "get out 2" << "swap asked";
        QTest::newRow("tournament's end, rules pop-up") << "tournament end" << "rules";
        QTest::newRow("tournament leave pressed, score form") << "tournament leave" << "score form";
        QTest::newRow("tournament's end, friends pop-up") << "tournament end" << "friends";
    }
    void popUpsEndWithTheTable()
    {
        QFETCH(QString, road);
        QFETCH(QString, other);
        const bool tournament = road.startsWith("tournament");
        // Only the idle road plays in a hand. The pressed road stays at stage 0, where a single
        // tap sends the leave; in a hand it would only bring up the notice.
        LeaveFixture f(road == "idle" ? 5 : 0, {"u1", "p2", "p3"}, true, tournament);
        // The predicates below capture this guarded pointer by value. Once the table is deleted it
        // reads null, and they answer "closed" instead of touching a dead object.
        const QPointer<Table> t = f.table;
        QVERIFY(t);
        CPopUp::removeAllPopUp();
        // A top-up with its card tab.
        Config::PAYMENT = QJsonObject{{"card", QJsonObject{{"show", true}}}};
        t->topup_clickHandler();
        QCOMPARE(popUpsOf<TopupTabbedView>().size(), 1);
        f.push("invite list", QJsonArray{QJsonObject{{"id", "p9"}, {"a", ""}, {"n", "Chín"}, {"cc", 100}}});
        QVERIFY(t->invitePeopleForm());

        // The other pop-up, and what tells that it is still open.
        std::function<bool()> open;
        if (other == "house rules") {
            f.push("table info", QJsonObject{{"cc", 100}, {"bet_range", QJsonArray{100, 200}}, {"ed", true}});
            open = [] { return !popUpsOf<DovoTableSetup>().isEmpty(); };
        } else if (other == "table menu") {
            t->showTableMenu_clickHandler();
            open = [t] { return t && t->tableMenu && !t->tableMenu->isClosing(); };
        } else if (other == "profile") {
            t->showMenu(CData::models.match.getPositionIndexById("p2"));
            open = [] { return !popUpsOf<UserProfile>().isEmpty(); };
        } else if (other == "row profile") {
            // As a row of a friend list opens it: the host's kick shows.
            auto *profile = new UserProfile;
            profile->userInfo = QJsonObject{{"id", "p2"}};
            CPopUp::addAndShowPopUp(profile);
            open = [] { return !popUpsOf<UserProfile>().isEmpty(); };
        } else if (other == "chooser") {
            t->createWinPrize();
            open = [t] { return t && t->winPrizeGroup()->displayChildren().size() > 0; };
        } else if (other == "kick") {
            t->showTableMenu_clickHandler();
            t->tableMenu->kick_clickHandler();
            open = [] { return !popUpsOf<KickPeople>().isEmpty(); };
        } else if (other == "stand-up") {
            t->standUp_handler();
            open = [] { return HubFixture::topDialog() && HubFixture::topDialog()->message().contains("rời chiếu"); };
        } else if (other == "swap asked") {
            f.push("table event", QJsonObject{{"type", TABLE_EVENT_PUSH::SWAP_SEAT_ASKED},
                                              {"obj", QJsonObject{{"m", "Đổi chỗ với p3?"}, {"from_aid", "p3"}}}});
            open = [] { return HubFixture::topDialog() && HubFixture::topDialog()->message() == "Đổi chỗ với p3?"; };
        } else if (other == "lock menu") {
            t->lockPassword_clickHandler();
            open = [t] { return t && t->lockMenu() && !t->lockMenu()->isClosing(); };
        } else if (other == "rules") {
            t->showTableInformation_clickHandler();
            open = [] { return !popUpsOf<TableInformation>().isEmpty(); };
        } else if (other == "score form") {
            t->showScoreMenu_clickHandler();
            t->scoreMenu->newRecord_clickHandler();
            open = [] { return !popUpsOf<StartRecordForm>().isEmpty(); };
        } else if (other == "friends") {
            t->showFriendInstantMenu_clickHandler();
            open = [t] { return t && t->friendInstantMenu && !t->friendInstantMenu->isClosing(); };
        }
        f.settle();
        // Proves the pop-up really opened. Without this the closing check further down would also
        // pass for one that never appeared.
        QVERIFY2(open(), qPrintable(other));

        if (road == "pressed" || road == "tournament leave") {
            t->leftTableButton_clickHandler();
            f.link->reply(f.lastSent(tournament ? "tournament event" : "left table").id, {{"al", QJsonArray()}});
        } else if (road == "idle") {
            for (int k = 0; k < AutoLeftTable::noActionCountLimit; ++k)
                AutoLeftTable::applyAction(false);
            f.link->reply(f.lastSent("left table").id, {{"al", QJsonArray()}});
        } else if (road == "get out 1") {
            f.push("table get out", QJsonObject{{"type", 1}});
        } else if (road == "get out 2") {
            f.push("table get out", QJsonObject{{"type", 2}});
        } else {
            f.push("tournament event", QJsonObject{{"type", 1}});
        }
        // Only a short settle, as the pop-ups must be gone before the next screen has finished
        // sliding in, not merely by the end of the slide.
        f.settle();
        QVERIFY(!V::tableView);
        // The next screen is still sliding in.
        QCOMPARE(topScreen(), QString(road == "get out 1" ? "Regions" : "Rooms"));
        QVERIFY(popUpsOf<InvitePeople>().isEmpty());
        QVERIFY2(!open(), qPrintable(other));
        QCOMPARE(popUpsOf<TopupTabbedView>().size(), 1);
        // The idle leave tells the user why in a dialog of its own, opened after the others were
        // closed. The other roads must leave no dialog, which also covers the stand-up question
        // and the seat-swap question.
        if (road == "idle")
            QCOMPARE(HubFixture::topDialog()->message(), AutoLeftTable::IDLE_LEFT_TEXT);
        else
            QCOMPARE(HubFixture::dialogCount(), 0);
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(popUpsOf<TopupTabbedView>().size(), 1);
    }

    // Standing up twice, then the refusals.
    void standUpTwice()
    {
        LeaveFixture f(5);
        // One full round: question, OK, request, answer. isOut is the state being asked for, so it
        // is true while the player means to stay and false to take the wish back. The answer's
        // dialog is closed at the end so that topDialog finds the next question.
        auto ask = [&f](bool isOut, const QString &question) {
            f.table->standUp_handler();
            Dialog *d = HubFixture::topDialog();
            QVERIFY(d);
            QCOMPARE(d->message(), question);
            // Standing up must not block the play, so no loading dialog appears before or after
            // the OK.
            QVERIFY(!V::isLoadingDialogShowing);
            d->okButton_clickHandler();
            QVERIFY(!V::isLoadingDialogShowing);
            const FakeServerLink::Sent sent = f.lastSent("match event");
            QCOMPARE(sent.type, PomeloMessage::Request);
            QCOMPARE(sent.body, (QJsonObject{{"type", MATCH_EVENT::LEAVE_AFTER_HAND},
                                             {"params", QJsonObject{{"tid", "t7"}, {"isOut", isOut}, {"lox", "t7"}}}}));
            f.answer(sent, {{"data", QJsonObject{{"s", true}, {"msg", isOut ? "Sẽ rời" : "Ở lại"}}}});
            QCOMPARE(HubFixture::topDialog()->message(), QString(isOut ? "Sẽ rời" : "Ở lại"));
            HubFixture::topDialog()->close_clickHandler();
        };
        const QString stand = QStringLiteral("Quý khách muốn rời chiếu khi kết thúc ván chơi hiện tại?");
        ask(true, stand);
        QVERIFY(f.table->standup());
        // Pixmaps are compared by cache key: equal keys mean the image shows the very texture from
        // the assets, without comparing pixels.
        QCOMPARE(f.table->standupImage()->source().cacheKey(), Assets::getTexture("icon_standup_ok").cacheKey());
        ask(false, QStringLiteral("Quý khách muốn HỦY rời chiếu khi kết thúc ván chơi hiện tại?"));
        QVERIFY(!f.table->standup());
        QCOMPARE(f.table->standupImage()->source().cacheKey(), Assets::getTexture("icon_standup").cacheKey());
        // Cancel sends nothing.
        f.table->standUp_handler();
        HubFixture::topDialog()->close_clickHandler();
        // The two rounds above sent one request each; the cancelled question adds none.
        QCOMPARE(f.sentCount("match event"), 2);
    }

    void standUpRefused_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("with the server's text")
            << QJsonObject{{"data", QJsonObject{{"s", false}, {"msg", "Không được"}}}} << "Không được";
        // An answer without a message, or with no data at all, must still give the player a text,
        // so the table falls back on its own. The stand-up mark stays off in all three rows.
        QTest::newRow("without a text") << QJsonObject{{"data", QJsonObject{{"s", false}}}}
                                        << Table::STANDUP_FAILED_TEXT;
        QTest::newRow("nothing") << QJsonObject{} << Table::STANDUP_FAILED_TEXT;
    }
    void standUpRefused()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, text);
        LeaveFixture f(5);
        f.table->standUp_handler();
        HubFixture::topDialog()->okButton_clickHandler();
        f.answer(f.lastSent("match event"), reply);
        QCOMPARE(HubFixture::topDialog()->currentState(), QString("state_error"));
        QCOMPARE(HubFixture::topDialog()->message(), text);
        QVERIFY(!f.table->standup());
    }

    // Seven clock-made moves in a row leave; a press in between starts the
    // count again; without a table the count stands still.
    void sevenIdleMoves_data()
    {
        QTest::addColumn<QList<int>>("moves"); // 0 a clock's move, 1 a press
        QTest::addColumn<bool>("leaves");
        QTest::newRow("seven") << QList<int>{0, 0, 0, 0, 0, 0, 0} << true;
        // The press sets the count back to 0, so the six moves after it reach only 6, although
        // twelve clock moves were made in all. One more, as in the next row, reaches 7 and leaves.
        QTest::newRow("six, a press, six") << QList<int>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0} << false;
        QTest::newRow("six, a press, seven") << QList<int>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0} << true;
    }
    void sevenIdleMoves()
    {
        QFETCH(QList<int>, moves);
        QFETCH(bool, leaves);
        LeaveFixture f(5);
        for (int m : moves)
            AutoLeftTable::applyAction(m == 1);
        QCOMPARE(f.sentCount("left table"), leaves ? 1 : 0);
        QCOMPARE(AutoLeftTable::processingLeftTable, leaves);
        if (!leaves)
            return;
        // More clock moves meanwhile start nothing more.
        AutoLeftTable::applyAction(false);
        QCOMPARE(f.sentCount("left table"), 1);
        f.answer(f.lastSent("left table"), {{"al", QJsonArray()}});
        QCOMPARE(topScreen(), QString("Rooms"));
        QVERIFY(!AutoLeftTable::processingLeftTable);
        QCOMPARE(HubFixture::topDialog()->message(), AutoLeftTable::IDLE_LEFT_TEXT);
        // The count lives on; away from a table it stands still.
        const int count = AutoLeftTable::noActionCount;
        AutoLeftTable::applyAction(false);
        QCOMPARE(AutoLeftTable::noActionCount, count);
    }

    // A pressed and an automatic leave: one "left table", one screen left.
    void pressedAndAutomaticLeave_data()
    {
        QTest::addColumn<bool>("pressFirst");
        QTest::newRow("pressed first") << true;
        QTest::newRow("automatic first") << false;
    }
    void pressedAndAutomaticLeave()
    {
        QFETCH(bool, pressFirst);
        LeaveFixture f(0);
        // One short of the limit, so a single clock move is enough to start the automatic leave.
        AutoLeftTable::noActionCount = AutoLeftTable::noActionCountLimit - 1;
        if (pressFirst)
            f.table->leftTableButton_clickHandler();
        AutoLeftTable::applyAction(false);
        if (!pressFirst)
            f.table->leftTableButton_clickHandler();
        QCOMPARE(f.sentCount("left table"), 1);
        // The flag belongs to the automatic leave only. When the press came first, the clock move
        // finds a leave under way and does not take it over, so no idle dialog follows either: 0
        // dialogs against 1.
        QCOMPARE(AutoLeftTable::processingLeftTable, !pressFirst);
        f.answer(f.lastSent("left table"), {{"al", QJsonArray()}});
        QCOMPARE(V::navigator()->length(), 2);
        QCOMPARE(topScreen(), QString("Rooms"));
        QVERIFY(!AutoLeftTable::processingLeftTable);
        QCOMPARE(HubFixture::dialogCount(), pressFirst ? 0 : 1);
    }

    // A lost link ends the automatic leave too: the next one may start.
    void automaticLeaveEndsWithTheLink()
    {
        LeaveFixture f(5);
        AutoLeftTable::noActionCount = AutoLeftTable::noActionCountLimit - 1;
        AutoLeftTable::applyAction(false);
        QVERIFY(AutoLeftTable::isLeaving());
        // Stands for the closed link, as in leftOnceAfterALostLink. The idle count is not reset by
        // it, so the very next clock move is again past the limit and sends a second request.
        f.table->setBackKeyPressedTime(0);
        QVERIFY(!AutoLeftTable::isLeaving());
        AutoLeftTable::applyAction(false);
        QCOMPARE(f.sentCount("left table"), 2);
    }

    // In the background: 290 s and back changes nothing; 300 s at a connected
    // table leaves it and then logs out for idleness.
    void background_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("290 s") << 290 << false;
        QTest::newRow("300 s") << 300 << true;
    }
    void background()
    {
        QFETCH(int, seconds);
        QFETCH(bool, leaves);
        LeaveFixture f(5);
        AutoLeftTable::onAppInActive();
        // Time passes in steps of 10 s: 29 steps for 290 s, 30 for 300 s.
        for (int t = 0; t < seconds; t += 10)
            f.settle(10000);
        if (!leaves) {
            AutoLeftTable::onAppActive();
            // Another minute brings the total to 350 s, past the limit. Nothing may be sent, so
            // coming back must cancel the wait and not just pause it.
            f.settle(60000);
            QCOMPARE(f.sentCount("left table"), 0);
            QVERIFY(V::tableView);
            return;
        }
        QCOMPARE(f.sentCount("left table"), 1);
        QVERIFY(AutoLeftTable::processingLeftTable);
        f.answer(f.lastSent("left table"), {{"al", QJsonArray()}});
        QVERIFY(f.logic()->isPushedOut());
        QCOMPARE(HubFixture::topDialog()->message(), AutoLeftTable::IDLE_TEXT);
        QCOMPARE(HubFixture::topDialog()->currentState(), QString("state_rejoincancel"));
        // The logout goes further than a plain leave: the rooms screen goes too and one screen
        // remains, where the other roads end with two.
        QCOMPARE(V::navigator()->length(), 1);
        QVERIFY(!AutoLeftTable::processingLeftTable);
        // No further check is planned.
        f.settle(60000);
        QCOMPARE(HubFixture::dialogCount(), 1);
    }

    // 300 s with the link down: taken off at once, nothing is sent.
    void backgroundWithoutALink()
    {
        LeaveFixture f(5);
        f.link->transport->peerClose();
        // Lets the closing reach the hub before the wait begins, so the limit is met with the link
        // already down. There is then no answer to wait for, and the user is taken off directly.
        f.settle();
        AutoLeftTable::onAppInActive();
        f.settle(AutoLeftTable::inActiveTimeLIMIT * 1000);
        QCOMPARE(f.sentCount("left table"), 0);
        QVERIFY(f.logic()->isPushedOut());
        QCOMPARE(V::navigator()->length(), 1);
    }

    // Without a hub: the place is forgotten, the pop-ups go and the idle
    // dialog offers to go on or to end the app.
    void backgroundWithoutAHub()
    {
        HubFixture f;
        CData::handShakeData = QJsonObject{{"table_id", "t7"}};
        // A dialog opened beforehand. The count of 1 after the limit shows that it was closed and
        // the idle dialog stands alone.
        Dialog::showInfoDialog(nullptr, "trước");
        AutoLeftTable::onAppInActive();
        f.settle(AutoLeftTable::inActiveTimeLIMIT * 1000);
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject()));
        QCOMPARE(HubFixture::dialogCount(), 1);
        Dialog *d = HubFixture::topDialog();
        QCOMPARE(d->message(), AutoLeftTable::IDLE_TEXT);
        QCOMPARE(d->currentState(), QString("state_rejoincancel"));
        // The place is filled in again, so that its being emptied afterwards can only come from
        // the OK button.
        CData::handShakeData = QJsonObject{{"table_id", "t7"}};
        d->okButton_clickHandler();
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject()));
        QVERIFY(f.exits->isEmpty());

        // A second wait shows that the watch can start anew after its dialog was answered. This
        // time the dialog is closed instead, which asks for exactly one exit, while OK asked for
        // none.
        AutoLeftTable::onAppInActive();
        f.settle(AutoLeftTable::inActiveTimeLIMIT * 1000);
        HubFixture::topDialog()->close_clickHandler();
        QCOMPARE(f.exits->size(), 1);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included below; without it the meta-object code would be missing at link time.
QTEST_MAIN(TestTableLeave)
#include "tst_tableleave.moc"
