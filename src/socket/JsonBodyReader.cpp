#include "socket/JsonBodyReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QtCore/private/qcborvalue_p.h>
#include <QtCore/private/qjson_p.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <simdjson.h>
#include <string>
#include <vector>

// Qt's reader builds each object or array as one QCborContainerPrivate: a list
// of elements and one byte buffer holding the texts, with an object's members
// sorted by key, the last of equal keys kept. The values written here are laid
// out the same way, each container with its exact sizes reserved, so that an
// object costs three allocations whatever its size.

namespace {
namespace dom = simdjson::dom;
using QtCbor::Element;

// Texts above this length go to Qt's reader: simdjson needs about 14 bytes of
// working memory per byte of text.
constexpr size_t FastLimit = 1024 * 1024;
// The parser's memory is kept between bodies up to this length of text.
constexpr size_t KeptCapacity = 256 * 1024;
// The server's bodies nest a few levels; texts of more than 64 levels go to
// Qt's reader (its limit is 1024), which keeps this reader's recursion short.
// simdjson counts the document as a level of its own.
constexpr size_t MaxDepth = 64 + 1;

// The first and the last up to eight bytes of a text, read without a call.
Q_ALWAYS_INLINE quint64 headBits(const char *p, size_t n)
{
    quint64 w = 0;
    if (n >= 8) {
        std::memcpy(&w, p, 8);
    } else if (n >= 4) {
        quint32 a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w = a | quint64(b) << 32;
    } else if (n > 0) {
        // Bytes 0, n/2 and n-1 are all three bytes of a text of three or less.
        w = uchar(p[0]) | quint64(uchar(p[n / 2])) << 8 | quint64(uchar(p[n - 1])) << 16;
    }
    return w;
}

Q_ALWAYS_INLINE bool isAscii(std::string_view s)
{
    const char *p = s.data();
    size_t n = s.size();
    quint64 bits = 0;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        bits |= w;
    }
    bits |= headBits(p, n);
    return (bits & 0x8080808080808080ull) == 0;
}

Q_ALWAYS_INLINE bool sameText(const char *a, const char *b, size_t n)
{
    if (n > 16)
        return std::memcmp(a, b, n) == 0;
    if (n >= 8)
        return headBits(a, 8) == headBits(b, 8) && headBits(a + n - 8, 8) == headBits(b + n - 8, 8);
    return headBits(a, n) == headBits(b, n);
}

