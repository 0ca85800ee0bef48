// The tournament list and detail pop-up on the manual clock, with a service
// that the test answers itself: opening through the screen's handler, the
// first ask and the 10 s chain, answers after close, what the rows show, the
// detail's button for every state, register and cancel, a refusal, join, and
// its own polls. Pictures of each state go under the screenshot folder.

#include "DialogOnTop.h"
#include "LobbySends.h"
#include "StageTest.h"

#include "CPopUp.h"
#include "V.h"
#include "base/BaseView.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentInfo.h"
#include "tournament/TournamentMenu.h"
#include "tournament/TournamentMenuItem.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/stage/Stage.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QTest>

namespace {

// A fade and the frame after it.
constexpr int kFadeDone = OverlayMenu::FADE_MS + 50;

// Keeps every ask; the test answers when it chooses.
struct FakeTournament : Tournament
{
    QList<ListsCallback> lists;
    QList<QPair<QString, RecordCallback>> records;
    void pullingTournaments(ListsCallback callback) override { lists << std::move(callback); }
    void pullingTournament(const QString &id, RecordCallback callback) override
    {
        records.append({id, std::move(callback)});
    }
};

TournamentRecord tour(const QString &id, int ts, int isRegister = 0, qint64 rc = 0, int ar = 1)
{
    TournamentRecord t;
    t._id = id;
    t.n = QStringLiteral("Giải ") + id;
    t.st = QStringLiteral("20:00 05/03/2024");
    t.et = QStringLiteral("23:15 05/03/2024");
    t.ts = ts;
    t.cp = 12;
    t.rc = rc;
    t.isRegister = isRegister;
    t.ar = ar;
    t.p = QStringLiteral("Giải nhất: 1.000.000 Bảo\nGiải nhì: 500.000 Bảo\nGiải ba: 200.000 Bảo");
    return t;
}

QStringList linesOf(VGroup *group)
{
    QStringList out;
    for (DisplayObject *child : group->displayChildren())
        if (auto *line = qobject_cast<Label *>(child))
            out << line->text();
    return out;
}

DialogOnTop topDialog()
{
    return {};
}

QJsonObject reply(const QJsonObject &data)
{
    return {{"data", data}};
}

} // namespace

class TestTournamentMenu : public QObject
{
    Q_OBJECT

    // A shown screen on a stage, on manual time, with the fake service.
    struct Fixture
    {
        ManualTime time;
        StageFixture stage{800, 480};
        FakeTournament service;
        LobbySends sends;
        BaseView *screen = nullptr;

