/*
 * Joins three strings of CData::objTableInfo into the title once, at construction, so an open
 * pop-up keeps the title it was made with even if the table data changes afterwards.
 */
#include "views/menu/TableInformation.h"

#include "CData.h"
#include "CPopUp.h"

TableInformation::TableInformation(bool noFreeTable) : m_noFreeTable(noFreeTable)
{
    const QJsonObject &info = CData::objTableInfo;
    m_title = info.value(QLatin1String("rn")).toString() + QStringLiteral(" - ") +
              info.value(QLatin1String("ron")).toString() + QStringLiteral(" - ") +
              info.value(QLatin1String("t")).toObject().value(QLatin1String("n")).toString();
    setSize(380 * CData::ratio, 300 * CData::ratio);
    renderBasic(m_title);
}

void TableInformation::showDialog(bool noFreeTable)
{
    CPopUp::addAndShowPopUp(new TableInformation(noFreeTable));
}
