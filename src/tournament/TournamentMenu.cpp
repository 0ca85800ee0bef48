#include "tournament/TournamentMenu.h"

#include "CData.h"
#include "support/Clock.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentMenuItem.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <algorithm>

namespace {
constexpr qreal kTop = 8;
constexpr qreal kPadding = 8;
constexpr qreal kGap = 2;
constexpr qreal kHeadingHeight = 26;
constexpr int kSections = 3;
} // namespace

TournamentMenu::TournamentMenu()
{
    addBackdrop(0x000000, 0.35);
    m_panel = new Group;
    // Touches on the panel stay on the panel.
    m_panel->setHitWholeBox(true);
    m_panel->addChild(newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0));
    m_column = new VGroup;
    m_column->setGap(0);
    m_column->setHorizontalAlign(QStringLiteral("left"));
    m_column->setLeft(0);
    m_column->setRight(0);
    m_column->setTop(0);
    m_panel->addChild(m_column);
    setPanel(m_panel);
    addChild(m_panel);

    loadingLabel = newLabel2(QStringLiteral("Đang tải danh sách giải đấu..."), kHeadingHeight, 14,
                             QStringLiteral("normal"), 0xFFFFFF, QStringLiteral("middle"), QStringLiteral("center"));
    m_column->addChild(loadingLabel);
    addSection(m_column, tournamentLabel, QStringLiteral("GIẢI ĐẤU ĐANG DIỄN RA"), groupRunning);
    addSection(m_column, tournamentNextLabel, QStringLiteral("GIẢI ĐẤU SẮP DIỄN RA"), groupNext);
    tournamentPastGroup = addSection(nullptr, tournamentPastLabel, QStringLiteral("GIẢI ĐẤU ĐÃ KẾT THÚC"), groupPast);
    m_column->addChild(tournamentPastGroup);
}

TournamentMenu::~TournamentMenu()
{
    // Out of the overlay, the past section has no owner.
    if (!tournamentPastGroup->parentItem())
        delete tournamentPastGroup;
}

VGroup *TournamentMenu::addSection(VGroup *into, Label *&heading, const QString &caption, VGroup *&rows)
{
    auto *section = new VGroup;
    section->setGap(kGap);
    heading = newLabel2(caption, kHeadingHeight, 15, QStringLiteral("bold"), 0xFFD54A, QStringLiteral("middle"));
    section->addChild(heading);
    auto *scroller = new Scroller;
    scroller->setHidesRowsOutside(true);
    rows = new VGroup;
    rows->setGap(0);
    scroller->setContent(rows);
    section->addChild(scroller);
    if (into)
        into->addChild(section);
    return section;
}

Scroller *TournamentMenu::scrollerOf(VGroup *group) const
{
    return qobject_cast<Scroller *>(group->parentObject());
}

void TournamentMenu::initialize()
{
    const qreal r = CData::ratio;
    const qreal width = BASE_WIDTH * r;
    m_rowWidth = width - 2 * kPadding * r;
    m_panel->setWidth(width);
    m_panel->setHorizontalCenter(0);
    m_panel->setTop(kTop * r);
    m_column->setPadding(kPadding * r);
    loadingLabel->setWidth(m_rowWidth);
    // Each column at most 140 high, less where the screen is too low for all three.
    const qreal fixed = (2 * kTop + 2 * kPadding + kSections * (kHeadingHeight + kGap)) * r;
    const qreal columnHeight = std::min(SECTION_MAX_HEIGHT * r, (CData::screenHeight - fixed) / kSections);
    for (VGroup *rows : {groupRunning, groupNext, groupPast}) {
        rows->setWidth(m_rowWidth);
        Scroller *scroller = scrollerOf(rows);
        scroller->setWidth(m_rowWidth);
        scroller->setMaxHeight(std::max<qreal>(0, columnHeight));
    }
    for (Label *heading : {tournamentLabel, tournamentNextLabel, tournamentPastLabel}) {
        heading->setWidth(m_rowWidth);
        heading->setPaddingLeft(4 * r);
    }

    QPointer<TournamentMenu> self(this);
    Clock::callLater(this, FIRST_ASK_MS, [this, self] {
        showRows(CData::tournamentsArray);
        if (CData::tournamentLogic)
            CData::tournamentLogic->pullingTournaments([self](const TournamentLists &lists) {
                if (self)
                    self->showLists(lists);
            });
    });
    request = true;
    schedulePoll();
}

