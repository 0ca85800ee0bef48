/*
 * Builds the invitation dialog with its three tab bodies up front and shows one of them at a time,
 * chosen by m_state. The online list is filled once from the table view, while the two friend
 * lists are loaded page by page: a send method asks CData::friendLogic and a show method adds the
 * rows that come back. A loading flag per friend list keeps it to one request at a time, and the
 * page index and search text kept beside it say what the next request asks for. An invite button
 * first has to pass the shared pause, then m_state picks the method that gathers the ids, sends
 * them and closes the dialog.
 */
#include "social/InvitePeople.h"

#include "CData.h"
#include "CPopUp.h"
#include "Device.h"
#include "V.h"
#include "components/CTextInput.h"
#include "components/FBFriendInviteItem.h"
#include "components/FriendInviteItem.h"
#include "components/InvitePeopleRowItem.h"
#include "components/PagedTileList.h"
#include "platform/SocialInvitation.h"
#include "social/Friends.h"
#include "social/InviteCooldown.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Group.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"

#include <QLineEdit>
#include <algorithm>

namespace {
// Layout sizes in unscaled units. Positions and sizes set in this code multiply them by
// CData::ratio, while newButton is handed the plain numbers.
constexpr qreal kTitle = 50;
constexpr qreal kTabs = 45;
constexpr qreal kButtons = 44;
constexpr qreal kInset = 10;
constexpr qreal kSearch = 34;
constexpr qreal kDots = 22;
constexpr qreal kShowMore = 30;
constexpr qreal kTileGap = 6;
constexpr qreal kRowBase = 48;
constexpr qreal kOnlineRowWidth = 290;

// A missing or hidden check box counts as not ticked, even if its selected flag is set, so a row
// that shows no box is picked up only by an invite to all.
bool ticked(const CheckBox *box)
{
    return box && box->isVisible() && box->isSelected();
}
} // namespace

InvitePeople::InvitePeople(Mode mode) : m_mode(mode)
{
    const qreal r = CData::ratio;
    // The body takes the screen height less 130 units but at least 200. At ratio 1 a screen 600
    // high gives 470 and a dialog 526 high; a screen 300 high would give 170 and is raised to 200.
    const qreal content = std::max<qreal>(CData::screenHeight - 130 * r, 200 * r);
    setSize(WIDTH * r, kTitle * r + content + 6 * r);
    renderBasic(QStringLiteral("MỜI BẠN CHƠI"));
    // The title's tap tells of the social-network invitation event.
    for (DisplayObject *child : displayChildren())
        if (auto *label = qobject_cast<Label *>(child))
            titleLabel = label;
    // The loop keeps the last Label it meets. It has to run straight after renderBasic, while the
    // dialog holds nothing but what that call and the base class added, or a later label could be
    // taken for the title.
    if (titleLabel) {
        titleLabel->setButtonMode(true);
        titleLabel->onClick([this] { titleLabel_clickHandler(); }, this);
    }

    const qreal top = kTitle * r + 4 * r;
    buildTabs(top);
    const qreal bodyTop = top + kTabs * r;
    // What remains between the tab row and the invite buttons: with a content height of 470 at
    // ratio 1, 470 - 45 - 44 - 4 leaves 377.
    const qreal bodyHeight = content - kTabs * r - kButtons * r - 4 * r;
    // The three bodies are built in both modes, because setCurrentState and followPopUps use the
    // three groups and both search fields without null checks.
    m_onlineGroup = buildOnlineTab(bodyTop, bodyHeight);
    m_friendsGroup = buildFriendsTab(bodyTop, bodyHeight);
    m_facebookGroup = buildFacebookTab(bodyTop, bodyHeight);

    inviteButton = newButton(QStringLiteral("Mời"), 16, 140, 36);
    inviteButton->setChromeColor(0x2B720D);
    inviteButton->setTextColor(0xFFFFFF);
    inviteAllButton = newButton(QStringLiteral("Mời tất cả"), 16, 140, 36);
    const qreal buttonsTop = height() - (kButtons + 6) * r;
    inviteButton->setPos(width() / 2 - 150 * r, buttonsTop);
    inviteAllButton->setPos(width() / 2 + 10 * r, buttonsTop);
    inviteButton->onClick([this] { buttonInvite_clickHandler(); }, this);
    inviteAllButton->onClick([this] { buttonInviteAll_clickHandler(); }, this);
    addChild(inviteButton);
    addChild(inviteAllButton);

    // The search fields are native and lie above the stage, so they are hidden explicitly when the
    // dialog closes. The table view is told as well, if there is one.
    addEventListener(
        QStringLiteral("close"),
        [this](StageEvent &) {
            textQuery->setInvisible();
            textFacebookQuery->setInvisible();
            if (V::tableView)
                V::tableView->forgetInvitePeople(this);
        },
        this);
    // Any change in the pop-up layer can cover or uncover this dialog, so the search fields are
    // checked again each time.
    if (Stage *stage = Stage::instance())
        connect(stage->popUps(), &PopUpManager::layerChanged, this, &InvitePeople::followPopUps);

    if (m_mode == Mode::SocialOnly) {
        tabsGroup->setVisible(false);
        deleteChild(tabsGroup);
        // The tab takes the tab row's place.
        m_facebookGroup->setY(m_facebookGroup->y() - kTabs * CData::ratio);
        // Going straight to this state skips enterOnline and enterFriends, so neither of those
        // lists is loaded for a dialog that has no tabs to reach them.
        setCurrentState(STATE_FACEBOOK);
    } else {
        drawTabs(onlineTab);
        setCurrentState(STATE_ONLINE);
    }
}

