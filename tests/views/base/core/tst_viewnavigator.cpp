/*
 * These tests drive the navigator's push, replace, pop and clear calls and compare three things:
 * the screens lying in the container, the names on the view stack, and a global log. Each test
 * screen writes its making, its "cleanup", its ticks and its tween steps to that log, which
 * therefore outlives the screens. Time moves by hand, so a slide stands still until a test
 * advances the clock. During a slide the old and the new screen are both shown, so a test that
 * wants the end state settles first.
 */
#include "StageTest.h"

#include "V.h"
#include "base/BaseView.h"
#include "topup/GiftCode.h"
#include "views/base/BasicGroup.h"
#include "views/base/core/ViewNavigator.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/user/UpgradeAccount.h"

#include <QJsonObject>
#include <QtTest>

namespace {
// What happened to the test screens, by name.
struct Log
{
    // In order of construction. A screen built again by a pop appears a second time.
    QStringList made;
    QStringList cleanups;
    // Shared by all living screens, so the count tells that some screen ticked, not which one.
    int ticks = 0;
    int tweenSteps = 0;
    // Assigning a fresh Log resets every field, including one added later.
    void clear() { *this = Log(); }
};
Log g_log;

// A screen that runs a repeating call and a tween for as long as it lives.
class TestScreen : public BaseView
{
    Q_OBJECT
    Q_PROPERTY(qreal glow READ glow WRITE setGlow)
public:
    explicit TestScreen(const QJsonObject &data) : BaseView(data)
    {
        name = data.value("name").toString();
        // Logged after the name is set. Data without a "name" would log an empty string.
        g_log.made << name;
        addEventListener("cleanup", [this](StageEvent &) { g_log.cleanups << name; });
        Clock::every(this, 50, [] { ++g_log.ticks; });
        // Sixty seconds is far longer than the time any test here advances, so the tween is still
        // running whenever a test looks at it.
        Tween::to(this, {{"glow", 1000.0}}, 60000);
    }
    qreal glow() const { return m_glow; }
    void setGlow(qreal v)
    {
        m_glow = v;
        // Each write of the property counts as one step, which lets a test see whether a tween
        // still touches the screen.
        ++g_log.tweenSteps;
    }
    QString name;

private:
    qreal m_glow = 0;
};

// The same key is read by the TestScreen constructor and by stackNames(), so shown screens and
// stack entries can be compared by name.
QJsonObject named(const QString &name)
{
    return {{"name", name}};
}

const ViewClass testScreen = viewClass<TestScreen>();
} // namespace

class TestViewNavigator : public QObject
{
    Q_OBJECT

    std::unique_ptr<StageFixture> stage;
    std::unique_ptr<ManualTime> time;
    BasicGroup *container = nullptr;

    ViewNavigator *nav() { return V::navigator(); }

    // Child items come in stacking order, so first() is the lowest screen and last() the topmost.
    // Forms and other items on the container fail the cast and are left out.
    QList<TestScreen *> screens() const
    {
        QList<TestScreen *> out;
        for (QGraphicsItem *item : container->childItems())
            if (auto *s = qobject_cast<TestScreen *>(item->toGraphicsObject()))
                out << s;
        return out;
    }
    QStringList shownNames() const
    {
        QStringList out;
        for (TestScreen *s : screens())
            out << s->name;
        return out;
    }
    // The stack holds descriptors, not live screens. It can read A, B, C while C is the one screen
    // in the container.
    QStringList stackNames() const
    {
        QStringList out;
        for (const ViewDescriptor &d : V::navigator()->viewStack())
            out << d.data.value("name").toString();
        return out;
    }
    // The extra 50 ms carry the clock past the end of the slide, so that the removal of the old
    // screen has happened too.
    void settle() { Clock::advance(ViewNavigator::SLIDE_MS + 50); }

private slots:
    void init()
    {
        // Manual time is in force before the stage or any screen exists, and cleanup() gives it up
        // after the stage.
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(800, 480);
        container = new BasicGroup;
        container->setClipContent(true);
        container->setSize(800, 480);
        (*stage)->appRoot()->addChild(container);
        // The screens the navigator shows turn up in this container, so it has to be set before
        // the first push.
        V::rootContainer = container;
        g_log.clear();
    }
    void cleanup()
    {
        stage.reset();
        time.reset();
        // These flags are global and would carry over into the next test.
        V::isShowingRegister = V::isShowingGiftCode = false;
    }

    void firstScreenShowsAtOnce()
    {
        // With nothing to slide over, the screen is in place and fills the container without any
        // advance of the clock.
        nav()->pushView(testScreen, named("A"));
        QCOMPARE(shownNames(), QStringList{"A"});
        QCOMPARE(screens().first()->pos(), QPointF(0, 0));
        QCOMPARE(screens().first()->size(), QSizeF(800, 480));
        QCOMPARE(Tween::runningCount(screens().first()), 1); // its own glow, no slide
        QCOMPARE(V::currentViewControl.data(), screens().first());
    }

