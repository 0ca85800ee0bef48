// The player's own account screens on the manual clock, over a recorded
// server link and a loopback web site: the personal menu's rows and roads,
// the name and password forms with their checks and replies, the device
// account check, the profile's buttons and friend states, the avatar form by
// check answer with its upload, the picker per platform, a picked file's
// limits and the guest upgrade. Pictures of each state go to the screenshot
// folder.

#include "DialogOnTop.h"
#include "FakeSecureStorage.h"
#include "LobbySends.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "Device.h"
#include "Language.h"
#include "V.h"
#include "base/BaseView.h"
#include "base/PersistentStore.h"
#include "components/CTextInput.h"
#include "components/GestureGroup.h"
#include "components/MenuItem.h"
#include "components/MobileAutoSizeButton.h"
#include "games/SignInStore.h"
#include "platform/PhotoPicker.h"
#include "social/FriendButton.h"
#include "social/Friends.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/PersonalMenu.h"
#include "views/base/ImageButton.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/Table.h"
#include "views/user/AccountCheck.h"
#include "views/user/AccountForm.h"
#include "views/user/ChangePlayerName.h"
#include "views/user/ChangePlayerPassword.h"
#include "views/user/ImagePicker.h"
#include "views/user/UpgradeAccount.h"
#include "views/user/UserAvatar.h"
#include "views/user/UserProfile.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using Answer = LoopbackHttpServer::Answer;

namespace {

// Builds a successful answer in compact JSON with the matching content type. Rows that need a body
// which is not JSON call Answer::ok() directly.
Answer json(const QJsonObject &o)
{
    return Answer::ok(QJsonDocument(o).toJson(QJsonDocument::Compact), "application/json");
}

DialogOnTop topDialog()
{
    return {};
}

// Gives an empty string when no dialog is up, so comparing with "" checks that nothing was said.
// The tests use that for their silent cases.
QString topMessage()
{
    Dialog *d = topDialog();
    return d ? d->message() : QString();
}

// Finds the first pop-up of type T in the order of CPopUp::childList, or null. Entries without an
// object fall out by themselves, since qobject_cast turns null into null.
template <class T> T *popUp()
{
    for (const auto &p : CPopUp::childList)
        if (auto *t = qobject_cast<T *>(p.data()))
            return t;
    return nullptr;
}

// The upgrade form is a direct child of V::rootContainer and not a pop-up, so popUp() can't find
// it. Plain items give null from toGraphicsObject() and are skipped.
QList<UpgradeAccount *> upgradeForms()
{
    QList<UpgradeAccount *> out;
    for (QGraphicsItem *item : V::rootContainer->childItems())
        if (auto *form = qobject_cast<UpgradeAccount *>(item->toGraphicsObject()))
            out << form;
    return out;
}

// Makes a real encoded PNG in one flat colour, for the image fetcher and the file limits. The
// buffer must be open for writing before save() can use it.
QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// A picker that answers as the test says, or holds the answer.
struct FakePhotoPicker : PhotoPicker
{
    bool pickAvailable = true;
    bool camera = false;
    Result result{Status::Picked, QImage(400, 300, QImage::Format_RGB32)};
    bool hold = false;
    // Callbacks kept back while hold is set, in the order of the calls; the test runs them itself.
    QList<Done> held;
    int picks = 0, captures = 0;
    QString appId;
    bool isPickAvailable() const override { return pickAvailable; }
    // Unless hold is set, the answer is given before pick() returns, so callers see the result
    // without any event loop.
    void pick(Done done) override
    {
        ++picks;
        if (hold)
            held << done;
        else
            done(result);
    }
    bool isCameraAvailable() const override { return camera; }
    void capture(const QString &id, Done done) override
    {
        ++captures;
        appId = id;
        done(result);
    }
};

// The prompt up to the name of the feature; trialPrompts() adds the feature to get the whole text.
const QString kTrial = QStringLiteral("Quý khách đang sử dụng tài khoản CHƠI THỬ\nVui lòng đăng ký tài khoản chính "
                                      "thức để sử dụng chức năng ");

} // namespace

class TestAccount : public QObject
{
    Q_OBJECT

    // A shown stage with a screen on it, the sends recorded, the web site on
    // loopback and the player's own records.
    struct Fixture
    {
        // The clock is the first member, so it is manual before any view exists and goes back
        // last. The directory likewise outlives the store, which the destructor closes before the
        // files are removed.
        ManualTime time;
        QTemporaryDir dir;
        std::shared_ptr<FakeSecureStorage> keychain = std::make_shared<FakeSecureStorage>();
        std::unique_ptr<StageFixture> stage;
        BaseView *screen = nullptr;
        LobbySends sends;
        LoopbackHttpServer web;
        // Both addresses are copied when the members are built, before the constructor body points
        // the globals at the loopback site, so the destructor can put the old ones back.
        QString domain = Language::APP_DOMAIN_URL;
        QString share = Language::SHARE_URL;

        explicit Fixture(int w = 960, int h = 540)
        {
            // The store and the keychain are replaced before the stage is built, so what the
            // screens read or save stays in this test's own directory and memory.
            PersistentStore::setLocation(dir.filePath("store.json"));
            PersistentStore::setSecureStorage(keychain);
            stage = std::make_unique<StageFixture>(w, h);
            screen = new BaseView;
            screen->setSize(w, h);
            auto *bg = newBackground(w, h);
            screen->addChild(bg);
            (*stage)->appRoot()->addChild(screen);
            V::rootContainer = (*stage)->appRoot();
            // With both addresses on the loopback server, the device checks and uploads arrive at
            // f.web, where tests set the answers and read the requests.
            Language::APP_DOMAIN_URL = web.url(QString());
            Language::SHARE_URL = web.url("/game/share/image_upload");
            CData::deviceId = QStringLiteral("dev-1");
            // The session the tests rely on: id u1, the name "Người Chơi" and 12500 coins, which
            // profileFields() expects as "12.500 BẢO".
            CData::userHandshakeData = {
                {"uid", "u1"}, {"uname", "Người Chơi"}, {"cc", 12500}, {"avatar", web.url("/av/me.png")}};
            CData::userInfo = QJsonObject{{"_id", "u1"}, {"username", "guest1"}, {"access_token", "tok-1"}};
            CData::models.match = Match();
            Config::REMOTE_CONFIG = {};
            // Answers picture requests at once and without a network. An address containing ".png"
            // gets a 96 by 96 picture; the rest fail.
            Assets::setFetcher([](const QString &url, QObject *, Assets::FetchDone done) {
                if (url.contains(".png"))
                    done(true, png(96, 96));
                else
                    done(false, {});
            });
        }
        // Undoes what the constructor and the tests left in globals, since later tests run in the
        // same process. The pop-ups go first, while the fetcher and the site they may still use
        // are in place.
        ~Fixture()
        {
            CPopUp::removeAllPopUp();
            V::hideLoadingDialog();
            Assets::setFetcher({});
            Assets::resetBlockedAvatars();
            Language::APP_DOMAIN_URL = domain;
            Language::SHARE_URL = share;
            PhotoPicker::setInstance(nullptr);
            Device::setManufacturer(QString());
            CData::userInfo = QJsonValue(QJsonValue::Undefined);
            CData::userHandshakeData = {};
            PersistentStore::close();
        }
        static Box *newBackground(int w, int h)
        {
            auto *bg = new Box;
            bg->setFillColor(0x5A1A0A);
            bg->setSize(w, h);
            return bg;
        }
        // Fires due timers, then runs posted events. It doesn't send deferred deletions, so
        // upgrade() does that itself before it looks for the form.
        static void settle(int ms = 0)
        {
            Clock::advance(ms);
            QApplication::processEvents();
        }
        // For replies over the loopback socket, which need real time and don't follow the manual
        // clock. Gives up after 5 seconds and returns false, which the tests wrap in QVERIFY.
        static bool waitFor(const std::function<bool()> &condition)
        {
            return QTest::qWaitFor(
                [&] {
                    QApplication::processEvents();
                    return condition();
                },
                5000);
        }
        // Goes through the same handler as a tap and waits 20 ms beyond the fade. The handler is a
        // toggle, so a menu that is still up would be closed, not opened.
        PersonalMenu *openMenu()
        {
            screen->showPersonalMenu_clickHandler();
            settle(OverlayMenu::FADE_MS + 20);
            return screen->personalMenu;
        }
        QString shot(const QString &name) { return saveShot(stage->stage.get(), name); }
    };

