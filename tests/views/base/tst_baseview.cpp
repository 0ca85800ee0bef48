/*
 * These tests put one bare BaseView subclass on an 800 x 480 root container and call its click
 * handlers directly, with time advanced by hand. They follow the overlay menus from opening
 * through fading to deletion, then the trial account prompt, the two-step notice for leaving a
 * table, the two blink helpers and the forwarding of "cleanup". Much of the state checked lies in
 * globals such as V and CData, so it is set again around each test.
 */
#include "StageTest.h"

#include "CPopUp.h"
#include "V.h"
#include "base/BaseView.h"
#include "components/BorderedLabel.h"
#include "social/FriendInstantMenu.h"
#include "views/Dialog.h"
#include "views/FriendOnlineMenu.h"
#include "views/HelpMenu.h"
#include "views/Inbox.h"
#include "views/PersonalMenu.h"
#include "views/base/BadgedIcon.h"
#include "views/base/BasicGroup.h"
#include "views/menu/TableMenu.h"
#include "views/score/ScoreMenu.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/user/UpgradeAccount.h"

#include <QtTest>

namespace {
class Screen : public BaseView
{
    Q_OBJECT
public:
    explicit Screen(const QJsonObject &data = {}) : BaseView(data)
    {
        addEventListener("cleanup", [this](StageEvent &) { ++cleanups; });
    }
    // Counts the events that arrive, so a second delivery would show.
    int cleanups = 0;
};

using Toggle = void (BaseView::*)();
using Slot = std::function<OverlayMenu *(BaseView *)>;
} // namespace

// QTest data columns and QFETCH need these types known to the meta-type system.
Q_DECLARE_METATYPE(Toggle)
Q_DECLARE_METATYPE(Slot)

class TestBaseView : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    // Belongs to the root container after init() and goes away with the stage, so no test deletes
    // it.
    Screen *screen = nullptr;

    // The extra 40 ms carry the clock past the end of the fade, so that its closing steps have
    // run.
    void settleFade() { Clock::advance(OverlayMenu::FADE_MS + 40); }

