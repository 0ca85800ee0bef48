#pragma once

#include "views/base/BasicGroup.h"

#include <QList>
#include <QPointer>

class CuocUItem;
class FindableGroup;
class ImageButton;
class Label;
class Table;
class UserWaitingTimer;

// The winner's chooser of the winning hand's categories, over the top centre
// of the table. Taps keep the choice in Match::cuocU and show its
// announcement; the player confirms it, or its clock does. A chooser that
// the table took away sends nothing, ever.
class WinPrizeList : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 6;
    static constexpr qreal ITEM_HEIGHT = 34;
    static constexpr quint32 HIGHLIGHT_COLOR = 0xFFE98A;

    WinPrizeList();

    // A tap on the category of that control name.
    void cuocU_clickHandler(const QString &control);
    // The confirm button, or the end of the clock: the announcement goes to
    // the server once; with nothing chosen, nothing is sent and the chooser
    // stays, without its clock.
    void xuong_clickHandler();
    // The table took the chooser away: its clock stops, and it sends and
    // closes nothing from now on.
    void discard();
    bool isDiscarded() const { return m_discarded; }

    // The tap area of a category; its item, highlight and count by name.
    FindableGroup *categoryArea(const QString &control) const;
    CuocUItem *item(const QString &control) const;
    CuocUItem *countLabel(const QString &control) const;
    DisplayObject *highlight(const QString &control) const;

    // The table that shows it; set by the table right after construction.
    QPointer<Table> tableView;
    UserWaitingTimer *waitingTimer = nullptr;
    Label *lblTitle = nullptr;
    // The announcement of the categories chosen.
    Label *winPrizeSelectionMessage = nullptr;
    ImageButton *xuongButton = nullptr;

protected:
    void initialize() override;

private:
    void refresh();
    void stopListening();
    // Chosen: blue without outline; else the base colour with it.
    static void paint(CuocUItem *item, bool chosen);

    QList<FindableGroup *> m_areas;
    int m_timerListener = 0;
    bool m_discarded = false;
};
