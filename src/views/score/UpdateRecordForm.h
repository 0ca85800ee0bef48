#pragma once

#include "views/score/RecordForm.h"
#include "views/score/ScoreTable.h"

class ExpandableListItem;

// Continues a stored score table of the seated players, chosen from the
// list the server found; the first one starts chosen, and the button is
// enabled exactly while one is.
class UpdateRecordForm : public RecordForm
{
    Q_OBJECT
public:
    explicit UpdateRecordForm(const QList<ScoreTable> &tables);

    // The chosen score table's id, "" for none.
    QString selectedId;
    QList<ExpandableListItem *> rows;

protected:
    OutgoingEvent startEvent() const override;

private:
    void rowSelected(int index, bool selected);
};
