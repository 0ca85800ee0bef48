// Every form with a native text field, opened as the app opens it: a message
// dialog above it and then the wait dialog above it hide its native fields
// (they would draw through), and each going brings them back.

#include "FakeSecureStorage.h"
#include "TableHub.h"

#include "components/TextArea.h"
#include "social/Messages.h"
#include "social/InvitablePeople.h"
#include "social/InvitePeople.h"
#include "topup/GiftCode.h"
#include "topup/TopupTabbedView.h"
#include "views/ChatFull.h"
#include "views/ChatMinimized.h"
#include "views/FindPeopleView.h"
#include "views/Inbox.h"
#include "views/ReportErrorDialog.h"
#include "views/menu/TablePasswordPrompt.h"
#include "views/stage/NativeWidgetItem.h"
#include "views/user/ChangePlayerName.h"
#include "views/user/ChangePlayerPassword.h"
#include "views/user/UpgradeAccount.h"
#include "views/welcome/WelcomeSigning.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {

// Walks the item tree depth first and appends to out, which it doesn't clear. The starting item
// itself isn't tested, just what lies under it.
void collectNatives(const QGraphicsItem *item, QList<NativeWidgetItem *> &out)
{
    for (QGraphicsItem *child : item->childItems()) {
        // toGraphicsObject() gives null for a plain graphics item and qobject_cast passes null
        // through, so such items are skipped here, but their children are still searched.
        if (auto *native = qobject_cast<NativeWidgetItem *>(child->toGraphicsObject()))
            out << native;
        collectNatives(child, out);
    }
}

// The native fields of the form that show now.
QList<NativeWidgetItem *> shownNatives(const DisplayObject *form)
{
    // Fields that are hidden from the start are left out. They would never come back after a
    // dialog and would spoil the later counts.
    QList<NativeWidgetItem *> all, shown;
    collectNatives(form, all);
    for (NativeWidgetItem *n : all)
        if (n->isNativeVisible())
            shown << n;
    return shown;
}

// A field deleted in the meantime has a null QPointer and counts as not shown, so a form that
// destroys its fields under a dialog fails when the full count is expected again.
int countShown(const QList<QPointer<NativeWidgetItem>> &natives)
{
    int n = 0;
    for (const auto &native : natives)
        n += native && native->isNativeVisible();
    return n;
}

// Opens the form; the fixture lives for the whole check.
using Check = std::function<void(DisplayObject *form)>;
using Case = std::function<void(const Check &)>;

// Before signing in: the welcome screen's panel, its stored record read
// from a keychain in memory.
struct Entry : HubFixture
{
    // The storage must be in place before the signing form is asked for, as the form appears after
    // the stored record has been read. The wait ends once signingElement is set, which the cases
    // then use without a check.
    Entry()
    {
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
        welcome()->showSigningForm();
        HubFixture::waitSettling([this] { return welcome()->signingElement; });
    }
    // Takes the keychain in memory out again, so the next case doesn't find this one's storage.
    ~Entry() { PersistentStore::setSecureStorage(nullptr); }
};

// Signed in, in the lobby; the web services nowhere.
struct Lobby : TableHub
{
    // Replaces the message logic with a fresh Messages for this case. The push address points at
    // the local machine, so no request leaves it.
    Lobby()
    {
        Language::PUSH_SERVER_URL = QStringLiteral("http://127.0.0.1:9");
        delete CData::messageLogic;
        CData::messageLogic = new Messages(qApp);
    }
    // The inbox goes first, while the Messages object still exists. Setting the pointer to null
    // afterwards matters because the next Lobby deletes whatever it finds there, and deleting null
    // does nothing.
    ~Lobby()
    {
        if (V::inbox)
            delete V::inbox.data();
        delete CData::messageLogic;
        CData::messageLogic = nullptr;
    }
};

