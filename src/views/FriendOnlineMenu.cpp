/*
 * Lays out a panel with two lists, friends online and friend requests, above two buttons. The
 * constructor builds it and shows the rows cached in CData::friendsAndRequestsArray under a
 * loading line. initialize() then asks CData::friendLogic for new lists, and the answer goes to
 * showAnswer(), which empties both lists, stores the answer in that shared cache and fills the
 * rows from it. The cache outlives the menu, so the next one starts with these rows. Both button
 * handlers close the menu before they open anything else.
 */
#include "views/FriendOnlineMenu.h"

#include "CData.h"
#include "CPopUp.h"
#include "Device.h"
#include "V.h"
#include "components/FriendOnlineItem.h"
#include "components/PersonItem.h"
#include "platform/SocialInvitation.h"
#include "social/Friends.h"
#include "support/JsonRead.h"
#include "views/Dialog.h"
#include "views/FindPeopleView.h"
#include "views/stage/Box.h"
#include "views/stage/ChildrenOf.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QPointer>

namespace {
constexpr quint32 kFrame = 0x423129;
constexpr quint32 kList = 0xECE7E4;
constexpr quint32 kRed = 0xFF0000;
constexpr qreal kPad = 6;

Label *heading(const QString &text)
{
    Label *l = BasicGroup::newStaticLabel(text, 24, 15, QStringLiteral("bold"), 0xFFFFFF);
    l->setPaddingLeft(4 * CData::ratio);
    return l;
}
} // namespace

FriendOnlineMenu::FriendOnlineMenu()
{
    addBackdrop(0x391301, 0.3);
    build();
}

void FriendOnlineMenu::build()
{
    const qreal r = CData::ratio;
    // At a screen width of 1000 and a ratio of 1, w is 400, inner is 400 - 2 * 6 = 388, and fill()
    // makes its rows 388 - 8 = 380 wide.
    const qreal w = CData::screenWidth * PANEL_PERCENT / 100;
    auto *panel = new Group;
    panel->setWidth(w);
    auto *frame = new Box;
    frame->fillParent();
    frame->setFillColor(kFrame);
    frame->setStroke(0xFFFFFF, 2);
    frame->setRadius(8 * r, 8 * r);
    panel->addChild(frame);

    auto *column = new VGroup;
    column->setWidth(w);
    column->setPadding(kPad * r);
    column->setGap(4 * r);
    panel->addChild(column);

    const qreal inner = w - 2 * kPad * r;
    // Builds one titled list. The scroller, group and status arrive as references to pointers, so
    // each call sets the members that fill() and showAnswer() work on later.
    const auto section = [&](const QString &title, Scroller *&scroller, VGroup *&group, Label *&status,
                             qreal maxHeight) {
        column->addChild(heading(title));
        auto *list = new Box;
        list->setFillColor(kList);
        list->setRadius(4 * r, 4 * r);
        list->setWidth(inner);
        scroller = new Scroller;
        scroller->setHidesRowsOutside(true);
        scroller->setWidth(inner);
        scroller->setMaxHeight(maxHeight);
        group = new VGroup;
        group->setWidth(inner);
        group->setPaddingTop(2 * r);
        group->setPaddingBottom(2 * r);
        status = newLabel2(LOADING_TEXT, 26, 13, QStringLiteral("normal"), 0x000000);
        status->setPaddingLeft(ROW_INSET / 2 * r);
        group->addChild(status);
        scroller->setContent(group);
        auto *box = new Group;
        box->setWidth(inner);
        // The background goes in before the scroller, so that the rows are drawn over it.
        list->fillParent();
        box->addChild(list);
        box->addChild(scroller);
        column->addChild(box);
    };
    section(QStringLiteral("Bạn bè đang online"), scrollerOnline, groupOnline, m_onlineStatus,
            CData::screenHeight / 2.0);
    section(QStringLiteral("Yêu cầu kết bạn"), scrollerRequests, groupRequests, m_requestStatus,
            CData::screenHeight / 4.0);

    auto *buttons = new HGroup;
    buttons->setGap(8 * r);
    buttons->setPaddingTop(2 * r);
    findPeopleButton = newButton(QStringLiteral("Tìm bạn"), 14, 110, 30);
    findPeopleButton->onClick([this] { findPeople_clickHandler(); }, this);
    buttons->addChild(findPeopleButton);
    inviteFacebookFriendButton = newButton(QStringLiteral("Mời bạn Facebook"), 14, 150, 30);
    inviteFacebookFriendButton->setChromeColor(0x3B5998);
    inviteFacebookFriendButton->setTextColor(0xFFFFFF);
    inviteFacebookFriendButton->onClick([this] { inviteFacebookFriends_clickHandler(); }, this);
    // Both settings are needed: one keeps the button from being drawn, the other takes it out of
    // the row's layout.
    inviteFacebookFriendButton->setVisible(Device::isAndroid());
    inviteFacebookFriendButton->setIncludeInLayout(Device::isAndroid());
    buttons->addChild(inviteFacebookFriendButton);
    column->addChild(buttons);

    // The lobby keeps it at its lower left, the room list at its upper right.
    if (V::currentView == QLatin1String("Regions")) {
        panel->setLeft(0);
        panel->setBottom(0);
    } else {
        panel->setRight(0);
        panel->setTop(0);
    }
    addChild(panel);
    groupMenu = panel;
    setPanel(panel);

    // Needs both groups, so it comes last. The loading line stays above the cached rows until
    // showAnswer() deletes them together.
    fill(CData::friendsAndRequestsArray);
}

