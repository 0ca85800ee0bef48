#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class QJsonArray;

// One player's line of a score table.
struct ScoreEntry
{
    QString aid;
    QString n;
    QString p;
    QString a;
};

// One stored score table as the server lists it.
struct ScoreTable
{
    QString id;
    QString name;
    qint64 num = 0;
    qint64 pot = 0;
    QList<ScoreEntry> d;
    // The record as it came.
    QJsonObject record;

    static ScoreTable from(const QJsonObject &record);
    // The records of a list; what is not an object is skipped.
    static QList<ScoreTable> listOf(const QJsonArray &list);

    // The hands and points, one line each: "Số ván chơi: N ván", "Gà làng: "
    // and a line per player; "Bảng điểm này chưa chơi ván nào" before a hand.
    QString summary() const;
};
