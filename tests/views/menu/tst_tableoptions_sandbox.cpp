// The table's options against the sandbox's game server: the host saves new
// house rules, a bot host's change opens the rules pop-up, a pot table's
// rules cannot change, the pot lock, locking with the drawn password and
// joining a locked table, and kicking. The app's delays run on the manual
// clock, so does the dealer's; the network is waited for.

#include "HubFixture.h"
#include "SandboxControl.h"

#include "components/CTextInput.h"
#include "components/InvitePeopleRowItem.h"
#include "components/MenuItem.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "views/KickPeople.h"
#include "views/menu/DovoTableSetup.h"
#include "views/menu/TableMenu.h"
#include "views/menu/TablePasswordPrompt.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/RadioButton.h"
#include "views/table/LockBlock.h"
#include "views/table/Table.h"

#include <QJsonArray>
#include <QTest>

namespace {
// An upper limit in milliseconds for answers over the network; a wait ends as soon as its
// condition holds.
constexpr int WaitMs = 10000;
// The first to join this table becomes its host, which the tests use to get a host's menu for the
// user or for a second account.
const QString EMPTY = QStringLiteral("6b656c646f72613001010101");
const QString POT = QStringLiteral("6b656c646f72613001010103"); // "Bàn 3": two bots, a pot of 5.000

// Returns false when the time runs out and reports nothing itself, so the callers check the
// result.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = WaitMs)
{
    return HubFixture::waitSettling(condition, timeoutMs);
}

// Searches from the newest pop-up back, so of two of the same type the later one is found. The
// result is null if there is none, and the pop-up still belongs to the list.
template <class T> T *popUp()
{
    for (auto it = CPopUp::childList.crbegin(); it != CPopUp::childList.crend(); ++it)
        if (auto *p = qobject_cast<T *>(it->data()))
            return p;
    return nullptr;
}

// The rules pop-up, found by its class name wherever its header lives.
bool rulesPopUpShown()
{
    // The QByteArray makes this a comparison of the text; two plain char pointers would be
    // compared by address. The name must match exactly, so a derived class would not count.
    for (const auto &p : CPopUp::childList)
        if (p && QByteArray(p->metaObject()->className()) == "TableInformation")
            return true;
    return false;
}

// Gives a rule as text whichever JSON type it came in: a card count sent as the number 8 reads as
// "8", and the lock state can be compared with "1".
QString rule(const char *key)
{
    return JsonRead::text(CData::objTableInfo.value("ti").toObject().value(QLatin1String(key)));
}
} // namespace

// One sandbox serves the whole run, while the app fixture and the signed-in user are new for each
// test. The tests act through the app's menu or, for other players, through act(), and compare the
// client's copy of the table with the server's from truth().
class TestTableOptionsSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    // Null until a test builds it, through sitAt() or directly. Declared after the sandbox, it is
    // also destroyed before it, so the app does not outlive its server.
    std::unique_ptr<HubFixture> f;
    QString uid;

    // The server's own record of the table, fetched anew by each call. It shows whether a change
    // really arrived and not just what the client displays.
    QJsonObject truth(const QString &table) { return sandbox->call("GET", "/control/tables/" + table).json; }
    // Sends an event in the name of another account, which needs no second client. The answer's
    // JSON carries the server's reply to that event.
    SandboxControl::Answer act(const QString &who, const QString &event, const QJsonObject &body)
    {
        return sandbox->call("POST", "/control/act", {{"uid", who}, {"event", event}, {"body", body}});
    }
    QString account(const QString &name)
    {
        return sandbox->addAccount({{"username", name}, {"password", "x"}, {"cc", 1000000}})["_id"].toString();
    }
    // In the lobby, then at that table by a join as the room list sends it.
    bool sitAt(const QString &table)
    {
        // The new fixture is built before the old one would be released, but cleanup() has already
        // emptied f, so two never stand side by side.
        f = std::make_unique<HubFixture>(false);
        if (!f->enterLobbyTcp())
            return false;
        ServerLink::send("join table", QJsonObject{{"id", table}}, [](const QJsonValue &) {});
        // Being at the table view is not enough: the link may still be working through the table's
        // messages, and a menu opened then could meet a half-built table.
        if (!waitFor([] { return V::isAtTableView() && !CData::socketLogic->isTableProcessing(); }))
            return false;
        f->settle(ViewNavigator::SLIDE_MS + 100);
        // Pop-ups raised while joining would lie over the menu or be found by popUp(), so they go
        // before the test starts.
        CPopUp::removeAllPopUp();
        return true;
    }
    TableMenu *openMenu()
    {
        // QVERIFY leaves a function by a plain return and cannot be used where a value is
        // returned. qFatal ends the run here instead of letting a null pointer be used.
        if (!V::tableView)
            qFatal("no table screen");
        // A menu that an item closed is still fading out.
        if (V::tableView->tableMenu)
            f->settle(OverlayMenu::FADE_MS + 40);
        V::tableView->showTableMenu_clickHandler();
        f->settle(OverlayMenu::FADE_MS + 40);
        if (!V::tableView->tableMenu)
            qFatal("no table menu");
        return V::tableView->tableMenu;
    }
    void closeMenu()
    {
        if (V::tableView->tableMenu)
            V::tableView->tableMenu->closeThis();
        f->settle(OverlayMenu::FADE_MS + 40);
    }

