/*
 * Gives screens their shared behaviour: overlay menus that toggle, press-twice confirmations,
 * blinking elements and a cleanup that walks the item tree. Each menu handler hands its slot and a
 * maker to toggleMenu, which fills the slot on opening and empties it once the menu reports itself
 * hidden. The exit and leave-table confirmations share exitLabel: its being set is what makes a
 * press the second one. dispatchCleanup sets m_cleanedUp, which the endless blink tests before it
 * goes on.
 */
#include "base/BaseView.h"

#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Language.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "components/BorderedLabel.h"
#include "keldora.h"
#include "social/FriendInstantMenu.h"
#include "support/Clock.h"
#include "tournament/TournamentMenu.h"
#include "views/Dialog.h"
#include "views/FriendOnlineMenu.h"
#include "views/HelpMenu.h"
#include "views/Inbox.h"
#include "views/PersonalMenu.h"
#include "views/ReportErrorDialog.h"
#include "views/base/BadgedIcon.h"
#include "views/menu/TableMenu.h"
#include "views/score/ScoreMenu.h"
#include "views/stage/Group.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/user/UpgradeAccount.h"
#include "views/user/UserShortInformation.h"

#include <QAbstractAnimation>
#include <QCoreApplication>

BaseView::BaseView(const QJsonObject &data) : data(data)
{
    V::currentViewControl = this;
    setClipContent(true);
    // Notes a "cleanup" sent from elsewhere, so that dispatchCleanup does not send the event again
    // to a screen that has heard it.
    addEventListener(QStringLiteral("cleanup"), [this](StageEvent &) { m_cleanupHeard = true; });
}

BaseView::~BaseView() = default;

// The slot is a pointer to the member that tracks the menu. It stays set while a closing menu
// fades, so a tap in that time asks the same menu to close again and no second one is stacked on
// it.
template <class Menu, class Make> void BaseView::toggleMenu(QPointer<Menu> BaseView::*slot, Make make)
{
    if (Menu *open = this->*slot) {
        open->closeThis();
        return;
    }
    Menu *menu = make();
    this->*slot = menu;
    menu->addEventListener(
        QStringLiteral("hidden"),
        [this, slot, menu](StageEvent &) {
            // Only the menu that still holds the slot may empty it: a late event from an older
            // menu must not drop the pointer to a newer one.
            if (this->*slot == menu)
                (this->*slot).clear();
        },
        this);
    // Above whatever the screen raised over its own parts.
    menu->setZValue(MENU_Z);
    addChild(menu);
    menu->show();
}

void BaseView::showTableMenu_clickHandler()
{
    toggleMenu(&BaseView::tableMenu, [this] { return new TableMenu(this); });
}

void BaseView::showPersonalMenu_clickHandler()
{
    toggleMenu(&BaseView::personalMenu, [this] {
        auto *menu = new PersonalMenu;
        menu->parentElement = this;
        return menu;
    });
}

void BaseView::wirePlayerStrip(UserShortInformation *strip)
{
    // The strip may be deleted before the screen is cleaned up.
    const QPointer<UserShortInformation> guard(strip);
    strip->onClick([this] { showPersonalMenu_clickHandler(); }, this);
    addEventListener(
        QStringLiteral("cleanup"),
        [guard](StageEvent &) {
            if (guard)
                guard->cleanup();
        },
        strip);
}

void BaseView::showMessagesMenu_clickHandler()
{
    toggleMenu(&BaseView::inbox, [this] { return new Inbox(this); });
}

void BaseView::showFriendOnlineMenu_clickHandler()
{
    if (promptTrialAccount())
        return;
    toggleMenu(&BaseView::friendOnlineMenu, [this] {
        auto *menu = new FriendOnlineMenu;
        menu->parentElement = this;
        return menu;
    });
}

void BaseView::showFriendInstantMenu_clickHandler()
{
    if (promptTrialAccount())
        return;
    toggleMenu(&BaseView::friendInstantMenu, [this] {
        auto *menu = new FriendInstantMenu;
        menu->parentElement = this;
        return menu;
    });
}

