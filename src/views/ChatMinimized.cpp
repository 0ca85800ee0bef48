#include "views/ChatMinimized.h"

#include "CData.h"
#include "components/CTextInput.h"
#include "components/ChatCalloutsMessage.h"
#include "views/stage/Label.h"

ChatMinimized::ChatMinimized()
{
    setSize(BASE_WIDTH * CData::ratio, BASE_HEIGHT * CData::ratio);
    labelMessage = new Label(QStringLiteral("Chúc quý khách may mắn"));
    labelMessage->setColor(0xFFFFFF);
    labelMessage->setFontSize(10 * CData::ratio);
    labelMessage->setLeft(0);
    labelMessage->setRight(0);
    addChild(labelMessage);
    chatInput = new CTextInput;
    chatInput->setLeft(0);
    chatInput->setBottom(0);
    addChild(chatInput);
    updateSize();
}

void ChatMinimized::updateSize()
{
    const qreal r = CData::ratio;
    setSize(BASE_WIDTH * r, BASE_HEIGHT * r);
    chatInput->setWidth(width() - 40 * r);
}

void ChatMinimized::showSystemMessage(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    messages.append(line);
    while (messages.size() > MAX_LINES)
        messages.removeFirst();
    labelMessage->setText(messages.join(QLatin1Char('\n')));
}

void ChatMinimized::showUserMessage(const QString &sender, const QString &text)
{
    if (ChatCalloutsMessage::isEmoticon(text))
        return;
    showSystemMessage(sender + QStringLiteral(": ") + text);
}
