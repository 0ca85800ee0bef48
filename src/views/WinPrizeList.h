#pragma once

#include "views/base/BasicGroup.h"

#include <QPointer>

class ImageButton;
class Label;
class Table;
class UserWaitingTimer;

// The winner's chooser of the winning hand's categories, over the top centre
// of the table. The player confirms the announcement, or its clock does; a
// chooser that the table took away sends nothing, ever.
class WinPrizeList : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qreal BASE_WIDTH = 420;
    static constexpr qreal BASE_HEIGHT = 130;

    WinPrizeList();

    // The confirm button, or the end of the clock: the announcement goes to
    // the server once; with nothing chosen, nothing is sent and the chooser
    // stays, without its clock.
    void xuong_clickHandler();
    // The table took the chooser away: its clock stops, and it sends and
    // closes nothing from now on.
    void discard();
    bool isDiscarded() const { return m_discarded; }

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
    void stopListening();

    int m_timerListener = 0;
    bool m_discarded = false;
};