InvitePeople *InvitePeople::makeSocialOnly()
{
    return new InvitePeople(Mode::SocialOnly);
}

// The connection made in the constructor reports only later changes of the pop-up layer, so the
// present order is read once here.
void InvitePeople::initialize()
{
    BasicForm::initialize();
    followPopUps();
}

void InvitePeople::buildTabs(qreal top)
{
    const qreal r = CData::ratio;
    tabsGroup = new HGroup;
    tabsGroup->setGap(6 * r);
    tabsGroup->setVerticalAlign(QStringLiteral("bottom"));
    tabsGroup->setPos(kInset * r, top);
    tabsGroup->setHeight(kTabs * r);
    onlineTab = newButton(QStringLiteral("Đang online"), 10, 150, 40);
    friendsTab = newButton(QStringLiteral("Bạn bè"), 10, 150, 40);
    faceBookFriendsTab = newButton(QStringLiteral("Bạn Facebook"), 10, 150, 40);
    // Off Android the button is hidden and takes no part in the layout, but it still exists, so
    // drawTabs can style the three buttons without a null check.
    faceBookFriendsTab->setVisible(Device::isAndroid());
    faceBookFriendsTab->setIncludeInLayout(Device::isAndroid());
    onlineTab->onClick([this] { onlineTab_clickHandler(); }, this);
    friendsTab->onClick([this] { friendsTab_clickHandler(); }, this);
    faceBookFriendsTab->onClick([this] { faceBookFriendsTab_clickHandler(); }, this);
    tabsGroup->addChild(onlineTab);
    tabsGroup->addChild(friendsTab);
    tabsGroup->addChild(faceBookFriendsTab);
    addChild(tabsGroup);
}

// Only styles the buttons; the tab handlers pair it with setCurrentState, which does the
// switching. The selected tab is 45 units high against 40, and as the row is aligned to the bottom
// it stands 5 units above the others.
void InvitePeople::drawTabs(PushButton *selected)
{
    const qreal r = CData::ratio;
    for (PushButton *tab : {onlineTab, friendsTab, faceBookFriendsTab}) {
        const bool on = tab == selected;
        tab->setFontWeight(on ? QStringLiteral("bold") : QStringLiteral("normal"));
        tab->setFontSize((on ? 14 : 10) * r);
        tab->setHeight((on ? 45 : 40) * r);
    }
}

Group *InvitePeople::buildOnlineTab(qreal top, qreal height)
{
    const qreal r = CData::ratio;
    auto *group = new Group;
    group->setPos(0, top);
    group->setSize(width(), height);
    m_onlineScroller = new Scroller;
    m_onlineScroller->setPos(kInset * r, 0);
    m_onlineScroller->setSize(width() - 2 * kInset * r, height);
    // The tile group gets its width here and its height in enterOnline, once the number of rows is
    // known.
    m_onlineTiles = new Group;
    m_onlineTiles->setWidth(width() - 2 * kInset * r);
    m_onlineScroller->setContent(m_onlineTiles);
    group->addChild(m_onlineScroller);
    group->setVisible(false);
    addChild(group);
    return group;
}

