/*
 * Runs the whole hub against a scripted server link: connection loss, retry, push-out, handshake
 * and the pushes that change screens. HubFixture builds the screens and the hub; a test then
 * drives the link, moves the time on with settle() and checks dialogs, views, CData and the number
 * of connects. Reconnects are timed, so most tests note the connect count first and compare it
 * just before and at the moment a delay ends. The retry tests also run a small local HTTP server,
 * whose answers arrive in real time.
 */
#include "HubFixture.h"
#include "LoopbackHttpServer.h"

#include "Assets.h"
#include "Common.h"
#include "components/CTextInput.h"
#include "events/GameEvent.h"
#include "socket/MatchIntegrity.h"
#include "views/ChatMinimized.h"
#include "views/LoadingDialog.h"
#include "views/RewardDialog.h"
#include "views/base/BadgedIcon.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/whitehand/WhiteHand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kLost = QStringLiteral("Mất kết nối đến máy chủ\nĐang kết nối lại...");
const QString kCannot = QStringLiteral("Không kết nối được, Vui lòng thử lại!");
const QString kError = QStringLiteral("Kết nối có lỗi!!!, Vui lòng thử lại!");

// The value at a dotted path such as "card.show" or "rooms.1.count".
QJsonValue at(const QJsonValue &root, const QString &path)
{
    // A part that reads as a number indexes an array; other parts look up an object key. A step
    // that finds nothing gives undefined, so a wrong path shows as a failed comparison and not as
    // a crash.
    QJsonValue v = root;
    for (const QString &part : path.split('.')) {
        bool index = false;
        const int i = part.toInt(&index);
        v = index ? v.toArray().at(i) : v.toObject().value(part);
    }
    return v;
}

// The flag and the pointer are checked before the text, so the call is fine when no dialog exists
// and gives false.
bool waitDialogShows(const QString &text)
{
    return V::isLoadingDialogShowing && V::loadingDialog && V::loadingDialog->message() == text;
}
} // namespace

class TestSocketLogic : public QObject
{
    Q_OBJECT
private slots:
    void statusTextsOnWelcome()
    {
        HubFixture f;
        f.makeHub();
        QCOMPARE(f.welcome()->indicatorText(), QString("Đang kết nối máy chủ..."));
        // The hello moves the indicator from connecting to checking the account, and sends exactly
        // one handshake request.
        f.link->answerHello();
        QCOMPARE(f.welcome()->indicatorText(), QString("Đang xác thực tài khoản..."));
        QCOMPARE(f.link->count(SocketClient::HANDSHAKE_ROUTE), 1);
    }

