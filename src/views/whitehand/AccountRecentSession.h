#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QList>
#include <optional>

class Label;
class Scroller;
class VGroup;

// The dice side-game's history: the player's recent rounds from the reply of
// the game's HISTORY request, newest at the top, each with its time, the
// dice, what was staked, won and given back on each side, and the net result.
class AccountRecentSession : public BasicForm
{
    Q_OBJECT
public:
    // The reply's data: `s` and `hba`, a list of JSON texts of the rounds.
    explicit AccountRecentSession(const QJsonObject &data);

    // The close icon's action: off the pop-up stack.
    void buttonCancel_clickHandler(StageEvent *event = nullptr) { BasicForm::buttonCancel_clickHandler(event); }

    // The texts of one row.
    struct Cells
    {
        QString time;
        QString dice;
        QString low;
        QString high;
        QString total;
        bool lowRight = false;
        bool highRight = false;
    };
    // None when the entry is not the JSON text of an object.
    static std::optional<Cells> cellsOf(const QJsonValue &entry);

    // The rows shown, top to bottom, and their labels per column.
    QList<Cells> shown;
    QList<QList<Label *>> rowLabels;
    Scroller *scroller = nullptr;
    VGroup *rows = nullptr;

private:
    void addRow(const Cells &cells, int index);
};
