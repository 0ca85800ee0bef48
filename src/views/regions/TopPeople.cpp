/*
 * Builds the leaderboard pop-up from one server answer, which is kept whole, so switching tabs
 * needs no new request. The constructor lays out the frame, the tabs and two empty containers,
 * then fills them for the first tab. Later a tap on another tab, or a change of the blocked
 * avatars, goes through changeState, which empties both containers and fills them from the list
 * stored under the tab's code. A tap on a player opens a profile whose callback leads back to that
 * same redraw.
 */
#include "views/regions/TopPeople.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "components/MobileAutoSizeBorderedLabel.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"
#include "views/user/UserProfile.h"

#include <QJsonArray>

namespace {
// Design units: positions and sizes are multiplied by CData::ratio where they are used, while
// newRect is given kPanelTop as it is. kRowsTop counts from the top of the content group, not of
// the pop-up.
constexpr qreal kHeight = 450;
constexpr qreal kPanelTop = 85;
constexpr qreal kRowsTop = 140;

// A missing "tabs", or one that is not an array, comes out as an empty array.
QJsonArray tabsOf(const QJsonObject &answer)
{
    return answer.value(QStringLiteral("tabs")).toArray();
}
} // namespace

// Only the first tab's code is checked, because that is the tab the constructor opens. The
// emptiness test must come first, as first() needs an element.
bool TopPeople::isShowable(const QJsonObject &topItems)
{
    const QJsonArray tabs = tabsOf(topItems);
    return !tabs.isEmpty() && !tabs.first().toObject().value(QStringLiteral("code")).toString().isEmpty();
}

TopPeople::TopPeople(const QJsonObject &answer) : topItems(answer)
{
    const qreal r = CData::ratio;
    const QJsonArray tabs = tabsOf(topItems);
    const int count = int(tabs.size());
    // Up to four tabs the width stays at 480; five tabs give 5 * 100 + 80 = 580.
    const qreal W = (count > 3 ? count * 100 + 80 : 480) * r;
    const qreal H = kHeight * r;
    setSize(W, H);

    addChild(newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0));
    Box *panel = newRect(0xECE7E4, 0, 0, 10, 10, kPanelTop, 5, 5, 5);
    addChild(panel);

    Label *title = newLabel2(QStringLiteral("Bảng xếp hạng"), 50, 30, QStringLiteral("bold"), 0xFFFFFF);
    title->setFontFamily(QStringLiteral("Morvane"));
    title->setHorizontalCenter(0);
    title->setTop(0);
    addChild(title);

    auto *tabRow = new HGroup;
    tabRow->setGap(5 * r);
    tabRow->setVerticalAlign(QStringLiteral("bottom"));
    // Each tab counts as 100 plus a gap of 5: three tabs at ratio 1 start at (480 - 315) / 2 =
    // 82.5. The row ends at 50 + 45 = 95, ten units below the panel's top edge at 85, and tabs and
    // panel share one colour, so the seam does not show.
    tabRow->setPos((W - count * 105 * r) / 2, 50 * r);
    tabRow->setHeight(45 * r);
    for (int i = 0; i < count; ++i) {
        const QJsonObject tab = tabs.at(i).toObject();
        auto *label = new MobileAutoSizeBorderedLabel;
        label->text = tab.value(QStringLiteral("title")).toString();
        label->textColor = 0x000000;
        label->bgColor = 0xECE7E4;
        label->verticalAlign = QStringLiteral("top");
        label->baseFontSize = i == 0 ? 18 : 14;
        label->fontWeight = i == 0 ? QStringLiteral("bold") : QStringLiteral("normal");
        label->setSize(100, i == 0 ? 45 : 40);
        label->setHitWholeBox(true);
        label->setButtonMode(true);
        // The index is captured by value and fits both m_tabs and m_tabCodes, which must keep
        // growing together in this loop.
        label->onClick([this, i] { tab_clickHandler(i); }, this);
        tabRow->addChild(label);
        m_tabs.append(label);
        m_tabCodes.append(tab.value(QStringLiteral("code")).toString());
    }
    addChild(tabRow);

    // What the tabs hold sits over the panel, so that the tabs join it.
    auto *content = new Group;
    content->setPos(5 * r, kPanelTop * r);
    content->setSize(W - 10 * r, H - (kPanelTop + 5) * r);
    addChild(content);

    m_top3 = new HGroup;
    m_top3->setGap(10 * r);
    m_top3->setHorizontalAlign(QStringLiteral("center"));
    m_top3->setVerticalAlign(QStringLiteral("top"));
    m_top3->setPos(10 * r, 10 * r);
    m_top3->setSize(W - 30 * r, 150 * r);
    content->addChild(m_top3);

    m_rowScroller = new Scroller;
    m_rowScroller->setPos((W - 10 * r - 420 * r) / 2, kRowsTop * r);
    // The content group is 450 - 90 = 360 high; the rows start at 140 and leave 2 free at the
    // bottom, so the scroller gets 218 units.
    m_rowScroller->setSize(420 * r, H - (kPanelTop + 5 + kRowsTop + 2) * r);
    m_rows = new VGroup;
    m_rows->setGap(1 * r);
    m_rows->setWidth(420 * r);
    m_rowScroller->setContent(m_rows);
    content->addChild(m_rowScroller);

    Picture *close = newImage(Assets::getTexture(QStringLiteral("icon_close")), 44, 44);
    close->setPos(W - 47 * r, 3 * r);
    close->setButtonMode(true);
    close->onClick([this] { buttonCancel_clickHandler(); }, this);
    addChild(close);
    imageCloseIcon = close;

    // The labels already got their first-tab look in the loop above, so only the table has to be
    // filled here.
    if (!m_tabCodes.isEmpty()) {
        m_currentCode = m_tabCodes.first();
        changeState(m_currentCode);
    }
}

