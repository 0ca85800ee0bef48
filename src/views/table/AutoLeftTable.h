#pragma once

#include <QPointer>
#include <QtGlobal>
#include <optional>

class DelayedCall;
class Table;

// Leaves the table for a player who is not there: after seven moves in a row
// made by the turn clocks, or after 300 s with the app in the background (and
// then takes the player off the server). The table's moves, the lobby and the
// application object tell it what happens; it lives for the whole run.
class AutoLeftTable
{
public:
    // Moves made by the turn clocks since the player's last own action.
    static inline int noActionCount = 0;
    static constexpr int noActionCountLimit = 7;
    // A leave started here is under way.
    static inline bool processingLeftTable = false;
    // Clock::nowMs() when the app went to the background; none in front.
    static inline std::optional<qint64> lastInActiveTime;
    // Seconds in the background after which the player is taken off.
    static constexpr int inActiveTimeLIMIT = 5 * 60;
    static constexpr int CHECK_INTERVAL_MS = 30 * 1000;

    static inline const QString IDLE_LEFT_TEXT =
        QStringLiteral("Quý khách tự động rời chiếu do không thao tác quá lâu!");
    static inline const QString IDLE_TEXT = QStringLiteral("Quý khách không thao tác quá lâu!");

    // A move made by the player (true) or by a turn clock (false).
    static void applyAction(bool byUser);
    // The app went to the background, or came back to the front.
    static void onAppInActive();
    static void onAppActive();

    // A leave started here is still under way: false once its table screen
    // has gone or dropped the leave (a lost link ends it).
    static bool isLeaving();

private:
    static void checkInActive();
    // Starts the table's leave; false when the table leaves already.
    static bool leave(Table *table, bool thenTakeOff);
    static void takePlayerOff();

    static inline QPointer<Table> s_leaving;
    static inline QPointer<DelayedCall> s_check;
};