private slots:
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(800, 480);
        auto *root = new BasicGroup;
        root->setSize(800, 480);
        (*stage)->appRoot()->addChild(root);
        V::rootContainer = root;
        screen = new Screen(QJsonObject{{"RoomsShown", true}});
        screen->setSize(800, 480);
        root->addChild(screen);
        // Tests start as an ordinary account. The trial test sets "us" here, and the value would
        // otherwise stay for the tests after it.
        CData::userHandshakeData = {};
    }
    void cleanup()
    {
        // Pop-ups are taken down while the stage still exists.
        CPopUp::removeAllPopUp();
        stage.reset();
        time.reset();
        V::isShowingRegister = V::isShowingInbox = false;
    }

    void constructionKeepsDataAndBecomesCurrent()
    {
        QCOMPARE(screen->data.value("RoomsShown").toBool(), true);
        QCOMPARE(V::currentViewControl.data(), screen);
        QVERIFY(screen->clipContent());
    }

    void menuToggles_data()
    {
        QTest::addColumn<Toggle>("toggle");
        QTest::addColumn<Slot>("slot");
        // Each row pairs a handler with a function that reads the matching field afresh. The
        // fields have different menu types, so the lambdas state OverlayMenu * as their common
        // return type.
        QTest::newRow("table") << Toggle(&BaseView::showTableMenu_clickHandler)
                               << Slot([](BaseView *v) -> OverlayMenu * { return v->tableMenu; });
        QTest::newRow("personal") << Toggle(&BaseView::showPersonalMenu_clickHandler)
                                  << Slot([](BaseView *v) -> OverlayMenu * { return v->personalMenu; });
        QTest::newRow("inbox") << Toggle(&BaseView::showMessagesMenu_clickHandler)
                               << Slot([](BaseView *v) -> OverlayMenu * { return v->inbox; });
        QTest::newRow("friends online") << Toggle(&BaseView::showFriendOnlineMenu_clickHandler)
                                        << Slot([](BaseView *v) -> OverlayMenu * { return v->friendOnlineMenu; });
        QTest::newRow("friends instant") << Toggle(&BaseView::showFriendInstantMenu_clickHandler)
                                         << Slot([](BaseView *v) -> OverlayMenu * { return v->friendInstantMenu; });
        QTest::newRow("help") << Toggle(&BaseView::showHelpMenu_clickHandler)
                              << Slot([](BaseView *v) -> OverlayMenu * { return v->helpMenu; });
        QTest::newRow("score") << Toggle(&BaseView::showScoreMenu_clickHandler)
                               << Slot([](BaseView *v) -> OverlayMenu * { return v->scoreMenu; });
    }
    // Open, close, a close asked again while fading, then a new menu.
    void menuToggles()
    {
        QFETCH(Toggle, toggle);
        QFETCH(Slot, slot);
        (screen->*toggle)();
        QPointer<OverlayMenu> menu = slot(screen);
        QVERIFY(menu);
        // The last child is drawn on top, so the menu covers the screen's other content.
        QCOMPARE(screen->displayChildren().last(), menu.data());
        QCOMPARE(menu->parentElement.data(), screen);
        int hidden = 0;
        // Counts closings: the second close request, made during the fade, must not lead to a
        // second "hidden".
        menu->addEventListener("hidden", [&hidden](StageEvent &) { ++hidden; });
        settleFade();
        QCOMPARE(menu->alpha(), 1.0);
        QCOMPARE(menu->size(), screen->size());

        (screen->*toggle)();
        Clock::advance(100);
        // The field keeps pointing at the menu while it fades. The next toggle therefore asks for
        // a close again and does not open a second menu.
        QCOMPARE(slot(screen), menu.data()); // still fading out
        (screen->*toggle)();
        settleFade();
        QCOMPARE(hidden, 1);
        QVERIFY(!slot(screen));
        QVERIFY(!screen->containsChild(menu));
        // The menu leaves the field and the screen first and is deleted later. No event loop runs
        // here, so the deferred delete has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!menu);

        (screen->*toggle)();
        // With the field empty again, the same handler opens a new menu.
        QVERIFY(slot(screen));
    }

    void twoMenusAtOnce()
    {
        // Each kind of menu has its own field, so opening or closing one leaves the other alone.
        screen->showTableMenu_clickHandler();
        screen->showHelpMenu_clickHandler();
        settleFade();
        QVERIFY(screen->tableMenu && screen->helpMenu);
        screen->showHelpMenu_clickHandler();
        settleFade();
        QVERIFY(screen->tableMenu);
        QVERIFY(!screen->helpMenu);
        screen->hideScoreMenu_clickHandler(); // none open: nothing
        QVERIFY(screen->tableMenu);
    }

    void inboxFlagFollowsTheMenu()
    {
        screen->showMessagesMenu_clickHandler();
        QVERIFY(V::isShowingInbox);
        QCOMPARE(V::inbox.data(), screen->inbox.data());
        screen->showMessagesMenu_clickHandler();
        settleFade();
        QVERIFY(!V::isShowingInbox);
    }

    void trialAccountGetsTheRegisterPrompt()
    {
        // With "us" true the friend handlers ask the user to register, and both menu fields stay
        // empty.
        CData::userHandshakeData = QJsonObject{{"us", true}};
        screen->showFriendOnlineMenu_clickHandler();
        screen->showFriendInstantMenu_clickHandler();
        QVERIFY(!screen->friendOnlineMenu && !screen->friendInstantMenu);
        auto *dialog = qobject_cast<Dialog *>(CPopUp::topPopUp());
        QVERIFY(dialog);
        QCOMPARE(dialog->message(), QString("Quý khách đang sử dụng tài khoản CHƠI THỬ\nVui lòng đăng ký tài khoản "
                                            "chính thức để sử dụng chức năng bạn bè"));
        dialog->okButton_clickHandler();
        // Clears whatever prompts the two calls left open. The form survives because it is a child
        // of the root container and not a pop-up.
        CPopUp::removeAllPopUp();
        // The two children are the screen and the form.
        QCOMPARE(V::rootContainer->displayChildren().size(), 2);
        auto *form = qobject_cast<UpgradeAccount *>(V::rootContainer->displayChildren().last());
        QVERIFY(form);
        QVERIFY(V::isShowingRegister);
        saveShot(stage->stage.get(), "baseview_upgrade_account");
        // Its close icon takes it off the root container and clears the flag.
        clickItem(stage->stage.get(), form->imageCloseIcon.data());
        QVERIFY(!V::isShowingRegister);
        QVERIFY(!V::rootContainer->containsChild(form));
    }

    void leaveTableNotice()
    {
        // The first call answers false and shows the notice. A call while the notice is still
        // there answers true and takes it down, and the next one starts over with false.
        QVERIFY(!screen->showLeftTableConfirm());
        QVERIFY(screen->exitLabel);
        QCOMPARE(screen->exitLabel->label->text(),
                 QString("Quý khách đang chơi\nVui lòng nhấn thêm 1 lần nữa để xác nhận rời chiếu."));
        // Just short of the 2.5 s after which the notice is gone, and already within its fade: the
        // second call still counts.
        Clock::advance(2400);
        QVERIFY(screen->showLeftTableConfirm());
        QVERIFY(!screen->exitLabel);
        QVERIFY(!screen->showLeftTableConfirm());
        // Left alone it fades after 2 s and is gone after 2.5 s.
        QPointer<BorderedLabel> label = screen->exitLabel.data();
        Clock::advance(2100);
        QVERIFY(label && label->alpha() < 1);
        // Makes 2600 ms since the notice appeared, past its end at 2500.
        Clock::advance(500);
        QVERIFY(!screen->exitLabel);
        QVERIFY(!screen->containsChild(label));
        // Once the notice has run out, a call is a first call again.
        QVERIFY(!screen->showLeftTableConfirm());
    }

    void blinkingEndsVisible()
    {
        auto *button = new BasicGroup;
        screen->addChild(button);
        screen->blinkingObject(button);
        // Count the dips to transparent over 1.4 s, sampled every 20 ms.
        int dips = 0;
        // Keeps one dip from being counted twice. Alpha below 0.1 counts and sets the mark, and it
        // takes 0.9 or more to clear it: samples 0.5, 0.05, 0.3, 0.95, 0.08 give two dips, not
        // three.
        bool low = false;
        for (int t = 0; t < 1400; t += 20) {
            Clock::advance(20);
            if (!low && button->alpha() < 0.1)
                ++dips;
            low = button->alpha() < 0.1 || (low && button->alpha() < 0.9);
        }
        QCOMPARE(dips, 3);
        QCOMPARE(button->alpha(), 1.0);
        QCOMPARE(Tween::runningCount(button), 0);
    }

    void blinkRepeatsUntilCleanup()
    {
        auto *coin = new BasicGroup;
        screen->addChild(coin);
        screen->blinkObject(coin);
        // The blink comes after a wait of 4 s. 220 ms into it the coin is almost transparent, and
        // 300 ms later it is visible again.
        Clock::advance(4000 + 220);
        QVERIFY(coin->alpha() < 0.05);
        Clock::advance(300);
        QVERIFY(coin->alpha() > 0.95);
        // Now 8620 ms from the start, inside the second blink, which shows that the wait repeats.
        Clock::advance(4000 + 100);
        QVERIFY(coin->alpha() < 1);
        // Lets the second blink finish, so "cleanup" arrives between blinks with the coin fully
        // visible.
        Clock::advance(400);
        screen->dispatchCleanup();
        // Long enough for two more rounds, neither of which may happen.
        Clock::advance(10000);
        QCOMPARE(coin->alpha(), 1.0);
        QCOMPARE(Tween::runningCount(coin), 0);
    }

    // "cleanup" reaches the screen once, and through it its badged icons
    // and inner screens, each once.
    void cleanupIsForwardedOnce()
    {
        // The icon sits inside a row, so "cleanup" has to reach deeper than the screen's direct
        // children.
        auto *icon = new BadgedIcon(QPixmap(8, 8), 30, 30);
        auto *row = new BasicGroup;
        row->addChild(icon);
        screen->addChild(row);
        auto *inner = new Screen;
        screen->addChild(inner);
        int iconCleanups = 0;
        icon->addEventListener("cleanup", [&iconCleanups](StageEvent &) { ++iconCleanups; });
        // Sends the event on to the inner screen from a listener. Its count must still come out as
        // one.
        screen->addEventListener("cleanup", [inner](StageEvent &) { inner->dispatchEvent("cleanup"); });
        // Opens the notice, so that "cleanup" has one to remove.
        QVERIFY(!screen->showLeftTableConfirm());

        screen->dispatchCleanup();
        // The repeat must do nothing, and all three counters below stay at one.
        screen->dispatchCleanup();
        QCOMPARE(screen->cleanups, 1);
        QCOMPARE(inner->cleanups, 1);
        QCOMPARE(iconCleanups, 1);
        QVERIFY(screen->isCleanedUp() && inner->isCleanedUp());
        QVERIFY(!screen->exitLabel);
        QVERIFY(!icon->icon());
    }
};

QTEST_MAIN(TestBaseView)
#include "tst_baseview.moc"
