#include "social/Messages.h"

#include "base/BaseView.h"

Messages::Messages(QObject *parent) : QObject(parent)
{
    const QJsonValue stored = BaseView::getPersistenceData(QStringLiteral("numShowGreeting"));
    numShowGreeting = stored.isDouble() ? stored.toInt() : 0;
    BaseView::savePersistenceData(QStringLiteral("numShowGreeting"), numShowGreeting);
}

void Messages::init()
{
    // The stored inbox and its pull come with the inbox service.
}

void Messages::stopPullingSchedule()
{
}

