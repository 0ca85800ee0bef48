// The hub's table-side, social and account pushes, the dice side-game
// pushes and message arrays: push body in, what the screen shows or the app
// sends out.

#include "LoopbackHttpServer.h"
#include "TableHub.h"

#include "events/GameEvent.h"
#include "social/FriendRequestPrompt.h"
#include "social/Friends.h"
#include "social/InvitablePeople.h"
#include "social/InvitePeople.h"
#include "views/LoadingDialog.h"
#include "views/stage/Label.h"
#include "views/stage/Tween.h"

#include <QScopeGuard>
#include <QTest>

namespace {
using Sent = QList<QPair<QString, QJsonObject>>;

// Expected rows and the messages taken from the hub both pass through this shape, so comparing two
// QJsonArrays checks event names, bodies and sending order at once.
QJsonObject sent(const QString &name, const QJsonObject &body)
{
    return {{"name", name}, {"body", body}};
}

// Walks nested objects by a dotted path: "hs.vip.c" takes "hs", then "vip", then "c". A missing
// key, or a step into something that is not an object, ends as Undefined instead of failing, so
// the comparison in the caller reports it. Array elements cannot be reached this way.
QJsonValue at(const QJsonValue &root, const QString &path)
{
    QJsonValue v = root;
    for (const QString &part : path.split('.'))
        v = v.toObject().value(part);
    return v;
}

// What the pushes may have changed, under one root: hs (the handshake
// record), ti (the table rules), friends, chat (the last chat entry), score.
QJsonObject stateRoot()
{
    // Rebuilt on each call, so it must be taken after the push has been handled. Missing parts get
    // values of their own: -1 online friends when there is no friend logic, null when no chat
    // entry exists, and false for the score when there is no table view, as in the lobby.
    return {{"hs", CData::userHandshakeData},
            {"ti", CData::objTableInfo.value("ti")},
            {"friends", QJsonObject{{"online", CData::friendLogic ? CData::friendLogic->onlineCount : -1}}},
            {"chat", CData::chatMessages.isEmpty() ? QJsonValue() : CData::chatMessages.last()},
            {"score", QJsonObject{{"on", V::tableView && V::tableView->isScorePlaying()}}}};
}

// Returns the first open pop-up of type T, or null when none is open. It does not tell how many
// there are, so tests that care about duplicates walk CPopUp::childList themselves.
template <class T> T *popUp()
{
    for (const auto &p : CPopUp::childList)
        if (auto *t = qobject_cast<T *>(p.data()))
            return t;
    return nullptr;
}

// "u1" is the app's own player; the other three are the ones who receive messages when the own
// profile changes.
const QStringList kFour{"u1", "p2", "p3", "p4"};
} // namespace

// Each test builds its own TableHub, but the state it looks at lives in the statics of CData, V
// and CPopUp, which outlast a single hub. A test that depends on a starting value there has to set
// it first.
class TestSocketLogicPushes : public QObject
{
    Q_OBJECT

    static void place(TableHub &f, const QString &where)
    {
        // Any other word, in practice "lobby", enters no table and leaves the hub as it was
        // constructed.
        if (where == "table")
            f.enterTable(10);
        else if (where == "table4")
            f.enterTable(10, kFour);
        // Throws away what entering the table sent, so the later takeSent() holds just what the
        // tested push caused.
        f.takeSent();
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each data row too, so a chat entry or friend count left by
        // one row cannot satisfy the next one.
        CData::chatMessages = {};
        if (CData::friendLogic)
            CData::friendLogic->onlineCount = 0;
    }

    // An empty "dialog" means the push must not change the number of dialogs. "instant" lists the
    // table's short messages, "sends" everything the app sends out in order, and "state" maps
    // dotted paths of stateRoot() to expected values. Paths not listed are not checked.
    void pushEffects_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("event");
        // QJsonValue rather than QJsonObject, because some pushes carry an array as their body.
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("instant");
        QTest::addColumn<QJsonArray>("sends");
        QTest::addColumn<QJsonObject>("state");
        const QStringList none;

