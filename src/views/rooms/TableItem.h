#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class Box;
class HGroup;
class Label;
class Picture;
class VGroup;

// One tile of the rooms screen's grid of nine tables: the table's name, its
// taken seats, stake, house rules, whether it plays the pot, whether a hand
// is running and the pot's amount. Taps are the rooms screen's business.
class TableItem : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qreal IDLE_ALPHA = 0.3;
    static constexpr qreal FILL_ALPHA = 0.7;
    static constexpr qreal SELECTED_FILL_ALPHA = 0.4;

    TableItem();

    // The id of the table shown; null until the rooms screen gives one.
    QString _id;

    // Shows a table record.
    void change(const QJsonObject &record);
    void setSelected(bool selected = true);
    bool isSelected() const { return m_selected; }
    // Removes the children and lets go of the pictures.
    void cleanup();

    // The summary of the two house rules that a record shows.
    static QString ruleSummary(const QJsonObject &record);

    Label *titleLabel() const { return m_title; }
    Label *stakeLabel() const { return m_stake; }
    Label *ruleLabel() const { return m_rules; }
    Label *potLabel() const { return m_pot; }
    const QList<Picture *> &playerIcons() const { return m_players; }
    Picture *potIcon() const { return m_potIcon; }
    Picture *playStateIcon() const { return m_playState; }
    Box *background() const { return m_background; }

private:
    void setPlayingPeopleCount(qint64 count);
    // One line: the label's font shrinks (down to 70 %) until the text fits.
    void fitText(Label *label, const QString &text, qreal baseFontSize, qreal maxWidth);

    Box *m_background = nullptr;
    VGroup *m_column = nullptr;
    Label *m_title = nullptr;
    HGroup *m_icons = nullptr;
    QList<Picture *> m_players;
    Picture *m_potIcon = nullptr;
    HGroup *m_infoRow = nullptr;
    VGroup *m_infoColumn = nullptr;
    Label *m_stake = nullptr;
    Label *m_rules = nullptr;
    Picture *m_playState = nullptr;
    Label *m_pot = nullptr;
    bool m_selected = false;
};
