#include "platform/KeychainStorage.h"

#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <qt6keychain/keychain.h>

namespace {

// QtKeychain queues its jobs on an executor that lives in the thread of its
// first use, so every job runs on this one thread.
class KeychainThread
{
public:
    KeychainThread()
    {
        m_thread.setObjectName(QStringLiteral("keychain"));
        m_worker.moveToThread(&m_thread);
        m_thread.start();
    }
    ~KeychainThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    QObject *worker() { return &m_worker; }

private:
    QThread m_thread;
    QObject m_worker;
};

QObject *worker()
{
    static KeychainThread thread;
    return thread.worker();
}

const QString NO_ANSWER = QStringLiteral("the keychain did not answer");

template <typename T> std::optional<T> await(std::future<T> &future, int timeoutMs)
{
    if (future.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

} // namespace

KeychainStorage::KeychainStorage(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

SecureStorage::ReadResult KeychainStorage::read(const QString &key)
{
    if (m_unresponsive)
        return {false, std::nullopt, NO_ANSWER};
    auto promise = std::make_shared<std::promise<ReadResult>>();
    auto future = promise->get_future();
    QMetaObject::invokeMethod(worker(), [service = m_service, key, promise] {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setAutoDelete(true);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [promise](QKeychain::Job *j) {
            auto *read = static_cast<QKeychain::ReadPasswordJob *>(j);
            ReadResult r;
            if (read->error() == QKeychain::NoError) {
                r.ok = true;
                r.data = read->binaryData();
            } else if (read->error() == QKeychain::EntryNotFound) {
                r.ok = true;
            } else {
                r.error = read->errorString();
            }
            promise->set_value(r);
        });
        job->start();
    });
    auto result = await(future, m_timeoutMs);
    if (!result) {
        m_unresponsive = true;
        return {false, std::nullopt, NO_ANSWER};
    }
    return *result;
}

bool KeychainStorage::write(const QString &key, const QByteArray &data, QString *error)
{
    if (m_unresponsive) {
        if (error)
            *error = NO_ANSWER;
        return false;
    }
    using Outcome = std::pair<bool, QString>;
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    QMetaObject::invokeMethod(worker(), [service = m_service, key, data, promise] {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setAutoDelete(true);
        job->setKey(key);
        job->setBinaryData(data);
        QObject::connect(job, &QKeychain::Job::finished, [promise](QKeychain::Job *j) {
            promise->set_value({j->error() == QKeychain::NoError, j->errorString()});
        });
        job->start();
    });
    const auto outcome = await(future, m_timeoutMs);
    if (!outcome)
        m_unresponsive = true;
    const auto [ok, message] = outcome.value_or(Outcome{false, NO_ANSWER});
    if (!ok && error)
        *error = message;
    return ok;
}
