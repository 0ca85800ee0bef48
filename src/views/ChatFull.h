#pragma once

#include "views/base/BasicGroup.h"

#include <QHash>
#include <QJsonValue>

class CTextInput;
class Group;
class Picture;
class Scroller;
class VGroup;

// The full chat over the table: the chat log as it was when the view opened,
// the emoticon picker, the quick phrases and an input with a send button.
// Whatever is sent closes the view first. It hears "close" when it is closed.
class ChatFull : public BasicGroup
{
    Q_OBJECT
public:
    struct Phrase
    {
        const char *text;
        int fontSize;
    };
    static constexpr int PHRASE_COUNT = 16;
    static const Phrase PHRASES[PHRASE_COUNT];
    static constexpr int MAX_CHARS = 156;
    static constexpr int PICKER_COLUMNS = 6;
    static constexpr int PICKER_ROWS = 3;
    static constexpr int HISTORY_FONT_SIZE = 18;
    static constexpr qreal HISTORY_PICTURE_SIZE = 56;
    // The history is scrolled to its end in at most this many passes.
    static constexpr int SCROLL_PASSES = 10;

    ChatFull() = default;

    // One entry of the chat log as a row of the history.
    static DisplayObject *historyRow(const QJsonValue &entry, qreal columnWidth);

    // The two digits of each emoticon code to the code.
    QHash<QString, QString> map;
    Scroller *chatContentScroller = nullptr;
    VGroup *chatContent = nullptr;
    Group *chatEmoticons = nullptr;
    Group *emoticons = nullptr;
    Scroller *templatesScroller = nullptr;
    Group *templates = nullptr;
    CTextInput *chatInput2 = nullptr;
    Picture *hideButton = nullptr;
    Picture *backButton = nullptr;

protected:
    void initialize() override;

private:
    void buildPicker(qreal barTop);
    void buildPhrases(qreal barTop);
    void buildHistory();
    void buildBar(qreal barTop);
    void scrollHistoryToEnd();
    void sendTyped();
    // Closes the view, then sends the text.
    static void send(const QString &text);
};
