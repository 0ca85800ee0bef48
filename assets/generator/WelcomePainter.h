#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The welcome screen's pictures: the start splash, the splash behind the
// sign-in panel (its scene moved left, clear of the panel) and the panel's
// own background.
class WelcomePainter
{
public:
    static QStringList names();
    // A null image for a name it does not draw.
    static QImage draw(const QString &name);

private:
    static QImage splash(bool forSignIn);
    static QImage loginForm();
};
