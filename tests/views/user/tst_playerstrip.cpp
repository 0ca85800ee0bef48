// The player strip on the lobby and at the table: a tap opens the personal
// menu over the screen, a second tap closes it; the table's strip lets go
// of its picture with the table.
#include "TableHub.h"

#include "components/MenuItem.h"
#include "views/PersonalMenu.h"
#include "views/regions/Regions.h"
#include "views/stage/Picture.h"
#include "views/user/UserShortInformation.h"

#include <QTest>

class TestPlayerStrip : public QObject
{
    Q_OBJECT

    static Regions *lobby() { return qobject_cast<Regions *>(CData::regionsViewState.control.data()); }

private slots:
    void lobbyAndTable()
    {
        TableHub hub;
        Stage *stage = Stage::instance();
        clickItem(stage, lobby()->userShortInformation);
        hub.settle(OverlayMenu::FADE_MS + 20);
        PersonalMenu *menu = lobby()->personalMenu;
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QVERIFY(menu->scene());
        QVERIFY(!menu->rows().isEmpty());
        QVERIFY(menu->rows().first()->sceneBoundingRect().intersects(stage->sceneRect()));
        QCOMPARE(menu->rows().first()->effectiveOpacity(), 1.0);
        saveShot(stage, "account-menu-lobby");
        clickItem(stage, lobby()->userShortInformation);
        hub.settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!lobby()->personalMenu);

        hub.enterTable();
        QVERIFY(V::tableView);
        auto *strip = const_cast<UserShortInformation *>(V::tableView->userShortInformation());
        clickItem(stage, strip);
        hub.settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(V::tableView->personalMenu);
        saveShot(stage, "account-menu-table");
        V::tableView->personalMenu->closeThis();
        hub.settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(strip->userAvatar->hasSource());
        V::tableView->dispatchCleanup();
        QVERIFY(!strip->userAvatar->hasSource());
    }
};

QTEST_MAIN(TestPlayerStrip)
#include "tst_playerstrip.moc"