    static QStringList titles(PersonalMenu *menu)
    {
        QStringList out;
        for (MenuItem *row : menu->rows())
            out << row->title();
        return out;
    }

private slots:
    // The fixture doesn't restore this flag, so it is cleared here after each row, also when a row
    // fails early.
    void cleanup() { V::isMobileApp = false; }

    // Rows by trial account, the VIP switch and the app's form.
    void menuRows_data()
    {
        QTest::addColumn<bool>("trial");
        QTest::addColumn<bool>("vip");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QStringList>("rows");
        const QString reg = "Đăng ký tài khoản", vipInfo = "Thông tin VIP", vipEx = "Đổi điểm VIP",
                      gift = "Nhập mã quà tặng", me = "Thông tin cá nhân", name = "Đổi tên người chơi",
                      pass = "Đổi mật khẩu", av = "Đổi ảnh đại diện", out = "Thoát tài khoản";
        // The rows keep this order. A trial account adds the sign-up row on top, the VIP switch
        // adds only the information row, and only the app has the row for leaving the account.
        QTest::newRow("full, vip, app") << false << true << true
                                        << QStringList{vipInfo, vipEx, gift, me, name, pass, av, out};
        QTest::newRow("trial, vip, app") << true << true << true
                                         << QStringList{reg, vipInfo, vipEx, gift, me, name, pass, av, out};
        QTest::newRow("full, no vip") << false << false << true << QStringList{vipEx, gift, me, name, pass, av, out};
        QTest::newRow("trial, no vip, web")
            << true << false << false << QStringList{reg, vipEx, gift, me, name, pass, av};
    }
    void menuRows()
    {
        QFETCH(bool, trial);
        QFETCH(bool, vip);
        QFETCH(bool, mobile);
        QFETCH(QStringList, rows);
        Fixture f;
        V::isMobileApp = mobile;
        // The account counts as trial when "us" is truthy. Here it is the number 1, in
        // trialPrompts() the value true, so both forms are covered.
        CData::userHandshakeData.insert("us", trial ? QJsonValue(1) : QJsonValue(false));
        Config::REMOTE_CONFIG.insert("vip_enable", vip);
        PersonalMenu *menu = f.openMenu();
        QVERIFY(menu);
        QCOMPARE(titles(menu), rows);
        QCOMPARE(menu->currentState(), mobile ? PersonalMenu::STATE_MOBILE : PersonalMenu::STATE_WEB);
        f.shot(QStringLiteral("account-menu-%1").arg(trial ? "trial" : "full"));
        // A second tap on the strip closes it.
        f.screen->showPersonalMenu_clickHandler();
        // Closing fades as well; only after that is the screen's menu pointer null.
        f.settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!f.screen->personalMenu);
    }

    // A trial account's name, password and avatar rows give the prompt, whose
    // OK opens the upgrade form; the profile and gift-code rows work alike.
    void trialPrompts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("feature");
        QTest::newRow("name") << 0 << "đổi tên";
        QTest::newRow("password") << 1 << "đổi mật khẩu";
        QTest::newRow("avatar") << 2 << "đổi ảnh đại diện";
    }
    void trialPrompts()
    {
        QFETCH(int, row);
        QFETCH(QString, feature);
        Fixture f;
        V::isMobileApp = true;
        CData::userHandshakeData.insert("us", true);
        PersonalMenu *menu = f.openMenu();
        // The column "row" is an index into this array, so its order must match the rows of
        // trialPrompts_data().
        MenuItem *rows[] = {menu->nameMenu, menu->passwordMenu, menu->avatarMenu};
        clickItem(f.stage->stage.get(), rows[row]);
        f.settle();
        QCOMPARE(topMessage(), kTrial + feature);
        QCOMPARE(topDialog()->currentState(), QStringLiteral("state_okcancel"));
        // The prompt comes before the device account check: the site has seen no request and none
        // of the three forms is open.
        QCOMPARE(f.web.requestCount(), 0);
        QVERIFY(!popUp<ChangePlayerName>() && !popUp<ChangePlayerPassword>() && !popUp<UserAvatar>());
        if (row == 0)
            f.shot("account-menu-trial-prompt");
        topDialog()->okButton_clickHandler();
        f.settle();
        // Exactly one form may open. The flag isShowingRegister lasts as long as the form does, so
        // deleting the form must clear it.
        QCOMPARE(upgradeForms().size(), 1);
        QVERIFY(V::isShowingRegister);
        for (UpgradeAccount *u : upgradeForms())
            delete u;
        QVERIFY(!V::isShowingRegister);
    }

    // The VIP rows ask for the own account's record; exchange is refused at a
    // table before anything is sent; a refused record says so.
    void vipRows()
    {
        Fixture f;
        Config::REMOTE_CONFIG.insert("vip_enable", true);
        f.openMenu()->vipInfo_clickHandler();
        // Asks for the account's record by the player's own id. UserProfile sends the same body
        // with the shown player's id.
        QCOMPARE(f.sends.last("account event").body,
                 (QJsonObject{{"type", 6}, {"params", QJsonObject{{"aid", "u1"}}}}));
        QVERIFY(!V::isLoadingDialogShowing);
        // A status of false in the record gives the "try again later" text.
        f.sends.last("account event").reply(QJsonObject{{"data", QJsonObject{{"status", false}}}});
        QCOMPARE(topMessage(), QString("Vui lòng thử lại sau!"));
        CPopUp::removeAllPopUp();
        // The menu has to fade away before openMenu() is called again, because the same handler
        // would otherwise close it.
        f.settle(OverlayMenu::FADE_MS + 20);
        f.openMenu()->vipExchange_clickHandler();
        // Away from a table the exchange row sends a request too, so the count goes from 1 to 2.
        // At the table below it must stay at 2.
        QCOMPARE(f.sends.count("account event"), 2);
        CPopUp::removeAllPopUp();
        f.settle(OverlayMenu::FADE_MS + 20);

        // At a table the exchange is refused before anything is sent.
        auto table = std::make_unique<Table>(QJsonObject{});
        // isAtTableView() needs the table and the name of the current view, so both are set here.
        // Both are put back at the end, as the table dies with this test and the global would
        // point at nothing.
        V::tableView = table.get();
        const QString shownView = V::currentView;
        V::currentView = QStringLiteral("TableView");
        QVERIFY(V::isAtTableView());
        f.openMenu()->vipExchange_clickHandler();
        QCOMPARE(topMessage(), QString("Chức năng đổi BẢO sang điểm VIP không hỗ trợ trong chiếu\nVui lòng rời khỏi "
                                       "chiếu để đổi!!!"));
        QCOMPARE(f.sends.count("account event"), 2);
        V::currentView = shownView;
        V::tableView = nullptr;
    }

    // The name row's device account check, by its answer.
    void nameCheck_data()
    {
        QTest::addColumn<Answer>("answer");
        // What the row should open: nothing, the plain form, or the form with its warning label
        // showing.
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("message");
        QTest::newRow("ok") << json({{"ok", true}}) << "form"
                            << "";
        // Permission wins over the notice: with ok set, no warning appears. The number 1 counts as
        // true.
        QTest::newRow("ok and notified") << json({{"ok", 1}, {"notified", true}}) << "form"
                                         << "";
        QTest::newRow("notified") << json({{"notified", true}}) << "warned form"
                                  << "";
        QTest::newRow("blocked") << json({{"blocked", true}, {"msg", "Đã khóa đổi tên"}}) << ""
                                 << "Đã khóa đổi tên";
        // A refusal without a reason is silent: no form and no dialog. An empty object and a body
        // that isn't JSON end the same way.
        QTest::newRow("none") << json({{"ok", false}}) << ""
                              << "";
        QTest::newRow("{}") << json({}) << ""
                            << "";
        QTest::newRow("not JSON") << Answer::ok("<html>") << ""
                                  << "";
        // An empty body counts as a network failure, unlike the unreadable one above. In the next
        // row the status 500 decides, although the body is valid JSON.
        QTest::newRow("empty") << Answer::ok("") << "" << AccountCheck::NETWORK_ERROR;
        QTest::newRow("server error") << Answer::withStatus(500, "{}") << "" << AccountCheck::NETWORK_ERROR;
    }
    void nameCheck()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, opens);
        QFETCH(QString, message);
        Fixture f;
        f.web.setAnswer("/device/account_check", answer);
        f.openMenu()->changeName_clickHandler();
        QVERIFY(V::isLoadingDialogShowing);
        // The form may open only after the reply, so the test waits for the loading dialog to go
        // and then looks for the form.
        QVERIFY(f.waitFor([&] { return !V::isLoadingDialogShowing; }));
        const LoopbackHttpServer::Request req = f.web.lastRequest();
        QCOMPARE(req.formValue("check_type"), QString("name"));
        QCOMPARE(req.formValue("account_id"), QString("u1"));
        QCOMPARE(req.formValue("device_id"), QString("dev-1"));
        f.settle();
        auto *form = popUp<ChangePlayerName>();
        QCOMPARE(form != nullptr, !opens.isEmpty());
        if (form) {
            // The input starts with the current name, so the player edits it and doesn't type it
            // anew.
            QCOMPARE(form->inputPlayerName->text(), QString("Người Chơi"));
            QCOMPARE(form->errorLabel->isVisible(), opens == "warned form");
            if (opens == "warned form") {
                QCOMPARE(form->errorLabel->text(), ChangePlayerName::WARNING);
                f.shot("account-name-warning");
            }
        }
        QCOMPARE(topMessage(), message);
        // Guards the table itself: a row that expects both a form and a message would contradict
        // the check's rules.
        if (!message.isEmpty() && !opens.isEmpty())
            QFAIL("one or the other");
    }

    // Names by length after trimming, in UTF-16 units.
    void nameChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("error");
        const QString length = "Tên người chơi chỉ được từ 4 đến 30 ký tự\nVui lòng nhập lại!\nXin cám ơn";
        // Blank input has a text of its own, while one to three characters get the length text.
        QTest::newRow("blank") << " \t\n\f "
                               << ""
                               << "Vui lòng nhập tên người chơi!";
        QTest::newRow("3") << "  abc "
                           << "" << length;
        // Tabs and line breaks are trimmed like spaces, so four letters remain and pass; "  abc "
        // leaves three and fails.
        QTest::newRow("4") << "\tabcd\n"
                           << "abcd"
                           << "";
        QTest::newRow("30") << QString(30, 'x') << QString(30, 'x') << "";
        QTest::newRow("31") << QString(31, 'x') << "" << length;
        // Two code units each: 15 of them are 30 units, 16 are 32.
        QTest::newRow("15 astral") << QString::fromUtf8("😀").repeated(15) << QString::fromUtf8("😀").repeated(15) << "";
        // Sixteen emoji look like 16 characters but make 32 units, over the limit of 30.
        QTest::newRow("16 astral") << QString::fromUtf8("😀").repeated(16) << "" << length;
        // An unchanged name is sent like any other; the form doesn't compare it with the current
        // one.
        QTest::newRow("same as now") << "Người Chơi"
                                     << "Người Chơi"
                                     << "";
    }
    void nameChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        Fixture f;
        auto *form = new ChangePlayerName;
        CPopUp::addAndShowPopUp(form);
        form->inputPlayerName->setText(typed);
        form->submit_clickHandler();
        // The check runs at once on submit, so its message is up before the sending delay has
        // begun to pass.
        QCOMPARE(topMessage(), error);
        // One millisecond before the delay ends nothing may have been sent; the next millisecond
        // sends it. This pins the delay exactly, and for refused names it shows that nothing
        // follows later.
        f.settle(ChangePlayerName::SUBMIT_DELAY_MS - 1);
        QCOMPARE(f.sends.count("account event"), 0);
        f.settle(1);
        QCOMPARE(f.sends.count("account event"), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QVERIFY(V::isLoadingDialogShowing);
            QCOMPARE(f.sends.last("account event").body,
                     (QJsonObject{{"type", 0}, {"params", QJsonObject{{"dname", sent}, {"device_id", "dev-1"}}}}));
        }
    }

    // The server's reply: err truthy keeps the form with its message; any other
    // data is success, relayed to the other ids of the last match.
    void nameReplies_data()
    {
        // An undefined value means the key is left out of the reply altogether.
        QTest::addColumn<QJsonValue>("err");
        QTest::addColumn<bool>("ok");
        QTest::newRow("err true") << QJsonValue(true) << false;
        QTest::newRow("err text") << QJsonValue("Tên đã có") << false;
        // The number 0 is falsy, so it counts as no error, just as false and an absent key do.
        QTest::newRow("err 0") << QJsonValue(0) << true;
        QTest::newRow("err false") << QJsonValue(false) << true;
        QTest::newRow("no err") << QJsonValue(QJsonValue::Undefined) << true;
    }
    void nameReplies()
    {
        QFETCH(QJsonValue, err);
        QFETCH(bool, ok);
        Fixture f;
        // The list holds the player's own id and an empty one on purpose. The relay must skip both
        // and keep the order, which leaves u2 and u3.
        CData::models.match.currentMatchObj = QJsonObject{{"ops", QJsonArray{"u2", "u1", "", "u3"}}};
        auto *form = new ChangePlayerName;
        // Set before the form is shown, so the label begins with the warning. A failed reply later
        // replaces that text with the error.
        form->notified = true;
        CPopUp::addAndShowPopUp(form);
        QCOMPARE(form->errorLabel->text(), ChangePlayerName::WARNING);
        // The spaces around the name must not reach the player's record or the relay, both of
        // which carry "Tên Mới".
        form->inputPlayerName->setText("  Tên Mới  ");
        form->submit_clickHandler();
        f.settle(ChangePlayerName::SUBMIT_DELAY_MS);
        QJsonObject data;
        if (!err.isUndefined())
            data.insert("err", err);
        f.sends.last("account event").reply(QJsonObject{{"data", data}});
        f.settle();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(popUp<ChangePlayerName>() != nullptr, !ok);
        // The player's own record takes the new name only when the server accepts it.
        QCOMPARE(CData::userHandshakeData.value("uname").toString(), ok ? QString("Tên Mới") : QString("Người Chơi"));
        if (!ok) {
            QCOMPARE(form->errorLabel->text(), QString("Có lỗi, vui lòng thử lại!"));
            // A refused name is told to nobody, so the other players keep the old one.
            QCOMPARE(f.sends.count("send data"), 0);
            f.shot("account-name-error");
            return;
        }
        QCOMPARE(topMessage(), QString("Đổi tên người chơi thành công\n\nChúc quý khách chơi trò chơi vui vẻ."));
        QStringList to;
        for (const auto &s : f.sends.sent)
            if (s.event == "send data") {
                to << s.body.value("r_id").toString();
                const QJsonObject d = s.body.value("data").toObject();
                // A new name goes out under the action "account_avatar_changed" as well; it
                // reaches the others in from_name, beside the unchanged avatar.
                QCOMPARE(d, (QJsonObject{{"from", "u1"},
                                         {"from_name", "Tên Mới"},
                                         {"from_avatar", CData::userHandshakeData.value("avatar")},
                                         {"action", "account_avatar_changed"}}));
            }
        QCOMPARE(to, (QStringList{"u2", "u3"}));
    }

    // A reply without data only hides the wait; before any table nothing is relayed.
    void nameReplyWithoutData()
    {
        Fixture f;
        auto *form = new ChangePlayerName;
        CPopUp::addAndShowPopUp(form);
        form->inputPlayerName->setText("Tên Mới");
        form->submit_clickHandler();
        f.settle(ChangePlayerName::SUBMIT_DELAY_MS);
        // Without "data" the reply is neither success nor error: the form stays open, shows no
        // error and can be sent again.
        f.sends.last("account event").reply(QJsonObject{});
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(popUp<ChangePlayerName>(), form);
        QVERIFY(!form->errorLabel->isVisible());
        form->submit_clickHandler();
        f.settle(ChangePlayerName::SUBMIT_DELAY_MS);
        // Empty data has no err and so counts as success. The fixture's fresh Match names no
        // players, so there is nobody to relay to.
        f.sends.last("account event").reply(QJsonObject{{"data", QJsonObject{}}});
        QCOMPARE(f.sends.count("send data"), 0);
        QCOMPARE(CData::userHandshakeData.value("uname").toString(), QString("Tên Mới"));
    }

    void passwordChecks_data()
    {
        // Current password, new password and its repetition, in the order in which the form checks
        // them; the first failing check gives the message.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("current blank") << QStringList{"  ", "a", "a"} << "Vui lòng nhập mật khẩu hiện tại!"
                                       << QStringList{};
        QTest::newRow("new empty") << QStringList{"old", "", ""} << "Vui lòng nhập mật khẩu mới!" << QStringList{};
        QTest::newRow("differ") << QStringList{"old", "new1", "new2"} << "Mật khẩu nhập lại không giống nhau!"
                                << QStringList{};
        // All three are trimmed before they are compared and sent, so "\tnew1 " equals "new1" and
        // the server gets no spaces.
        QTest::newRow("trimmed alike") << QStringList{" old ", "\tnew1 ", "new1"} << ""
                                       << QStringList{"old", "new1", "new1"};
    }
    void passwordChecks()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, error);
        QFETCH(QStringList, sent);
        Fixture f;
        auto *form = new ChangePlayerPassword;
        CPopUp::addAndShowPopUp(form);
        // The flag is set while the form is up and cleared as soon as it is removed, without any
        // wait, as the end of the test checks.
        QVERIFY(V::isShowingChangePass);
        form->inputCurrentPassword->setText(typed[0]);
        form->inputNewPassword->setText(typed[1]);
        form->inputNewPassword2->setText(typed[2]);
        form->submit_clickHandler();
        f.settle(ChangePlayerPassword::SUBMIT_DELAY_MS);
        QCOMPARE(topMessage(), error);
        QCOMPARE(f.sends.count("account event"), sent.isEmpty() ? 0 : 1);
        // The three passwords lie directly beside "type", not inside "params" as in the name
        // request.
        if (!sent.isEmpty())
            QCOMPARE(f.sends.last("account event").body,
                     (QJsonObject{{"type", 7}, {"cp", sent[0]}, {"np", sent[1]}, {"rnp", sent[2]}}));
        CPopUp::removePopUp(form);
        QVERIFY(!V::isShowingChangePass);
    }

    void passwordReplies_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("label");
        // An error wins over a good status, so the form stays open.
        QTest::newRow("err and status") << QJsonObject{{"err", true}, {"status", true}} << false
                                        << "Có lỗi, vui lòng thử lại!";
        QTest::newRow("status") << QJsonObject{{"status", 1}} << true << "";
        // The server's own text appears in the form's label, not in a dialog over it.
        QTest::newRow("refused") << QJsonObject{{"status", false}, {"message", "Mật khẩu hiện tại không đúng"}} << false
                                 << "Mật khẩu hiện tại không đúng";
        // An empty reply still counts as refused: the form stays and its label is shown, but
        // without text.
        QTest::newRow("nothing") << QJsonObject{} << false << "";
    }
    void passwordReplies()
    {
        QFETCH(QJsonObject, data);
        QFETCH(bool, closed);
        QFETCH(QString, label);
        Fixture f;
        auto *form = new ChangePlayerPassword;
        CPopUp::addAndShowPopUp(form);
        form->inputCurrentPassword->setText("old");
        form->inputNewPassword->setText("new1");
        form->inputNewPassword2->setText("new1");
        form->submit_clickHandler();
        f.settle(ChangePlayerPassword::SUBMIT_DELAY_MS);
        f.sends.last("account event").reply(QJsonObject{{"data", data}});
        f.settle();
        QCOMPARE(popUp<ChangePlayerPassword>() == nullptr, closed);
        if (closed) {
            QCOMPARE(topMessage(), QString("Đổi mật khẩu thành công\n\nChúc quý khách chơi trò chơi vui vẻ."));
            return;
        }
        QVERIFY(form->errorLabel->isVisible());
        QCOMPARE(form->errorLabel->text(), label);
        // What was typed stays after a refusal, so the player needn't enter it again.
        QCOMPARE(form->inputNewPassword->text(), QString("new1"));
        if (!label.isEmpty())
            f.shot("account-password-error");
    }

    // Rows 5 and 8 open their forms; the name row with a blocked check shows msg.
    void profileButtons_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("table");
        QTest::addColumn<QJsonArray>("ops");
        // Kick is for the host alone: the player's own id u1 must be the hostid, the profile must
        // be another player's, and a table screen must exist.
        QTest::addColumn<bool>("kick");
        // Swap needs a table screen and the player's own id among the seats. Two seats are not
        // enough; the rows with three show the button.
        QTest::addColumn<bool>("swap");
        QTest::addColumn<bool>("friendRow");
        // The player is u1. The third list leaves u1 out, which takes the swap button away while
        // the host may still kick.
        const QJsonArray three{"u1", "u2", "u3"}, two{"u1", "u2"}, other{"u2", "u3", "u4"};
        QTest::newRow("own, host, at a table") << "u1"
                                               << "u1" << true << three << false << false << false;
        QTest::newRow("other, I host") << "u2"
                                       << "u1" << true << three << true << true << true;
        QTest::newRow("other, not host") << "u2"
                                         << "u3" << true << three << false << true << true;
        QTest::newRow("two seats") << "u2"
                                   << "u1" << true << two << true << false << true;
        QTest::newRow("I am not seated") << "u2"
                                         << "u1" << true << other << true << false << true;
        // The match record still names three players and the host, but without a table screen both
        // buttons are hidden. The friend row doesn't depend on a table.
        QTest::newRow("no table screen") << "u2"
                                         << "u1" << false << three << false << false << true;
    }
    void profileButtons()
    {
        QFETCH(QString, shown);
        QFETCH(QString, host);
        QFETCH(bool, table);
        QFETCH(QJsonArray, ops);
        QFETCH(bool, kick);
        QFETCH(bool, swap);
        QFETCH(bool, friendRow);
        Fixture f;
        CData::models.match.currentMatchObj = QJsonObject{{"ops", ops}, {"hostid", host}};
        // A table screen stands in for itself: the checks ask only whether one exists.
        std::unique_ptr<Table> tableScreen;
        if (table) {
            tableScreen = std::make_unique<Table>(QJsonObject{});
            V::tableView = tableScreen.get();
        }
        auto *profile = new UserProfile;
        // Must be set before the profile is shown, because showing it already sends the request
        // for this id, checked below.
        profile->userInfo = {{"id", shown}, {"n", "Bạn"}, {"c", 5000}};
        CPopUp::addAndShowPopUp(profile);
        QCOMPARE(profile->buttonKick->isVisible(), kick);
        QCOMPARE(profile->buttonSwap->isVisible(), swap);
        // On the player's own profile the friend group is not merely hidden but never made, so
        // code using it must expect null.
        QCOMPARE(profile->friendGroup != nullptr, friendRow);
        QCOMPARE(f.sends.last("account event").body,
                 (QJsonObject{{"type", 6}, {"params", QJsonObject{{"aid", shown}}}}));
        if (QTest::currentDataTag() == QByteArray("other, I host"))
            f.shot("account-profile-host");
        CPopUp::removePopUp(profile);
        // Cleared before tableScreen is destroyed at the end of the function, so the global
        // doesn't outlive its table.
        V::tableView = nullptr;
    }

    // The fields from the opener's record, then from the reply; the player's
    // own coins are the handshake's.
    void profileFields()
    {
        Fixture f;
        Config::REMOTE_CONFIG.insert("vip_enable", true);
        auto *profile = new UserProfile;
        profile->userInfo = {{"id", "u2"}, {"n", "Bạn Hai"}, {"c", 0}, {"av", "/av/two.png"}};
        CPopUp::addAndShowPopUp(profile);
        QCOMPARE(profile->userName->text(), QString("Bạn Hai"));
        // Zero coins in the opener's record leave the label empty until the reply brings a number.
        QCOMPARE(profile->userCoin->text(), QString());
        f.sends.last("account event")
            .reply(QJsonObject{
                {"data", QJsonObject{{"status", true},
                                     {"info", QJsonObject{{"n", "Bạn Hai"},
                                                          {"c", 1500000},
                                                          {"av", "/av/two.png"},
                                                          {"l", QJsonObject{{"i", "binh_nhi.png"}, {"t", "Binh nhì"}}},
                                                          {"pc", 30},
                                                          {"mwc", 0},
                                                          {"vip", QJsonObject{{"c", "VIP 2"}}}}}}}});
        QCOMPARE(profile->shownId(), QString("u2"));
        // Thousands are separated by dots: 1500000 becomes 1.500.000.
        QCOMPARE(profile->userCoin->text(), QString("1.500.000 BẢO"));
        QCOMPARE(profile->levelTitle->text(), QString("Binh nhì"));
        // The texture name is "cap_bac_" followed by the icon's file name without its ending, so
        // "binh_nhi.png" gives "cap_bac_binh_nhi".
        QCOMPARE(profile->levelIcon->source().toImage(), Assets::getTexture("cap_bac_binh_nhi").toImage());
        QCOMPARE(profile->playCount->text(), QString("Chơi 30 ván"));
        // Zero is written out here, unlike the zero coins in the opener's record above.
        QCOMPARE(profile->bigWinCost->text(), QString("0 bảo"));
        QVERIFY(profile->vipMark);
        QCOMPARE(profile->vipMark->text(), QString("VIP 2"));
        profile->updateActionButton({{"received", true}});
        f.settle();
        f.shot("account-profile-friend-received");
        CPopUp::removePopUp(profile);

        auto *own = new UserProfile;
        own->userInfo = {{"id", "u1"}};
        CPopUp::addAndShowPopUp(own);
        QCOMPARE(own->userCoin->text(), QString("12.500 BẢO"));
        f.sends.last("account event")
            .reply(QJsonObject{
                {"data",
                 QJsonObject{{"status", true},
                             {"info", QJsonObject{{"n", "Tôi"}, {"c", 99}, {"av", f.web.url("/av/me.png")}}}}}});
        // The reply says 99, but for the player's own profile the handshake's 12500 stays in the
        // label.
        QCOMPARE(own->userCoin->text(), QString("12.500 BẢO"));
        QCOMPARE(own->shownId(), QString("u1"));
        f.shot("account-profile-own");
        // A tap on the loaded avatar opens the avatar form.
        own->avatar_clickHandler();
        f.settle();
        QVERIFY(popUp<UserAvatar>());
        // The avatar form takes the profile's place; the two are not stacked.
        QVERIFY(!popUp<UserProfile>());
    }

    // The friend button by state, and what a tap asks before acting.
    void friendStates_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("withDelete");
        QTest::newRow("none") << QJsonObject{} << "Kết bạn"
                              << "make" << false;
        // A failed lookup is shown as if there were no relation, so the player can still ask for
        // friendship.
        QTest::newRow("failed") << QJsonObject{{"err", true}} << "Kết bạn"
                                << "make" << false;
        // A request already sent wins over the friend flag, so a tap offers to cancel it.
        QTest::newRow("sent") << QJsonObject{{"sent", true}, {"friend", true}} << "Đã gửi"
                              << "cancel" << false;
        // Only a received request has a second button, because it can be turned down as well as
        // accepted.
        QTest::newRow("received") << QJsonObject{{"received", 1}} << "Đồng ý"
                                  << "make" << true;
        QTest::newRow("friend") << QJsonObject{{"friend", true}} << "Đã kết bạn"
                                << "un" << false;
    }
    void friendStates()
    {
        QFETCH(QJsonObject, state);
        QFETCH(QString, caption);
        QFETCH(QString, next);
        QFETCH(bool, withDelete);
        Fixture f;
        auto *profile = new UserProfile;
        profile->userInfo = {{"id", "u2"}, {"n", "Hai"}};
        CPopUp::addAndShowPopUp(profile);
        // The received state comes first so that its delete button is in place. The state under
        // test must then take the button out again, unless it is the received state itself.
        profile->updateActionButton({{"received", true}});
        profile->updateActionButton(state);
        QCOMPARE(profile->actionButton->text(), caption);
        QCOMPARE(profile->nextFriendAction(), next);
        QCOMPARE(profile->actionButtonDelete->parentItem() != nullptr, withDelete);
        // Asking for or accepting friendship needs no question; cancelling a request and ending a
        // friendship do.
        QCOMPARE(FriendButton::question(next, "Hai").isEmpty(), next == "make");
    }

    // The relay after "make" goes whatever the friends service answered.
    void friendMakeRelays()
    {
        Fixture f;
        LoopbackHttpServer friendsWeb;
        const QString push = Language::PUSH_SERVER_URL;
        Language::PUSH_SERVER_URL = friendsWeb.url(QString());
        // The friends service fails on purpose: the relay to the other player must go out all the
        // same.
        friendsWeb.setAnswer("/friends/friend_action", Answer::withStatus(500));
        friendsWeb.setAnswer("/friends/check", json({{"received", true}}));
        Friends friends;
        // The global holds a plain pointer to a local object, so it is set back to null before the
        // function ends.
        CData::friendLogic = &friends;
        auto *profile = new UserProfile;
        profile->userInfo = {{"id", "u2"}, {"n", "Hai"}};
        CPopUp::addAndShowPopUp(profile);
        profile->updateActionButton({{"received", true}});
        profile->actionButton_clickHandler();
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(f.waitFor([&] { return f.sends.count("send data") == 1; }));
        // The relay goes to the shown player and carries the sender's id, name, avatar and coins,
        // so the receiver can show the request without asking the server.
        QCOMPARE(f.sends.last("send data").body,
                 (QJsonObject{{"r_id", "u2"},
                              {"data", QJsonObject{{"from", "u1"},
                                                   {"from_name", "Người Chơi"},
                                                   {"from_avatar", CData::userHandshakeData.value("avatar")},
                                                   {"from_cc", 12500},
                                                   {"action", "friend_make"}}}}));
        // After the failed action the button falls back from "Đồng ý" to "Kết bạn".
        QCOMPARE(profile->actionButton->text(), QString("Kết bạn"));
        CData::friendLogic = nullptr;
        Language::PUSH_SERVER_URL = push;
    }

    // The avatar view blocks the picture on this device and unblocks it.
    void avatarView()
    {
        Fixture f;
        bool called = false;
        auto *profile = new UserProfile;
        profile->userInfo = {{"id", "u2"}, {"n", "Hai"}, {"av", f.web.url("/av/two.png")}};
        // Becomes true only when the callback is given the id of the shown player.
        profile->avatarBlockCallBack = [&called](const QString &id) { called = id == "u2"; };
        CPopUp::addAndShowPopUp(profile);
        profile->avatar_clickHandler();
        f.settle();
        QVERIFY(profile->avatarView);
        f.shot("account-avatar-view");
        // The same button object serves both ways: a tap changes its caption and meaning, so the
        // pointer stays good for the second click.
        ImageButton *button = profile->blockButton;
        QVERIFY(button);
        QCOMPARE(button->text(), QString("Chặn ảnh này"));
        clickItem(f.stage->stage.get(), button);
        f.settle();
        // Blocking goes by the picture's full address, and the profile's own picture changes to
        // the blocked one without being opened again.
        QVERIFY(Assets::isAvatarBlocked(f.web.url("/av/two.png")));
        QCOMPARE(button->text(), QString("Bỏ chặn ảnh này"));
        QCOMPARE(profile->avatar->source().toImage(), Assets::getTexture("avatar_blocked").toImage());
        QVERIFY(called);
        f.shot("account-profile-blocked-avatar");
        clickItem(f.stage->stage.get(), button);
        f.settle();
        QVERIFY(!Assets::isAvatarBlocked(f.web.url("/av/two.png")));
        QCOMPARE(button->text(), QString("Chặn ảnh này"));

        // The default picture gives another player no avatar view.
        auto *plain = new UserProfile;
        plain->userInfo = {{"id", "u3"}, {"av", UserProfile::DEFAULT_AVATAR_PATH}};
        CPopUp::addAndShowPopUp(plain);
        plain->avatar_clickHandler();
        QVERIFY(!plain->avatarView);
    }

    // Kick and swap send what the host's and the seated player's buttons say.
    void kickAndSwap()
    {
        Fixture f;
        // Both sources name the table t9 here. The kick below takes one of them away to show which
        // field comes from where.
        CData::objTableInfo = {{"id", "t9"}};
        CData::handShakeData = QJsonObject{{"table_id", "t9"}};
        auto *profile = new UserProfile;
        profile->userInfo = {{"id", "u2"}, {"n", "Hai"}};
        CPopUp::addAndShowPopUp(profile);
        profile->swap_clickHandler();
        QCOMPARE(f.sends.last("table event").body,
                 (QJsonObject{{"type", 3}, {"params", QJsonObject{{"to_aid", "u2"}, {"tid", "t9"}}}, {"lox", "t9"}}));
        // A refused swap shows the server's text and leaves the profile open, so the dialog has to
        // be removed before the second try.
        f.sends.last("table event").reply(QJsonObject{{"data", QJsonObject{{"s", false}, {"msg", "Không đổi được"}}}});
        QCOMPARE(topMessage(), QString("Không đổi được"));
        QCOMPARE(popUp<UserProfile>(), profile);
        CPopUp::removePopUp(topDialog());
        profile->swap_clickHandler();
        // On success the server's "x" is ignored; the profile closes and a fixed text with the
        // player's name appears.
        f.sends.last("table event").reply(QJsonObject{{"data", QJsonObject{{"s", true}, {"msg", "x"}}}});
        QVERIFY(!popUp<UserProfile>());
        QCOMPARE(topMessage(),
                 QString("Đã gửi yêu cầu đổi chỗ\nVui lòng chờ trong giây lát xem \"Hai\" có đồng ý không!"));

        auto *other = new UserProfile;
        other->userInfo = {{"id", "u3"}};
        CPopUp::addAndShowPopUp(other);
        // Without the handshake the kick still finds table_id in objTableInfo, but "lox", which
        // comes from the handshake, is sent as null.
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        other->kick_clickHandler();
        // The profile closes as soon as the kick is sent, without waiting for a reply.
        QVERIFY(!popUp<UserProfile>());
        QCOMPARE(f.sends.last("table get out").body,
                 (QJsonObject{{"table_id", "t9"}, {"ak", "u3"}, {"lox", QJsonValue::Null}}));
        // The fixture doesn't clear this global, so the test does.
        CData::objTableInfo = {};
    }

    // The avatar form by the device account check's answer.
    void avatarCheck_data()
    {
        QTest::addColumn<Answer>("answer");
        // Here the form is shown first and asks afterwards, so the answer decides whether it stays
        // open and which buttons work.
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("dialog");
        const QString warn = "Quý khách đã vi phạm quy định về ảnh đại diện\nNếu tiếp tục vi phạm thì sẽ bị KHÓA "
                             "chức năng đổi ảnh!";
        QTest::newRow("ok") << json({{"ok", true}}) << true << true << ""
                            << "";
        // A notice warns in the label but leaves the buttons working.
        QTest::newRow("notified") << json({{"notified", true}}) << true << true << warn << "";
        // A blocked account gets the server's text twice, in the label and in a dialog; the form
        // stays open with its buttons disabled.
        QTest::newRow("blocked") << json({{"blocked", true}, {"msg", "Khóa ảnh"}}) << true << false << "Khóa ảnh"
                                 << "Khóa ảnh";
        // An answer that gives no permission leaves the form open with dead buttons and says
        // nothing. Only a network failure, the last row, closes the form.
        QTest::newRow("{}") << json({}) << true << false << ""
                            << "";
        QTest::newRow("not JSON") << Answer::ok("nope") << true << false << ""
                                  << "";
        QTest::newRow("network") << Answer::withStatus(502) << false << false << "" << AccountCheck::NETWORK_ERROR;
    }
    void avatarCheck()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, open);
        QFETCH(bool, buttons);
        QFETCH(QString, label);
        QFETCH(QString, dialog);
        Fixture f;
        f.web.setAnswer("/device/account_check", answer);
        auto *form = new UserAvatar;
        CPopUp::addAndShowPopUp(form);
        QVERIFY(!form->cameraButton->parentItem());
        QVERIFY(!form->buttonSave->isEnabled());
        QVERIFY(f.waitFor([&] { return !V::isLoadingDialogShowing; }));
        // The fitting delay is let pass so that the buttons are in their final state before they
        // are checked.
        f.settle(UserAvatar::FIT_DELAY_MS);
        QCOMPARE(f.web.lastRequest().formValue("check_type"), QString("avatar"));
        QCOMPARE(popUp<UserAvatar>() != nullptr, open);
        QCOMPARE(topMessage(), dialog);
        if (!open)
            return;
        QCOMPARE(form->pickButton->isEnabled(), buttons);
        QCOMPARE(form->rotateLeftButton->isEnabled(), buttons);
        // Permission alone doesn't enable saving; a picture must be picked first.
        QVERIFY(!form->buttonSave->isEnabled());
        QCOMPARE(form->errorLabel->isVisible() ? form->errorLabel->text() : QString(), label);
        if (!dialog.isEmpty())
            CPopUp::removePopUp(topDialog());
        // Makes a file name from the row's name: spaces become dashes and braces are dropped, so
        // "not JSON" gives "not-JSON".
        f.shot(QStringLiteral("account-avatar-%1")
                   .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-').remove('{').remove('}')));
    }

    // Pick, turn and save: the upload's fields, then the server's answer;
    // failures keep the form.
    void avatarSave()
    {
        Fixture f;
        CData::ratio = 1.5;
        // The permission must be in place before the form is shown, as showing it sends the check.
        f.web.setAnswer("/device/account_check", json({{"ok", true}}));
        FakePhotoPicker picker;
        picker.result = {PhotoPicker::Status::Picked, QImage(800, 600, QImage::Format_RGB32)};
        picker.result.picture.fill(Qt::darkGreen);
        PhotoPicker::setInstance(&picker);
        CData::models.match.currentMatchObj = QJsonObject{{"ops", QJsonArray{"u1", "u7"}}};
        auto *form = new UserAvatar;
        CPopUp::addAndShowPopUp(form);
        QVERIFY(f.waitFor([&] { return !V::isLoadingDialogShowing; }));
        form->pickButton_clickHandler();
        QVERIFY(!V::isLoadingDialogShowing);
        // The picture is there at once, but saving stays off until it has been fitted after the
        // delay. An earlier save would have nothing ready to send.
        QVERIFY(!form->buttonSave->isEnabled());
        f.settle(UserAvatar::FIT_DELAY_MS);
        QVERIFY(form->buttonSave->isEnabled());
        form->rotateRight_clickHandler();
        f.shot("account-avatar-picked");

        // The first of three tries: the upload's answer can't be read, so the failure dialog
        // appears and no account event is sent. The form keeps its picture, so the next try needs
        // no new pick.
        f.web.setAnswer("/game/share/image_upload", Answer::ok("not json"));
        form->save_clickHandler();
        QVERIFY(f.waitFor([&] { return !V::isLoadingDialogShowing; }));
        QCOMPARE(topMessage(), UserAvatar::FAILED);
        const LoopbackHttpServer::Request up = f.web.lastRequest();
        QCOMPARE(up.formValue("account_id"), QString("u1"));
        QCOMPARE(up.formValue("access_token"), QString("tok-1"));
        QCOMPARE(up.formValue("feedback_description"), QString("đổi avatar"));
        const QString image = up.formValue("base64_image");
        QVERIFY(image.startsWith("data:image/jpg;base64,"));
        // The prefix "data:image/jpg;base64," is 22 characters long, so mid(22) starts at the
        // encoded picture.
        const QImage sent = QImage::fromData(QByteArray::fromBase64(image.mid(22).toLatin1()), "PNG");
        // The 800 by 600 picture, turned and shown at a ratio of 1.5, goes out as a square of 300
        // by 300.
        QCOMPARE(sent.size(), QSize(300, 300));
        CPopUp::removePopUp(topDialog());

        f.web.setAnswer("/game/share/image_upload", json({{"success", true}, {"path", "/share/1.jpg"}}));
        form->save_clickHandler();
        QVERIFY(f.waitFor([&] { return f.sends.count("account event") == 1; }));
        // The server returns a path only; the form puts the site's address before it, and this
        // full address is sent and later kept in the player's record.
        const QString address = Language::APP_DOMAIN_URL + "/share/1.jpg";
        QCOMPARE(f.sends.last("account event").body,
                 (QJsonObject{{"type", 1}, {"params", QJsonObject{{"avatar", address}, {"is_old", false}}}}));
        // The second try: the upload worked but the account refused the avatar. The same failure
        // text appears and the form stays open.
        f.sends.last("account event").reply(QJsonObject{{"data", QJsonObject{{"des", false}}}});
        QCOMPARE(topMessage(), UserAvatar::FAILED);
        QVERIFY(popUp<UserAvatar>());
        CPopUp::removePopUp(topDialog());
        form->save_clickHandler();
        // The third try sends a second account event, and this time the server accepts it.
        QVERIFY(f.waitFor([&] { return f.sends.count("account event") == 2; }));
        f.sends.last("account event").reply(QJsonObject{{"data", QJsonObject{{"des", true}}}});
        f.settle();
        QVERIFY(!popUp<UserAvatar>());
        QCOMPARE(topMessage(), QString("Đổi ảnh đại diện thành công\nChúc quý khách chơi trò chơi vui vẻ!"));
        QCOMPARE(CData::userHandshakeData.value("avatar").toString(), address);
        // Of the ids u1 and u7 the player's own is skipped, so exactly one relay is sent, and only
        // after the accepted change.
        QCOMPARE(f.sends.last("send data").body.value("r_id").toString(), QString("u7"));
        QCOMPARE(f.sends.count("send data"), 1);
    }

    // The picker's answers by platform and status.
    void pickerOutcomes_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("available");
        // Kept as an int in the table and cast back to PhotoPicker::Status in the test.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString unsupported = "Không hỗ trợ tính năng chọn ảnh!", cancelled = "Quý khách đã hủy không chọn ảnh!";
        using S = PhotoPicker::Status;
        QTest::newRow("iOS picked") << "iOS 17.1" << true << int(S::Picked) << "";
        QTest::newRow("iOS cancelled") << "iOS 17.1" << true << int(S::Cancelled) << cancelled;
        QTest::newRow("iOS not supported") << "iOS 17.1" << true << int(S::Unsupported) << unsupported;
        // The same failure reads differently by platform: iOS and the desktop say picking is not
        // supported, while Android says the player cancelled.
        QTest::newRow("iOS web album") << "iOS 17.1" << true << int(S::Failed) << unsupported;
        // Without a picker the status doesn't matter: the row says Picked, yet the answer is "not
        // supported".
        QTest::newRow("iOS no picker") << "iOS 17.1" << false << int(S::Picked) << unsupported;
        QTest::newRow("Android PICKED") << "Android 13" << true << int(S::Picked) << "";
        QTest::newRow("Android CANCEL") << "Android 13" << true << int(S::Cancelled) << cancelled;
        QTest::newRow("Android ERROR") << "Android 13" << true << int(S::Failed) << cancelled;
        QTest::newRow("desktop file") << "Debian GNU/Linux 12" << true << int(S::Picked) << "";
        QTest::newRow("desktop unreadable file") << "Debian GNU/Linux 12" << true << int(S::Failed) << unsupported;
        QTest::newRow("desktop closed") << "Debian GNU/Linux 12" << true << int(S::Cancelled) << cancelled;
    }
    void pickerOutcomes()
    {
        QFETCH(QString, platform);
        QFETCH(bool, available);
        QFETCH(int, status);
        QFETCH(QString, message);
        Device::setManufacturer(platform);
        FakePhotoPicker picker;
        picker.pickAvailable = available;
        // Only the status changes, so the result still carries its 400 by 300 picture. On an error
        // ImagePicker must hold it back, which the null check below proves.
        picker.result.status = PhotoPicker::Status(status);
        PhotoPicker::setInstance(&picker);
        int calls = 0;
        QString said;
        ImagePicker::pickImage([&](bool error, const QImage &picture, const QString &text) {
            ++calls;
            said = text;
            QCOMPARE(error, !message.isEmpty());
            QCOMPARE(picture.isNull(), error);
        });
        // The answer comes during the call and exactly once, so it can be counted without waiting.
        QCOMPARE(calls, 1);
        QCOMPARE(said, message);
        // No camera: its own message; iOS with a camera passes the app id.
        picker.camera = false;
        ImagePicker::captureImage([&](bool error, const QImage &, const QString &text) {
            QVERIFY(error);
            said = text;
        });
        QCOMPARE(said, QString("Không hỗ trợ tính năng chụp ảnh!"));
        // This test has no Fixture to restore the globals. The picker is a local object, so its
        // pointer must be taken out before the function ends.
        PhotoPicker::setInstance(nullptr);
        Device::setManufacturer(QString());
    }

    // Android answers the last callback given, through its events.
    void androidHeldCallback()
    {
        Device::setManufacturer("Android 13");
        FakePhotoPicker picker;
        // Holding the answers lets a second pick start before the first has ended.
        picker.hold = true;
        PhotoPicker::setInstance(&picker);
        QStringList who;
        ImagePicker::pickImage([&](bool, const QImage &, const QString &) { who << "first"; });
        ImagePicker::pickImage([&](bool, const QImage &, const QString &) { who << "second"; });
        QCOMPARE(picker.held.size(), 2);
        picker.held[0]({PhotoPicker::Status::Picked, QImage(10, 10, QImage::Format_RGB32)});
        picker.held[1]({PhotoPicker::Status::Cancelled, {}});
        // The second call replaced the first callback, so both results reach "second", even the
        // one that belongs to the first pick.
        QCOMPARE(who, (QStringList{"second", "second"}));
        PhotoPicker::setInstance(nullptr);
        Device::setManufacturer(QString());
    }

    // A picked file is outside input.
    void pictureFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << png(640, 480) << true << QSize(640, 480);
        // The longer side is brought down to 2048 and the shape is kept: 4096 by 1024 is halved to
        // 2048 by 512.
        QTest::newRow("large png scaled") << png(4096, 1024) << true << QSize(2048, 512);
        // 8192 by 8192 is over 67 million pixels; such a picture is refused outright and not
        // scaled down.
        QTest::newRow("too many pixels") << png(8192, 8192) << false << QSize();
        QTest::newRow("text") << QByteArray("hello") << false << QSize();
        // The first 40 bytes hold the PNG signature and the header with the size, but hardly any
        // of what follows. A believable size must not be enough; the picture has to decode.
        QTest::newRow("truncated png") << png(64, 64).left(40) << false << QSize();
        QTest::newRow("over 16 MiB") << QByteArray(PhotoPicker::MAX_FILE_BYTES + 1, 'x') << false << QSize();
        // The length is given because the data contains zero bytes, at which a plain string would
        // end.
        QByteArray gif("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);
        QTest::newRow("gif") << gif << false << QSize();
    }
    void pictureFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picked);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        // The name has no ending, so the kind of picture must be found from the content.
        const QString path = dir.filePath("picture");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes the buffered bytes out, so the reader below sees the whole file.
        file.close();
        const PhotoPicker::Result r = PhotoPicker::readPictureFile(path);
        QCOMPARE(r.status == PhotoPicker::Status::Picked, picked);
        QCOMPARE(r.picture.isNull(), !picked);
        if (picked)
            QCOMPARE(r.picture.size(), size);
        // A file that can't be opened reports Failed, not Cancelled, so the caller can tell it
        // from a player who changed their mind.
        QCOMPARE(PhotoPicker::readPictureFile(dir.filePath("missing")).status, PhotoPicker::Status::Failed);
    }

    // The upgrade: iOS sends an empty phone, elsewhere it is refused; the
    // answer's roads; the records after success.
    void upgrade_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("upgraded");
        const QString ok = "Đăng ký thành công\nChúc quý khách chơi trò chơi vui vẻ!";
        QTest::newRow("iOS, no phone") << "iOS 17.1"
                                       << "" << json({{"status", true}}) << ok << true;
        // The phone is a single space, which is empty after trimming. The form refuses it itself,
        // so the default Answer is never asked for.
        QTest::newRow("Android, no phone") << "Android 13"
                                           << " " << Answer()
                                           << "Vui lòng nhập đúng số điện thoại\nđể "
                                              "hỗ trợ giải quyết khiếu nại nhanh hơn!"
                                           << false;
        QTest::newRow("Android") << "Android 13"
                                 << "0901" << json({{"status", 1}}) << ok << true;
        // The server's own error text is shown when there is one; the unreadable answer in the
        // next row gives a general text.
        QTest::newRow("refused") << "Android 13"
                                 << "0901" << json({{"status", false}, {"error", "Tên đã có"}}) << "Tên đã có" << false;
        QTest::newRow("not JSON") << "Android 13"
                                  << "0901" << Answer::ok("oops")
                                  << "Đăng ký không thành công\nVui lòng kiểm tra lại thông tin đăng ký" << false;
    }
    void upgrade()
    {
        QFETCH(QString, platform);
        QFETCH(QString, phone);
        QFETCH(Answer, answer);
        QFETCH(QString, dialog);
        QFETCH(bool, upgraded);
        Fixture f;
        Device::setManufacturer(platform);
        // Starts as a trial account, so the end of the test can tell whether the flag was cleared.
        CData::userHandshakeData.insert("us", true);
        Config::AUTH = QJsonObject{{"upgrade", f.web.url("/game/upgrade")}};
        f.web.setAnswer("/game/upgrade", answer);
        auto *form = new UpgradeAccount;
        // Placed on the root container like the app's own form, which is where upgradeForms()
        // looks.
        V::rootContainer->addChild(form);
        QVERIFY(V::isShowingRegister);
        // The spaces and the tab must be gone from the request and from the saved records; both
        // are checked below.
        form->inputUsername->setText("  ban_moi ");
        form->inputPassword->setText(" abc123\t");
        form->inputPhone->setText(phone);
        if (QTest::currentDataTag() == QByteArray("Android"))
            f.shot("account-upgrade-android");
        if (QTest::currentDataTag() == QByteArray("iOS, no phone"))
            f.shot("account-upgrade-ios");
        form->submit_clickHandler();
        // Waits for the result dialog as well as the end of loading. The loading flag alone would
        // also be clear before a request had begun.
        QVERIFY(f.waitFor([&] { return !V::isLoadingDialogShowing && topDialog(); }));
        QCOMPARE(topMessage(), dialog);
        const bool posted = f.web.requestCount("/game/upgrade") == 1;
        // A post is expected in all rows except the one whose phone number the form refuses
        // itself.
        QCOMPARE(posted, !dialog.startsWith("Vui lòng nhập đúng"));
        if (posted) {
            const LoopbackHttpServer::Request req = f.web.lastRequest();
            QCOMPARE(req.formValue("aid"), QString("u1"));
            QCOMPARE(req.formValue("uname"), QString("ban_moi"));
            QCOMPARE(req.formValue("pwd"), QString("abc123"));
            QCOMPARE(req.formValue("phone_number"), phone.trimmed());
            QCOMPARE(req.formValue("token"), Config::CLIENT_TOKEN);
            QCOMPARE(req.formValue("deviceId"), QString("dev-1"));
            // Looks at the raw body for the field's name, so it counts even when its value is
            // empty. Android alone sends it.
            QCOMPARE(req.body.contains("imei="), platform.startsWith("Android"));
        }
        QCOMPARE(!JsonTruth::isTruthy(CData::userHandshakeData.value("us")), upgraded);
        // The form goes away through a deferred deletion, which settle() doesn't run. Without this
        // line it would still be found after a successful upgrade.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(upgradeForms().isEmpty(), upgraded);
        if (upgraded) {
            // No stored record: the session's own is kept and stored.
            QCOMPARE(CData::userInfo.toObject().value("username").toString(), QString("ban_moi"));
            // The new name is written into the session's record, but the access token stays, so
            // the player remains signed in.
            QCOMPARE(CData::userInfo.toObject().value("access_token").toString(), QString("tok-1"));
            QCOMPARE(CData::userHandshakeData.value("uname").toString(), QString("ban_moi"));
            QCOMPARE(SignInStore::signedInData().toObject().value("username").toString(), QString("ban_moi"));
            // Besides the session, the login is saved on the device with the trimmed password.
            const auto saved = SignInStore::localLogin();
            QVERIFY(saved);
            QCOMPARE(saved->pwd, QString("abc123"));
            QVERIFY(!V::isShowingRegister);
        } else {
            // After a failure the form stays under the dialog with its input frozen; closing the
            // dialog must free it so the player can correct the entry.
            QVERIFY(form->inputUsername->isFrozen());
            topDialog()->close_clickHandler();
            f.settle();
            QVERIFY(!form->inputUsername->isFrozen());
            // A form that was not upgraded doesn't remove itself, so the test deletes it.
            delete form;
        }
    }
};

QTEST_MAIN(TestAccount)
#include "tst_account.moc"