        Fixture()
        {
            CData::tournamentLogic = &service;
            CData::tournamentsArray = {};
            screen = new BaseView;
            screen->setSize(CData::screenWidth, CData::screenHeight);
            stage->appRoot()->addChild(screen);
        }
        ~Fixture()
        {
            V::hideLoadingDialog();
            CPopUp::removeAllPopUp();
            settle();
            delete screen;
            settle();
            CData::tournamentLogic = nullptr;
        }
        static void settle(int ms = 0)
        {
            if (ms > 0)
                Clock::advance(ms);
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        TournamentMenu *open()
        {
            screen->showTournamentMenu_clickHandler();
            settle();
            return screen->tournamentMenu;
        }
        TournamentInfo *detail(const TournamentRecord &record)
        {
            auto *info = new TournamentInfo;
            info->bindData(record);
            CPopUp::addAndShowPopUp(info);
            settle();
            return info;
        }
        void answerLists(const TournamentLists &lists)
        {
            QVERIFY(!service.lists.isEmpty());
            service.lists.takeFirst()(lists);
            settle();
        }
    };

private slots:
    // The cached lists show 0.5 s after opening and the first ask goes out
    // then, starting no chain; the chain starts at creation and asks every
    // 10 s after each answer; a second call of the handler closes it, and
    // an answer on its way after that starts nothing.
    void openingAskAndChain()
    {
        Fixture f;
        CData::tournamentsArray.p_r = {tour("cached", 1)};
        TournamentMenu *menu = f.open();
        QVERIFY(menu);
        QVERIFY(menu->request);
        QVERIFY(menu->loadingLabel->isVisible());
        f.settle(TournamentMenu::FIRST_ASK_MS - 1);
        QCOMPARE(f.service.lists.size(), 0);
        QCOMPARE(TournamentMenu::rowsOf(menu->groupRunning).size(), 0);
        f.settle(1);
        QCOMPARE(f.service.lists.size(), 1);
        // Rows only: the loading line stays until an answer.
        QCOMPARE(TournamentMenu::rowsOf(menu->groupRunning).size(), 1);
        QVERIFY(menu->loadingLabel->isVisible());
        f.answerLists({{tour("n1", 0)}, {tour("r1", 1), tour("r2", 1)}, {}});
        QCOMPARE(TournamentMenu::rowsOf(menu->groupRunning).size(), 2);
        QVERIFY(!menu->loadingLabel->isVisible());
        QCOMPARE(CData::tournamentsArray.p_r.size(), 2);

        f.settle(TournamentMenu::POLL_MS - TournamentMenu::FIRST_ASK_MS - 1);
        QCOMPARE(f.service.lists.size(), 0);
        f.settle(1);
        QCOMPARE(f.service.lists.size(), 1);
        // No answer, no next poll.
        f.settle(3 * TournamentMenu::POLL_MS);
        QCOMPARE(f.service.lists.size(), 1);
        f.answerLists({});
        f.settle(TournamentMenu::POLL_MS);
        QCOMPARE(f.service.lists.size(), 1);

        // Closed by the handler while a poll is on its way.
        QPointer<TournamentMenu> guard(menu);
        f.screen->showTournamentMenu_clickHandler();
        QVERIFY(!menu->request);
        f.settle(kFadeDone);
        QVERIFY(!guard);
        QVERIFY(!f.screen->tournamentMenu);
        f.answerLists({{tour("late", 0)}, {}, {}});
        f.settle(3 * TournamentMenu::POLL_MS);
        QCOMPARE(f.service.lists.size(), 0);
        QCOMPARE(CData::tournamentsArray.np_r.size(), 0);

        // The handler opens a new one; an answer during the fade-out shows
        // in it and asks no more.
        menu = f.open();
        f.settle(TournamentMenu::POLL_MS);
        QCOMPARE(f.service.lists.size(), 2);
        f.answerLists({});
        menu->closeThis();
        f.answerLists({{tour("fading", 0)}, {}, {}});
        QCOMPARE(TournamentMenu::rowsOf(menu->groupNext).size(), 1);
        f.settle(kFadeDone + 3 * TournamentMenu::POLL_MS);
        QCOMPARE(f.service.lists.size(), 0);
    }

