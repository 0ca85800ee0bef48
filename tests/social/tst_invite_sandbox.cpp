// Invitations end to end: the app signed in as "tester" at a sandbox table,
// "player2" online as a second link of the test. The invite spot's "invite
// list" lists player2; inviting reaches player2 and tester hears the
// acknowledgement; player2's "invite ok" seats it at tester's table. The
// friends tab pages tester's 13 friends (10, then 3) and invites an offline
// one through the friends service with the table's id. The social account's
// invitable friends open the window, whose choice goes to a fake hosting
// page and whose page result reaches the server unchanged.

#include "FakeHostPageBridge.h"
#include "FriendsApp.h"
#include "HubFixture.h"
#include "SandboxControl.h"
#include "SandboxLink.h"

#include "components/FriendInviteItem.h"
#include "components/InvitePeopleRowItem.h"
#include "components/PagedTileList.h"
#include "skins/InvitableFriendItem.h"
#include "social/Friends.h"
#include "social/InvitablePeople.h"
#include "social/InviteCooldown.h"
#include "social/InvitePeople.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "views/stage/CheckBox.h"
#include "views/stage/PushButton.h"

#include <QJsonArray>
#include <QTest>

namespace {
// Drives the invite dialog and the invitable-friends window as a player would, and checks each
// outcome where it lands: in the second link's messages, in the sandbox's state or request log, or
// at the fake page. Both seated tests go through seatAt() and then openDialog(), in that order,
// because the dialog is looked up on the table view. Results that cross the network are awaited
// with waitFor() or taken from the second link.
constexpr int WaitMs = 10000;
// Both ways of inviting must carry this same id: as "tid" in the message to an online player, as
// "m" in the request for an offline one.
const QString kTable1 = QStringLiteral("6b656c646f72613001010101");
} // namespace

class TestInviteSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    QString tester;
    // Refilled before each test. It signs in the second link, and its "_id" finds the player's row
    // in the dialog and later the seat in "ops".
    QJsonObject player2Record;

    // Settles the app before each look at the condition, and returns false after WaitMs instead of
    // failing, so callers must check the result. Static, with this parameter type, so that
    // joinTable() can take it as it is.
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(
            [&] {
                HubFixture::settle();
                return condition();
            },
            WaitMs);
    }
    // Signs in, then sits down at the table.
    bool seatAt(FriendsApp &app, const QString &id)
    {
        if (!app.connect(WaitMs))
            return false;
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        const bool joined = HubFixture::joinTable(id, waitFor);
        // Done whether or not the join worked, so that a later topDialog() check doesn't meet a
        // pop-up left from joining.
        CPopUp::removeAllPopUp();
        return joined;
    }
    // What the invite spot does; the dialog comes with the server's list.
    InvitePeople *openDialog()
    {
        ServerLink::send("invite list", {{"p", 0}});
        // The answer comes later, so the form is polled for; the table view is tested first
        // because it may be null.
        if (!waitFor([] { return V::tableView && V::tableView->invitePeopleForm(); }))
            return nullptr;
        return V::tableView->invitePeopleForm();
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        // Comes before everything else: the tests count exactly one stored invite and read the
        // first() entry of the log, so nothing may be left from an earlier test.
        QVERIFY(sandbox->reset());
        HubFixture::resetSession();
        CData::lastInviteTime.reset();
        HubFixture::pointAtGame(*sandbox);
        QString error;
        QVERIFY2(HubFixture::loadAppSettings(*sandbox, &error), qPrintable(error));
        tester = HubFixture::signIn(*sandbox);
        player2Record = sandbox->signIn("player2");
    }
    // Runs after a failed test too, when a QVERIFY has returned early with dialogs still up.
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        CData::lastInviteTime.reset();
    }

    void onlinePlayerInvitedAndSeated()
    {
        FriendsApp app;
        QVERIFY(seatAt(app, kTable1));
        SandboxLink player2;
        // Player2 has to be online before the dialog asks for the list, or there is no row to
        // find.
        QVERIFY(player2.signIn(sandbox->connector(0), player2Record));
        InvitePeople *dialog = openDialog();
        QVERIFY(dialog);
        const QString p2 = player2Record["_id"].toString();
        InvitePeopleRowItem *row = nullptr;
        for (InvitePeopleRowItem *r : std::as_const(dialog->onlineItems))
            if (r->account_id == p2)
                row = r;
        QVERIFY(row);
        saveShot(Stage::instance(), "invite-sandbox-online");
        row->checkBox->setSelected(true);
        dialog->buttonInvite_clickHandler();
        const QJsonObject invite = player2.take("invite").toObject();
        QCOMPARE(invite["tid"].toString(), kTable1);
        QVERIFY(invite["m"].toString().contains("tester"));
        // tester hears the acknowledgement.
        QVERIFY(waitFor(
            [] { return HubFixture::topDialog() && HubFixture::topDialog()->message() == Friends::INVITED_TEXT; }));
        // Answers with the id taken from the received invite, as a real client would.
        player2.tell("invite ok", {{"tid", invite["tid"]}});
        QCOMPARE(player2.take("table")["id"].toString(), kTable1);
        // The seat shows in tester's own match object, which can still be null while polling.
        QVERIFY(waitFor([&] {
            const auto &m = CData::models.match.currentMatchObj;
            return m && m->value("ops").toArray().contains(QJsonValue(p2));
        }));
    }

    void friendsPagedAndOfflineInvited()
    {
        FriendsApp app;
        QVERIFY(seatAt(app, kTable1));
        InvitePeople *dialog = openDialog();
        QVERIFY(dialog);
        HubFixture::settle(InvitePeople::EMPTY_SWITCH_MS);
        dialog->friendsTab_clickHandler();
        // Waits for the end of loading as well as the row count, so the next page is asked for
        // only when this one is done.
        QVERIFY(waitFor([dialog] { return !dialog->loading && dialog->friendRows().size() == 10; }));
        QVERIFY(dialog->showMoreButton->isEnabled());
        dialog->showMore_clickHandler();
        QVERIFY(waitFor([dialog] { return !dialog->loading && dialog->friendRows().size() == 13; }));
        // 10 rows and then 3 more make 13, the whole list, so there is nothing left to ask for.
        QVERIFY(!dialog->showMoreButton->isEnabled());
        HubFixture::settle(InvitePeople::BACK_TO_FIRST_MS);
        saveShot(Stage::instance(), "invite-sandbox-friends");
        FriendInviteItem *offline = nullptr;
        for (FriendInviteItem *r : dialog->friendRows())
            if (r->info["n"] == QJsonValue("Minh Anh"))
                offline = r;
        QVERIFY(offline);
        // Copied before the invite is sent, so the checks below don't depend on the row still
        // existing.
        const QJsonValue offlineId = offline->info["id"];
        offline->checkBox->setSelected(true);
        dialog->buttonInvite_clickHandler();
        QVERIFY(waitFor(
            [] { return HubFixture::topDialog() && HubFixture::topDialog()->message() == Friends::INVITED_TEXT; }));
        const QJsonArray invites = sandbox->state()["friends"].toObject()["invites"].toArray();
        QCOMPARE(invites.size(), 1);
        QCOMPARE(invites[0]["to"], offlineId);
        QCOMPARE(invites[0]["m"].toString(), kTable1);
        const QJsonObject query = sandbox->log("kind=web&path=/friends/invite").first()["query"].toObject();
        const QJsonValue ids = query["ids"];
        // One id may be logged as a bare value or as an array of one; both are accepted.
        QVERIFY(ids == offlineId || ids == QJsonValue(QJsonArray{offlineId}));
        QCOMPARE(query["m"].toString(), kTable1);
    }

    void invitableFriendsThroughTheHostingPage()
    {
        FakeHostPageBridge page;
        HostPageBridge::setInstance(&page);
        // Replaces the record init() signed in, before the app connects with it.
        CData::userInfo = sandbox->signIn("fbplayer");
        FriendsApp app;
        QVERIFY(app.connect(WaitMs));
        QVERIFY(sandbox->call("POST", "/control/invitable", {{"username", "fbplayer"}}).ok());
        InvitablePeople *window = nullptr;
        // The window opens when the server's list arrives. Other pop-ups may be up as well, so it
        // is picked by type.
        QVERIFY(waitFor([&] {
            for (const auto &p : CPopUp::childList)
                if (auto *w = qobject_cast<InvitablePeople *>(p.data()))
                    window = w;
            return window != nullptr;
        }));
        QCOMPARE(window->rows().size(), 20);
        window->rows().at(0)->checkBox()->setSelected(true);
        // Rows 0 and 2, with a gap, so that sending the first two rows would not pass for the
        // choice.
        window->rows().at(2)->checkBox()->setSelected(true);
        // Read before the click, because inviting closes the window.
        const QStringList ids = window->chosenIds();
        window->buttonInvite_clickHandler();
        QCOMPARE(page.requests.size(), 1);
        QCOMPARE(page.requests.first()["ids"].toArray(), QJsonArray::fromStringList(ids));
        const QJsonObject result{{"request", "5551"}, {"to", QJsonArray::fromStringList(ids)}};
        page.answer(result);
        QVERIFY(waitFor([&] { return !sandbox->log("kind=socket&dir=in&name=invitable").isEmpty(); }));
        QCOMPARE(sandbox->log("kind=socket&dir=in&name=invitable").first()["body"].toObject(), result);
        HostPageBridge::setInstance(nullptr);
    }
};

QTEST_MAIN(TestInviteSandbox)
#include "tst_invite_sandbox.moc"