void BaseView::showHelpMenu_clickHandler()
{
    toggleMenu(&BaseView::helpMenu, [this] {
        auto *menu = new HelpMenu;
        menu->parentElement = this;
        menu->addEventListener(
            QStringLiteral("reportError"), [this](StageEvent &e) { reportError_clickHandler(&e); }, this);
        return menu;
    });
}

void BaseView::showScoreMenu_clickHandler()
{
    toggleMenu(&BaseView::scoreMenu, [this] { return new ScoreMenu(this); });
}

void BaseView::hideScoreMenu_clickHandler()
{
    if (scoreMenu)
        scoreMenu->closeThis();
}

void BaseView::showTournamentMenu_clickHandler()
{
    toggleMenu(&BaseView::tournamentMenu, [this] {
        auto *menu = new TournamentMenu;
        menu->parentElement = this;
        return menu;
    });
}

bool BaseView::promptTrialAccount()
{
    const QJsonValue us = CData::userHandshakeData.value(QStringLiteral("us"));
    // The flag may come as a boolean, a number or text: true, 1 and "1" mean a trial account,
    // while 0, "", null and a missing field do not.
    const bool trial = us.isBool() ? us.toBool() : (us.isDouble() ? us.toDouble() != 0 : !us.toString().isEmpty());
    if (!trial)
        return false;
    Dialog::showCommandAndCancelDialog(
        nullptr,
        QStringLiteral("Quý khách đang sử dụng tài khoản CHƠI THỬ\nVui lòng đăng ký tài khoản chính thức để sử "
                       "dụng chức năng bạn bè"),
        QStringLiteral("Đăng ký tài khoản"), 200 * CData::ratio,
        [] {
            if (V::rootContainer)
                V::rootContainer->addChild(new UpgradeAccount);
        },
        {});
    return true;
}

BorderedLabel *BaseView::showNotice(const QString &text)
{
    auto *label = new BorderedLabel(text, 24 * CData::ratio, QStringLiteral("normal"));
    label->setHorizontalCenter(0);
    label->setVerticalCenter(0);
    addChild(label);
    exitLabel = label;
    // A 2000 ms wait and a 500 ms fade let a second press count for about 2.5 s.
    Clock::callLater(label, NOTICE_SHOW_MS, [this, label] {
        QAbstractAnimation *fade = Tween::to(label, {{QStringLiteral("alpha"), 0.0}}, NOTICE_FADE_MS);
        connect(fade, &QAbstractAnimation::finished, this, [this, label] {
            if (exitLabel == label)
                removeNotice();
        });
    });
    return label;
}

void BaseView::removeNotice()
{
    BorderedLabel *label = exitLabel;
    // Cleared first, so that the next press counts as a first one even while the old label awaits
    // deletion.
    exitLabel.clear();
    if (!label)
        return;
    if (containsChild(label))
        removeChild(label);
    // Its wait and fade go with it; it may be running its own fade's end now.
    for (DelayedCall *wait : label->findChildren<DelayedCall *>())
        wait->cancel();
    Tween::stopAll(label);
    label->setVisible(false);
    label->deleteLater();
}

void BaseView::showExitConfirm(const std::function<void()> &)
{
    if (!exitLabel) {
        showNotice(QStringLiteral("Nhấn thêm 1 lần nữa để tắt ") + Language::APP_NAME);
        return;
    }
    removeNotice();
    // Tied to the application object and not to the screen, so that the exit still goes out if the
    // screen is gone within the 300 ms.
    Clock::callLater(QCoreApplication::instance(), EXIT_DELAY_MS, [] {
        if (keldora *app = keldora::instance())
            app->dispatchEvent(QStringLiteral("EXIT_CONFIRMED"));
    });
}

bool BaseView::showLeftTableConfirm()
{
    if (!exitLabel) {
        showNotice(QStringLiteral("Quý khách đang chơi\nVui lòng nhấn thêm 1 lần nữa để xác nhận rời chiếu."));
        return false;
    }
    removeNotice();
    return true;
}

void BaseView::blinkObject(DisplayObject *element)
{
    if (!element)
        return;
    blinkStep(element);
}

