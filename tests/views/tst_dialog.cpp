#include "DialogOnTop.h"
#include "FakeSocialInvitation.h"
#include "StageTest.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileImageButton.h"
#include "platform/SocialInvitation.h"
#include "socket/ServerLink.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QJsonObject>
#include <QtTest>

namespace {
// The result serves as a Dialog pointer, either stored or used directly with ->. A stored pointer
// stays with its dialog when another one opens above it, so ask again after each change of the
// stack.
DialogOnTop topDialog()
{
    return {};
}

// Captions keep the order of visibleButtons(), so comparing the lists checks the order of the
// buttons as well as which ones are visible.
QStringList captions(Dialog *d)
{
    QStringList out;
    for (MobileAutoSizeButton *b : d->visibleButtons())
        out << b->label();
    return out;
}

using FakeSocial = FakeSocialInvitation;
} // namespace

class TestDialog : public QObject
{
    Q_OBJECT
  private slots:
    // Runs after each function and each data row, also after a failed one. The stack, the loading
    // dialog and the hooks are global: the sender set in reliefClaim() refers to that test's local
    // variables, and the social instance is a local object, so neither may stay installed for the
    // next test.
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        ServerLink::sender = {};
        Dialog::makeFacebookFriendsInvite = {};
        SocialInvitation::setInstance(nullptr);
        // A left-over facebook_id would send a later invite link to the friends box instead of the
        // social service.
        CData::userInfo = QJsonValue(QJsonValue::Undefined);
    }

    // The red column is about the colour of the message; links counts the extra rows below it.
    // Only the two top-up states have links, one and two of them.
    void statesGiveTheirButtons_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("red");
        QTest::addColumn<int>("links");
        QTest::newRow("error") << "state_error" << QStringList{"Đóng"} << true << 0;
        QTest::newRow("okcancel") << "state_okcancel" << QStringList{"Đồng ý", "Hủy"} << false << 0;
        QTest::newRow("setupcancel") << "state_setupcancel" << QStringList{"Cài đặt", "Hủy"} << false << 0;
        QTest::newRow("invitecancel")
            << "state_invitecancel" << QStringList{"Đồng ý", "Bỏ qua tất cả", "Hủy"} << false << 0;
        QTest::newRow("information") << "state_information" << QStringList{"Đóng"} << false << 0;
        QTest::newRow("retrycancel") << "state_retrycancel" << QStringList{"Thử lại", "Hủy"} << true << 0;
        QTest::newRow("rejoin") << "state_rejoin" << QStringList{"Vào lại"} << true << 0;
        QTest::newRow("rejoincancel") << "state_rejoincancel" << QStringList{"Vào lại", "Đóng"} << true << 0;
        QTest::newRow("topupcancel") << "state_topupcancel" << QStringList{"NẠP TIỀN", "Đóng"} << false << 1;
        QTest::newRow("3topupcancel")
            << "state_3topupcancel" << QStringList{"NẠP TIỀN", "Đóng"} << false << 2;
        QTest::newRow("update") << "state_update" << QStringList{"Cập nhật"} << true << 0;
        QTest::newRow("updatecancel")
            << "state_updatecancel" << QStringList{"Cập nhật", "Để sau"} << true << 0;
    }
    void statesGiveTheirButtons()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, buttons);
        QFETCH(bool, red);
        QFETCH(int, links);
        StageFixture s;
        auto *d = new Dialog;
        // A new dialog is already in the error state, so the "error" row sets the state that it
        // has.
        QCOMPARE(d->currentState(), "state_error");
        QVERIFY(d->setCurrentState(state));
        d->setMessage("Nội dung");
        CPopUp::addAndShowPopUp(d);
        QCOMPARE(captions(d), buttons);
        QCOMPARE(d->lblMessage->color(), red ? 0xFF0000u : 0x000000u);
        QCOMPARE(d->titleLabel->text(), "Thông báo");
        // The message is the first child. For state_3topupcancel that makes 1 + 2 = 3 children,
        // with the relief link directly below the message at index 1.
        QCOMPARE(d->vgroupContent->numChildren(), 1 + links);
        if (links == 2)
            QCOMPARE(d->vgroupContent->displayChildren().at(1), d->reliefLink);
        // The dialog has a least width and a greatest height, both scaled by the ratio. The 0.01
        // absorbs floating-point rounding at the limits.
        QVERIFY(d->width() >= 380 * CData::ratio - 0.01);
        QVERIFY(d->height() <= CData::screenHeight - 10 * CData::ratio + 0.01);
        // Every button lies inside the dialog.
        const QRectF box = d->mapRectToScene(d->boundingRect());
        // Dialog and buttons have different local coordinates, so both rectangles are mapped to
        // the scene before they are compared.
        for (MobileAutoSizeButton *b : d->visibleButtons())
            QVERIFY(box.contains(b->mapRectToScene(b->boundingRect())));
    }

    void unknownStateIsRefused()
    {
        StageFixture s;
        Dialog d;
        // The warning is expected: ignoreMessage() keeps it out of the log and fails the test if
        // it never comes. A refused state leaves the current one as it was.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no state"));
        QVERIFY(!d.setCurrentState("state_nothing"));
        QCOMPARE(d.currentState(), "state_error");
    }

    // Each way out of a confirmation calls one callback, once.
    void confirmationWaysOut_data()
    {
        // Everything except the OK button counts as a cancel, including the removal of all pop-ups
        // by other code. Each row expects a total of one call.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("oks");
        QTest::addColumn<int>("cancels");
        QTest::newRow("ok button") << "ok" << 1 << 0;
        QTest::newRow("cancel button") << "cancel" << 0 << 1;
        QTest::newRow("close icon") << "icon" << 0 << 1;
        QTest::newRow("back key") << "back" << 0 << 1;
        QTest::newRow("all closed") << "all" << 0 << 1;
    }
    void confirmationWaysOut()
    {
        QFETCH(QString, way);
        QFETCH(int, oks);
        QFETCH(int, cancels);
        StageFixture s;
        int ok = 0, cancel = 0, shown = 0;
        Dialog::showOkCancelDialog(
            nullptr, "Bạn có chắc muốn rời bàn?", [&] { ++ok; }, [&] { ++cancel; }, "Xác nhận",
            [&] { ++shown; });
        // The last callback has already run when the show function returns, so no event loop is
        // needed before this check.
        QCOMPARE(shown, 1);
        Dialog *d = topDialog();
        QVERIFY(d);
        QCOMPARE(d->titleLabel->text(), "Xác nhận");
        QStringList closes;
        // This listener is added beside the callbacks given above and records only the "close"
        // event, which depends on how the dialog went away.
        d->addEventListener("close", [&](StageEvent &) { closes << "close"; });
        if (way == "ok")
            clickItem(s.stage.get(), d->okButton);
        else if (way == "cancel")
            clickItem(s.stage.get(), d->cancelButton);
        else if (way == "icon")
            clickItem(s.stage.get(), d->closeIcon);
        else if (way == "back")
            CPopUp::closeTopPopUp();
        else
            CPopUp::removeAllPopUp();
        // Exact counts catch a callback that runs twice, for example once for the click and again
        // when the dialog leaves the stack.
        QCOMPARE(ok, oks);
        QCOMPARE(cancel, cancels);
        QVERIFY(!CPopUp::hasPopUp());
        // Only the stack's own removals say "close".
        QCOMPARE(closes.size(), way == "back" || way == "all" ? 1 : 0);
    }

    void errorAndInfoCallOnce_data()
    {
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("way");
        // Two kinds times three ways give six rows, with names such as "info button". The name is
        // a temporary string, which is fine because newRow() copies it.
        for (bool info : {false, true})
            for (const char *way : {"button", "icon", "back"})
                QTest::newRow(qPrintable(QString(info ? "info " : "error ") + way)) << info << QString(way);
    }
    void errorAndInfoCallOnce()
    {
        QFETCH(bool, info);
        QFETCH(QString, way);
        StageFixture s;
        int closed = 0;
        if (info)
            Dialog::showInfoDialog(nullptr, "Đã gửi", "Thông báo", "center", [&] { ++closed; });
        else
            Dialog::showErrorDialog(nullptr, "Lỗi", "", [&] { ++closed; });
        Dialog *d = topDialog();
        QCOMPARE(d->currentState(), info ? "state_information" : "state_error");
        QCOMPARE(d->lblMessage->textAlign(), info ? "center" : "left");
        // The error dialog was given an empty title, and it must stay empty rather than fall back
        // to the usual "Thông báo".
        QCOMPARE(d->titleLabel->text(), info ? "Thông báo" : "");
        if (way == "button")
            clickItem(s.stage.get(), d->closeButton);
        else if (way == "icon")
            clickItem(s.stage.get(), d->closeIcon);
        else
            CPopUp::closeTopPopUp();
        // These dialogs have a single callback, so the button, the close icon and the back key
        // must all end in it, once.
        QCOMPARE(closed, 1);
    }

    void cancelAllClosesEveryPopUp()
    {
        StageFixture s;
        QStringList log;
        Dialog::showErrorDialog(nullptr, "một", "Thông báo", [&] { log << "one"; });
        // The empty argument is the retry callback; "two" is logged by the cancel callback, which
        // is the one that must run when the dialog is swept away.
        Dialog::showRetryDialog(nullptr, "hai", {}, [&] { log << "two"; });
        auto *d = new Dialog;
        d->setCurrentState("state_invitecancel");
        d->setMessage("Bạn được mời vào bàn 5");
        d->addEventListener("close", [&](StageEvent &) { log << "close"; });
        d->addEventListener("cancel_all", [&](StageEvent &) { log << "cancel_all"; });
        d->addEventListener("cancel", [&](StageEvent &) { log << "cancel"; });
        CPopUp::addAndShowPopUp(d);
        clickItem(s.stage.get(), d->cancelAllButton);
        // The stack is emptied from the top: first the invitation's own "close", then the retry
        // dialog, then the error dialog. "cancel_all" comes last, when no pop-up is left, so its
        // listener may open a new one. The plain "cancel" event must not be sent.
        QCOMPARE(log, QStringList({"close", "two", "one", "cancel_all"}));
        QVERIFY(!CPopUp::hasPopUp());
    }

    void commandDialogCaptionAndWidth()
    {
        StageFixture s;
        const qreal r = CData::ratio;
        Dialog::showCommandAndCancelDialog(nullptr, "Kết nối thất bại", "Thoát tài khoản", 200 * r, {}, {});
        Dialog *d = topDialog();
        QCOMPARE(d->okButton->label(), "Thoát tài khoản");
        QCOMPARE(d->okButton->width(), 200 * r);
        // Kept from the first dialog as the standard button width. In the second one, an empty
        // caption and a width of 0 ask for the defaults, so its OK button must be "Đồng ý" and
        // just as wide.
        const qreal cancelW = d->cancelButton->width();
        Dialog::showCommandAndCancelDialog(nullptr, "Tiếp tục?", "", 0, {}, {});
        d = topDialog();
        QCOMPARE(d->okButton->label(), "Đồng ý");
        QCOMPARE(d->okButton->width(), cancelW);
    }

    void reliefClaim_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("claimed");
        QTest::newRow("granted") << QJsonObject{{"data", QJsonObject{{"status", true},
                                                                     {"msg", "Bạn nhận 5.000 Bảo"}}}}
                                 << true;
        QTest::newRow("refused") << QJsonObject{{"data", QJsonObject{{"status", false}}}} << false;
        // The status counts only inside "data"; a true one at the top level is still a refusal.
        QTest::newRow("no data") << QJsonObject{{"status", true}} << false;
    }
    void reliefClaim()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, claimed);
        StageFixture s;
        // The number uid must come back as account_id in the request.
        CData::userHandshakeData = QJsonObject{{"uid", 4242}};
        QString sentEvent;
        QJsonObject sentBody;
        ServerLink::Reply pending;
        // Nothing is answered here. The reply is stored in pending, so the test can look at the
        // loading dialog while the request is open and choose when the answer arrives.
        ServerLink::sender = [&](const QString &ev, const QJsonObject &body, ServerLink::Reply cb) {
            sentEvent = ev;
            sentBody = body;
            pending = cb;
        };
        auto *d = new Dialog;
        d->setCurrentState("state_3topupcancel");
        d->setMessage("Bạn đã hết Bảo");
        int cancels = 0;
        d->addEventListener("cancel", [&](StageEvent &) { ++cancels; });
        CPopUp::addAndShowPopUp(d);
        clickItem(s.stage.get(), d->reliefLink);
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(sentEvent, "game event");
        QCOMPARE(sentBody,
                 (QJsonObject{{"type", 7}, {"params", QJsonObject{{"type", 2}, {"account_id", 4242}}}}));
        pending(answer);
        QVERIFY(!V::isLoadingDialogShowing);
        Dialog *top = topDialog();
        QCOMPARE(top->currentState(), claimed ? "state_information" : "state_error");
        if (claimed) {
            QCOMPARE(top->message(), "Bạn nhận 5.000 Bảo");
            // After a granted claim the top-up dialog has closed with one "cancel", and the
            // information dialog stands alone.
            QCOMPARE(CPopUp::childList.size(), 1);
            QCOMPARE(cancels, 1);
        } else {
            QCOMPARE(top->message(), "Nhận gói cứu trợ không thành công\n\nQuý khách vui lòng thử lại sau!");
            // After a refusal the error dialog lies over the top-up dialog, which stays open and
            // sends no "cancel", so the player still has its other choices.
            QCOMPARE(CPopUp::childList.size(), 2);
            QCOMPARE(cancels, 0);
        }
        // A late second answer changes nothing.
        const int count = int(CPopUp::childList.size());
        // The same reply is called again. A second message dialog would raise the count.
        pending(answer);
        QCOMPARE(int(CPopUp::childList.size()), count);
    }

    // An empty expected text means that no dialog follows. The sent column matters only in the
    // native rows, as the service isn't opened on the desktop.
    void inviteLink_data()
    {
        QTest::addColumn<bool>("native");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("desktop") << false << false << "";
        QTest::newRow("native sent") << true << true << "Đã gửi lời mời thành công!";
        QTest::newRow("native failed")
            << true << false << "Gửi lời mời không thành công\nQuý khách vui lòng thử lại sau!";
    }
    void inviteLink()
    {
        QFETCH(bool, native);
        QFETCH(bool, sent);
        QFETCH(QString, expected);
        StageFixture s;
        FakeSocial social;
        social.native = native;
        social.result = sent;
        SocialInvitation::setInstance(&social);
        auto *d = new Dialog;
        d->setCurrentState("state_topupcancel");
        int cancels = 0;
        d->addEventListener("cancel", [&](StageEvent &) { ++cancels; });
        CPopUp::addAndShowPopUp(d);
        clickItem(s.stage.get(), d->inviteLink);
        // The link closes the top-up dialog in every row, whether or not an invitation can be
        // sent.
        QCOMPARE(cancels, 1);
        QCOMPARE(social.opened, native ? 1 : 0);
        if (expected.isEmpty())
            QVERIFY(!CPopUp::hasPopUp());
        else
            QCOMPARE(topDialog()->message(), expected);
    }

    void inviteLinkWithSocialAccount()
    {
        StageFixture s;
        CData::userInfo = QJsonObject{{"facebook_id", "10001"}};
        CData::fbEvent = QJsonObject{{"info", "Mời bạn nhận Bảo"}};
        auto *friends = new Box;
        friends->setSize(300, 200);
        // The factory hands out the box made above, so the test can recognise it on the stack by
        // its pointer.
        Dialog::makeFacebookFriendsInvite = [friends] { return friends; };
        auto *d = new Dialog;
        d->setCurrentState("state_topupcancel");
        CPopUp::addAndShowPopUp(d);
        clickItem(s.stage.get(), d->inviteLink);
        // Two pop-ups, not three: the top-up dialog is gone, the friends box lies at the bottom
        // and the event's info text is shown in a dialog over it.
        QCOMPARE(CPopUp::childList.size(), 2);
        QCOMPARE(CPopUp::childList.first(), friends);
        QCOMPARE(topDialog()->message(), "Mời bạn nhận Bảo");
    }
};

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
