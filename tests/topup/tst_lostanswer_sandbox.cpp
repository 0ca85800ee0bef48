// Money and account requests whose answer is lost, against the sandbox: it
// reads the request and closes the connection (a web service) or the game
// link without answering. Each request reaches the sandbox once, the player
// sees the failure of that road, and neither the app nor the sandbox credits
// anything.

#include "FakeStoreBilling.h"
#include "HubFixture.h"
#include "SandboxControl.h"

#include "Device.h"
#include "android/AndroidPayment.h"
#include "components/CTextInput.h"
#include "platform/PhotoPicker.h"
#include "socket/EventVariants.h"
#include "support/JsonTruth.h"
#include "topup/GiftCode.h"
#include "topup/PurchaseCheckList.h"
#include "topup/TopupBankItem.h"
#include "topup/TopupCardItem.h"
#include "topup/TopupRules.h"
#include "topup/TopupTabbedView.h"
#include "views/PersonalMenu.h"
#include "views/stage/Label.h"
#include "views/stage/VGroup.h"
#include "views/user/AccountCheck.h"
#include "views/user/ChangePlayerName.h"
#include "views/user/UpgradeAccount.h"
#include "views/user/UserAvatar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// Returns false once the time is up, so a condition that is never true makes it a plain delay, as
// lostAnswer() uses it.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    return HubFixture::waitSettling(condition, timeoutMs);
}

// The balance as the app holds it, from the handshake data. account() gives the sandbox's own
// figure; lostAnswer() compares both.
qint64 coins()
{
    return qint64(CData::userHandshakeData.value("cc").toDouble());
}

// A picker that hands over a plain picture at once.
struct PlainPicture : PhotoPicker
{
    bool isPickAvailable() const override { return true; }
    // Answers before pick() returns, so the caller's callback runs inside its own call.
    void pick(Done done) override
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        done({Status::Picked, picture});
    }
    bool isCameraAvailable() const override { return false; }
    void capture(const QString &, Done done) override { done({Status::Unsupported, {}}); }
};
} // namespace

