#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>

class SecureStorage;

// The app's one persisted key-value store. Values are JSON values; each save
// is on storage before it returns. The credential keys ("localLogin",
// "SignedInData", "FBLoginData") live in the platform's secure storage, never
// in the plain file. A failed write is logged and the value stays in memory
// for the rest of the run.
class PersistentStore
{
public:
    // Stores the value under the key and writes the store at once. An
    // undefined value removes the key.
    static void save(const QString &key, const QJsonValue &value);
    // The stored value, or null for a key never written.
    static QJsonValue get(const QString &key);

    static bool isCredentialKey(const QString &key);

    // The file of the store (default: store.json in the app's data folder)
    // and the secure storage of the credentials (default: the system
    // keychain). Changing either closes the store.
    static void setLocation(const QString &filePath);
    static QString location();
    static void setSecureStorage(std::shared_ptr<SecureStorage> storage);
    // Forgets what was loaded; the next call opens the store again.
    static void close();

    // Runs after the new content is on storage and before it replaces the old file.
    static inline std::function<void()> beforeReplace;
};
