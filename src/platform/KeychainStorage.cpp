/*
 * Reads and writes keychain entries without blocking the caller. read() and write() count a job in
 * Jobs and queue it on the shared worker thread; when the job finishes, end() posts its answer to
 * the storage's thread and lowers the count. finish() waits for the count to reach zero and then
 * runs the posted answers itself. One mutex guards the count and the context pointer, which both
 * threads use.
 */
#include "platform/KeychainStorage.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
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
    // A QThread must not be destroyed while it runs, so the event loop is told to quit and the
    // thread is waited for before the members go.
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
    // The thread starts with the first job, not at program start.
    static KeychainThread thread;
    return thread.worker();
}

} // namespace

// Jobs under way, counted across both threads, and where their answers go.
struct KeychainStorage::Jobs
{
    std::mutex mutex;
    std::condition_variable idle;
    int pending = 0;
    // Null once the storage is gone.
    QObject *context = nullptr;

    void begin()
    {
        std::lock_guard lock(mutex);
        ++pending;
    }
    // Posts the answer before the count drops, so that finish() finds it.
    void end(std::function<void()> answer)
    {
        {
            // Holding the lock across the check and the post keeps the destructor from clearing
            // the context in between.
            std::lock_guard lock(mutex);
            if (context)
                QMetaObject::invokeMethod(context, std::move(answer), Qt::QueuedConnection);
            --pending;
        }
        idle.notify_all();
    }
};

KeychainStorage::KeychainStorage(QString service) : m_service(std::move(service)), m_jobs(std::make_shared<Jobs>())
{
    m_jobs->context = &m_context;
}

KeychainStorage::~KeychainStorage()
{
    // Waits for an end() that is just posting. Jobs still running keep Jobs alive through their
    // shared_ptr and then find a null context; answers already posted are discarded by Qt together
    // with m_context.
    std::lock_guard lock(m_jobs->mutex);
    m_jobs->context = nullptr;
}

void KeychainStorage::read(const QString &key, ReadDone done)
{
    m_jobs->begin();
    // The lambda captures copies and not `this`, since the storage may be gone by the time the
    // worker runs it.
    QMetaObject::invokeMethod(worker(), [service = m_service, key, done, jobs = m_jobs] {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setAutoDelete(true);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [done, jobs](QKeychain::Job *j) {
            auto *read = static_cast<QKeychain::ReadPasswordJob *>(j);
            ReadResult r;
            if (read->error() == QKeychain::NoError) {
                r.ok = true;
                r.data = read->binaryData();
            } else if (read->error() == QKeychain::EntryNotFound) {
                // A missing entry is a success with empty data, so a caller can tell "nothing
                // stored" from a failed keychain.
                r.ok = true;
            } else {
                r.error = read->errorString();
            }
            jobs->end([done, r] { done(r); });
        });
        job->start();
    });
}

void KeychainStorage::write(const QString &key, const QByteArray &data, WriteDone done)
{
    m_jobs->begin();
    QMetaObject::invokeMethod(worker(), [service = m_service, key, data, done, jobs = m_jobs] {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setAutoDelete(true);
        job->setKey(key);
        job->setBinaryData(data);
        QObject::connect(job, &QKeychain::Job::finished, [done, jobs](QKeychain::Job *j) {
            const bool ok = j->error() == QKeychain::NoError;
            const QString error = ok ? QString() : j->errorString();
            jobs->end([done, ok, error] { done(ok, error); });
        });
        job->start();
    });
}

bool KeychainStorage::finish(int ms)
{
    bool idle = false;
    {
        std::unique_lock lock(m_jobs->mutex);
        // The wait releases the mutex, so end() can lower the count meanwhile; false means that
        // time ran out first.
        idle = m_jobs->idle.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_jobs->pending == 0; });
    }
    // Runs the queued answers now, without waiting for the event loop, and so must be called on
    // the storage's thread. The lock is already released: an answer that calls read() or write()
    // takes it again in begin(). Such a new job is not reflected in the returned value.
    QCoreApplication::sendPostedEvents(&m_context, QEvent::MetaCall);
    return idle;
}
