/*
 * Locks and unlocks the login keyring through D-Bus calls to the Secret Service, and can take the
 * place of the desktop's prompter so that prompts stay open. lock() and unlock() count as done
 * when the service replied and isLocked() then confirms the new state. holdPrompts() puts a
 * Prompter on the session bus and closePrompts() takes it off; m_prompter is set exactly while it
 * is registered.
 */
#include "KeyringControl.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.secrets");
const QString ROOT = QStringLiteral("/org/freedesktop/secrets");
const QString LOGIN = QStringLiteral("/org/freedesktop/secrets/collection/login");
// Where gnome-keyring asks for its prompts.
const QString PROMPTER_NAME = QStringLiteral("org.gnome.keyring.SystemPrompter");
const QString PROMPTER_PATH = QStringLiteral("/org/gnome/keyring/Prompter");

// The field order is the wire order: QtDBus derives the signature (oayays) from what operator<<
// writes, so both operators must keep the same sequence.
struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument &operator<<(QDBusArgument &a, const Secret &s)
{
    a.beginStructure();
    a << s.session << s.parameters << s.value << s.contentType;
    a.endStructure();
    return a;
}

const QDBusArgument &operator>>(const QDBusArgument &a, Secret &s)
{
    a.beginStructure();
    a >> s.session >> s.parameters >> s.value >> s.contentType;
    a.endStructure();
    return a;
}

} // namespace

// Stands at global scope because the macro specialises a Qt template; QVariant::fromValue() in
// unlock() relies on it.
Q_DECLARE_METATYPE(Secret)

// A prompter that takes every prompt and never answers it.
class KeyringControl::Prompter : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.keyring.internal.Prompter")
public:
    // Goes up with each BeginPrompting and is not lowered by StopPrompting.
    int begun = 0;

public slots:
    void BeginPrompting(const QDBusObjectPath &) { ++begun; }
    // Returns without calling back to the given path, so the asking side goes on waiting for an
    // answer.
    void PerformPrompt(const QDBusObjectPath &, const QString &, const QVariantMap &, const QString &) {}
    void StopPrompting(const QDBusObjectPath &) {}
};

KeyringControl::KeyringControl()
{
    // Must come before unlock(): QtDBus cannot marshal a Secret whose operators are not
    // registered.
    qDBusRegisterMetaType<Secret>();
    if (!QDBusConnection::sessionBus().isConnected())
        m_error = QStringLiteral("no D-Bus session");
    else if (qEnvironmentVariableIsEmpty("KELDORA_KEYRING_PASSWORD"))
        m_error = QStringLiteral("no keyring password: run under scripts/with-keyring.sh");
}

KeyringControl::~KeyringControl()
{
    closePrompts();
}

bool KeyringControl::lock()
{
    QDBusInterface service(SERVICE, ROOT, QStringLiteral("org.freedesktop.Secret.Service"),
                           QDBusConnection::sessionBus());
    const QDBusMessage reply =
        service.call(QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(LOGIN)}));
    return reply.type() == QDBusMessage::ReplyMessage && isLocked();
}

bool KeyringControl::unlock()
{
    auto bus = QDBusConnection::sessionBus();
    QDBusInterface service(SERVICE, ROOT, QStringLiteral("org.freedesktop.Secret.Service"), bus);
    // The session argument has D-Bus type variant, hence the QDBusVariant wrapper. A good reply
    // carries two values, the algorithm's output and the session path at index 1.
    const QDBusMessage open = service.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                           QVariant::fromValue(QDBusVariant(QString())));
    if (open.type() != QDBusMessage::ReplyMessage || open.arguments().size() != 2)
        return false;
    // A plain session does not encrypt, so the password bytes go in as they are and parameters
    // stay empty.
    const Secret master{open.arguments().at(1).value<QDBusObjectPath>(),
                        {},
                        qgetenv("KELDORA_KEYRING_PASSWORD"),
                        QStringLiteral("text/plain")};
    QDBusInterface internal(SERVICE, ROOT, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                            bus);
    const QDBusMessage reply = internal.call(QStringLiteral("UnlockWithMasterPassword"),
                                             QVariant::fromValue(QDBusObjectPath(LOGIN)), QVariant::fromValue(master));
    return reply.type() == QDBusMessage::ReplyMessage && !isLocked();
}

bool KeyringControl::isLocked() const
{
    QDBusInterface collection(SERVICE, LOGIN, QStringLiteral("org.freedesktop.Secret.Collection"),
                              QDBusConnection::sessionBus());
    // A property that cannot be read gives an invalid variant and counts as not locked, so callers
    // also check their own reply.
    return collection.property("Locked").toBool();
}

bool KeyringControl::holdPrompts()
{
    if (m_prompter)
        return true;
    auto bus = QDBusConnection::sessionBus();
    auto prompter = std::make_unique<Prompter>();
    // The object goes up before the name: once the name is owned, a call may arrive and must find
    // the object.
    if (!bus.registerObject(PROMPTER_PATH, prompter.get(), QDBusConnection::ExportAllSlots))
        return false;
    if (!bus.registerService(PROMPTER_NAME)) {
        // Undone so that a later holdPrompts() can register the path again.
        bus.unregisterObject(PROMPTER_PATH);
        return false;
    }
    m_prompter = std::move(prompter);
    return true;
}

void KeyringControl::closePrompts()
{
    if (!m_prompter)
        return;
    auto bus = QDBusConnection::sessionBus();
    // The reverse order of holdPrompts(): the name goes first, and the object is destroyed last.
    bus.unregisterService(PROMPTER_NAME);
    bus.unregisterObject(PROMPTER_PATH);
    m_prompter.reset();
}

int KeyringControl::prompts() const
{
    // Starts from 0 with each new Prompter and drops to 0 after closePrompts(), so read it while
    // prompts are held.
    return m_prompter ? m_prompter->begun : 0;
}

#include "KeyringControl.moc"
