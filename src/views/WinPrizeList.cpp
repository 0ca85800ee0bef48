/*
 * Lets the winner pick categories from a grid and sends the announcement made from them. The
 * constructor turns each entry of CuocU::categories() into a tap area whose parts are named after
 * the category's control, and the lookup methods find the parts again by those names. A tap
 * updates CData::models.match.cuocU and the look of the item, after which refresh derives the
 * message and the button state from that string. The confirm button and the end of the clock share
 * one handler, and m_discarded makes sure it sends at most once.
 */
#include "views/WinPrizeList.h"

#include "CData.h"
#include "Config.h"
#include "components/CuocUItem.h"
#include "components/FindableGroup.h"
#include "components/UserWaitingTimer.h"
#include "models/CuocU.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "views/base/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/table/Table.h"

#include <array>

namespace {
constexpr qreal kPadding = 10;
constexpr qreal kGridTop = 44;
// One width per column, unscaled. They add up to 705, which with the padding on both sides makes
// the chooser 725 wide.
constexpr std::array<qreal, WinPrizeList::COLUMNS> kColumnWidths{100, 160, 205, 240};

qreal gridWidth()
{
    qreal w = 0;
    for (qreal c : kColumnWidths)
        w += c;
    return w;
}

// The captions are the entries for a count of 1, one shortened to fit.
QString captionOf(const CuocU::Category &c)
{
    if (c.control == QLatin1String("cuoc_u_nhalauxehoiHRCP"))
        return QStringLiteral("Nhà lầu Xe hơi HRCP");
    return CuocU::entryText(c, 1);
}

// Null when no category has that control name; the tap handler then ignores the tap.
const CuocU::Category *categoryOf(const QString &control)
{
    for (const CuocU::Category &c : CuocU::categories())
        if (c.control == control)
            return &c;
    return nullptr;
}
} // namespace

WinPrizeList::WinPrizeList()
{
    const qreal r = CData::ratio;
    const qreal width = gridWidth() + 2 * kPadding;
    // 44 + 6 * 34 + 4 + 30 + 52 = 334: the head, the grid, a gap, the message line and the button
    // row.
    const qreal height = kGridTop + ROWS * ITEM_HEIGHT + 4 + 30 + 52;
    setSize(width * r, height * r);
    addChild(newRect(0x2E1F18, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0, 0.92));

    lblTitle = newLabel2(QStringLiteral("Chọn cước ù"), 36, 20, QStringLiteral("bold"), 0xFFFF00,
                         QStringLiteral("middle"), QStringLiteral("center"));
    lblTitle->setLeft(60 * r);
    lblTitle->setRight(60 * r);
    lblTitle->setTop(4 * r);
    addChild(lblTitle);

    waitingTimer = new UserWaitingTimer;
    waitingTimer->setTop(2 * r);
    waitingTimer->setRight(6 * r);
    addChild(waitingTimer);

    const auto &all = CuocU::categories();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const CuocU::Category &c = all.at(i);
        // The grid fills column by column. Entry 8 lands in column 1, row 2, at x = 10 + 100 = 110
        // and y = 44 + 2 * 34 = 112. Four columns of six hold 24 categories; a 25th would make
        // kColumnWidths.at throw.
        const int column = int(i / ROWS);
        qreal x = kPadding;
        for (int k = 0; k < column; ++k)
            x += kColumnWidths.at(k);
        auto *area = new FindableGroup;
        // These names are the keys of the lookups: "_area" for the tap area, "_bg" for the
        // highlight, the bare control for the item and "_number" for the count. Renaming one here
        // breaks its finder.
        area->setName(c.control + QStringLiteral("_area"));
        area->setHitWholeBox(true);
        area->setButtonMode(true);
        area->setSize((kColumnWidths.at(column) - 4) * r, (ITEM_HEIGHT - 2) * r);
        area->setPos(x * r, (kGridTop + (i % ROWS) * ITEM_HEIGHT) * r);

        Box *bg = newRect(HIGHLIGHT_COLOR, 0xFFFFFF, 0, 6, 6, 0, 0, 0, 0, 0.85);
        bg->setName(c.control + QStringLiteral("_bg"));
        bg->setVisible(false);
        area->addChild(bg);

        auto *row = new HGroup;
        row->setGap(4 * r);
        row->setVerticalAlign(QStringLiteral("middle"));
        row->setLeft(6 * r);
        row->setVerticalCenter(0);
        // Keeps the texts from taking the taps, which are meant for the area around them.
        row->setMouseEnabled(false);
        auto *item = new CuocUItem(captionOf(c));
        item->setName(c.control);
        row->addChild(item);
        if (c.isCounter()) {
            auto *count = new CuocUItem(QStringLiteral("0"));
            count->setName(c.control + QStringLiteral("_number"));
            count->setVisible(false);
            // Being invisible is not enough: the count must also leave the layout, or the row
            // would keep room for it.
            count->setIncludeInLayout(false);
            row->addChild(count);
        }
        area->addChild(row);
        // A copy for the click handler, which outlives this loop.
        const QString control = c.control;
        area->onClick([this, control] { cuocU_clickHandler(control); }, this);
        addChild(area);
        m_areas << area;
    }

    winPrizeSelectionMessage = newLabel2(QString(), 30, 18, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                                         QStringLiteral("center"));
    winPrizeSelectionMessage->setLeft(kPadding * r);
    winPrizeSelectionMessage->setRight(kPadding * r);
    winPrizeSelectionMessage->setTop((kGridTop + ROWS * ITEM_HEIGHT + 4) * r);
    winPrizeSelectionMessage->setMaxDisplayedLines(1);
    addChild(winPrizeSelectionMessage);

    xuongButton = newTableActionButton(QStringLiteral("Xướng"), 120, 40, 20);
    xuongButton->setHorizontalCenter(0);
    xuongButton->setBottom(8 * r);
    xuongButton->setButtonMode(true);
    xuongButton->onClick([this] { xuong_clickHandler(); }, this);
    // Enabled once a category is chosen.
    xuongButton->setEnabled(false);
    addChild(xuongButton);
}

