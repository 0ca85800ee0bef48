#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <functional>

class BorderedLabel;
class FriendInstantMenu;
class FriendOnlineMenu;
class HelpMenu;
class Inbox;
class PersonalMenu;
class UserShortInformation;
class ScoreMenu;
class StageEvent;
class TableMenu;
class TournamentMenu;

// The base of every screen on the screen stack, and of the inner parts of the
// welcome screen. The screen made last is the back key's target. A screen
// builds its children in its constructor and listens there for "cleanup"; on
// its initialisation it runs its view-activate work once and listens for
// "backKeyPressed" and "viewActivate". "cleanup" is the last thing it hears:
// the screen stack frees it right after.
//
// Its class-level operations are the app's one way into the persisted store,
// for screens and services alike.
class BaseView : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int NOTICE_SHOW_MS = 2000;
    static constexpr int NOTICE_FADE_MS = 500;
    static constexpr int EXIT_DELAY_MS = 300;
    static constexpr int BLINK_WAIT_MS = 4000;
    static constexpr int BLINK_FADE_MS = 200;

    // The stacking of the overlay menus among the screen's children.
    static constexpr qreal MENU_Z = 10;

    // Makes the new screen the current view control at once.
    explicit BaseView(const QJsonObject &data = {});
    ~BaseView() override;

    // The navigation data given at construction.
    const QJsonObject data;

    // Overlay menus, each set while its menu is open or fading out.
    QPointer<TableMenu> tableMenu;
    QPointer<PersonalMenu> personalMenu;
    QPointer<Inbox> inbox;
    QPointer<FriendOnlineMenu> friendOnlineMenu;
    QPointer<FriendInstantMenu> friendInstantMenu;
    QPointer<HelpMenu> helpMenu;
    QPointer<ScoreMenu> scoreMenu;
    QPointer<TournamentMenu> tournamentMenu;
    // The double-press notice showing now, if any.
    QPointer<BorderedLabel> exitLabel;

    // Menu toggles: the first opens the menu, the next asks it to close.
    void showTableMenu_clickHandler();
    void showPersonalMenu_clickHandler();
    void showMessagesMenu_clickHandler();
    void showFriendOnlineMenu_clickHandler();
    void showFriendInstantMenu_clickHandler();
    void showHelpMenu_clickHandler();
    void showScoreMenu_clickHandler();
    void hideScoreMenu_clickHandler();
    // No control of the app calls it.
    void showTournamentMenu_clickHandler();

    // Every 4 s a blink, for as long as the element and this screen live.
    void blinkObject(DisplayObject *element);
    // Three blinks in 1.2 s, ending visible.
    void blinkingObject(DisplayObject *element);
    // First press: the exit notice; a second press while it shows ends the
    // app. The callback is never called.
    void showExitConfirm(const std::function<void()> &callback = {});
    // First press: the leave-table notice and false; a second press while it
    // shows: true.
    bool showLeftTableConfirm();
    // Captures the screen and opens the error report with the picture.
    void reportError_clickHandler(StageEvent *event = nullptr);

    // Sends "cleanup" to the screen (unless it has heard it already), then
    // stops what the base started and passes "cleanup" on to its badged
    // icons and inner screens. Runs once.
    void dispatchCleanup();
    bool isCleanedUp() const { return m_cleanedUp; }

    // A tap on the screen's player strip toggles the personal menu; the
    // strip lets go of its picture when the screen is cleaned up.
    void wirePlayerStrip(UserShortInformation *strip);

    static void savePersistenceData(const QString &key, const QJsonValue &value);
    static QJsonValue getPersistenceData(const QString &key);

private:
    template <class Menu, class Make> void toggleMenu(QPointer<Menu> BaseView::*slot, Make make);
    // The trial-account prompt in place of a friends menu; true when shown.
    bool promptTrialAccount();
    BorderedLabel *showNotice(const QString &text);
    void removeNotice();
    void blinkStep(QPointer<DisplayObject> element);
    void forwardCleanup(QGraphicsItem *item);

    bool m_cleanupHeard = false;
    bool m_cleanedUp = false;
};
