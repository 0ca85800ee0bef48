#pragma once

#include <QHash>
#include <QString>

class QJsonObject;

// The handshake's route dictionary: route text <-> number (1 to 65535).
class RouteDictionary
{
public:
    // Entries whose number is not a whole number from 1 to 65535 are dropped
    // with a warning.
    static RouteDictionary fromJson(const QJsonObject &dict);

    void insert(const QString &route, quint16 code);
    // 0 when the route has no number.
    quint16 code(const QString &route) const { return m_codes.value(route, 0); }
    // Null when the number has no entry.
    const QString *route(quint16 code) const;
    bool isEmpty() const { return m_codes.isEmpty(); }
    qsizetype size() const { return m_codes.size(); }

private:
    QHash<QString, quint16> m_codes;
    QHash<quint16, QString> m_routes;
};