    // Each answer replaces every row: the two red lines and no past section
    // for nothing at all; highlights in the running and coming sections
    // only; the end time of a finished one; the fee texts; separators.
    void showingLists()
    {
        Fixture f;
        TournamentMenu *menu = f.open();
        f.settle(TournamentMenu::FIRST_ASK_MS);
        f.answerLists({});
        QCOMPARE(linesOf(menu->groupRunning), QStringList{TournamentMenu::NO_RUNNING_TEXT});
        QCOMPARE(linesOf(menu->groupNext), QStringList{TournamentMenu::NO_NEXT_TEXT});
        QVERIFY(!menu->hasPastSection());
        auto *red = qobject_cast<Label *>(menu->groupRunning->displayChildren().first());
        QCOMPARE(red->color(), 0xFF0000u);
        QCOMPARE(red->fontWeight(), QStringLiteral("bold"));
        saveShot(f.stage.stage.get(), QStringLiteral("tournament-list-empty"));

        const TournamentLists lists{{tour("n1", 0, 1, 20000), tour("n2", 0, 0, 0)},
                                    {tour("r1", 1, 1, 0), tour("r2", 1, 0, 5000), tour("r3", 1, 0, 1234567)},
                                    {tour("p1", 2, 1, 20000), tour("p2", 3, 0)}};
        f.settle(TournamentMenu::POLL_MS - TournamentMenu::FIRST_ASK_MS);
        f.answerLists(lists);
        for (int round = 0; round < 2; ++round) {
            const auto running = TournamentMenu::rowsOf(menu->groupRunning),
                       next = TournamentMenu::rowsOf(menu->groupNext), past = TournamentMenu::rowsOf(menu->groupPast);
            QCOMPARE(running.size(), 3);
            QCOMPARE(next.size(), 2);
            QCOMPARE(past.size(), 2);
            QVERIFY(linesOf(menu->groupRunning).isEmpty());
            QVERIFY(menu->hasPastSection());
            // row, highlighted, time, fee, separator
            const QList<std::tuple<TournamentMenuItem *, bool, QString, QString, bool>> cases{
                {running[0], true, "20:00 05/03/2024", "Miễn phí", true},
                {running[1], false, "20:00 05/03/2024", "Phí: 5.000 bảo", true},
                {running[2], false, "20:00 05/03/2024", "Phí: 1.234.567 bảo", false},
                {next[0], true, "20:00 05/03/2024", "Phí: 20.000 bảo", true},
                {next[1], false, "20:00 05/03/2024", "Miễn phí", false},
                {past[0], false, "23:15 05/03/2024", "Phí: 20.000 bảo", true},
                {past[1], false, "20:00 05/03/2024", "Miễn phí", false},
            };
            for (const auto &[row, lit, time, fee, sep] : cases) {
                QCOMPARE(row->isHighlighted(), lit);
                QCOMPARE(row->labelTime->text(), time);
                QCOMPARE(row->labelBuyIn->text(), fee);
                QCOMPARE(row->useSeperator(), sep);
                QCOMPARE(row->labelPeople->text(), QStringLiteral("Tham gia: 12"));
                QCOMPARE(row->labelName->text(), row->info.n);
            }
            // The next answer rebuilds the same rows, not more.
            if (round == 0) {
                f.settle(TournamentMenu::POLL_MS);
                f.answerLists(lists);
            }
        }
        // The past section stands once, last.
        const QList<DisplayObject *> sections = menu->tournamentPastGroup->parentDisplay()->displayChildren();
        QCOMPARE(sections.count(menu->tournamentPastGroup), 1);
        QCOMPARE(sections.last(), menu->tournamentPastGroup);
        // Each column at most 140 high; more rows scroll.
        Scroller *running = menu->scrollerOf(menu->groupRunning);
        QVERIFY(running->height() <= TournamentMenu::SECTION_MAX_HEIGHT * CData::ratio + 0.5);
        QVERIFY(running->isScrollable());
        saveShot(f.stage.stage.get(), QStringLiteral("tournament-list-full"));

        // A tap on a row opens its detail on the pop-up stack.
        clickItem(f.stage.stage.get(), TournamentMenu::rowsOf(menu->groupNext)[0]);
        f.settle();
        auto *info = qobject_cast<TournamentInfo *>(CPopUp::topPopUp());
        QVERIFY(info);
        QCOMPARE(info->info, lists.np_r[0]);
        CPopUp::removeAllPopUp();
        // A tap on the layer behind the panel closes the list.
        QTest::mouseClick(f.stage->viewport(), Qt::LeftButton, {}, QPoint(5, CData::screenHeight - 5));
        f.settle(kFadeDone);
        QVERIFY(!f.screen->tournamentMenu);
    }

    // What bindData shows for each state, registration and right to register.
    void detailButtonByState_data()
    {
        QTest::addColumn<int>("ts");
        QTest::addColumn<int>("ar");
        QTest::addColumn<int>("isRegister");
        QTest::addColumn<QString>("caption"); // "" for no button
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("people");
        QTest::addColumn<QString>("time"); // "" for hidden
        QTest::addColumn<QString>("shot");
        using A = TournamentInfo::Action;
        const QString people = QStringLiteral("Số người tham gia: 12");
        QTest::newRow("open, not registered")
            << 0 << 1 << 0 << "Tham gia" << int(A::Register) << people << "20:00 05/03/2024"
            << "tournament-detail-register";
        QTest::newRow("open, registered")
            << 0 << 1 << 1 << "Hủy tham gia" << int(A::Unregister) << people << "20:00 05/03/2024"
            << "tournament-detail-unregister";
        QTest::newRow("open, registered as 2")
            << 0 << 1 << 2 << "Hủy tham gia" << int(A::Unregister) << people << "20:00 05/03/2024"
            << "";
        QTest::newRow("closed to registration") << 0 << 0 << 0 << "" << int(A::None) << people << "20:00 05/03/2024"
                                                << "tournament-detail-closed";
        QTest::newRow("running, registered")
            << 1 << 0 << 1 << "Vào chiếu" << int(A::Join) << people << "20:00 05/03/2024"
            << "tournament-detail-join";
        QTest::newRow("running, not registered")
            << 1 << 0 << 0 << "Vào chầu rìa" << int(A::None) << people << "20:00 05/03/2024"
            << "tournament-detail-watch";
        QTest::newRow("finished") << 2 << 0 << 1 << "Xem kết quả" << int(A::None) << people << "23:15 05/03/2024"
                                  << "tournament-detail-result";
        QTest::newRow("cancelled") << 3 << 1 << 1 << "" << int(A::None) << TournamentInfo::CANCELLED_TEXT << ""
                                   << "tournament-detail-cancelled";
    }

