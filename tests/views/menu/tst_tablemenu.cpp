// The table menu at a table of the hub: its switches kept in the store, the
// house-rule request, the kick rule and dialog, and the lock block with its
// drawn passwords and taps that act on the state of the moment.

#include "StageTest.h"
#include "TableHub.h"

#include "base/PersistentStore.h"
#include "components/InvitePeopleRowItem.h"
#include "components/MenuItem.h"
#include "topup/TopupTabbedView.h"
#include "views/KickPeople.h"
#include "views/menu/TableMenu.h"
#include "views/regions/LobbyLink.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Label.h"
#include "views/table/LockBlock.h"

#include <QtTest>

namespace {
// The three pot values apart: the match's, the table record's, the rules'.
QJsonObject table(const QStringList &ops, QJsonValue hostid, double matchPot, QJsonObject ruleChanges = {})
{
    // QJsonObject is a value type, so value(...).toObject() hands out a copy. Each nested object
    // is therefore changed and then inserted back; without the insert the snapshot would keep its
    // old fields.
    QJsonObject s = TableHub::snapshot("X", 0, -1, ops);
    QJsonObject m = s.value("m").toObject();
    m.insert("hostid", hostid);
    m.insert("pv", matchPot);
    s.insert("m", m);
    QJsonObject t = s.value("t").toObject();
    t.insert("pv", 900);
    s.insert("t", t);
    QJsonObject ti = s.value("ti").toObject();
    ti.insert("pv", 800);
    // The changes go in after the fixed 800, so a "pv" among them would win over it. Keys that are
    // not named keep what the snapshot gave them.
    for (auto it = ruleChanges.begin(); it != ruleChanges.end(); ++it)
        ti.insert(it.key(), it.value());
    s.insert("ti", ti);
    return s;
}

// Counts the open pop-ups that are a T or derive from it. qobject_cast gives null for a null
// pointer, so an entry whose pop-up is gone adds 0.
template <class T> int popUpsOf()
{
    int n = 0;
    for (const auto &p : CPopUp::childList)
        n += qobject_cast<T *>(p.data()) != nullptr;
    return n;
}

// Reads the password from the client's own copy of the rules at the moment of the call. A key that
// is absent or holds no string gives an empty string.
QString rulesPassword()
{
    return CData::objTableInfo.value("ti").toObject().value("lp").toString();
}
} // namespace

