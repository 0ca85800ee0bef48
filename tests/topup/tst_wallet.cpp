// The wallet's forms on a stage with the server link recorded: the gift-code
// form, the VIP pop-ups, the kept store receipts, and the top-up screen's
// tabs and card forms.

#include "DialogOnTop.h"
#include "FakeStoreBilling.h"
#include "LobbySends.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "Device.h"
#include "V.h"
#include "android/AndroidPayment.h"
#include "base/PersistentStore.h"
#include "components/CTextInput.h"
#include "components/ColoredButton.h"
#include "topup/GiftCode.h"
#include "topup/Payment.h"
#include "topup/PurchaseCheckList.h"
#include "topup/TopupCardItem.h"
#include "topup/TopupTabItem.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"
#include "views/base/BasicGroup.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/VGroup.h"
#include "views/vip/UserVipExchange.h"
#include "views/vip/UserVipInfo.h"
#include "views/vip/VipStatus.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each call builds a new helper, so the tests call this again after every reply or close instead
// of keeping an earlier result.
DialogOnTop topDialog()
{
    return {};
}

// Text that does not parse comes back as an empty object and not as an error, so a slip in a
// literal shows up as a failed comparison in the test that uses it.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Depth-first search for the first item of type T below root; root itself is not tested. A child
// is tested before its own children, and its whole subtree before its next sibling. Gives nullptr
// when nothing matches.
template <typename T> T *childOf(QGraphicsItem *root)
{
    for (QGraphicsItem *c : root->childItems()) {
        if (auto *t = dynamic_cast<T *>(c))
            return t;
        // T appears in the result type alone and cannot be deduced from the argument, so the
        // recursive call has to name it.
        if (T *t = childOf<T>(c))
            return t;
    }
    return nullptr;
}