    void detailButtonByState()
    {
        QFETCH(int, ts);
        QFETCH(int, ar);
        QFETCH(int, isRegister);
        QFETCH(QString, caption);
        QFETCH(int, action);
        QFETCH(QString, people);
        QFETCH(QString, time);
        QFETCH(QString, shot);
        Fixture f;
        TournamentInfo *info = f.detail(tour("t1", ts, isRegister, 20000, ar));
        QCOMPARE(info->titleLabel->text(), QStringLiteral("Giải t1"));
        QCOMPARE(info->policyLabel->text(), info->info.p);
        QCOMPARE(info->joinButton->isVisible(), !caption.isEmpty());
        if (!caption.isEmpty())
            QCOMPARE(info->joinButton->label(), caption);
        QCOMPARE(int(info->action()), action);
        QCOMPARE(info->peopleLabel->text(), people);
        QCOMPARE(info->timeLabel->isVisible(), !time.isEmpty());
        if (!time.isEmpty())
            QCOMPARE(info->timeLabel->text(), time);
        if (!shot.isEmpty())
            saveShot(f.stage.stage.get(), shot);
        // Buttons that do nothing send nothing.
        if (action == int(TournamentInfo::Action::None) && !caption.isEmpty()) {
            clickItem(f.stage.stage.get(), info->joinButton);
            f.settle();
            QVERIFY(f.sends.sent.isEmpty());
            QCOMPARE(CPopUp::topPopUp(), info);
        }
        // A cancelled tournament keeps its time hidden until it closes.
        if (ts == 3) {
            info->bindData(tour("t1", 0));
            QVERIFY(!info->timeLabel->isVisible());
        }
    }

    // Register, then cancel: the wait dialog until each answer, the count
    // up and down without a poll, the server's text in an information
    // dialog; a refusal in an error dialog changing nothing; an answer
    // without data only takes the wait dialog down.
    void registerAndCancel()
    {
        Fixture f;
        TournamentInfo *info = f.detail(tour("t1", 0, 0, 20000));
        clickItem(f.stage.stage.get(), info->joinButton);
        f.settle();
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(f.sends.sent.size(), 1);
        QCOMPARE(f.sends.sent[0].event, QStringLiteral("tournament event"));
        QCOMPARE(f.sends.sent[0].body, (QJsonObject{{"type", 1}, {"params", QJsonObject{{"tour_id", "t1"}}}}));
        // No time-out: a second try could pay twice. The polls meanwhile
        // stay unanswered.
        f.settle(120000);
        QVERIFY(V::isLoadingDialogShowing);
        f.service.records.clear();
        f.sends.sent[0].reply(reply({{"s", true}, {"msg", "Đăng ký thành công"}}));
        f.settle();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(info->peopleLabel->text(), QStringLiteral("Số người tham gia: 13"));
        QCOMPARE(info->joinButton->label(), QStringLiteral("Hủy tham gia"));
        QCOMPARE(topDialog()->currentState(), QStringLiteral("state_information"));
        QCOMPARE(topDialog()->message(), QStringLiteral("Đăng ký thành công"));
        topDialog()->okButton_clickHandler();
        f.settle();

        info->joinButton_clickHandler();
        QCOMPARE(f.sends.sent[1].body["type"], QJsonValue(2));
        f.sends.sent[1].reply(reply({{"s", true}, {"msg", "Đã hủy"}}));
        f.settle();
        QCOMPARE(info->peopleLabel->text(), QStringLiteral("Số người tham gia: 12"));
        QCOMPARE(info->joinButton->label(), QStringLiteral("Tham gia"));
        QCOMPARE(f.service.records.size(), 0);
        CPopUp::removePopUp(topDialog());
        f.settle();

        // Refused: the server's text as an error, nothing changed.
        info->joinButton_clickHandler();
        f.sends.sent[2].reply(reply({{"s", false}, {"msg", "Quý khách không đủ Bảo"}}));
        f.settle();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(topDialog()->currentState(), QStringLiteral("state_error"));
        QCOMPARE(topDialog()->message(), QStringLiteral("Quý khách không đủ Bảo"));
        QCOMPARE(info->info.isRegister, 0);
        QCOMPARE(info->info.cp, 12);
        CPopUp::removePopUp(topDialog());
        f.settle();

        // No data: the wait dialog goes, nothing else happens.
        for (const QJsonValue &bad : {QJsonValue(QJsonObject{}), QJsonValue(QJsonObject{{"data", 5}}), QJsonValue()}) {
            info->joinButton_clickHandler();
            f.sends.sent.last().reply(bad);
            f.settle();
            QVERIFY(!V::isLoadingDialogShowing);
            QCOMPARE(CPopUp::topPopUp(), info);
            QCOMPARE(info->info.cp, 12);
        }

        // An answer after the pop-up closed still tells the player.
        info->joinButton_clickHandler();
        ServerLink::Reply late = f.sends.sent.last().reply;
        CPopUp::removePopUp(info);
        f.settle();
        late(reply({{"s", true}, {"msg", "Đăng ký thành công"}}));
        f.settle();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(topDialog()->message(), QStringLiteral("Đăng ký thành công"));
    }