void TopPeople::styleTab(MobileAutoSizeBorderedLabel *tab, bool current)
{
    const qreal r = CData::ratio;
    // Heights and fonts are scaled pixels here, unlike the design units given to the label in the
    // constructor.
    tab->setHeight((current ? 45 : 40) * r);
    if (tab->label) {
        tab->label->setFontSize((current ? 18 : 14) * r);
        tab->label->setFontWeight(current ? QStringLiteral("bold") : QStringLiteral("normal"));
    }
}

void TopPeople::tab_clickHandler(int index)
{
    // A tap on the tab already shown is ignored, which keeps its scroll position and avoids
    // rebuilding the same rows.
    if (index < 0 || index >= m_tabCodes.size() || m_tabCodes.at(index) == m_currentCode)
        return;
    m_currentCode = m_tabCodes.at(index);
    for (int i = 0; i < m_tabs.size(); ++i)
        styleTab(m_tabs.at(i), i == index);
    changeState(m_currentCode);
}

void TopPeople::clearTable()
{
    for (DisplayObject *group : {static_cast<DisplayObject *>(m_top3), static_cast<DisplayObject *>(m_rows)}) {
        // childItems returns a list of its own, so removing and deleting children does not disturb
        // the loop.
        const auto kids = group->childItems();
        for (QGraphicsItem *child : kids) {
            group->removeChild(child);
            delete child;
        }
    }
    // The pictures were deleted along with their boxes and rows, so these pointers must go too.
    m_avatars.clear();
    m_rowScroller->setVerticalScrollPosition(0);
}

void TopPeople::changeState(const QString &code)
{
    // Clearing comes before the checks, so a code without a list shows an empty table and not the
    // previous tab's players.
    clearTable();
    const QJsonValue list = topItems.value(code);
    if (code.isEmpty() || !list.isArray())
        return;
    const QJsonArray entries = list.toArray();
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        // The first three get their zero-based index, which picks the medal texture; from the
        // fourth on the printed rank is passed, so i = 3 becomes 4.
        if (i < 3)
            addTop3Account(entry, i);
        else
            addTop10Account(entry, i + 1);
    }
}

// It does not matter whose avatar changed: newAvatar asks for the blocked state again for each
// picture it builds.
void TopPeople::avatarBlockChanged(const QString &)
{
    changeState(m_currentCode);
}

Picture *TopPeople::newAvatar(const QString &url, qreal baseSize)
{
    // A blocked address is never given to the loader and gets the blocked picture; an empty one
    // keeps the default picture. Otherwise the default stands until the loader has delivered.
    const bool blocked = !url.isEmpty() && Assets::isAvatarBlocked(url);
    Picture *avatar =
        newImage(Assets::getTexture(blocked ? QStringLiteral("avatar_blocked") : QStringLiteral("avatar")),
                 baseSize, baseSize);
    avatar->setMouseEnabled(false);
    if (!blocked && !url.isEmpty())
        Assets::ImageLoaderWithUrl2(url, avatar);
    m_avatars.append(avatar);
    return avatar;
}

