// The invitation dialog at a table over a loopback friends service and a
// recorded server link, on the manual clock: the online tab (ticked, none,
// all, empty with its one switch after 0.3 s), the pause across dialogs, the
// friends tab (pages of 10, 3 and 0, one request per load, a search during a
// load, the invitation split, a refused offline invitation), the
// social-network tab (0.5 s and 0.9 s, a record without a picture, the
// facility's outcomes on Android, only closing elsewhere, the app invitation
// of an unlinked account), the social-only dialog and the title's tap.
// Pictures of each tab go to the screenshot folder.

#include "FakeSocialInvitation.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"
#include "TableHub.h"

#include "Assets.h"
#include "Device.h"
#include "components/CTextInput.h"
#include "components/FBFriendInviteItem.h"
#include "components/FriendInviteItem.h"
#include "components/InvitePeopleRowItem.h"
#include "components/PagedTileList.h"
#include "social/InviteCooldown.h"
#include "social/InvitePeople.h"
#include "views/stage/CheckBox.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

namespace {

using Answer = LoopbackHttpServer::Answer;

// Players for the online tab, with ids c0, c1 and so on in list order, so a test can tell from the
// ids sent which rows were ticked.
QJsonArray candidates(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{
            {"id", QString("c%1").arg(i)}, {"a", ""}, {"n", QString("Khách %1").arg(i)}, {"cc", 1500000 + i}});
    return list;
}

// A row of the friends service. Passing Undefined as cc leaves the key out altogether, which marks
// a social-only friend and differs from a cc of 0. A non-empty table id also fills in the table's
// name.
QJsonObject friendRow(const QString &id, bool ol, const QJsonValue &cc = 120000, const QString &table = "")
{
    QJsonObject row{
        {"id", id},         {"n", "Bạn " + id}, {"a", ""}, {"ol", ol}, {"tn", table.isEmpty() ? "" : "Bàn 2"},
        {"table_id", table}};
    if (!cc.isUndefined())
        row.insert("cc", cc);
    return row;
}

// Even positions are online and odd ones offline. The from argument shifts the ids, so friends(3,
// 10) gives f10 to f12 and a second page repeats nobody from friends(10).
QJsonArray friends(int n, int from = 0)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(friendRow(QString("f%1").arg(from + i), i % 2 == 0));
    return list;
}

// Records in the social network's own shape, with the picture nested under data and url. Record 1
// has no picture key, so a list of two or more covers that case as well.
QJsonArray social(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        QJsonObject f{{"id", QString("9%1").arg(i)},
                      {"name", QString("Mạng %1").arg(i)},
                      {"tags", QJsonArray{QString("mang %1").arg(i)}}};
        if (i != 1)
            f.insert("picture",
                     QJsonObject{{"data", QJsonObject{{"url", QString("http://127.0.0.1:1/%1.png").arg(i)}}}});
        list.append(f);
    }
    return list;
}

} // namespace

// Drives the real dialog by calling its click handlers and then looks at the three ways an
// invitation can leave: the server link, the web service and the social-network facility. Two
// kinds of time are in play. HubFixture::settle moves the manual clock that the pause and the
// delayed tab steps follow, while answeredAfter waits in real time for loopback requests. The
// pause lives in CData and not in the dialog, so a test that presses twice has to let it run out
// in between, even after opening a new dialog.
class TestInvitePeople : public QObject
{
    Q_OBJECT

    // At table t7, the friends service on a loopback web service with an
    // answer queue per path.
    struct Fixture
    {
        TableHub hub;
        LoopbackHttpServer web;
        // Initialised before the constructor body puts the loopback address in its place, so the
        // destructor can restore the earlier value.
        QString pushServer = Language::PUSH_SERVER_URL;

