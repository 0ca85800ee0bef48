/*
 * Keeps key-value data in two places, chosen by isCredentialKey: plain values in one JSON file,
 * credentials in secure storage. The file is loaded on first use and rewritten whole by each plain
 * save, while credentials travel asynchronously and are remembered in memory for the run. So get()
 * answers at once but knows a credential only after a save or a successful read(). All of it hangs
 * on one Store object, whose epoch lets late answers from before a close be recognised.
 */
#include "base/PersistentStore.h"

#include "platform/KeychainStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcStore, "keldora.store")

namespace {

const QString KEYCHAIN_SERVICE = QStringLiteral("keldora");

// A credential as this run knows it.
struct Credential
{
    // Saved or read in this run; undefined when saved as absent.
    bool known = false;
    // Stays undefined until a save or read sets it, which get() reports as null.
    QJsonValue value = QJsonValue(QJsonValue::Undefined);
    // A read is under way; these wait for it.
    bool reading = false;
    QList<std::function<void(const QJsonValue &)>> waiting;
    // Number of the latest save.
    quint64 lastSave = 0;
};

struct Store
{
    bool open = false;
    QString path;
    QJsonObject plain;
    std::shared_ptr<SecureStorage> secure;
    QHash<QString, Credential> credentials;
    // Bumped by every close: answers asked for before it are dropped.
    quint64 epoch = 0;
    bool finishesAtExit = false;
};

Store &store()
{
    static Store s;
    return s;
}

QString defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/store.json");
}

// Makes the keychain storage on first need, unless setSecureStorage supplied another. The exit
// hook needs the application object, so a call made before that exists leaves it to a later one;
// the flag keeps it to a single connection.
SecureStorage &secure()
{
    auto &s = store();
    if (!s.secure)
        s.secure = std::make_shared<KeychainStorage>(KEYCHAIN_SERVICE);
    // A sign-in followed by a quick exit keeps its record.
    if (!s.finishesAtExit && QCoreApplication::instance()) {
        s.finishesAtExit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { PersistentStore::finishPending(); });
    }
    return *s.secure;
}

QJsonValue orNull(const QJsonValue &value)
{
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

void load(Store &s)
{
    if (s.path.isEmpty())
        s.path = defaultPath();
    // Set before the file is read, so a missing or unreadable file is not tried again on each
    // access; the store just starts empty.
    s.open = true;
    s.plain = {};
    QFile file(s.path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore, "cannot read the store %s (%s); starting empty", qPrintable(s.path),
                  qPrintable(file.errorString()));
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcStore, "the store %s is corrupt (%s); starting empty, the old file is kept as .corrupt",
                  qPrintable(s.path), qPrintable(error.errorString()));
        // QFile::rename does not overwrite, so an earlier .corrupt file has to go first.
        QFile::remove(s.path + QStringLiteral(".corrupt"));
        QFile::rename(s.path, s.path + QStringLiteral(".corrupt"));
        return;
    }
    s.plain = doc.object();
    // Credentials never belong in the plain file.
    for (const QString &key : s.plain.keys())
        if (PersistentStore::isCredentialKey(key))
            s.plain.remove(key);
}

Store &opened()
{
    auto &s = store();
    if (!s.open)
        load(s);
    return s;
}

bool syncFile(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// On Unix a rename is sure to survive a power loss only once its folder is synced too. This is
// best effort: a failure here does not fail the save.
void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Writes the whole content next to the store, then renames it over the old
// file, so that a crash leaves either the old or the new store.
bool writeFile(const QString &path, const QJsonObject &content, QString *error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot create the folder");
        return false;
    }
    // In the same folder, hence on the same file system, which rename needs to replace the file in
    // one step.
    const QString temp = path + QStringLiteral(".tmp");
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = QJsonDocument(content).toJson(QJsonDocument::Compact);
    // The order matters: flush empties Qt's buffer, then the sync puts the bytes on disk, all
    // before the rename. Otherwise a crash could leave the new name on incomplete content.
    if (file.write(bytes) != bytes.size() || !file.flush() || !syncFile(file)) {
        *error = file.errorString();
        file.close();
        QFile::remove(temp);
        return false;
    }
    file.close();
    if (PersistentStore::beforeReplace)
        PersistentStore::beforeReplace();
#ifdef Q_OS_UNIX
    // rename(2) replaces the old file in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return false;
    }
#else
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        *error = QStringLiteral("cannot replace the store file");
        return false;
    }
#endif
    syncFolder(info.absolutePath());
    return true;
}

// For example, false becomes [false] and 5 becomes [5]; decode takes the single element out again.
QByteArray encode(const QJsonValue &value)
{
    // A top-level array keeps any JSON value, false and numbers included.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
}

QJsonValue decode(const QByteArray &bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // Undefined stands for corrupt data here; a stored null comes back as null and stays distinct
    // from it.
    if (!doc.isArray() || doc.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return doc.array().first();
}

} // namespace

