#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The platform's secure credential storage: small secrets by key. Calls are
// synchronous and bounded in time; failures are values.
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

    virtual ~SecureStorage() = default;
    virtual ReadResult read(const QString &key) = 0;
    // False with a message in *error when the value could not be stored.
    virtual bool write(const QString &key, const QByteArray &data, QString *error) = 0;
};