void TopPeople::addTop3Account(const QJsonObject &entry, int index)
{
    const qreal r = CData::ratio;
    auto *box = new Group;
    box->setSize(140 * r, 120 * r);
    box->setHitWholeBox(true);
    box->setButtonMode(true);
    box->setPressFade(true);

    Picture *avatar = newAvatar(entry.value(QStringLiteral("a")).toString(), 80);
    avatar->setHorizontalCenter(0);
    avatar->setTop(0);
    box->addChild(avatar);

    Label *name = newLabel2(entry.value(QStringLiteral("n")).toString(), 0, 14, QStringLiteral("bold"), 0x000000);
    name->setMaxDisplayedLines(1);
    name->setWidth(110 * r);
    // The text starts at 34 to clear the 30 wide medal in the lower left corner.
    name->setPos(34 * r, 84 * r);
    name->setMouseEnabled(false);
    box->addChild(name);

    Label *caption = newLabel2(entry.value(QStringLiteral("title")).toString(), 0, 12, QStringLiteral("normal"),
                               0x000000, QStringLiteral("bottom"));
    caption->setMaxDisplayedLines(1);
    caption->setWidth(110 * r);
    caption->setLeft(34 * r);
    caption->setBottom(0);
    caption->setMouseEnabled(false);
    box->addChild(caption);

    Picture *medal = newImage(Assets::getTexture(QStringLiteral("icon_top_") + QString::number(index)), 30, 30);
    medal->setLeft(0);
    medal->setBottom(0);
    medal->setMouseEnabled(false);
    box->addChild(medal);

    box->onClick([this, entry] { openProfile(entry); }, this);
    m_top3->addChild(box);
}

// Across the 420 units the rank takes 0 to 30, the avatar 35 to 65 and the name at most 70 to 265.
// The caption is right-aligned and at most 150 wide, so it starts at 270 or later and cannot meet
// the name.
void TopPeople::addTop10Account(const QJsonObject &entry, int rank)
{
    const qreal r = CData::ratio;
    auto *row = new Group;
    row->setSize(420 * r, 30 * r);
    row->setHitWholeBox(true);
    row->setButtonMode(true);
    row->setPressFade(true);

    Label *place = newLabel2(QString::number(rank) + QStringLiteral("."), 30, 14, QStringLiteral("normal"),
                             0x000000, QStringLiteral("middle"), QStringLiteral("right"));
    place->setWidth(30 * r);
    place->setPos(0, 0);
    place->setMouseEnabled(false);
    row->addChild(place);

    Picture *avatar = newAvatar(entry.value(QStringLiteral("a")).toString(), 30);
    avatar->setPos(35 * r, 0);
    row->addChild(avatar);

    Label *caption = newLabel2(entry.value(QStringLiteral("title")).toString(), 30, 12, QStringLiteral("normal"),
                               0x000000, QStringLiteral("middle"), QStringLiteral("right"));
    caption->setMaxDisplayedLines(1);
    caption->setMaxWidth(150 * r);
    caption->setRight(0);
    caption->setTop(0);
    caption->setMouseEnabled(false);
    row->addChild(caption);

    Label *name = newLabel2(entry.value(QStringLiteral("n")).toString(), 30, 14, QStringLiteral("bold"), 0x000000);
    name->setMaxDisplayedLines(1);
    name->setMaxWidth(195 * r);
    name->setPos(70 * r, 0);
    name->setMouseEnabled(false);
    row->addChild(name);

    row->onClick([this, entry] { openProfile(entry); }, this);
    m_rows->addChild(row);
}

void TopPeople::openProfile(const QJsonObject &entry)
{
    auto *profile = new UserProfile;
    profile->userInfo = QJsonObject{{QStringLiteral("id"), entry.value(QStringLiteral("id"))}};
    // The profile is a pop-up of its own and may call back after this one is gone, hence the
    // guarded pointer.
    QPointer<TopPeople> self(this);
    profile->avatarBlockCallBack = [self](const QString &accountId) {
        if (self)
            self->avatarBlockChanged(accountId);
    };
    CPopUp::addAndShowPopUp(profile);
}