// The one place that routes a key, by exact match. A key added here is also dropped from the plain
// file at the next load.
bool PersistentStore::isCredentialKey(const QString &key)
{
    return key == QLatin1String("localLogin") || key == QLatin1String("SignedInData") ||
           key == QLatin1String("FBLoginData");
}

// Memory is updated first, so get() sees the new value even before it is stored. whenStored runs
// before the return for a plain key, but from the storage's answer for a credential; after a
// failure it does not run.
void PersistentStore::save(const QString &key, const QJsonValue &value, std::function<void()> whenStored)
{
    auto &s = opened();
    if (isCredentialKey(key)) {
        Credential &c = s.credentials[key];
        c.known = true;
        c.value = value;
        const quint64 number = ++c.lastSave;
        // An undefined value is stored as an empty entry, which reads as absent.
        const QByteArray data = value.isUndefined() ? QByteArray() : encode(value);
        secure().write(key, data, [epoch = s.epoch, key, number, whenStored](bool ok, const QString &error) {
            auto &s = store();
            if (epoch != s.epoch)
                return;
            if (!ok) {
                qCWarning(lcStore, "cannot store the credential %s in the keychain: %s", qPrintable(key),
                          qPrintable(error));
                return;
            }
            // With saves 1 and 2 both under way, the answer to 1 finds lastSave at 2 and stays
            // silent; only the latest save reports.
            if (whenStored && number == s.credentials.value(key).lastSave)
                whenStored();
        });
        return;
    }
    if (value.isUndefined())
        s.plain.remove(key);
    else
        s.plain.insert(key, value);
    QString error;
    // After a failed write the value stays in memory, and the next successful plain save writes it
    // along with the rest.
    if (!writeFile(s.path, s.plain, &error)) {
        qCWarning(lcStore, "cannot write the store %s: %s", qPrintable(s.path), qPrintable(error));
        return;
    }
    if (whenStored)
        whenStored();
}

QJsonValue PersistentStore::get(const QString &key)
{
    auto &s = opened();
    if (isCredentialKey(key))
        return orNull(s.credentials.value(key).value);
    return orNull(s.plain.value(key));
}

// A plain key or a known credential is answered before this returns, anything else when the
// storage replies, so callers must cope with both.
void PersistentStore::read(const QString &key, std::function<void(const QJsonValue &)> done)
{
    auto &s = opened();
    if (!isCredentialKey(key) || s.credentials.value(key).known) {
        done(get(key));
        return;
    }
    Credential &c = s.credentials[key];
    c.waiting.append(std::move(done));
    // Callers asking for the same credential share one storage read.
    if (c.reading)
        return;
    c.reading = true;
    secure().read(key, [epoch = s.epoch, key](const SecureStorage::ReadResult &result) {
        auto &s = store();
        if (epoch != s.epoch)
            return;
        Credential &c = s.credentials[key];
        c.reading = false;
        if (!result.ok) {
            qCWarning(lcStore, "cannot read the credential %s from the keychain: %s", qPrintable(key),
                      qPrintable(result.error));
        } else if (!c.known && result.data && !result.data->isEmpty()) {
            // A save made while the read was under way wins.
            const QJsonValue stored = decode(*result.data);
            if (stored.isUndefined()) {
                qCWarning(lcStore, "the credential %s in the keychain is corrupt; ignored", qPrintable(key));
            } else {
                c.known = true;
                c.value = stored;
            }
        }
        // Nothing found is not remembered: a locked keychain says the same.
        const QJsonValue value = orNull(c.value);
        // Emptied before the loop, so that a callback that calls read() again joins a new list and
        // not the one being walked.
        const auto waiting = std::exchange(c.waiting, {});
        for (const auto &callback : waiting)
            callback(value);
    });
}

// Gives the storage up to ms to finish its jobs. True when none are left, or when no storage was
// ever set up.
bool PersistentStore::finishPending(int ms)
{
    auto &s = store();
    if (!s.secure)
        return true;
    // The answers may close the store; keep the storage while they run.
    const std::shared_ptr<SecureStorage> storage = s.secure;
    const bool done = storage->finish(ms);
    if (!done)
        qCWarning(lcStore, "credential jobs still under way at the end of the run");
    return done;
}

// Closing first makes the next access load from the new path; values in memory from the old one
// are dropped.
void PersistentStore::setLocation(const QString &filePath)
{
    close();
    store().path = filePath;
}

QString PersistentStore::location()
{
    auto &s = store();
    return s.path.isEmpty() ? defaultPath() : s.path;
}

void PersistentStore::setSecureStorage(std::shared_ptr<SecureStorage> storage)
{
    // Raises the epoch, so that answers still due from the old storage are ignored.
    close();
    store().secure = std::move(storage);
}

// Writes nothing, as each plain save has already written the file. Reads still waiting are dropped
// without their callbacks being called. The path, the secure storage and the exit hook stay for
// the next opening.
void PersistentStore::close()
{
    auto &s = store();
    s.open = false;
    s.plain = {};
    s.credentials.clear();
    ++s.epoch;
}
