#pragma once

#include <QImage>
#include <QStringList>

// The packaged promotional banners (700:143, drawn twice that size) and the
// lucky-gift wheel's banner, saved as JPEG under assets/.
class EventPainter
{
public:
    // File names under assets/event/.
    static QStringList bannerNames();
    static QImage banner(const QString &fileName);
    // 440:70, drawn twice that size.
    static QImage luckyGiftBanner();
};
