/*
 * Checks the pop-up stack: the order of its events, the placing and layering of pop-ups, and how
 * they are freed. Probe boxes write the events they receive into one shared log, so the order
 * across several pop-ups can be compared as a list. A pop-up that gets covered is told to freeze;
 * when one leaves, it gets "close" first and the one then on top is unfrozen. The wait dialog is
 * shown beside this stack and must pass through its closing calls untouched.
 */
#include "StageTest.h"

#include "CPopUp.h"
#include "V.h"
#include "views/LoadingDialog.h"
#include "views/stage/Box.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/StageEvent.h"

#include <QtTest>

namespace {
// A pop-up that writes down the events the stack sends it.
struct Probe : Box
{
    // A probe named A logs its closing as "A:close". The lambda says this->name() because the
    // constructor's parameter hides the member of that name.
    Probe(const QString &name, QStringList *log)
    {
        setName(name);
        setSize(120, 80);
        for (const char *ev : {"web_view_freeze", "web_view_unfreeze", "close"})
            addEventListener(ev, [this, log, ev](StageEvent &) { *log << this->name() + ":" + ev; });
    }
};
} // namespace

class TestPopUps : public QObject
{
    Q_OBJECT
  private slots:
    // Runs after a failed test as well. The wait dialog needs its own call, since removing all
    // pop-ups leaves it up.
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
    }

    // An empty stack answers false instead of failing, so a caller can tell that there was nothing
    // to close.
    void closeTopOnEmptyStack()
    {
        StageFixture s;
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(!CPopUp::closeTopPopUp());
    }

    void freezeAndUnfreezeOrder()
    {
        StageFixture s;
        QStringList log;
        auto *a = new Probe("A", &log);
        auto *b = new Probe("B", &log);
        CPopUp::addAndShowPopUp(a);
        CPopUp::addAndShowPopUp(b);
        // The first pop-up covers no other, so nothing is logged for it; adding B freezes A.
        QCOMPARE(log, QStringList({"A:web_view_freeze"}));
        QVERIFY(b->zValue() > a->zValue());
        // A probe is 120 × 80, so on an 800 × 480 application the place is (800 - 120) / 2 = 340
        // and (480 - 80) / 2 = 200.
        QCOMPARE(b->pos(), QPointF(340, 200)); // centred over the application
        log.clear();
        QVERIFY(CPopUp::closeTopPopUp());
        QCOMPARE(log, QStringList({"B:close", "A:web_view_unfreeze"}));
        QCOMPARE(CPopUp::topPopUp(), a);
    }

    void centredOverTheParentGiven()
    {
        StageFixture s;
        auto *screen = new Box;
        screen->setSize(200, 100);
        screen->setPos(500, 300);
        s->appRoot()->addChild(screen);
        QStringList log;
        auto *p = new Probe("P", &log);
        CPopUp::addAndShowPopUp(p, screen);
        // Worked out from the given screen: 500 + (200 - 120) / 2 = 540 and 300 + (100 - 80) / 2 =
        // 310.
        QCOMPARE(p->pos(), QPointF(540, 310));
    }

    void removingALowerPopUp()
    {
        StageFixture s;
        QStringList log;
        auto *a = new Probe("A", &log);
        auto *b = new Probe("B", &log);
        CPopUp::addAndShowPopUp(a);
        CPopUp::addAndShowPopUp(b);
        log.clear();
        CPopUp::removePopUp(a);
        // B was on top all along and had not been frozen, yet it gets an unfreeze: the stack sends
        // it to whatever is on top after a removal. A listener must therefore bear an unfreeze
        // with no freeze before it.
        QCOMPARE(log, QStringList({"A:close", "B:web_view_unfreeze"}));
        QCOMPARE(CPopUp::childList.size(), 1);
        log.clear();
        // With false as the second argument the pop-up leaves without any event.
        CPopUp::removePopUp(b, false);
        QVERIFY(log.isEmpty());
        QVERIFY(!CPopUp::hasPopUp());
        // Passing null must do nothing.
        CPopUp::removePopUp(nullptr);
    }

    // Each pop-up is unfrozen as it reaches the top and closed right after, so B and A get both
    // events, while C, on top from the start, gets just "close".
    void removeAllTopDown()
    {
        StageFixture s;
        QStringList log;
        for (const char *n : {"A", "B", "C"})
            CPopUp::addAndShowPopUp(new Probe(n, &log));
        log.clear();
        CPopUp::removeAllPopUp();
        QCOMPARE(log, QStringList(
                          {"C:close", "B:web_view_unfreeze", "B:close", "A:web_view_unfreeze", "A:close"}));
        QVERIFY(!CPopUp::hasPopUp());
    }

    void removeAllEndsWhenCloseKeepsOpeningPopUps()
    {
        StageFixture s;
        int opened = 0;
        // Every close opens a new pop-up, so the stack never empties by itself and
        // removeAllPopUp() has to give up at a limit.
        std::function<void()> open = [&] {
            auto *p = new Box;
            p->setSize(10, 10);
            p->addEventListener("close", [&](StageEvent &) { open(); });
            ++opened;
            CPopUp::addAndShowPopUp(p);
        };
        open();
        // Must come before the call that warns. QtTest also fails the test if the warning never
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keep opening"));
        CPopUp::removeAllPopUp();
        // One pop-up is opened by hand and one more by each of the kMaxRemovals closings; the last
        // of them stays on the stack.
        QCOMPARE(opened, CPopUp::kMaxRemovals + 1);
        QCOMPARE(CPopUp::childList.size(), 1);
        // The listener holds references to locals of this test. Left in place, it would be called
        // from cleanup() after they are gone.
        CPopUp::childList.last()->removeEventListeners("close");
    }

    void aPopUpOffTheStackIsFreed()
    {
        StageFixture s;
        QPointer<Box> p = new Box;
        CPopUp::addAndShowPopUp(p);
        CPopUp::closeTopPopUp();
        // Still alive straight after closing, so code that runs during the close can use it; the
        // event loop frees it later, which QTRY_VERIFY waits for.
        QVERIFY(p);
        QTRY_VERIFY(!p);
    }

    void waitDialogMadeOnceAndKeptAbovePopUps()
    {
        StageFixture s;
        QStringList log;
        auto *a = new Probe("A", &log);
        CPopUp::addAndShowPopUp(a);
        V::showLoadingDialog();
        QPointer<LoadingDialog> wait = V::loadingDialog;
        QVERIFY(wait);
        QCOMPARE(wait->message(), "Vui lòng chờ trong giây lát...");
        QVERIFY(wait->zValue() > a->zValue());
        V::showLoadingDialog("Mất kết nối đến máy chủ\nĐang kết nối lại...");
        // A second show changes the text of the same dialog, and the manager holds it once.
        QCOMPARE(V::loadingDialog, wait);
        QCOMPARE(wait->message(), "Mất kết nối đến máy chủ\nĐang kết nối lại...");
        QCOMPARE(s->popUps()->popUps().count(wait.data()), 1);
        // The back key's road and the closing of all pop-ups pass it by.
        QVERIFY(CPopUp::closeTopPopUp());
        // The first call took A. The wait dialog is still up, but it doesn't count as a pop-up to
        // close, hence false.
        QVERIFY(!CPopUp::closeTopPopUp());
        CPopUp::removeAllPopUp();
        QVERIFY(s->popUps()->isShowing(wait));
        CPopUp::removePopUp(wait, false);
        QVERIFY(s->popUps()->isShowing(wait));
        // A newer pop-up comes in front of it.
        auto *b = new Probe("B", &log);
        CPopUp::addAndShowPopUp(b);
        QVERIFY(b->zValue() > wait->zValue());
        V::hideLoadingDialog();
        QVERIFY(!s->popUps()->isShowing(wait));
        QVERIFY(!V::isLoadingDialogShowing);
        QVERIFY(wait); // kept for the next show
        // Hiding twice must do no harm, and the next show without a text brings the default
        // message back in place of the last one.
        V::hideLoadingDialog();
        V::showLoadingDialog();
        QCOMPARE(V::loadingDialog, wait);
        QCOMPARE(wait->message(), "Vui lòng chờ trong giây lát...");
    }
};

QTEST_MAIN(TestPopUps)
#include "tst_popups.moc"
