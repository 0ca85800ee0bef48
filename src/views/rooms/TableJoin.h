#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>

// The answer to "join table": `s` 0 asks for the table's password; a
// refusal (a negative `s`, or any `s` but 1 with a message) takes the wait
// dialog down and says why; anything else waits for the table the server
// pushes next, under the wait dialog's watch.
class TableJoin
{
public:
    static inline const QString REFUSED_TEXT =
        QStringLiteral("Không vào được bàn chơi, quý khách vui lòng thử lại sau!");

    static bool needsPassword(const QJsonValue &body);
    // The refusal's message, or null when the answer is no refusal.
    static QString refusal(const QJsonValue &body);
    // Handles an answer; onPassword runs for a locked table.
    static void answered(const QJsonValue &body, const std::function<void()> &onPassword);
};
