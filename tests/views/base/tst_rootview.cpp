/*
 * Sends key presses to a root view on a fixture stage and checks who takes a back press: the full
 * chat first, then the newest pop-up, then the current screen. Clock, stage and root view are
 * built anew around each test, and state kept in the globals of V and CPopUp is emptied while the
 * stage still exists. Presses go to the stage's window as real key events, and slides are passed
 * by advancing a manual clock instead of waiting.
 */
#include "StageTest.h"

#include "CPopUp.h"
#include "V.h"
#include "base/BaseView.h"
#include "views/ChatFull.h"
#include "views/LoadingDialog.h"
#include "views/base/BasicGroup.h"
#include "views/base/RootView.h"
#include "views/base/core/ViewNavigator.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"
#include "views/welcome/Welcome.h"

#include <QKeyEvent>
#include <QtTest>

namespace {
// A screen that counts the back presses reaching it.
class CountingScreen : public BaseView
{
    Q_OBJECT
public:
    explicit CountingScreen(const QJsonObject &data = {}) : BaseView(data)
    {
        // The target is kept as well as the count, since it differs from this screen when the
        // press bubbled up from a child.
        addEventListener("backKeyPressed", [this](StageEvent &e) {
            ++presses;
            lastTarget = e.target();
        });
    }
    int presses = 0;
    DisplayObject *lastTarget = nullptr;
};

// The events are sent, not posted, so the press is fully handled on return and a test can check
// its result on the next line. The autoRepeat flag, set on both events, marks the key as held.
void press(Stage *stage, int key = Qt::Key_Escape, bool autoRepeat = false)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(stage->windowHandle(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(stage->windowHandle(), &up);
}

// The size is set here because a bare group has no content to take one from.
BasicGroup *popUp()
{
    auto *p = new BasicGroup;
    p->setSize(200, 100);
    return p;
}
} // namespace

class TestRootView : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    RootView *root = nullptr;

    // Replaces the first screen by a counting one and lets it settle.
    CountingScreen *showCounting()
    {
        // The extra 50 ms carry the clock past the end of the slide, so the new screen is in place
        // before it is read. The cast gives null if the current control is of another class.
        V::navigator()->replaceView(viewClass<CountingScreen>());
        Clock::advance(ViewNavigator::SLIDE_MS + 50);
        return qobject_cast<CountingScreen *>(V::currentViewControl.data());
    }

private slots:
    void init()
    {
        time = std::make_unique<ManualTime>();
        // The root view alone: the welcome screen shows its splash only.
        Welcome::startsRoad = false;
        // Asking for winId next makes Qt create the native window. Without it windowHandle() would
        // be null and press would have nothing to send to.
        stage = std::make_unique<StageFixture>(800, 480);
        (*stage)->winId();
        root = new RootView;
        (*stage)->appRoot()->addChild(root);
        root->viewActivate();
    }
    void cleanup()
    {
        // Pop-ups, the dialog and the two V pointers are global and would carry over into the next
        // test. They go before the stage, and the stage goes before the clock, the reverse of the
        // order in init.
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        V::chatFull.clear();
        V::tableView.clear();
        stage.reset();
        time.reset();
    }

    void initialisationMakesTheRootContainerAndTheFirstScreen()
    {
        QCOMPARE(V::rootContainer.data(), root->rootContainer);
        QVERIFY(root->rootContainer->clipContent());
        QCOMPARE(root->rootContainer->size(), QSizeF(800, 480));
        QCOMPARE(CData::screenWidth, 800);
        QCOMPARE(CData::screenHeight, 480);
        // The navigator already holds one screen, though the test showed none itself.
        QCOMPARE(V::navigator()->length(), 1);
        QVERIFY(V::currentViewControl);
        QVERIFY(qobject_cast<Welcome *>(V::rootContainer->childItems().first()->toGraphicsObject()));
    }

    void onePopUpClosesPerPress()
    {
        CountingScreen *screen = showCounting();
        QPointer<BasicGroup> a = popUp(), b = popUp();
        CPopUp::addAndShowPopUp(a);
        CPopUp::addAndShowPopUp(b);
        // The first press takes b, which was added last, and leaves a on top. The second takes a,
        // and the third finds no pop-up and reaches the screen.
        press(stage->stage.get());
        QCOMPARE(CPopUp::topPopUp(), a.data());
        press(stage->stage.get());
        QVERIFY(!CPopUp::hasPopUp());
        QCOMPARE(screen->presses, 0);
        press(stage->stage.get());
        QCOMPARE(screen->presses, 1);
    }

