// The invitable-friends window against a fake hosting page: the name filter,
// select-all and its captions, a ticked friend hidden by the filter left
// out, the request {m, ids}, the page's result relayed unchanged, no page at
// all; and the sideways-paged list with its dots.

#include "FakeHostPageBridge.h"
#include "LobbySends.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "components/CTextInput.h"
#include "components/PagedTileList.h"
#include "components/TextArea.h"
#include "skins/InvitableFriendItem.h"
#include "social/InvitablePeople.h"
#include "views/stage/CheckBox.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

QJsonArray invitable()
{
    const QStringList names{"Lan Anh", "Thanh Nam", "Minh", "ANH Tú", "Bảo"};
    QJsonArray list;
    for (int i = 0; i < names.size(); ++i)
        list.append(QJsonObject{{"id", QString("10%1").arg(i)}, {"a", ""}, {"n", names[i]}, {"s", false}});
    return list;
}

QStringList shownNames(const InvitablePeople *w)
{
    QStringList names;
    for (InvitableFriendItem *row : w->rows())
        names << row->nameLabel()->text();
    return names;
}

} // namespace

class TestInvitable : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        HostPageBridge::setInstance(nullptr);
        CData::invitableList = QJsonValue(QJsonValue::Undefined);
    }

    void filterSelectAllAndInvite()
    {
        StageFixture stage;
        LobbySends sends;
        FakeHostPageBridge page;
        HostPageBridge::setInstance(&page);
        CData::invitableList = invitable();
        auto *w = new InvitablePeople;
        CPopUp::addAndShowPopUp(w);
        QCOMPARE(w->width(), 460.0);
        QCOMPARE(w->height(), 384.0);
        QCOMPARE(shownNames(w).size(), 5);

        // Ticking a row writes its mark into the list.
        w->rows().at(2)->checkBox()->setSelected(true); // Minh
        QVERIFY(CData::invitableList.toArray().at(2).toObject().value("s").toBool());

        // "an" in any case, not trimmed.
        w->textQuery->setText("an");
        QCOMPARE(shownNames(w), QStringList({"Lan Anh", "Thanh Nam", "ANH Tú"}));
        w->textQuery->setText(" an");
        QCOMPARE(shownNames(w), QStringList({"Lan Anh"}));
        w->textQuery->setText("an");

        w->buttonSelectAll_clickHandler();
        QCOMPARE(w->buttonSelectAll->label(), InvitablePeople::UNSELECT_ALL);
        for (InvitableFriendItem *row : w->rows())
            QVERIFY(row->checkBox()->isSelected());
        w->buttonSelectAll_clickHandler();
        QCOMPARE(w->buttonSelectAll->label(), InvitablePeople::SELECT_ALL);
        for (InvitableFriendItem *row : w->rows())
            QVERIFY(!row->checkBox()->isSelected());
        w->buttonSelectAll_clickHandler();
        QCOMPARE(w->chosenIds(), QStringList({"100", "101", "103"}));
        saveShot(stage.stage.get(), "invitable-window");

        // Minh is ticked but hidden by the filter: not invited.
        w->textBoxMessage->setText("Chơi không?");
        w->buttonInvite_clickHandler();
        QCOMPARE(page.requests.size(), 1);
        QCOMPARE(page.requests.first(),
                 QJsonObject({{"m", "Chơi không?"}, {"ids", QJsonArray({"100", "101", "103"})}}));
        QVERIFY(!CPopUp::childList.contains(w));

        // The page's result goes out as it came; something else is dropped.
        const QJsonObject result{{"request", "77"}, {"to", QJsonArray({"100"})}, {"x", QJsonObject{{"y", 1}}}};
        page.answer(result);
        page.answer(QJsonValue(3));
        QCOMPARE(sends.count("invitable"), 1);
        QCOMPARE(sends.sent.last().body, result);
    }

    void nothingChosenAndNoPage()
    {
        StageFixture stage;
        LobbySends sends;
        FakeHostPageBridge page;
        page.present = false;
        HostPageBridge::setInstance(&page);
        CData::invitableList = invitable();
        auto *w = new InvitablePeople;
        CPopUp::addAndShowPopUp(w);
        w->buttonInvite_clickHandler();
        QVERIFY(CPopUp::childList.contains(w));
        QCOMPARE(CPopUp::childList.size(), 2); // the message on top
        CPopUp::removePopUp(CPopUp::childList.last());
        // No hosting page: nothing is sent, the window closes.
        w->rows().at(0)->checkBox()->setSelected(true);
        w->buttonInvite_clickHandler();
        QVERIFY(page.requests.isEmpty());
        QVERIFY(!page.callback);
        QVERIFY(!CPopUp::childList.contains(w));
    }

    void pagedListAndDots()
    {
        StageFixture stage;
        auto *list = new PagedTileList(300, 100, 2, 10);
        stage->appRoot()->addChild(list);
        QCOMPARE(list->tileWidth(), 145.0);
        QSignalSpy more(list, &PagedTileList::wantsMore);
        const auto add = [&](int n) {
            for (int i = 0; i < n; ++i) {
                auto *tile = new Group;
                tile->setSize(list->tileWidth(), 50);
                list->addTile(tile);
            }
            list->handleLayout();
        };
        add(10); // five columns: 765 of 300 wide, 2.55 pages
        QCOMPARE(list->contentWidth(), 5 * 145.0 + 4 * 10);
        QCOMPARE(list->pageCount(), 3);
        QCOMPARE(list->dotCount(), 3);
        // A new count jumps to the last page.
        QCOMPARE(list->scrollPosition(), list->contentWidth() - 300);
        QCOMPARE(list->activeDot(), 2);
        list->tapDot(0);
        QCOMPARE(list->activeDot(), 0);
        list->tapDot(1);
        QCOMPARE(list->scrollPosition(), 1 * 310.0 + 10);
        QCOMPARE(list->activeDot(), 1);
        // A drag past the last page asks for more.
        list->setScrollPosition(list->contentWidth() - 300);
        const QPoint from = viewPointOf(stage.stage.get(), list, {250, 50});
        QTest::mousePress(stage->viewport(), Qt::LeftButton, {}, from);
        for (int dx = 10; dx <= 80; dx += 10)
            QTest::mouseMove(stage->viewport(), from - QPoint(dx, 0));
        QTest::mouseRelease(stage->viewport(), Qt::LeftButton, {}, from - QPoint(80, 0));
        QVERIFY(more.count() >= 1);
        // Past 11 pages the dots stay as they were.
        add(50);
        QCOMPARE(list->pageCount(), 15);
        QCOMPARE(list->dotCount(), 3);
        QCOMPARE(list->activeDot(), 2);
        list->clear();
        QCOMPARE(list->dotCount(), 0);
        QCOMPARE(list->pageCount(), 0);
        add(4);
        QCOMPARE(list->dotCount(), 1);
    }
};

QTEST_MAIN(TestInvitable)
#include "tst_invitable.moc"