    void slideStartsAtDirection_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QPointF>("start");
        // The word names the way the screen moves, not the side it comes from: "left" starts at
        // the right edge, x = 800, and travels to 0. An unknown word gives no offset.
        QTest::newRow("left") << "left" << QPointF(800, 0);
        QTest::newRow("right") << "right" << QPointF(-800, 0);
        QTest::newRow("up") << "up" << QPointF(0, 480);
        QTest::newRow("down") << "down" << QPointF(0, -480);
        QTest::newRow("other") << "sideways" << QPointF(0, 0);
    }
    void slideStartsAtDirection()
    {
        QFETCH(QString, direction);
        QFETCH(QPointF, start);
        nav()->pushView(testScreen, named("A"));
        nav()->replaceView(testScreen, named("B"), direction);
        TestScreen *b = screens().last();
        QCOMPARE(b->name, QString("B"));
        QCOMPARE(b->pos(), start);
        // The new screen is the current one from the start of the slide, not from its end.
        QCOMPARE(V::currentViewControl.data(), b);
        // Ease-out at half time has covered 1 - 0.5 * 0.5 = 0.75 of the way. For "left" that
        // leaves x near 200, and the check allows 81 pixels either way.
        Clock::advance(150);
        // Quadratic ease-out: three quarters of the way at half time.
        QVERIFY(QLineF(b->pos(), start * 0.25).length() < 0.1 * 800 + 1);
        // The old screen stays below and gets no "cleanup" until the slide is over.
        QCOMPARE(shownNames(), (QStringList{"A", "B"}));
        QVERIFY(g_log.cleanups.isEmpty());
        settle();
        QCOMPARE(b->pos(), QPointF(0, 0));
        QCOMPARE(shownNames(), QStringList{"B"});
        QCOMPARE(g_log.cleanups, QStringList{"A"});
    }

    void pushReplacePopAndPopToFirst()
    {
        nav()->pushView(testScreen, named("A"));
        nav()->pushView(testScreen, named("B"));
        settle();
        nav()->pushView(testScreen, named("C"));
        settle();
        QCOMPARE(stackNames(), (QStringList{"A", "B", "C"}));
        // A replace swaps the top entry alone: C becomes D and the depth stays three.
        nav()->replaceView(testScreen, named("D"));
        settle();
        QCOMPARE(stackNames(), (QStringList{"A", "B", "D"}));
        QCOMPARE(shownNames(), QStringList{"D"});

        nav()->popView();
        // Without a direction a pop enters from the left, as "right" does, so going back looks
        // like the reverse of a push.
        QCOMPARE(screens().last()->pos(), QPointF(-800, 0));
        settle();
        QCOMPARE(stackNames(), (QStringList{"A", "B"}));
        QCOMPARE(shownNames(), QStringList{"B"});

        nav()->pushView(testScreen, named("E"));
        settle();
        // The stack is A, B, E here. Both upper entries go at once, and B is not built on the way
        // down.
        nav()->popToFirstView();
        QCOMPARE(screens().last()->pos(), QPointF(-800, 0));
        settle();
        QCOMPARE(stackNames(), QStringList{"A"});
        QCOMPARE(shownNames(), QStringList{"A"});
        // B and A stand twice because a pop builds a new screen from the stored descriptor.
        QCOMPARE(g_log.made, (QStringList{"A", "B", "C", "D", "B", "E", "A"}));
        // One "cleanup" for each screen removed, in the order of removal.
        QCOMPARE(g_log.cleanups, (QStringList{"A", "B", "C", "D", "B", "E"}));
    }

    void poppedScreenIsNewWithTheSameData()
    {
        const QJsonObject data{{"name", "A"}, {"RoomsShown", true}};
        nav()->pushView(testScreen, data);
        QPointer<TestScreen> first = screens().first();
        nav()->pushView(testScreen, named("B"));
        settle();
        // The first instance is gone once B covers it, so the pop has nothing but the stored data
        // to work from.
        QVERIFY(!first);
        nav()->popView();
        settle();
        TestScreen *again = screens().first();
        // Compares the whole object, so keys the screen itself does not read must survive as well.
        QCOMPARE(again->data, data);
        QCOMPARE(g_log.made.count("A"), 2);
    }

    void nothingOfARemovedScreenRuns()
    {
        // Taken before any screen exists. The last check compares with it, so a call left pending
        // by A or by B would show.
        const int idleCalls = Clock::pendingCount();
        nav()->pushView(testScreen, named("A"));
        QPointer<TestScreen> a = screens().first();
        Clock::advance(200);
        QVERIFY(g_log.ticks > 0);
        nav()->replaceView(testScreen, named("B"));
        settle();
        QVERIFY(!a);
        // B's own calls and tween go on; A's stopped with it.
        const int ticks = g_log.ticks;
        const int steps = g_log.tweenSteps;
        // Deleted directly, without the navigator and without "cleanup": the repeating call and
        // the tween must end with the object itself.
        delete screens().first();
        Clock::advance(1000);
        QCOMPARE(g_log.ticks, ticks);
        QCOMPARE(g_log.tweenSteps, steps);
        QCOMPARE(Clock::pendingCount(), idleCalls);
    }

    void emptyAndShortStacksChangeNothing()
    {
        // A default ViewClass names no screen. Pushing or replacing with it must leave the stack
        // as it was, here empty and further down with one entry.
        nav()->pushView(ViewClass(), named("X"));
        nav()->replaceView(ViewClass(), named("X"));
        nav()->popView();
        nav()->popToFirstView();
        nav()->clearToFirstView();
        QCOMPARE(nav()->length(), 0);
        QVERIFY(screens().isEmpty());

        // On an empty stack a replace acts as a push.
        nav()->replaceView(testScreen, named("A"));
        QCOMPARE(stackNames(), QStringList{"A"});
        QCOMPARE(shownNames(), QStringList{"A"});
        // The bottom entry cannot be popped, so A stays and is not cleaned up.
        nav()->popView();
        nav()->popToFirstView();
        nav()->clearToFirstView();
        nav()->pushView(ViewClass(), named("X"));
        settle();
        QCOMPARE(stackNames(), QStringList{"A"});
        QCOMPARE(shownNames(), QStringList{"A"});
        QVERIFY(g_log.cleanups.isEmpty());
    }

    void clearToFirstThenReplaceIsTheSignOutRoad()
    {
        nav()->pushView(testScreen, named("A"));
        nav()->pushView(testScreen, named("B"));
        nav()->pushView(testScreen, named("C"));
        settle();
        // This cuts the stack without touching the display: C is still shown although the stack
        // holds just A. The replace that follows swaps A for W, leaving no way back to the old
        // screens.
        nav()->clearToFirstView();
        QCOMPARE(stackNames(), QStringList{"A"});
        QCOMPARE(shownNames(), QStringList{"C"});
        nav()->replaceView(testScreen, named("W"), "right");
        settle();
        QCOMPARE(stackNames(), QStringList{"W"});
        QCOMPARE(shownNames(), QStringList{"W"});
    }

    void overlappingNavigationsLeaveTheLastScreen()
    {
        nav()->pushView(testScreen, named("A"));
        nav()->pushView(testScreen, named("B"));
        Clock::advance(100);
        nav()->pushView(testScreen, named("C"));
        QCOMPARE(shownNames(), (QStringList{"A", "B", "C"}));
        // At 350 ms B has been sliding for 350 and C for 250. The end of B's slide removes what
        // lay below B, which is A, and leaves C's slide alone.
        Clock::advance(250); // B's slide is over, C's is not
        QCOMPARE(shownNames(), (QStringList{"B", "C"}));
        QCOMPARE(g_log.cleanups, QStringList{"A"});
        settle();
        QCOMPARE(shownNames(), QStringList{"C"});
        QCOMPARE(g_log.cleanups, (QStringList{"A", "B"}));
        QCOMPARE(stackNames(), (QStringList{"A", "B", "C"}));
    }

    // A form placed on the root container lies below the next screen: the
    // navigation removes it with "cleanup", and its showing flag clears.
    void rootContainerFormsClearTheirFlagOnCleanup()
    {
        nav()->pushView(testScreen, named("A"));
        QPointer<UpgradeAccount> upgrade = new UpgradeAccount;
        QPointer<GiftCode> gift = new GiftCode;
        container->addChild(upgrade);
        container->addChild(gift);
        QVERIFY(V::isShowingRegister);
        QVERIFY(V::isShowingGiftCode);
        nav()->pushView(testScreen, named("B"));
        settle();
        QVERIFY(!upgrade);
        QVERIFY(!gift);
        QVERIFY(!V::isShowingRegister);
        QVERIFY(!V::isShowingGiftCode);
        QCOMPARE(shownNames(), QStringList{"B"});
    }

    // Everything below a new screen is cleaned up nearest first: the form on
    // the root container, then the screen under it, then the bottom one (a
    // screen laid there directly stands for one whose slide has not ended).
    void cleanupNearestFirst()
    {
        nav()->pushView(testScreen, named("A"));
        container->addChild(new TestScreen(named("B")));
        auto *form = new UpgradeAccount;
        // The form is no TestScreen and does not log itself, so the test adds a listener for it.
        form->addEventListener("cleanup", [](StageEvent &) { g_log.cleanups << "form"; });
        container->addChild(form);
        nav()->pushView(testScreen, named("C"));
        settle();
        QCOMPARE(g_log.cleanups, (QStringList{"form", "B", "A"}));
        QCOMPARE(shownNames(), QStringList{"C"});
    }
};

QTEST_MAIN(TestViewNavigator)
#include "tst_viewnavigator.moc"