Group *InvitePeople::buildFriendsTab(qreal top, qreal height)
{
    const qreal r = CData::ratio;
    auto *group = new Group;
    group->setPos(0, top);
    group->setSize(width(), height);
    // The field is taken by reference, so the call below sets textQuery itself. Enter in the field
    // and a click on the button run the same search.
    const auto searchRow = [&](CTextInput *&field, auto onSearch) {
        // At ratio 1 the field is 600 - 20 - 110 = 470 wide and spans 10 to 480; the button spans
        // 490 to 590, which leaves a gap of 10.
        field = CTextInput::framed(width() - 2 * kInset * r - 110 * r, kSearch * r, 15 * r, 8 * r);
        field->setPos(kInset * r, 0);
        field->setMaxChars(50);
        field->setPrompt(QStringLiteral("Nhập tên bạn bè"));
        field->setReturnKeyLabel(QStringLiteral("search"));
        field->addEventListener(
            QStringLiteral("enter"), [onSearch](StageEvent &) { onSearch(); }, this);
        group->addChild(field);
        PushButton *button = newButton(QStringLiteral("Tìm"), 15, 100, kSearch);
        button->setChromeColor(0x2B720D);
        button->setTextColor(0xFFFFFF);
        button->setPos(width() - kInset * r - 100 * r, 0);
        button->onClick(onSearch, this);
        group->addChild(button);
    };
    searchRow(textQuery, [this] { search_clickHandler(); });

    const qreal listTop = (kSearch + 6) * r;
    const qreal listHeight = height - listTop - (kDots + kShowMore + 4) * r;
    // Only whole rows are shown. A tab height of 377 at ratio 1 leaves 377 - 40 - 56 = 281 for the
    // list, which holds 5 rows of 48, so the list is made 240 high. The lower bound of 1 matters
    // on low screens: a tab height of 107 leaves 11, which would round down to no row.
    const int rows = std::max(1, int(listHeight / (kRowBase * r)));
    tileGroupFriends = new PagedTileList(width() - 2 * kInset * r, rows * kRowBase * r, rows, kTileGap * r);
    tileGroupFriends->setPos(kInset * r, listTop);
    connect(tileGroupFriends, &PagedTileList::wantsMore, this, &InvitePeople::friendsWantMore);
    group->addChild(tileGroupFriends);
    HGroup *dots = tileGroupFriends->pageIndicator();
    dots->setPos(kInset * r, listTop + rows * kRowBase * r + 2 * r);
    group->addChild(dots);
    friendsLoadingLabel = newLabel2(LOADING_TEXT, 28, 14, QStringLiteral("normal"), 0x3B2007, QStringLiteral("middle"),
                                    QStringLiteral("center"));
    friendsLoadingLabel->setWidth(width());
    friendsLoadingLabel->setPos(0, listTop);
    friendsLoadingLabel->setVisible(false);
    // The label lies over the list and was added after it, so it must not take the mouse input
    // meant for the tiles.
    friendsLoadingLabel->setMouseEnabled(false);
    group->addChild(friendsLoadingLabel);
    showMoreButton = newButton(SHOW_MORE_TEXT, 14, 140, kShowMore);
    showMoreButton->setPos(width() / 2 - 70 * r, height - kShowMore * r);
    showMoreButton->onClick([this] { showMore_clickHandler(); }, this);
    showMoreButton->setVisible(false);
    // The enabled flag also tells friendsWantMore whether a further page may be asked for, so it
    // starts off and a drag before the first answer asks for nothing.
    showMoreButton->setEnabled(false);
    group->addChild(showMoreButton);
    group->setVisible(false);
    addChild(group);
    return group;
}

