#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>
#include <QStringList>

class CTextInput;
class Group;
class Label;
class Picture;

// The table's chat strip at the bottom left: the last six chat lines, a
// one-line input that sends on its return key, the emoticon button, and a
// tab that slides the strip off the screen and back. A tap on the lines or
// on the emoticon button opens the full chat over the table.
class ChatMinimized : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int MAX_LINES = 6;
    static constexpr int MAX_CHARS = 156;
    static constexpr int SLIDE_MS = 400;
    static constexpr qreal BASE_WIDTH = 200;
    static constexpr qreal BASE_HEIGHT = 80;
    // From this many lines on the text grows upwards from the bottom edge.
    static constexpr int BOTTOM_ANCHOR_LINES = 4;

    ChatMinimized();

    // Fits the inner group to the strip's size and the input to its width
    // less 40.
    void updateSize();

    void showSystemMessage(const QString &text);
    // An emoticon code is not shown here.
    void showUserMessage(const QString &sender, const QString &text);

    // The one body of "send chat" for the strip and the full chat: {m}, and
    // while the table is the current screen its kind and id.
    static QJsonObject chatBody(const QString &text);
    // Sends "send chat" with the text, which is not blank.
    static void sendChat(const QString &text);
    // The text as one line: its line breaks become blanks.
    static QString oneLine(QString text);

    // Opens the full chat over the table; nothing unless the table shows.
    void openChatFull();
    // The slide tab was tapped.
    void showHideIcon_clickHandler();
    // True while the tab takes a tap (not during a slide).
    bool isTabArmed() const { return m_tabArmed; }
    bool isAnchoredAtBottom() const { return m_anchoredAtBottom; }

    QStringList messages;
    Group *groupChat = nullptr;
    Group *groupMessage = nullptr;
    Label *labelMessage = nullptr;
    Group *chatControl = nullptr;
    CTextInput *chatInput = nullptr;
    Picture *smileyButton = nullptr;
    Picture *showHideIcon = nullptr;
    bool isHidden = false;

protected:
    void initialize() override;

private:
    void chatInput_enterHandler();
    void setTab(bool hidden);
    void placeTab();

    bool m_tabArmed = true;
    bool m_anchoredAtBottom = false;
};
