#pragma once

#include "views/score/RecordForm.h"

// Starts a new score table at the current table, which the server locks
// with the password shown.
class StartRecordForm : public RecordForm
{
    Q_OBJECT
public:
    StartRecordForm();

protected:
    OutgoingEvent startEvent() const override;
};