// memcpy without a call for the short texts that most are.
Q_ALWAYS_INLINE void copyText(char *to, const char *from, size_t n)
{
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Qt turns a text kept as UTF-8 back without a leading U+FEFF, but keeps it
// in a text it has unescaped: which of the two a text was, is lost here.
bool beginsWithFeff(std::string_view s)
{
    return s.size() >= 3 && uchar(s[0]) == 0xEF && uchar(s[1]) == 0xBB && uchar(s[2]) == 0xBF;
}

// Bytes that one text takes in a container's buffer, as its writer aligns them.
qsizetype storedSize(size_t length)
{
    constexpr size_t align = alignof(QtCbor::ByteData);
    return qsizetype((sizeof(QtCbor::ByteData) + length + align - 1) & ~(align - 1));
}

// Qt keeps a number that is whole and fits 64 bits as an integer, whatever its
// spelling ("1.0", "1e2"), and any other as a double.
bool wholeNumber(double v, qint64 &out)
{
    constexpr double two63 = 9223372036854775808.0;
    if (!(v >= -two63 && v < two63))
        return false;
    out = qint64(v);
    return double(out) == v;
}

Element doubleElement(double v)
{
    qint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Element(bits, QCborValue::Double);
}

// Byte order of two keys, as Qt's reader orders ASCII keys.
int compareKeys(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return uchar(a[i]) < uchar(b[i]) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Writes a container's texts into its byte buffer, sized beforehand.
class TextWriter
{
public:
    TextWriter(QCborContainerPrivate *d, qsizetype bytes) : m_d(d)
    {
        if (bytes > 0) {
            d->data = QByteArray(bytes, Qt::Uninitialized);
            m_buf = d->data.data();
        }
    }
    ~TextWriter() { m_d->usedData += m_usedData; }
    Element text(std::string_view s, Element::ValueFlags flags)
    {
        const qsizetype offset = m_used;
        auto *b = new (m_buf + offset) QtCbor::ByteData;
        b->len = qsizetype(s.size());
        copyText(b->byte(), s.data(), s.size());
        m_used += storedSize(s.size());
        m_usedData += qsizetype(sizeof(QtCbor::ByteData) + s.size()); // as Qt's own writer counts
        return Element(offset, QCborValue::String, Element::HasByteData | flags);
    }

private:
    QCborContainerPrivate *m_d;
    char *m_buf = nullptr;
    qsizetype m_used = 0;
    qsizetype m_usedData = 0;
};

struct Field
{
    std::string_view key;
    dom::element value;
};

quint64 mixKey(quint64 h, std::string_view key)
{
    const size_t n = key.size();
    h ^= headBits(key.data(), n) + n;
    if (n > 8)
        h ^= headBits(key.data() + n - 8, 8) * 0x9E3779B97F4A7C15ull;
    return h * 0xFF51AFD7ED558CCDull + 1;
}

// The order by key of the members of objects whose keys came before in the
// same order: the server sends the same few shapes of record over and over.
class ShapeCache
{
public:
    const std::vector<quint32> *find(const std::vector<Field> &fields, quint64 hash) const
    {
        const Shape &s = m_shapes[hash % m_shapes.size()];
        if (s.hash != hash || s.lengths.size() != fields.size())
            return nullptr;
        size_t at = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string_view key = fields[i].key;
            if (s.lengths[i] != key.size() || !sameText(s.bytes.data() + at, key.data(), key.size()))
                return nullptr;
            at += key.size();
        }
        return &s.order;
    }
    void store(const std::vector<Field> &fields, quint64 hash, const std::vector<quint32> &order)
    {
        Shape &s = m_shapes[hash % m_shapes.size()];
        s.hash = hash;
        s.lengths.clear();
        s.bytes.clear();
        for (const Field &f : fields) {
            s.lengths.push_back(quint32(f.key.size()));
            s.bytes.append(f.key);
        }
        s.order = order;
    }

private:
    struct Shape
    {
        quint64 hash = 0;
        std::vector<quint32> lengths;
        std::string bytes;
        std::vector<quint32> order;
    };
    std::array<Shape, 64> m_shapes;
};

class Builder
{
public:
    Builder() : m_levels(MaxDepth + 1) {}
    // False: the text is left to Qt's reader.
    bool root(dom::element e, QJsonValue &out);

private:
    // Per depth: the members of the object being filled there and their
    // order. Sized once, so that a level stays in place while the levels below
    // it fill.
    struct Level
    {
        std::vector<Field> fields;
        std::vector<quint32> order;
    };

    bool value(dom::element e, Element &out, TextWriter &texts, size_t depth);
    bool fillObject(QCborContainerPrivate *d, dom::object o, size_t depth);
    bool fillArray(QCborContainerPrivate *d, dom::array a, size_t depth);
    // The members' order by key, the last of equal keys kept; false for a
    // key that is not ASCII.
    static bool order(Level &level);

    std::vector<Level> m_levels;
    ShapeCache m_shapes;
};

// Whether a value holds a number that reads as zero, which Qt's reader may
// refuse (see Builder::value).
bool holdsZero(dom::element e)
{
    switch (e.type()) {
    case dom::element_type::DOUBLE:
        return e.get_double().value_unsafe() == 0;
    case dom::element_type::ARRAY: {
        const dom::array a = e.get_array().value_unsafe();
        for (const dom::element v : a) {
            if (holdsZero(v))
                return true;
        }
        return false;
    }
    case dom::element_type::OBJECT: {
        const dom::object o = e.get_object().value_unsafe();
        for (const dom::key_value_pair kv : o) {
            if (holdsZero(kv.value))
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Qt's reader reads the values of the keys that a later equal key replaces,
// and refuses the text for what it refuses there: those values must hold
// nothing that it could refuse.
bool droppedReadAsQt(const std::vector<Field> &fields, const std::vector<quint32> &kept)
{
    std::vector<bool> keep(fields.size(), false);
    for (quint32 i : kept)
        keep[i] = true;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!keep[i] && holdsZero(fields[i].value))
            return false;
    }
    return true;
}

// A new container, owned by whoever holds the one reference taken here.
QCborContainerPrivate *newContainer()
{
    auto *d = new QCborContainerPrivate;
    d->ref.ref();
    return d;
}

bool Builder::root(dom::element e, QJsonValue &out)
{
    switch (e.type()) {
    case dom::element_type::OBJECT:
    case dom::element_type::ARRAY: {
        const bool isObject = e.type() == dom::element_type::OBJECT;
        const auto type = isObject ? QCborValue::Map : QCborValue::Array;
        QCborContainerPrivate *d = newContainer();
        // Held by a value from the start, so that leaving it half built frees
        // it and all it holds.
        const QCborValue value = QCborContainerPrivate::makeValue(type, -1, d, QCborContainerPrivate::MoveContainer);
        const bool ok = isObject ? fillObject(d, e.get_object().value_unsafe(), 1)
                                 : fillArray(d, e.get_array().value_unsafe(), 1);
        if (!ok)
            return false;
        out = QJsonPrivate::Value::fromTrustedCbor(value);
        return true;
    }
    case dom::element_type::STRING: {
        const std::string_view s = e.get_string().value_unsafe();
        if (beginsWithFeff(s))
            return false;
        out = QJsonValue(QString::fromUtf8(s.data(), qsizetype(s.size())));
        return true;
    }
    case dom::element_type::INT64:
        out = QJsonValue(qint64(e.get_int64().value_unsafe()));
        return true;
    case dom::element_type::UINT64:
        out = QJsonValue(double(e.get_uint64().value_unsafe()));
        return true;
    case dom::element_type::DOUBLE: {
        const double v = e.get_double().value_unsafe();
        qint64 n;
        if (v == 0)
            return false;
        out = wholeNumber(v, n) ? QJsonValue(n) : QJsonValue(v);
        return true;
    }
    case dom::element_type::BOOL:
        out = QJsonValue(e.get_bool().value_unsafe());
        return true;
    case dom::element_type::NULL_VALUE:
        out = QJsonValue(QJsonValue::Null);
        return true;
    }
    return false;
}

bool Builder::value(dom::element e, Element &out, TextWriter &texts, size_t depth)
{
    switch (e.type()) {
    case dom::element_type::STRING: {
        const std::string_view s = e.get_string().value_unsafe();
        if (isAscii(s)) {
            out = texts.text(s, Element::StringIsAscii);
            return true;
        }
        if (beginsWithFeff(s))
            return false;
        out = texts.text(s, Element::ValueFlags()); // UTF-8, as Qt keeps a text without escapes
        return true;
    }
    case dom::element_type::INT64:
        out = Element(qint64(e.get_int64().value_unsafe()), QCborValue::Integer);
        return true;
    case dom::element_type::UINT64:
        // Above the 64-bit integers: a double, as Qt reads it.
        out = doubleElement(double(e.get_uint64().value_unsafe()));
        return true;
    case dom::element_type::DOUBLE: {
        const double v = e.get_double().value_unsafe();
        // Zero is also what simdjson makes of a number too small for a double,
        // which Qt refuses: Qt's reader decides.
        if (v == 0)
            return false;
        qint64 n;
        out = wholeNumber(v, n) ? Element(n, QCborValue::Integer) : doubleElement(v);
        return true;
    }
    case dom::element_type::BOOL:
        out = Element(qint64(0), e.get_bool().value_unsafe() ? QCborValue::True : QCborValue::False);
        return true;
    case dom::element_type::NULL_VALUE:
        out = Element(qint64(0), QCborValue::Null);
        return true;
    case dom::element_type::OBJECT: {
        const dom::object o = e.get_object().value_unsafe();
        if (o.begin() == o.end()) {
            out = Element(qint64(0), QCborValue::Map); // Qt's empty object holds no container
            return true;
        }
        QCborContainerPrivate *child = newContainer();
        out = Element(child, QCborValue::Map);
        return fillObject(child, o, depth + 1);
    }
    case dom::element_type::ARRAY: {
        const dom::array a = e.get_array().value_unsafe();
        if (a.begin() == a.end()) {
            out = Element(qint64(0), QCborValue::Array);
            return true;
        }
        QCborContainerPrivate *child = newContainer();
        out = Element(child, QCborValue::Array);
        return fillArray(child, a, depth + 1);
    }
    }
    return false;
}

bool Builder::order(Level &level)
{
    const std::vector<Field> &fields = level.fields;
    std::vector<quint32> &o = level.order;
    o.clear();
    for (quint32 i = 0; i < quint32(fields.size()); ++i) {
        if (!isAscii(fields[i].key))
            return false; // Qt orders and compares such keys in ways of its own
        o.push_back(i);
    }
    // Stable, so that of equal keys the last one comes last.
    const auto less = [&](quint32 a, quint32 b) { return compareKeys(fields[a].key, fields[b].key) < 0; };
    if (o.size() <= 16) {
        for (size_t i = 1; i < o.size(); ++i) {
            const quint32 x = o[i];
            size_t j = i;
            for (; j > 0 && less(x, o[j - 1]); --j)
                o[j] = o[j - 1];
            o[j] = x;
        }
    } else {
        std::stable_sort(o.begin(), o.end(), less);
    }
    size_t kept = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        if (i + 1 < o.size() && fields[o[i]].key == fields[o[i + 1]].key)
            continue;
        o[kept++] = o[i];
    }
    o.resize(kept);
    return true;
}

bool Builder::fillObject(QCborContainerPrivate *d, dom::object o, size_t depth)
{
    if (depth >= m_levels.size())
        return false;
    Level &level = m_levels[depth];
    level.fields.clear();
    quint64 hash = 0;
    qsizetype bytes = 0; // of every member, also of a duplicate key left out
    for (const dom::key_value_pair kv : o) {
        level.fields.push_back({kv.key, kv.value});
        hash = mixKey(hash, kv.key);
        bytes += storedSize(kv.key.size());
        if (kv.value.type() == dom::element_type::STRING)
            bytes += storedSize(kv.value.get_string().value_unsafe().size());
    }
    // A known order is copied: objects further down may take its place in
    // the cache.
    if (const std::vector<quint32> *known = m_shapes.find(level.fields, hash)) {
        level.order = *known;
    } else {
        if (!order(level))
            return false;
        m_shapes.store(level.fields, hash, level.order);
    }
    const size_t count = level.order.size();
    if (count < level.fields.size() && !droppedReadAsQt(level.fields, level.order))
        return false;
    d->elements = QList<Element>(qsizetype(count) * 2);
    Element *out = d->elements.data();
    TextWriter texts(d, bytes);
    for (size_t i = 0; i < count; ++i) {
        const Field &f = level.fields[level.order[i]];
        out[2 * i] = texts.text(f.key, Element::StringIsAscii);
        if (!value(f.value, out[2 * i + 1], texts, depth))
            return false;
    }
    return true;
}

bool Builder::fillArray(QCborContainerPrivate *d, dom::array a, size_t depth)
{
    qsizetype count = 0;
    qsizetype bytes = 0;
    for (const dom::element e : a) {
        ++count;
        if (e.type() == dom::element_type::STRING)
            bytes += storedSize(e.get_string().value_unsafe().size());
    }
    d->elements = QList<Element>(count);
    Element *out = d->elements.data();
    TextWriter texts(d, bytes);
    for (const dom::element e : a) {
        if (!value(e, *out++, texts, depth))
            return false;
    }
    return true;
}

// One reader per thread: the parser keeps its working memory between bodies.
struct Reader
{
    dom::parser parser{FastLimit};
    Builder builder;
    bool ready = false;

    std::optional<QJsonValue> read(QByteArrayView text)
    {
        if (!ready) {
            if (parser.allocate(16 * 1024, MaxDepth) != simdjson::SUCCESS)
                return std::nullopt;
            ready = true;
        }
        std::optional<QJsonValue> result;
        const auto doc = parser.parse(text.data(), size_t(text.size()));
        QJsonValue value;
        if (!doc.error() && builder.root(doc.value_unsafe(), value))
            result = std::move(value);
        if (size_t(text.size()) > KeptCapacity) {
            parser = dom::parser(FastLimit);
            ready = false;
        }
        return result;
    }
};
} // namespace

std::optional<QJsonValue> JsonBodyReader::read(QByteArrayView text, QString *error)
{
    if (!text.isEmpty() && size_t(text.size()) <= FastLimit) {
        static thread_local Reader reader;
        if (auto value = reader.read(text))
            return value;
    }
    return readWithQt(text, error);
}

std::optional<QJsonValue> JsonBodyReader::readWithQt(QByteArrayView text, QString *error)
{
    const QByteArray raw = QByteArray::fromRawData(text.data(), text.size());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(raw, &err);
    if (err.error == QJsonParseError::NoError) {
        if (doc.isArray())
            return QJsonValue(doc.array());
        return QJsonValue(doc.object());
    }
    // A body may be a bare value ("true", 5, "text"): it is read as the one
    // element of an array.
    const QByteArray trimmed = raw.trimmed();
    if (!trimmed.isEmpty() && trimmed.front() != '{' && trimmed.front() != '[') {
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + trimmed + "]", &err);
        if (err.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return wrapped.array().first();
    }
    if (error)
        *error = err.errorString();
    return std::nullopt;
}
