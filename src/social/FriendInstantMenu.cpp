/*
 * Builds the friends panel and fills it in two passes: first from the cached list, then from the
 * service's answer. Both passes go through fill(), which appends rows, so showAnswer() clears the
 * old ones first and then renews the cache for the next opening. A click on a row's invite button
 * ends in invite(), which picks the route by whether the friend is online.
 */
#include "social/FriendInstantMenu.h"

#include "CData.h"
#include "V.h"
#include "components/FriendOnlineItem.h"
#include "social/Friends.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/ChildrenOf.h"
#include "views/stage/Label.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

namespace {
constexpr qreal kRowInset = 10;
constexpr qreal kPad = 6;
} // namespace

FriendInstantMenu::FriendInstantMenu()
{
    addBackdrop(0x391301, 0.3);
    const qreal r = CData::ratio;
    const qreal w = PANEL_WIDTH * r;
    auto *panel = new Group;
    panel->setWidth(w);
    auto *frame = new Box;
    frame->fillParent();
    frame->setFillColor(0xECE7E4);
    frame->setStroke(0x423129, 2);
    frame->setRadius(8 * r, 8 * r);
    panel->addChild(frame);

    auto *column = new VGroup;
    column->setWidth(w);
    column->setPadding(kPad * r);
    column->setGap(4 * r);
    loadingLabel = newLabel2(LOADING_TEXT, 26, 14, QStringLiteral("normal"), 0x000000);
    column->addChild(loadingLabel);
    scrollerOnline = new Scroller;
    scrollerOnline->setWidth(w - 2 * kPad * r);
    // Four fifths of the screen less the column's two paddings: at height 600 and ratio 1 the list
    // may grow to 480 - 12 = 468 before it has to scroll.
    scrollerOnline->setMaxHeight(CData::screenHeight * 4 / 5.0 - 2 * kPad * r);
    groupOnline = new VGroup;
    groupOnline->setWidth(w - 2 * kPad * r);
    scrollerOnline->setContent(groupOnline);
    column->addChild(scrollerOnline);
    panel->addChild(column);

    // At the left of the table, clear of the friends badge and the chat strip.
    panel->setLeft(60 * r);
    panel->setVerticalCenter(-20 * r);
    addChild(panel);
    groupMenu = panel;
    setPanel(panel);
}

void FriendInstantMenu::initialize()
{
    Clock::callLater(this, FILL_DELAY_MS, [this] {
        // The cached rows go in before the request is made, so the answer replaces them whenever
        // it comes; the other way round, old rows could land below new ones. With no friends
        // service the cached rows stay, under the loading text.
        fill(CData::friendsOnlineFirstArray.value(QLatin1String("online")).toArray());
        if (CData::friendLogic)
            CData::friendLogic->pullingFriendsOnlineFirst([this](const QJsonObject &answer) { showAnswer(answer); },
                                                          this);
    });
}

QList<FriendOnlineItem *> FriendInstantMenu::rows() const
{
    return childrenOf<FriendOnlineItem>(groupOnline);
}

void FriendInstantMenu::fill(const QJsonArray &online)
{
    const qreal rowWidth = groupOnline->width() - kRowInset * CData::ratio;
    groupOnline->changeChildren([&] {
        for (const QJsonValue &v : online) {
            auto *row = new FriendOnlineItem(rowWidth);
            row->useSeperator = true;
            row->bindData(v.toObject(), true);
            // Taken after bindData() and captured by value, so the click hands invite() the record
            // as the row held it when it was bound.
            const QJsonObject record = row->info;
            connect(row, &FriendOnlineItem::inviteClicked, this, [this, record] { invite(record); });
            groupOnline->addChild(row);
        }
    });
}

void FriendInstantMenu::showAnswer(const QJsonObject &answer)
{
    // A missing "online" reads as an empty array, so such an answer shows the no-friends text and
    // empties the cache too.
    const QJsonArray online = answer.value(QLatin1String("online")).toArray();
    groupOnline->deleteChildren();
    if (online.isEmpty()) {
        loadingLabel->setText(NO_FRIEND_TEXT);
        loadingLabel->setColor(0xFF0000);
        loadingLabel->setVisible(true);
        loadingLabel->setIncludeInLayout(true);
    } else {
        loadingLabel->setVisible(false);
        // Leaving the layout as well as hiding keeps the label from holding an empty strip above
        // the rows.
        loadingLabel->setIncludeInLayout(false);
    }
    CData::friendsOnlineFirstArray = {{QStringLiteral("online"), online}};
    fill(online);
}

// An online friend is asked through Friends::inviteOnlineFriend(), an offline one through the
// friends service, which may be absent; then nothing happens. The loading dialog goes up after the
// early returns, so none of them leaves it open.
void FriendInstantMenu::invite(const QJsonObject &friendRow)
{
    const QJsonValue id = friendRow.value(QLatin1String("id"));
    const QJsonValue tableId = CData::objTableInfo.value(QLatin1String("id"));
    if (JsonTruth::isTruthy(friendRow.value(QLatin1String("ol")))) {
        // A friend at this very table needs no invitation.
        if (JsonRead::id(tableId) == JsonRead::id(friendRow.value(QLatin1String("table_id"))))
            return;
        V::showLoadingDialog();
        Friends::inviteOnlineFriend(id, [] { V::hideLoadingDialog(); });
        return;
    }
    if (!CData::friendLogic)
        return;
    V::showLoadingDialog();
    // The service takes a list of ids, here with one entry. "err" alone decides which message the
    // player sees.
    CData::friendLogic->friendInvite({JsonRead::id(id)}, tableId, [](const QJsonObject &answer) {
        V::hideLoadingDialog();
        if (JsonTruth::isTruthy(answer.value(QLatin1String("err"))))
            Dialog::showErrorDialog(nullptr, Friends::INVITE_FAILED_TEXT);
        else
            Dialog::showInfoDialog(nullptr, Friends::INVITED_TEXT);
    });
}
