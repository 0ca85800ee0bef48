#pragma once

#include "platform/SecureStorage.h"

#include <QObject>
#include <QString>
#include <memory>

// Secure storage of the desktop: the system keychain through QtKeychain (the
// Secret Service on Linux). Jobs run on one worker thread shared by the whole
// process and answer on the thread that made the storage, so a keychain that
// takes long (its unlock prompt showing) never holds the app up. A job that
// fails or takes long switches nothing off: the next call asks again.
class KeychainStorage : public SecureStorage
{
public:
    explicit KeychainStorage(QString service);
    ~KeychainStorage() override;

    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QByteArray &data, WriteDone done) override;
    bool finish(int ms) override;

private:
    struct Jobs;

    QString m_service;
    // Answers are delivered through it; gone with the storage, so a late
    // answer reaches nothing.
    QObject m_context;
    std::shared_ptr<Jobs> m_jobs;
};
