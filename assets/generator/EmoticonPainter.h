#pragma once

#include <QImage>
#include <QStringList>

// The chat emoticons "smiley_NN": round faces, one expression each.
class EmoticonPainter
{
public:
    static QStringList codes();
    static QImage emoticon(const QString &code, int size);
};