// Laid out like the friends tab but without a show-more button: further pages come only from
// dragging past the end. The space saved goes to the rows, so a tab height of 377 at ratio 1
// leaves 311 and holds 6 rows instead of 5.
Group *InvitePeople::buildFacebookTab(qreal top, qreal height)
{
    const qreal r = CData::ratio;
    auto *group = new Group;
    group->setPos(0, top);
    group->setSize(width(), height);
    textFacebookQuery = CTextInput::framed(width() - 2 * kInset * r - 110 * r, kSearch * r, 15 * r, 8 * r);
    textFacebookQuery->setPos(kInset * r, 0);
    textFacebookQuery->setMaxChars(50);
    textFacebookQuery->setPrompt(QStringLiteral("Nhập tên bạn Facebook"));
    textFacebookQuery->setReturnKeyLabel(QStringLiteral("search"));
    textFacebookQuery->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { searchFacebook_clickHandler(); }, this);
    group->addChild(textFacebookQuery);
    PushButton *button = newButton(QStringLiteral("Tìm"), 15, 100, kSearch);
    button->setChromeColor(0x2B720D);
    button->setTextColor(0xFFFFFF);
    button->setPos(width() - kInset * r - 100 * r, 0);
    button->onClick([this] { searchFacebook_clickHandler(); }, this);
    group->addChild(button);

    const qreal listTop = (kSearch + 6) * r;
    const qreal listHeight = height - listTop - (kDots + 4) * r;
    const int rows = std::max(1, int(listHeight / (kRowBase * r)));
    tileGroupFacebookFriends = new PagedTileList(width() - 2 * kInset * r, rows * kRowBase * r, rows, kTileGap * r);
    tileGroupFacebookFriends->setPos(kInset * r, listTop);
    connect(tileGroupFacebookFriends, &PagedTileList::wantsMore, this, &InvitePeople::facebookWantMore);
    group->addChild(tileGroupFacebookFriends);
    HGroup *dots = tileGroupFacebookFriends->pageIndicator();
    dots->setPos(kInset * r, listTop + rows * kRowBase * r + 2 * r);
    group->addChild(dots);
    facebookLoadingLabel = newLabel2(LOADING_TEXT, 28, 14, QStringLiteral("normal"), 0x3B2007, QStringLiteral("middle"),
                                     QStringLiteral("center"));
    facebookLoadingLabel->setWidth(width());
    facebookLoadingLabel->setPos(0, listTop);
    facebookLoadingLabel->setVisible(false);
    facebookLoadingLabel->setMouseEnabled(false);
    group->addChild(facebookLoadingLabel);
    group->setVisible(false);
    addChild(group);
    return group;
}

// Does not check whether the state is already current; the tab handlers do that. The enter methods
// load only into a list that is not yet built or has no tiles, so rows and their ticks survive a
// change of tabs.
void InvitePeople::setCurrentState(const QString &state)
{
    m_state = state;
    m_onlineGroup->setVisible(state == STATE_ONLINE);
    m_friendsGroup->setVisible(state == STATE_FRIENDS);
    m_facebookGroup->setVisible(state == STATE_FACEBOOK);
    // The native fields lie above the stage: only the shown tab's field shows.
    if (state == STATE_FRIENDS)
        textQuery->setVisibleShown();
    else
        textQuery->setInvisible();
    if (state == STATE_FACEBOOK)
        textFacebookQuery->setVisibleShown();
    else
        textFacebookQuery->setInvisible();
    if (state == STATE_ONLINE)
        enterOnline();
    else if (state == STATE_FRIENDS)
        enterFriends();
    else if (state == STATE_FACEBOOK)
        enterFacebook();
}

void InvitePeople::followPopUps()
{
    Stage *stage = Stage::instance();
    // Covered means that the dialog is showing as a pop-up and another one is on top. Before it is
    // shown, or without a stage, it counts as uncovered.
    const bool covered = stage && stage->popUps()->isShowing(this) && stage->popUps()->topPopUp() != this;
    for (CTextInput *field : {textQuery, textFacebookQuery}) {
        // The hidden tab's field stays hidden.
        if (!field->isVisible())
            continue;
        // A native field would otherwise lie over the pop-up that covers the dialog. Only a field
        // that is frozen is thawed again.
        if (covered)
            field->freeze();
        else if (field->isFrozen())
            field->unFreeze();
    }
}

// --- the frame ------------------------------------------------------------------------

void InvitePeople::titleLabel_clickHandler()
{
    Dialog::showInfoDialog(nullptr, JsonRead::text(CData::fbEvent.value(QLatin1String("info"))),
                           QStringLiteral("Thông báo"), QStringLiteral("left"));
}

void InvitePeople::onlineTab_clickHandler()
{
    if (m_state == STATE_ONLINE)
        return;
    drawTabs(onlineTab);
    setCurrentState(STATE_ONLINE);
}

void InvitePeople::friendsTab_clickHandler()
{
    if (m_state == STATE_FRIENDS)
        return;
    drawTabs(friendsTab);
    setCurrentState(STATE_FRIENDS);
}