    // Away from the welcome screen: two automatic reconnects 2 s apart,
    // then the player is asked; "Thử lại" fetches the bootstrap file.
    void reconnectPolicyAwayFromWelcome()
    {
        LoopbackHttpServer cdn;
        // "sk" carries the new connector addresses and "sx" another hello URL. The test expects
        // the first to be taken over and the second to be ignored.
        const QJsonObject reply{{"sx", "http://hello.test/game/request"},
                                {"sk", QJsonArray{QJsonObject{{"ip", "10.1.1.1"}, {"port", 9100}}}}};
        cdn.setAnswer("/vinaphone.png", LoopbackHttpServer::Answer::ok(QJsonDocument(reply).toJson()));
        Language::CDN_HOSTS = {cdn.hostAndPort()};
        const QString hello = Language::HELLO_SERVER_URL;

        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        f.showLobby();
        QCOMPARE(V::currentView, QString("Regions"));
        // The baseline for the counts below, so they do not depend on how many links the start-up
        // opened.
        const int connects = f.link->transport->connects;

        for (int failure = 1; failure <= 2; ++failure) {
            f.link->transport->peerClose();
            QVERIFY(waitDialogShows(kLost));
            QCOMPARE(f.hub->retryIndex(), failure);
            // 2 s after the failure.
            f.settle(1999);
            QCOMPARE(f.link->transport->connects, connects + failure - 1);
            f.settle(1);
            QCOMPARE(f.link->transport->connects, connects + failure);
            // The reconnect fails before a connector answers.
            f.link->transport->fail(PomeloTransport::Failure::Io);
            // Both automatic reconnects happen in this pass. The first has just failed, so the
            // count is already 2; after another delay the second one fails too, and the loop is
            // left.
            if (failure == 1) {
                QCOMPARE(f.hub->retryIndex(), 2);
                f.settle(SocketLogic::RECONNECT_DELAY_MS);
                f.link->transport->fail(PomeloTransport::Failure::Io);
                break;
            }
        }
        // Third failure in a row: the retry dialog over the wait dialog.
        QCOMPARE(f.link->transport->connects, connects + 2);
        QVERIFY(f.topDialog());
        QCOMPARE(f.topDialog()->message(), kCannot);
        QCOMPARE(f.topDialog()->currentState(), QString("state_retrycancel"));
        // Showing the dialog resets the count, which is why two more automatic reconnects are
        // possible after the player chooses to retry.
        QCOMPARE(f.hub->retryIndex(), 0);
        // Ten delays with no new link: once the dialog is up, the next attempt depends on the
        // player.
        f.settle(10 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects + 2);

        f.topDialog()->okButton_clickHandler();
        f.settle(SocketLogic::RETRY_DELAY_MS);
        // The HTTP exchange is a real one and does not follow settle(), so this and the next check
        // wait in real time.
        QVERIFY(cdn.waitForRequests(1));
        QTRY_COMPARE_WITH_TIMEOUT(f.link->transport->connects, connects + 3, 5000);
        QCOMPARE(Language::SOCKET_ADDRS, reply["sk"].toArray());
        QCOMPARE(Language::HELLO_SERVER_URL, hello);
        // The link goes to the address just fetched, which shows that the list was replaced before
        // the connect and not after it.
        QCOMPARE(f.link->transport->host, QString("10.1.1.1"));

        // After "Thử lại" two further automatic reconnects before the dialog.
        f.link->transport->fail(PomeloTransport::Failure::Io);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        // The count runs from connects + 3 for the retry itself to + 4 and + 5 for the two
        // automatic attempts. The next failure brings the dialog back.
        f.link->transport->fail(PomeloTransport::Failure::Io);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects + 5);
        QCOMPARE(f.dialogCount(), 0);
        f.link->transport->fail(PomeloTransport::Failure::Io);
        QCOMPARE(f.topDialog()->message(), kCannot);
    }

    void failuresOnWelcome()
    {
        HubFixture f;
        f.makeHub();
        // A close: retried with the indicator only.
        f.link->transport->accept();
        // The link was accepted but no hello was answered, so this is a loss during the start and
        // not of a working connection.
        f.link->transport->peerClose();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(f.dialogCount(), 0);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QVERIFY(f.welcome()->isIndicatorShowing());
        QCOMPARE(f.link->transport->connects, 2);
        // An error: the retry dialog at once, indicator hidden.
        f.link->transport->fail(PomeloTransport::Failure::Io);
        // On the welcome screen an error skips the automatic reconnects, while the close above did
        // not. Away from it both lead to a delayed reconnect first.
        QCOMPARE(f.dialogCount(), 1);
        QCOMPARE(f.topDialog()->message(), kError);
        QVERIFY(!f.welcome()->isIndicatorShowing());
        // Its cancel, or its removal by the back key, ends the app.
        CPopUp::closeTopPopUp();
        QCOMPARE(f.exits->size(), 1);
    }

    // A link that connects and drops at once reconnects without end, never
    // sooner than 2 s after the failure, even when the loss is reported twice.
    void dropAtOnceKeepsTheDelay()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        f.showLobby();
        // Four rounds are more than the two automatic reconnects allowed in a row, so the dialog
        // would appear if the count were not reset in between.
        for (int round = 0; round < 4; ++round) {
            const int connects = f.link->transport->connects;
            f.link->transport->peerClose();
            // The second report of the same loss must neither count as another failure nor start a
            // second timer, so exactly one connect follows.
            f.hub->socketClient->dispatchEvent(PrivateEvent("error"));
            f.settle(SocketLogic::RECONNECT_DELAY_MS - 1);
            QCOMPARE(f.link->transport->connects, connects);
            f.settle(1);
            QCOMPARE(f.link->transport->connects, connects + 1);
            f.link->answerHello();
            // The connector's hello is enough to reset the count; no handshake answer has been
            // pushed at this point.
            QCOMPARE(f.hub->retryIndex(), 0);
        }
        QCOMPARE(f.dialogCount(), 0);
    }

    void closeAtTableFreesTheLeave()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        f.showLobby();
        f.showTable();
        QVERIFY(V::isAtTableView());
        // Both values stand for a leave in progress. If they outlived the link, the player would
        // wait for an answer that cannot come any more.
        V::tableView->setBackKeyPressedTime(1);
        f.hub->setTableProcessing(true);
        f.link->transport->peerClose();
        QCOMPARE(V::tableView->backKeyPressedTime(), 0);
        QVERIFY(!f.hub->isTableProcessing());
        // Also after a push-out closes the link quietly.
        f.hub->setTableProcessing(true);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        // The flag was set again while the reconnect was pending, so here it is the accepted
        // handshake that clears it.
        f.acceptHandshake();
        QVERIFY(!f.hub->isTableProcessing());
    }

    void pushOut_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("1 idle") << QJsonValue(1) << "state_rejoincancel" << "Quý khách không thao tác quá lâu!";
        QTest::newRow("2 elsewhere") << QJsonValue(2) << "state_information"
                                     << "Tài khoản của quý khách vừa đăng nhập tại nơi khác!";
        QTest::newRow("3 admin") << QJsonValue(3) << "state_information"
                                 << "Quý khách bị đẩy ra bởi ADMIN\nvui lòng liên hệ với chúng tôi!";
        // The status is compared with its type: the text "1" is not the number 1. As with the
        // unknown 9, the teardown still takes place but no dialog is shown.
        QTest::newRow("text 1") << QJsonValue("1") << "" << "";
        QTest::newRow("9") << QJsonValue(9) << "" << "";
    }
    // Push-out at a table with a reconnect pending: the teardown, the dialog
    // of the reason, and no connect afterwards.
    void pushOut()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QString, state);
        QFETCH(QString, message);
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        f.showLobby();
        f.showTable();
        // From here to the pop-up the test sets up what the teardown has to clear: the place to
        // return to, the match id, the pending lag check and an older dialog.
        CData::handShakeData = QJsonObject{{"table_id", "t1"}};
        f.hub->matchIntegrity->match_id = QString("m1");
        f.hub->startCheckLag(13);
        // The chat may be deleted with its table. A QPointer turns null in that case, so the check
        // below can accept either a deleted chat or a hidden input.
        QPointer<ChatMinimized> chat = V::tableView->chatMinimized();
        Dialog::showInfoDialog(nullptr, "an older pop-up");
        // The link drops: a reconnect is pending when the push-out comes.
        f.link->transport->peerClose();
        QVERIFY(f.hub->isReconnectPending());
        const int connects = f.link->transport->connects;

        f.hub->socketClient->dispatchEvent(PrivateEvent("push out", QJsonObject{{"status", status}}));
        QVERIFY(f.hub->isPushedOut());
        QVERIFY(!f.hub->isReconnectPending());
        // The place becomes an empty object, not undefined, so a later handshake sends {} as its
        // "extra".
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject()));
        QVERIFY(!f.hub->isTableProcessing());
        QVERIFY(!V::tableView);
        QVERIFY(!f.hub->isCheckLagPending());
        QVERIFY(!f.hub->matchIntegrity->match_id);
        QVERIFY(!chat || !chat->chatInput->isVisible());
        // The older pop-up has gone in each case. What is left is the dialog of the reason, or
        // nothing for a status without one.
        QCOMPARE(f.dialogCount(), state.isEmpty() ? 0 : 1);
        if (!state.isEmpty()) {
            QCOMPARE(f.topDialog()->currentState(), state);
            QCOMPARE(f.topDialog()->message(), message);
        }
        // The way back to the lobby is animated, so the view stack is checked after the slide has
        // ended.
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(V::navigator()->length(), 1);
        QCOMPARE(V::currentView, QString("Regions"));

        // Ten times the reconnect delay is far beyond the point where the reconnect that was
        // pending would have fired.
        f.settle(10 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects);
        // A close after the push-out starts nothing either.
        f.hub->socketClient->dispatchEvent(PrivateEvent("close"));
        f.settle(10 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects);

        // For these two reasons the dialog only informs, and closing it ends the app. Status 1
        // offers a way back in and is covered by idleLogoutAndRejoin().
        if (status == QJsonValue(2) || status == QJsonValue(3)) {
            CPopUp::closeTopPopUp();
            QCOMPARE(f.exits->size(), 1);
        }
    }

    void idleLogoutAndRejoin()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        f.showLobby();
        f.showTable();
        CData::handShakeData = QJsonObject{{"table_id", "t1"}};
        const int connects = f.link->transport->connects;
        // Called directly in place of waiting for the idle time to pass.
        f.hub->onLongTimeNoAction();
        QVERIFY(f.hub->isPushedOut());
        QVERIFY(!f.hub->isConnected());
        QVERIFY(!V::tableView);
        QCOMPARE(f.dialogCount(), 1);
        QCOMPARE(f.topDialog()->currentState(), QString("state_rejoincancel"));
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(V::navigator()->length(), 1);

        f.topDialog()->okButton_clickHandler();
        QVERIFY(!f.hub->isPushedOut());
        QVERIFY(waitDialogShows(QStringLiteral("Vui lòng chờ trong giây lát...")));
        // Rejoining connects at once; no settle() comes between the click and this check.
        QCOMPARE(f.link->transport->connects, connects + 1);
        f.link->answerHello();
        // The table was forgotten at the logout, so the new handshake does not ask to be put back
        // at it.
        QCOMPARE(f.link->last(SocketClient::HANDSHAKE_ROUTE).body.value("extra"), QJsonValue(QJsonObject()));
        f.link->push("J", QJsonObject{{"status", 0}, {"uid", "u1"}});
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(V::currentView, QString("Regions"));

        // "Đóng" ends the app.
        f.hub->onLongTimeNoAction();
        f.topDialog()->close_clickHandler();
        QCOMPARE(f.exits->size(), 1);
    }

    // A retry dialog that an idle logout takes away does not end the app.
    void idleLogoutOverARetryDialog()
    {
        HubFixture f;
        f.makeHub();
        f.link->transport->fail(PomeloTransport::Failure::Io);
        QCOMPARE(f.topDialog()->message(), kError);
        f.hub->onLongTimeNoAction();
        // Cancelling this dialog normally ends the app. Here the logout removes it, which must not
        // count as the player's choice.
        QCOMPARE(f.exits->size(), 0);
        QCOMPARE(f.dialogCount(), 1);
        QCOMPARE(f.topDialog()->currentState(), QString("state_rejoincancel"));
    }

    void signOut()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        f.showLobby();
        // Pushes travel under a short route, and getMsgTypeValue() gives the route that belongs to
        // an event name.
        const QString reward = PrivateEvent::getMsgTypeValue("game reward");
        f.link->push(reward, QJsonObject{{"kind", "get_lucky"},
                                         {"list_reward", QJsonArray{QJsonObject{{"name", "100k"}}}},
                                         {"number_of_turn", 2}});
        QCOMPARE(CData::luckyGiftCount, 2);
        f.showTable();
        // A pop-up that has to survive: signing out leaves existing dialogs alone, in contrast to
        // the push-out by the server.
        Dialog::showInfoDialog(nullptr, "stays");
        f.link->transport->peerClose();
        f.hub->onClientPushOut();
        QVERIFY(f.hub->isPushedOut());
        QVERIFY(!f.hub->isReconnectPending());
        QVERIFY(!V::tableView);
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject()));
        // The wheel was the signed-out player's.
        QVERIFY(CData::luckyGiftArray.isEmpty());
        QCOMPARE(CData::luckyGiftCount, 0);
        // No screen change, no pop-up removed, no dialog of its own.
        QCOMPARE(V::navigator()->length(), 2);
        QCOMPARE(f.dialogCount(), 1);
        const int connects = f.link->transport->connects;
        f.settle(10 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects);
        // The next sign-in reconnects through connect(); its lobby asks for
        // that player's turns instead of showing the last player's.
        f.hub->connect();
        QVERIFY(!f.hub->isPushedOut());
        QCOMPARE(f.link->transport->connects, connects + 1);
        // Counted before the handshake, so that the comparison below covers requests made from the
        // handshake up to the lobby's appearance.
        const int asked = f.link->count(reward);
        f.acceptHandshake({{"uid", "u2"}});
        f.showLobby();
        QCOMPARE(f.link->count(reward), asked + 1);
        QCOMPARE(f.link->last(reward).body, (QJsonObject{{"kind", "get_lucky"}}));
        // The badge stays hidden until the answer for the new player arrives; the previous
        // player's count of 2 must not show through.
        QVERIFY(!HubFixture::lobby()->luckGiftBadge->isBadgeShowing());
    }

    // A teardown while the retry fetches the bootstrap file: the fetch's
    // answer, when it comes, starts nothing and changes no address.
    void teardownDuringRetryFetch()
    {
        LoopbackHttpServer cdn;
        const QJsonArray fresh{QJsonObject{{"ip", "10.9.9.9"}, {"port", 9100}}};
        cdn.setAnswer("/vinaphone.png",
                      LoopbackHttpServer::Answer::ok(QJsonDocument(QJsonObject{{"sk", fresh}}).toJson()));
        Language::CDN_HOSTS = {cdn.hostAndPort()};
        HubFixture f;
        f.makeHub();
        f.link->transport->fail(PomeloTransport::Failure::Io);
        const int connects = f.link->transport->connects;
        // Kept for the end of the test, where the list has to be the same although the fetched
        // file offers 10.9.9.9.
        const QJsonArray addresses = Language::SOCKET_ADDRS;
        f.topDialog()->okButton_clickHandler();
        // The spy is set up before the delay runs out and the request starts, so the answer cannot
        // slip by unseen.
        QSignalSpy answered(Common::network(), &QNetworkAccessManager::finished);
        f.settle(SocketLogic::RETRY_DELAY_MS);
        // A running fetch counts as a pending reconnect, which is what allows the sign-out to
        // cancel it.
        QVERIFY(f.hub->isReconnectPending());
        f.hub->onClientPushOut();
        QVERIFY(!f.hub->isReconnectPending());
        // The answer has to have arrived before the checks; otherwise they would pass simply
        // because nothing had happened yet.
        QVERIFY(answered.wait(5000));
        f.settle();
        QCOMPARE(f.link->transport->connects, connects);
        QCOMPARE(Language::SOCKET_ADDRS, addresses);
    }

    void firstHandshakeLeadsToTheLobby()
    {
        HubFixture f;
        f.makeHub();
        // Each extra field feeds one check below: "uname" the stored handshake data, "ge" the
        // event list and "ai" the permission to be invited.
        f.acceptHandshake({{"uname", "Tí"}, {"ge", QJsonObject{{"daily", QJsonObject{{"code", "daily"}}}}}, {"ai", 1}});
        QVERIFY(!f.welcome()->isIndicatorShowing());
        QCOMPARE(CData::userHandshakeData.value("uname"), QJsonValue("Tí"));
        QVERIFY(CData::allowInvited);
        QCOMPARE(CData::gameEvent->gameEventList().keys(), QStringList{"daily"});
        QCOMPARE(V::currentView, QString("WelcomeView"));
        // The welcome screen stays for exactly 2 s after the handshake. One more millisecond
        // starts the slide, which then needs its own time before the lobby is the current view.
        f.settle(1999);
        QCOMPARE(V::currentView, QString("WelcomeView"));
        f.settle(1);
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(V::currentView, QString("Regions"));
        QCOMPARE(V::navigator()->length(), 1);
        // Counts the lobby's children by name prefix, since the control also holds children that
        // are not event icons.
        auto eventIcons = [] {
            int n = 0;
            auto *lobby = qobject_cast<Regions *>(CData::regionsViewState.control.data());
            for (DisplayObject *c : lobby->gameEventListControl->displayChildren())
                n += c->name().startsWith(GameEvent::ICON_PREFIX);
            return n;
        };
        QCOMPARE(eventIcons(), 1);

        // A later handshake (after a reconnect) changes no screen and empties
        // the event list when it has none.
        f.link->transport->peerClose();
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        f.acceptHandshake();
        // Longer than the 2 s after which a first handshake opens the lobby, so a second change of
        // screen would have shown by now.
        f.settle(3000);
        QCOMPARE(V::navigator()->length(), 1);
        QCOMPARE(V::currentView, QString("Regions"));
        QVERIFY(CData::gameEvent->gameEventList().isEmpty());
        QCOMPARE(eventIcons(), 0);
    }

    void pushOutBeforeTheLobbyShows()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        f.hub->socketClient->dispatchEvent(PrivateEvent("push out", QJsonObject{{"status", 2}}));
        // The push-out has to cancel the change to the lobby that is already scheduled; 3 s would
        // otherwise be enough for it.
        f.settle(3000);
        QCOMPARE(V::currentView, QString("WelcomeView"));
    }

    void refusedHandshake()
    {
        HubFixture f;
        f.makeHub();
        f.showLobby();
        f.link->answerHello();
        // A status other than 0 is a refusal. It sets the pushed-out state, which then also keeps
        // the following close from starting a reconnect.
        f.link->push("J", QJsonObject{{"status", 1}});
        QVERIFY(f.hub->isPushedOut());
        QCOMPARE(f.topDialog()->message(), QString("Kết nối không thành công\n\nQuý khách vui lòng thử lại sau ít phút"));
        f.link->transport->peerClose();
        f.settle(10 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.dialogCount(), 1);
        QCOMPARE(f.link->transport->connects, 1);

        // "Thoát tài khoản": signed out, the sign-in form without automatic sign-in.
        f.topDialog()->okButton_clickHandler();
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(V::currentView, QString("WelcomeView"));
        QCOMPARE(V::navigator()->length(), 1);
        // The view data tells the sign-in form that it was reached by a logout; without it the
        // form could sign the same account in again.
        QCOMPARE(V::navigator()->viewStack().first().data, (QJsonObject{{"logout", true}}));
        QCOMPARE(f.exits->size(), 0);
    }

    void refusedHandshakeCancelExits()
    {
        HubFixture f;
        f.makeHub();
        f.link->answerHello();
        f.link->push("J", QJsonObject{{"status", 500}});
        CPopUp::closeTopPopUp();
        QCOMPARE(f.exits->size(), 1);
    }

    void paymentTabs_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("pc");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("storedAfter");
        // The larger of the stored and the received count is used, here max(30, 5) = 30. The tabs
        // are shown when it is above the threshold: 30 > 29 holds, 30 > 30 in the next row does
        // not.
        QTest::newRow("stored 30, pc 5, over 29") << QJsonValue(30) << 5 << 29 << true << 30.0;
        QTest::newRow("stored 30, pc 5, over 30") << QJsonValue(30) << 5 << 30 << false << 30.0;
        QTest::newRow("none stored, pc 7") << QJsonValue(QJsonValue::Undefined) << 7 << 6 << true << 7.0;
        QTest::newRow("stored below, pc 40") << QJsonValue(12) << 40 << 39 << true << 40.0;
    }
    void paymentTabs()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(int, pc);
        QFETCH(int, threshold);
        QFETCH(bool, shown);
        QFETCH(double, storedAfter);
        HubFixture f;
        // Stored before the handshake is accepted, because that is when the stored count is
        // compared with the received one.
        BaseView::savePersistenceData("max_pc", stored);
        Config::PAYMENT = {{"card", QJsonObject{{"check_card_count", threshold}}},
                           {"card_manual", QJsonObject{{"check_card_count", threshold}}},
                           {"check_sms_count", threshold}};
        f.makeHub();
        f.acceptHandshake({{"pc", pc}});
        QCOMPARE(at(Config::PAYMENT, "card.show").toBool(), shown);
        QCOMPARE(at(Config::PAYMENT, "card_manual.show").toBool(), shown);
        QCOMPARE(Config::PAYMENT["sms"].toBool(), shown);
        // The larger value is written back, so the count does not go down: a stored 12 with pc 40
        // becomes 40, while a stored 30 with pc 5 stays 30.
        QCOMPARE(BaseView::getPersistenceData("max_pc").toDouble(), storedAfter);
    }

    void playCountAskedWhenMissing()
    {
        HubFixture f;
        Config::PAYMENT = {{"card", QJsonObject{{"check_card_count", 3}}}, {"check_sms_count", 100}};
        f.makeHub();
        f.acceptHandshake({{"us", true}});
        const auto ask = f.link->last(PrivateEvent::getMsgTypeValue("account event"));
        // Without "pc" in the handshake the hub asks for the account's data itself, and until the
        // answer comes the tabs stay hidden.
        QCOMPARE(ask.body, (QJsonObject{{"type", 6}, {"params", QJsonObject{{"aid", "u1"}}}}));
        QVERIFY(!at(Config::PAYMENT, "card.show").toBool());
        // With 50 hands the card tab passes its threshold of 3, while SMS stays hidden because 50
        // is not above 100. No settings exist for the manual card, so its value reads as false.
        f.link->reply(ask.id, {{"data", QJsonObject{{"status", true}, {"info", QJsonObject{{"pc", 50}}}}}});
        QVERIFY(at(Config::PAYMENT, "card.show").toBool());
        QVERIFY(!at(Config::PAYMENT, "card_manual.show").toBool());
        QVERIFY(!Config::PAYMENT["sms"].toBool());
        // No guest reminder without pc in the handshake.
        QCOMPARE(f.dialogCount(), 0);
    }

    void guestReminder_data()
    {
        QTest::addColumn<int>("pc");
        QTest::addColumn<bool>("guest");
        QTest::addColumn<int>("dialogs");
        // The limit is exclusive: 10 hands show nothing and 11 do. The last row shows that a
        // registered account is not reminded at all.
        QTest::newRow("guest, 10 hands") << 10 << true << 0;
        QTest::newRow("guest, 11 hands") << 11 << true << 1;
        QTest::newRow("account, 11 hands") << 11 << false << 0;
    }
    void guestReminder()
    {
        QFETCH(int, pc);
        QFETCH(bool, guest);
        QFETCH(int, dialogs);
        HubFixture f;
        f.makeHub();
        f.acceptHandshake({{"pc", pc}, {"us", guest}});
        QCOMPARE(f.dialogCount(), dialogs);
        if (dialogs) {
            QCOMPARE(f.topDialog()->message(), QString("Quý khách đang sử dụng tài khoản CHƠI THỬ\nVui lòng "
                                                       "đăng ký thông tin để tránh mất tài khoản!"));
            // It stays over the lobby, and a later handshake shows no other.
            f.settle(3000);
            QCOMPARE(V::currentView, QString("Regions"));
            QCOMPARE(f.dialogCount(), 1);
            // Pushed again on the same link, without a reconnect, to show that the reminder
            // appears once and not with each handshake.
            f.link->push("J", QJsonObject{{"status", 0}, {"pc", pc}, {"us", guest}});
            QCOMPARE(f.dialogCount(), 1);
            f.topDialog()->okButton_clickHandler();
            QVERIFY(V::isShowingRegister);
        }
    }

    void diceClosedByHandshake()
    {
        HubFixture f;
        f.makeHub();
        f.link->answerHello();
        auto *dice = new WhiteHand;
        V::whiteHand = dice;
        CPopUp::addAndShowPopUp(dice);
        f.link->push("J", QJsonObject{{"status", 0}, {"uid", "u1"}});
        // The handshake must also clear the shared pointer, not just the pop-up, as other code
        // could otherwise reach a closed game.
        QVERIFY(!V::whiteHand);
        const auto close = f.link->last(SocketLogic::WHITE_HAND_ROUTE);
        QCOMPARE(close.body.value("type"), QJsonValue(3));
        // The server is told of the closing too, by a request of type 3 on the game's own route.
        QCOMPARE(close.type, PomeloMessage::Request);
    }

    void rooms()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        // Lets the lobby appear first: the push below is expected to move on from a lobby that is
        // showing.
        f.settle(3000);
        // The second region is used on purpose, so that the expected regionIndex of 1 differs from
        // a default of 0.
        const QJsonObject region = Assets::getRegionsData().at(1).toObject();
        const QJsonObject location = region["locations"].toArray().at(0).toObject();
        QJsonArray list;
        for (int i = 0; i < 4; ++i)
            list.append(QJsonObject{{"_id", QString("r%1").arg(i)}, {"c", i == 3 ? 40 : 9}});
        // Only the first room brings its own name. The others are named by position, so index 3
        // becomes "Phòng 4".
        list.replace(0, QJsonObject{{"_id", "r0"}, {"c", 9}, {"n", "Sảnh"}});
        f.link->push(PrivateEvent::getMsgTypeValue("rooms"),
                     QJsonObject{{"id", location["id"]}, {"jt", 1}, {"data", list}});
        QCOMPARE(CData::regionsViewState.data["regionIndex"], QJsonValue(1));
        QVERIFY(!CData::regionsViewState.isShowing);
        f.settle(ViewNavigator::SLIDE_MS);
        const QJsonArray rooms = CData::regionsViewState.data["rooms"].toArray();
        QCOMPARE(rooms.size(), 4);
        QCOMPARE(at(rooms, "0.n"), QJsonValue("Sảnh"));
        QCOMPARE(at(rooms, "3.n"), QJsonValue("Phòng 4"));
        // 40 of 36 would be 111 percent; the bar's value stops at 100, while the text keeps the
        // real figures.
        QCOMPARE(at(rooms, "3.count"), QJsonValue(100));
        QCOMPARE(at(rooms, "3.displayText"), QJsonValue("40/36"));
        QCOMPARE(at(rooms, "1.count"), QJsonValue(25));
        QCOMPARE(at(rooms, "1.id"), QJsonValue("r1"));
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"location_id", location["id"]}}));
        QCOMPARE(V::currentView, QString("RoomsView"));
        QCOMPARE(V::navigator()->viewStack().last().data["location"], QJsonValue(location));

        // "rooms sort info" updates the entry whose id is identical.
        f.link->push(PrivateEvent::getMsgTypeValue("rooms sort info"), QJsonObject{{"id", "r1"}, {"cp", 18}});
        QCOMPARE(at(CData::regionsViewState.data, "rooms.1.displayText"), QJsonValue("18/36"));
        // 18 / 36 is 50 percent. The push changes the stored entry in place, so the text and the
        // value have to follow together.
        QCOMPARE(at(CData::regionsViewState.data, "rooms.1.count"), QJsonValue(50));

        // "tables": the room becomes the player's place.
        f.link->push(PrivateEvent::getMsgTypeValue("tables"), QJsonObject{{"id", "r1"}, {"data", QJsonArray()}});
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"room_id", "r1"}}));

        // A location outside the regions list changes only the rooms record.
        const QJsonObject before = CData::regionsViewState.data;
        // Without a matching location there is no region to open. The raw record is stored, but
        // the lobby's state and its rooms have to stay as they were.
        f.link->push(PrivateEvent::getMsgTypeValue("rooms"), QJsonObject{{"id", "nowhere"}, {"jt", 1}, {"data", list}});
        QCOMPARE(CData::rooms["id"], QJsonValue("nowhere"));
        QCOMPARE(CData::regionsViewState.data, before);
    }

    void systemChat()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        const QString route = PrivateEvent::getMsgTypeValue("system chat");
        f.link->push(route, QJsonObject{{"m", "cho mọi người"}, {"pm", "riêng"}, {"uid", "u1"}});
        f.link->push(route, QJsonObject{{"m", "cho mọi người"}, {"pm", "riêng"}, {"uid", "u2"}});
        // A message with a private text shows "pm" to the player named by "uid" and "m" to others.
        // The player here is u1, so the first push gives the private line and the second the
        // public one.
        QCOMPARE(CData::chatMessages, (QJsonArray{"riêng", "cho mọi người"}));

        // A table line waits for a table screen.
        f.link->push(route, QJsonObject{{"m", "1|ở bàn"}});
        f.settle(3000);
        QCOMPARE(CData::chatMessages.size(), 2);
        f.showLobby();
        f.showTable();
        // The line was held back during the lobby and is written after this wait, once a table is
        // on the screen.
        f.settle(SocketLogic::TABLE_WAIT_MS);
        QCOMPARE(CData::chatMessages.last(), QJsonValue("ở bàn"));

        // A top-up offer: one dialog, nothing logged.
        f.link->push(route, QJsonObject{{"m", "2|Nạp thẻ"}, {"free3", "x2"}});
        QCOMPARE(f.dialogCount(), 1);
        QCOMPARE(f.topDialog()->currentState(), QString("state_3topupcancel"));
        QCOMPARE(f.topDialog()->message(), QString("Nạp thẻ\n\nx2"));
        QCOMPARE(CData::chatMessages.size(), 3);
        f.link->push(route, QJsonObject{{"m", "2|Nạp thẻ"}});
        // The second offer is now the top dialog, and its text shows that nothing of the earlier
        // "free3" was carried over.
        QCOMPARE(f.topDialog()->currentState(), QString("state_topupcancel"));
        QCOMPARE(f.topDialog()->message(), QString("Nạp thẻ"));
    }

    void smallPushes()
    {
        HubFixture f;
        f.makeHub();
        f.acceptHandshake();
        CData::playNowClicked = true;
        V::showLoadingDialog();
        // Type 2 must leave both the flag and the wait dialog alone; type 1 ends the wait and
        // clears them.
        f.link->push(PrivateEvent::getMsgTypeValue("play now"), QJsonObject{{"type", 2}});
        QVERIFY(CData::playNowClicked);
        f.link->push(PrivateEvent::getMsgTypeValue("play now"), QJsonObject{{"type", 1}});
        QVERIFY(!CData::playNowClicked);
        QVERIFY(!V::isLoadingDialogShowing);

        // The short keys are stored under longer names: "l" as level, "nl" as nextLevel and "e" as
        // exp.
        f.link->push(PrivateEvent::getMsgTypeValue("exp changed"), QJsonObject{{"l", 3}, {"nl", 4}, {"e", 77}});
        QCOMPARE(CData::userHandshakeData["level"], QJsonValue(3));
        QCOMPARE(CData::userHandshakeData["nextLevel"], QJsonValue(4));
        QCOMPARE(CData::userHandshakeData["exp"], QJsonValue(77));

        const QString reward = PrivateEvent::getMsgTypeValue("game reward");
        // An unsuccessful reward is ignored as a whole, so its "cc" of 5 must not reach the stored
        // data.
        f.link->push(reward, QJsonObject{{"kind", "onlinetime"}, {"success", false}, {"cc", 5}});
        QVERIFY(!CData::userHandshakeData.contains("cc"));
        f.link->push(reward, QJsonObject{{"kind", "onlinetime"}, {"success", true}, {"cc", 5000},
                                         {"reward", QJsonObject{{"coin", 1000}, {"exp", 2}}},
                                         {"next", QJsonObject{{"time", 10}, {"code", "c2"}}}});
        QCOMPARE(CData::userHandshakeData["cc"], QJsonValue(5000));
        QCOMPARE(at(CData::userHandshakeData, "onlinetime_reward.code"), QJsonValue("c2"));
        auto *gift = qobject_cast<RewardDialog *>(CPopUp::topPopUp());
        QVERIFY(gift);
        QCOMPARE(gift->title->text(), QString("Quà online"));
        // Amounts are written with a dot between thousands, so 1000 coins read "1.000".
        QCOMPARE(gift->coin->text(), QString("1.000 Bảo"));
        QCOMPARE(gift->exp->text(), QString("2 K.Nghiệm"));

        f.link->push(reward, QJsonObject{{"kind", "get_lucky"}, {"list_reward", QJsonArray{"a", "b"}}});
        QCOMPARE(CData::luckyGiftArray, (QJsonArray{"a", "b"}));
        // This push has no "number_of_turn", which counts as no turns left, while the list of
        // prizes is still stored.
        QCOMPARE(CData::luckyGiftCount, 0);
    }

    void processActionList()
    {
        HubFixture f;
        f.makeHub();
        QStringList seen;
        for (const char *name : {"first", "second"})
            f.hub->socketClient->addEventListener(name, [&seen](const PrivateEvent &e) {
                seen << e.name + ":" + e.data.toObject().value("n").toString();
            });
        f.hub->processActionList({});
        QVERIFY(seen.isEmpty());
        // Each entry is an object whose key is the event name and whose value is the data. The 7
        // is not an object and is skipped without stopping the entries after it.
        f.hub->processActionList(QJsonArray{QJsonObject{{"first", QJsonObject{{"n", "1"}}}}, 7,
                                            QJsonObject{{"second", QJsonObject{{"n", "2"}}}}});
        QCOMPARE(seen, (QStringList{"first:1", "second:2"}));
    }

    void heartbeatTimeoutReconnects()
    {
        HubFixture f;
        f.makeHub();
        // The heartbeat argument is 10 here, and 25 s without a word from the server is long
        // enough to lose the link. The loss is then treated like a close: wait dialog first,
        // reconnect after the usual delay.
        f.link->answerHello(200, 10);
        f.link->push("J", QJsonObject{{"status", 0}, {"uid", "u1"}});
        f.showLobby();
        const int connects = f.link->transport->connects;
        f.settle(25000);
        QVERIFY(waitDialogShows(kLost));
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects + 1);
    }
};

QTEST_MAIN(TestSocketLogic)
#include "tst_socketlogic.moc"
