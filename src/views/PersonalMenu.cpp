/*
 * Builds a column of menu rows, drops those that do not apply to this player or platform, and
 * turns a tap into a form, a request, a notice or a logout. The constructor makes all nine rows
 * and wires them to their handlers; initialize then deletes the unwanted ones. Handlers close the
 * menu first and from then on touch none of its data members, and their delayed callbacks capture
 * nothing, so they do not rely on the menu outliving its closing. Name, password and avatar
 * changes pass through trialPrompt, which stops a trial player.
 */
#include "views/PersonalMenu.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Config.h"
#include "V.h"
#include "base/BaseView.h"
#include "components/MenuItem.h"
#include "social/Messages.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "topup/GiftCode.h"
#include "views/Dialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/stage/Box.h"
#include "views/stage/VGroup.h"
#include "views/user/AccountCheck.h"
#include "views/user/ChangePlayerName.h"
#include "views/user/ChangePlayerPassword.h"
#include "views/user/UpgradeAccount.h"
#include "views/user/UserAvatar.h"
#include "views/user/UserProfile.h"
#include "views/vip/UserVipExchange.h"
#include "views/vip/UserVipInfo.h"
#include "views/welcome/Welcome.h"

#include <QPointer>

const QString PersonalMenu::STATE_MOBILE = QStringLiteral("stateMobile");
const QString PersonalMenu::STATE_WEB = QStringLiteral("stateWeb");

namespace {
MenuItem *makeRow(VGroup *list, const QString &icon, const QString &title)
{
    auto *row = new MenuItem;
    row->setIcon(Assets::getTexture(icon));
    row->setTitle(title);
    row->setUseSeperator(true);
    list->addChild(row);
    return row;
}

// Read afresh from the handshake data on each call, so the answer at a tap may differ from the one
// by which initialize kept or dropped registerMenu.
bool isTrial()
{
    return JsonTruth::isTruthy(CData::userHandshakeData.value(QLatin1String("us")));
}

QString ownId()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

// The caller hands the form over: with no root container to hold it, it is deleted here, so it
// must not be used after the call.
void addToRoot(DisplayObject *form)
{
    if (V::rootContainer)
        V::rootContainer->addChild(form);
    else
        delete form;
}
} // namespace

PersonalMenu::PersonalMenu()
{
    addBackdrop(0x391301, 0.3);
    DisplayObject *panel = addPanel(90, 30, 360);
    panel->addChild(newRect(0xD5D8DE, 0x391301, 2, 8, 8, 0, 0, 0, 0));
    // Touches on the panel stay on the panel.
    panel->setHitWholeBox(true);
    groupMenus = new VGroup;
    groupMenus->setGap(0);
    groupMenus->setPadding(4 * CData::ratio);
    groupMenus->setHorizontalAlign(QStringLiteral("justify"));
    groupMenus->setLeft(0);
    groupMenus->setRight(0);
    groupMenus->setTop(0);
    panel->addChild(groupMenus);

    registerMenu = makeRow(groupMenus, QStringLiteral("icon_username"), QStringLiteral("Đăng ký tài khoản"));
    vipInfoMenu = makeRow(groupMenus, QStringLiteral("icon_vip"), QStringLiteral("Thông tin VIP"));
    vipExchangeMenu = makeRow(groupMenus, QStringLiteral("icon_vip_exchange"), QStringLiteral("Đổi điểm VIP"));
    giftCodeMenu = makeRow(groupMenus, QStringLiteral("icon_gift_code"), QStringLiteral("Nhập mã quà tặng"));
    profileMenu = makeRow(groupMenus, QStringLiteral("icon_information"), QStringLiteral("Thông tin cá nhân"));
    nameMenu = makeRow(groupMenus, QStringLiteral("icon_user_playing"), QStringLiteral("Đổi tên người chơi"));
    passwordMenu = makeRow(groupMenus, QStringLiteral("icon_password"), QStringLiteral("Đổi mật khẩu"));
    avatarMenu = makeRow(groupMenus, QStringLiteral("icon_contact"), QStringLiteral("Đổi ảnh đại diện"));
    logoutMenu = makeRow(groupMenus, QStringLiteral("icon_logout"), QStringLiteral("Thoát tài khoản"));
    // The last row has nothing below it to be divided from.
    logoutMenu->setUseSeperator(false);
    m_state = STATE_MOBILE;

    const std::pair<MenuItem *, void (PersonalMenu::*)()> handlers[] = {
        {registerMenu, &PersonalMenu::register_clickHandler},
        {vipInfoMenu, &PersonalMenu::vipInfo_clickHandler},
        {vipExchangeMenu, &PersonalMenu::vipExchange_clickHandler},
        {giftCodeMenu, &PersonalMenu::giftCode_clickHandler},
        {profileMenu, &PersonalMenu::profile_clickHandler},
        {nameMenu, &PersonalMenu::changeName_clickHandler},
        {passwordMenu, &PersonalMenu::changePassword_clickHandler},
        {avatarMenu, &PersonalMenu::changeAvatar_clickHandler},
        {logoutMenu, &PersonalMenu::logout_clickHandler},
    };
    // The init capture makes a copy of the method pointer, since C++17 does not let a lambda
    // capture a structured binding by name.
    for (const auto &[row, handler] : handlers)
        row->onClick([this, handler = handler] { (this->*handler)(); }, this);
}

