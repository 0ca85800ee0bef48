#include "keldora.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "Language.h"
#include "V.h"
#include "events/GameEvent.h"
#include "platform/AppShell.h"
#include "platform/ApplicationRuntime.h"
#include "platform/DesktopPhotoPicker.h"
#include "platform/Platform.h"
#include "platform/UncaughtError.h"
#include "social/Friends.h"
#include "social/InvitePeople.h"
#include "social/Messages.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "tournament/Tournament.h"
#include "views/ChatCallouts.h"
#include "views/Dialog.h"
#include "views/base/RootView.h"
#include "views/stage/Group.h"
#include "views/table/AutoLeftTable.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {
bool s_reporting = false;
} // namespace

keldora::keldora(AppShell *shell, QWidget *parent)
    : Stage(parent), m_shell(shell ? shell : Platform::instance().appShell())
{
    setWindowTitle(Language::APP_NAME);
    static DesktopPhotoPicker desktopPicker;
    PhotoPicker::desktop = &desktopPicker;
    initialise();
}

keldora::~keldora()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    if (auto *runtime = ApplicationRuntime::instance())
        runtime->setUncaughtErrorHandler({});
    if (m_shell)
        m_shell->attach(nullptr);
}

AppShell *keldora::shell() const
{
    return m_shell;
}

void keldora::installServices()
{
    CData::makeServices = [] {
        CData::friendLogic = new Friends(qApp);
        CData::messageLogic = new Messages(qApp);
        CData::tournamentLogic = new Tournament(qApp);
        CData::gameEvent = new GameEvent;
    };
    CData::createServices();
    // The one opener of the social-network invitations away from the table.
    Dialog::makeFacebookFriendsInvite = []() -> DisplayObject * { return InvitePeople::makeSocialOnly(); };
    CData::makeSocketLogic = [] { return new SocketLogic(nullptr, qApp); };
    CData::connectSocketLogic = [](SocketLogic *hub) { hub->connect(); };
}

keldora *keldora::instance()
{
    return qobject_cast<keldora *>(V::rootApplication.data());
}

void keldora::initialise()
{
    if (auto *runtime = ApplicationRuntime::instance())
        runtime->setUncaughtErrorHandler(&keldora::reportUncaughtError);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void keldora::start()
{
    if (m_started)
        return;
    m_started = true;
    creationComplete();
    m_rootView = new RootView;
    appRoot()->addChild(m_rootView);
    // The native window exists from here on, shown or not.
    winId();
    applicationComplete();
    if (m_shell) {
        connect(m_shell, &AppShell::activated, this, &keldora::activate);
        connect(m_shell, &AppShell::deactivated, this, &keldora::deactivate);
        m_shell->attach(windowHandle());
    }
}

void keldora::creationComplete()
{
    Assets::getAudioSpriteSheets(this);
    V::rootApplication = this;
    V::initChatEmoticons();
    ChatCallouts::install();
    addEventListener(QStringLiteral("EXIT_CONFIRMED"), [this] {
        emit exitConfirmed();
        QCoreApplication::exit(0);
    });
}

void keldora::applicationComplete()
{
    lockLandscape();
}

void keldora::activate()
{
    AutoLeftTable::onAppActive();
    lockLandscape();
    if (m_shell)
        m_shell->setKeepAwake(true);
    if (m_rootView)
        m_rootView->viewActivate();
}

void keldora::deactivate()
{
    AutoLeftTable::onAppInActive();
    if (m_rootView)
        m_rootView->viewDeactivate();
}

void keldora::lockLandscape()
{
    if (m_shell && windowHandle())
        m_shell->lockLandscape();
}

int keldora::addEventListener(const QString &type, std::function<void()> fn)
{
    const int id = m_nextListener++;
    m_listeners.push_back({id, type, std::move(fn)});
    return id;
}

void keldora::removeEventListener(int id)
{
    std::erase_if(m_listeners, [id](const Listener &l) { return l.id == id; });
}

void keldora::dispatchEvent(const QString &type)
{
    QList<int> ids;
    for (const Listener &l : m_listeners)
        if (l.type == type)
            ids << l.id;
    QPointer<keldora> self(this);
    for (int id : ids) {
        if (!self)
            return;
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Listener &l) { return l.id == id; });
        if (it == m_listeners.end())
            continue;
        auto fn = it->fn;
        fn();
    }
}

bool keldora::eventFilter(QObject *watched, QEvent *event)
{
    // The back key acts when pressed (the root view); its release never
    // reaches the platform, so that it never leaves the app by itself.
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (RootView::isBackKey(key->key())) {
            auto *widget = qobject_cast<QWidget *>(watched);
            auto *window = qobject_cast<QWindow *>(watched);
            if ((widget && widget->window() == this) || (window && window == windowHandle())) {
                key->accept();
                return true;
            }
        }
    }
    return Stage::eventFilter(watched, event);
}

QString keldora::uncaughtErrorText(const UncaughtError &error)
{
    QString text = QStringLiteral("uncaught error occurred!!");
    switch (error.kind) {
    case UncaughtError::Kind::ErrorObject:
        text += QStringLiteral("id: ") + QString::number(error.number) + QStringLiteral(", name:") + error.name +
                QStringLiteral(", message: ") + error.message + QLatin1Char('\n') + error.stack;
        break;
    case UncaughtError::Kind::ErrorEvent:
        text += error.text;
        break;
    case UncaughtError::Kind::Other:
        break;
    }
    return text;
}

void keldora::reportUncaughtError(const UncaughtError &error)
{
    // An error raised while a report is built or sent is not reported again.
    if (s_reporting)
        return;
    s_reporting = true;
    try {
        const QString accountId = JsonRead::id(CData::userHandshakeData.value(QStringLiteral("uid")));
        const QJsonObject fields{{QStringLiteral("key"), Config::FB_KEY},
                                 {QStringLiteral("type"), 2},
                                 {QStringLiteral("account_id"), accountId},
                                 {QStringLiteral("feedback_description"), uncaughtErrorText(error)}};
        Common::postHTML(Language::REPORT_ERROR_URL, fields, [](bool, const QString &) {});
    } catch (...) {
    }
    s_reporting = false;
}
