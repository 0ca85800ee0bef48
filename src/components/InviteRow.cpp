/*
 * Lays out the text and check box that sit beside the avatar of a PeopleRow. The constructor
 * leaves the name empty; a subclass fills it through setName and adds further lines with addLine.
 * Both measure the row's width when called, so the width must be set before them.
 */
#include "components/InviteRow.h"

#include "CData.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"

namespace {
constexpr qreal GAP = 6;
}

InviteRow::InviteRow(qreal width, qreal avatarBaseSize, qreal nameBaseFont, bool opensProfile)
    : PeopleRow(width, avatarBaseSize, opensProfile), m_avatarSize(avatarBaseSize)
{
    const qreal r = CData::ratio;
    m_name = newLabel2(QString(), 0, nameBaseFont, QStringLiteral("bold"), 0x000000);
    m_name->setMaxDisplayedLines(1);
    m_name->setPos((4 + avatarBaseSize + GAP) * r, 4 * r);
    m_name->setMouseEnabled(false);
    addChild(m_name);
    checkBox = new CheckBox;
    checkBox->setRight(8 * r);
    checkBox->setVerticalCenter(0);
    // Ticking is no tap on the row.
    checkBox->addEventListener(QStringLiteral("click"), [](StageEvent &e) { keepClick(e); });
    addChild(checkBox);
}

bool InviteRow::isChecked() const
{
    return checkBox->isSelected();
}

bool InviteRow::isCheckBoxShown() const
{
    return checkBox->isVisible();
}

void InviteRow::setName(const QString &name)
{
    // The 10 is the left margin of 4 plus GAP: with an avatar of 40 the text starts at 50 base
    // units and may run to the row's right edge.
    m_name->setMaxWidth(width() - (m_avatarSize + 10) * CData::ratio);
    m_name->setText(name);
}

Label *InviteRow::addLine(qreal baseTop, qreal baseFont, quint32 color)
{
    const qreal r = CData::ratio;
    Label *line = newLabel2(QString(), 0, baseFont, QStringLiteral("normal"), color);
    line->setMaxDisplayedLines(1);
    line->setMaxWidth(width() - (m_avatarSize + 10) * r);
    line->setPos((4 + m_avatarSize + GAP) * r, baseTop * r);
    line->setMouseEnabled(false);
    addChild(line);
    return line;
}
