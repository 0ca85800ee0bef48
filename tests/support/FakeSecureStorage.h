#pragma once

#include "platform/SecureStorage.h"

#include <QHash>
#include <QList>

// Secure storage in memory, with switches to make reads or writes fail and
// to hold the answers back until the test releases them (a keychain whose
// unlock prompt shows). Without holding it answers at once.
class FakeSecureStorage : public SecureStorage
{
public:
    QHash<QString, QByteArray> entries;
    bool failReads = false;
    bool failWrites = false;
    bool hold = false;
    int reads = 0;
    int writes = 0;

    void read(const QString &key, ReadDone done) override
    {
        ++reads;
        answer([this, key, done] {
            if (failReads)
                done({false, std::nullopt, QStringLiteral("locked")});
            else if (!entries.contains(key))
                done({true, std::nullopt, {}});
            else
                done({true, entries.value(key), {}});
        });
    }

    void write(const QString &key, const QByteArray &data, WriteDone done) override
    {
        ++writes;
        answer([this, key, data, done] {
            if (failWrites) {
                done(false, QStringLiteral("locked"));
                return;
            }
            entries.insert(key, data);
            done(true, {});
        });
    }

    // A held keychain does not finish in time.
    bool finish(int) override { return !hold || m_held.isEmpty(); }

    int held() const { return int(m_held.size()); }
    // Answers the held jobs, oldest first, as the storage now stands.
    void release()
    {
        hold = false;
        while (!m_held.isEmpty())
            m_held.takeFirst()();
    }
    // Answers the oldest held job; the others stay held.
    void releaseOne()
    {
        if (!m_held.isEmpty())
            m_held.takeFirst()();
    }

private:
    void answer(std::function<void()> job)
    {
        if (hold)
            m_held.append(std::move(job));
        else
            job();
    }

    QList<std::function<void()>> m_held;
};
