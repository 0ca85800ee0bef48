// The player's own account against the sandbox: a name change at a table
// reaches the other player's link and the next snapshot; a password change,
// then sign-in with the old and the new one; a guest upgrade keeping its Bảo,
// after which the menu has no registration row; the profile's seat swap with
// a bot of the table; the log-out. The app's own delays run on the manual
// clock; the network is waited for.
#include "DialogOnTop.h"
#include "HubFixture.h"
#include "SandboxControl.h"
#include "SandboxLink.h"

#include "Common.h"
#include "Settings.h"
#include "components/CTextInput.h"
#include "components/MenuItem.h"
#include "games/SignInStore.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/PersonalMenu.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/table/Table.h"
#include "views/user/ChangePlayerName.h"
#include "views/user/ChangePlayerPassword.h"
#include "views/user/UpgradeAccount.h"
#include "views/user/UserProfile.h"
#include "views/user/UserShortInformation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// One bot, waiting.
const QString kOneBot = QStringLiteral("6b656c646f72613001010102");
} // namespace

// The slots share one sandbox connection: initTestCase makes it, and init resets the sandbox and
// the app's session before each slot, so a test builds its accounts anew. A test signs an account
// in through the sandbox, puts the result in CData::userInfo, enters the lobby, drives a form
// through its click handler and then checks both the app's labels and the sandbox's own state.
class TestAccountSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;

    static bool waitFor(const std::function<bool()> &condition) { return HubFixture::waitSettling(condition); }
    static DialogOnTop topDialog() { return {}; }
    // Null when no popup is open and also when the top one is of another type. So a wait for
    // !top<ChangePlayerName>() ends once the form is no longer on top, for example under a success
    // dialog.
    template <class T> static T *top() { return qobject_cast<T *>(CPopUp::topPopUp()); }

    bool joinTable(const QString &id)
    {
        const bool joined = HubFixture::joinTable(id, waitFor);
        // The tests look for their own form or dialog on top, so whatever popped up during the
        // join is cleared first. The join's result is kept from before the clearing.
        CPopUp::removeAllPopUp();
        return joined;
    }
    // Reads the sandbox's state anew on each call, so a value checked after a change is the
    // server's and not a copy held by the app. An unknown uid gives an empty object, whose fields
    // read as "", false or 0.
    QJsonObject account(const QString &uid)
    {
        for (const QJsonValue a : sandbox->state()["accounts"].toArray())
            if (a["uid"].toString() == uid)
                return a.toObject();
        return {};
    }
    // Seat names in the order of the server's array. An entry that is not a string becomes an
    // empty one instead of being dropped, so the index in the list stays the seat's position,
    // which seatSwapWithABot relies on.
    QStringList seats(const QString &table)
    {
        QStringList out;
        for (const QJsonValue s : sandbox->call("GET", "/control/tables/" + table).json["seats"].toArray())
            out << s.toString();
        return out;
    }
    // Posts straight to the sign-in address, past the app's form and without touching
    // CData::userInfo, so the running session stays as it is. True needs a reply within five
    // seconds, no transport error and a truthy status.
    bool signsIn(const QString &uname, const QString &pwd)
    {
        bool done = false, ok = false;
        Common::postHTML(sandbox->webUrl() + "/game/signin", {{"uname", uname}, {"pwd", pwd}},
                         [&](bool error, const QString &text) {
                             ok = !error && JsonTruth::isTruthy(QJsonDocument::fromJson(text.toUtf8())["status"]);
                             done = true;
                         });
        // The order matters: ok has its meaning only once done is set, and && reads it after the
        // wait has succeeded.
        return QTest::qWaitFor([&] { return done; }, 5000) && ok;
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
        // Its keys: the upgrade carries the client token.
        QString error;
        const QString ini = sandbox->addresses().value("appSettings").toString();
        QVERIFY2(Settings::parseCommandLine({"test", "--settings", ini}, &error), qPrintable(error));
    }
    void init()
    {
        QVERIFY(sandbox->reset());
        HubFixture::resetSession();
        HubFixture::pointAt(*sandbox);
        CData::announcementShown = true;
        QVERIFY(HubFixture::applyHello());
        // Written after applyHello, so these values stand whatever the hello answer put there.
        Config::ANNOUNCEMENTS = {};
        Config::REMOTE_CONFIG.insert("show_event_list", false);
    }
    void cleanup() { CPopUp::removeAllPopUp(); }

    // Seated beside another player: the new name goes to the server, is
    // relayed to the other player's link and is in the next snapshot.
    void nameChangeAtATable()
    {
        const QJsonObject other = sandbox->addAccount({{"username", "ban_ben"}, {"password", "x"}, {"cc", 100000}});
        SandboxLink player2;
        QVERIFY(player2.signIn(sandbox->connector(0), other));
        QCOMPARE(player2.ask("join table", {{"id", kOneBot}})["s"].toInt(), 1);
        // Takes the snapshot of player2's own join out of the way. The take after the app's join
        // must then find a later one, which shows that the second arrival reached this link.
        player2.take("table");

        CData::userInfo = sandbox->signIn("tester");
        const QString uid = CData::userInfo["_id"].toString();
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        QVERIFY(joinTable(kOneBot));
        QVERIFY(player2.take("table").isObject());

        auto *form = new ChangePlayerName;
        CPopUp::addAndShowPopUp(form);
        // The spaces at both ends are deliberate: the account, the strip and the relay are all
        // compared with the trimmed name.
        form->inputPlayerName->setText("  Tên Mới Của Tôi ");
        form->submit_clickHandler();
        // The submit is held back by a delay on the manual clock, so nothing is sent until that
        // time is stepped through. Only then does waiting for the real network make sense.
        HubFixture::settle(ChangePlayerName::SUBMIT_DELAY_MS);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && !top<ChangePlayerName>(); }));
        QCOMPARE(topDialog()->message(),
                 QString("Đổi tên người chơi thành công\n\nChúc quý khách chơi trò chơi vui vẻ."));
        QCOMPARE(account(uid)["dname"].toString(), QString("Tên Mới Của Tôi"));
        QCOMPARE(V::tableView->userShortInformation()->userName->text(), QString("Tên Mới Của Tôi"));

        const QJsonObject relay = player2.take("send data").toObject();
        QCOMPARE(relay["from"].toString(), uid);
        QCOMPARE(relay["from_name"].toString(), QString("Tên Mới Của Tôi"));
        // The relay of a name change carries this action name; the new name itself travels in
        // from_name.
        QCOMPARE(relay["action"].toString(), QString("account_avatar_changed"));

        // The next snapshot the other player gets names the player anew.
        QCOMPARE(player2.ask("left table", {{"id", kOneBot}}).isObject(), true);
        QCOMPARE(player2.ask("join table", {{"id", kOneBot}})["s"].toInt(), 1);
        const QJsonObject table = player2.take("table").toObject();
        bool named = false;
        // Id and name must match in the same entry, so the new name on another seat would not
        // count. The order of the entries does not matter.
        for (const QJsonValue seat : table["m"]["opsinfo"].toArray())
            named |= seat["id"].toString() == uid && seat["n"].toString() == "Tên Mới Của Tôi";
        QVERIFY2(named, QJsonDocument(table).toJson().constData());
    }

    // A new password signs in; the old one no longer does; a wrong current
    // password shows the server's reason.
    void passwordChange()
    {
        sandbox->addAccount({{"username", "doi_mk"}, {"password", "cu123"}});
        CData::userInfo = sandbox->signIn("doi_mk");
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        auto *form = new ChangePlayerPassword;
        CPopUp::addAndShowPopUp(form);
        // Both new-password fields are filled in alike, so the wrong current password is the one
        // thing left to refuse.
        form->inputCurrentPassword->setText("sai");
        form->inputNewPassword->setText("moi456");
        form->inputNewPassword2->setText("moi456");
        form->submit_clickHandler();
        HubFixture::settle(ChangePlayerPassword::SUBMIT_DELAY_MS);
        // The form is not part of this condition, because a refusal leaves it open with the reason
        // in errorLabel.
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QCOMPARE(form->errorLabel->text(), QString("Mật khẩu hiện tại không đúng"));
        // Only the current password is typed again; the second submit uses the new-password texts
        // still in the form. The spaces around cu123 must be trimmed for the server to accept it.
        form->inputCurrentPassword->setText(" cu123 ");
        form->submit_clickHandler();
        HubFixture::settle(ChangePlayerPassword::SUBMIT_DELAY_MS);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && !top<ChangePlayerPassword>(); }));
        QCOMPARE(topDialog()->message(), QString("Đổi mật khẩu thành công\n\nChúc quý khách chơi trò chơi vui vẻ."));
        QVERIFY(!signsIn("doi_mk", "cu123"));
        QVERIFY(signsIn("doi_mk", "moi456"));
    }

    // A guest upgrades, keeping its Bảo; the next menu has no registration row
    // and its name row opens the form.
    void guestUpgrade()
    {
        const QJsonObject guest = sandbox->addAccount({{"username", "khach_9"}, {"guest", true}, {"cc", 77000}});
        CData::userInfo = sandbox->signIn("khach_9");
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        QVERIFY(JsonTruth::isTruthy(CData::userHandshakeData.value("us")));
        V::isMobileApp = true;
        HubFixture::lobby()->showPersonalMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(HubFixture::lobby()->personalMenu->registerMenu);
        HubFixture::lobby()->personalMenu->register_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        UpgradeAccount *form = nullptr;
        // The form is looked for among the root container's children, not with top(). A plain item
        // gives a null graphics object, which the cast passes on as null, so such items are
        // skipped.
        for (QGraphicsItem *item : V::rootContainer->childItems())
            if (auto *u = qobject_cast<UpgradeAccount *>(item->toGraphicsObject()))
                form = u;
        QVERIFY(form);
        form->inputUsername->setText("chinh_thuc");
        form->inputPassword->setText("mk789");
        form->inputPhone->setText("0912345678");
        form->submit_clickHandler();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Đăng ký thành công\nChúc quý khách chơi trò chơi vui vẻ!"));
        QVERIFY(!V::isShowingRegister);
        // Looked up by the id the guest had before the upgrade: the same account must have
        // changed, not a second one been made beside it.
        const QJsonObject a = account(guest["_id"].toString());
        // An account that was not found would read false here too; the username compared next
        // tells the two apart.
        QCOMPARE(a["guest"].toBool(), false);
        QCOMPARE(a["username"].toString(), QString("chinh_thuc"));
        QCOMPARE(a["cc"].toDouble(), 77000.0);
        QVERIFY(signsIn("chinh_thuc", "mk789"));
        QCOMPARE(HubFixture::lobby()->userShortInformation->userName->text(), QString("chinh_thuc"));
        CPopUp::removeAllPopUp();

        HubFixture::lobby()->showPersonalMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        PersonalMenu *menu = HubFixture::lobby()->personalMenu;
        QVERIFY(!menu->registerMenu);
        saveShot(Stage::instance(), "account-sandbox-menu-after-upgrade");
        menu->changeName_clickHandler();
        QVERIFY(waitFor([] { return top<ChangePlayerName>() != nullptr; }));
        V::isMobileApp = false;
    }

    // With three at the table the profile of a bot offers the swap; the bot
    // agrees a second later on the server's clock and the seats change.
    void seatSwapWithABot()
    {
        const QJsonObject other = sandbox->addAccount({{"username", "ngoi_ba"}, {"password", "x"}, {"cc", 100000}});
        SandboxLink player2;
        QVERIFY(player2.signIn(sandbox->connector(0), other));
        QCOMPARE(player2.ask("join table", {{"id", kOneBot}})["s"].toInt(), 1);
        CData::userInfo = sandbox->signIn("tester");
        const QString uid = CData::userInfo["_id"].toString();
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        QVERIFY(joinTable(kOneBot));
        // The server's clock is stopped before the swap is asked for, so the bot cannot agree
        // before the test advances the time.
        QVERIFY(sandbox->call("POST", "/control/clock", {{"manual", true}}).ok());
        const QStringList before = seats(kOneBot);
        QString bot;
        // With three seated, the bot is the name left over once empty seats, the app's player and
        // player2 are ruled out.
        for (const QString &s : before)
            if (!s.isEmpty() && s != uid && s != other["_id"].toString())
                bot = s;
        QVERIFY(!bot.isEmpty());

        auto *profile = new UserProfile;
        // Only the id is given. The swap button must show at once, while the name is filled in
        // later, which the wait for a non-empty userName covers.
        profile->userInfo = {{"id", bot}};
        CPopUp::addAndShowPopUp(profile);
        QVERIFY(profile->buttonSwap->isVisible());
        QVERIFY(waitFor([profile] { return !profile->userName->text().isEmpty(); }));
        saveShot(Stage::instance(), "account-sandbox-profile-bot");
        profile->swap_clickHandler();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && topDialog(); }));
        QVERIFY(topDialog()->message().startsWith("Đã gửi yêu cầu đổi chỗ\n"));
        QVERIFY(sandbox->call("POST", "/control/clock", {{"advanceMs", 1000}}).ok());
        // If the bot sat at index 0 and the player at 2, the wait ends when the player is found at
        // 0. A player gone from the table gives -1, which cannot match, since the bot was found in
        // the earlier list.
        QVERIFY(waitFor([&] { return seats(kOneBot).indexOf(uid) == before.indexOf(bot); }));
        QVERIFY(sandbox->call("POST", "/control/clock", {{"manual", false}}).ok());
    }

    // The log-out ends the link and shows the sign-in form.
    void logOut()
    {
        CData::userInfo = sandbox->signIn("tester");
        const QString uid = CData::userInfo["_id"].toString();
        HubFixture f(false);
        // Other test programs may sign "tester" in on this sandbox meanwhile:
        // only the links this app opened must end.
        const auto linkKeys = [&] {
            QStringList keys;
            for (const QJsonValue l : sandbox->linksOf(uid))
                keys << l["key"].toString();
            return keys;
        };
        // Must be taken before enterShownLobby opens the app's link; what is there afterwards and
        // not in this list counts as the app's own.
        const QStringList others = linkKeys();
        QVERIFY(f.enterShownLobby());
        QStringList ours;
        for (const QString &key : linkKeys())
            if (!others.contains(key))
                ours << key;
        QVERIFY(!ours.isEmpty());
        V::isMobileApp = true;
        HubFixture::lobby()->showPersonalMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        HubFixture::lobby()->personalMenu->logout_clickHandler();
        HubFixture::settle(ViewNavigator::SLIDE_MS + 20);
        QVERIFY(waitFor([] { return V::welcomeView != nullptr; }));
        // The server may notice the closing later than the app shows the welcome view, so the keys
        // are polled until none of the app's is left. Keys of other programs are ignored.
        QVERIFY(waitFor([&] {
            for (const QString &key : linkKeys())
                if (ours.contains(key))
                    return false;
            return true;
        }));
        V::isMobileApp = false;
    }
};

QTEST_MAIN(TestAccountSandbox)
#include "tst_account_sandbox.moc"
