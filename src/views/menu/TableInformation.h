#pragma once

#include "views/base/BasicForm.h"

// The read-only rules pop-up of the current table.
class TableInformation : public BasicForm
{
    Q_OBJECT
public:
    explicit TableInformation(bool noFreeTable = false);

    // A new pop-up on the pop-up stack; noFreeTable adds the note that no
    // table lacks players.
    static void showDialog(bool noFreeTable = false);

    QString title() const { return m_title; }
    bool hasNoFreeTableNote() const { return m_noFreeTable; }

private:
    QString m_title;
    bool m_noFreeTable = false;
};
