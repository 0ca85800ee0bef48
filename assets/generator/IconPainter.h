#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QPainter;

// The "icon_" pictures: glyphs on gold-rimmed medallions, or bare glyphs for
// the "_no_circle" names. Drawn at any size from one description.
class IconPainter
{
public:
    static QStringList names();
    static QImage icon(const QString &name, int size);
    // The wide background of the table action buttons.
    static QImage buttonBackground(int width, int height);
    // The lobby's wide "play now" button, as high as the size.
    static QImage playNowBanner(int height);
    // The chat strip's slide tab, as high as the size: "icon_chat_hide"
    // while the strip shows, "icon_chat_show" while it is away.
    static QImage chatTab(bool showing, int height);
    // A speech bubble on a medallion.
    static QImage chatBubble(int size);

private:
    static QImage medallionIcon(const QString &name, int size);
    // Draws the glyph of name in a 100 x 100 box.
    static bool glyph(QPainter &p, const QString &name);
};
