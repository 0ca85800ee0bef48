// The friend notices, from the hub's push to the lines at the table, on the
// manual clock: lines reused and refreshed, each removed 30 s after it was
// made; the one-tap answers and their replies; the invitation dialog away
// from the table; tournament tables; a removal after the table has gone.

#include "TableHub.h"

#include "components/FriendNotice.h"
#include "social/Friends.h"
#include "views/LoadingDialog.h"
#include "views/base/BadgedIcon.h"
#include "views/regions/LobbyLink.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/Table.h"

#include <QTest>

namespace {

struct Line
{
    QString key;
    QString text;
    QString picture;
    bool iconShown;
    bool operator==(const Line &o) const
    {
        return key == o.key && text == o.text && picture == o.picture && iconShown == o.iconShown;
    }
};

char *toString(const Line &l)
{
    return qstrdup(qPrintable(QString("{%1, %2, %3, %4}").arg(l.key, l.text, l.picture).arg(l.iconShown)));
}

QList<Line> lines()
{
    QList<Line> out;
    for (FriendNotice *n : CData::friendLogic->noticeLines())
        out << Line{n->key, n->label()->text(), n->pictureName(), n->icon()->isVisible()};
    return out;
}

QJsonObject online(const QString &id, const QString &name)
{
    return {{"type", 1}, {"obj", QJsonObject{{"io", true}, {"n", name}, {"a", id}}}};
}

QJsonObject invites(const QString &id, const QString &name, const QString &tid = "t9")
{
    return {{"type", 2},
            {"obj", QJsonObject{{"n", name}, {"a", id}, {"m", name + " mời bạn vào Bàn 3"}, {"tid", tid}}}};
}

const QString kInvite = "icon_invite_grey";
const QString kAccept = "icon_ok";

} // namespace

class TestFriendNotices : public QObject
{
    Q_OBJECT

    static void atTable(TableHub &f, bool tournament = false)
    {
        QJsonObject snapshot = TableHub::snapshot("X", 0, -1);
        snapshot.insert("first", tournament);
        f.push("table", snapshot);
        f.settle(ViewNavigator::SLIDE_MS);
        QVERIFY(V::tableView);
        f.takeSent();
    }
    static void push(TableHub &f, const QJsonObject &body)
    {
        f.push("account event from server", body);
        f.settle();
    }

private slots:
    // Two friends 10 s apart: one line, its text changing to the second
    // friend, gone 30 s after the first notice. The column sits low at the
    // left of the table, clear of the chat strip and the friends badge.
    void onlineNoticesShareOneLine()
    {
        TableHub f;
        atTable(f);
        push(f, online("a1", "An"));
        QCOMPARE(lines(), (QList<Line>{{"fg_a1", "An vừa online", kInvite, true}}));
        QCOMPARE(f.friends.onlineCount, 1.0);
        QVERIFY(V::tableView->friendBadge());
        QCOMPARE(V::tableView->friendBadge()->badgeText(), QString("1"));
        const qreal r = CData::ratio;
        const QRectF column = f.friends.friendVGroup->mapRectToScene(f.friends.friendVGroup->boundingRect());
        QVERIFY(column.left() < 20 * r);
        QVERIFY(column.bottom() <= CData::screenHeight - (80 + 50) * r);
        f.settle(10000);
        push(f, online("b2", "Bình"));
        QCOMPARE(lines(), (QList<Line>{{"fg_a1", "Bình vừa online", kInvite, true}}));
        QCOMPARE(f.friends.onlineCount, 2.0);
        QCOMPARE(V::tableView->friendBadge()->badgeText(), QString("2"));
        f.settle(Friends::NOTICE_LIFETIME_MS - 10000 - 1);
        QCOMPARE(lines().size(), 1);
        f.settle(1);
        QVERIFY(lines().isEmpty());
        // A push without io is no notice.
        f.push("account event from server", QJsonObject{{"type", 1}, {"obj", QJsonObject{{"n", "X"}, {"a", "x"}}}});
        f.settle();
        QVERIFY(lines().isEmpty());
        QCOMPARE(f.friends.onlineCount, 2.0);
    }

    // A invites, then B comes online: the single line (A's key) reads B's
    // notice. A comes online, then B invites: two lines, B's on top; each
    // goes 30 s after it was made. The same friend twice: one line.
    void invitationsAndOnlineNotices()
    {
        TableHub f;
        atTable(f);
        push(f, invites("a1", "An"));
        QCOMPARE(lines(), (QList<Line>{{"fg_a1", "An mời bạn chơi", kAccept, true}}));
        push(f, online("b2", "Bình"));
        QCOMPARE(lines(), (QList<Line>{{"fg_a1", "Bình vừa online", kInvite, true}}));
        f.settle(Friends::NOTICE_LIFETIME_MS);
        QVERIFY(lines().isEmpty());

        push(f, online("a1", "An"));
        f.settle(5000);
        push(f, invites("b2", "Bình"));
        f.settle(5000);
        push(f, invites("b2", "Bình"));
        QCOMPARE(lines(), (QList<Line>{{"fg_b2", "Bình mời bạn chơi", kAccept, true},
                                       {"fg_a1", "An vừa online", kInvite, true}}));
        f.settle(Friends::NOTICE_LIFETIME_MS - 10000);
        QCOMPARE(lines(), (QList<Line>{{"fg_b2", "Bình mời bạn chơi", kAccept, true}}));
        f.settle(5000);
        QVERIFY(lines().isEmpty());
    }

