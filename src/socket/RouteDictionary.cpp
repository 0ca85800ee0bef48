/*
 * Turns a JSON object into a two-way table of route texts and numbers, with one hash for each
 * direction and insert filling both.
 */
#include "socket/RouteDictionary.h"

#include "socket/PomeloLog.h"

#include <QJsonObject>
#include <cmath>

RouteDictionary RouteDictionary::fromJson(const QJsonObject &dict)
{
    RouteDictionary d;
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        // A value that is not a number reads as -1 and fails the range test; 2.5 passes the range
        // but not the floor test.
        const double v = it.value().toDouble(-1);
        if (!(v >= 1 && v <= 65535) || v != std::floor(v)) {
            qCWarning(lcPomelo) << "route dictionary: bad number for" << it.key();
            continue;
        }
        d.insert(it.key(), quint16(v));
    }
    return d;
}

void RouteDictionary::insert(const QString &route, quint16 code)
{
    if (m_routes.contains(code))
        qCWarning(lcPomelo) << "route dictionary: number" << code << "given twice";
    m_codes.insert(route, code);
    m_routes.insert(code, route);
}

const QString *RouteDictionary::route(quint16 code) const
{
    auto it = m_routes.constFind(code);
    return it == m_routes.constEnd() ? nullptr : &it.value();
}
