#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The platform's secure credential storage: small secrets by key. Calls
// return at once; each answer comes later, exactly once, on the caller's
// thread. Failures are values.
class SecureStorage
{
public:
    struct ReadResult
    {
        bool ok = false;
        // Unset when the key holds nothing.
        std::optional<QByteArray> data;
        QString error;
    };
    using ReadDone = std::function<void(const ReadResult &)>;
    // ok false with a message when the value could not be stored.
    using WriteDone = std::function<void(bool ok, const QString &error)>;

    virtual ~SecureStorage() = default;
    virtual void read(const QString &key, ReadDone done) = 0;
    virtual void write(const QString &key, const QByteArray &data, WriteDone done) = 0;
    // Blocks until every job asked so far has answered and its done has run,
    // at most ms; true when none is left. Only for the end of the run.
    virtual bool finish(int ms) = 0;
};
