#include "views/ReportErrorDialog.h"

#include "CData.h"

ReportErrorDialog::ReportErrorDialog()
{
    setWidth(600 * CData::ratio);
}
