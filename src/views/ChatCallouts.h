#pragma once

#include <QString>

class ChatCalloutsMessage;
class Table;

// The chat log's display at the table: callouts at the sender's seat and the
// last line in the table's small chat. install() hands both to the chat log.
class ChatCallouts
{
public:
    static constexpr int MOVE_MS = 500;
    static constexpr int STAY_MS = 4000;

    static void install();

    // Floats the message over the sender's seat when the table shows and
    // the sender has a seat there; null otherwise.
    static ChatCalloutsMessage *showCallout(const QString &message, const QString &uid);
    static void showLine(const QString &user, const QString &text);

private:
    static Table *currentTable();
};
