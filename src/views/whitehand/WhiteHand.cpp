#include "views/whitehand/WhiteHand.h"

#include "CData.h"
#include "CPopUp.h"
#include "Config.h"
#include "V.h"
#include "components/BorderedLabel.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "views/Dialog.h"
#include "views/stage/StageEvent.h"

#include <QPointer>

WhiteHand::WhiteHand()
{
    setSize(600 * CData::ratio, 400 * CData::ratio);
    addEventListener(QStringLiteral("close"), [this](StageEvent &) { closeHandler(); });
}

void WhiteHand::initialize()
{
    BasicGroup::initialize();
    Clock::callLater(this, READY_DELAY_MS, [this] {
        m_ready = true;
        applyQueue();
    });
}

void WhiteHand::buttonCancel_clickHandler(StageEvent *)
{
    closeHandler();
    CPopUp::removePopUp(this, false);
}

void WhiteHand::closeHandler()
{
    if (m_closed)
        return;
    m_closed = true;
    if (V::whiteHand == this)
        V::whiteHand = nullptr;
    ServerLink::sendWhiteHand(EventBodies::whiteHandClose().body);
}

void WhiteHand::enqueueWhiteHandEvent(const QString &kind, const QJsonValue &body)
{
    m_queue.append({kind.toLower(), body});
    applyQueue();
}

void WhiteHand::applyQueue()
{
    if (!m_ready || m_applying)
        return;
    m_applying = true;
    QPointer<WhiteHand> self(this);
    while (self && !m_queue.isEmpty()) {
        const Entry entry = m_queue.takeFirst();
        apply(entry);
    }
    if (self)
        m_applying = false;
}

void WhiteHand::apply(const Entry &entry)
{
    const QJsonObject body = entry.body.toObject();
    if (entry.kind == QLatin1String("white hand")) {
        m_state = body;
    } else if (entry.kind == QLatin1String("white hand action") || entry.kind == QLatin1String("white hand changed")) {
        for (auto it = body.constBegin(); it != body.constEnd(); ++it)
            m_state.insert(it.key(), it.value());
    } else if (entry.kind == QLatin1String("white hand message")) {
        showMessage(body);
    }
}

void WhiteHand::showMessage(const QJsonObject &message)
{
    const QJsonValue t = message.value(QLatin1String("t"));
    const QJsonValue data = message.value(QLatin1String("data"));
    if (t == QJsonValue(WHITE_HAND_MESSAGE::INFO)) {
        Dialog::showInfoDialog(nullptr, JsonRead::text(data));
    } else if (t == QJsonValue(WHITE_HAND_MESSAGE::TEMPLATE)) {
        if (const auto text = templateMessage(data.toArray()))
            Dialog::showInfoDialog(nullptr, *text);
    } else if (t == QJsonValue(WHITE_HAND_MESSAGE::FLOATING)) {
        auto *label = new BorderedLabel(JsonRead::text(data.toObject().value(QLatin1String("m"))), 20 * CData::ratio,
                                        QStringLiteral("bold"), 0xFFFF00, 0x000000, 0.5);
        addChild(label);
        label->setPos((width() - label->width()) / 2, height() / 2);
        label->slideUp(this, 40 * CData::ratio);
    }
}

std::optional<QString> WhiteHand::templateMessage(const QJsonArray &data)
{
    if (data.isEmpty())
        return std::nullopt;
    const QJsonObject templates = Config::REMOTE_CONFIG.value(QLatin1String("minigames"))
                                      .toObject()
                                      .value(QLatin1String("white_hand"))
                                      .toObject()
                                      .value(QLatin1String("templates"))
                                      .toObject();
    const QJsonValue text = templates.value(JsonRead::text(data.first()));
    if (!text.isString())
        return std::nullopt;
    QString message = text.toString();
    for (qsizetype k = 1; k < data.size(); ++k)
        message.replace(QStringLiteral("{%1}").arg(k), JsonRead::text(data.at(k)));
    return message;
}