        // The entry's id is the own player's, so its amount lands in the handshake record's "cc",
        // with no table needed.
        QTest::newRow("money: own coins in the lobby")
            << "lobby"
            << "money changed" << QJsonValue(QJsonArray{QJsonObject{{"id", "u1"}, {"v", 2500}}}) << "" << none
            << QJsonArray() << QJsonObject{{"hs.cc", 2500}};
        QTest::newRow("invitation in the lobby")
            << "lobby"
            << "invite" << QJsonValue(QJsonObject{{"m", "Lan mời bạn"}, {"tid", "t9"}}) << "Lan mời bạn" << none
            << QJsonArray() << QJsonObject();
        // Same body as the lobby row above; being at a table is the whole difference.
        QTest::newRow("invitation at the table: dropped")
            << "table"
            << "invite" << QJsonValue(QJsonObject{{"m", "Lan mời bạn"}, {"tid", "t9"}}) << "" << none << QJsonArray()
            << QJsonObject();
        // Without a "tid" there is no table to join: the dialog shows a fixed sentence and the "x"
        // from the body is not its text.
        QTest::newRow("own invitation went out")
            << "lobby"
            << "invite" << QJsonValue(QJsonObject{{"m", "x"}})
            << "Đã gửi lời mời thành công, vui lòng chờ \ntrong giây lát xem có ai đồng ý chơi không!" << none
            << QJsonArray() << QJsonObject();
        // The empty array gives a notice instead of an empty window; invitePopUps() covers the
        // stored list for this case.
        QTest::newRow("no one to invite")
            << "lobby"
            << "invitable list" << QJsonValue(QJsonArray()) << "Hiện không có bạn để mời chơi, vui lòng thử mời sau!"
            << none << QJsonArray() << QJsonObject();
        // The markup must arrive in the chat entry exactly as sent, neither stripped nor escaped
        // at this stage.
        QTest::newRow("user chat") << "table"
                                   << "user chat"
                                   << QJsonValue(QJsonObject{{"f", "Lan"}, {"m", "<b>chào</b>"}, {"uid", "p2"}}) << ""
                                   << none << QJsonArray()
                                   << QJsonObject{{"chat.f", "Lan"}, {"chat.m", "<b>chào</b>"}, {"chat.uid", "p2"}};
        // The count is reset to 0 beforehand and must stay there: going offline may not take it to
        // -1.
        QTest::newRow("friend offline")
            << "lobby"
            << "account event from server"
            << QJsonValue(QJsonObject{{"type", 1}, {"obj", QJsonObject{{"io", false}, {"n", "Lan"}, {"a", "p2"}}}})
            << "" << none << QJsonArray() << QJsonObject{{"friends.online", 0}};
        // The same push with "io" true takes the count from 0 to 1.
        QTest::newRow("friend online")
            << "lobby"
            << "account event from server"
            << QJsonValue(QJsonObject{{"type", 1}, {"obj", QJsonObject{{"io", true}, {"n", "Lan"}, {"a", "p2"}}}}) << ""
            << none << QJsonArray() << QJsonObject{{"friends.online", 1}};
        QTest::newRow("friend invites, in the lobby")
            << "lobby"
            << "account event from server"
            << QJsonValue(QJsonObject{{"type", 2},
                                      {"obj", QJsonObject{{"n", "Lan"}, {"a", "p2"}, {"m", "Lan mời"}, {"tid", "t9"}}}})
            << "Lan mời" << none << QJsonArray() << QJsonObject();
        // Besides the dialog, the "vip" object is stored in the handshake record, so later readers
        // see the new level without a fresh login.
        QTest::newRow("account notice")
            << "lobby"
            << "account event from server"
            << QJsonValue(QJsonObject{{"type", 4},
                                      {"obj", QJsonObject{{"m", "Chúc mừng"}, {"vip", QJsonObject{{"c", "VIP 2"}}}}}})
            << "Chúc mừng" << none << QJsonArray() << QJsonObject{{"hs.vip.c", "VIP 2"}};
        QTest::newRow("friend request accepted, away from the table")
            << "lobby"
            << "send data" << QJsonValue(QJsonObject{{"action", "friend_accept"}, {"from", "p2"}, {"from_name", "Lan"}})
            << "\"Lan\" đã đồng ý lời mời kết bạn của quý khách!" << none << QJsonArray() << QJsonObject();
        // One message goes to each of the other three players, in seat order, and none to "u1".
        // The pushed "display_name" is stored as "uname" in the handshake record and sent on as
        // "from_name". Since the arrays are compared whole, a changed order or an extra recipient
        // fails the row.
        QTest::newRow("own profile change at a table of four")
            << "table4"
            << "send data"
            << QJsonValue(QJsonObject{{"type", 1}, {"data", QJsonObject{{"display_name", "Mới"}, {"avatar", "a.png"}}}})
            << "" << none
            << QJsonArray{sent("send data", {{"r_id", "p2"},
                                             {"data", QJsonObject{{"from", "u1"},
                                                                  {"from_name", "Mới"},
                                                                  {"from_avatar", "a.png"},
                                                                  {"action", "account_avatar_changed"}}}}),
                          sent("send data", {{"r_id", "p3"},
                                             {"data", QJsonObject{{"from", "u1"},
                                                                  {"from_name", "Mới"},
                                                                  {"from_avatar", "a.png"},
                                                                  {"action", "account_avatar_changed"}}}}),
                          sent("send data", {{"r_id", "p4"},
                                             {"data", QJsonObject{{"from", "u1"},
                                                                  {"from_name", "Mới"},
                                                                  {"from_avatar", "a.png"},
                                                                  {"action", "account_avatar_changed"}}}})}
            << QJsonObject{{"hs.uname", "Mới"}, {"hs.avatar", "a.png"}};
        // When both texts are present, "message" is the one in the top dialog, and "notify" does
        // not appear among the table's instant messages.
        QTest::newRow("event with message and notice")
            << "table"
            << "event info"
            << QJsonValue(QJsonObject{{"s", 1}, {"code", "daily"}, {"message", "Sự kiện mới"}, {"notify", "Xem ngay"}})
            << "Sự kiện mới" << none << QJsonArray() << QJsonObject();
        // With "notify" alone the place decides: an instant message at the table, a dialog in the
        // lobby (next row).
        QTest::newRow("event notice at the table")
            << "table"
            << "event info" << QJsonValue(QJsonObject{{"s", 0}, {"code", "daily"}, {"notify", "Hết giờ"}}) << ""
            << QStringList{"Hết giờ"} << QJsonArray() << QJsonObject();
        QTest::newRow("event notice in the lobby")
            << "lobby"
            << "event info" << QJsonValue(QJsonObject{{"s", 1}, {"code", "daily"}, {"notify", "Hết giờ"}}) << "Hết giờ"
            << none << QJsonArray() << QJsonObject();
        // "s" is neither 0 nor 1 here, so even a filled "message" shows nothing.
        QTest::newRow("event of another kind") << "lobby"
                                               << "event info" << QJsonValue(QJsonObject{{"s", 2}, {"message", "x"}})
                                               << "" << none << QJsonArray() << QJsonObject();
        // With two players the swap request is ignored; the same body at a table of four, in the
        // next row, opens the question.
        QTest::newRow("swap asked at a table of two")
            << "table"
            << "table event"
            << QJsonValue(QJsonObject{{"type", 1}, {"obj", QJsonObject{{"m", "Đổi chỗ?"}, {"from_aid", "p2"}}}}) << ""
            << none << QJsonArray() << QJsonObject();
        QTest::newRow("swap asked at a table of four")
            << "table4"
            << "table event"
            << QJsonValue(QJsonObject{{"type", 1}, {"obj", QJsonObject{{"m", "Đổi chỗ?"}, {"from_aid", "p2"}}}})
            << "Đổi chỗ?" << none << QJsonArray() << QJsonObject();
        QTest::newRow("seat draw") << "table4"
                                   << "table event"
                                   << QJsonValue(QJsonObject{
                                          {"type", 2},
                                          {"obj", QJsonObject{{"m", "Bốc chỗ xong"}, {"cards", QJsonArray()}}}})
                                   << "" << QStringList{"Bốc chỗ xong"} << QJsonArray() << QJsonObject();
        // The lock fields are written to the table rules even though no table has been entered.
        QTest::newRow("lock away from the table")
            << "lobby"
            << "table event"
            << QJsonValue(QJsonObject{{"type", 4}, {"obj", QJsonObject{{"ls", 1}, {"lp", "1234"}, {"m", "Đã khóa"}}}})
            << "Đã khóa" << none << QJsonArray() << QJsonObject{{"ti.ls", 1}, {"ti.lp", "1234"}};
        // The push has no "cc", yet "ti.cc" must still be 100: the new fields are merged into the
        // rules, not put in place of them. The empty "lp" does overwrite the old one.
        QTest::newRow("unlock at the table")
            << "table"
            << "table event"
            << QJsonValue(QJsonObject{{"type", 5}, {"obj", QJsonObject{{"ls", 0}, {"lp", ""}, {"m", "Đã mở"}}}})
            << "Đã mở" << none << QJsonArray() << QJsonObject{{"ti.ls", 0}, {"ti.lp", ""}, {"ti.cc", 100}};
        // With "num" 0 the summary shrinks to one phrase on the heading's line, without pot or
        // player lines.
        QTest::newRow("score question, no hand yet")
            << "table"
            << "event score"
            << QJsonValue(
                   QJsonObject{{"type", 2}, {"msg", "Ghi tiếp?"}, {"data", QJsonObject{{"num", 0}, {"pid", "P1"}}}})
            << "Ghi tiếp?\n\nThông tin bảng điểm: Chưa chơi ván nào" << none << QJsonArray() << QJsonObject();
        // Once hands have been played the summary has a line for the count, one for the pot and
        // one per entry of "d", in the order given; a negative score keeps its sign, as in -5.
        QTest::newRow("score question after three hands")
            << "table"
            << "event score"
            << QJsonValue(QJsonObject{{"type", 2},
                                      {"msg", "Ghi tiếp?"},
                                      {"data", QJsonObject{{"num", 3},
                                                           {"pot", 20},
                                                           {"pid", "P1"},
                                                           {"d", QJsonArray{QJsonObject{{"n", "An"}, {"p", 5}},
                                                                            QJsonObject{{"n", "Bình"}, {"p", -5}}}}}}})
            << "Ghi tiếp?\n\nThông tin bảng điểm:\nSố ván đã chơi: 3 ván\nGà làng: 20 điểm\nAn: 5 điểm\nBình: -5 điểm"
            << none << QJsonArray() << QJsonObject();
        // A pot of 0 is worded as "none" instead of "0 points", and without "d" no player lines
        // follow.
        QTest::newRow("score question, no pot")
            << "table"
            << "event score"
            << QJsonValue(QJsonObject{{"type", 2}, {"msg", "Q"}, {"data", QJsonObject{{"num", 1}, {"pot", 0}}}})
            << "Q\n\nThông tin bảng điểm:\nSố ván đã chơi: 1 ván\nGà làng: không có" << none << QJsonArray()
            << QJsonObject();
        // Without "data" the heading is left out as well, so the dialog is the bare "msg".
        QTest::newRow("score question without data")
            << "table"
            << "event score" << QJsonValue(QJsonObject{{"type", 2}, {"msg", "Q"}}) << "Q" << none << QJsonArray()
            << QJsonObject();
        // A successful start also carries lock data, which goes into the same table rules that the
        // lock events write.
        QTest::newRow("recording started") << "table"
                                           << "event score"
                                           << QJsonValue(QJsonObject{{"type", 1},
                                                                     {"s", true},
                                                                     {"msg", "Bắt đầu ghi điểm"},
                                                                     {"data", QJsonObject{{"ls", 1}, {"lp", "9999"}}}})
                                           << "Bắt đầu ghi điểm" << none << QJsonArray()
                                           << QJsonObject{{"score.on", true}, {"ti.ls", 1}, {"ti.lp", "9999"}};
        // A refused start appears as an instant message at the table, while a refused stop, in the
        // next row, opens a dialog. The two rows also cover both forms of a failed "s": false and
        // 0.
        QTest::newRow("recording refused")
            << "table"
            << "event score" << QJsonValue(QJsonObject{{"type", 1}, {"s", false}, {"err", "Không đủ"}}) << ""
            << QStringList{"Không đủ"} << QJsonArray() << QJsonObject{{"score.on", false}};
        QTest::newRow("recording stop refused")
            << "table"
            << "event score" << QJsonValue(QJsonObject{{"type", 3}, {"s", 0}, {"err", "Chưa dừng được"}})
            << "Chưa dừng được" << none << QJsonArray() << QJsonObject();
        // This type must have no visible effect: no dialog, no instant message, nothing sent.
        QTest::newRow("tournament event 2") << "table"
                                            << "tournament event" << QJsonValue(QJsonObject{{"type", 2}}) << "" << none
                                            << QJsonArray() << QJsonObject();
    }
    void pushEffects()
    {
        QFETCH(QString, where);
        QFETCH(QString, event);
        QFETCH(QJsonValue, body);
        QFETCH(QString, dialog);
        QFETCH(QStringList, instant);
        QFETCH(QJsonArray, sends);
        QFETCH(QJsonObject, state);
        TableHub f;
        place(f, where);
        // Counted before the push, so a row that expects no dialog checks the change and not an
        // absolute number.
        const int dialogs = f.dialogCount();
        f.push(event, body);
        f.settle();
        if (dialog.isEmpty()) {
            QCOMPARE(f.dialogCount(), dialogs);
        } else {
            QVERIFY(f.topDialog());
            QCOMPARE(f.topDialog()->message(), dialog);
        }
        // In the lobby there is no table view and this check is skipped, so "instant" has meaning
        // just for rows at a table.
        if (V::tableView)
            QCOMPARE(V::tableView->instantMessages(), instant);
        QJsonArray out;
        for (const auto &s : f.takeSent())
            out.append(sent(s.first, s.second));
        QCOMPARE(out, sends);
        const QJsonObject root = stateRoot();
        // A row with an empty "state" runs this loop zero times.
        for (auto it = state.constBegin(); it != state.constEnd(); ++it)
            QCOMPARE(at(root, it.key()), it.value());
    }

    // Ids that come as numbers read alike in the hub and at the table: a
    // 16-digit numeric uid finds its seat.
    void numericIdsFindTheirSeat()
    {
        TableHub f;
        // Both values are whole numbers that a double holds exactly; the second is 2 to the power
        // 53. Turned into text they must keep all 16 digits: a short form such as 1.23457e+15
        // would match no seat.
        const double own = 1234567890123456.0, other = 9007199254740992.0;
        // The own uid is made numeric before the table push, because the hub needs it to tell
        // which of the seats is the player's own.
        CData::userHandshakeData.insert("uid", own);
        QJsonObject body = TableHub::snapshot("X", 5, 10);
        QJsonObject m = body.value("m").toObject();
        m.insert("ops", QJsonArray{own, other});
        m.insert("opsinfo", QJsonArray{QJsonObject{{"id", own}, {"n", "Tôi"}, {"c", 100}},
                                       QJsonObject{{"id", other}, {"n", "Bạn"}, {"c", 100}}});
        // QJsonObject::value() returns a copy, so the edited "m" must be put back or the push
        // would carry the old players.
        body.insert("m", m);
        f.push("table", body);
        f.settle(ViewNavigator::SLIDE_MS);
        // Two players sit opposite each other: the own player at position 0, the other at 2, with
        // empty ids at 1 and 3. The ids are stored as text.
        QCOMPARE(CData::models.match.accountPositions, (QStringList{"1234567890123456", "", "9007199254740992", ""}));

        // One id is sent as a number and the other as a string; both must find the seat that was
        // filled from numbers.
        f.push("money changed", QJsonArray{QJsonObject{{"id", own}, {"v", 700}},
                                           QJsonObject{{"id", "9007199254740992"}, {"v", 900}}});
        // The own amount has two destinations, the handshake record and the label on seat 0; the
        // other player's shows on seat 2.
        QCOMPARE(CData::userHandshakeData.value("cc"), QJsonValue(700));
        QCOMPARE(V::tableView->getUserByIndex(0)->userCoin->text(), QString("700"));
        QCOMPARE(V::tableView->getUserByIndex(2)->userCoin->text(), QString("900"));
    }

    void dialogAnswers_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QJsonArray>("sends");
        const QJsonObject invite{{"m", "Lan mời bạn"}, {"tid", "t9"}};
        const QJsonObject swap{{"type", 1}, {"obj", QJsonObject{{"m", "Đổi chỗ?"}, {"from_aid", "p2"}}}};
        const QJsonObject question{{"type", 2}, {"msg", "Ghi tiếp?"}, {"data", QJsonObject{{"num", 2}, {"pid", "P1"}}}};
        // Builds the expected answer to the score question. Yes and no differ just in "isplay";
        // "pid" is echoed from the question's data, and the table id is sent both inside "params"
        // and as "lox".
        auto confirm = [](bool play) {
            return QJsonArray{sent(
                "table event",
                {{"type", 8}, {"params", QJsonObject{{"tid", "t7"}, {"pid", "P1"}, {"isplay", play}}}, {"lox", "t7"}})};
        };
        // The "tid" sent back is the one from the invitation, which shows that the dialog kept it
        // until the click.
        QTest::newRow("invitation accepted")
            << "lobby"
            << "invite" << QJsonValue(invite) << "ok" << QJsonArray{sent("invite ok", {{"tid", "t9"}})};
        QTest::newRow("invitation declined") << "lobby"
                                             << "invite" << QJsonValue(invite) << "cancel" << QJsonArray();
        QTest::newRow("invitation, cancel all") << "lobby"
                                                << "invite" << QJsonValue(invite) << "cancel_all" << QJsonArray();
        // Accepting echoes "from_aid" from the push and adds the id of the current table;
        // declining, in the next row, sends nothing.
        QTest::newRow("swap accepted") << "table4"
                                       << "table event" << QJsonValue(swap) << "ok"
                                       << QJsonArray{sent("table event",
                                                          {{"type", 4},
                                                           {"params", QJsonObject{{"from_aid", "p2"}, {"tid", "t7"}}},
                                                           {"lox", "t7"}})};
        QTest::newRow("swap declined") << "table4"
                                       << "table event" << QJsonValue(swap) << "cancel" << QJsonArray();
        QTest::newRow("score: go on") << "table"
                                      << "event score" << QJsonValue(question) << "ok" << confirm(true);
        QTest::newRow("score: no") << "table"
                                   << "event score" << QJsonValue(question) << "cancel" << confirm(false);
        // Removing the pop-up without pressing a button counts as "no". The question needs an
        // answer either way, unlike the invitation, where closing sends nothing.
        QTest::newRow("score: every pop-up removed")
            << "table"
            << "event score" << QJsonValue(question) << "remove all" << confirm(false);
    }
    void dialogAnswers()
    {
        QFETCH(QString, where);
        QFETCH(QString, event);
        QFETCH(QJsonValue, body);
        QFETCH(QString, answer);
        QFETCH(QJsonArray, sends);
        TableHub f;
        place(f, where);
        f.push(event, body);
        Dialog *d = f.topDialog();
        QVERIFY(d);
        // The click handlers are called directly, so the test does not depend on where the buttons
        // are drawn.
        if (answer == "ok")
            d->okButton_clickHandler();
        else if (answer == "cancel")
            d->close_clickHandler();
        else if (answer == "cancel_all")
            d->cancelall_clickHandler();
        else
            CPopUp::removeAllPopUp();
        // Must come before takeSent(), so that a message sent with a delay is counted too.
        f.settle();
        QJsonArray out;
        for (const auto &s : f.takeSent())
            out.append(sent(s.first, s.second));
        QCOMPARE(out, sends);
        // Accepting closes the invitation and puts up the loading dialog, which dialogCount() does
        // not include; hence 0 while the flag is true.
        if (event == "invite" && answer == "ok") {
            QVERIFY(V::isLoadingDialogShowing);
            QCOMPARE(f.dialogCount(), 0);
        }
    }

    void swapReplyShowsItsMessage_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << QJsonObject{{"data", QJsonObject{{"s", false}, {"msg", "Không đổi được"}}}}
                                 << "state_error"
                                 << "Không đổi được";
        QTest::newRow("done") << QJsonObject{{"data", QJsonObject{{"s", true}, {"msg", "Đã đổi"}}}}
                              << "state_information"
                              << "Đã đổi";
        // A reply with no "data" opens no dialog. The empty strings stand for that case, since the
        // comparisons below use QString() when there is no top dialog and a null QString equals an
        // empty one.
        QTest::newRow("without data") << QJsonObject{} << ""
                                      << "";
    }
    void swapReplyShowsItsMessage()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, state);
        QFETCH(QString, message);
        TableHub f;
        place(f, "table4");
        f.push("table event", QJsonObject{{"type", 1}, {"obj", QJsonObject{{"m", "Đổi chỗ?"}, {"from_aid", "p2"}}}});
        f.topDialog()->okButton_clickHandler();
        QVERIFY(V::isLoadingDialogShowing);
        // The reply is tied to its request by id. The event name is first turned into the message
        // type the link uses, to find the last "table event" the app sent.
        f.link->reply(f.link->last(PrivateEvent::getMsgTypeValue("table event")).id, reply);
        // Has to hold for all three rows: even a reply without data must end the waiting, or the
        // player would stay locked out.
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(f.topDialog() ? f.topDialog()->currentState() : QString(), state);
        QCOMPARE(f.topDialog() ? f.topDialog()->message() : QString(), message);
    }

    void invitePopUps()
    {
        TableHub f;
        // Away from the table the list opens nothing.
        const QJsonArray people{QJsonObject{{"id", "p5"}, {"a", "x.png"}, {"n", "Lan"}, {"cc", 1234567}}};
        // The same list is pushed again after entering the table, so the place alone explains the
        // different result.
        f.push("invite list", people);
        QVERIFY(!popUp<InvitePeople>());

        place(f, "table");
        f.push("invite list", people);
        InvitePeople *form = popUp<InvitePeople>();
        QVERIFY(form);
        // The table keeps its own reference to the form, which is what lets it notice a second
        // list while the form is open.
        QCOMPARE(V::tableView->invitePeopleForm(), form);
        QVERIFY(!V::tableView->isInvitePeopleFormCalculating());
        QCOMPARE(form->currentState(), QString("stateOnline"));
        // The amount is turned from a number into text with dots between groups of three digits:
        // 1234567 becomes "1.234.567". The other fields pass through as they came.
        QCOMPARE(V::tableView->inviteList(),
                 (QJsonArray{QJsonObject{{"id", "p5"}, {"a", "x.png"}, {"n", "Lan"}, {"cc", "1.234.567"}}}));
        // A second list while it is open: nothing.
        f.push("invite list", QJsonArray());
        // The second list was empty, so a size of 1 proves that the first list was kept.
        QCOMPARE(V::tableView->inviteList().size(), 1);
        int forms = 0;
        for (const auto &p : CPopUp::childList)
            forms += qobject_cast<InvitePeople *>(p.data()) != nullptr;
        QCOMPARE(forms, 1);
        // Closed, it lets go of the table.
        CPopUp::removePopUp(form);
        // The table must drop its reference when the form closes; otherwise the next list would be
        // taken as a second one and ignored.
        QVERIFY(!V::tableView->invitePeopleForm());

        // Social-network friends to invite.
        CData::invitableList = QJsonArray{"kept"};
        // "kept" is a marker: an empty push must leave the stored list alone.
        f.push("invitable list", QJsonArray());
        QCOMPARE(CData::invitableList, QJsonValue(QJsonArray{"kept"}));
        // Raised by hand here, so that the next check can show that the arriving list takes it
        // down.
        V::showLoadingDialog();
        f.push("invitable list",
               QJsonArray{QJsonObject{{"id", "fb1"},
                                      {"name", "Hoa"},
                                      {"picture", QJsonObject{{"data", QJsonObject{{"url", "http://p/1.jpg"}}}}}}});
        QVERIFY(!V::isLoadingDialogShowing);
        // The service's fields are renamed on the way in: "picture.data.url" becomes "a" and
        // "name" becomes "n". "s" is added and starts as false.
        QCOMPARE(
            CData::invitableList,
            QJsonValue(QJsonArray{QJsonObject{{"id", "fb1"}, {"a", "http://p/1.jpg"}, {"n", "Hoa"}, {"s", false}}}));
        QVERIFY(popUp<InvitablePeople>());
    }

    // A flood of "invitable list" pushes leaves one window, the newest list's;
    // the windows it replaced are freed.
    void invitableListsReplaceTheOpenWindow()
    {
        TableHub f;
        const auto friends = [](int n) {
            return QJsonArray{QJsonObject{{"id", QStringLiteral("fb%1").arg(n)}, {"name", QStringLiteral("Bạn %1").arg(n)}}};
        };
        f.push("invitable list", friends(0));
        // The QPointer turns null once the window is destroyed, so it can prove later that the
        // window was freed and not just hidden.
        QPointer<InvitablePeople> first = popUp<InvitablePeople>();
        QVERIFY(first);
        // The pushes follow each other without a settle(), so each list arrives before time has
        // moved on since the last one. With friends(0) above, that makes 1000 lists, ids "fb0" to
        // "fb999".
        for (int n = 1; n < 1000; ++n)
            f.push("invitable list", friends(n));
        // Lets outstanding work finish before the windows are counted and the first one is checked
        // for deletion.
        f.settle();
        int windows = 0;
        for (const auto &p : CPopUp::childList)
            windows += qobject_cast<InvitablePeople *>(p.data()) != nullptr;
        QCOMPARE(windows, 1);
        QVERIFY(!first);
        // Each list held one friend; a single row shows that the lists replace one another and do
        // not pile up.
        QCOMPARE(popUp<InvitablePeople>()->rows().size(), 1);
        QCOMPARE(CData::invitableList.toArray().first()["id"], QJsonValue("fb999"));
    }

    // "send data" carries a sender id that the other client writes: only a
    // player seated at this table changes a seat.
    void avatarChangeOnlyFromSeatedPlayer_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("changed");
        // "p3" is one of the four ids in kFour; "zz" sits nowhere at this table.
        QTest::newRow("seated player") << "p3" << true;
        QTest::newRow("stranger") << "zz" << false;
    }
    void avatarChangeOnlyFromSeatedPlayer()
    {
        QFETCH(QString, from);
        QFETCH(bool, changed);
        TableHub f;
        place(f, "table4");
        // Both rows watch the seat of "p3", found by id, so the test does not fix how ids are
        // spread over positions. For "zz" it is the seat that must stay untouched.
        const int position = CData::models.match.getPositionIndexById("p3");
        // The stranger claims to be... nobody seated; a seat's record stays.
        f.push("send data", QJsonObject{{"action", "account_avatar_changed"},
                                        {"from", from},
                                        {"from_name", "Tên mới"},
                                        {"from_avatar", "http://127.0.0.1:1/new.png"}});
        UserPlaying *seat = V::tableView->getUserByIndex(position);
        QCOMPARE(seat->userName->text(), changed ? QString("Tên mới") : QString("Tên p3"));
        QCOMPARE(seat->avatarUrl(), changed ? QString("http://127.0.0.1:1/new.png") : QString());
        // The seat's labels are one copy of the name, the match record's "opsinfo" another. Both
        // must change together for a seated player, and no entry may take the name sent by a
        // stranger.
        bool renamed = false;
        for (const QJsonValue e : CData::models.match.currentMatchObj->value("opsinfo").toArray())
            renamed = renamed || e["n"] == QJsonValue("Tên mới");
        QCOMPARE(renamed, changed);
    }

    // At the table a friend request first flies a letter from the sender's
    // seat; without a seat the prompt comes at once. The sender is named by
    // another client: the prompt shows only once the friends service says
    // that request waits.
    void friendRequest_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("waits");
        QTest::newRow("in the lobby") << "lobby"
                                      << "p2" << 0 << true;
        // The wait is the letter's flight plus its stay; until both have passed, no prompt may
        // appear.
        QTest::newRow("seated sender") << "table"
                                       << "p2" << Table::LETTER_FLIGHT_MS + Table::LETTER_STAY_MS << true;
        // "p9" is not at the table, so there is no seat to fly from and no delay, just as in the
        // lobby.
        QTest::newRow("sender without a seat") << "table"
                                               << "p9" << 0 << true;
        QTest::newRow("no request waits") << "lobby"
                                          << "p2" << 0 << false;
    }
    void friendRequest()
    {
        QFETCH(QString, where);
        QFETCH(QString, from);
        QFETCH(int, delay);
        QFETCH(bool, waits);
        LoopbackHttpServer web;
        // The address is a global used by other tests as well. The guard puts it back even when a
        // failed check returns early, and it does so before the local server declared above it is
        // destroyed.
        const QString pushServer = Language::PUSH_SERVER_URL;
        const auto restore = qScopeGuard([pushServer] { Language::PUSH_SERVER_URL = pushServer; });
        Language::PUSH_SERVER_URL = web.url(QString());
        // "received" true stands for a request from this sender that waits for an answer; "sent"
        // alone does not, and must keep the prompt away.
        web.setAnswer("/friends/friend_action",
                      LoopbackHttpServer::Answer::ok(waits ? R"({"received":true})" : R"({"sent":true})"));
        TableHub f;
        place(f, where);
        f.push("send data", QJsonObject{{"action", "friend_make"}, {"from", from}, {"from_name", "Lan"}});
        if (delay > 0) {
            // The flight ends on an animation frame, within 16 ms.
            QVERIFY(!popUp<FriendRequestPrompt>());
            // Stops 20 ms before the end, where nothing may show yet. The 40 ms that follow reach
            // 20 ms past the end, more than the one frame of up to 16 ms by which the flight may
            // finish late.
            f.settle(delay - 20);
            QVERIFY(!popUp<FriendRequestPrompt>());
            f.settle(40);
        }
        // The prompt depends on this request, so the app must ask the service first, also for a
        // sender who is seated.
        QVERIFY(web.waitForRequests(1));
        const LoopbackHttpServer::Request check = web.lastRequest();
        QCOMPARE(check.queryValue("action"), QString("check"));
        QCOMPARE(check.queryValue("friend_id"), from);
        if (!waits) {
            // That something does not appear cannot be waited for as a condition, so the reply
            // gets 100 ms of real time to arrive before the check.
            QTest::qWait(100);
            f.settle();
            QVERIFY(!popUp<FriendRequestPrompt>());
            return;
        }
        // The reply comes over a real local connection; qWaitFor keeps the event loop running
        // until the prompt is there or its time runs out.
        QVERIFY(QTest::qWaitFor([] { return popUp<FriendRequestPrompt>() != nullptr; }));
        FriendRequestPrompt *prompt = popUp<FriendRequestPrompt>();
        QCOMPARE(prompt->prompt->text(), QString("\"Lan\" muốn kết bạn với quý khách"));
        // The prompt keeps the sender's id along with the displayed name, so it knows whom an
        // answer concerns.
        QCOMPARE(prompt->data.value("from"), QJsonValue(from));
    }

    void eventListFollowsEventInfo()
    {
        TableHub f;
        // The list belongs to the shared gameEvent object, so it is emptied first; otherwise the
        // exact comparison of keys below could see older events.
        CData::gameEvent->setGameEventList({});
        f.push("event info", QJsonObject{{"s", 1}, {"code", "daily"}, {"inumber", QJsonObject{{"region", 2}}}});
        QCOMPARE(CData::gameEvent->gameEventList().keys(), QStringList{"daily"});
        // The same code again updates the entry in place: the region goes from 2 to 5.
        f.push("event info", QJsonObject{{"s", 1}, {"code", "daily"}, {"inumber", QJsonObject{{"region", 5}}}});
        QCOMPARE(at(CData::gameEvent->gameEventList(), "daily.inumber.region"), QJsonValue(5));
        f.push("event info", QJsonObject{{"s", 0}, {"code", "daily"}});
        // A removed event stays as a null entry.
        QCOMPARE(CData::gameEvent->gameEventList().value("daily"), QJsonValue(QJsonValue::Null));
        // With no screen showing its row, the list is not touched.
        CData::regionsViewState.isShowing = false;
        // This push would add an entry, as "daily" did above; the only change is the flag that was
        // just cleared.
        f.push("event info", QJsonObject{{"s", 1}, {"code", "weekly"}});
        QVERIFY(!CData::gameEvent->gameEventList().contains("weekly"));
    }

    void whiteHand()
    {
        TableHub f;
        // Nothing before the pop-up exists but the texts of "whm".
        f.push("wha", QJsonObject{{"phase", 2}});
        f.push("whc", QJsonObject{{"l", 10}});
        // "wha" and "whc" update a pop-up and must not create one.
        QVERIFY(!V::whiteHand);
        f.push("whm", QJsonObject{{"t", 3}, {"data", QJsonObject{{"m", "x"}}}});
        QCOMPARE(f.dialogCount(), 0);
        // The templates are looked up by key in the remote configuration; this one uses {1} twice
        // to show that each occurrence is filled in.
        Config::REMOTE_CONFIG = {
            {"minigames",
             QJsonObject{{"white_hand",
                          QJsonObject{{"templates", QJsonObject{{"won", "{1} thắng {2} Bảo, chúc mừng {1}!"}}}}}}}};
        // The first element is the template's key and the rest are its arguments, counted from 1:
        // {1} becomes "Lan" and {2} becomes 5000.
        f.push("whm", QJsonObject{{"t", 2}, {"data", QJsonArray{"won", "Lan", 5000}}});
        QCOMPARE(f.topDialog()->message(), QString("Lan thắng 5000 Bảo, chúc mừng Lan!"));
        // An unknown key, and the empty array on the next line, must open nothing. The count of 2
        // further down proves it: one dialog for the template and one for the plain text.
        f.push("whm", QJsonObject{{"t", 2}, {"data", QJsonArray{"unknown", "Lan"}}});
        f.push("whm", QJsonObject{{"t", 2}, {"data", QJsonArray()}});
        // For "t" 1 the data is the text itself, with no template involved.
        f.push("whm", QJsonObject{{"t", 1}, {"data", "Hết phiên"}});
        QCOMPARE(f.topDialog()->message(), QString("Hết phiên"));
        QCOMPARE(f.dialogCount(), 2);
        // Clears both dialogs, so the later size check of CPopUp::childList sees the dice pop-up
        // alone.
        CPopUp::removeAllPopUp();

        // "wh" makes the pop-up once; what follows waits for it in order.
        V::showLoadingDialog();
        f.push("wh", QJsonObject{{"phase", 1}, {"l", 0}, {"h", 0}});
        QVERIFY(!V::isLoadingDialogShowing);
        QPointer<WhiteHand> dice = V::whiteHand;
        QVERIFY(dice);
        QVERIFY(CPopUp::isOnStack(dice));
        f.push("wha", QJsonObject{{"phase", 2}});
        f.push("whc", QJsonObject{{"l", 30}});
        f.push("wh", QJsonObject{{"phase", 3}, {"l", 0}, {"h", 7}});
        // A second "wh" must reuse the open pop-up; the identical pointer and the single list
        // entry both show it.
        QCOMPARE(V::whiteHand.data(), dice.data());
        QCOMPARE(CPopUp::childList.size(), 1);
        // The "wh" that opened the pop-up is queued as well: with "wha", "whc" and the second "wh"
        // that makes 4.
        QCOMPARE(dice->pendingCount(), 4);
        // The queue must still be full one millisecond before the delay ends and empty right after
        // it.
        f.settle(WhiteHand::READY_DELAY_MS - 1);
        QCOMPARE(dice->pendingCount(), 4);
        f.settle(1);
        QCOMPARE(dice->pendingCount(), 0);
        // The last "wh" wins: phase 3 and "l" 0 replace the phase 2 and "l" 30 queued before it.
        // Handled in another order, the earlier values would remain.
        QCOMPARE(dice->state(), (QJsonObject{{"phase", 3}, {"l", 0}, {"h", 7}}));
        // Once the pop-up is ready, a change is applied at once without a settle(), and here "l"
        // turns from a number into an object.
        f.push("whc", QJsonObject{{"s", 3}, {"l", QJsonObject{{"am", 30}, {"jc", 1}}}});
        QCOMPARE(dice->state().value("l"), QJsonValue(QJsonObject{{"am", 30}, {"jc", 1}}));
        // With the pop-up its messages are its own.
        f.push("whm", QJsonObject{{"t", 1}, {"data", "Đặt cược thành công"}});
        QCOMPARE(f.topDialog()->message(), QString("Đặt cược thành công"));

        // Closing tells the dice game and forgets the pop-up.
        f.takeSent();
        // Stands for the player pressing the button; the pop-up must clear V::whiteHand itself, so
        // that a later "wh" can make a new one.
        dice->buttonCancel_clickHandler();
        QVERIFY(!V::whiteHand);
        // Gathers what the app wrote to the link, so that last() can find the closing message on
        // the dice route.
        f.link->collect();
        const auto close = f.link->last(SocketLogic::WHITE_HAND_ROUTE);
        QCOMPARE(close.body, (QJsonObject{{"type", 3}, {"args", QJsonObject()}}));
    }

    // Entries are dispatched in order as if pushed, each handled before the
    // next; link events and nested arrays are not taken from server data.
    void msgArray()
    {
        TableHub f;
        place(f, "table");
        // Remembered because entering the table has already used the connection; what counts later
        // is whether this number grows.
        const int connects = f.link->transport->connects;
        // Each entry names an event and its body, and the first two are the ones meant to take
        // effect. The others try an empty body (0 and ""), an empty name, two link events, an
        // array within an array, and an unknown name.
        f.push("msg array",
               QJsonArray{
                   QJsonObject{{"event", "money changed"}, {"msg", QJsonArray{QJsonObject{{"id", "u1"}, {"v", 777}}}}},
                   QJsonObject{{"event", "user chat"}, {"msg", QJsonObject{{"f", "Lan"}, {"m", "hi"}, {"uid", "p2"}}}},
                   QJsonObject{{"event", "user chat"}, {"msg", 0}}, QJsonObject{{"event", "user chat"}, {"msg", ""}},
                   QJsonObject{{"event", ""}, {"msg", QJsonObject{{"m", "x"}}}},
                   QJsonObject{{"event", "close"}, {"msg", QJsonObject{{"x", 1}}}},
                   QJsonObject{{"event", "error"}, {"msg", QJsonObject{{"x", 1}}}},
                   QJsonObject{{"event", "msg array"},
                               {"msg", QJsonArray{QJsonObject{{"event", "user chat"},
                                                              {"msg", QJsonObject{{"f", "X"}, {"m", "nested"}}}}}}},
                   QJsonObject{{"event", "no such event"}, {"msg", QJsonObject{{"x", 1}}}}});
        QCOMPARE(CData::userHandshakeData.value("cc"), QJsonValue(777));
        // One entry in total: the chat bodies 0 and "" and the nested "X" message left no trace.
        QCOMPARE(CData::chatMessages.size(), 1);
        QCOMPARE(CData::chatMessages.last()["m"], QJsonValue("hi"));
        // No reconnect, no loss dialog.
        QVERIFY(!V::isLoadingDialogShowing);
        // Waits three times the reconnect delay, so a reconnect started by the "close" or "error"
        // entry would have shown up in the counter by then.
        f.settle(3 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects);
        QCOMPARE(f.hub->retryIndex(), 0);
    }

    // The "al" list of a leave's reply follows the same rule: its link
    // events and nested arrays are skipped, the rest dispatched in order.
    void actionListTakesNoLinkEvents()
    {
        TableHub f;
        place(f, "table");
        const int connects = f.link->transport->connects;
        QStringList skipped;
        // Names the link's own events, which must come from the connection and not from data
        // inside a message.
        for (const char *name : {"connecting", "connected", "connect_error", "error", "close"})
            skipped << name;
        // In this list an entry is an object whose key is the event and whose value is the body,
        // unlike the "event" and "msg" pairs of "msg array".
        QJsonArray list;
        for (const QString &name : skipped)
            list.append(QJsonObject{{name, ""}});
        list.append(QJsonObject{
            {"msg array",
             QJsonArray{QJsonObject{{"event", "user chat"}, {"msg", QJsonObject{{"f", "X"}, {"m", "nested"}}}}}}});
        list.append(QJsonObject{{"user chat", QJsonObject{{"f", "Lan"}, {"m", "hi"}, {"uid", "p2"}}}});
        // Each call expects one warning, and Qt Test fails the test if an expected one does not
        // come. The "<=" gives six: five for the link events and one for the nested array.
        for (int i = 0; i <= skipped.size(); ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("action list entry skipped"));
        f.hub->processActionList(list);
        QCOMPARE(CData::chatMessages.size(), 1);
        QCOMPARE(CData::chatMessages.last()["m"], QJsonValue("hi"));
        QVERIFY(!V::isLoadingDialogShowing);
        f.settle(3 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects);
        QCOMPARE(f.hub->retryIndex(), 0);

        // A push on route "6" is the link's "error" all the same.
        f.link->push("6", QJsonObject{});
        // The counterpart to the checks above: a real link error does raise the loading dialog
        // and, after one delay, exactly one reconnect. It shows that the earlier silence was not
        // due to reconnecting being switched off in the test.
        QVERIFY(V::isLoadingDialogShowing);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(f.link->transport->connects, connects + 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code must be included at
// the end of this same file, or linking fails.
QTEST_MAIN(TestSocketLogicPushes)
#include "tst_socketlogic_pushes.moc"
