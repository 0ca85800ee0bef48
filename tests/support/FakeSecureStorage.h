#pragma once

#include "platform/SecureStorage.h"

#include <QHash>

// Secure storage in memory, with switches to make reads or writes fail.
class FakeSecureStorage : public SecureStorage
{
public:
    QHash<QString, QByteArray> entries;
    bool failReads = false;
    bool failWrites = false;
    int reads = 0;

    ReadResult read(const QString &key) override
    {
        ++reads;
        if (failReads)
            return {false, std::nullopt, QStringLiteral("locked")};
        if (!entries.contains(key))
            return {true, std::nullopt, {}};
        return {true, entries.value(key), {}};
    }

    bool write(const QString &key, const QByteArray &data, QString *error) override
    {
        if (failWrites) {
            *error = QStringLiteral("locked");
            return false;
        }
        entries.insert(key, data);
        return true;
    }
};
