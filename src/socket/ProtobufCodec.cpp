#include "socket/ProtobufCodec.h"

#include "socket/Base128.h"
#include "socket/PomeloLog.h"
#include "socket/ProtoDescriptions.h"

#include <QJsonArray>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
using Field = ProtoDescriptions::Field;
using Type = ProtoDescriptions::Type;
using Option = ProtoDescriptions::Option;

// --- encoding ---

std::optional<double> numberOf(const QJsonValue &v)
{
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

class Encoder
{
public:
    explicit Encoder(const ProtoDescriptions &p) : protos(p) {}

    bool message(int index, const QJsonObject &body, QByteArray &out, int depth)
    {
        if (depth > ProtoDescriptions::MaxNesting) {
            qCWarning(lcPomelo) << "protobuf: body nested too deeply";
            return false;
        }
        const ProtoDescriptions::Message &m = protos.message(index);
        for (auto it = body.begin(); it != body.end(); ++it) {
            const int fi = m.byName.value(it.key(), -1);
            if (fi < 0)
                continue;
            const QJsonValue value = it.value();
            if (value.isNull() || value.isUndefined())
                continue;
            const Field &f = m.fields[size_t(fi)];
            if (f.option != Option::Repeated) {
                if (!fits(f, value)) {
                    qCWarning(lcPomelo) << "protobuf: value of" << f.name << "does not fit its type" << f.typeName;
                    continue;
                }
                Base128::append(out, f.key);
                if (!write(f, value, out, depth))
                    return false;
                continue;
            }
            if (!value.isArray()) {
                qCWarning(lcPomelo) << "protobuf: repeated field" << f.name << "is not an array";
                continue;
            }
            const QJsonArray array = value.toArray();
            if (array.isEmpty())
                continue;
            if (!repeated(f, array, out, depth))
                return false;
        }
        return true;
    }

private:
    bool fits(const Field &f, const QJsonValue &v) const
    {
        switch (f.type) {
        case Type::UInt32:
        case Type::SInt32:
        case Type::Float:
        case Type::Double:
            return numberOf(v).has_value();
        case Type::String:
            return v.isString();
        case Type::Message:
            return f.message >= 0 && v.isObject();
        case Type::UInt64:
        case Type::SInt64:
            return false; // no value encoding of their own
        }
        return false;
    }

    bool repeated(const Field &f, const QJsonArray &array, QByteArray &out, int depth)
    {
        int good = 0;
        for (const QJsonValue &e : array)
            good += fits(f, e) ? 1 : 0;
        if (good != array.size())
            qCWarning(lcPomelo) << "protobuf: elements of" << f.name << "left out:" << array.size() - good;
        if (good == 0)
            return true;
        if (f.isPacked()) {
            Base128::append(out, f.key);
            Base128::append(out, quint64(good));
            for (const QJsonValue &e : array)
                if (fits(f, e))
                    write(f, e, out, depth);
            return true;
        }
        for (const QJsonValue &e : array) {
            if (!fits(f, e))
                continue;
            Base128::append(out, f.key);
            if (!write(f, e, out, depth))
                return false;
        }
        return true;
    }

    bool write(const Field &f, const QJsonValue &v, QByteArray &out, int depth)
    {
        switch (f.type) {
        case Type::UInt32: {
            double d = std::trunc(*numberOf(v));
            if (d < 0 || d > 4294967295.0) {
                qCWarning(lcPomelo) << "protobuf: uInt32 field" << f.name << "out of range:" << d;
                d = d < 0 ? 0 : 4294967295.0;
            }
            Base128::append(out, quint64(d));
            return true;
        }
        case Type::SInt32: {
            double d = std::trunc(*numberOf(v));
            if (d < -2147483648.0 || d > 2147483647.0) {
                qCWarning(lcPomelo) << "protobuf: int32 field" << f.name << "out of range:" << d;
                d = d < 0 ? -2147483648.0 : 2147483647.0;
            }
            const qint64 n = qint64(d);
            Base128::append(out, n < 0 ? quint64(-n) * 2 - 1 : quint64(n) * 2);
            return true;
        }
        case Type::Float: {
            const float x = float(*numberOf(v));
            char b[4];
            qToLittleEndian(x, b);
            out.append(b, 4);
            return true;
        }
        case Type::Double: {
            const double x = *numberOf(v);
            char b[8];
            qToLittleEndian(x, b);
            out.append(b, 8);
            return true;
        }
        case Type::String: {
            const QByteArray utf8 = v.toString().toUtf8();
            Base128::append(out, quint64(utf8.size()));
            out.append(utf8);
            return true;
        }
        case Type::Message: {
            QByteArray inner;
            if (!message(f.message, v.toObject(), inner, depth + 1))
                return false;
            Base128::append(out, quint64(inner.size()));
            out.append(inner);
            return true;
        }
        case Type::UInt64:
        case Type::SInt64:
            break;
        }
        return true;
    }

    const ProtoDescriptions &protos;
};

// --- decoding ---

class Decoder
{
public:
    explicit Decoder(const ProtoDescriptions &p) : protos(p) {}

    bool message(int index, const uchar *&p, const uchar *end, QJsonObject &out, int depth)
    {
        if (depth > ProtoDescriptions::MaxNesting)
            return fail("nested too deeply");
        const ProtoDescriptions::Message &m = protos.message(index);
        // Repeated members collect here and go into the object at the end.
        std::vector<std::pair<int, QJsonArray>> arrays;
        while (p < end) {
            quint64 key = 0;
            if (!Base128::read(p, end, key))
                return fail("bad field key");
            const int fi = m.byTag.value(quint32(key >> 3), -1);
            if (fi < 0 || (key >> 3) > 0xFFFFFFFFu)
                return fail("unknown field number");
            const Field &f = m.fields[size_t(fi)];
            if (f.option != Option::Repeated) {
                QJsonValue v;
                if (!value(f, p, end, v, depth))
                    return false;
                if (!v.isUndefined())
                    out.insert(f.name, v);
                continue;
            }
            QJsonArray *array = nullptr;
            for (auto &a : arrays)
                if (a.first == fi)
                    array = &a.second;
            if (!array)
                array = &arrays.emplace_back(fi, QJsonArray()).second;
            if (f.isPacked()) {
                quint64 count = 0;
                if (!Base128::read(p, end, count))
                    return fail("bad element count");
                if (f.type == Type::UInt64 || f.type == Type::SInt64)
                    continue; // no value encoding: the elements take no bytes
                if (count > quint64(end - p))
                    return fail("element count beyond the message");
                for (quint64 i = 0; i < count; ++i) {
                    QJsonValue v;
                    if (!value(f, p, end, v, depth))
                        return false;
                    array->append(v);
                }
            } else {
                QJsonValue v;
                if (!value(f, p, end, v, depth))
                    return false;
                if (!v.isUndefined())
                    array->append(v);
            }
        }
        for (auto &a : arrays)
            out.insert(m.fields[size_t(a.first)].name, a.second);
        return true;
    }

private:
    bool value(const Field &f, const uchar *&p, const uchar *end, QJsonValue &out, int depth)
    {
        quint64 n = 0;
        switch (f.type) {
        case Type::UInt32:
            if (!Base128::read(p, end, n))
                return fail("bad number");
            out = double(n);
            return true;
        case Type::SInt32:
            if (!Base128::read(p, end, n))
                return fail("bad number");
            out = (n & 1) ? -double((n + 1) / 2) : double(n / 2);
            return true;
        case Type::Float: {
            if (end - p < 4)
                return fail("float past the end");
            out = double(qFromLittleEndian<float>(p));
            p += 4;
            return true;
        }
        case Type::Double: {
            if (end - p < 8)
                return fail("double past the end");
            out = qFromLittleEndian<double>(p);
            p += 8;
            return true;
        }
        case Type::String:
            if (!Base128::read(p, end, n))
                return fail("bad string length");
            if (n > quint64(end - p))
                return fail("string past the end");
            out = QString::fromUtf8(reinterpret_cast<const char *>(p), qsizetype(n));
            p += n;
            return true;
        case Type::Message: {
            if (f.message < 0) {
                out = QJsonValue(QJsonValue::Undefined); // unknown type: no bytes of its own
                return true;
            }
            if (!Base128::read(p, end, n))
                return fail("bad message length");
            if (n > quint64(end - p))
                return fail("nested message past the end");
            if (n == 0) {
                out = false;
                return true;
            }
            const uchar *sub = p;
            const uchar *subEnd = p + n;
            QJsonObject inner;
            if (!message(f.message, sub, subEnd, inner, depth + 1))
                return false;
            p = subEnd;
            out = inner;
            return true;
        }
        case Type::UInt64:
        case Type::SInt64:
            out = QJsonValue(QJsonValue::Undefined);
            return true;
        }
        return false;
    }

    bool fail(const char *why)
    {
        qCWarning(lcPomelo) << "protobuf: cannot decode body:" << why;
        return false;
    }

    const ProtoDescriptions &protos;
};
} // namespace

bool ProtobufCodec::encode(const ProtoDescriptions &protos, int message, const QJsonObject &body, QByteArray &out)
{
    const qsizetype start = out.size();
    if (Encoder(protos).message(message, body, out, 0))
        return true;
    out.truncate(start);
    return false;
}

std::optional<QJsonObject> ProtobufCodec::decode(const ProtoDescriptions &protos, int message, QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    QJsonObject out;
    if (!Decoder(protos).message(message, p, p + bytes.size(), out, 0))
        return std::nullopt;
    return out;
}
