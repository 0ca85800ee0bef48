#pragma once

#include "platform/SecureStorage.h"

#include <QString>

// Secure storage of the desktop: the system keychain through QtKeychain (the
// Secret Service on Linux). Keychain jobs run on one worker thread shared by
// the whole process, so waiting for one never runs the app's own event loop
// re-entrantly.
class KeychainStorage : public SecureStorage
{
public:
    // A keychain that once fails to answer within timeoutMs is not asked
    // again in this run, so a missing keyring costs one wait, not one per call.
    explicit KeychainStorage(QString service, int timeoutMs = 10000);

    ReadResult read(const QString &key) override;
    bool write(const QString &key, const QByteArray &data, QString *error) override;

private:
    QString m_service;
    int m_timeoutMs;
    bool m_unresponsive = false;
};
