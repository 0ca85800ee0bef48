#include "views/stage/Stage.h"

#include "views/stage/Group.h"
#include "views/stage/NativeWidgetItem.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/ScaledPictures.h"
#include "views/stage/StageFonts.h"

#include <QGraphicsScene>
#include <QResizeEvent>

namespace {
// Turns null by itself when the stage it points to is destroyed.
QPointer<Stage> g_instance;
} // namespace

Stage::Stage(QWidget *parent) : QGraphicsView(parent), m_scaledPictures(std::make_unique<ScaledPictures>())
{
    StageFonts::load();
    auto *scene = new QGraphicsScene(this);
    // Items move all the time (tweens); an index costs more than it saves.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene->setBackgroundBrush(QColor(0xE2, 0xCB, 0x9F));
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With this alignment, a scene rectangle the size of the viewport and no anchors, scene
    // coordinates equal viewport pixels.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    // The painter is not restored between items, so an item should set the pen and brush it needs
    // before drawing.
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setMouseTracking(false);
    // The scene paints the background; the viewport need not fill first.
    viewport()->setAutoFillBackground(false);
    setCacheMode(QGraphicsView::CacheBackground);

    m_appRoot = new Group;
    m_appRoot->setObjectName(QStringLiteral("appRoot"));
    scene->addItem(m_appRoot);
    m_popUpLayer = new Group;
    m_popUpLayer->setObjectName(QStringLiteral("popUpLayer"));
    // Siblings are stacked by z, so this lifts the layer above appRoot, which keeps the default.
    // Values given to pop-ups count within the layer alone.
    m_popUpLayer->setZValue(1000);
    scene->addItem(m_popUpLayer);
    // Needed before fitScene, which calls it.
    m_popUps = new PopUpManager(this);
    g_instance = this;
    fitScene();
}

Stage::~Stage()
{
    // Native widgets are children of the viewport and go with it; their
    // stand-ins go with the scene.
    m_natives.clear();
}

Stage *Stage::instance()
{
    return g_instance.data();
}

Stage *Stage::of(const QGraphicsItem *item)
{
    if (!item || !item->scene())
        return nullptr;
    for (QGraphicsView *v : item->scene()->views())
        if (auto *s = qobject_cast<Stage *>(v))
            return s;
    return nullptr;
}

QImage Stage::snapshot()
{
    syncNatives();
    return grab().toImage();
}

void Stage::attachNative(NativeWidgetItem *item)
{
    if (!item || m_natives.contains(item))
        return;
    m_natives << item;
}

void Stage::detachNative(NativeWidgetItem *item)
{
    m_natives.removeAll(item);
    m_natives.removeAll(nullptr);
}

void Stage::syncNatives()
{
    m_natives.removeAll(nullptr);
    for (const auto &n : std::as_const(m_natives))
        if (n)
            n->syncGeometry();
}

void Stage::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitScene();
    emit stageResized(event->size());
}

void Stage::fitScene()
{
    const QSize vs = viewport()->size();
    scene()->setSceneRect(0, 0, vs.width(), vs.height());
    m_appRoot->setSize(vs.width(), vs.height());
    m_popUpLayer->setSize(vs.width(), vs.height());
    // Reads the layer's size, so it has to follow the setSize above.
    m_popUps->layerResized();
    syncNatives();
}