void InvitePeople::faceBookFriendsTab_clickHandler()
{
    // Without a linked account the tab acts as a plain button: on Android it opens the app
    // invitation, elsewhere it does nothing, and in both cases the current tab stays.
    if (!JsonRead::isPresent(CData::userInfo.toObject().value(QLatin1String("facebook_id")))) {
        if (!Device::isAndroid())
            return;
        // The callback captures nothing of the dialog, so it can still report the result if the
        // dialog has been closed in the meantime.
        SocialInvitation::instance()->openInvitation([](bool sent) {
            if (sent)
                Dialog::showInfoDialog(nullptr, APP_INVITED_TEXT);
            else
                Dialog::showErrorDialog(nullptr, APP_INVITE_FAILED_TEXT);
        });
        return;
    }
    if (m_state == STATE_FACEBOOK)
        return;
    drawTabs(faceBookFriendsTab);
    setCurrentState(STATE_FACEBOOK);
}

void InvitePeople::buttonInvite_clickHandler()
{
    QString wait;
    // checkAllowInvite stores the time as soon as it allows the press, so the pause also runs
    // after a press that then finds nobody chosen.
    if (!InviteCooldown::checkAllowInvite(&wait)) {
        Dialog::showInfoDialog(nullptr, wait);
        return;
    }
    if (m_state == STATE_ONLINE)
        inviteOnline(false);
    else if (m_state == STATE_FRIENDS)
        inviteFriends(false);
    else
        inviteFacebook(false);
}

// Takes the same path as buttonInvite_clickHandler but ignores the ticks. For online players and
// friends this means the rows loaded so far; for social-network friends it means the whole list
// held by friendLogic.
void InvitePeople::buttonInviteAll_clickHandler()
{
    QString wait;
    if (!InviteCooldown::checkAllowInvite(&wait)) {
        Dialog::showInfoDialog(nullptr, wait);
        return;
    }
    if (m_state == STATE_ONLINE)
        inviteOnline(true);
    else if (m_state == STATE_FRIENDS)
        inviteFriends(true);
    else
        inviteFacebook(true);
}

// The invite methods come here once they have somebody to invite. With nobody to invite they
// return earlier, and the dialog stays open for another choice.
void InvitePeople::close()
{
    CPopUp::removePopUp(this, true);
}

// --- online players ---------------------------------------------------------------------

void InvitePeople::enterOnline()
{
    if (m_onlineBuilt)
        return;
    // Set before the list is looked at, so an empty list counts as built too: coming back to the
    // tab shows the same label and does not start the switch to the friends tab again.
    m_onlineBuilt = true;
    const qreal r = CData::ratio;
    const QJsonArray list = V::tableView ? V::tableView->inviteList() : QJsonArray();
    if (list.isEmpty()) {
        onlineEmptyLabel = newLabel2(NOBODY_ONLINE_TEXT, 40, 20, QStringLiteral("normal"), 0xFF0000,
                                     QStringLiteral("middle"), QStringLiteral("center"));
        onlineEmptyLabel->setWidth(m_onlineTiles->width());
        m_onlineTiles->addChild(onlineEmptyLabel);
        m_onlineTiles->setHeight(onlineEmptyLabel->height());
        // If the user has opened the friends tab before the delay is over, the handler finds the
        // state already current and does nothing.
        Clock::callLater(this, EMPTY_SWITCH_MS, [this] { friendsTab_clickHandler(); });
        return;
    }
    const qreal rowWidth = kOnlineRowWidth * r;
    // The width left beside two rows is split into a full gap between them and half a gap at each
    // side. At ratio 1 the group is 580 wide and two rows of 290 fill it, so the gap is 0.
    const qreal column = (m_onlineTiles->width() - 2 * rowWidth) / 2;
    const qreal step = (InvitePeopleRowItem::HEIGHT + 4) * r;
    for (const QJsonValue &v : list) {
        const QJsonObject entry = v.toObject();
        auto *row = new InvitePeopleRowItem;
        row->account_id = JsonRead::id(entry.value(QLatin1String("id")));
        row->setWidth(rowWidth);
        row->setData(JsonRead::text(entry.value(QLatin1String("a"))), JsonRead::text(entry.value(QLatin1String("n"))),
                     JsonRead::text(entry.value(QLatin1String("cc"))));
        const int i = int(onlineItems.size());
        // The index is the count before this row is added, and rows fill from left to right: index
        // 3 goes to the right column of the second line.
        row->setPos(column / 2 + (i % 2) * (rowWidth + column), (i / 2) * step);
        m_onlineTiles->addChild(row);
        onlineItems << row;
    }
    // Adding 1 before halving rounds up, so 5 players take 3 lines.
    m_onlineTiles->setHeight(((onlineItems.size() + 1) / 2) * step);
}