// The tests share one path: build a TableHub, push a snapshot made by table(), let the slide to
// the table end, then open the menu and act on it. CData, V and CPopUp are static state that the
// hub's life does not bound, so a test sets the values it relies on itself.
class TestTableMenu : public QObject
{
    Q_OBJECT
private slots:
    // A row names the switch, its key in the store, the message after the tap and the title of the
    // reopened menu's item. The keys are matched letter by letter, so they have to stay spelled as
    // the store holds them.
    void switchesAreStoredAndReadBack_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("sound") << "sound"
                               << "sound_mute"
                               << "Đã tắt âm thanh"
                               << "Âm thanh: Tắt";
        QTest::newRow("vibration") << "vibrate"
                                   << "vibation_off"
                                   << "Đã tắt rung"
                                   << "Rung: Tắt";
        QTest::newRow("card transfer") << "amc"
                                       << "auto_move_card_off"
                                       << "Chuyển bài khi ăn: Không\nViệc thay đổi này sẽ áp dụng bắt đầu từ ván sau"
                                       << "Chuyển bài khi ăn: Không";
    }
    // One tap turns a switch off. The first half checks the store, the message and the new title;
    // the second half puts the statics back to on and checks that initialize() turns the same
    // switch off from the store alone.
    void switchesAreStoredAndReadBack()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TableHub f;
        // The three statics outlive a row, so each row starts them all at "on". Note that mute
        // runs the other way round: false means sound.
        CData::mute = false;
        CData::vibrate = true;
        CData::autoMoveCard = true;
        f.push("table", table({"u1", "p2"}, "u1", 0));
        f.settle(ViewNavigator::SLIDE_MS);
        // The menu is a parameter because the item is picked twice from two menus: the one that
        // was tapped, which is gone after its fade, and the one opened afterwards.
        auto pick = [&](TableMenu *m) {
            return item == "sound" ? m->soundItem : item == "vibrate" ? m->vibrateItem : m->autoMoveCardItem;
        };
        TableMenu *menu = open();
        clickItem(pick(menu));
        // Closing has two stages. The tap marks the menu as closing at once, but
        // V::tableView->tableMenu becomes null only when the fade is over, hence the settle with
        // 40 ms to spare before the next check.
        QVERIFY(menu->isClosing());
        f.settle(OverlayMenu::FADE_MS + 40);
        QVERIFY(!V::tableView->tableMenu);
        // QJsonValue compares by type as well as by content, so a stored 1 or "true" would fail
        // here.
        QCOMPARE(PersistentStore::get(key), QJsonValue(true));
        QCOMPARE(V::tableView->instantMessages().value(0), message);
        QCOMPARE(pick(open())->title(), title);

        // The next sign-in of a run reads the three back.
        CData::mute = false;
        CData::vibrate = true;
        CData::autoMoveCard = true;
        SocketLogic *hub = CData::socketLogic;
        // initialize() runs with neither a link nor a factory to make one, so the hub's link is
        // not replaced under the running fixture. Both pointers go back afterwards, because f
        // still works through them.
        CData::socketLogic = nullptr;
        const auto make = CData::makeSocketLogic;
        CData::makeSocketLogic = nullptr;
        CData::initialize();
        CData::socketLogic = hub;
        CData::makeSocketLogic = make;
        // The row's own switch reads as off and the other two as on: for "vibrate" that is mute
        // false, vibrate false, autoMoveCard true. This needs a store in which no earlier row's
        // key is left.
        QCOMPARE(CData::mute, item == "sound");
        QCOMPARE(CData::vibrate, item != "vibrate");
        QCOMPARE(CData::autoMoveCard, item != "amc");
    }

    // The first setup call sends its request and starts the closing, so the second setup call and
    // the top-up call on the same menu must do nothing: one request, no top-up pop-up.
    void itemsOnlyWhileOpen()
    {
        TableHub f;
        f.push("table", table({"u1", "p2"}, "u1", 0));
        f.settle(ViewNavigator::SLIDE_MS);
        // Drops what was sent on the way to the table, so that the later checks see the menu's
        // requests alone.
        f.takeSent();
        TableMenu *menu = open();
        QCOMPARE(menu->setupItem->title(), QString("Cài đặt chiếu chơi"));
        menu->setupTable_clickHandler();
        menu->setupTable_clickHandler();
        menu->topup_clickHandler();
        QCOMPARE(f.sentBodies("table info"), (QList<QJsonObject>{QJsonObject{{"lox", "t7"}}}));
        QCOMPARE(popUpsOf<TopupTabbedView>(), 0);
        f.settle(OverlayMenu::FADE_MS + 40);

        // The top-up item opens the top-up pop-up.
        open()->topup_clickHandler();
        QCOMPARE(popUpsOf<TopupTabbedView>(), 1);
        CPopUp::removeAllPopUp();

        // A tap on the dimmed layer closes it, also while it fades in.
        V::tableView->showTableMenu_clickHandler();
        menu = V::tableView->tableMenu;
        // open() would wait out the whole fade, so the menu is shown by hand here and gets half of
        // FADE_MS before the tap.
        f.settle(OverlayMenu::FADE_MS / 2);
        // A point 20 from the left edge is given instead of the default centre, which the menu's
        // own panel could cover.
        clickItem(menu->backdrop, QPointF(20, CData::screenHeight / 2));
        QVERIFY(menu->isClosing());
        f.settle(OverlayMenu::FADE_MS + 40);

        // Away from the table's view the house-rule item sends nothing.
        menu = open();
        // Just the view's name changes; the table view and its open menu still stand. It is thus
        // the name that stops the request.
        V::currentView = QStringLiteral("RoomsView");
        menu->setupTable_clickHandler();
        // A "table info" request was already read earlier in this test, so an empty list here also
        // relies on sentBodies() taking out what it returns.
        QVERIFY(f.sentBodies("table info").isEmpty());
    }

    // An empty dialog text stands for no dialog. The user is "u1" in the first three rows, so the
    // third one, with "p2" as host, must be refused.
    void kickRule_data()
    {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QJsonValue>("hostid");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("kickDialogs");
        QTest::newRow("host alone") << QStringList{"u1"} << QJsonValue("u1")
                                    << "Hiện không có người chơi nào tại chiếu này để đá!" << 0;
        QTest::newRow("host with others") << QStringList{"u1", "p2"} << QJsonValue("u1") << "" << 1;
        QTest::newRow("not the host") << QStringList{"p2", "u1"} << QJsonValue("p2")
                                      << "Quý khách phải là chủ chiếu để đá người chơi!" << 0;
        // The host id is the number 1 and the user's id the text "1". The digits agree but the
        // types do not, and the menu must then treat the user as a guest.
        QTest::newRow("host id of another type")
            << QStringList{"u1", "p2"} << QJsonValue(1) << "Quý khách phải là chủ chiếu để đá người chơi!" << 0;
    }
    void kickRule()
    {
        QFETCH(QStringList, ops);
        QFETCH(QJsonValue, hostid);
        QFETCH(QString, dialog);
        QFETCH(int, kickDialogs);
        TableHub f;
        // The user's id is set before the snapshot arrives, so the table is built for the right
        // person. A numeric host id picks "1", the others "u1".
        CData::userHandshakeData.insert("uid", hostid.isDouble() ? QJsonValue("1") : QJsonValue("u1"));
        f.push("table", table(ops, hostid, 0));
        f.settle(ViewNavigator::SLIDE_MS);
        open()->kick_clickHandler();
        // Without a dialog this compares a null QString with "", which Qt holds to be equal.
        QCOMPARE(f.topDialog() ? f.topDialog()->message() : QString(), dialog);
        QCOMPARE(popUpsOf<KickPeople>(), kickDialogs);
    }

    void kickDialog()
    {
        TableHub f;
        // The user sits second, not first, so the row check below shows that the own seat is left
        // out wherever it is: p2, p3 and p4 remain.
        QJsonObject s = table({"p2", "u1", "p3", "p4"}, "u1", 0);
        QJsonObject m = s.value("m").toObject();
        QJsonArray info = m.value("opsinfo").toArray();
        // Index 2 is p3's place in the seat order. Its 1500000 coins must show in the second row,
        // as "1.500.000 Bảo".
        info.replace(2, QJsonObject{{"id", "p3"}, {"n", "Ba"}, {"av", ""}, {"c", 1500000}});
        m.insert("opsinfo", info);
        s.insert("m", m);
        f.push("table", s);
        f.settle(ViewNavigator::SLIDE_MS);
        f.takeSent();
        open()->kick_clickHandler();
        auto *kick = qobject_cast<KickPeople *>(CPopUp::topPopUp());
        QVERIFY(kick);
        QCOMPARE(kick->width(), KickPeople::WIDTH * CData::ratio);
        QStringList ids;
        for (InvitePeopleRowItem *row : kick->rows())
            ids << row->account_id;
        QCOMPARE(ids, (QStringList{"p2", "p3", "p4"}));
        QCOMPARE(kick->rows().at(1)->coinLabel()->text(), QString("1.500.000 Bảo"));
        QCOMPARE(kick->rows().at(0)->width(), KickPeople::ROW_WIDTH * CData::ratio);
        kick->rows().at(1)->checkBox->setSelected(true);
        f.settle();
        saveShot(Stage::instance(), "tableoptions-kick");
        // The tick was there for the picture; it is taken back so that the next step starts with
        // no row ticked.
        kick->rows().at(1)->checkBox->setSelected(false);

        // Nothing ticked: the message above it, nothing sent.
        kick->kick_clickHandler();
        QCOMPARE(f.topDialog()->message(), KickPeople::NONE_TICKED);
        CPopUp::removePopUp(f.topDialog());
        // The message has to close alone. With it removed, the kick pop-up is on top again and can
        // still be used.
        QCOMPARE(CPopUp::topPopUp(), kick);
        QVERIFY(f.sentBodies("table get out").isEmpty());

        // A player who left meanwhile keeps the row; two ticked, two requests in order.
        f.push("table", table({"p2", "u1", "p3"}, "u1", 0));
        f.settle();
        // p4 is not in the new snapshot, yet the rows are not rebuilt, so index 2 still means p4
        // in the next lines.
        QCOMPARE(kick->rows().size(), 3);
        // The third row is ticked before the first, but the requests must come in row order, p2
        // and then p4. The one for p4 goes out although that player has left.
        kick->rows().at(2)->checkBox->setSelected(true);
        kick->rows().at(0)->checkBox->setSelected(true);
        kick->kick_clickHandler();
        const QList<QJsonObject> sent = f.sentBodies("table get out");
        QCOMPARE(sent, (QList<QJsonObject>{QJsonObject{{"table_id", "t7"}, {"ak", "p2"}, {"lox", "t7"}},
                                           QJsonObject{{"table_id", "t7"}, {"ak", "p4"}, {"lox", "t7"}}}));
        QCOMPARE(popUpsOf<KickPeople>(), 0);
    }

    // The rules come as numbers in some rows and as text in others, as with "ls" 1 and "1", and
    // both must be understood. An empty lockItem or passwordLine means that the block has no such
    // item.
    void lockBlock_data()
    {
        QTest::addColumn<QJsonValue>("hostid");
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<double>("matchPot");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lockItem");
        QTest::addColumn<bool>("potItem");
        QTest::addColumn<QString>("passwordLine");
        const QString unlocked = "  Chiếu không khóa";
        const QString locked = "  Chiếu đang khóa";
        QTest::newRow("host, match pot") << QJsonValue("u1") << QJsonObject{{"ps", 0}} << 700.0 << unlocked
                                         << "Khóa chiếu với mật khẩu: " << true << "";
        // The table record's and the rules' pots hold coins; the match's does not.
        QTest::newRow("host, other pots") << QJsonValue("u1") << QJsonObject{{"ps", 0}} << 0.0 << unlocked
                                          << "Khóa chiếu với mật khẩu: " << false << "";
        // The match's pot is 700 as in the first row, but "ps" is "1" here instead of 0, and that
        // alone takes the pot item away.
        QTest::newRow("host, pot not played") << QJsonValue("u1") << QJsonObject{{"ps", "1"}} << 700.0 << unlocked
                                              << "Khóa chiếu với mật khẩu: " << false << "";
        QTest::newRow("host, locked") << QJsonValue("u1") << QJsonObject{{"ls", 1}, {"lp", "2468"}} << 700.0 << locked
                                      << "Mở khóa chiếu" << false << "";
        QTest::newRow("guest, locked") << QJsonValue("p2") << QJsonObject{{"ls", "1"}, {"lp", "2468"}} << 700.0
                                       << locked << "" << false << "        Mật khẩu vào chiếu: 2468";
        // The rules carry a password but these changes set no lock. A guest must then see the
        // unlocked header and no password line.
        QTest::newRow("guest, unlocked") << QJsonValue("p2") << QJsonObject{{"lp", "77"}} << 700.0 << unlocked << ""
                                         << false << "";
    }
    void lockBlock()
    {
        QFETCH(QJsonValue, hostid);
        QFETCH(QJsonObject, rules);
        QFETCH(double, matchPot);
        QFETCH(QString, header);
        QFETCH(QString, lockItem);
        QFETCH(bool, potItem);
        QFETCH(QString, passwordLine);
        TableHub f;
        f.push("table", table({"u1", "p2"}, hostid, matchPot, rules));
        f.settle(ViewNavigator::SLIDE_MS);
        // Read after the push and before open(), because opening the menu can itself write a new
        // password into the rules.
        const QString before = rulesPassword();
        // The block belongs to the open menu, so the reference must not be used once the loop
        // below has closed that menu.
        const LockBlock &block = open()->lockBlock();
        const QByteArray tag = QTest::currentDataTag();
        if (tag == "host, match pot" || tag == "guest, locked")
            saveShot(Stage::instance(), tag == "guest, locked" ? "tableoptions-menu-guest" : "tableoptions-menu-host");
        QCOMPARE(block.header->text(), header);
        // The drawn password at the end of the title differs from run to run, so the title is cut
        // to the length of the expected text. For "Khóa chiếu với mật khẩu: " this leaves the four
        // digits or letters off.
        QCOMPARE(block.lockItem ? block.lockItem->title().left(lockItem.size()) : QString(), lockItem);
        QCOMPARE(!block.lockPotItem.isNull(), potItem);
        QCOMPARE(block.passwordLine ? block.passwordLine->text() : QString(), passwordLine);
        // True for the three rows of a host at an unlocked table. "Mở khóa chiếu" does not start
        // with "Khóa", and the guest rows expect an empty text.
        const bool draws = lockItem.startsWith("Khóa");
        if (!draws) {
            // A guest's menu and a locked table leave the password alone.
            QCOMPARE(rulesPassword(), before);
            return;
        }
        // The host's menu on an unlocked table draws a new password each time.
        const QString drawn = rulesPassword();
        QCOMPARE(drawn.size(), 4);
        QCOMPARE(block.lockItem->title(), "Khóa chiếu với mật khẩu: " + drawn);
        if (potItem)
            QCOMPARE(block.lockPotItem->title(), "Khóa GÀ với mật khẩu: " + drawn);
        // Five draws are gathered, this one and four more. Two draws may be equal by chance, so
        // the check asks for at least two different values, not for five.
        QStringList seen{drawn};
        for (int i = 0; i < 4; ++i) {
            // The old menu has to finish its fade before the next is opened, as it is the opening
            // of a new menu that draws.
            V::tableView->tableMenu->closeThis();
            f.settle(OverlayMenu::FADE_MS + 40);
            open();
            seen << rulesPassword();
        }
        seen.removeDuplicates();
        QVERIFY(seen.size() > 1);
    }

    // An item's title is set when the menu is built, but a tap goes by the lock state at that
    // moment. In the messages used here, pushes of type 3 and 4 lock and 5 unlocks; the requests
    // are 15 to lock and 17 to unlock.
    void lockTapsActOnTheStateOfTheMoment()
    {
        TableHub f;
        // The match's pot of 700 gives the menus built while unlocked their pot item, which the
        // later steps need.
        f.push("table", table({"u1", "p2"}, "u1", 700));
        f.settle(ViewNavigator::SLIDE_MS);
        f.takeSent();
        // Locking sends the password the item showed; the header waits for the push.
        const LockBlock *block = &open()->lockBlock();
        const QString drawn = rulesPassword();
        const QString header = V::tableView->lockPassword()->text();
        clickItem(block->lockItem);
        QVERIFY(V::isLoadingDialogShowing);
        // The password goes out as it was drawn into the rules, so the player who read it off the
        // item knows the one that the table gets.
        const QJsonObject lock{
            {"type", 15}, {"params", QJsonObject{{"tid", "t7"}, {"isBlock", true}, {"pass", drawn}}}, {"lox", "t7"}};
        QCOMPARE(f.sentBodies("table event"), QList<QJsonObject>{lock});
        QCOMPARE(V::tableView->lockPassword()->text(), header);
        f.push("table event",
               QJsonObject{{"type", 3}, {"obj", QJsonObject{{"ls", 1}, {"lp", drawn}, {"m", "Đã khóa"}}}});
        QVERIFY(!V::isLoadingDialogShowing);
        // The header takes its text from the push's "lp", not from the tap: it was unchanged two
        // checks earlier and shows the password now.
        QCOMPARE(V::tableView->lockPassword()->text(), drawn);
        f.settle(OverlayMenu::FADE_MS + 40);
        CPopUp::removeAllPopUp();

        // A lock push while a menu built unlocked stands: its items stay, a tap unlocks.
        f.push("table event", QJsonObject{{"type", 5}, {"obj", QJsonObject{{"ls", 0}, {"lp", ""}, {"m", "Mở"}}}});
        CPopUp::removeAllPopUp();
        block = &open()->lockBlock();
        QVERIFY(block->lockPotItem);
        f.push("table event", QJsonObject{{"type", 4}, {"obj", QJsonObject{{"ls", 1}, {"lp", "5555"}, {"m", "Khóa"}}}});
        CPopUp::removeAllPopUp();
        QVERIFY(block->lockItem->title().startsWith("Khóa chiếu"));
        f.takeSent();
        clickItem(block->lockItem);
        // Unlocking names the table and carries no password. The item's title still says "Khóa
        // chiếu", which shows that the choice was made by the pushed state.
        const QJsonObject unlock{{"type", 17}, {"params", QJsonObject{{"tid", "t7"}}}, {"lox", "t7"}};
        QCOMPARE(f.sentBodies("table event"), QList<QJsonObject>{unlock});
        f.settle(OverlayMenu::FADE_MS + 40);
        // And the pot item of a menu built unlocked sends nothing once locked.
        V::hideLoadingDialog();
        // The unlock request above got no answer, so the table is still locked with "5555". This
        // push unlocks it, and the next menu is built with a pot item again.
        f.push("table event", QJsonObject{{"type", 5}, {"obj", QJsonObject{{"ls", 0}, {"lp", ""}, {"m", "Mở"}}}});
        CPopUp::removeAllPopUp();
        block = &open()->lockBlock();
        f.push("table event", QJsonObject{{"type", 3}, {"obj", QJsonObject{{"ls", 1}, {"lp", "6666"}, {"m", "Khóa"}}}});
        CPopUp::removeAllPopUp();
        clickItem(block->lockPotItem);
        QVERIFY(f.sentBodies("table event").isEmpty());
        QVERIFY(!V::isLoadingDialogShowing);
        f.settle(OverlayMenu::FADE_MS + 40);

        // Without an answering push the wait gives up with the lobby's notice.
        block = &open()->lockBlock();
        // The last push left the table locked with "6666", so this tap asks to unlock. No push
        // follows, and the loading dialog can end by its time limit alone.
        clickItem(block->lockItem);
        f.settle(LobbyLink::ANSWER_WAIT_MS + 1000);
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(f.topDialog()->message(), LobbyLink::NO_ANSWER_TEXT);
    }

private:
    // Needs a table view, so a table must have been pushed and settled before. It returns when the
    // fade-in is over; a test that wants the menu during the fade has to call the handler itself.
    static TableMenu *open()
    {
        V::tableView->showTableMenu_clickHandler();
        TableMenu *menu = V::tableView->tableMenu;
        HubFixture::settle(OverlayMenu::FADE_MS + 40);
        return menu;
    }
    // Sends a real mouse click through the view, from item to scene to viewport coordinates, so
    // whatever lies on top at that point gets it. A negative x stands for the item's centre. The
    // item must be in a scene that has a view.
    static void clickItem(const QGraphicsItem *item, QPointF local = {-1, -1})
    {
        QGraphicsView *view = item->scene()->views().first();
        if (local.x() < 0)
            local = item->boundingRect().center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(item->mapToScene(local)));
    }
};

QTEST_MAIN(TestTableMenu)
#include "tst_tablemenu.moc"
