#include "socket/ProtoDescriptions.h"

#include "socket/PomeloLog.h"

#include <QJsonObject>
#include <cmath>

namespace {
bool typeFromName(const QString &name, ProtoDescriptions::Type &type, int &wire)
{
    using T = ProtoDescriptions::Type;
    struct Row { const char *name; T type; int wire; };
    static const Row rows[] = {
        {"uInt32", T::UInt32, 0}, {"int32", T::SInt32, 0}, {"sInt32", T::SInt32, 0},
        {"float", T::Float, 5},   {"double", T::Double, 1}, {"string", T::String, 2},
        {"uInt64", T::UInt64, 2}, {"sInt64", T::SInt64, 2},
    };
    for (const Row &r : rows) {
        if (name == QLatin1String(r.name)) {
            type = r.type;
            wire = r.wire;
            return true;
        }
    }
    type = T::Message;
    wire = 2;
    return false;
}

bool optionFromName(const QString &name, ProtoDescriptions::Option &option)
{
    using O = ProtoDescriptions::Option;
    if (name == QLatin1String("required"))
        option = O::Required;
    else if (name == QLatin1String("optional"))
        option = O::Optional;
    else if (name == QLatin1String("repeated"))
        option = O::Repeated;
    else
        return false;
    return true;
}

constexpr double MaxTag = (1 << 29) - 1;
} // namespace

ProtoDescriptions ProtoDescriptions::fromJson(const QJsonObject &protos)
{
    ProtoDescriptions d;
    std::vector<QHash<QString, int>> nested;
    for (auto it = protos.begin(); it != protos.end(); ++it) {
        if (!it.value().isObject()) {
            qCWarning(lcPomelo) << "protos: description of" << it.key() << "is not an object";
            continue;
        }
        d.m_top.insert(it.key(), d.compile(it.value().toObject(), 0, nested));
    }
    // Resolve nested types once every description is known; a type may name
    // its own description.
    static const QString prefix = QStringLiteral("message ");
    for (size_t i = 0; i < d.m_messages.size(); ++i) {
        for (Field &f : d.m_messages[i].fields) {
            if (f.type != Type::Message)
                continue;
            f.message = nested[i].value(f.typeName, -1);
            if (f.message < 0)
                f.message = d.m_top.value(prefix + f.typeName, -1);
            if (f.message < 0)
                qCWarning(lcPomelo) << "protos: unknown type" << f.typeName << "of field" << f.name;
        }
    }
    return d;
}

int ProtoDescriptions::compile(const QJsonObject &desc, int depth, std::vector<QHash<QString, int>> &nested)
{
    const int index = int(m_messages.size());
    m_messages.emplace_back();
    nested.emplace_back();

    QHash<QString, int> inner;
    const QJsonObject subs = desc.value(QLatin1String("__messages")).toObject();
    if (!subs.isEmpty() && depth >= MaxNesting) {
        qCWarning(lcPomelo) << "protos: descriptions nested too deeply";
    } else {
        for (auto it = subs.begin(); it != subs.end(); ++it) {
            if (it.value().isObject())
                inner.insert(it.key(), compile(it.value().toObject(), depth + 1, nested));
            else
                qCWarning(lcPomelo) << "protos: nested description" << it.key() << "is not an object";
        }
    }

    Message m;
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const QString &name = it.key();
        if (name == QLatin1String("__messages") || name == QLatin1String("__tags"))
            continue;
        const QJsonObject spec = it.value().toObject();
        Field f;
        f.name = name;
        f.typeName = spec.value(QLatin1String("type")).toString();
        const double tag = spec.value(QLatin1String("tag")).toDouble(-1);
        int wire = 2;
        if (!optionFromName(spec.value(QLatin1String("option")).toString(), f.option) || f.typeName.isEmpty()
            || !(tag >= 1 && tag <= MaxTag) || tag != std::floor(tag)) {
            qCWarning(lcPomelo) << "protos: bad field" << name;
            continue;
        }
        typeFromName(f.typeName, f.type, wire);
        f.key = (quint32(tag) << 3) | quint32(wire);
        m.byName.insert(name, int(m.fields.size()));
        m.fields.push_back(std::move(f));
    }

    const QJsonObject tags = desc.value(QLatin1String("__tags")).toObject();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        bool ok = false;
        const uint tag = it.key().toUInt(&ok);
        const int field = m.byName.value(it.value().toString(), -1);
        if (!ok || tag == 0 || tag > MaxTag || field < 0) {
            qCWarning(lcPomelo) << "protos: bad tag entry" << it.key();
            continue;
        }
        m.byTag.insert(tag, field);
    }

    m_messages[size_t(index)] = std::move(m);
    nested[size_t(index)] = std::move(inner);
    return index;
}
