#pragma once

#include "views/base/BasicGroup.h"

#include <QStringList>

class CTextInput;
class Label;

// The table's small chat: the last six lines of the chat.
class ChatMinimized : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int MAX_LINES = 6;

    static constexpr qreal BASE_WIDTH = 200;
    static constexpr qreal BASE_HEIGHT = 80;

    ChatMinimized();

    // Takes its width and height again and fits its parts to them (the
    // input 40 narrower).
    void updateSize();

    void showSystemMessage(const QString &text);
    // An emoticon code is not shown here.
    void showUserMessage(const QString &sender, const QString &text);

    QStringList messages;
    Label *labelMessage = nullptr;
    // The chat strip's text input.
    CTextInput *chatInput = nullptr;
};
