#pragma once

#include "tournament/TournamentLists.h"
#include "views/base/OverlayMenu.h"

#include <QPointer>

class DelayedCall;
class Label;
class Scroller;
class TournamentMenuItem;
class VGroup;

// The tournament list: an overlay over the current screen with three
// sections (running, not yet started, past), one row per tournament, asked
// again every 10 s while it is open. The screen sets parentElement.
class TournamentMenu : public OverlayMenu
{
    Q_OBJECT
public:
    static constexpr int FIRST_ASK_MS = 500;
    static constexpr int POLL_MS = 10000;
    static constexpr qreal BASE_WIDTH = 450;
    static constexpr qreal SECTION_MAX_HEIGHT = 140;
    static inline const QString NO_RUNNING_TEXT = QStringLiteral("Không có giải đấu nào đang diễn ra!!!");
    static inline const QString NO_NEXT_TEXT = QStringLiteral("Không có giải đấu nào sắp diễn ra!!!");

    TournamentMenu();
    ~TournamentMenu() override;

    // An answer (or the empty value): every row shown before is replaced.
    void showLists(const TournamentLists &lists);
    bool hasPastSection() const;
    // The scrolling column of each section, and its rows.
    Scroller *scrollerOf(VGroup *group) const;
    static QList<TournamentMenuItem *> rowsOf(VGroup *group);

    Label *loadingLabel;
    Label *tournamentLabel;
    VGroup *groupRunning;
    Label *tournamentNextLabel;
    VGroup *groupNext;
    Label *tournamentPastLabel;
    VGroup *groupPast;
    // The past section's heading and column, taken out of the overlay while empty.
    VGroup *tournamentPastGroup;
    // True while the overlay polls.
    bool request = false;

protected:
    void initialize() override;
    void unhook() override;

private:
    VGroup *addSection(VGroup *into, Label *&heading, const QString &caption, VGroup *&rows);
    // The red line of an empty section; none for an empty text.
    void setNoneLine(VGroup *group, const QString &text);
    void showRows(const TournamentLists &lists);
    void showRows(VGroup *group, const QList<TournamentRecord> &records, bool highlightAllowed);
    void schedulePoll();
    void poll();

    Group *m_panel;
    VGroup *m_column;
    QPointer<DelayedCall> m_poll;
    qreal m_rowWidth = 0;
};