void FriendOnlineMenu::initialize()
{
    // Without friend logic no request goes out, and the menu keeps showing what build() put there.
    if (!CData::friendLogic)
        return;
    CData::friendLogic->pullingFriendsOnlineAndRequests([this](const QJsonObject &answer) { showAnswer(answer); },
                                                        this);
}

QList<FriendOnlineItem *> FriendOnlineMenu::onlineRows() const
{
    return childrenOf<FriendOnlineItem>(groupOnline);
}

QList<PersonItem *> FriendOnlineMenu::requestRows() const
{
    return childrenOf<PersonItem>(groupRequests);
}

// Appends rows and removes none, so a caller that replaces rows must empty the groups first, as
// showAnswer() does. A missing key, or a value that is not an array, reads as an empty array and
// adds nothing.
void FriendOnlineMenu::fill(const QJsonObject &lists)
{
    // The online group's width serves both lists, since build() gives the two groups the same
    // inner width.
    const qreal rowWidth = groupOnline->width() - ROW_INSET * CData::ratio;
    groupOnline->changeChildren([&] {
        for (const QJsonValue &v : lists.value(QLatin1String("online")).toArray()) {
            auto *row = new FriendOnlineItem(rowWidth);
            row->useSeperator = true;
            row->bindData(v.toObject());
            groupOnline->addChild(row);
        }
    });
    groupRequests->changeChildren([&] {
        for (const QJsonValue &v : lists.value(QLatin1String("request")).toArray()) {
            auto *row = new PersonItem(rowWidth);
            row->useSeperator = true;
            row->bindData(v.toObject());
            groupRequests->addChild(row);
        }
    });
}

void FriendOnlineMenu::showAnswer(const QJsonObject &answer)
{
    const auto resetSection = [this](VGroup *group, Label *&status, const QJsonArray &rows, const QString &empty) {
        group->deleteChildren();
        // The status label was a child of the group and is deleted with it, so the pointer must
        // not outlive it. It stays null when there are rows to show.
        status = nullptr;
        if (!rows.isEmpty())
            return;
        status = newLabel2(empty, 26, 13, QStringLiteral("normal"), kRed);
        status->setPaddingLeft(ROW_INSET / 2 * CData::ratio);
        group->addChild(status);
    };
    const QJsonArray online = answer.value(QLatin1String("online")).toArray();
    const QJsonArray request = answer.value(QLatin1String("request")).toArray();
    resetSection(groupOnline, m_onlineStatus, online, NO_ONLINE_TEXT);
    resetSection(groupRequests, m_requestStatus, request, NO_REQUEST_TEXT);
    // Just the two arrays are kept; other keys of the answer are dropped. An answer without them
    // caches two empty lists.
    CData::friendsAndRequestsArray = {{QStringLiteral("online"), online}, {QStringLiteral("request"), request}};
    fill(CData::friendsAndRequestsArray);
}

void FriendOnlineMenu::findPeople_clickHandler()
{
    closeThis();
    CPopUp::addAndShowPopUp(new FindPeopleView);
}

void FriendOnlineMenu::inviteFacebookFriends_clickHandler()
{
    closeThis();
    // A player without a facebook_id gets the platform's invitation; one who has it gets the app's
    // own dialog below.
    if (!JsonRead::isPresent(CData::userInfo.toObject().value(QLatin1String("facebook_id")))) {
        // The callback captures nothing of the menu, which has already been told to close when the
        // result comes in.
        SocialInvitation::instance()->openInvitation([](bool sent) {
            if (sent)
                Dialog::showInfoDialog(nullptr, INVITED_TEXT);
            else
                Dialog::showErrorDialog(nullptr, INVITE_FAILED_TEXT);
        });
        return;
    }
    // The invitation dialog in its social-network state, where the app has it.
    if (Dialog::makeFacebookFriendsInvite)
        if (DisplayObject *invite = Dialog::makeFacebookFriendsInvite())
            CPopUp::addAndShowPopUp(invite);
}