// One round of the endless blink: wait 4000 ms, fade out for 200, fade in for 200, then start
// over, 4400 ms in all. The element and m_cleanedUp are tested again after each wait, as either
// can change meanwhile; a failed test ends the chain, since nothing then schedules the next round.
void BaseView::blinkStep(QPointer<DisplayObject> element)
{
    if (!element || m_cleanedUp)
        return;
    Clock::callLater(element, BLINK_WAIT_MS, [this, element] {
        if (!element || m_cleanedUp)
            return;
        QAbstractAnimation *out = Tween::to(element, {{QStringLiteral("alpha"), 0.0}}, BLINK_FADE_MS);
        connect(out, &QAbstractAnimation::finished, this, [this, element] {
            if (!element || m_cleanedUp)
                return;
            QAbstractAnimation *in = Tween::to(element, {{QStringLiteral("alpha"), 1.0}}, BLINK_FADE_MS);
            connect(in, &QAbstractAnimation::finished, this, [this, element] { blinkStep(element); });
        });
    });
}

void BaseView::blinkingObject(DisplayObject *element)
{
    if (!element)
        return;
    // A newer call takes over from a blink still running.
    const int run = element->property("keldoraBlinkRun").toInt() + 1;
    // The number lives on the element itself, so an older chain finds a different one at its next
    // step and stops.
    element->setProperty("keldoraBlinkRun", run);
    QPointer<DisplayObject> guard(element);
    // The step reaches itself through a weak pointer, because a strong one in its own capture
    // would form a cycle and never be freed. Between steps the connection to the fade's finished
    // signal holds the strong pointer.
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [this, guard, run, weakStep = std::weak_ptr<std::function<void(int)>>(step)](int i) {
        if (!guard || guard->property("keldoraBlinkRun").toInt() != run)
            return;
        // Steps 0, 2 and 4 fade out, 1, 3 and 5 fade in: six fades of 200 ms make 1200 ms and end
        // at alpha 1.
        if (i == 6)
            return;
        QAbstractAnimation *fade = Tween::to(guard, {{QStringLiteral("alpha"), i % 2 == 0 ? 0.0 : 1.0}}, BLINK_FADE_MS);
        auto next = weakStep.lock();
        connect(fade, &QAbstractAnimation::finished, this, [next, i] {
            if (next)
                (*next)(i + 1);
        });
    };
    (*step)(0);
}

void BaseView::reportError_clickHandler(StageEvent *)
{
    // The dialog is made only in the capture's callback, so that it does not appear in its own
    // picture.
    Common::screenCaptureToBytes([](const QByteArray &bytes) {
        auto *dialog = new ReportErrorDialog;
        dialog->captureImage = bytes;
        CPopUp::addAndShowPopUp(dialog);
    });
}

void BaseView::dispatchCleanup()
{
    if (m_cleanedUp)
        return;
    // A "cleanup" listener may delete the screen or call back into this method; the guard and the
    // second test of m_cleanedUp cover both.
    QPointer<BaseView> self(this);
    if (!m_cleanupHeard)
        dispatchEvent(QStringLiteral("cleanup"));
    if (!self || m_cleanedUp)
        return;
    m_cleanedUp = true;
    removeEventListeners(QStringLiteral("backKeyPressed"));
    removeEventListeners(QStringLiteral("viewActivate"));
    removeEventListeners(QStringLiteral("viewDeactivate"));
    removeNotice();
    for (QGraphicsItem *child : childItems())
        forwardCleanup(child);
}

// Goes down through plain items too, which have no QObject side and so fail both casts. An inner
// screen ends the descent, because its own dispatchCleanup walks its children; a badged icon does
// not, so what lies below it is reached as well.
void BaseView::forwardCleanup(QGraphicsItem *item)
{
    QGraphicsObject *object = item->toGraphicsObject();
    if (auto *view = qobject_cast<BaseView *>(object)) {
        view->dispatchCleanup();
        return;
    }
    if (auto *icon = qobject_cast<BadgedIcon *>(object))
        icon->dispatchEvent(QStringLiteral("cleanup"));
    for (QGraphicsItem *child : item->childItems())
        forwardCleanup(child);
}

void BaseView::savePersistenceData(const QString &key, const QJsonValue &value)
{
    PersistentStore::save(key, value);
}

QJsonValue BaseView::getPersistenceData(const QString &key)
{
    return PersistentStore::get(key);
}
