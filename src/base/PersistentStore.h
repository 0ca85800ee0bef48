#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>

class SecureStorage;

// The app's one persisted key-value store. Values are JSON values; each save
// of a plain key is on storage before it returns. The credential keys
// ("localLogin", "SignedInData", "FBLoginData") live in the platform's secure
// storage, never in the plain file; it answers later, so they are kept in
// memory from the save on, and a read sees every save made before it. A
// failed write is logged and the value stays in memory for the rest of the
// run. Jobs still under way when the app ends are waited for, at most
// EXIT_WAIT_MS.
class PersistentStore
{
public:
    static constexpr int EXIT_WAIT_MS = 5000;

    // Stores the value under the key and writes the store at once. An
    // undefined value removes the key. whenStored runs once the value is on
    // storage, unless a later save of the key came first; never when the
    // write failed.
    static void save(const QString &key, const QJsonValue &value, std::function<void()> whenStored = {});
    // The stored value, or null for a key never written. A credential is
    // what this run saved or read of it (null before a read has answered).
    static QJsonValue get(const QString &key);
    // Hands the value to done: at once when it is known in this run, else
    // once the secure storage has answered (null when it failed or holds
    // nothing; the next read asks again).
    static void read(const QString &key, std::function<void(const QJsonValue &)> done);

    static bool isCredentialKey(const QString &key);

    // Waits at most ms for the credential jobs under way; true when all
    // have answered. The app does this when its event loop ends.
    static bool finishPending(int ms = EXIT_WAIT_MS);

    // The file of the store (default: store.json in the app's data folder)
    // and the secure storage of the credentials (default: the system
    // keychain). Changing either closes the store.
    static void setLocation(const QString &filePath);
    static QString location();
    static void setSecureStorage(std::shared_ptr<SecureStorage> storage);
    // Forgets what was loaded; the next call opens the store again. Answers
    // of jobs asked before reach nothing.
    static void close();

    // Runs after the new content is on storage and before it replaces the old file.
    static inline std::function<void()> beforeReplace;
};