private slots:
    // If this fails, Qt Test runs none of the test functions, so they may take a working sandbox
    // for granted.
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    // The order matters: the server is reset first, then the client's session, and the address is
    // set before signIn(), which has to reach this sandbox.
    void init()
    {
        QVERIFY(sandbox->reset());
        QVERIFY(sandbox->call("POST", "/control/clock", {{"manual", true}}).ok());
        HubFixture::resetSession();
        // The match model is static. A match left from the test before could satisfy a wait on
        // currentMatchObj before the new table has sent anything.
        CData::models.match = Match();
        HubFixture::pointAt(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        // Keeps announcements from opening a pop-up over the lobby.
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
    }
    // Runs after a failed test too. The app goes first, so it is no longer connected when the
    // server's clock is set running again.
    void cleanup()
    {
        f.reset();
        sandbox->call("POST", "/control/clock", {{"manual", false}});
    }

    void hostSavesHouseRules()
    {
        QVERIFY(sitAt(EMPTY));
        openMenu()->setupTable_clickHandler();
        QVERIFY(waitFor([] { return popUp<DovoTableSetup>() != nullptr; }));
        DovoTableSetup *form = popUp<DovoTableSetup>();
        QVERIFY(form->isEditable());
        RadioButton *stake = form->stakeRadios().at(2);
        clickItem(f->app.get(), stake);
        QVERIFY(stake->isSelected());
        // Cuts five characters off the front of the label and four off its end, leaving the
        // amount: a label of 14 characters keeps those at 5 to 9. The two numbers depend on the
        // label's wording.
        const QString amount = stake->label().mid(5).chopped(4);
        clickItem(f->app.get(), form->saveButton());
        QVERIFY(waitFor([] { return popUp<Dialog>() && popUp<Dialog>()->message() == "Thiết lập thành công"; }));
        QVERIFY(!V::isLoadingDialogShowing);
        // The host's own change is confirmed by the dialog and must not open the rules pop-up,
        // which is what another host's change does in the next test.
        QVERIFY(!rulesPopUpShown());
        QCOMPARE(V::tableView->currentValue()->text(), amount);
        QCOMPARE(Common::formatVND(truth(EMPTY).value("rules").toObject().value("cc")), amount);
    }

    void botHostsChangeOpensTheRules()
    {
        QVERIFY(sitAt(POT));
        // Taken now as the base for the later change, so that the update differs from the present
        // rules in the card count.
        const QJsonObject rules = truth(POT).value("rules").toObject();
        const QString host = truth(POT).value("host").toString();
        // The rest of the test has a meaning only if someone else hosts the table.
        QVERIFY(!host.isEmpty() && host != uid);
        // The pot holds coins: the form opens disabled, with the note above it.
        openMenu()->setupTable_clickHandler();
        QVERIFY(waitFor([] { return popUp<DovoTableSetup>() != nullptr; }));
        f->settle();
        QVERIFY(popUp<DovoTableSetup>());
        QVERIFY(!popUp<DovoTableSetup>()->isEditable());
        QVERIFY(!popUp<DovoTableSetup>()->saveButton()->isEnabled());
        QVERIFY(popUp<Dialog>());
        QCOMPARE(popUp<Dialog>()->message(),
                 QString("LƯU Ý: Bạn không thể cài đặt lại\n chiếu chơi khi vẫn còn gà làng!"));
        CPopUp::removeAllPopUp();
        // The guest's menu offers no lock items, and draws no password.
        const QString before = rule("lp");
        QVERIFY(!openMenu()->lockBlock().lockItem);
        QCOMPARE(rule("lp"), before);
        closeMenu();

        // The pot gone, the bot host changes the card count: the rules pop-up opens.
        QVERIFY(sandbox
                    ->call("PUT", "/control/tables/" + POT + "/state",
                           {{"phase", "waiting"}, {"pot", 0}, {"seats", QJsonArray{host, uid}}, {"host", host}})
                    .ok());
        // The state was changed on the server's side, so the client gets a new table and must
        // finish with it before the bot host's update is sent.
        QVERIFY(waitFor([] { return !CData::socketLogic->isTableProcessing(); }));
        CPopUp::removeAllPopUp();
        QJsonObject change = rules;
        change.insert("cac", 8);
        change.insert("lox", POT);
        QVERIFY(act(host, "table info update", change).ok());
        QVERIFY(waitFor([] { return rulesPopUpShown(); }));
        QCOMPARE(rule("cac"), QString("8"));
        QVERIFY(!popUp<Dialog>());
    }

    void potLockWhenTheBotsLeave()
    {
        QVERIFY(sitAt(POT));
        // The seat list is fetched once, before the loop, so players leaving do not shift it.
        // Empty seats come as empty text and are skipped, as is the user.
        for (const QJsonValue &seat : truth(POT).value("seats").toArray())
            if (!seat.toString().isEmpty() && seat.toString() != uid)
                QVERIFY(act(seat.toString(), "left table", {{"id", POT}}).ok());
        // With the bots gone the user becomes host, and the menu offers lock items to a host. The
        // match object can be null in between, hence the check in front.
        QVERIFY(waitFor([this] {
            return CData::models.match.currentMatchObj &&
                   CData::models.match.currentMatchObj->value("hostid").toString() == uid;
        }));
        f->settle(1000);
        CPopUp::removeAllPopUp();
        const LockBlock &block = openMenu()->lockBlock();
        QVERIFY(block.lockPotItem);
        // Must follow openMenu(): the password read before would be the old one.
        const QString drawn = rule("lp");
        QCOMPARE(block.lockPotItem->title(), "Khóa GÀ với mật khẩu: " + drawn);
        clickItem(f->app.get(), block.lockPotItem);
        QVERIFY(waitFor([] { return rule("ls") == "1"; }));
        QCOMPARE(V::tableView->lockPassword()->text(), drawn);
        QVERIFY(!V::isLoadingDialogShowing);
        // The same password is now in three places: the item's title, the header at the table and
        // the server's rules.
        QCOMPARE(truth(POT).value("rules").toObject().value("lp").toString(), drawn);
    }

    void lockAndJoin()
    {
        QVERIFY(sitAt(EMPTY));
        const LockBlock &block = openMenu()->lockBlock();
        const QString drawn = rule("lp");
        QVERIFY(block.lockItem->title().endsWith(drawn));
        clickItem(f->app.get(), block.lockItem);
        QVERIFY(waitFor([] { return rule("ls") == "1"; }));
        QCOMPARE(V::tableView->lockPassword()->text(), drawn);
        // Another player: a wrong password, then the drawn one.
        const QString other = account("khach");
        // In the reply "s" is 0 for a refused join and 1 for an accepted one. It has to be a
        // number, as QJsonValue does not equal its text.
        QCOMPARE(act(other, "join table", {{"id", EMPTY}, {"p", "0000"}}).json.value("reply").toObject().value("s"),
                 QJsonValue(0));
        QCOMPARE(act(other, "join table", {{"id", EMPTY}, {"p", drawn}}).json.value("reply").toObject().value("s"),
                 QJsonValue(1));
    }

    void joinATableAnotherLocked()
    {
        // This account joins the empty table first and so is the host, whose lock request the
        // server accepts. The app enters the lobby after that and finds the table locked.
        const QString other = account("chu");
        QVERIFY(act(other, "join table", {{"id", EMPTY}}).ok());
        QVERIFY(act(other, "table event",
                    {{"type", 15},
                     {"params", QJsonObject{{"tid", EMPTY}, {"isBlock", true}, {"pass", "3579"}}},
                     {"lox", EMPTY}})
                    .ok());
        f = std::make_unique<HubFixture>(false);
        QVERIFY(f->enterLobbyTcp());
        auto *prompt = new TablePasswordPrompt;
        prompt->tableId = EMPTY;
        CPopUp::addAndShowPopUp(prompt);
        prompt->passwordInput()->setText("1111");
        prompt->submit_clickHandler();
        // Submitting waits for a delay on the app's clock before the request goes out. settle()
        // passes that delay, then waitFor() waits for the server's answer.
        f->settle(TablePasswordPrompt::SUBMIT_DELAY_MS);
        // A wrong password shows the error and leaves the prompt open, so the same prompt takes
        // the second try.
        QVERIFY(waitFor([prompt] { return prompt->errorLabel()->isVisible(); }));
        QVERIFY(!V::tableView);
        prompt->passwordInput()->setText("3579");
        prompt->submit_clickHandler();
        f->settle(TablePasswordPrompt::SUBMIT_DELAY_MS);
        QVERIFY(waitFor([] { return V::isAtTableView(); }));
        QCOMPARE(JsonRead::id(CData::objTableInfo.value("id")), EMPTY);
    }

    void kickTwoOfThree()
    {
        QVERIFY(sitAt(EMPTY));
        const QStringList others{account("mot"), account("hai"), account("ba")};
        for (const QString &o : others)
            QVERIFY(act(o, "join table", {{"id", EMPTY}}).ok());
        // Four seats are the user and the three others. The client has to know them all before the
        // menu opens, because the kick pop-up makes its rows from what the client knows.
        QVERIFY(waitFor([] {
            return CData::models.match.currentMatchObj &&
                   CData::models.match.currentMatchObj->value("ops").toArray().size() == 4;
        }));
        f->settle(500);
        CPopUp::removeAllPopUp();
        // Clears the log right before the kick, so that the entries counted below belong to it.
        QVERIFY(sandbox->clearLog());
        openMenu()->kick_clickHandler();
        auto *kick = popUp<KickPeople>();
        QVERIFY(kick);
        QCOMPARE(kick->rows().size(), 3);
        clickItem(f->app.get(), kick->rows().at(2)->checkBox);
        clickItem(f->app.get(), kick->rows().at(0)->checkBox);
        // The ids are copied before the button is clicked, since the pop-up and its rows are gone
        // after it.
        const QString first = kick->rows().at(0)->account_id, third = kick->rows().at(2)->account_id;
        clickItem(f->app.get(), kick->kickButton());
        QVERIFY(!popUp<KickPeople>());
        QVERIFY(waitFor([] {
            return CData::models.match.currentMatchObj &&
                   CData::models.match.currentMatchObj->value("ops").toArray().size() == 2;
        }));
        // The server's log shows what really arrived: two requests in row order, first and third,
        // although the third row was ticked first.
        const QJsonArray sent = sandbox->log("kind=socket&dir=in&name=table get out", 3000);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0)["body"]["ak"].toString(), first);
        QCOMPARE(sent.at(1)["body"]["ak"].toString(), third);
        QCOMPARE(sent.at(0)["body"]["table_id"].toString(), EMPTY);
        // The notice is waited for on its own, as it need not be there yet when the match is down
        // to two players.
        QVERIFY(waitFor([] { return V::tableView->instantMessages().join("\n").contains("đã bị mời ra khỏi bàn"); }));
    }
};

QTEST_MAIN(TestTableOptionsSandbox)
#include "tst_tableoptions_sandbox.moc"