// The payment record of these tests.
QJsonObject payment()
{
    // An unset variable or an unreadable file ends as an empty object here; init() checks for that
    // and stops the test before it runs on an empty payment record.
    QFile file(qEnvironmentVariable("KELDORA_SOURCE_DIR") + QStringLiteral("/tests/topup/wallet-payment.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

// Drives the wallet forms through their handlers and events, then reads what LobbySends recorded
// and plays the server by calling the reply of a recorded send. The app's state sits in statics
// (CData, Config, V, Device), which outlive a test, so init() sets them anew and cleanup() takes
// down what a test left up. A test that changes uid, cc or the payment record can therefore leave
// them changed.
class TestWallet : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Made before the stage and dropped after it, so the stage lives wholly within the time set up
    // here.
    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    std::unique_ptr<LobbySends> sends;
    // Holds the forms under test and is also V::rootContainer. It is a plain pointer: cleanup()
    // deletes it, so a test must not.
    BasicGroup *root = nullptr;

    // Runs the pending events once before handing the form back, so a test starts with whatever
    // the opening had queued already done.
    GiftCode *openGiftCode()
    {
        GiftCode *form = GiftCode::open();
        QApplication::processEvents();
        return form;
    }
    // The view is handed to the pop-up stack and is not deleted by the tests. A caller that
    // expects the screen to close itself should keep it in a QPointer, as giftCodeOnly() does.
    TopupTabbedView *openTopup()
    {
        auto *view = new TopupTabbedView;
        CPopUp::addAndShowPopUp(view);
        QApplication::processEvents();
        return view;
    }

private slots:
    void initTestCase()
    {
        // Every asset request is answered at once as failed with no data, so the tests depend on
        // no picture and no network.
        Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
    }
    void init()
    {
        // Named after the test function, so receipts kept by one test are not found by another.
        // The rows of one data-driven test share a file.
        PersistentStore::setLocation(dir.filePath(QStringLiteral("store-%1.json").arg(QTest::currentTestFunction())));
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(800, 480);
        root = new BasicGroup;
        root->setSize(800, 480);
        stage->stage->appRoot()->addChild(root);
        V::rootContainer = root;
        sends = std::make_unique<LobbySends>();
        // The tests lean on these values: uid is sent as aid and selects the list of kept
        // receipts, cc is the balance that opens the VIP offers, and account_code ends the SMS
        // text.
        CData::userHandshakeData = {{"uid", "u1"}, {"cc", 100000}, {"account_code", "KD12AB"}};
        // View states are static and would otherwise carry over from the test before.
        CData::regionsViewState = ViewState();
        CData::roomsViewState = ViewState();
        Config::REMOTE_CONFIG = {};
        Config::PAYMENT = payment();
        // A failure in init() makes Qt Test skip the test function, so the message points here and
        // not at some later missing tab.
        QVERIFY(!Config::PAYMENT.isEmpty());
        // A desktop by default; purchaseKeptUntilAnswered() switches to Android for the store
        // path.
        Device::setManufacturer(QStringLiteral("Linux"));
    }
    // Runs after a failed test too. A failed QVERIFY or QCOMPARE returns from the test at once, so
    // anything a test would have to undo at its own end belongs here.
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        sends.reset();
        AndroidPayment::reset();
        Device::setManufacturer(QString());
        // root was added under the stage's appRoot, so it goes while the stage still stands.
        delete root;
        root = nullptr;
        stage.reset();
        time.reset();
        PersistentStore::close();
    }

    // Blank codes are refused before anything goes; a code goes trimmed,
    // at the top level of the body; the reply decides what shows.
    void giftCodeRefusesBlankAndSendsTrimmed()
    {
        GiftCode *form = openGiftCode();
        QVERIFY(V::isShowingGiftCode);
        QCOMPARE(form->input->maxChars(), GiftCode::MAX_CHARS);
        // Space, tab and line break together count as no code at all.
        form->input->setText(QStringLiteral(" \t\n"));
        form->submit_clickHandler();
        QCOMPARE(sends->sent.size(), 0);
        // The input stays frozen for as long as the message is up, and closing the message is what
        // frees it.
        QVERIFY(form->input->isFrozen());
        QCOMPARE(topDialog()->message(), GiftCode::EMPTY_CODE);
        QCOMPARE(topDialog()->title(), QString());
        CPopUp::closeTopPopUp();
        QVERIFY(!form->input->isFrozen());

        form->input->setText(QStringLiteral("  TALA100K "));
        // The enter key must take the same path as the button. The count of 1 below also shows
        // that the earlier blank attempt left nothing behind.
        form->input->dispatchEvent(QStringLiteral("enter"));
        QCOMPARE(sends->sent.size(), 1);
        // The whole body is compared, so an extra field fails too. The code stands beside type
        // here, while the VIP exchange puts its code inside params.
        QCOMPARE(sends->last("game event").body, json(R"({"type": 11, "code": "TALA100K"})"));
        QVERIFY(V::isLoadingDialogShowing);
    }

    // An empty dialog column means no dialog may appear; error tells whether the dialog goes
    // without a title. The flag s arrives as a boolean in some rows and as 1 or 0 in others, and
    // both must be read alike.
    void giftCodeReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("error");
        QTest::newRow("granted") << QByteArray(R"({"data":{"s":true,"message":"Nhận 5.000 Bảo"}})") << true
                                 << "Nhận 5.000 Bảo" << false;
        QTest::newRow("refused") << QByteArray(R"({"data":{"s":false,"message":"Mã đã dùng"}})") << false
                                 << "Mã đã dùng" << true;
        // Without a data object there is no flag to read; the row expects a refusal with the
        // NO_DATA text and the form left open.
        QTest::newRow("no data") << QByteArray(R"({"code":500})") << false << GiftCode::NO_DATA << true;
        QTest::newRow("granted without text") << QByteArray(R"({"data":{"s":1}})") << true << "" << false;
        QTest::newRow("refused without text")
            << QByteArray(R"({"data":{"s":0}})") << false << GiftCode::NO_DATA << true;
    }
    void giftCodeReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, closed);
        QFETCH(QString, dialog);
        QFETCH(bool, error);
        // An accepted reply may delete the form while events run, and the QPointer then turns null
        // instead of dangling.
        QPointer<GiftCode> form = openGiftCode();
        form->input->setText(QStringLiteral("CODE"));
        form->submit_clickHandler();
        sends->last("game event").reply(json(reply));
        QVERIFY(!V::isLoadingDialogShowing);
        QApplication::processEvents();
        // Closed means either deleted or taken off root. The null test comes first so that a
        // deleted form is not passed on.
        QCOMPARE(!form || !root->containsChild(form), closed);
        QCOMPARE(V::isShowingGiftCode, !closed);
        // Just the "granted without text" row ends here: the form closes and no dialog follows.
        if (dialog.isEmpty()) {
            QCOMPARE(topDialog(), nullptr);
            return;
        }
        QVERIFY(topDialog());
        QCOMPARE(topDialog()->message(), dialog);
        // Refusals come with an empty title, successes with the notice title.
        QCOMPARE(topDialog()->title(), error ? QString() : QStringLiteral("Thông báo"));
        if (!closed) {
            // The code stays for correcting; the input opens with the dialog's close.
            QCOMPARE(form->input->text(), QStringLiteral("CODE"));
            QVERIFY(form->input->isFrozen());
            CPopUp::closeTopPopUp();
            QVERIFY(!form->input->isFrozen());
        }
    }

    // The expected lines are joined with '|' so that one string checks their text, number and
    // order together.
    void vipLines_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("lines");
        QTest::newRow("VIP4") << QByteArray(R"({"vip":{"c":"VIP4","per":10,"kick":true,"expv":520}})")
                              << "Cấp VIP hiện tại của quý khách: VIP4|Quyền lợi thưởng bảo VIP: +10%|"
                                 "Chống đuổi khỏi chiếu: Đã có|Điểm VIP hiện có: 520 Điểm";
        // With vip null the points come from new_vip, so 7 is shown although the level reads as
        // none and the bonus as +0%.
        QTest::newRow("no level, points kept")
            << QByteArray(R"({"vip":null,"new_vip":{"expv":7}})")
            << "Cấp VIP hiện tại của quý khách: Chưa phải là VIP|Quyền lợi thưởng bảo VIP: +0%|"
               "Chống đuổi khỏi chiếu: Chưa có|Điểm VIP hiện có: 7 Điểm";
        QTest::newRow("nothing") << QByteArray("{}")
                                 << "Cấp VIP hiện tại của quý khách: Chưa phải là VIP|Quyền lợi thưởng bảo VIP: +0%|"
                                    "Chống đuổi khỏi chiếu: Chưa có|Điểm VIP hiện có: 0 Điểm";
    }
    // Works on the record alone, with nothing opened on the stage.
    void vipLines()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, lines);
        QCOMPARE(VipStatus::lines(json(info), VipStatus::NO_PROTECTION_INFO).join('|'), lines);
    }

    // The openers ask for the account record; a bad reply says so.
    void vipInfoOpener()
    {
        UserVipInfo::openForPlayer();
        QCOMPARE(sends->last("account event").body, json(R"({"type": 6, "params": {"aid": "u1"}})"));
        sends->last("account event").reply(json(R"({"data":{"status":false}})"));
        QCOMPARE(topDialog()->message(), QStringLiteral("Vui lòng thử lại sau!"));
        // Clears the failure message, so that what is on top after the second reply comes from
        // that reply.
        CPopUp::removeAllPopUp();
        UserVipInfo::openForPlayer();
        sends->last("account event").reply(json(R"({"data":{"status":true,"info":{"vip":{"c":"VIP1","per":2}}}})"));
        // The cast gives null if a plain dialog is on top, so this also tells the info pop-up from
        // the failure message.
        auto *info = qobject_cast<UserVipInfo *>(CPopUp::topPopUp());
        QVERIFY(info);
        QCOMPARE(info->info.value("vip").toObject().value("c").toString(), QStringLiteral("VIP1"));
        QCOMPARE(UserVipInfo::tablePictureUrl(), "http://" + Language::CONTENT_HOST + "/images/vip-table.jpg");
    }

    // Offers open by the balance the app holds (equal counts); an exchange
    // asks first, sends the offer's code, shows msg and rebuilds from the
    // new record, with no wait dialog.
    void vipExchange()
    {
        // The last entry, 5, is not an object and must be skipped, which is why two buttons are
        // expected from three entries.
        Config::REMOTE_CONFIG = json(R"({"vip_exchanged":[
            {"title":"10.000 Bảo đổi 10 điểm","code":"vip10","mimimum_required":10000},
            {"title":"1.000.000 Bảo","code":"vip1m","mimimum_required":1000000}, 5]})");
        // Exactly the first offer's minimum, to pin the comparison as at least and not more than;
        // the second offer needs 1000000 and stays closed.
        CData::userHandshakeData.insert("cc", 10000);
        auto *form = new UserVipExchange(json(R"({"vip":null})"));
        CPopUp::addAndShowPopUp(form);
        QCOMPARE(form->offerButtons.size(), 2);
        QVERIFY(form->offerButtons.at(0)->isEnabled());
        QVERIFY(!form->offerButtons.at(1)->isEnabled());

        form->exchange_clickHandler(0);
        QCOMPARE(topDialog()->message(), QStringLiteral("Quý khách chắc chắn muốn: 10.000 Bảo đổi 10 điểm ?"));
        // Confirming the question is what sends the exchange; the handler called above just asks.
        topDialog()->okButton_clickHandler();
        QCOMPARE(sends->last("game event").body, json(R"({"type": 10, "params": {"code": "vip10"}})"));
        QVERIFY(!V::isLoadingDialogShowing);
        sends->last("game event").reply(json(R"({"data":{"s":true,"msg":"Đã đổi 10 điểm"}})"));
        QCOMPARE(topDialog()->message(), QStringLiteral("Đã đổi 10 điểm"));
        // The balance goes up before the account reply arrives. The form rebuilds its buttons on
        // that reply, so the second offer opens, 2000000 being above its 1000000.
        CData::userHandshakeData.insert("cc", 2000000);
        // The test did not ask for this record: the granted exchange made the form request it.
        sends->last("account event").reply(json(R"({"data":{"status":true,"info":{"vip":{"c":"VIP1","expv":10}}}})"));
        QCOMPARE(form->info.value("vip").toObject().value("c").toString(), QStringLiteral("VIP1"));
        QVERIFY(form->offerButtons.at(1)->isEnabled());

        // A reply without data changes nothing.
        const int asked = sends->count("account event");
        // Skips the question and sends directly. The count of account requests taken before must
        // not move, since a reply without data is no reason to reload the record.
        form->sendExchange(json(R"({"code":"vip10"})"));
        sends->last("game event").reply(json(R"({"code":1})"));
        QCOMPARE(sends->count("account event"), asked);
    }

    // The check list: one per player, kept across runs, emptied by any
    // reply; the start-up check sends silently and leaves other waits alone.
    void keptReceipts()
    {
        Payment payment;
        const QJsonObject first = PurchaseCheckList::recordOf("data-1", "sig-1");
        const QJsonObject second = PurchaseCheckList::recordOf("data-2", "sig-2");
        // The id travels with the record, so a receipt sent again later can be matched to its
        // first sending.
        QCOMPARE(first.value("id").toString().size(), 16);
        payment.saveToCheck(first);
        payment.saveToCheck(second);
        // The list is keyed by uid. data-3 is saved under u2 and has to stay out of everything
        // done for u1 below.
        CData::userHandshakeData.insert("uid", "u2");
        payment.saveToCheck(PurchaseCheckList::recordOf("data-3", "sig-3"));
        CData::userHandshakeData.insert("uid", "u1");
        // Closing the store makes the next load start from the file, as a new run of the app
        // would.
        PersistentStore::close();
        QCOMPARE(PurchaseCheckList::load("u1").size(), 2);

        // Stands for a wait that some other request has put up. The silent check must not take it
        // down when its own replies arrive.
        V::showLoadingDialog();
        // Sends both of u1's records in the order they were saved, each one as the whole body.
        payment.startupCheck();
        QCOMPARE(sends->count("game bank mobile"), 2);
        QCOMPARE(sends->sent.at(0).body, first);
        QCOMPARE(sends->sent.at(1).body, second);
        // A failed re-send: no dialog, record gone, the other wait still up.
        sends->sent.at(1).reply(json(R"({"data":{"success":false,"error":"x"}})"));
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(topDialog(), nullptr);
        QCOMPARE(PurchaseCheckList::load("u1").size(), 1);
        // The replies come in reverse order, so each must remove one record, leaving 1 and then 0.
        // This success also sets cc to current_cost, 150000, and shows res_status, 22000, as
        // 22.000 in the message.
        sends->sent.at(0).reply(
            json(R"({"data":{"success":true,"data":{"current_cost":150000,"res_status":22000,"res_money":20000}}})"));
        QCOMPARE(CData::userHandshakeData.value("cc"), QJsonValue(150000));
        QVERIFY(topDialog()->message().startsWith(QStringLiteral("Nạp bảo thành công!\nSố tiền nạp: 22.000 VNĐ")));
        QVERIFY(PurchaseCheckList::load("u1").isEmpty());
        QCOMPARE(PurchaseCheckList::load("u2").size(), 1);
    }

    // On Android a purchase keeps its receipt before it is sent; no reply
    // leaves it kept, and the next lobby start sends it with the same id.
    void purchaseKeptUntilAnswered()
    {
        FakeStoreBilling store;
        // With autoAnswer on, purchase() gets its receipt within the call. The last part of the
        // test turns it off and gives the store's answer by hand.
        store.autoAnswer = true;
        Device::setManufacturer(QStringLiteral("Android 13"));
        Payment payment;
        payment.purchase("p1");
        QCOMPARE(sends->count("game bank mobile"), 1);
        const QJsonObject sent = sends->last("game bank mobile").body;
        QCOMPARE(sent.value("kind").toString(), QStringLiteral("mobile_payment"));
        QCOMPARE(sent.value("ncc").toString(), QStringLiteral("ANDROID"));
        // The kept record and the sent body are the same object, id included, so a later sending
        // repeats the first one exactly.
        QCOMPARE(PurchaseCheckList::load("u1"), QJsonArray{sent});
        // The pack is consumed although the server has not answered yet; the kept receipt is what
        // covers that gap.
        QVERIFY(store.calls.contains("consume:p1"));
        PersistentStore::close();
        // A new Payment on a reopened store plays the next lobby start: nothing held in memory by
        // the first one can help it.
        Payment().startupCheck();
        QCOMPARE(sends->last("game bank mobile").body.value("id"), sent.value("id"));
        // A refusal is an answer as well and takes the record off the list.
        sends->last("game bank mobile").reply(json(R"({"data":{"success":false}})"));
        QVERIFY(PurchaseCheckList::load("u1").isEmpty());

        // A pack the store still holds goes to the server before it is consumed.
        const QJsonObject held = store.receiptOf("p1");
        store.owned.insert("p1", held);
        payment.purchase("p1");
        // Four in all: the first purchase, the start-up check, and then two from this call, the
        // held receipt followed by the new one.
        QCOMPARE(sends->count("game bank mobile"), 4);
        QCOMPARE(sends->sent.at(sends->sent.size() - 2).body.value("receipt").toObject().value("data"),
                 held.value("receipt"));
        // Neither of the last two sends has been answered, so both receipts are still kept.
        QCOMPARE(PurchaseCheckList::load("u1").size(), 2);

        // A failing store: the failure dialog, nothing kept.
        sends->sent.clear();
        // Empties the list left by the part above; otherwise its two records would hide whether
        // the failing purchase kept one.
        PersistentStore::save(PurchaseCheckList::keyOf("u1"), QJsonArray());
        store.autoAnswer = false;
        AndroidPayment::reset();
        payment.purchase("p1");
        store.answer(StoreBilling::Result::InitError, "no");
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(topDialog()->message(), Payment::FAILED);
        QVERIFY(PurchaseCheckList::load("u1").isEmpty());
    }

    // With nothing else offered the gift-code tab is the only one: the
    // screen closes at once and the form opens.
    void giftCodeOnly()
    {
        Config::PAYMENT = json(R"({"card":{"show":false},"card_manual":{"show":false},"sms":false})");
        QPointer<TopupTabbedView> view = openTopup();
        QApplication::processEvents();
        // The view may already be deleted, so the pointer is tested before the stack is asked
        // about it.
        QVERIFY(!view || !CPopUp::isOnStack(view));
        QVERIFY(!V::isShowingTopup);
        // Looks for the form itself under root, since the closing of the top-up screen alone would
        // not prove that the form took its place.
        QVERIFY(childOf<GiftCode>(root));
    }

    // The card tab: inputs checked before sending, the code and serial sent
    // as typed, the provider chosen again after a trip to another tab.
    void cardTab()
    {
        TopupTabbedView *view = openTopup();
        QVERIFY(V::isShowingTopup);
        QCOMPARE(view->currentState(), TopupTabbedView::STATE_CARD);
        // The number of tabs follows from the payment record, so a change to that file can change
        // it.
        QCOMPARE(view->tabItems.size(), 5);
        QVERIFY(view->tabItems.first()->isActive());
        QCOMPARE(sends->last("game event").body, json(R"({"type": 9, "params": {}})"));
        // The inputs stay hidden until a provider tile is chosen.
        QVERIFY(!view->cardInputRow->isVisible());
        view->cardTiles.at(1)->dispatchEvent(QStringLiteral("click"));
        QVERIFY(view->cardTiles.at(1)->isSelected());
        QVERIFY(view->cardInputRow->isVisible());

        // The serial is checked before the code: with a code but no serial the message asks for
        // the serial. The next round has a serial and a blank code, and asks for the code.
        view->code->setText(QStringLiteral("123"));
        view->submitCard();
        QCOMPARE(topDialog()->message(), QStringLiteral("Vui lòng nhập số Seri!"));
        CPopUp::closeTopPopUp();
        view->serial->setText(QStringLiteral(" 55 "));
        view->code->setText(QStringLiteral("  "));
        view->submitCard();
        QCOMPARE(topDialog()->message(), QStringLiteral("Vui lòng nhập mã thẻ cào!"));
        CPopUp::closeTopPopUp();
        QCOMPARE(sends->count("game bank"), 0);
        // Unlike a gift code, a card code keeps its outer spaces. Trimming serves just to tell
        // whether a field is blank: two spaces are refused above, while " 200 " is sent as it
        // stands.
        view->code->setText(QStringLiteral(" 200 "));
        view->submitCard();
        // The second tile, chosen above, is what gives ncc its value VMS.
        QCOMPARE(sends->last("game bank").body,
                 json(R"({"kind": "usecard", "ncc": "VMS", "serial": " 55 ", "code": " 200 "})"));
        sends->last("game bank").reply(json(R"({"data":{"success":false,"error":"Thẻ đã được sử dụng"}})"));
        QCOMPARE(topDialog()->message(), QStringLiteral("Thẻ đã được sử dụng"));
        CPopUp::closeTopPopUp();

        view->setCurrentState(TopupTabbedView::STATE_SMS);
        QVERIFY(!view->cardGroup->isVisible());
        view->setCurrentState(TopupTabbedView::STATE_CARD);
        QVERIFY(view->cardTiles.at(1)->isSelected());
        // The typed code outlives both the refused card and the trip to the other tab.
        QCOMPARE(view->code->text(), QStringLiteral(" 200 "));

        // A bonus reply after the close touches nothing.
        const ServerLink::Reply bonus = sends->last("game event").reply;
        // The reply was copied before this, so it can still be called once the screen has gone.
        // Calling it then must do no harm, which is all the last line asks.
        CPopUp::removeAllPopUp();
        QApplication::processEvents();
        QVERIFY(!V::isShowingTopup);
        bonus(json(R"({"data":{"s":true,"obj":{"v":0.5}}})"));
    }

    // The bonus label follows the state's note and the reply's promotion.
    void bonusLabel()
    {
        Config::REMOTE_CONFIG = json(R"({"vip_enable":true})");
        // The level and percent in the label come from the handshake's vip record, put in place
        // before the screen opens.
        CData::userHandshakeData.insert("vip", json(R"({"c":"VIP2","per":5})"));
        TopupTabbedView *view = openTopup();
        const QString vip = QStringLiteral("Quyền lợi VIP2: +5%\nLƯU Ý: Nạp 1.000 Đ được thưởng 1 điểm VIP");
        QCOMPARE(view->vipExchangeRateLabel->text(), "Thẻ: x1\n" + vip);
        // The reply gives a fraction: 0.07 becomes +7%, on its own line between the card note and
        // the VIP lines.
        sends->last("game event").reply(json(R"({"data":{"s":true,"obj":{"v":0.07}}})"));
        QCOMPARE(view->vipExchangeRateLabel->text(), "Thẻ: x1\nKhuyến mãi: +7%\n" + vip);
        view->setCurrentState(TopupTabbedView::STATE_CARD_MANUAL);
        // This state has no card note of its own, so the label starts with the promotion, which is
        // kept from the earlier reply.
        QCOMPARE(view->vipExchangeRateLabel->text(), "Khuyến mãi: +7%\n" + vip);
        // A click on the label asks for the account record, the same type 6 request that the VIP
        // openers send.
        view->vipExchangeRateLabel_clickHandler();
        QCOMPARE(sends->last("account event").body.value("type"), QJsonValue(6));
    }

    // The manual tab tells a service address that is not the web's as a
    // failure, and sends no card code there.
    void manualServiceOnlyOnTheWeb()
    {
        TopupTabbedView *view = openTopup();
        view->setCurrentState(TopupTabbedView::STATE_CARD_MANUAL);
        QVERIFY(view->errorLabel->isVisible());
        QCOMPARE(view->errorLabel->text(), TopupRules::TRY_LATER);
        // The card form is hidden along with the error, so there is no field to type a code into.
        QVERIFY(!view->cardGroup->isVisible());
        // The error belongs to the manual state and must go when the player leaves it.
        view->setCurrentState(TopupTabbedView::STATE_CARD);
        QVERIFY(!view->errorLabel->isVisible());
    }

    // SMS rows: the account code in the text; a number that cannot be
    // texted gets no send button; a press on a desktop sends nothing.
    void smsRows()
    {
        TopupTabbedView *view = openTopup();
        view->setCurrentState(TopupTabbedView::STATE_SMS);
        QCOMPARE(view->smsTiles.size(), 2);
        view->smsTiles.at(0)->dispatchEvent(QStringLiteral("click"));
        QCOMPARE(view->smsRows.size(), 2);
        // Four children against three in the next row: the difference is the send button, left out
        // for a number that cannot be texted.
        QCOMPARE(view->smsRows.at(0)->numChildren(), 4);
        QCOMPARE(view->smsRows.at(1)->numChildren(), 3);
        // Child 1 carries the message text. Reordering a row's children breaks this lookup.
        auto *message = qobject_cast<ColoredButton *>(view->smsRows.at(0)->displayChildren().at(1));
        QCOMPARE(message->text, QStringLiteral("KD NAP10 KD12AB"));
        // The second provider has no rows, and choosing it must also clear the two rows of the
        // first.
        view->smsTiles.at(1)->dispatchEvent(QStringLiteral("click"));
        QVERIFY(view->smsRows.isEmpty());
        // Kept while the screen lives.
        view->setCurrentState(TopupTabbedView::STATE_BANK);
        view->setCurrentState(TopupTabbedView::STATE_SMS);
        QCOMPARE(view->smsTiles.size(), 2);
        // The choice made before the trip to the bank tab is still there, not the first tile or
        // none.
        QVERIFY(view->smsTiles.at(1)->isSelected());
    }
};

// Creates a QApplication, which the stage and the processEvents() calls above rely on.
QTEST_MAIN(TestWallet)
#include "tst_wallet.moc"
