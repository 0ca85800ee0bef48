// The wallet as a player against the sandbox: scratch cards credited once,
// a manual card through the service's hook, a store receipt whose reply is
// held back and sent again at the next lobby, a gift code twice, and an
// exchange of Bảo for VIP points. Pictures of each face go to the
// screenshot folder.

#include "FakeStoreBilling.h"
#include "HubFixture.h"
#include "SandboxControl.h"
#include "StageTest.h"

#include "Common.h"
#include "Device.h"
#include "android/AndroidPayment.h"
#include "components/CTextInput.h"
#include "components/ColoredButton.h"
#include "topup/GiftCode.h"
#include "topup/PurchaseCheckList.h"
#include "topup/TopupBankItem.h"
#include "topup/TopupCardItem.h"
#include "topup/TopupTabbedView.h"
#include "views/base/core/ViewNavigator.h"
#include "views/regions/Regions.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"
#include "views/stage/Stage.h"
#include "views/stage/VGroup.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"
#include "views/user/ChangePlayerName.h"
#include "views/user/UserShortInformation.h"
#include "views/vip/UserVipExchange.h"
#include "views/vip/UserVipInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// Longest wait in milliseconds for one step. waitFor() returns as soon as its condition holds, so
// the full time is spent only when a step fails.
constexpr int WaitMs = 10000;
// One bot, waiting.
const QString kOneBot = QStringLiteral("6b656c646f72613001010102");

// Settles the fixture before each look at the condition and gives false on timeout. Callers wrap
// it in QVERIFY, which makes the missed step itself the failure instead of a later comparison.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = WaitMs)
{
    // qWaitFor keeps the event loop running between checks; replies from the sandbox and the
    // client's own timers could not arrive during a blocking sleep.
    return QTest::qWaitFor(
        [&] {
            HubFixture::settle(5);
            return condition();
        },
        timeoutMs);
}

// The balance as the client holds it, not as the sandbox does. JSON numbers are doubles, exact for
// whole sums up to 2^53, and a missing field reads as 0. Tests therefore compare with a value read
// earlier and not with a fixed sum.
qint64 coins()
{
    return qint64(CData::userHandshakeData.value("cc").toDouble());
}

// A dialog on top once the wait is over.
DialogOnTop answered()
{
    // A dialog left over from an earlier step would satisfy this wait at once, so the tests close
    // their dialogs before sending the next request. On timeout the result wraps a null dialog.
    if (!waitFor([] { return !V::isLoadingDialogShowing && HubFixture::topDialog(); }))
        return DialogOnTop(nullptr);
    return HubFixture::topDialog();
}
} // namespace

// One sandbox serves the whole class, while init() starts the fixture on it and signs in ahead of
// each test. The tests check both sides: what the client shows in its records and labels, and what
// the sandbox reports through its log and control calls.
class TestTopupSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    // Account signed in by init() for the running test. Control calls name it, and the kept
    // purchases are loaded under it.
    QString uid;


    // The fixture belongs to the caller and has to live as long as the test uses the lobby. False
    // means that the lobby did not appear in time.
    bool enterLobby(HubFixture &f)
    {
        f.makeTcpHub();
        // The view's name and the lobby object are both required, because later steps read labels
        // through HubFixture::lobby().
        if (!waitFor([this] { return V::currentView == QLatin1String("Regions") && HubFixture::lobby(); }))
            return false;
        // Lets the slide run out, so that the forms opened next and their pictures meet a view at
        // rest.
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        return true;
    }
    // Returns a borrowed pointer to the form on the pop-up stack, or null if it is not there after
    // settling. Callers check it before touching the form's fields.
    TopupTabbedView *openTopup()
    {
        auto *view = new TopupTabbedView;
        CPopUp::addAndShowPopUp(view);
        HubFixture::settle(5);
        return CPopUp::isOnStack(view) ? view : nullptr;
    }
    // The tiles' pictures from the web are in, or have failed.
    static void settlePictures()
    {
        // The condition stays false, so this is a fixed pause of 300 ms with the event loop
        // running. The false result is expected and dropped.
        waitFor([] { return false; }, 300);
    }
    // Stops at the first pop-up that is not reported as a dialog, so the top-up form underneath
    // stays open for the next card. Use CPopUp::removeAllPopUp() where the form has to go too.
    static void closeDialogs()
    {
        while (HubFixture::topDialog())
            CPopUp::closeTopPopUp();
    }
    // Leaves the provider alone: a test has to click a card tile first, and that choice then holds
    // for the cards sent after it.
    void useCard(TopupTabbedView *view, const QString &serial, const QString &code)
    {
        view->serial->setText(serial);
        view->code->setText(code);
        view->submitCard();
    }

