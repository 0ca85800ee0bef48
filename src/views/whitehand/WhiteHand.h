#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <optional>

// The dice side-game pop-up. Pushed events wait in its queue and are applied
// in arrival order, from 0.3 s after the pop-up was built.
class WhiteHand : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int READY_DELAY_MS = 300;

    WhiteHand();

    // Closes the pop-up; closing tells the dice game the player left.
    void buttonCancel_clickHandler(class StageEvent *event = nullptr);

    // Queues a pushed event: "white hand" (the whole state), "white hand
    // action", "white hand changed", "white hand message".
    void enqueueWhiteHandEvent(const QString &kind, const QJsonValue &body);

    // The message of a template [key, argument 1, ...] from the remote
    // configuration, its "{1}", "{2}" ... replaced; none for an unknown key
    // or an empty list.
    static std::optional<QString> templateMessage(const QJsonArray &data);

    const QJsonObject &state() const { return m_state; }
    int pendingCount() const { return int(m_queue.size()); }

protected:
    void initialize() override;

private:
    struct Entry
    {
        QString kind;
        QJsonValue body;
    };
    void closeHandler();
    void applyQueue();
    void apply(const Entry &entry);
    void showMessage(const QJsonObject &message);

    bool m_closed = false;
    bool m_ready = false;
    bool m_applying = false;
    QList<Entry> m_queue;
    QJsonObject m_state;
};