void TournamentMenu::unhook()
{
    request = false;
    if (m_poll)
        m_poll->cancel();
    m_panel->setMouseChildren(false);
}

void TournamentMenu::schedulePoll()
{
    if (m_poll)
        m_poll->cancel();
    m_poll = Clock::callLater(this, POLL_MS, [this] { poll(); });
}

void TournamentMenu::poll()
{
    if (!CData::tournamentLogic)
        return;
    QPointer<TournamentMenu> self(this);
    CData::tournamentLogic->pullingTournaments([self](const TournamentLists &lists) {
        // Closed and freed meanwhile: nothing left to show it in.
        if (!self)
            return;
        self->showLists(lists);
        if (self->request)
            self->schedulePoll();
    });
}

bool TournamentMenu::hasPastSection() const
{
    return m_column->containsChild(tournamentPastGroup);
}

void TournamentMenu::showLists(const TournamentLists &lists)
{
    if (lists.r.isEmpty()) {
        if (hasPastSection())
            m_column->removeChild(tournamentPastGroup);
    } else if (!hasPastSection()) {
        m_column->addChild(tournamentPastGroup);
    }
    setNoneLine(groupRunning, lists.p_r.isEmpty() ? NO_RUNNING_TEXT : QString());
    setNoneLine(groupNext, lists.np_r.isEmpty() ? NO_NEXT_TEXT : QString());
    loadingLabel->setVisible(false);
    loadingLabel->setIncludeInLayout(false);
    CData::tournamentsArray = lists;
    showRows(lists);
}

void TournamentMenu::setNoneLine(VGroup *group, const QString &text)
{
    Label *line = nullptr;
    for (DisplayObject *child : group->displayChildren())
        if (auto *l = qobject_cast<Label *>(child))
            line = l;
    if (text.isEmpty()) {
        if (line) {
            group->removeChild(line);
            delete line;
        }
        return;
    }
    if (!line) {
        line = newLabel2(text, 30, 14, QStringLiteral("bold"), 0xFF0000, QStringLiteral("middle"),
                         QStringLiteral("center"));
        line->setWidth(m_rowWidth);
        group->addChildAt(line, 0);
    }
}

void TournamentMenu::showRows(const TournamentLists &lists)
{
    showRows(groupRunning, lists.p_r, true);
    showRows(groupNext, lists.np_r, true);
    showRows(groupPast, lists.r, false);
}

QList<TournamentMenuItem *> TournamentMenu::rowsOf(VGroup *group)
{
    QList<TournamentMenuItem *> rows;
    for (DisplayObject *child : group->displayChildren())
        if (auto *row = qobject_cast<TournamentMenuItem *>(child))
            rows << row;
    return rows;
}

void TournamentMenu::showRows(VGroup *group, const QList<TournamentRecord> &records, bool highlightAllowed)
{
    // The rows shown before take the new records in turn, so that a refresh
    // does not make and free every row again.
    const QList<TournamentMenuItem *> rows = rowsOf(group);
    for (qsizetype i = 0; i < records.size(); ++i) {
        TournamentMenuItem *row = i < rows.size() ? rows.at(i) : nullptr;
        if (!row) {
            row = new TournamentMenuItem(m_rowWidth);
            group->addChild(row);
        }
        row->bindData(records.at(i), highlightAllowed);
        row->setUseSeperator(i + 1 < records.size());
    }
    for (qsizetype i = records.size(); i < rows.size(); ++i) {
        group->removeChild(rows.at(i));
        delete rows.at(i);
    }
}
