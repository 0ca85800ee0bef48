#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// The hello service's answer: whether this version may play (`s`), the texts
// of the update and maintenance dialogs, and the remote configuration of the
// whole app, which apply() copies into Config and Language.
class HelloReply
{
public:
    enum class Status {
        Ready,       // s 0 with settings
        NewVersion,  // s 1
        Maintenance, // s 2
        Unavailable, // any other s, an answer that is not a JSON object, s 0 without settings
    };

    static HelloReply parse(const QString &text);

    Status status() const { return m_status; }
    // The dialog text of s 1 and s 2 ("" when missing).
    QString message() const;
    // With s 1: the update cannot be put off.
    bool force() const;
    // `apk` when the system's browser may open it (http or https with a host).
    std::optional<QUrl> downloadAddress() const;
    // The answer carries a `config` object, so its settings can be applied.
    bool hasSettings() const;
    const QJsonObject &json() const { return m_json; }

    // Copies every setting of the answer, as received; a missing one leaves
    // its setting empty.
    void apply() const;

    // The request's query fields for an app of that version.
    static QJsonObject requestFields(const QString &version);

private:
    Status m_status = Status::Unavailable;
    QJsonObject m_json;
};