// Sends the ids in one message. When there are none, the text depends on the button: with all set
// there are no rows at all, otherwise nothing is ticked.
void InvitePeople::inviteOnline(bool all)
{
    QStringList ids;
    for (InvitePeopleRowItem *row : std::as_const(onlineItems))
        if (all || ticked(row->checkBox))
            ids << row->account_id;
    if (ids.isEmpty()) {
        Dialog::showInfoDialog(nullptr, all ? NOBODY_TEXT : CHOOSE_TEXT);
        return;
    }
    ServerLink::send(QStringLiteral("invite"),
                     {{QStringLiteral("ids"), QJsonArray::fromStringList(ids)}, {QStringLiteral("m"), QString()}});
    close();
}

// --- friends ---------------------------------------------------------------------------

QList<FriendInviteItem *> InvitePeople::friendRows() const
{
    QList<FriendInviteItem *> rows;
    // The tiles come as plain display objects; the cast picks out the friend rows and keeps their
    // order.
    for (DisplayObject *tile : tileGroupFriends->tiles())
        if (auto *row = qobject_cast<FriendInviteItem *>(tile))
            rows << row;
    return rows;
}

void InvitePeople::enterFriends()
{
    // An empty list is also what a search without a match leaves, so returning to the tab then
    // repeats that search with the kept text.
    if (tileGroupFriends->tiles().isEmpty())
        sendMessage();
}

void InvitePeople::search_clickHandler()
{
    // One request at a time: a search during a load is dropped whole.
    if (loading)
        return;
    // Page 0 makes sendMessage clear the old rows. The text is copied into currentText so that
    // later pages belong to this search, even if the field has been edited since.
    pageIndex = 0;
    currentText = textQuery->text().trimmed();
    sendMessage();
    if (V::isMobileApp)
        if (QLineEdit *edit = textQuery->lineEdit())
            edit->clearFocus();
}

void InvitePeople::showMore_clickHandler()
{
    // The check must come before the index moves: sendMessage would drop the request during a
    // load, and the index would be left one page too far.
    if (loading)
        return;
    ++pageIndex;
    sendMessage();
}

void InvitePeople::friendsWantMore()
{
    // The button is disabled while a further page loads and after a page that was not full, so a
    // drag obeys the same limits as a click.
    if (showMoreButton->isEnabled())
        showMore_clickHandler();
}

void InvitePeople::sendMessage()
{
    if (loading || !CData::friendLogic)
        return;
    // Set before the request goes out and cleared at the end of showFriendsPage, so an answer
    // given within the call itself would also leave it cleared.
    loading = true;
    friendsLoadingLabel->setText(LOADING_TEXT);
    // The first page replaces the list and shows the label in its place; later pages are added to
    // the rows already there, so only the button tells of the load.
    if (pageIndex == 0) {
        tileGroupFriends->clear();
        friendsLoadingLabel->setVisible(true);
    } else {
        showMoreButton->setLabel(LOADING_TEXT);
        showMoreButton->setEnabled(false);
    }
    CData::friendLogic->findFriendAndFaceBookFriendWithKeyWords(
        currentText, pageIndex, [this](const QJsonArray &page) { showFriendsPage(page); }, this);
}

void InvitePeople::showFriendsPage(const QJsonArray &page)
{
    if (pageIndex == 0) {
        if (page.isEmpty()) {
            friendsLoadingLabel->setText(NOT_FOUND_TEXT);
            showMoreButton->setVisible(false);
        } else {
            friendsLoadingLabel->setVisible(false);
            showMoreButton->setVisible(true);
        }
    } else {
        showMoreButton->setVisible(true);
    }
    // An empty page steps the index back to the last page that had rows, for example from 3 to 2,
    // and never below 0.
    if (page.isEmpty())
        pageIndex = std::max(0, pageIndex - 1);
    showMoreButton->setLabel(SHOW_MORE_TEXT);
    // Only a full page suggests that more may follow. If the total is an exact multiple of the
    // page size, one more request brings an empty page, and that one disables the button.
    showMoreButton->setEnabled(page.size() == Friends::PAGE_SIZE);
    for (const QJsonValue &v : page) {
        auto *row = new FriendInviteItem(tileGroupFriends->tileWidth());
        row->useSeperator = true;
        row->bindData(v.toObject());
        tileGroupFriends->addTile(row);
    }
    tileGroupFriends->handleLayout();
    // This runs after later pages as well, so the list goes back to its first page after each
    // answer.
    Clock::callLater(this, BACK_TO_FIRST_MS, [this] { tileGroupFriends->scrollToFirstPage(); });
    loading = false;
}