    void fullChatClosesFirst()
    {
        V::navigator()->replaceView(viewClass<Table>());
        Clock::advance(ViewNavigator::SLIDE_MS + 50);
        // The rules pop-up of the arrival goes first.
        CPopUp::removeAllPopUp();
        auto *table = qobject_cast<Table *>(V::currentViewControl.data());
        QVERIFY(table);
        // The test sets the table and chat pointers in V itself, and cleanup clears both.
        V::tableView = table;
        int tablePresses = 0;
        table->addEventListener("backKeyPressed", [&tablePresses](StageEvent &) { ++tablePresses; });
        QPointer<ChatFull> chat = new ChatFull;
        table->addChild(chat);
        V::chatFull = chat;
        CPopUp::addAndShowPopUp(popUp());

        // Three presses peel off one layer each: the chat goes while the pop-up stays, then the
        // pop-up goes, and the table's count moves from 0 to 1 at the third.
        press(stage->stage.get());
        QVERIFY(!V::chatFull);
        QVERIFY(!table->containsChild(chat));
        QVERIFY(CPopUp::hasPopUp());
        press(stage->stage.get());
        QVERIFY(!CPopUp::hasPopUp());
        QCOMPARE(tablePresses, 0);
        press(stage->stage.get());
        QCOMPARE(tablePresses, 1);
    }

    void waitDialogIsPassedBy()
    {
        CountingScreen *screen = showCounting();
        V::showLoadingDialog();
        CPopUp::addAndShowPopUp(popUp());
        // The wait dialog neither takes a press nor stops one: the first closes the pop-up, the
        // second reaches the screen, and the dialog still shows after both.
        press(stage->stage.get());
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(V::isLoadingDialogShowing);
        press(stage->stage.get());
        QCOMPARE(screen->presses, 1);
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(stage->stage->popUps()->isShowing(V::loadingDialog));
    }

    // The newest screen control is an inner part; the press bubbles up to
    // the screen that holds it.
    void pressBubblesFromAnInnerPart()
    {
        CountingScreen *outer = showCounting();
        auto *inner = new CountingScreen;
        outer->addChild(inner);
        QCOMPARE(V::currentViewControl.data(), inner);
        press(stage->stage.get());
        QCOMPARE(inner->presses, 1);
        QCOMPARE(outer->presses, 1);
        // The target stays the inner screen, where the press started, even when the outer listener
        // runs.
        QCOMPARE(outer->lastTarget, inner);
    }

    void otherKeysAndHeldKeysAndInactivity()
    {
        CountingScreen *screen = showCounting();
        press(stage->stage.get(), Qt::Key_A);
        press(stage->stage.get(), Qt::Key_Backspace);
        QCOMPARE(screen->presses, 0);
        press(stage->stage.get(), Qt::Key_Back);
        // The Back key counts and the held Escape does not, so the total is 1 after both.
        press(stage->stage.get(), Qt::Key_Escape, true);
        QCOMPARE(screen->presses, 1);
        root->viewDeactivate();
        press(stage->stage.get());
        QCOMPARE(screen->presses, 1);
        root->viewActivate();
        press(stage->stage.get());
        QCOMPARE(screen->presses, 2);
    }

    void activationReachesTheCurrentScreen()
    {
        CountingScreen *screen = showCounting();
        int activations = 0, deactivations = 0;
        screen->addEventListener("viewActivate", [&activations](StageEvent &) { ++activations; });
        screen->addEventListener("viewDeactivate", [&deactivations](StageEvent &) { ++deactivations; });
        // Repeated calls do not count: init has already activated the root, so the four calls here
        // make one change to inactive and one back, giving 1 and 1.
        root->viewActivate(); // already active: nothing
        root->viewDeactivate();
        root->viewDeactivate();
        root->viewActivate();
        QCOMPARE(activations, 1);
        QCOMPARE(deactivations, 1);
    }
};

// The .moc include below is needed because classes with Q_OBJECT are defined in a .cpp file and
// not in a header.
QTEST_MAIN(TestRootView)
#include "tst_rootview.moc"
