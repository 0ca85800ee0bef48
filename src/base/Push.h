#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

class PushExtensionEvent;

// Registers the device's push token with the push web service and turns a
// notification's table id into CData::notificationParameters. One per start,
// on Android, once the device id is settled; its listeners stay for the run.
class Push : public QObject
{
    Q_OBJECT
public:
    explicit Push(QObject *parent = nullptr);

    void onPushNotificationToken(const PushExtensionEvent &event);
    void onTableId(const PushExtensionEvent &event);

    // The app's version number.
    static QString appVersion();
    // PUSH_SERVER_URL + "/game/push_" + APP_ID.
    static QString registrationUrl();

private:
    void registerToken(const QString &token);
    static void sendRegistration(QJsonObject fields, const QJsonValue &signedIn);
    void readLaunchTableId();

    bool m_listensForTokens = false;
};