// lostAnswer() is the frame for every row: it signs in, enters the lobby, arms the sandbox to lose
// one answer, runs the road named by the row and then counts requests and coins. A road only
// starts its request and checks the screen and the sandbox's records for that kind of purchase or
// change. Roads over the game link end in a reconnection without a dialog; roads over the web end
// in a failure message.
class TestLostAnswerSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    // A member because PhotoPicker keeps being pointed at it after the road has returned, until
    // cleanup() takes it away.
    PlainPicture picker;
    // Set by lostAnswer() after signing in; account(), reconnected() and several roads look the
    // player up by it.
    QString uid;

    // Each road starts its request and checks what the player sees once the
    // answer is lost.
    using Road = void (TestLostAnswerSandbox::*)();

    // Asks the sandbox afresh on each call, so it can be read before and after a road. An unknown
    // uid gives an empty object, whose "cc" reads as 0.
    QJsonObject account()
    {
        for (const QJsonValue a : sandbox->state()["accounts"].toArray())
            if (a["uid"].toString() == uid)
                return a.toObject();
        return {};
    }
    TopupTabbedView *openTopup()
    {
        auto *view = new TopupTabbedView;
        CPopUp::addAndShowPopUp(view);
        HubFixture::settle(5);
        // Null when the view did not stay on the pop-up stack; the roads check for that before
        // using it.
        return CPopUp::isOnStack(view) ? view : nullptr;
    }
    // The lost link is made again and its handshake takes the wait away.
    bool reconnected()
    {
        // Both halves are needed: the loading dialog must be gone and the sandbox must count
        // exactly one link for this player, not none while the link is down nor two while an old
        // one lingers.
        return waitFor([this] { return !V::isLoadingDialogShowing && sandbox->linksOf(uid).size() == 1; }, 15000);
    }

    // The card goes over the game link, so losing the answer looks like a lost connection: the
    // wait appears, the link returns and no error is shown. No card in the sandbox's bank may be
    // marked used.
    void card()
    {
        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        QCOMPARE(view->currentState(), TopupTabbedView::STATE_CARD);
        view->cardTiles.at(0)->dispatchEvent(QStringLiteral("click"));
        view->serial->setText("10000000001");
        view->code->setText("200000000001");
        view->submitCard();
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(reconnected());
        QVERIFY(!HubFixture::topDialog());
        for (const QJsonValue c : sandbox->call("GET", "/control/bank").json["cards"].toArray())
            QVERIFY(!c["used"].toBool());
    }
    void manualCard()
    {
        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        view->setCurrentState(TopupTabbedView::STATE_CARD_MANUAL);
        // Entering this state first sends the check that manualCheck() loses. Here only the later
        // submission is to be lost, so the form must have appeared before anything is typed.
        QVERIFY(waitFor([view] { return !V::isLoadingDialogShowing && view->cardGroup->isVisible(); }));
        view->cardTiles.at(0)->dispatchEvent(QStringLiteral("click"));
        view->serial->setText("123456789");
        view->code->setText("987654321012");
        view->submitManual();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && HubFixture::topDialog(); }));
        QCOMPARE(HubFixture::topDialog()->message(), TopupRules::TRY_LATER);
        QCOMPARE(HubFixture::topDialog()->currentState(), QStringLiteral("state_error"));
        QVERIFY(sandbox->call("GET", "/control/bank").json["manual"][uid].toArray().isEmpty());
    }
    // Changing the state is the whole request. Its failure appears as text inside the view, in
    // place of the card form, and not as a dialog.
    void manualCheck()
    {
        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        view->setCurrentState(TopupTabbedView::STATE_CARD_MANUAL);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(view->errorLabel->isVisible());
        QCOMPARE(view->errorLabel->text(), TopupRules::TRY_LATER);
        QVERIFY(!view->cardGroup->isVisible());
    }
    void giftCode()
    {
        // A guarded pointer, so that the last check can tell a form that is still open from one
        // deleted during the reconnection.
        QPointer<GiftCode> form = GiftCode::open();
        form->input->setText("keldora2024");
        form->submit_clickHandler();
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(reconnected());
        QVERIFY(!HubFixture::topDialog());
        QVERIFY(form && V::isShowingGiftCode);
        // The code must not be spent on anyone, since no reward reached the player.
        for (const QJsonValue g : sandbox->call("GET", "/control/bank").json["giftCodes"].toArray())
            QVERIFY(g["usedBy"].toArray().isEmpty());
    }
    void storeReceipt()
    {
        Device::setManufacturer("Android 13");
        // The fake store answers only when told to, in the order the payment code expects:
        // initialisation, restore, then purchase.
        FakeStoreBilling store;
        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        view->setCurrentState(TopupTabbedView::STATE_BANK);
        // The tile sits two levels down: the first child of the list's first child. A change to
        // that nesting makes the cast null and the next check fail.
        auto *tile = qobject_cast<TopupBankItem *>(
            qobject_cast<DisplayObject *>(view->bankTiles->displayChildren().at(0))->displayChildren().at(0));
        QVERIFY(tile);
        tile->click_handler();
        store.answer(StoreBilling::Result::InitSuccess);
        store.answer(StoreBilling::Result::RestoreSuccess, "[]");
        // The sandbox signs a receipt for exactly this tile's product. Its data and signature are
        // repacked under the names the purchase result uses.
        const QJsonObject receipt = sandbox->call("POST", "/control/bank/sign", {{"productId", tile->productId}}).json;
        const QJsonObject result{{"receipt", receipt["data"]}, {"signature", receipt["signature"]}};
        store.answer(StoreBilling::Result::PurchaseSuccess,
                     QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)));
        QVERIFY(reconnected());
        QVERIFY(!HubFixture::topDialog());
        // Kept for the next lobby, which sends it with the same id.
        QCOMPARE(PurchaseCheckList::load(uid).size(), 1);
        // No order was recorded either, so the receipt kept on the device is still the one trace
        // of the purchase.
        QVERIFY(sandbox->call("GET", "/control/bank").json["orders"].toArray().isEmpty());
    }
    // The failed request must leave the guest a guest on both sides: the handshake data keeps its
    // "us" value, the form stays open, and the sandbox still lists the account as a guest.
    void upgrade()
    {
        auto *form = new UpgradeAccount;
        V::rootContainer->addChild(form);
        form->inputUsername->setText("chinh_thuc_2");
        form->inputPassword->setText("mk789");
        form->inputPhone->setText("0912345678");
        form->submit_clickHandler();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && HubFixture::topDialog(); }));
        QCOMPARE(HubFixture::topDialog()->message(),
                 QStringLiteral("Đăng ký không thành công\nVui lòng kiểm tra lại thông tin đăng ký"));
        QVERIFY(JsonTruth::isTruthy(CData::userHandshakeData.value("us")));
        QVERIFY(V::isShowingRegister);
        QVERIFY(account()["guest"].toBool());
    }
    void avatarUpload()
    {
        PhotoPicker::setInstance(&picker);
        // Remembered before the upload, so that a new picture adopted without a confirmed answer
        // would be noticed.
        const QJsonValue avatar = CData::userHandshakeData.value("avatar");
        auto *form = new UserAvatar;
        CPopUp::addAndShowPopUp(form);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        form->pickButton_clickHandler();
        // Waits the form's own delay between picking and saving.
        HubFixture::settle(UserAvatar::FIT_DELAY_MS);
        form->save_clickHandler();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && HubFixture::topDialog(); }));
        QCOMPARE(HubFixture::topDialog()->message(), UserAvatar::FAILED);
        // The form stays open with the old avatar still in the handshake data, and the sandbox has
        // stored no image.
        QVERIFY(CPopUp::isOnStack(form));
        QCOMPARE(CData::userHandshakeData.value("avatar"), avatar);
        QVERIFY(sandbox->state()["shares"].toArray().isEmpty());
    }
    void deviceCheck()
    {
        HubFixture::lobby()->showPersonalMenu_clickHandler();
        // The menu needs its fade time, plus 20 ms to spare, before one of its entries is used.
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        HubFixture::lobby()->personalMenu->changeName_clickHandler();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && HubFixture::topDialog(); }));
        QCOMPARE(HubFixture::topDialog()->message(), AccountCheck::NETWORK_ERROR);
        // The name form opens only behind a successful account check, so a lost answer must keep
        // it closed.
        QVERIFY(!qobject_cast<ChangePlayerName *>(CPopUp::topPopUp()));
    }

    // The keys must match the row names in lostAnswer_data() letter for letter. A name not found
    // here gives a null member pointer, which lostAnswer() would then call.
    static QHash<QString, Road> roads()
    {
        return {
            {"card", &TestLostAnswerSandbox::card},
            {"manual card", &TestLostAnswerSandbox::manualCard},
            {"manual card check", &TestLostAnswerSandbox::manualCheck},
            {"gift code", &TestLostAnswerSandbox::giftCode},
            {"store receipt", &TestLostAnswerSandbox::storeReceipt},
            {"guest upgrade", &TestLostAnswerSandbox::upgrade},
            {"avatar upload", &TestLostAnswerSandbox::avatarUpload},
            {"device account check", &TestLostAnswerSandbox::deviceCheck},
        };
    }

