#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>

class Picture;
class Scroller;
class VGroup;

// The promotional events as a pop-up of banners, one per entry of
// CData::eventList as it stands when the pop-up is first shown, in list
// order; a tap on a banner shows that event's rules. The opener sets the
// most height it may take (setMaxHeight) before showing it.
class EventListDialog : public BasicForm
{
    Q_OBJECT
public:
    static constexpr qreal BASE_WIDTH = 710;
    static constexpr qreal BANNER_WIDTH = 700;
    static constexpr qreal BANNER_HEIGHT = 143;
    static inline const QString TITLE = QStringLiteral("Sự kiện");
    static inline const QString PACKAGED_ROOT = QStringLiteral(":/assets/event/");

    EventListDialog();

    // The packaged banner of that file name (at that size when given), or a
    // null picture: only a plain name (no folder, no "..") of a packaged
    // banner names one.
    static QPixmap packagedBanner(const QString &name, const QSize &size = {});
    // Decodes the packaged banners that CData::eventList names, at the size
    // they are drawn at, so that the pop-up opens without decoding them.
    static void preparePackagedBanners();
    // The banner's size on a screen of that width at the screen's ratio.
    static QSizeF bannerSize(qreal screenWidth);

    Scroller *scroller = nullptr;
    VGroup *list = nullptr;
    // The banners, in list order, and the events they show.
    QList<Picture *> banners;
    QList<QJsonObject> events;

protected:
    void initialize() override;

private:
    Picture *makeBanner(const QJsonObject &event);
};
