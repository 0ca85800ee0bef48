/*
 * Turns a click into a selection change that recolours the row, swaps its text and is then
 * reported to listeners. setSelected() does the visible work and raises no event, so code that
 * selects a row itself gets no "selected" back. The label and background don't exist until
 * render(), which setSelected() calls if it hasn't run yet.
 */
#include "views/base/ExpandableListItem.h"

#include "CData.h"
#include "views/base/ExpandableListItemSelectedEvent.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"

ExpandableListItem::ExpandableListItem(int index, const QString &title, bool separator, qreal baseHeight,
                                       qreal baseFontSize, qreal baseLeft, bool oddRow,
                                       const QString &expandedText, bool keepTitle)
    : index(index), m_oddRow(oddRow), m_keepTitle(keepTitle), m_title(title), m_expandedText(expandedText),
      m_separator(separator), m_baseHeight(baseHeight), m_baseFontSize(baseFontSize), m_baseLeft(baseLeft)
{
    setPercentWidth(100);
    setButtonMode(true);
    onClick([this] {
        setSelected(!m_selected);
        // Built after the change, so it carries the new state. Plain index would name the
        // constructor's parameter; this->index reads the member at click time.
        ExpandableListItemSelectedEvent e(QStringLiteral("selected"), m_selected, this->index);
        dispatchEvent(e);
    });
}

void ExpandableListItem::render()
{
    if (m_bg)
        return;
    const qreal r = CData::ratio;
    m_bg = newRect(0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0);
    addChild(m_bg);
    // Height 0 together with a minimum height lets the label grow with the expanded text.
    m_label =
        newLabel2(m_title, 0, m_baseFontSize, QStringLiteral("normal"), 0x231F20, QStringLiteral("middle"));
    m_label->setMinHeight(m_baseHeight * r);
    m_label->setLeft(m_baseLeft * r);
    m_label->setTop(3 * r);
    m_label->setBottom(3 * r);
    m_label->setRight(0);
    addChild(m_label);
}

void ExpandableListItem::setSelected(bool selected)
{
    // A new row is unselected, so setSelected(false) on it returns here without building anything.
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (!m_bg)
        render();
    if (selected) {
        m_bg->setFillColor(0x00C7FA);
        expandData();
    } else {
        m_bg->setFillColor(0xFFFFFF);
        collapseData();
    }
}

void ExpandableListItem::expandData()
{
    // With title "A" and expanded text "B", this shows A above B when the title is kept, else B
    // alone.
    if (m_label)
        m_label->setText(m_keepTitle ? m_title + QLatin1Char('\n') + m_expandedText : m_expandedText);
}

void ExpandableListItem::collapseData()
{
    if (m_label)
        m_label->setText(m_title);
}
