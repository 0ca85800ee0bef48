/*
 * Turns the server's JSON records of score tables into structs and words one table as display
 * text. listOf() passes each object of an array through from(), and summary() reads the numbers
 * and player lines that from() stored.
 */
#include "views/score/ScoreTable.h"

#include "support/JsonRead.h"

#include <QJsonArray>

ScoreTable ScoreTable::from(const QJsonObject &record)
{
    ScoreTable t;
    // Kept whole because UpdateRecordForm hands it to a list row and later gets the id back by
    // running it through from() again.
    t.record = record;
    t.id = JsonRead::id(record.value(QLatin1String("id")));
    t.name = JsonRead::text(record.value(QLatin1String("name")));
    // A number that cannot be read becomes 0, which summary() words as no hand played.
    t.num = JsonRead::integer(record.value(QLatin1String("num"))).value_or(0);
    t.pot = JsonRead::integer(record.value(QLatin1String("pot"))).value_or(0);
    for (const QJsonValue &v : record.value(QLatin1String("d")).toArray()) {
        const QJsonObject e = v.toObject();
        t.d.append({JsonRead::id(e.value(QLatin1String("aid"))), JsonRead::text(e.value(QLatin1String("n"))),
                    JsonRead::text(e.value(QLatin1String("p"))), JsonRead::text(e.value(QLatin1String("a")))});
    }
    return t;
}

QList<ScoreTable> ScoreTable::listOf(const QJsonArray &list)
{
    QList<ScoreTable> out;
    for (const QJsonValue &v : list)
        if (v.isObject())
            out.append(from(v.toObject()));
    return out;
}

QString ScoreTable::summary() const
{
    if (num <= 0)
        return QStringLiteral("Bảng điểm này chưa chơi ván nào");
    QString text = QStringLiteral("Số ván chơi: %1 ván").arg(num);
    // A pot of 5 reads "Gà làng: 5 điểm"; 0 or less reads "không có".
    text += QStringLiteral("\nGà làng: ") +
            (pot > 0 ? QString::number(pot) + QStringLiteral(" điểm") : QStringLiteral("không có"));
    for (const ScoreEntry &e : d)
        text += QLatin1Char('\n') + e.n + QStringLiteral(": ") + e.p + QStringLiteral(" điểm");
    return text;
}