// Maps a row name to a function that builds its fixture on the stack, opens the form and calls
// check. The check has to run inside that function, because the fixture and the form are gone once
// it returns. QMap keeps its keys sorted, so rows run in alphabetical order and not in the order
// below.
QMap<QString, Case> cases()
{
    QMap<QString, Case> c;
    c["sign-in panel"] = [](const Check &check) {
        Entry f;
        f.welcome()->signingElement->setState(WelcomeSigning::SIGNIN);
        check(f.welcome()->signingElement);
    };
    c["sign-up panel"] = [](const Check &check) {
        Entry f;
        f.welcome()->signingElement->setState(WelcomeSigning::SIGNUP);
        check(f.welcome()->signingElement);
    };
    // This form is put straight on the root container and not on the pop-up stack, so hiding has
    // to work for fields outside that stack too.
    c["guest upgrade"] = [](const Check &check) {
        Lobby f;
        auto *form = new UpgradeAccount;
        V::rootContainer->addChild(form);
        check(form);
    };
    // open() both shows the form and returns it.
    c["gift code"] = [](const Check &check) {
        Lobby f;
        check(GiftCode::open());
    };
    c["display name"] = [](const Check &check) {
        Lobby f;
        auto *form = new ChangePlayerName;
        CPopUp::addAndShowPopUp(form);
        check(form);
    };
    c["password"] = [](const Check &check) {
        Lobby f;
        auto *form = new ChangePlayerPassword;
        CPopUp::addAndShowPopUp(form);
        check(form);
    };
    // The payment settings are loaded before the view is made. KELDORA_SOURCE_DIR must name the
    // source tree, since the test data is read from there. The card state and a click on tile 0
    // then lead to the form with the fields.
    c["scratch card"] = [](const Check &check) {
        Lobby f;
        QFile payment(qEnvironmentVariable("KELDORA_SOURCE_DIR") + QStringLiteral("/tests/topup/wallet-payment.json"));
        payment.open(QIODevice::ReadOnly);
        Config::PAYMENT = QJsonDocument::fromJson(payment.readAll()).object();
        auto *form = new TopupTabbedView;
        CPopUp::addAndShowPopUp(form);
        form->setCurrentState(TopupTabbedView::STATE_CARD);
        form->cardTile_clickHandler(0);
        HubFixture::settle(5);
        check(form);
    };
    c["table password"] = [](const Check &check) {
        Lobby f;
        auto *form = new TablePasswordPrompt;
        CPopUp::addAndShowPopUp(form);
        check(form);
    };
    c["error report"] = [](const Check &check) {
        Lobby f;
        auto *form = new ReportErrorDialog;
        CPopUp::addAndShowPopUp(form);
        check(form);
    };
    c["find people"] = [](const Check &check) {
        Lobby f;
        auto *form = new FindPeopleView;
        CPopUp::addAndShowPopUp(form);
        check(form);
    };
    // No form is created here: the pushed list makes the program open it, and it is picked up as
    // the top pop-up.
    c["invitable friends"] = [](const Check &check) {
        Lobby f;
        f.push("invitable list",
               QJsonArray{QJsonObject{{"id", "fb1"}, {"name", "Lan"}, {"picture", QJsonObject{}}}});
        check(CPopUp::topPopUp());
    };
    c["inbox reply"] = [](const Check &check) {
        Lobby f;
        HubFixture::lobby()->showMessagesMenu_clickHandler();
        // The inbox sets up its input after a delay, so checking sooner would find no native
        // field.
        HubFixture::settle(Inbox::INPUT_SETUP_MS);
        check(V::inbox);
    };
    // The form is reached through the table, and the friends tab is chosen before the check, with
    // a short settling time for its contents.
    c["invite people"] = [](const Check &check) {
        Lobby f;
        f.enterTable(10, {"u1", "p2"});
        V::tableView->openInvitePeople({});
        InvitePeople *form = V::tableView->invitePeopleForm();
        form->friendsTab_clickHandler();
        HubFixture::settle(5);
        check(form);
    };
    // The small chat belongs to the table view, so nothing is opened; the case just gives the
    // table time to settle.
    c["table chat"] = [](const Check &check) {
        Lobby f;
        f.enterTable(10, {"u1", "p2"});
        HubFixture::settle(1000);
        check(V::tableView->chatMinimized());
    };
    // Opened from the small chat, as a player would, then found through V::chatFull.
    c["full chat"] = [](const Check &check) {
        Lobby f;
        f.enterTable(10, {"u1", "p2"});
        V::tableView->chatMinimized()->openChatFull();
        HubFixture::settle(1000);
        check(V::chatFull);
    };
    return c;
}

} // namespace

// One test body serves all the forms: it notes the fields that show, covers the form twice and
// counts the same fields after each change.
class TestNativeFields : public QObject
{
    Q_OBJECT
private slots:
    // Takes the row names from cases() itself, so a form added there is tested with no change
    // here. The same map is asked again for the row's function, so the lookup can't miss.
    void fieldsGiveWayToDialogs_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString &name : cases().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void fieldsGiveWayToDialogs()
    {
        QFETCH(QString, form);
        // A failed QVERIFY returns from this lambda alone; the case then unwinds and destroys its
        // fixture as usual.
        cases().value(form)([](DisplayObject *shown) {
            QVERIFY(shown);
            HubFixture::settle(5);
            // The list is fixed before any dialog opens, so later counts follow these very fields
            // and not new ones.
            QList<QPointer<NativeWidgetItem>> natives;
            for (NativeWidgetItem *n : shownNatives(shown))
                natives << n;
            // With no field found, all would be 0 and the counts below would match without proving
            // anything.
            QVERIFY2(!natives.isEmpty(), "no native field shows");
            const int all = int(natives.size());

            Dialog::showInfoDialog(nullptr, QStringLiteral("Thông báo thử"));
            Dialog *dialog = HubFixture::topDialog();
            QVERIFY(dialog);
            HubFixture::settle(5);
            QCOMPARE(countShown(natives), 0);
            // Closes the dialog through its own handler. The full count must return, not just some
            // of the fields.
            dialog->okButton_clickHandler();
            HubFixture::settle(5);
            QCOMPARE(countShown(natives), all);

            // The same round for the wait dialog, which is shown and hidden through V and not
            // through the pop-up stack.
            V::showLoadingDialog();
            HubFixture::settle(5);
            QCOMPARE(countShown(natives), 0);
            V::hideLoadingDialog();
            HubFixture::settle(5);
            QCOMPARE(countShown(natives), all);
        });
    }
};

QTEST_MAIN(TestNativeFields)
#include "tst_nativefields.moc"