        Fixture()
        {
            Language::PUSH_SERVER_URL = web.url(QString());
            CData::userInfo = QJsonObject{{"_id", "u1"}, {"access_token", "tok"}, {"facebook_id", "fb1"}};
            web.answerInTurn({"/friends/f_and_fb/find", "/friends/invite", "/game/push_dovo"});
            hub.enterTable();
            CPopUp::removeAllPopUp();
            // Drops what was sent while entering the table, so that later checks on sent messages
            // see what the dialog caused.
            hub.takeSent();
        }
        ~Fixture() { Language::PUSH_SERVER_URL = pushServer; }
        void answer(const QByteArray &path, const Answer &a) { web.enqueue(path, a); }
        int asked(const QByteArray &path) const { return web.requestCount(path); }
        // Goes through all recorded requests and keeps the latest match; the query is empty if the
        // path was never asked for.
        QUrlQuery last(const QByteArray &path) const
        {
            QUrlQuery q;
            for (const LoopbackHttpServer::Request &r : web.requests())
                if (r.path == path)
                    q = QUrlQuery(QString::fromUtf8(r.query));
            return q;
        }
        // The count n runs from the start of the fixture and not from the previous call, so a
        // second request on the same path is awaited with n = 2. It returns false if the requests
        // do not arrive within 5 s.
        bool answeredAfter(const QByteArray &path, int n)
        {
            if (!QTest::qWaitFor([&] { return asked(path) >= n; }, 5000))
                return false;
            // The count tells that a request has arrived, not that its answer has been handled;
            // this short real wait keeps the event loop turning so the reply can reach the dialog.
            QTest::qWait(60);
            HubFixture::settle();
            return true;
        }
        // Opens the dialog the way the game does, by a message from the server, and returns null
        // when there is no table view. The pointer belongs to the view: once an invitation has
        // closed the dialog, call open again for a new one.
        InvitePeople *open(const QJsonArray &list)
        {
            hub.push("invite list", list);
            HubFixture::settle();
            return V::tableView ? V::tableView->invitePeopleForm() : nullptr;
        }
        // An empty string stands for no dialog on top, so a comparison with a notice fails cleanly
        // instead of reading through null.
        static QString topText()
        {
            Dialog *d = HubFixture::topDialog();
            return d ? d->message() : QString();
        }
    };

private slots:
    void init()
    {
        CData::lastInviteTime.reset();
        // Pictures fail at once: nothing is left downloading.
        Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        Device::setManufacturer(QString());
        // The facility a test installs is a local object of that test and is gone by now, so the
        // pointer is cleared before another test can reach it.
        SocialInvitation::setInstance(nullptr);
        CData::userInfo = QJsonValue(QJsonValue::Undefined);
        CData::lastInviteTime.reset();
        Assets::setFetcher({});
    }

    void onlineTab()
    {
        Fixture f;
        InvitePeople *d = f.open(candidates(5));
        QVERIFY(d);
        QCOMPARE(d->currentState(), InvitePeople::STATE_ONLINE);
        QCOMPARE(d->onlineItems.size(), 5);
        QCOMPARE(d->onlineItems.at(0)->account_id, QString("c0"));
        QVERIFY(d->onlineItems.at(0)->coinLabel()->text().endsWith(" Bảo"));
        QVERIFY(d->tabsGroup->isVisible());
        saveShot(Stage::instance(), "invite-online");

        // Nothing ticked: asked to choose, and the pause starts.
        d->buttonInvite_clickHandler();
        QCOMPARE(Fixture::topText(), InvitePeople::CHOOSE_TEXT);
        CPopUp::removePopUp(CPopUp::topPopUp());
        HubFixture::settle(2000);
        d->onlineItems.at(1)->checkBox->setSelected(true);
        d->onlineItems.at(3)->checkBox->setSelected(true);
        d->buttonInvite_clickHandler();
        // The first press counted although it invited nobody: 2 s later 8 s of the pause are left,
        // and this press is refused even with two rows ticked.
        QCOMPARE(Fixture::topText(), InviteCooldown::waitText(8));
        QVERIFY(f.hub.sentBodies("invite").isEmpty());
        CPopUp::removePopUp(CPopUp::topPopUp());
        HubFixture::settle(8000);
        // The ticks made before the refusal are still there, so c1 and c3 go out without being
        // ticked again.
        d->buttonInvite_clickHandler();
        QCOMPARE(f.hub.sentBodies("invite"), QList<QJsonObject>({{{"ids", QJsonArray{"c1", "c3"}}, {"m", ""}}}));
        HubFixture::settle();
        QVERIFY(!CPopUp::childList.contains(d));
        QVERIFY(!V::tableView->invitePeopleForm());

        // A new dialog; the pause spans dialogs.
        d = f.open(candidates(3));
        QVERIFY(d);
        // The pause began with the press that closed the previous dialog: 10 s less 3.2 s leaves
        // 6.8 s, shown as 7. The 6.8 s added further down complete it.
        HubFixture::settle(3200);
        d->buttonInviteAll_clickHandler();
        QCOMPARE(Fixture::topText(), InviteCooldown::waitText(7));
        CPopUp::removePopUp(CPopUp::topPopUp());
        HubFixture::settle(6800);
        d->buttonInviteAll_clickHandler();
        // No row is ticked in this dialog; invite-all takes the whole list. The new message is
        // expected first, so the earlier one for c1 and c3 must be out of the list by now.
        QCOMPARE(f.hub.sentBodies("invite").value(0).value("ids").toArray(), QJsonArray({"c0", "c1", "c2"}));
    }

