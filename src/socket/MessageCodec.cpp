/*
 * Translates between message fields and bytes in two layers: the body (protobuf or JSON, chosen by
 * route) and the message around it (flag, id, route). Sending runs both through encodePackage(),
 * which adds the package header last. Receiving takes two calls: decode() splits the message and
 * leaves the body raw, then decodeBody() parses it by a route the caller supplies. Nothing is kept
 * between calls; the dictionary and descriptions come in as arguments.
 */
#include "socket/MessageCodec.h"

#include "socket/Base128.h"
#include "socket/JsonBodyReader.h"
#include "socket/PomeloLog.h"
#include "socket/PomeloPackage.h"
#include "socket/ProtoDescriptions.h"
#include "socket/ProtobufCodec.h"
#include "socket/RouteDictionary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

namespace {
// One-character routes are the common case; they are made once, over static
// characters, so that decoding them takes no allocation and copying them no
// reference count.
const QString *shortRoute(const uchar *p, qsizetype n)
{
    // The strings in the table point into this array instead of copying from it, so it has to be
    // static and built first. Entries 0 to 128 cover the ASCII characters plus U+0080.
    static const std::array<QChar, 129> chars = [] {
        std::array<QChar, 129> c;
        for (int i = 0; i < 129; ++i)
            c[size_t(i)] = QChar(i);
        return c;
    }();
    static const std::array<QString, 129> table = [] {
        std::array<QString, 129> t;
        for (size_t c = 0; c < 129; ++c)
            t[c] = QString::fromRawData(&chars[c], 1);
        return t;
    }();
    if (n == 1 && p[0] < 0x80)
        return &table[p[0]];
    // U+0080 is the one table entry that takes two bytes in UTF-8, C2 80. Everything else falls
    // through to null and is decoded by the caller.
    if (n == 2 && p[0] == 0xC2 && p[1] == 0x80)
        return &table[128];
    return nullptr;
}
} // namespace

bool MessageCodec::encode(PomeloMessage::Type type, quint32 id, const QString &route, QByteArrayView body,
                          const RouteDictionary &dict, QByteArray &out)
{
    const bool hasRoute = PomeloMessage::hasRoute(type);
    // Code 0 means the dictionary has no number for the route, which then travels as text.
    const quint16 code = hasRoute ? dict.code(route) : 0;
    QByteArray routeText;
    if (hasRoute && !code) {
        routeText = route.toUtf8();
        // The length has to fit in one byte and counts UTF-8 bytes, not characters: 130 characters
        // of two bytes each make 260 and are refused.
        if (routeText.size() > 255) {
            qCWarning(lcPomelo) << "route longer than 255 bytes:" << route.left(40);
            return false;
        }
    }
    // Room for the flag, an id of up to five base-128 bytes (32 bits at 7 per byte), and a route
    // length byte.
    out.reserve(out.size() + 1 + 5 + 1 + routeText.size() + body.size());
    // Bit 0 marks a numbered route and the type sits above it: a Push (3) with a dictionary code
    // gives 3 * 2 + 1 = 7.
    out.append(char((type << 1) | (code ? 1 : 0)));
    if (PomeloMessage::hasId(type))
        Base128::append(out, id);
    if (hasRoute) {
        if (code) {
            // High byte first, as decode() reads it: code 258 is written as 01 02.
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        } else {
            out.append(char(routeText.size()));
            out.append(routeText);
        }
    }
    out.append(body.data(), body.size());
    return true;
}

MessageCodec::Error MessageCodec::decode(QByteArrayView data, const RouteDictionary &dict, PomeloMessage &out)
{
    const auto *p = reinterpret_cast<const uchar *>(data.data());
    const uchar *end = p + data.size();
    if (p == end)
        return Error::Empty;
    const uchar flag = *p++;
    // The type field is three bits wide but only values up to Push exist, so flag 0x08 (type 4) is
    // refused here just like 0x10, which sets a high bit.
    if (flag & 0xF0 || ((flag >> 1) & 0x7) > PomeloMessage::Push)
        return Error::BadType;
    out.type = PomeloMessage::Type((flag >> 1) & 0x7);
    out.routeCompressed = flag & 1;
    out.id = 0;
    out.route.clear();
    if (PomeloMessage::hasId(out.type)) {
        quint64 id = 0;
        // Read into 64 bits so that an id above 32 bits is noticed instead of being cut down to a
        // wrong but plausible one.
        if (!Base128::read(p, end, id) || id > 0xFFFFFFFFu)
            return Error::BadId;
        out.id = quint32(id);
    }
    if (PomeloMessage::hasRoute(out.type)) {
        if (out.routeCompressed) {
            if (end - p < 2)
                return Error::Truncated;
            const quint16 code = quint16((p[0] << 8) | p[1]);
            p += 2;
            const QString *route = dict.route(code);
            if (!route)
                return Error::UnknownRoute;
            out.route = *route;
        } else {
            if (p == end)
                return Error::Truncated;
            const qsizetype n = *p++;
            if (end - p < n)
                return Error::Truncated;
            if (const QString *s = shortRoute(p, n))
                out.route = *s;
            else
                out.route = QString::fromUtf8(reinterpret_cast<const char *>(p), n);
            p += n;
        }
    }
    // The body is a view into data, not a copy, so it must not be used after those bytes are gone.
    // It may be empty.
    out.body = QByteArrayView(reinterpret_cast<const char *>(p), end - p);
    return Error::None;
}

bool MessageCodec::encodeBody(const QString &route, const QJsonObject &body, const ProtoDescriptions &protos,
                              QByteArray &out)
{
    // An index of -1 selects JSON, whether there are no descriptions at all or just none for this
    // route. Both directions must make the same choice for a body to be readable.
    const int desc = protos.isEmpty() ? -1 : protos.indexOf(route);
    if (desc >= 0)
        return ProtobufCodec::encode(protos, desc, body, out);
    out.append(QJsonDocument(body).toJson(QJsonDocument::Compact));
    return true;
}

std::optional<QJsonValue> MessageCodec::decodeBody(const QString &route, QByteArrayView body,
                                                   const ProtoDescriptions &protos)
{
    const int desc = protos.isEmpty() ? -1 : protos.indexOf(route);
    if (desc >= 0) {
        auto obj = ProtobufCodec::decode(protos, desc, body);
        if (!obj)
            return std::nullopt;
        return QJsonValue(*obj);
    }
    QString error;
    auto value = JsonBodyReader::read(body, &error);
    if (!value)
        qCWarning(lcPomelo) << "JSON body of" << route << "does not parse:" << error;
    return value;
}

bool MessageCodec::encodePackage(PomeloMessage::Type type, quint32 id, const QString &route, const QJsonObject &body,
                                 const RouteDictionary &dict, const ProtoDescriptions &protos, QByteArray &out)
{
    // Body and message are built in local buffers, so a failure in either step leaves out
    // untouched.
    QByteArray bytes;
    if (!encodeBody(route, body, protos, bytes))
        return false;
    QByteArray message;
    if (!encode(type, id, route, bytes, dict, message))
        return false;
    if (!PomeloPackage::encode(PomeloPackage::Data, message, out)) {
        qCWarning(lcPomelo) << "message on" << route << "too long for one package";
        return false;
    }
    return true;
}

const char *MessageCodec::errorText(Error e)
{
    switch (e) {
    case Error::None: return "no error";
    case Error::Empty: return "empty message";
    case Error::BadType: return "bad message flag";
    case Error::BadId: return "bad message id";
    case Error::Truncated: return "route past the end";
    case Error::UnknownRoute: return "route number without a dictionary entry";
    }
    return "unknown error";
}
