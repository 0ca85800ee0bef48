// The captures of Common, which draw widgets and graphics items.
#include "Common.h"

#include "support/Clock.h"
#include "views/stage/DisplayObject.h"
#include "views/stage/Stage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QWidget>
#include <cmath>

Q_LOGGING_CATEGORY(lcCapture, "keldora.capture")

namespace {

constexpr int CAPTURE_DELAY_MS = 200;
// The picture's height is not fixed but follows from the stage's proportions.
constexpr int SCREEN_WIDTH = 600;
constexpr int SCREEN_QUALITY = 40;
constexpr int GROUP_QUALITY = 85;

// Encodes in memory. A failure gives empty bytes, which the capture methods pass on, so a callback
// must be ready for them.
QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality)) {
        qCWarning(lcCapture) << "picture not encoded as JPEG";
        return QByteArray();
    }
    return bytes;
}

// Draws item and its visible descendants in stacking order; transform maps
// the item's coordinates into the picture.
void paintTree(QPainter &painter, QGraphicsItem *item, const QTransform &transform, qreal parentOpacity,
               const QPainterPath &clip, bool isRoot)
{
    // The root is drawn even when hidden, since it was asked for by name. Its opacity still
    // counts.
    if (!isRoot && !item->isVisible())
        return;
    const bool ignoresParent = item->flags() & QGraphicsItem::ItemIgnoresParentOpacity;
    // Opacities multiply down the tree: an item at 0.5 inside a parent at 0.5 is drawn at 0.25.
    const qreal opacity = (ignoresParent ? 1.0 : parentOpacity) * item->opacity();
    if (opacity <= 0)
        return;

    QPainterPath childClip = clip;
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape) {
        const QPainterPath own = transform.map(item->shape());
        childClip = clip.isEmpty() ? own : clip.intersected(own);
    }
    const bool childrenIgnoreOpacity = item->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren;
    const qreal childOpacity = childrenIgnoreOpacity ? parentOpacity : opacity;

    auto paintChild = [&](QGraphicsItem *child) {
        // The left transform applies first: child to item, then item to picture.
        paintTree(painter, child, child->itemTransform(item) * transform, childOpacity, childClip, false);
    };
    // Qt returns the children in stacking order. Those with a negative z value or the
    // behind-parent flag are drawn before the item itself and the others after it. The two loops
    // use opposite tests, so a child is drawn once.
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children)
        if (child->zValue() < 0 || (child->flags() & QGraphicsItem::ItemStacksBehindParent))
            paintChild(child);

    // Saved and restored so that whatever paint() changes on the painter does not reach the next
    // item.
    painter.save();
    // The clip is in picture coordinates, so it must be set before the item's transform is.
    if (!clip.isEmpty())
        painter.setClipPath(clip);
    painter.setTransform(transform);
    painter.setOpacity(opacity);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    painter.restore();

    for (QGraphicsItem *child : children)
        if (!(child->zValue() < 0 || (child->flags() & QGraphicsItem::ItemStacksBehindParent)))
            paintChild(child);
}

QImage whitePicture(int width, int height)
{
    // A side of 0 would give a null image that cannot be painted on, hence at least 1 by 1. JPEG
    // has no transparency, so uncovered parts show the white fill.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage drawGroup(QObject *group)
{
    if (auto *widget = qobject_cast<QWidget *>(group)) {
        QImage image = whitePicture(widget->width(), widget->height());
        QPainter painter(&image);
        widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    auto *item = qobject_cast<QGraphicsObject *>(group);
    // An object that is neither a widget nor a graphics object gives a null image, and the caller
    // then sends empty bytes.
    if (!item)
        return QImage();
    // A DisplayObject is captured from its origin at its own size, even if children reach outside
    // it. Other items are measured together with their children.
    QRectF box(QPointF(0, 0), QSizeF());
    if (auto *display = qobject_cast<DisplayObject *>(item))
        box.setSize(display->size());
    else
        box = item->boundingRect() | item->childrenBoundingRect();
    // Rounded up so that a partly covered last pixel is kept: 100.2 becomes 101.
    QImage image = whitePicture(int(std::ceil(box.width())), int(std::ceil(box.height())));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the box's top left corner to the picture's origin: a left edge at -10 shifts
    // everything right by 10.
    paintTree(painter, item, QTransform::fromTranslate(-box.left(), -box.top()), 1.0, QPainterPath(), true);
    return image;
}

} // namespace

void Common::screenCaptureToBytes(BytesCallback callBack)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        if (callBack)
            callBack(QByteArray());
        return;
    }
    Clock::callLater(app, CAPTURE_DELAY_MS, [callBack = std::move(callBack)] {
        // Looked up when the delay ends, so the capture shows the stage as it is then.
        Stage *stage = Stage::instance();
        QByteArray bytes;
        // The width is a divisor below, so a stage of zero width counts as no screen.
        if (stage && stage->width() > 0) {
            const double f = double(SCREEN_WIDTH) / stage->width();
            // For a stage of 960 by 540 the factor is 0.625 and the height 337.5, cut to 337.
            QImage picture = whitePicture(SCREEN_WIDTH, int(std::floor(stage->height() * f)));
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(f, f);
            painter.drawImage(QPoint(0, 0), stage->snapshot());
            // Painting must have ended before the picture is encoded.
            painter.end();
            bytes = jpeg(picture, SCREEN_QUALITY);
        } else {
            qCWarning(lcCapture) << "no screen to capture";
        }
        if (callBack)
            callBack(bytes);
    });
}

void Common::captureGroupToBytes(QObject *group, BytesCallback callBack)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        if (callBack)
            callBack(QByteArray());
        return;
    }
    // The group may be deleted during the delay, so it is held weakly. A group that was null from
    // the start takes the same path.
    Clock::callLater(app, CAPTURE_DELAY_MS, [target = QPointer<QObject>(group), callBack = std::move(callBack)] {
        QByteArray bytes;
        if (target) {
            const QImage image = drawGroup(target);
            if (!image.isNull())
                bytes = jpeg(image, GROUP_QUALITY);
        } else {
            qCWarning(lcCapture) << "group gone before its capture";
        }
        if (callBack)
            callBack(bytes);
    });
}