    void emptyOnlineTab()
    {
        Fixture f;
        InvitePeople *d = f.open({});
        QVERIFY(d && d->onlineEmptyLabel);
        QCOMPARE(d->onlineEmptyLabel->text(), InvitePeople::NOBODY_ONLINE_TEXT);
        QCOMPARE(d->onlineEmptyLabel->color(), 0xFF0000u);
        saveShot(Stage::instance(), "invite-online-empty");
        // With an empty list there is nothing to choose from, so the notice is NOBODY_TEXT and not
        // the request to tick someone.
        d->buttonInviteAll_clickHandler();
        QCOMPARE(Fixture::topText(), InvitePeople::NOBODY_TEXT);
        CPopUp::removePopUp(CPopUp::topPopUp());
        // Pins the delay from both sides: after 299 ms the online tab still shows, and one more
        // millisecond brings the friends tab.
        HubFixture::settle(299);
        QCOMPARE(d->currentState(), InvitePeople::STATE_ONLINE);
        HubFixture::settle(1);
        QCOMPARE(d->currentState(), InvitePeople::STATE_FRIENDS);
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 1));
        d->onlineTab_clickHandler();
        QCOMPARE(d->onlineEmptyLabel->text(), InvitePeople::NOBODY_ONLINE_TEXT);
        // Waiting well beyond the 0.3 s shows that the automatic switch does not happen again once
        // the player has come back to the empty tab.
        HubFixture::settle(1000);
        QCOMPARE(d->currentState(), InvitePeople::STATE_ONLINE);
    }

    void friendsPages()
    {
        Fixture f;
        InvitePeople *d = f.open(candidates(1));
        // Queued before the tab is opened, because opening it starts the load at once.
        f.answer("/friends/f_and_fb/find", Answer::json(friends(10)));
        d->friendsTab_clickHandler();
        QVERIFY(d->loading);
        QVERIFY(d->friendsLoadingLabel->isVisible());
        // A search and two drags during the load change nothing and ask nothing.
        d->textQuery->setText("  An  ");
        d->search_clickHandler();
        d->friendsWantMore();
        d->friendsWantMore();
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 1));
        QCOMPARE(f.asked("/friends/f_and_fb/find"), 1);
        // The word typed during the load was not taken over, so this page and the ones after it
        // still belong to the unfiltered list.
        QCOMPARE(d->currentText, QString());
        QCOMPARE(d->friendRows().size(), 10);
        QVERIFY(!d->friendsLoadingLabel->isVisible());
        // A full page of 10 means there may be more, so the button is offered; the page of 3
        // further down ends the list and disables it.
        QVERIFY(d->showMoreButton->isVisible() && d->showMoreButton->isEnabled());
        HubFixture::settle(InvitePeople::BACK_TO_FIRST_MS);
        QCOMPARE(d->tileGroupFriends->scrollPosition(), 0.0);
        saveShot(Stage::instance(), "invite-friends");

        f.answer("/friends/f_and_fb/find", Answer::json(friends(3, 10)));
        d->friendsWantMore();
        d->friendsWantMore();
        QVERIFY(!d->showMoreButton->isEnabled());
        QCOMPARE(d->showMoreButton->label(), InvitePeople::LOADING_TEXT);
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 2));
        QCOMPARE(f.asked("/friends/f_and_fb/find"), 2);
        QCOMPARE(d->friendRows().size(), 13);
        QCOMPARE(d->pageIndex, 1);
        // Disabled as during the load, but for another reason: the label is back to its normal
        // text, which tells the end of the list from a load still running.
        QVERIFY(!d->showMoreButton->isEnabled());
        QCOMPARE(d->showMoreButton->label(), InvitePeople::SHOW_MORE_TEXT);
        f.answer("/friends/f_and_fb/find", Answer::json(QJsonArray()));
        // Calling the handler directly gets past the disabled button and does send a third
        // request. The empty answer must leave both the page index and the 13 rows as they were.
        d->showMore_clickHandler();
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 3));
        QCOMPARE(d->pageIndex, 1);
        QCOMPARE(d->friendRows().size(), 13);

        // A search asks for the trimmed word from page 0; nobody found.
        f.answer("/friends/f_and_fb/find", Answer::json(QJsonArray()));
        d->search_clickHandler();
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 4));
        const QUrlQuery q = f.last("/friends/f_and_fb/find");
        QCOMPARE(q.queryItemValue("text"), QString("An"));
        QCOMPARE(q.queryItemValue("p"), QString("0"));
        QCOMPARE(d->friendsLoadingLabel->text(), InvitePeople::NOT_FOUND_TEXT);
        QVERIFY(d->friendsLoadingLabel->isVisible());
        QVERIFY(!d->showMoreButton->isVisible());
        // A new search replaces the earlier result, so the 13 rows are gone and no page dots
        // remain for them.
        QCOMPARE(d->tileGroupFriends->dotCount(), 0);
    }

    void friendsInvitation()
    {
        Fixture f;
        InvitePeople *d = f.open(candidates(1));
        // One row for each case: online, offline, social-only without cc, offline with a cc of 0,
        // and a friend already at this table.
        QJsonArray rows{friendRow("on", true), friendRow("off", false), friendRow("fb", false, QJsonValue::Undefined),
                        friendRow("poor", false, 0), friendRow("here", true, 5, "t7")};
        f.answer("/friends/f_and_fb/find", Answer::json(rows));
        d->friendsTab_clickHandler();
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 1));
        const QList<FriendInviteItem *> items = d->friendRows();
        QCOMPARE(items.size(), 5);
        QVERIFY(!items.at(4)->checkBox->isVisible()); // at the player's own table

        // Only the social-only friend ticked: nobody to invite.
        items.at(2)->checkBox->setSelected(true);
        d->buttonInvite_clickHandler();
        QCOMPARE(Fixture::topText(), InvitePeople::CHOOSE_TEXT);
        CPopUp::removePopUp(CPopUp::topPopUp());
        // The press that only brought up the notice also started the pause, so it has to run out
        // before the real invitation.
        HubFixture::settle(InviteCooldown::PAUSE_MS);
        items.at(0)->checkBox->setSelected(true);
        items.at(1)->checkBox->setSelected(true);
        d->buttonInvite_clickHandler();
        // Three rows are ticked and they part ways: "on" goes over the server link, "off" to the
        // web service below, and "fb" to neither.
        QCOMPARE(f.hub.sentBodies("invite"), QList<QJsonObject>({{{"ids", QJsonArray{"on"}}, {"m", ""}}}));
        HubFixture::settle();
        QVERIFY(!CPopUp::childList.contains(d));
        f.answer("/friends/invite", Answer::json(QJsonObject{{"err", false}}));
        QVERIFY(f.answeredAfter("/friends/invite", 1));
        const QUrlQuery q = f.last("/friends/invite");
        QCOMPARE(q.allQueryItemValues("ids"), QStringList({"off"}));
        // The web request names the table itself, whereas the message on the server link leaves m
        // empty.
        QCOMPARE(q.queryItemValue("m"), QString("t7"));
        // The server's acknowledgement tells of online invitations: nothing here.
        QVERIFY(!HubFixture::topDialog());

        // Invite-all over every row; offline only, refused: the failure shows.
        d = f.open(candidates(1));
        f.answer("/friends/f_and_fb/find",
                 Answer::json(QJsonArray{friendRow("off", false), friendRow("here", true, 5, "t7")}));
        d->friendsTab_clickHandler();
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 2));
        HubFixture::settle(InviteCooldown::PAUSE_MS);
        d->buttonInviteAll_clickHandler();
        // Invite-all does not go by the checkboxes: "here" has a hidden one and is still invited,
        // since the row is online.
        QCOMPARE(f.hub.sentBodies("invite").value(0).value("ids").toArray(), QJsonArray({"here"}));
        f.answer("/friends/invite", Answer::json(QJsonObject{{"err", true}}));
        QVERIFY(f.answeredAfter("/friends/invite", 2));
        // The web service refused "off", but an online invitation went out with the same press, so
        // the refusal stays silent. The next part has no online friend, and there the same refusal
        // is shown.
        QVERIFY(!HubFixture::topDialog());

        d = f.open(candidates(1));
        f.answer("/friends/f_and_fb/find", Answer::json(QJsonArray{friendRow("off", false)}));
        d->friendsTab_clickHandler();
        QVERIFY(f.answeredAfter("/friends/f_and_fb/find", 3));
        HubFixture::settle(InviteCooldown::PAUSE_MS);
        d->friendRows().at(0)->checkBox->setSelected(true);
        d->buttonInvite_clickHandler();
        f.answer("/friends/invite", Answer::json(QJsonObject{{"err", true}}));
        QVERIFY(f.answeredAfter("/friends/invite", 3));
        QCOMPARE(Fixture::topText(), Friends::INVITE_FAILED_TEXT);
    }

    void socialTab()
    {
        Fixture f;
        Device::setManufacturer("Android 13");
        FakeSocialInvitation facility;
        SocialInvitation::setInstance(&facility);
        // The kept list is set explicitly, because cleanup does not touch it and the dialog works
        // from what it holds.
        CData::friendLogic->facebookFriends = QJsonArray();
        InvitePeople *d = f.open(candidates(1));
        QVERIFY(d->faceBookFriendsTab->isVisible());
        f.answer("/game/push_dovo", Answer::json(QJsonObject{{"c", 0}, {"f", social(12)}}));
        d->faceBookFriendsTab_clickHandler();
        QCOMPARE(d->currentState(), InvitePeople::STATE_FACEBOOK);
        // The steps add up to the two moments of the tab: 499 + 1 = 500 ms brings the loading
        // text, and another 399 + 1 ms brings the request at 900 ms.
        HubFixture::settle(499);
        QVERIFY(!d->facebookLoadingLabel->isVisible());
        HubFixture::settle(1);
        QVERIFY(d->facebookLoadingLabel->isVisible());
        QCOMPARE(d->facebookLoadingLabel->text(), InvitePeople::LOADING_TEXT);
        HubFixture::settle(399);
        QCOMPARE(f.asked("/game/push_dovo"), 0);
        HubFixture::settle(1);
        QVERIFY(f.answeredAfter("/game/push_dovo", 1));
        QCOMPARE(d->facebookRows().size(), 10);
        QVERIFY(d->showMoreEnable);
        // Record 1 came without a picture, and its row still has the key "a", holding an empty
        // text. The record's name becomes the row's n.
        QCOMPARE(d->facebookRows().at(1)->info.value("a"), QJsonValue(""));
        QCOMPARE(d->facebookRows().at(0)->info.value("n"), QJsonValue("Mạng 0"));
        saveShot(Stage::instance(), "invite-facebook");
        // The next page by a drag: the last two, held locally.
        d->facebookWantMore();
        d->facebookWantMore();
        HubFixture::settle(InvitePeople::FACEBOOK_ASK_MS);
        // Two drags in a row add one page: 10 + 2 = 12 rows. The service sent all 12 records at
        // once, so the request count stays at 1.
        QCOMPARE(d->facebookRows().size(), 12);
        QVERIFY(!d->showMoreEnable);
        QCOMPARE(f.asked("/game/push_dovo"), 1);

        d->facebookRows().at(3)->checkBox->setSelected(true);
        d->buttonInvite_clickHandler();
        // Row 3 carries the id "93" from the helper above; the facility gets one call with one id.
        QCOMPARE(facility.byIds, QList<QStringList>({{"93"}}));
        HubFixture::settle();
        QVERIFY(!CPopUp::childList.contains(d));

        // Invite-all goes to the whole kept list; a failure tells of the sign-in.
        d = f.open(candidates(1));
        HubFixture::settle(InviteCooldown::PAUSE_MS);
        facility.outcome = SocialInvitation::Outcome::Failed;
        // The facility is already set to fail, yet this press does not involve it: the tab in view
        // decides where invite-all goes.
        d->buttonInviteAll_clickHandler(); // on the online tab: everyone online
        QCOMPARE(f.hub.sentBodies("invite").size(), 1);
        d = f.open(candidates(1));
        d->faceBookFriendsTab_clickHandler();
        // One wait serves two ends: it lets the pause after the last press run out and is also
        // long enough for the tab's delayed load.
        HubFixture::settle(InviteCooldown::PAUSE_MS);
        d->buttonInviteAll_clickHandler();
        QCOMPARE(facility.byRecords.size(), 1);
        // All 12 kept records go out, not just a first page of 10. No new answer was queued for
        // this dialog; the records come from the list loaded earlier.
        QCOMPARE(facility.byRecords.first().size(), 12);
        QCOMPARE(Fixture::topText(), InvitePeople::SIGN_IN_FAILED_TEXT);
    }

    // Invite-all with no social-network friends kept: the notice, the
    // dialog stays open and nothing goes to the social network.
    void inviteAllWithoutSocialFriends()
    {
        Fixture f;
        Device::setManufacturer("Android 13");
        FakeSocialInvitation facility;
        SocialInvitation::setInstance(&facility);
        CData::friendLogic->facebookFriends = QJsonArray();
        InvitePeople *d = f.open(candidates(1));
        f.answer("/game/push_dovo", Answer::json(QJsonObject{{"c", 0}, {"f", QJsonArray()}}));
        d->faceBookFriendsTab_clickHandler();
        // The request goes out only after both delays, so the clock has to pass them before
        // waiting for it in real time.
        HubFixture::settle(InvitePeople::FACEBOOK_ENTRY_MS + InvitePeople::FACEBOOK_ASK_MS);
        QVERIFY(f.answeredAfter("/game/push_dovo", 1));
        QCOMPARE(d->facebookLoadingLabel->text(), InvitePeople::NOT_FOUND_TEXT);
        HubFixture::settle(InviteCooldown::PAUSE_MS);
        d->buttonInviteAll_clickHandler();
        QCOMPARE(Fixture::topText(), QString("Quý khách hiện không có bạn Facebook nào để mời chơi!"));
        QVERIFY(facility.byRecords.isEmpty());
        // Unlike a sent invitation, the notice does not close the dialog, so the player can still
        // move to another tab.
        QVERIFY(CPopUp::childList.contains(d));
    }

    void socialElsewhere()
    {
        Fixture f;
        FakeSocialInvitation facility;
        SocialInvitation::setInstance(&facility);
        CData::friendLogic->facebookFriends = social(3);

        // Away from Android the tab lists, and inviting only closes.
        auto *d = InvitePeople::makeSocialOnly();
        CPopUp::addAndShowPopUp(d);
        // The social-only dialog builds no tabs at all, so code that touches tabsGroup has to
        // allow for null here.
        QVERIFY(!d->tabsGroup);
        QCOMPARE(d->currentState(), InvitePeople::STATE_FACEBOOK);
        HubFixture::settle(InvitePeople::FACEBOOK_ENTRY_MS + InvitePeople::FACEBOOK_ASK_MS);
        // The list was filled beforehand and no web answer is queued; the rows come from the kept
        // records.
        QCOMPARE(d->facebookRows().size(), 3);
        saveShot(Stage::instance(), "invite-social-only");
        d->facebookRows().at(0)->checkBox->setSelected(true);
        d->buttonInvite_clickHandler();
        QVERIFY(facility.byIds.isEmpty());
        HubFixture::settle();
        QVERIFY(!CPopUp::childList.contains(d));

        // An account not linked to the social network: the app invitation, the tab stays.
        Device::setManufacturer("Android 13");
        // The same account without facebook_id; that missing key is what makes it count as not
        // linked.
        CData::userInfo = QJsonObject{{"_id", "u1"}, {"access_token", "tok"}};
        d = f.open(candidates(1));
        facility.result = false;
        d->faceBookFriendsTab_clickHandler();
        QCOMPARE(facility.opened, 1);
        // The click opened the app invitation instead of switching, so the online tab is still the
        // current one.
        QCOMPARE(d->currentState(), InvitePeople::STATE_ONLINE);
        QCOMPARE(Fixture::topText(), InvitePeople::APP_INVITE_FAILED_TEXT);
        CPopUp::removePopUp(CPopUp::topPopUp());

        // The title tells of the invitation event.
        CData::fbEvent.insert("info", "Mời 5 bạn nhận 50.000 Bảo");
        d->titleLabel_clickHandler();
        QCOMPARE(Fixture::topText(), QString("Mời 5 bạn nhận 50.000 Bảo"));
    }
};

// The tests draw the dialogs and save pictures of them, so they run with a GUI application, unlike
// the pause test.
QTEST_MAIN(TestInvitePeople)
#include "tst_invitepeople.moc"
