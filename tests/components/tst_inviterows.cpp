// The checkable rows of people: what each shows from its record, the check
// box that a friend at the player's own table lacks, the avatars (blocked,
// none to load) and which rows open the profile on a tap.

#include "StageTest.h"
#include "TableHub.h"

#include "Assets.h"
#include "components/FBFriendInviteItem.h"
#include "components/FriendInviteItem.h"
#include "components/InvitePeopleRowItem.h"
#include "views/stage/Box.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/user/UserProfile.h"

#include <QtTest>

namespace {
// Compares pixels rather than pixmap identity, so a copy of the texture still counts as the same
// picture.
bool samePicture(const Picture *p, const QString &texture)
{
    return p->source().toImage() == Assets::getTexture(texture).toImage();
}

// Null when no pop-up is open and also when the top one is of another type.
UserProfile *profileShown()
{
    return qobject_cast<UserProfile *>(CPopUp::topPopUp());
}

// Takes a point in the item's own coordinates through the scene to the viewport, so the click goes
// through normal hit testing. The item must already be in a scene that has a view.
void click(const QGraphicsItem *item, QPointF local)
{
    QGraphicsView *view = item->scene()->views().first();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(item->mapToScene(local)));
}
} // namespace

class TestInviteRows : public QObject
{
    Q_OBJECT
private slots:
    void friendRow_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("coins");
        QTest::addColumn<QString>("place");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<bool>("checkable");
        // The coin text groups the digits with dots: 1500000 becomes "1.500.000".
        QTest::newRow("at another table") << QJsonObject{{"id", "f1"}, {"n", "An"},     {"cc", 1500000},
                                                         {"ol", true}, {"tn", "Bàn 3"}, {"table_id", "t3"}}
                                          << "Số bảo: 1.500.000"
                                          << "Đang chơi: Bàn 3" << FriendInviteItem::BLUE << true;
        // The one row that expects no check box. It differs from the row above in its table_id, t7
        // instead of t3, which has to match the table the player has entered.
        QTest::newRow("at the player's table")
            << QJsonObject{{"id", "f1"}, {"n", "An"}, {"cc", 10}, {"ol", true}, {"tn", "Bàn 1"}, {"table_id", "t7"}}
            << "Số bảo: 10"
            << "Đang chơi: Bàn 1" << FriendInviteItem::BLUE << false;
        // An empty table name while online gives the plain online text, in the same blue as a
        // friend who is playing.
        QTest::newRow("online") << QJsonObject{{"id", "f1"}, {"n", "An"}, {"cc", 10},
                                               {"ol", true}, {"tn", ""},  {"table_id", ""}}
                                << "Số bảo: 10"
                                << "Đang online" << FriendInviteItem::BLUE << true;
        QTest::newRow("offline") << QJsonObject{{"id", "f1"},  {"n", "An"}, {"cc", 10},
                                                {"ol", false}, {"tn", ""},  {"table_id", ""}}
                                 << "Số bảo: 10"
                                 << "Đang offline" << FriendInviteItem::RED << true;
        // A record without coins, online state or table: neither the coin label nor the place
        // label exists. The colour 0 is a filler that is not compared, and although the record has
        // an avatar address, no avatar is expected.
        QTest::newRow("social network only")
            << QJsonObject{{"id", "f1"}, {"n", "An"}, {"a", "http://127.0.0.1:1/f1.png"}} << ""
            << "" << 0u << true;
    }
    void friendRow()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, coins);
        QFETCH(QString, place);
        QFETCH(quint32, colour);
        QFETCH(bool, checkable);
        TableHub f;
        // The table must be entered before bindData, since the check box depends on the player's
        // own table.
        f.enterTable();
        // On a light panel, as in the invitation dialog.
        auto *panel = new Box;
        panel->setFillColor(0xECE7E4);
        panel->setSize(340 * CData::ratio, 80 * CData::ratio);
        V::tableView->addChild(panel);
        auto *item = new FriendInviteItem(300 * CData::ratio);
        item->setPos(10, 10);
        V::tableView->addChild(item);
        item->bindData(row);
        f.settle();
        // The data tag becomes part of the picture's name, with dashes for spaces, so the rows do
        // not overwrite one another.
        saveShot(Stage::instance(), QString("tableoptions-friendrow-%1").arg(QTest::currentDataTag()).replace(' ', '-'),
                 QRect(0, 0, 340 * CData::ratio, 80 * CData::ratio));
        QCOMPARE(item->info, row);
        QCOMPARE(item->nameLabel()->text(), QString("An"));
        // The coin and place labels may be null; a missing label is read as an empty string, so
        // one column covers both cases.
        QCOMPARE(item->coinLabel() ? item->coinLabel()->text() : QString(), coins);
        QCOMPARE(item->placeLabel() ? item->placeLabel()->text() : QString(), place);
        if (item->placeLabel())
            QCOMPARE(item->placeLabel()->color(), colour);
        QCOMPARE(item->isCheckBoxShown(), checkable);
        QVERIFY(!item->isChecked());
        // Without coins no avatar is asked for.
        QCOMPARE(item->avatar()->hasSource(), !coins.isEmpty());
    }

    void friendRowTapsAndAvatars()
    {
        TableHub f;
        f.enterTable();
        // No picture arrives from this address during the test, so the row shows the default
        // avatar unless the address is blocked.
        const QString url = "http://127.0.0.1:1/a1.png";
        auto *item = new FriendInviteItem(300 * CData::ratio);
        V::tableView->addChild(item);
        item->bindData(
            QJsonObject{{"id", "a1"}, {"n", "An"}, {"a", url}, {"cc", 5}, {"ol", true}, {"tn", ""}, {"table_id", ""}});
        QVERIFY(samePicture(item->avatar(), "avatar"));
        // The check box ticks; only the body opens the profile.
        click(item->checkBox, item->checkBox->boundingRect().center());
        QVERIFY(item->checkBox->isSelected());
        QVERIFY(!profileShown());
        // A third of the way across and near the top is on the row's body, clear of the check box.
        click(item, {item->width() / 3, 5});
        UserProfile *profile = profileShown();
        QVERIFY(profile);
        // The profile is opened with the id alone, not with the whole record of the row.
        QCOMPARE(profile->userInfo, (QJsonObject{{"id", "a1"}}));
        Assets::blockAvatar(url);
        // Called by hand in place of the profile's own action, after the block list has changed.
        // The row has to listen to this profile and choose its avatar again, both on blocking and
        // on unblocking.
        profile->avatarBlockCallBack("a1");
        QVERIFY(samePicture(item->avatar(), "avatar_blocked"));
        Assets::unBlockAvatar(url);
        profile->avatarBlockCallBack("a1");
        QVERIFY(samePicture(item->avatar(), "avatar"));
        // Closes the profile opened above; otherwise the last profileShown check could not tell
        // whether the other two rows had opened one.
        CPopUp::removeAllPopUp();

        // The other two rows do nothing on a tap; only the online row tests blocked avatars.
        Assets::blockAvatar(url);
        auto *online = new InvitePeopleRowItem;
        online->account_id = "a1";
        online->setWidth(290 * CData::ratio);
        V::tableView->addChild(online);
        // Sixty letters are far wider than the row. The name must be held to the row's width less
        // the avatar and a gap of 10, both scaled by the ratio, and the coin text gets its unit
        // appended.
        online->setData(url, QString(60, QChar('x')), "1.500.000");
        QVERIFY(samePicture(online->avatar(), "avatar_blocked"));
        QCOMPARE(online->coinLabel()->text(), QString("1.500.000 Bảo"));
        QVERIFY(online->nameLabel()->width() <=
                online->width() - (InvitePeopleRowItem::AVATAR_SIZE + 10) * CData::ratio);
        auto *social = new FBFriendInviteItem(290 * CData::ratio);
        V::tableView->addChild(social);
        // Uses the address that is still blocked, so the different avatar shows that this row does
        // not look at the block list.
        social->bindData(QJsonObject{{"id", "s1"}, {"n", "Social"}, {"a", url}});
        QVERIFY(!samePicture(social->avatar(), "avatar_blocked"));
        click(online, {online->width() / 3, 5});
        click(social, {social->width() / 3, 5});
        QVERIFY(!profileShown());
        // The block list belongs to Assets and outlives the rows, so the address is taken off it
        // again.
        Assets::unBlockAvatar(url);
    }
};

QTEST_MAIN(TestInviteRows)
#include "tst_inviterows.moc"
