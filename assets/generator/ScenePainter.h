#pragma once

#include <QImage>
#include <QString>

// Every picture that is neither a card, an icon, a badge nor an emoticon:
// avatars, the lobby's houses, table buttons, prizes, top-up, dice and inbox.
class ScenePainter
{
public:
    // A null image for a name it does not draw.
    static QImage draw(const QString &name);

private:
    static QImage avatar(const QString &name, int size);
    static QImage house(const QString &name);
    static QImage prize(const QString &name);
    static QImage topup(const QString &name);
    static QImage dice(const QString &name);
    static QImage inbox(const QString &name);
    static QImage other(const QString &name);
};