// Splits the chosen friends into two groups, as online ones are reached through the game server
// and offline ones through the friends service. A mixed choice uses both.
void InvitePeople::inviteFriends(bool all)
{
    QStringList online;
    QStringList offline;
    for (FriendInviteItem *row : friendRows()) {
        if (!all && !ticked(row->checkBox))
            continue;
        const QJsonObject &info = row->info;
        const QString id = JsonRead::id(info.value(QLatin1String("id")));
        // Offline friends need a coin value to be invited: with cc 1500 the id is kept, with cc 0
        // or no cc at all the friend is left out. A cc that is present but cannot be read as a
        // number is kept.
        if (JsonTruth::isTruthy(info.value(QLatin1String("ol"))))
            online << id;
        else if (const QJsonValue cc = info.value(QLatin1String("cc")); JsonRead::isPresent(cc)) {
            // Friends known only from the social network have no coins and no game account.
            const std::optional<double> coins = JsonRead::number(cc);
            if (!coins || *coins != 0)
                offline << id;
        }
    }
    if (online.isEmpty() && offline.isEmpty()) {
        Dialog::showInfoDialog(nullptr, CHOOSE_TEXT);
        return;
    }
    if (!online.isEmpty())
        ServerLink::send(QStringLiteral("invite"), {{QStringLiteral("ids"), QJsonArray::fromStringList(online)},
                                                    {QStringLiteral("m"), QString()}});
    if (!offline.isEmpty() && CData::friendLogic) {
        V::showLoadingDialog();
        // With a mixed choice the answer of the friends service only hides the loading dialog; a
        // result is shown only when offline friends were the whole choice.
        const bool tellResult = online.isEmpty();
        // The dialog closes at once: the answer needs nothing of it.
        CData::friendLogic->friendInvite(offline, CData::objTableInfo.value(QLatin1String("id")),
                                         [tellResult](const QJsonObject &answer) {
                                             V::hideLoadingDialog();
                                             if (!tellResult)
                                                 return;
                                             if (JsonTruth::isTruthy(answer.value(QLatin1String("err"))))
                                                 Dialog::showErrorDialog(nullptr, Friends::INVITE_FAILED_TEXT);
                                             else
                                                 Dialog::showInfoDialog(nullptr, Friends::INVITED_TEXT);
                                         });
    }
    close();
}

// --- social-network friends ------------------------------------------------------------

QList<FBFriendInviteItem *> InvitePeople::facebookRows() const
{
    QList<FBFriendInviteItem *> rows;
    for (DisplayObject *tile : tileGroupFacebookFriends->tiles())
        if (auto *row = qobject_cast<FBFriendInviteItem *>(tile))
            rows << row;
    return rows;
}

QJsonObject InvitePeople::facebookRecord(const QJsonObject &socialFriend)
{
    // In Qt a missing key gives an undefined value, and toObject turns that into an empty object,
    // so the chain runs through even when picture or data is absent.
    const QJsonValue url = socialFriend.value(QLatin1String("picture"))
                               .toObject()
                               .value(QLatin1String("data"))
                               .toObject()
                               .value(QLatin1String("url"));
    return {{QStringLiteral("id"), socialFriend.value(QLatin1String("id"))},
            {QStringLiteral("n"), socialFriend.value(QLatin1String("name"))},
            {QStringLiteral("a"), JsonRead::text(url)}};
}

void InvitePeople::enterFacebook()
{
    if (!tileGroupFacebookFriends->tiles().isEmpty())
        return;
    // With the wait in sendFacebookMessage the first request goes out about 900 ms after the tab
    // is entered. The loading flag is still off during this first delay, so a search may start by
    // then; while that one is loading, the delayed call returns at once.
    Clock::callLater(this, FACEBOOK_ENTRY_MS, [this] { sendFacebookMessage(); });
}

