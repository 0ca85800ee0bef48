#pragma once

#include "views/base/BasicGroup.h"

class Box;
class Label;
class Picture;

// A speech callout over a seat at the table: an emoticon code shows as the
// emoticon's picture alone; any other text as plain text in a rounded box.
class ChatCalloutsMessage : public BasicGroup
{
    Q_OBJECT
public:
    explicit ChatCalloutsMessage(const QString &text, quint32 textColor = 0x000000, qreal fontSize = 24,
                                 quint32 fillColor = 0xFFFFFF, qreal fillOpacity = 0.6);

    // The text is an emoticon code: "smiley_" and a number that the
    // emoticon table knows, at its start.
    static bool isEmoticon(const QString &text);

    Picture *emoticon = nullptr;
    Box *box = nullptr;
    Label *label = nullptr;
};
