// A won hand and the score recorder against the sandbox's dealer: the
// winner's categories ticked and declared, the result in the panel and its
// picture shared; a score table started, stopped, listed and continued.

#include "DialogOnTop.h"
#include "TablePlaySandbox.h"

#include "CPopUp.h"
#include "Language.h"
#include "components/MenuItem.h"
#include "views/Dialog.h"
#include "views/WinPrizeList.h"
#include "views/WinPrizeResult.h"
#include "views/base/ExpandableListItem.h"
#include "views/score/ScoreMenu.h"
#include "views/score/StartRecordForm.h"
#include "views/score/UpdateRecordForm.h"
#include "views/stage/VGroup.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// Each test drives the server through its control calls, presses the real screen and then compares
// three views: the screen, the messages the sandbox logged and the sandbox's own state. Waits are
// needed between them because pushes and answers arrive asynchronously.
class TestResultsSandbox : public TablePlaySandbox
{
    Q_OBJECT

    QString shareUrl, domainUrl;

    static DialogOnTop topDialog() { return {}; }
    // Looked up anew on each call, so that a closed chooser shows up as null instead of as a stale
    // pointer.
    WinPrizeList *chooser() const { return findDisplay<WinPrizeList>(table()->winPrizeGroup()); }
    // Filters the sandbox's log to this player's incoming "match action" messages with action code
    // a. The entries returned are whole log records, so callers still have to step into "body".
    QJsonArray matchActionsSent(int a)
    {
        QJsonArray out;
        for (const QJsonValue &e : sandbox->log(QStringLiteral("kind=socket&dir=in&name=match action&uid=") + uid))
            if (e.toObject().value("body").toObject().value("a").toInt() == a)
                out.append(e);
        return out;
    }
    // The second wait lets the opening fade finish, with a 10 ms margin, before anything is
    // pressed. The result can be null, so callers check it.
    ScoreMenu *openScoreMenu()
    {
        // A menu the recorder's answer closed fades out first.
        f->settle(ScoreMenu::FADE_MS + 10);
        table()->showScoreMenu_clickHandler();
        f->settle(ScoreMenu::FADE_MS + 10);
        return table()->scoreMenu;
    }
    // Returns a bool for the caller's QVERIFY, since that macro returns without a value on failure
    // and so cannot be used in a helper like this one.
    bool closeDialogs()
    {
        CPopUp::removeAllPopUp();
        f->settle();
        return !CPopUp::hasPopUp();
    }

private slots:
    void initTestCase() { startSandbox(); }
    void init()
    {
        // The sandbox's addresses are put in after the old ones are saved. Both are statics shared
        // by the whole process, so cleanup() has to put them back.
        startTest();
        shareUrl = Language::SHARE_URL;
        domainUrl = Language::APP_DOMAIN_URL;
        Language::SHARE_URL = sandbox->webUrl() + "/game/share/image_upload";
        Language::APP_DOMAIN_URL = sandbox->webUrl();
    }
    void cleanup()
    {
        Language::SHARE_URL = shareUrl;
        Language::APP_DOMAIN_URL = domainUrl;
        endTest();
    }