    // Join: no wait dialog; a true status closes the pop-up, anything else
    // leaves it open without a word.
    void join()
    {
        Fixture f;
        TournamentInfo *info = f.detail(tour("t1", 1, 1));
        for (const QJsonValue &answer : {QJsonValue(reply({{"status", false}})), QJsonValue(QJsonObject{}),
                                         QJsonValue(reply({{"status", true}}))}) {
            clickItem(f.stage.stage.get(), info->joinButton);
            f.settle();
            QVERIFY(!V::isLoadingDialogShowing);
            const auto sent = f.sends.sent.last();
            QCOMPARE(sent.body,
                     (QJsonObject{{"type", 3}, {"params", QJsonObject{{"tour_id", "t1"}, {"join_type", 1}}}}));
            sent.reply(answer);
            f.settle();
            const bool closed = answer == QJsonValue(reply({{"status", true}}));
            QCOMPARE(CPopUp::isOnStack(info), !closed);
        }
        QVERIFY(!CPopUp::hasPopUp());
    }

    // The pop-up asks every 10 s from creation, on each answer; a record in
    // the answer is shown ("Tham gia" becomes "Vào chiếu"), an empty one
    // changes nothing; after close an answer touches nothing and no poll
    // follows.
    void detailPolls()
    {
        Fixture f;
        QPointer<TournamentInfo> info = f.detail(tour("t1", 0));
        QVERIFY(info->request);
        f.settle(TournamentInfo::POLL_MS - 1);
        QCOMPARE(f.service.records.size(), 0);
        f.settle(1);
        QCOMPARE(f.service.records.size(), 1);
        QCOMPARE(f.service.records[0].first, QStringLiteral("t1"));
        f.service.records.takeFirst().second(tour("t1", 1, 1));
        f.settle();
        QCOMPARE(info->joinButton->label(), QStringLiteral("Vào chiếu"));
        f.settle(TournamentInfo::POLL_MS);
        f.service.records.takeFirst().second(std::nullopt);
        QCOMPARE(info->joinButton->label(), QStringLiteral("Vào chiếu"));
        f.settle(TournamentInfo::POLL_MS);
        f.service.records.takeFirst().second(tour("t1", 1, 0));
        QCOMPARE(info->joinButton->label(), QStringLiteral("Vào chầu rìa"));
        f.settle(TournamentInfo::POLL_MS);
        QCOMPARE(f.service.records.size(), 1);

        // Closed by a press outside while a poll is on its way.
        QTest::mouseClick(f.stage->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        f.settle();
        QVERIFY(!info);
        f.service.records.takeFirst().second(tour("t1", 2));
        f.settle(3 * TournamentInfo::POLL_MS);
        QCOMPARE(f.service.records.size(), 0);
    }
};

QTEST_MAIN(TestTournamentMenu)
#include "tst_tournamentmenu.moc"
