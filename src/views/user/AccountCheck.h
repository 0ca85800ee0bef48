#pragma once

#include <QString>
#include <functional>

// The answer of the web site's device account check.
struct AccountCheckReply
{
    bool ok = false;
    bool notified = false;
    bool blocked = false;
    QString msg;
};

// Asks the web site whether this account on this device may change its
// display name ("name") or avatar ("avatar").
class AccountCheck
{
public:
    enum class Outcome {
        // A network error or an empty answer: the caller shows the network message.
        Failed,
        // Not JSON: allows nothing, shows nothing.
        Unreadable,
        Answered,
    };
    using Callback = std::function<void(Outcome outcome, const AccountCheckReply &reply)>;

    static const QString NETWORK_ERROR;

    // Reads an answer's text.
    static Outcome read(const QString &text, AccountCheckReply &reply);
    // POSTs {device_id, account_id, check_type} to the web site.
    static void post(const QString &checkType, Callback callBack);
};
