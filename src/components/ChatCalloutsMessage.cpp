/*
 * Builds one of two contents in the constructor, chosen by isEmoticon(): a picture alone, or a
 * text label over a box. The members of the form not built stay null, so test them before use.
 */
#include "components/ChatCalloutsMessage.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

ChatCalloutsMessage::ChatCalloutsMessage(const QString &text, quint32 textColor, qreal fontSize, quint32 fillColor,
                                         qreal fillOpacity)
{
    const qreal r = CData::ratio;
    if (isEmoticon(text)) {
        emoticon = newImage(Assets::getTexture(text.left(9)), 80, 80);
        addChild(emoticon);
        return;
    }
    const qreal inset = 5 * r;
    box = new Box;
    box->setRadius(8, 8);
    box->setStroke(0x000000, 1);
    box->setFillColor(fillColor);
    box->setFillAlpha(fillOpacity);
    box->setLeft(0);
    box->setRight(0);
    box->setTop(0);
    box->setBottom(0);
    addChild(box);

    label = new Label(text);
    label->setFontSize(fontSize * r);
    label->setColor(textColor);
    label->setMaxDisplayedLines(4);
    // Text takes at most a quarter of the screen's width and four lines.
    label->setMaxWidth(CData::screenWidth / 4.0);
    label->setPos(inset, inset);
    addChild(label);
    // Measured last, after font and limits are set. With an inset of 10 pixels, a label of 100 by
    // 30 gives a callout of 120 by 50, and the box follows through its edges.
    setSize(label->width() + 2 * inset, label->height() + 2 * inset);
}

bool ChatCalloutsMessage::isEmoticon(const QString &text)
{
    // The first nine characters are the key, "smiley_" plus two more; an unknown key is shown as
    // plain text.
    return text.startsWith(QLatin1String("smiley_")) && V::mapper.contains(text.left(9));
}