void WinPrizeList::initialize()
{
    BasicGroup::initialize();
    // The id is kept so that stopListening can remove exactly this listener.
    m_timerListener = waitingTimer->addEventListener(
        UserWaitingTimer::TIMER_COMPLETED, [this](StageEvent &) { xuong_clickHandler(); }, this);
}

FindableGroup *WinPrizeList::categoryArea(const QString &control) const
{
    for (FindableGroup *area : m_areas)
        if (area->objectName() == control + QStringLiteral("_area"))
            return area;
    return nullptr;
}

namespace {
template <class T> T *inArea(const FindableGroup *area, const QString &name)
{
    if (!area)
        return nullptr;
    // Covers direct children of the area, such as the highlight. A part of another type than T
    // gives null instead of a wrongly typed pointer.
    if (auto *direct = qobject_cast<T *>(area->findElementById(name)))
        return direct;
    // The texts sit in the area's row.
    for (DisplayObject *child : area->displayChildren())
        for (DisplayObject *inner : child->displayChildren())
            if (inner->objectName() == name)
                return qobject_cast<T *>(inner);
    return nullptr;
}
} // namespace

CuocUItem *WinPrizeList::item(const QString &control) const
{
    return inArea<CuocUItem>(categoryArea(control), control);
}

CuocUItem *WinPrizeList::countLabel(const QString &control) const
{
    return inArea<CuocUItem>(categoryArea(control), control + QStringLiteral("_number"));
}

DisplayObject *WinPrizeList::highlight(const QString &control) const
{
    return inArea<DisplayObject>(categoryArea(control), control + QStringLiteral("_bg"));
}

// A null item is ignored, so the finders' results can be passed in unchecked. The base colour is
// read anew on each call.
void WinPrizeList::paint(CuocUItem *item, bool chosen)
{
    if (!item)
        return;
    if (chosen) {
        item->setColor(CuocUItem::CHOSEN_COLOR);
        item->removeBorderStroke();
    } else {
        item->setColor(quint32(CuocUItem::baseColor));
        item->resetBorderStroke();
    }
}

void WinPrizeList::cuocU_clickHandler(const QString &control)
{
    const CuocU::Category *c = categoryOf(control);
    DisplayObject *bg = highlight(control);
    if (!c || !bg)
        return;
    // A reference into the shared match model, so the assignments below change the choice itself.
    QString &cuocU = CData::models.match.cuocU;
    if (!c->isCounter()) {
        // For a plain category the highlight's visibility is the record of whether it is chosen,
        // so it is read before being flipped.
        const bool wasChosen = bg->isVisible();
        bg->setVisible(!wasChosen);
        paint(item(control), !wasChosen);
        cuocU = CuocU::toggled(cuocU, c->text, wasChosen);
    } else {
        CuocUItem *count = countLabel(control);
        // A hidden count stands for 0 whatever its text says. If nextCount then gives 1, the
        // string is updated from 0 to 1 and "1" appears with the highlight; a next value of 0
        // hides both again.
        const int old = count->isVisible() ? count->text().toInt() : 0;
        const int next = CuocU::nextCount(old, c->maximum);
        cuocU = CuocU::counted(cuocU, *c, old, next);
        count->setVisible(next > 0);
        count->setIncludeInLayout(next > 0);
        bg->setVisible(next > 0);
        count->setText(QString::number(next));
        paint(item(control), next > 0);
        paint(count, next > 0);
    }
    refresh();
}

// Has to run after every change of the choice, because the message set here is also what
// xuong_clickHandler sends.
void WinPrizeList::refresh()
{
    const QString &cuocU = CData::models.match.cuocU;
    winPrizeSelectionMessage->setText(CuocU::announcement(cuocU));
    xuongButton->setEnabled(!cuocU.isEmpty());
}

void WinPrizeList::stopListening()
{
    // The listener goes before the clock is stopped, so nothing the clock raises while stopping
    // can reach xuong_clickHandler.
    waitingTimer->removeEventListener(m_timerListener);
    m_timerListener = 0;
    waitingTimer->stopClock();
}

void WinPrizeList::xuong_clickHandler()
{
    if (m_discarded)
        return;
    stopListening();
    // Taken into a local before the label is cleared below. When it is empty the chooser stays
    // usable: the player can still pick and confirm, only without a time limit.
    const QString announcement = winPrizeSelectionMessage->text();
    if (announcement.isEmpty())
        return;
    winPrizeSelectionMessage->setText(QString());
    setVisible(false);
    // Set before the table is called, so a call that comes back into this handler or into discard
    // cannot lead to a second send.
    m_discarded = true;
    // The table may be gone or not set; the choice is sent all the same.
    if (tableView)
        tableView->hideWinPrize();
    ServerLink::send(EventBodies::winCategories(Config::MATCH_ACTION.XUONG, announcement, CData::models.match.cuocU,
                                                CData::objTableInfo.value(QLatin1String("first"))));
    // Cleared only after the message body has been built from it, so that the next choice starts
    // empty.
    CData::models.match.cuocU.clear();
}

void WinPrizeList::discard()
{
    // This flag is what blocks sending, for the button and the clock alike. The disabled button
    // only shows it, since a later tap on a category can enable it again through refresh.
    m_discarded = true;
    stopListening();
    xuongButton->setEnabled(false);
}
