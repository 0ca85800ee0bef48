#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QJsonObject;

// The Protocol Buffers descriptions of one direction, as the handshake's
// "protos" delivers them, compiled once into tables. Nested types are looked
// up in the field's own "__messages", then under "message <type>" at the top
// level; a type found in neither has no encoding.
class ProtoDescriptions
{
public:
    enum class Option : quint8 { Required, Optional, Repeated };
    enum class Type : quint8 { UInt32, SInt32, Float, Double, String, Message, UInt64, SInt64 };

    struct Field
    {
        QString name;
        QString typeName;
        quint32 key = 0; // field number * 8 + wire type
        Option option = Option::Optional;
        Type type = Type::Message;
        int message = -1; // index of a nested type; -1 when unresolved
        bool isPacked() const { return type != Type::String && type != Type::Message; }
    };

    struct Message
    {
        std::vector<Field> fields;
        QHash<QString, int> byName;
        QHash<quint32, int> byTag; // from "__tags"
    };

    static constexpr int MaxNesting = 64;

    // Bad members (not objects, unknown options, bad tags) are dropped with a
    // warning; the rest stays usable.
    static ProtoDescriptions fromJson(const QJsonObject &protos);

    bool isEmpty() const { return m_top.isEmpty(); }
    // -1 when there is no description for the route.
    int indexOf(const QString &route) const { return m_top.value(route, -1); }
    const Message &message(int index) const { return m_messages[size_t(index)]; }

private:
    int compile(const QJsonObject &desc, int depth, std::vector<QHash<QString, int>> &nested);

    std::vector<Message> m_messages;
    QHash<QString, int> m_top;
};