private slots:
    // Qt Test runs this once before the first test. If it fails, the tests are not run, so none of
    // them needs to check the sandbox pointer.
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    // Runs before each test; a failure here makes Qt Test skip that test and go on to the next.
    void init()
    {
        QString error;
        QVERIFY2(HubFixture::startOnSandbox(*sandbox, &error), qPrintable(error));
        uid = HubFixture::signIn(*sandbox);
        // The tests read whichever dialog is on top, so announcements are marked as shown and
        // their list is emptied before a lobby opens.
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
        // A desktop by default. The tests that need the Android store set another value before
        // they make their fixture.
        Device::setManufacturer("Linux");
    }
    // Runs after a failed test as well, so a manufacturer or store state set by one test does not
    // reach the next.
    void cleanup()
    {
        Device::setManufacturer(QString());
        AndroidPayment::reset();
    }

    // Good, used and wrong cards; the lobby's strip shows the new balance.
    void scratchCards()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        // Later checks are relative to this sum: the good card adds 55000 and the two refused ones
        // add nothing.
        const qint64 before = coins();
        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        QCOMPARE(view->currentState(), TopupTabbedView::STATE_CARD);
        // The label is filled once the rate arrives, hence the wait. The 10 percent explains the
        // amounts below: a 50000 card gives 50000 + 5000 = 55000.
        QVERIFY(waitFor([view] { return view->vipExchangeRateLabel->text().contains("Khuyến mãi: +10%"); }));
        settlePictures();
        saveShot(Stage::instance(), "topup-card");
        view->cardTiles.at(0)->dispatchEvent(QStringLiteral("click"));
        // The code has blanks around it here and none in the second try. The second try is refused
        // as used, so both spellings count as the same card.
        useCard(view, "10000000001", " 200000000001 ");
        Dialog *dialog = answered();
        QVERIFY(dialog);
        QCOMPARE(dialog->message(),
                 QStringLiteral("Nạp bảo thành công!\nSố tiền nạp: 50.000 VNĐ\nTương đương 55.000 bảo."));
        QCOMPARE(coins(), before + 55000);
        // coins() reads the client's record and this reads the label, so a balance that was stored
        // but not redrawn fails here.
        QCOMPARE(HubFixture::lobby()->userShortInformation->userCoin->text(), Common::formatVND(QJsonValue(coins())) + " Bảo");
        saveShot(Stage::instance(), "topup-card-done");
        closeDialogs();

        useCard(view, "10000000001", "200000000001");
        QCOMPARE(answered()->message(), QStringLiteral("Thẻ đã được sử dụng"));
        closeDialogs();
        // A known code with another serial is refused as invalid, not as used: the two values have
        // to belong together.
        useCard(view, "10000000009", "200000000001");
        QCOMPARE(answered()->message(), QStringLiteral("Thẻ không hợp lệ hoặc chọn sai nhà mạng"));
        QCOMPARE(coins(), before + 55000);
        // The card's secrets reach the log as digests only.
        const QJsonArray sent = sandbox->log("kind=socket&dir=in&name=game bank");
        QVERIFY(!sent.isEmpty());
        QVERIFY(sent.first()["body"]["code"].toString().startsWith("sha256:"));
    }

    // The manual service: the form, the card sent, pending, being topped
    // up, then credited, and a locked account.
    void manualCard()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        view->setCurrentState(TopupTabbedView::STATE_CARD_MANUAL);
        // Entering this state can end in the form, the pending face or an error, so the wait is
        // for the form's group and not only for the loading flag.
        QVERIFY(waitFor([view] { return !V::isLoadingDialogShowing && view->cardGroup->isVisible(); }));
        view->cardTiles.at(0)->dispatchEvent(QStringLiteral("click"));
        settlePictures();
        QVERIFY(view->providerInstructImage->hasSource());
        saveShot(Stage::instance(), "topup-card-manual-form");
        view->serial->setText("123456789");
        view->code->setText("987654321012");
        // The same two fields as for scratch cards, but another route: this card shows up in the
        // log as a web request to /card/add and not as a socket event.
        view->submitManual();
        QCOMPARE(answered()->message(),
                 QStringLiteral("Thẻ của quý khách đã được gửi, vui lòng chờ nạp hộ trong ít phút"));
        closeDialogs();
        // Once the card is sent, the pending group takes the place of the form. The checks below
        // make sure that the two are not shown together.
        QVERIFY(waitFor([view] { return !V::isLoadingDialogShowing && view->cardManualWorkingGroup->isVisible(); }));
        QCOMPARE(view->cardManualWorkingStatus->text(), QStringLiteral("Chờ nạp hộ"));
        QVERIFY(view->noticeLabel->isVisible());
        QVERIFY(!view->cardGroup->isVisible());
        saveShot(Stage::instance(), "topup-card-manual-pending");
        // The newest entry is the card just sent. Its code is logged as a digest; for the serial
        // only its presence is checked.
        const QJsonObject add = sandbox->log("kind=web&path=/card/add").last()["form"].toObject();
        QVERIFY(add["code"].toString().startsWith("sha256:"));
        QVERIFY(add.contains("serial"));

        // Leaves the manual tab and comes back, so that the second call is a real change of state
        // and the service is asked again. Each change made through the control call below is
        // followed by this before the face is read.
        const auto reenter = [view] {
            view->setCurrentState(TopupTabbedView::STATE_CARD);
            view->setCurrentState(TopupTabbedView::STATE_CARD_MANUAL);
            return waitFor([] { return !V::isLoadingDialogShowing; });
        };
        QVERIFY(sandbox->call("POST", "/control/bank/manual", {{"uid", uid}, {"status", 2}}).ok());
        QVERIFY(reenter());
        QCOMPARE(view->cardManualWorkingStatus->text(), QStringLiteral("Đang nạp hộ"));
        const qint64 before = coins();
        QVERIFY(sandbox->call("POST", "/control/bank/manual", {{"uid", uid}, {"credit", true}}).ok());
        // The credit reaches the balance without the tab being entered again. The wait asks only
        // for a rise, so the test does not depend on the amount.
        QVERIFY(waitFor([before] { return coins() > before; }));
        // The credited card no longer counts as pending, so the form is offered again.
        QVERIFY(reenter());
        QVERIFY(view->cardGroup->isVisible());
        QVERIFY(!view->cardManualWorkingGroup->isVisible());

        // A lock outranks the form: the error label shows the service's message and the card
        // fields stay hidden.
        QVERIFY(sandbox->call("POST", "/control/bank/manual", {{"uid", uid}, {"lock", true}}).ok());
        QVERIFY(reenter());
        QVERIFY(view->errorLabel->isVisible());
        QCOMPARE(view->errorLabel->text(), QStringLiteral("Tài khoản của quý khách đã bị khóa chức năng nạp hộ"));
        QVERIFY(!view->cardGroup->isVisible());
        saveShot(Stage::instance(), "topup-card-manual-locked");
    }

    // A card top-up at a table, then a name change that redraws the
    // player's seat, then leaving: the balance stays the sandbox's.
    void topUpAtATableKeepsTheBalance()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        // No deal meanwhile: the seat record changes only by the top-up.
        QVERIFY(sandbox->call("POST", "/control/clock", {{"manual", true}}).ok());
        // The lambda is needed because a default argument is not part of a function's type: passed
        // directly, waitFor would still want its timeout.
        QVERIFY(HubFixture::joinTable(kOneBot, [](const std::function<bool()> &c) { return waitFor(c); }));
        CPopUp::removeAllPopUp();
        // The balance on the sandbox's side, set against coins() on the client's. An account that
        // is not found gives -1, which cannot be mistaken for an empty balance of 0.
        const auto held = [this] {
            for (const QJsonValue a : sandbox->state()["accounts"].toArray())
                if (a["uid"].toString() == uid)
                    return qint64(a["cc"].toDouble());
            return qint64(-1);
        };
        const qint64 before = coins();
        QCOMPARE(held(), before);

        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        view->cardTiles.at(0)->dispatchEvent(QStringLiteral("click"));
        useCard(view, "10000000001", "200000000001");
        QVERIFY(answered());
        QCOMPARE(coins(), before + 55000);
        QCOMPARE(held(), before + 55000);
        CPopUp::removeAllPopUp();
        saveShot(Stage::instance(), "topup-table-card-done");

        auto *form = new ChangePlayerName;
        CPopUp::addAndShowPopUp(form);
        form->inputPlayerName->setText("Tên Sau Khi Nạp");
        form->submit_clickHandler();
        // Lets the form's own submit delay pass before the outcome is looked for.
        HubFixture::settle(ChangePlayerName::SUBMIT_DELAY_MS);
        // The cast gives null both for an empty stack and for another kind of pop-up, so either
        // one counts as the form being gone.
        QVERIFY(waitFor(
            [] { return !V::isLoadingDialogShowing && !qobject_cast<ChangePlayerName *>(CPopUp::topPopUp()); }));
        const UserPlaying *seat = V::tableView->getUserByAccountId(uid);
        QVERIFY(seat);
        QCOMPARE(seat->userName->text(), QStringLiteral("Tên Sau Khi Nạp"));
        QCOMPARE(coins(), held());
        // The seat has just been redrawn for the new name. If it were drawn from a record older
        // than the top-up, it would show a sum 55000 too low here while the name was already
        // right.
        QCOMPARE(seat->userCoin->text(), Common::formatVND(QJsonValue(held())));
        QCOMPARE(V::tableView->userShortInformation()->userCoin->text(), Common::formatVND(QJsonValue(held())));
        CPopUp::removeAllPopUp();
        saveShot(Stage::instance(), "topup-table-renamed");

        V::tableView->leftTableButton_clickHandler();
        // Leaving is complete when the table view pointer is null, so nothing below may use
        // V::tableView or the seat.
        QVERIFY(waitFor([] { return !V::tableView && !V::isLoadingDialogShowing; }));
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(coins(), held());
        QCOMPARE(coins(), before + 55000);
        // The sandbox outlives this test, so its clock is set running again for the tests that
        // follow.
        QVERIFY(sandbox->call("POST", "/control/clock", {{"manual", false}}).ok());
    }

    // The other tabs' faces; the SMS rows of the first provider.
    void smsAndStoreTabs()
    {
        // Replaces the desktop value from init() and has to come before the lobby and the form are
        // made.
        Device::setManufacturer("Android 13");
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        view->setCurrentState(TopupTabbedView::STATE_SMS);
        view->smsTiles.at(0)->dispatchEvent(QStringLiteral("click"));
        QCOMPARE(view->smsRows.size(), 3);
        saveShot(Stage::instance(), "topup-sms");
        view->setCurrentState(TopupTabbedView::STATE_BANK);
        QCOMPARE(view->bankTileCount, 6);
        settlePictures();
        saveShot(Stage::instance(), "topup-bank");
    }

    // A purchase whose reply is held back stays kept; the lobby made again
    // sends it with the same id, and the server credits it once.
    void heldBackReceiptSentAgain()
    {
        Device::setManufacturer("Android 13");
        FakeStoreBilling store;
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        const qint64 before = coins();
        // Holds back the reply to one event only. The first receipt goes unanswered, and the one
        // sent from the next lobby gets its reply.
        QVERIFY(sandbox->answerEvent(QJsonObject{{"key", "game bank mobile"}, {"noReply", true}, {"times", 1}}));

        TopupTabbedView *view = openTopup();
        QVERIFY(view);
        view->setCurrentState(TopupTabbedView::STATE_BANK);
        auto *tile = qobject_cast<TopupBankItem *>(
            qobject_cast<DisplayObject *>(view->bankTiles->displayChildren().at(0))->displayChildren().at(0));
        QVERIFY(tile);
        tile->click_handler();
        // The click alone only starts the store. The purchase is asked for after the two answers
        // below, in that order; "[]" is a restore that found nothing to hand over.
        QCOMPARE(store.calls, QStringList{"init"});
        QCOMPARE(store.lastKey, Language::ANDROID_IAB_LICENSE_KEY);
        store.answer(StoreBilling::Result::InitSuccess);
        store.answer(StoreBilling::Result::RestoreSuccess, "[]");
        QCOMPARE(store.calls.last(), "purchase:" + tile->productId);
        // The sandbox signs a receipt for the tile's own product, which stands for what the store
        // would return after payment.
        const QJsonObject signedReceipt =
            sandbox->call("POST", "/control/bank/sign", {{"productId", tile->productId}}).json;
        const QJsonObject result{{"receipt", signedReceipt["data"]}, {"signature", signedReceipt["signature"]}};
        store.answer(StoreBilling::Result::PurchaseSuccess,
                     QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)));
        QVERIFY(!sandbox->log("kind=socket&dir=in&name=game bank mobile", 3000).isEmpty());
        // The receipt is in the kept list while its reply is outstanding. Its id is remembered to
        // show that the later sending is the same purchase.
        QCOMPARE(PurchaseCheckList::load(uid).size(), 1);
        const QString id = PurchaseCheckList::load(uid).first()["id"].toString();
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(coins(), before);

        // The app ends before the reply; the next lobby sends it again.
        V::hideLoadingDialog();
        CPopUp::removeAllPopUp();
        // Closing the store makes the next lobby work from what was saved, as a new run would.
        PersistentStore::close();
        // Emptied so that the count of 1 below covers the second sending alone.
        QVERIFY(sandbox->clearLog());
        f.showLobby();
        Dialog *dialog = answered();
        QVERIFY(dialog);
        QVERIFY(dialog->message().startsWith(QStringLiteral("Nạp bảo thành công!\nSố tiền nạp: 22.000 VNĐ")));
        const QJsonArray resent = sandbox->log("kind=socket&dir=in&name=game bank mobile");
        QCOMPARE(resent.size(), 1);
        QCOMPARE(resent.first()["body"]["id"].toString(), id);
        QVERIFY(PurchaseCheckList::load(uid).isEmpty());
        const QJsonObject bank = sandbox->call("GET", "/control/bank").json;
        QCOMPARE(bank["orders"].toArray().size(), 1);
        // The sum comes from the sandbox's single order, so the test holds whatever bonus was
        // added to the 22000.
        const qint64 credited = qint64(bank["orders"][0]["money"].toDouble());
        QCOMPARE(coins(), before + credited);

        // The same receipt once more, as an earlier run kept it under the
        // player's key: the lobby sends it and the server credits nothing.
        closeDialogs();
        const QJsonObject kept =
            PurchaseCheckList::recordOf(result["receipt"].toString(), result["signature"].toString());
        // Written straight under the player's key, past the purchase flow, because the list was
        // emptied when the reply came.
        PersistentStore::save("PURCHASE_CHECK_LIST_" + uid, QJsonArray{kept});
        PersistentStore::close();
        QVERIFY(sandbox->clearLog());
        f.showLobby();
        // The repeated receipt is answered too, and that answer takes it off the list. Without
        // this it would be sent again from each new lobby.
        QVERIFY(answered());
        const QJsonArray again = sandbox->log("kind=socket&dir=in&name=game bank mobile");
        QCOMPARE(again.size(), 1);
        QCOMPARE(again.first()["body"]["id"].toString(), kept["id"].toString());
        QVERIFY(PurchaseCheckList::load(uid).isEmpty());
        QCOMPARE(coins(), before + credited);
        QCOMPARE(sandbox->call("GET", "/control/bank").json["orders"].toArray().size(), 1);
    }

    // A gift code once per account; the form stays for the second try.
    void giftCodeTwice()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        const qint64 before = coins();
        // A QPointer, because the form may be deleted once the code is accepted; it then turns
        // null instead of dangling.
        QPointer<GiftCode> form = GiftCode::open();
        // Lower case with blanks here, upper case without them below. The second is refused as
        // already taken, so both count as one code.
        form->input->setText(" keldora2024 ");
        HubFixture::settle(5);
        saveShot(Stage::instance(), "giftcode");
        form->submit_clickHandler();
        QCOMPARE(answered()->message(), QStringLiteral("Chúc mừng quý khách nhận được 50.000 Bảo"));
        QVERIFY(!form || !V::rootContainer->containsChild(form));
        // Waited for separately, since the message on screen does not prove that the new balance
        // has arrived.
        QVERIFY(waitFor([before] { return coins() == before + 50000; }));
        closeDialogs();

        form = GiftCode::open();
        form->input->setText("KELDORA2024");
        form->submit_clickHandler();
        QCOMPARE(answered()->message(), QStringLiteral("Quý khách đã nhận quà của mã này rồi"));
        // A refusal leaves the form and its flag in place, unlike the success above, so the player
        // can correct the code.
        QVERIFY(form && V::isShowingGiftCode);
        QCOMPARE(coins(), before + 50000);
        saveShot(Stage::instance(), "giftcode-refused");
    }

    // Bảo for points: the offer taken, the record asked again, the level
    // reached; the VIP table from the content host.
    void exchange()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        const qint64 before = coins();
        UserVipExchange::openForPlayer();
        // The form does not have to be there when openForPlayer() returns, so its pointer is taken
        // only after this wait.
        QVERIFY(waitFor([] { return qobject_cast<UserVipExchange *>(CPopUp::topPopUp()); }));
        auto *form = qobject_cast<UserVipExchange *>(CPopUp::topPopUp());
        QCOMPARE(form->offerButtons.size(), 4);
        QVERIFY(form->offerButtons.at(1)->isEnabled());
        QVERIFY(!form->offerButtons.at(3)->isEnabled());
        saveShot(Stage::instance(), "vip-exchange");
        form->exchange_clickHandler(0);
        // The first dialog asks for confirmation and is there as soon as the offer is clicked. The
        // dialog waited for next carries the result.
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(waitFor([] { return HubFixture::topDialog(); }));
        QCOMPARE(HubFixture::topDialog()->message(), QStringLiteral("Quý khách đã đổi thành công 10 điểm VIP"));
        // Dialog, record and balance are waited for one by one. The first offer gives 10 points
        // for 10000, and the level in the form's record becomes VIP1.
        QVERIFY(waitFor([form] { return form->info.value("vip").toObject().value("c") == QJsonValue("VIP1"); }));
        QVERIFY(waitFor([before] { return coins() == before - 10000; }));
        closeDialogs();
        saveShot(Stage::instance(), "vip-exchange-done");

        form->tableButton->dispatchEvent(QStringLiteral("click"));
        auto *info = qobject_cast<UserVipInfo *>(CPopUp::topPopUp());
        QVERIFY(info);
        QVERIFY(waitFor([info] { return info->tablePicture->hasSource(); }));
        saveShot(Stage::instance(), "vip-info");
    }
};

// The views under test need a GUI application object, which this macro creates before running the
// class.
QTEST_MAIN(TestTopupSandbox)
#include "tst_topup_sandbox.moc"