    // The server names the player the winner: the chooser opens; two taps
    // and the button declare; the result comes back into the panel, whose
    // shared picture the web site keeps and serves.
    void winDeclareAndShare()
    {
        QVERIFY(seat());
        const QString bot = bots.first();
        // The bot is host and has the turn, so the win below comes from the control call and not
        // from a move of this player.
        QVERIFY(setHand({{"phase", "running"},
                         {"seats", QJsonArray{uid, bot}},
                         {"host", bot},
                         {"hands", dealt({uid, bot})},
                         {"turn", QJsonObject{{"uid", bot}, {"a", 12}}}}));
        // Emptying the log makes the later first() the declaration of this test and not an earlier
        // action.
        sandbox->clearLog();
        QVERIFY(sandbox->call("POST", "/control/tables/" + tableId + "/win", {{"uid", uid}}).ok());
        QVERIFY(waitFor([this] { return chooser() && chooser()->isVisible(); }));
        QVERIFY(chooser()->waitingTimer->isRunning());
        f->settle(500);
        saveShot(f->app.get(), "results-e2e-chooser");

        // Four presses make three categories: the repeated "cuoc_u_tom" raises its count, which
        // the text shows as "2 Tôm".
        for (const QString control : {"cuoc_u_thienu", "cuoc_u_xuong", "cuoc_u_tom", "cuoc_u_tom"}) {
            press(chooser()->categoryArea(control));
            f->settle();
        }
        QCOMPARE(chooser()->winPrizeSelectionMessage->text(), QString(" Thiên Ù Xuông 2 Tôm"));
        press(chooser()->xuongButton);
        QVERIFY(waitFor([this] { return !matchActionsSent(23).isEmpty(); }));
        // The whole body is compared, so an extra key fails too. "m" keeps the leading space of
        // the label, while "cuocU" wraps each category as "-name;".
        QCOMPARE(
            matchActionsSent(23).first().toObject().value("body").toObject(),
            QJsonObject(
                {{"a", 23}, {"m", " Thiên Ù Xuông 2 Tôm"}, {"cuocU", "-Thiên Ù;-Xuông;-2 Tôm;"}, {"tour", false}}));
        QVERIFY(!chooser());

        WinPrizeResult *panel = table()->winPrizeResultView();
        QVERIFY(waitFor([panel] { return panel->isVisible(); }));
        // Only the end is compared: what stands before the colon is left open, and the leading
        // space of the chooser's text is a single one here.
        QVERIFY(panel->winPrizeMessage->text().endsWith(": Thiên Ù Xuông 2 Tôm"));
        f->settle(500);
        saveShot(f->app.get(), "results-e2e-panel");

        press(panel->shareButton);
        f->settle(200);
        // The upload's answer lowers the loading flag; the check after it shows that no error
        // pop-up took its place.
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(!CPopUp::hasPopUp());
        const QJsonArray shares = sandbox->state().value("shares").toArray();
        QCOMPARE(shares.size(), 1);
        const QJsonObject shared = shares.first().toObject();
        QCOMPARE(shared.value("uid").toString(), uid);
        QCOMPARE(shared.value("description").toString(), panel->winPrizeMessage->text());
        QNetworkAccessManager net;
        QNetworkReply *reply = net.get(QNetworkRequest(QUrl(sandbox->webUrl() + shared.value("path").toString())));
        // The reply needs a running event loop to make progress, which qWaitFor provides, for at
        // most 5 seconds.
        QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
        // Naming the format makes the decoder accept JPEG data alone; an error page or another
        // format gives a null image.
        const QImage picture = QImage::fromData(reply->readAll(), "JPEG");
        reply->deleteLater();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > picture.height());
    }

    // A new score table locks the table and records; stopped, it is listed;
    // continued, the same table records again.
    void scoreTableRoad()
    {
        QVERIFY(seat());
        ScoreMenu *menu = openScoreMenu();
        QVERIFY(menu && menu->newRecordItem);
        // The label that says the list is loading also carries the text for an empty list, so this
        // waits for the answer and checks it at once.
        QVERIFY(waitFor([menu] { return menu->loadingLabel->text() == ScoreMenu::LIST_EMPTY_TEXT; }));
        press(menu->newRecordItem);
        f->settle();
        auto *form = qobject_cast<StartRecordForm *>(CPopUp::topPopUp());
        QVERIFY(form);
        // Read before the start button is pressed, because the value is needed after the form has
        // gone: against the table's lock now, and against the continue form later.
        const QString pass = form->password();
        f->settle(300);
        saveShot(f->app.get(), "results-e2e-start-form");
        press(form->startButton);
        QVERIFY(waitFor([this] { return table()->isScorePlaying(); }));
        QVERIFY(topDialog() && topDialog()->message().startsWith("Bắt đầu ghi điểm"));
        QVERIFY(closeDialogs());
        QCOMPARE(CData::objTableInfo.value("ti").toObject().value("lp").toString(), pass);
        // The client's own record was checked just above; this asks the sandbox whether the table
        // is locked there too.
        QCOMPARE(truth().value("rules").toObject().value("ls").toInt(), 1);

        menu = openScoreMenu();
        QVERIFY(menu && menu->stopButton);
        QCOMPARE(menu->heading->text(), QString("  Đang ghi điểm: 0 ván"));
        // Empty seats are empty strings in the sandbox's list. Each named seat adds 1, giving the
        // number of player lines to expect.
        int seated = 0;
        for (const QJsonValue &seatId : truth().value("seats").toArray())
            seated += !seatId.toString().isEmpty();
        QCOMPARE(menu->playerLines.size(), seated);
        f->settle(300);
        saveShot(f->app.get(), "results-e2e-menu-recording");
        press(menu->stopButton);
        f->settle();
        // The stop button asks first; this confirms the question.
        topDialog()->okButton_clickHandler();
        // The push and the answer both end the recording; either may come first.
        QVERIFY(waitFor([this] { return !table()->isScorePlaying(); }));
        QVERIFY(waitFor([this] { return !table()->scoreMenu; }));

        menu = openScoreMenu();
        QVERIFY(waitFor([menu] { return !menu->loadingLabel->isVisible(); }));
        QCOMPARE(menu->scoreTablesGroup->displayChildren().size(), 1);
        saveShot(f->app.get(), "results-e2e-menu-stored");
        press(menu->continueRecordItem);
        // The form opens after an answer from the server, so the cast is repeated until the top
        // pop-up is of this type.
        QVERIFY(waitFor([] { return qobject_cast<UpdateRecordForm *>(CPopUp::topPopUp()) != nullptr; }));
        auto *again = qobject_cast<UpdateRecordForm *>(CPopUp::topPopUp());
        QCOMPARE(again->rows.size(), 1);
        QVERIFY(again->rows.first()->isSelected());
        QCOMPARE(again->password(), pass);
        // Kept before the press, to find the same score table in the sandbox's state afterwards.
        const QString pid = again->selectedId;
        f->settle(300);
        saveShot(f->app.get(), "results-e2e-continue-form");
        press(again->startButton);
        QVERIFY(waitFor([this] { return table()->isScorePlaying(); }));
        // Both conditions must hold for one and the same entry: && binds tighter than |=, so an id
        // in one record and the table in another do not count.
        bool running = false;
        for (const QJsonValue &t : sandbox->state().value("scores").toArray())
            running |= t.toObject().value("id").toString() == pid && t.toObject().value("table").toString() == tableId;
        QVERIFY(running);
        QVERIFY(closeDialogs());
    }
};

QTEST_MAIN(TestResultsSandbox)
#include "tst_results_sandbox.moc"