private slots:
    // One sandbox serves all rows. If it cannot be reached, QtTest runs none of them.
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        QString error;
        QVERIFY2(HubFixture::startOnSandbox(*sandbox, &error), qPrintable(error));
        // Announcements and the event list are turned off so that topDialog() and the pop-up stack
        // show only what the road itself brought up.
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
        Config::REMOTE_CONFIG.insert("show_event_list", false);
        Device::setManufacturer("Linux");
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        Device::setManufacturer(QString());
        // Ends whatever the store road left pending, so that the next row's purchase does not find
        // it.
        AndroidPayment::reset();
        PhotoPicker::setInstance(nullptr);
    }

    // Each row fills either event or path, and lostAnswer() takes the empty one as the sign to use
    // the other.
    void lostAnswer_data()
    {
        // The row's name is its road.
        QTest::addColumn<bool>("guest");
        // The sandbox's rule, on the game link or a web path.
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("path");

        QTest::newRow("card") << false << "game bank" << QString();
        QTest::newRow("manual card") << false << QString() << "/card/add";
        QTest::newRow("manual card check") << false << QString() << "/card/check";
        QTest::newRow("gift code") << false << "game event" << QString();
        QTest::newRow("store receipt") << false << "game bank mobile" << QString();
        QTest::newRow("guest upgrade") << true << QString() << "/game/upgrade";
        QTest::newRow("avatar upload") << false << QString() << "/game/share/image_upload";
        QTest::newRow("device account check") << false << QString() << "/device/account_check";
    }

    void lostAnswer()
    {
        QFETCH(bool, guest);
        QFETCH(QString, event);
        QFETCH(QString, path);
        if (guest)
            sandbox->addAccount({{"username", "khach_mat"}, {"guest", true}, {"cc", 77000}});
        uid = HubFixture::signIn(*sandbox, guest ? QStringLiteral("khach_mat") : QStringLiteral("tester"));
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        const qint64 before = coins();
        // The same balance as seen by the sandbox. Both are read before the rule is armed, since
        // either side alone could be credited by mistake.
        const double held = account()["cc"].toDouble();

        // Armed only after the lobby is up, so signing in cannot use up the rule. It applies once:
        // a repeated request would be answered normally and show up in the log or in the balances.
        const bool ruled =
            event.isEmpty() ? sandbox->answerWeb({{"path", path}, {"drop", true}, {"times", 1}})
                            : sandbox->answerEvent({{"key", event}, {"noReply", true}, {"close", true}, {"times", 1}});
        QVERIFY(ruled);
        // Drops the traffic of signing in and entering the lobby, which would otherwise be counted
        // below.
        QVERIFY(sandbox->clearLog());
        (this->*roads().value(QString::fromLatin1(QTest::currentDataTag())))();
        // A failed check inside a road returns only from that road, so this function has to stop
        // by itself.
        if (QTest::currentTestFailed())
            return;

        // A request sent again would be in the log by now.
        waitFor([] { return false; }, 500);
        // Web requests are found by their path, game link messages by their name and only in the
        // incoming direction.
        const QString sent = event.isEmpty() ? "kind=web&path=" + path : "kind=socket&dir=in&name=" + event;
        int requests = 0;
        // "game event" carries more than gift codes, so there an entry adds 1 only if its type is
        // GIFT_CODE and 0 otherwise. For the other rows each matching entry adds 1.
        for (const QJsonValue r : sandbox->log(sent))
            requests += event != "game event" || r["body"]["type"].toInt() == GAME_EVENT::GIFT_CODE;
        QCOMPARE(requests, 1);
        QCOMPARE(coins(), before);
        QCOMPARE(account()["cc"].toDouble(), held);
    }
};

// Needs the full GUI application, since the roads work on real views and pop-ups.
QTEST_MAIN(TestLostAnswerSandbox)
#include "tst_lostanswer_sandbox.moc"
