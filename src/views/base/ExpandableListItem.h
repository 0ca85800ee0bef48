#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>

class Box;
class Label;

// A list row that toggles its selection on a click, shows a longer text while
// selected, and reports the change with "selected".
class ExpandableListItem : public BasicGroup
{
    Q_OBJECT
  public:
    ExpandableListItem(int index, const QString &title, bool separator = true, qreal baseHeight = 26,
                       qreal baseFontSize = 16, qreal baseLeft = 26, bool oddRow = false,
                       const QString &expandedText = QString(), bool keepTitle = true);

    // Builds the background and the title; called once after construction.
    void render();
    void setSelected(bool selected = true);
    bool isSelected() const { return m_selected; }
    void expandData();
    void collapseData();
    Label *titleLabel() const { return m_label; }
    Box *background() const { return m_bg; }

    int index = 0;
    QJsonObject data;

  private:
    Box *m_bg = nullptr;
    Label *m_label = nullptr;
    bool m_oddRow;
    bool m_keepTitle;
    QString m_title;
    QString m_expandedText;
    bool m_separator;
    qreal m_baseHeight, m_baseFontSize, m_baseLeft;
    bool m_selected = false;
};
