/*
 * Shows one remote picture on a full-screen form, asking the resizing service for a copy that fits
 * the space left; the two thumbnailUrl() overloads build the service address.
 */
#include "views/ImageViewer.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "views/stage/Picture.h"

#include <QLocale>
#include <QUrl>

ImageViewer::ImageViewer(const QString &pictureAddress)
{
    const qreal r = CData::ratio;
    setSize(CData::screenWidth, CData::screenHeight);
    renderBasic(QStringLiteral("Xem ảnh"), this, true);

    // On an 800 by 480 screen at ratio 1 the picture may take 780 by 410. Its centre lies 30 below
    // the middle, so at full height it spans 65 to 475 and leaves room for the title.
    const qreal maxWidth = CData::screenWidth - 20 * r;
    const qreal maxHeight = CData::screenHeight - 70 * r;
    image = new Picture;
    image->setSmooth(true);
    image->setMaxWidth(maxWidth);
    image->setMaxHeight(maxHeight);
    image->setHorizontalCenter(0);
    image->setVerticalCenter(30 * r);
    addChild(image);
    Assets::ImageLoaderWithUrl2(thumbnailUrl(pictureAddress, maxWidth, maxHeight), image);
}

namespace {

QString number(qreal v)
{
    // Writes the shortest text that reads back as the same number, so 780.0 becomes "780".
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// The picture's address travels as one parameter: its "&", "#" and "=" must
// not reach the service as separators.
QString withPicture(const QString &query, const QString &pictureAddress)
{
    // The query must already start with "?", since the picture is appended as a further parameter.
    return Config::THUMB_URL + query + QStringLiteral("&url=") +
           QString::fromLatin1(QUrl::toPercentEncoding(pictureAddress));
}

} // namespace

QString ImageViewer::thumbnailUrl(const QString &pictureAddress, qreal width, qreal height)
{
    return withPicture(QStringLiteral("?width=") + number(width) + QStringLiteral("&height=") + number(height),
                       pictureAddress);
}

QString ImageViewer::thumbnailUrl(const QString &pictureAddress, qreal height)
{
    return withPicture(QStringLiteral("?height=") + number(height), pictureAddress);
}
