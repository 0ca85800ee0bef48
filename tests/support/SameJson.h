#pragma once

#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <cstring>

// Whether two JSON values are one and the same: kinds, integers apart from
// doubles, doubles to the bit, texts, and members in the same order. Every
// member is also looked up by its key in both, with the same outcome: members
// out of the order that Qt's lookup relies on fail that. (Qt's own reader
// keeps some keys where its lookup misses them, such as a key that begins
// with U+FEFF, so a miss in both counts as the same.)
inline bool sameJson(const QJsonValue &a, const QJsonValue &b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case QJsonValue::Bool:
        return a.toBool() == b.toBool();
    case QJsonValue::Double: {
        const QCborValue x = QCborValue::fromJsonValue(a);
        const QCborValue y = QCborValue::fromJsonValue(b);
        if (x.type() != y.type())
            return false;
        if (x.isInteger())
            return x.toInteger() == y.toInteger();
        const double p = x.toDouble();
        const double q = y.toDouble();
        return std::memcmp(&p, &q, sizeof p) == 0;
    }
    case QJsonValue::String:
        return a.toString() == b.toString();
    case QJsonValue::Array: {
        const QJsonArray x = a.toArray();
        const QJsonArray y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameJson(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        if (x.size() != y.size())
            return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (i.key() != j.key() || !sameJson(i.value(), j.value()))
                return false;
            const bool found = x.contains(i.key());
            if (found != y.contains(j.key()) || (found && !sameJson(x.value(i.key()), y.value(j.key()))))
                return false;
        }
        return true;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return true;
    }
    return false;
}