// Away from the mobile app, with vip_enable off and a registered player, the logout, VIP info and
// register rows go, and six of the nine are left.
void PersonalMenu::initialize()
{
    OverlayMenu::initialize();
    if (!V::isMobileApp) {
        m_state = STATE_WEB;
        removeRow(logoutMenu);
        // Avatar is now the bottom row, so its separator goes as well.
        if (avatarMenu)
            avatarMenu->setUseSeperator(false);
    }
    if (!JsonTruth::isTruthy(Config::REMOTE_CONFIG.value(QLatin1String("vip_enable"))))
        removeRow(vipInfoMenu);
    if (!isTrial())
        removeRow(registerMenu);
}

// Takes the pointer by reference so that the member itself becomes null: rows() skips nulls, and a
// second call does nothing. Deleting a row in another way would leave its member dangling.
void PersonalMenu::removeRow(MenuItem *&row)
{
    if (!row)
        return;
    groupMenus->deleteChild(row);
    row = nullptr;
}

QList<MenuItem *> PersonalMenu::rows() const
{
    QList<MenuItem *> out;
    for (MenuItem *row : {registerMenu, vipInfoMenu, vipExchangeMenu, giftCodeMenu, profileMenu, nameMenu, passwordMenu,
                          avatarMenu, logoutMenu})
        if (row)
            out << row;
    return out;
}

// True means the prompt was shown and the caller must stop; false lets a registered player go on.
// The feature name completes the sentence of the prompt, so it is passed as a lower-case phrase.
bool PersonalMenu::trialPrompt(const QString &feature)
{
    if (!isTrial())
        return false;
    Dialog::showCommandAndCancelDialog(
        nullptr,
        QStringLiteral("Quý khách đang sử dụng tài khoản CHƠI THỬ\nVui lòng đăng ký tài khoản chính thức để sử dụng "
                       "chức năng ") +
            feature,
        QStringLiteral("Đăng ký tài khoản"), 200 * CData::ratio, [] { addToRoot(new UpgradeAccount); }, {});
    return true;
}

void PersonalMenu::register_clickHandler()
{
    closeThis();
    addToRoot(new UpgradeAccount);
}

void PersonalMenu::vipInfo_clickHandler()
{
    closeThis();
    UserVipInfo::openForPlayer();
}

void PersonalMenu::vipExchange_clickHandler()
{
    closeThis();
    // The exchange is refused at a table, with a notice in place of the form.
    if (V::isAtTableView()) {
        Dialog::showInfoDialog(nullptr, QStringLiteral("Chức năng đổi BẢO sang điểm VIP không hỗ trợ trong chiếu\nVui "
                                                       "lòng rời khỏi chiếu để đổi!!!"));
        return;
    }
    UserVipExchange::openForPlayer();
}

void PersonalMenu::giftCode_clickHandler()
{
    closeThis();
    GiftCode::open();
}

void PersonalMenu::profile_clickHandler()
{
    closeThis();
    auto *profile = new UserProfile;
    // Set before the pop-up is shown; it holds the player's id and no other details.
    profile->userInfo = QJsonObject{{QStringLiteral("id"), ownId()}};
    CPopUp::addAndShowPopUp(profile);
}

void PersonalMenu::changeName_clickHandler()
{
    closeThis();
    if (trialPrompt(QStringLiteral("đổi tên")))
        return;
    V::showLoadingDialog();
    AccountCheck::post(QStringLiteral("name"), [](AccountCheck::Outcome outcome, const AccountCheckReply &reply) {
        // The wait dialog comes down first, whatever the outcome, so no early return below can
        // leave it up.
        V::hideLoadingDialog();
        if (outcome == AccountCheck::Outcome::Failed) {
            Dialog::showErrorDialog(nullptr, AccountCheck::NETWORK_ERROR);
            return;
        }
        if (outcome != AccountCheck::Outcome::Answered)
            return;
        // The first flag set wins, in the order ok, notified, blocked. An answer with none of them
        // shows nothing.
        if (reply.ok) {
            CPopUp::addAndShowPopUp(new ChangePlayerName);
        } else if (reply.notified) {
            auto *form = new ChangePlayerName;
            form->notified = true;
            form->showNotified();
            CPopUp::addAndShowPopUp(form);
        } else if (reply.blocked) {
            Dialog::showInfoDialog(nullptr, reply.msg);
        }
    });
}

void PersonalMenu::changePassword_clickHandler()
{
    closeThis();
    if (trialPrompt(QStringLiteral("đổi mật khẩu")))
        return;
    CPopUp::addAndShowPopUp(new ChangePlayerPassword);
}

void PersonalMenu::changeAvatar_clickHandler()
{
    closeThis();
    if (trialPrompt(QStringLiteral("đổi ảnh đại diện")))
        return;
    CPopUp::addAndShowPopUp(new UserAvatar);
}

// Views above the first are cleared before the socket logic is told and the message polling stops;
// Welcome then replaces the view that is left. The navigator, socket logic and message logic are
// each tested for null, so a missing one does not hold up the rest.
void PersonalMenu::logout_clickHandler()
{
    closeThis();
    ViewNavigator *navigator = V::navigator();
    if (navigator && navigator->length() > 1)
        navigator->clearToFirstView();
    if (CData::socketLogic)
        CData::socketLogic->onClientPushOut();
    if (CData::messageLogic)
        CData::messageLogic->stopPullingSchedule();
    if (navigator)
        navigator->replaceView(viewClass<Welcome>(), QJsonObject{{QStringLiteral("logout"), true}},
                               QStringLiteral("right"));
}
