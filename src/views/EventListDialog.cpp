/*
 * Turns the event entries into clickable banners stacked in a scroller below the title. An
 * image_type of 0 takes the picture from the packaged resources through a cache that lasts for the
 * run; other entries load theirs by URL. Preparing the cache early pays off only when the pixel
 * sizes agree, so preparing and drawing both take the size from bannerSize(). The constructor
 * fixes the width, and initialize() then builds the list and measures it to choose the height.
 */
#include "views/EventListDialog.h"

#include "Assets.h"
#include "CData.h"
#include "support/JsonRead.h"
#include "views/Dialog.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcEventList, "keldora.events.list")

namespace {
constexpr qreal kTitleHeight = 50;
constexpr qreal kGap = 5;
constexpr qreal kEmptyHeight = 60;
} // namespace

QPixmap EventListDialog::packagedBanner(const QString &name, const QSize &size)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return {};
    // Decoded, and scaled to the size asked, once per run; a name that is not
    // packaged is remembered as such.
    static QHash<QString, QPixmap> decoded;
    // The size is part of the key, so one file may be held at several sizes: "a.png" at 700 by 143
    // is kept as "a.png@700x143", and without a size as "a.png".
    const QString key = size.isEmpty() ? name : name + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    const auto found = decoded.constFind(key);
    if (found != decoded.constEnd())
        return *found;
    QPixmap picture;
    Assets::getTextures();
    const QString path = PACKAGED_ROOT + name;
    if (QFile::exists(path)) {
        // Decoded straight at the size it is drawn at.
        QImageReader reader(path);
        if (!size.isEmpty())
            reader.setScaledSize(size);
        picture = QPixmap::fromImage(reader.read());
        if (picture.isNull())
            qCWarning(lcEventList) << "packaged banner does not decode:" << name << reader.errorString();
    }
    // Null pictures are stored too, so a missing or broken file is tried, and its warning logged,
    // once per key.
    decoded.insert(key, picture);
    return picture;
}

void EventListDialog::preparePackagedBanners()
{
    const QSize size = bannerSize(CData::screenWidth).toSize();
    // An entry whose type cannot be read counts as -1 and is skipped rather than taken for a
    // packaged one.
    for (const QJsonValue &entry : std::as_const(CData::eventList))
        if (JsonRead::integer(entry.toObject().value(QLatin1String("image_type"))).value_or(-1) == 0)
            packagedBanner(JsonRead::text(entry.toObject().value(QLatin1String("image_url"))), size);
}

// Keeps the 700 to 143 proportion in both cases. At a ratio of 1.5 the banner wants 1050 by 214.5;
// on a screen 1000 wide it becomes 1000 by about 204.3, which toSize() rounds to 1000 by 204.
QSizeF EventListDialog::bannerSize(qreal screenWidth)
{
    const qreal w = BANNER_WIDTH * CData::ratio;
    if (w <= screenWidth)
        return {w, BANNER_HEIGHT * CData::ratio};
    return {screenWidth, screenWidth * BANNER_HEIGHT / BANNER_WIDTH};
}

EventListDialog::EventListDialog()
{
    setWidth(std::min(BASE_WIDTH * CData::ratio, qreal(CData::screenWidth)));
}

Picture *EventListDialog::makeBanner(const QJsonObject &event)
{
    const QSizeF size = bannerSize(CData::screenWidth);
    auto *banner = new Picture;
    banner->setSize(size.width(), size.height());
    banner->setSmooth(true);
    banner->setHitWholeBox(true);
    banner->setButtonMode(true);
    const QString url = JsonRead::text(event.value(QLatin1String("image_url")));
    if (JsonRead::integer(event.value(QLatin1String("image_type"))).value_or(-1) == 0) {
        // Shared at the size it is drawn at, so that no banner scales it again.
        const QPixmap packaged = packagedBanner(url, size.toSize());
        if (packaged.isNull())
            qCWarning(lcEventList) << "event" << JsonRead::id(event.value(QLatin1String("code")))
                                   << "names no packaged banner; shown blank";
        banner->setSource(packaged);
    } else if (!url.isEmpty()) {
        Assets::ImageLoaderWithUrl(url, banner);
    }
    const QString info = JsonRead::text(event.value(QLatin1String("info")));
    // The text is captured by value because the handler outlives the event reference.
    banner->onClick([info] { Dialog::showInfoDialog(nullptr, info); }, banner);
    return banner;
}

void EventListDialog::initialize()
{
    BasicForm::initialize();
    const qreal r = CData::ratio;
    list = new VGroup;
    list->setGap(kGap * r);
    list->setHorizontalAlign(QStringLiteral("center"));
    list->setWidth(width());
    for (const QJsonValue &entry : std::as_const(CData::eventList)) {
        if (!entry.isObject())
            continue;
        Picture *banner = makeBanner(entry.toObject());
        list->addChild(banner);
        // Both lists grow together and skip the same entries, so one index fits a banner and its
        // event.
        banners.append(banner);
        events.append(entry.toObject());
    }
    const qreal top = kTitleHeight * r;
    const qreal content = banners.isEmpty() ? kEmptyHeight * r : list->measure().height();
    const qreal wanted = top + content + kGap * r;
    // The list's own height wins unless maxHeight() is smaller, but room for the title and an
    // empty list is kept. At ratio 1, a list measuring 439 wants 50 + 439 + 5 = 494; with a
    // maximum of 400 the pop-up is 400 high and the scroller gets 345. The height must be set
    // before the scroller is sized from it.
    setHeight(std::min(wanted, std::max(top + kEmptyHeight * r, maxHeight())));
    renderBasic(TITLE, nullptr, true);
    scroller = new Scroller;
    scroller->setPos(0, top);
    scroller->setSize(width(), height() - top - kGap * r);
    scroller->setContent(list);
    addChild(scroller);
}
