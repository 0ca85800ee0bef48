#pragma once

#include <QJsonValue>
#include <QString>

// A status report of the native push extension.
class PushExtensionEvent
{
public:
    static inline const QString TOKEN = QStringLiteral("token");
    static inline const QString TABLE_ID = QStringLiteral("table_id");

    // "token", "table_id" or any other code of the native side ("error"…).
    QString type;
    // The token, the table id or the native side's text.
    QString data;
    // Not read by the app.
    QJsonValue message;
};