    // A tapped icon hides and answers no more, also when the line is reused.
    void tappedIconStaysHidden()
    {
        TableHub f;
        atTable(f);
        push(f, online("a1", "An"));
        FriendNotice *line = f.friends.noticeLines().first();
        line->icon()->dispatchEvent("click");
        line->icon()->dispatchEvent("click");
        QCOMPARE(f.sentBodies("account event").size(), 1);
        push(f, online("b2", "Bình"));
        QCOMPARE(lines(), (QList<Line>{{"fg_a1", "Bình vừa online", kInvite, false}}));
        line->icon()->dispatchEvent("click");
        QCOMPARE(f.sentBodies("account event").size(), 0);
    }

    // The answers of the two icons and what their replies show; no wait
    // dialog while they run.
    void answers_data()
    {
        QTest::addColumn<bool>("invite");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("instant");
        QTest::newRow("invite sent") << true << QJsonObject{{"data", QJsonObject{{"status", true}}}}
                                     << Friends::INVITED_TEXT << "";
        QTest::newRow("invite refused") << true << QJsonObject{{"data", QJsonObject{{"status", false}}}}
                                        << Friends::INVITE_FAILED_TEXT << "";
        QTest::newRow("invite, no data") << true << QJsonObject{} << ""
                                         << "";
        QTest::newRow("accepted") << false << QJsonObject{{"data", QJsonObject{{"status", true}}}} << ""
                                  << Friends::MOVING_TEXT;
        QTest::newRow("accept refused") << false
                                        << QJsonObject{{"data",
                                                        QJsonObject{{"status", false}, {"msg", "Bàn đã đủ người"}}}}
                                        << "Bàn đã đủ người"
                                        << "";
        QTest::newRow("accept, no data") << false << QJsonObject{} << ""
                                         << "";
    }
    void answers()
    {
        QFETCH(bool, invite);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, dialog);
        QFETCH(QString, instant);
        TableHub f;
        atTable(f);
        push(f, invite ? online("a1", "An") : invites("a1", "An"));
        f.friends.noticeLines().first()->icon()->dispatchEvent("click");
        const FakeServerLink::Sent sent = f.link->last("s");
        const QJsonObject params =
            invite ? QJsonObject{{"type", 2}, {"aid_r", "a1"}} : QJsonObject{{"type", 3}, {"aid_s", "a1"}};
        QCOMPARE(sent.body, (QJsonObject{{"type", 5}, {"params", params}}));
        QCOMPARE(sent.type, PomeloMessage::Request);
        QVERIFY(!V::isLoadingDialogShowing);
        f.link->reply(sent.id, reply);
        f.settle();
        QCOMPARE(HubFixture::topDialog() ? HubFixture::topDialog()->message() : QString(), dialog);
        QCOMPARE(V::tableView->instantMessages().contains(instant), !instant.isEmpty());
    }

    // At a tournament table a friend coming online raises the count and
    // shows no line; an invitation still shows there.
    void tournamentTable()
    {
        TableHub f;
        atTable(f, true);
        push(f, online("a1", "An"));
        QCOMPARE(f.friends.onlineCount, 1.0);
        QVERIFY(lines().isEmpty());
        push(f, invites("b2", "Bình"));
        QCOMPARE(lines(), (QList<Line>{{"fg_b2", "Bình mời bạn chơi", kAccept, true}}));
    }

    // Away from the table an invitation is a dialog whose OK closes every
    // pop-up and sends "invite ok" with the wait under watch; none while the
    // last table was a tournament's.
    void invitationAwayFromTheTable()
    {
        TableHub f;
        Dialog::showInfoDialog(nullptr, "đang mở");
        push(f, invites("a1", "An", "t42"));
        Dialog *dialog = HubFixture::topDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->currentState(), QString("state_invitecancel"));
        QCOMPARE(dialog->message(), QString("An mời bạn vào Bàn 3"));
        QVERIFY(lines().isEmpty());
        dialog->okButton_clickHandler();
        f.settle();
        QCOMPARE(HubFixture::dialogCount(), 0);
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(LobbyLink::isWatching());
        QCOMPARE(f.sentBodies("invite ok"), (QList<QJsonObject>{{{"tid", "t42"}}}));
        f.settle(LobbyLink::ANSWER_WAIT_MS + LobbyLink::WATCH_STEP_MS);
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(HubFixture::topDialog()->message(), LobbyLink::NO_ANSWER_TEXT);
        CPopUp::removeAllPopUp();

        CData::objTableInfo.insert("first", true);
        push(f, invites("a1", "An", "t42"));
        QCOMPARE(HubFixture::dialogCount(), 0);
    }

    // Leaving the table within 30 s and sitting at another: the old line and
    // its removal went with the old table; the new table has its own column.
    void anotherTable()
    {
        TableHub f;
        atTable(f);
        push(f, online("a1", "An"));
        f.settle(20000);
        f.push("table get out", QJsonObject{{"type", 2}});
        f.settle(ViewNavigator::SLIDE_MS);
        QVERIFY(!f.friends.friendVGroup);
        atTable(f);
        push(f, invites("b2", "Bình"));
        f.settle(15000);
        QCOMPARE(lines(), (QList<Line>{{"fg_b2", "Bình mời bạn chơi", kAccept, true}}));
        f.settle(15000);
        QVERIFY(lines().isEmpty());
    }
};

QTEST_MAIN(TestFriendNotices)
#include "tst_friendnotices.moc"