void InvitePeople::searchFacebook_clickHandler()
{
    if (loadingFacebook)
        return;
    pageFacebookIndex = 0;
    currentFacebookText = textFacebookQuery->text().trimmed();
    sendFacebookMessage();
    if (V::isMobileApp)
        if (QLineEdit *edit = textFacebookQuery->lineEdit())
            edit->clearFocus();
}

void InvitePeople::facebookWantMore()
{
    // This tab has no show-more button, so showMoreEnable does the work that the enabled state of
    // the button does for the friends list.
    if (!showMoreEnable || loadingFacebook)
        return;
    ++pageFacebookIndex;
    sendFacebookMessage();
}

void InvitePeople::sendFacebookMessage()
{
    if (loadingFacebook)
        return;
    // Set before the delay below, so searches and drags are refused during the wait too. The text
    // and page index read when the timer fires are therefore still those of this request.
    loadingFacebook = true;
    facebookLoadingLabel->setText(LOADING_TEXT);
    if (pageFacebookIndex == 0) {
        tileGroupFacebookFriends->clear();
        facebookLoadingLabel->setVisible(true);
    } else {
        showMoreEnable = false;
    }
    Clock::callLater(this, FACEBOOK_ASK_MS, [this] {
        if (!CData::friendLogic) {
            // An empty page takes the normal way through showFacebookPage, which clears the
            // loading flag and, on the first page, puts the not-found text in the label.
            showFacebookPage({});
            return;
        }
        CData::friendLogic->findFaceBookFriendWithKeyWords(
            currentFacebookText, pageFacebookIndex, [this](const QJsonArray &page) { showFacebookPage(page); }, this);
    });
}

void InvitePeople::showFacebookPage(const QJsonArray &page)
{
    if (pageFacebookIndex == 0) {
        if (page.isEmpty())
            facebookLoadingLabel->setText(NOT_FOUND_TEXT);
        else
            facebookLoadingLabel->setVisible(false);
    }
    // Steps back to the last page that had rows, as in showFriendsPage.
    if (page.isEmpty())
        pageFacebookIndex = std::max(0, pageFacebookIndex - 1);
    showMoreEnable = page.size() == Friends::PAGE_SIZE;
    for (const QJsonValue &v : page) {
        auto *row = new FBFriendInviteItem(tileGroupFacebookFriends->tileWidth());
        row->useSeperator = true;
        // The record is reshaped into the short keys first; inviteFacebook later reads the id back
        // from the row.
        row->bindData(facebookRecord(v.toObject()));
        tileGroupFacebookFriends->addTile(row);
    }
    // The layout is done once, after the rows of the page have been added.
    tileGroupFacebookFriends->handleLayout();
    loadingFacebook = false;
}

void InvitePeople::inviteFacebook(bool all)
{
    const bool android = Device::isAndroid();
    // Ticked friends are taken from the rows loaded so far and sent by id. The request to the
    // platform is made on Android only; elsewhere the dialog just closes.
    if (!all) {
        QStringList ids;
        for (FBFriendInviteItem *row : facebookRows())
            if (ticked(row->checkBox))
                ids << JsonRead::id(row->info.value(QLatin1String("id")));
        if (ids.isEmpty()) {
            Dialog::showInfoDialog(nullptr, CHOOSE_TEXT);
            return;
        }
        if (android)
            SocialInvitation::instance()->inviteByIds(ids);
        close();
        return;
    }
    // Takes the complete list, so neither the search text nor the number of pages loaded limits
    // who is invited.
    const QJsonArray everyone = CData::friendLogic ? CData::friendLogic->facebookFriends : QJsonArray();
    if (everyone.isEmpty()) {
        Dialog::showInfoDialog(nullptr, NO_FACEBOOK_TEXT);
        return;
    }
    if (android)
        SocialInvitation::instance()->inviteByRecords(everyone, [](SocialInvitation::Outcome outcome) {
            // Success needs nothing more here. Any other outcome hides the loading dialog, and
            // only Failed adds an error text. Nothing of the dialog is captured, as close() below
            // does not wait for the outcome.
            if (outcome == SocialInvitation::Outcome::Success)
                return;
            V::hideLoadingDialog();
            if (outcome == SocialInvitation::Outcome::Failed)
                Dialog::showErrorDialog(nullptr, SIGN_IN_FAILED_TEXT);
        });
    close();
}
