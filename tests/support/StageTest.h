#pragma once

#include "CData.h"
#include "support/Clock.h"
#include "views/stage/AnimationClock.h"
#include "views/stage/Box.h"
#include "views/stage/DisplayObject.h"
#include "views/stage/Group.h"
#include "views/stage/Stage.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QGraphicsItem>
#include <QImage>
#include <QTest>
#include <memory>

// A shown stage of a given window size with the screen scale of that size.
struct StageFixture
{
    explicit StageFixture(int w = 800, int h = 480)
    {
        CData::screenWidth = w;
        CData::screenHeight = h;
        CData::ratio = CData::ratioDistance();
        stage = std::make_unique<Stage>();
        stage->resize(w, h);
        stage->show();
        QApplication::processEvents();
    }
    Stage *operator->() const { return stage.get(); }
    std::unique_ptr<Stage> stage;
};

// Manual time for delayed calls and tweens.
struct ManualTime
{
    ManualTime()
    {
        Clock::setManual(true);
        AnimationClock::setManual(true);
    }
    ~ManualTime()
    {
        AnimationClock::setManual(false);
        Clock::setManual(false);
    }
};

inline QPoint viewPointOf(Stage *stage, const QGraphicsItem *item, QPointF local = {-1, -1})
{
    if (local.x() < 0)
        local = item->boundingRect().center();
    return stage->mapFromScene(item->mapToScene(local));
}

// A press and release at the item's centre, through the view.
inline void clickItem(Stage *stage, const QGraphicsItem *item, QPointF local = {-1, -1})
{
    QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, viewPointOf(stage, item, local));
}

// Saves what the stage shows under $KELDORA_SCREENSHOT_DIR, cut to rect when given.
inline QString saveShot(Stage *stage, const QString &name, QRect rect = {})
{
    const QString dir = qEnvironmentVariable("KELDORA_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    QImage img = stage->snapshot();
    if (!rect.isNull())
        img = img.copy(rect.intersected(img.rect()));
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    img.save(path);
    return path;
}

// The two screens the table's pictures are made at: a phone's and the
// desktop window of 1280 x 720.
struct LookScreen
{
    const char *name;
    int w, h;
};
inline constexpr LookScreen TABLE_LOOK_SCREENS[] = {{"phone", 1920, 1080}, {"1280x720", 1280, 720}};

// A cloth-green box over the whole stage, under what comes after it.
inline Box *addCloth(Stage *stage)
{
    auto *cloth = new Box;
    cloth->setFillColor(0x1E5B3A);
    cloth->fillParent();
    stage->appRoot()->addChild(cloth);
    return cloth;
}

// A picture of one colour, as PNG bytes: side wide, and as high (or height).
inline QByteArray solidPng(const QColor &colour, int side = 40, int height = 0)
{
    QImage img(side, height > 0 ? height : side, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The first item of type T named name (any name when empty) below root, by
// the display tree (a child's QObject parent is not its display parent).
template <class T> T *findDisplay(const QGraphicsItem *root, const QString &name = {})
{
    for (QGraphicsItem *child : root->childItems()) {
        if (auto *t = qobject_cast<T *>(child->toGraphicsObject()); t && (name.isEmpty() || t->objectName() == name))
            return t;
        if (T *deeper = findDisplay<T>(child, name))
            return deeper;
    }
    return nullptr;
}
