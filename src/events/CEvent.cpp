/*
 * Runs a chain of timed steps that drop event banners onto the current screen. A start arms one
 * step; when it fires, showRandomEventAtTop() arms the next and, away from the table, builds a
 * banner with makeBanner() and schedules its slide in, slide out and removal. The pending step is
 * the static s_step, shared by the whole class, while the timers of a banner belong to that
 * banner.
 */
#include "events/CEvent.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "V.h"
#include "base/BaseView.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Tween.h"
#include "views/table/Table.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {
// Lengths of the banner in pixels (not scaled).
constexpr qreal kRadius = 10;
constexpr qreal kBorder = 2;
constexpr qreal kTitleTop = 10;
constexpr qreal kTitleLeft = 12;
constexpr qreal kTitleBottom = 6;
constexpr qreal kTitleRight = 12;
constexpr qreal kCloseRight = 5;
// Base sizes.
constexpr qreal kTitleFont = 18;
constexpr qreal kCloseSize = 32;
} // namespace

// The object the steps are tied to, a child of the application. It is deleted with the
// application; the QPointer then turns null and the next call makes a new one.
QObject *CEvent::owner()
{
    static QPointer<QObject> holder;
    if (!holder)
        holder = new QObject(QCoreApplication::instance());
    return holder;
}

bool CEvent::isArmed()
{
    return s_step && s_step->isPending();
}

void CEvent::stop()
{
    if (s_step)
        s_step->cancel();
    s_step.clear();
}

// Cancels a pending step first, so two chains never run side by side.
void CEvent::arm()
{
    stop();
    s_step = Clock::callLater(owner(), INTERVAL_MS, [] { showRandomEventAtTop(); });
}

void CEvent::startShowEventAtTop()
{
    // A start while a step is pending leaves that step's time unchanged.
    if (!JsonTruth::isTruthy(Config::REMOTE_CONFIG.value(QStringLiteral("pop_down_event_list"))) || isArmed())
        return;
    arm();
}

void CEvent::showRandomEventAtTop()
{
    s_step.clear();
    QList<QJsonObject> events;
    for (const QJsonValue &e : std::as_const(CData::eventList))
        if (e.isObject())
            events.append(e.toObject());
    if (events.isEmpty())
        return;
    // Armed before the checks below, so a step that finds the player at the table or no screen
    // shows nothing but keeps the chain going. Only the empty list above ends it.
    arm();
    if (V::currentView == QLatin1String("TableView") && V::tableView)
        return;
    DisplayObject *screen = V::currentViewControl.data();
    if (!screen)
        return;
    // bounded() excludes its upper end: with 3 events the index is 0, 1 or 2. It needs a list that
    // is not empty, which the check above ensures.
    const QJsonObject event = events.at(int(QRandomGenerator::global()->bounded(qsizetype(events.size()))));
    BasicGroup *banner = makeBanner(event);
    banner->setPos(0, -OFFSET);
    screen->addChild(banner);
    // The banner owns its moves: it goes with the screen that holds it.
    Tween::to(banner, {{QStringLiteral("y"), 0.0}}, SLIDE_MS);
    // Both calls count from now: the slide out starts at 600 + 5000 = 5600 ms, and the removal
    // follows at 2 * 600 + 5000 = 6200 ms, when that slide has had its 600 ms.
    Clock::callLater(banner, SLIDE_MS + STAY_MS, [banner] {
        Tween::to(banner, {{QStringLiteral("y"), -OFFSET}}, SLIDE_MS);
    });
    Clock::callLater(banner, 2 * SLIDE_MS + STAY_MS, [banner] {
        banner->removeFromParent();
        banner->deleteLater();
    });
}

BasicGroup *CEvent::makeBanner(const QJsonObject &event)
{
    const qreal r = CData::ratio;
    const qreal width = CData::screenWidth;
    auto *banner = new BasicGroup;
    banner->setName(BANNER_NAME);
    banner->setIncludeInLayout(false);

    auto *title = new Label(JsonRead::text(event.value(QLatin1String("title"))));
    title->setName(QStringLiteral("title"));
    title->setFontSize(kTitleFont * r);
    title->setColor(0x000000);
    title->setVerticalAlign(QStringLiteral("middle"));
    title->setMaxDisplayedLines(1);
    // Margins are plain pixels but the close button scales: a screen 800 wide at ratio 1.5 leaves
    // 800 - 12 - 12 - 48 = 728. A very narrow screen gives 0, not a negative width.
    title->setWidth(std::max<qreal>(0, width - kTitleLeft - kTitleRight - kCloseSize * r));
    // The title sets the banner's height, so its font must be set before it is measured: text 22
    // high gives 10 + 22 + 6 = 38.
    const qreal height = kTitleTop + title->measure().height() + kTitleBottom;
    banner->setSize(width, height);

    auto *frame = new Box;
    frame->setFillColor(0xD5D8DE);
    frame->setStroke(0x391301, kBorder);
    frame->setRadius(kRadius, kRadius);
    frame->fillParent();
    frame->setMouseEnabled(false);
    banner->addChild(frame);

    title->setPos(kTitleLeft, kTitleTop);
    title->setHeight(height - kTitleTop - kTitleBottom);
    title->setHitWholeBox(true);
    title->setButtonMode(true);
    const QString info = JsonRead::text(event.value(QLatin1String("info")));
    // The click keeps its own copy of the text and needs neither the record nor the event list.
    title->onClick([info] { Dialog::showInfoDialog(nullptr, info); }, title);
    banner->addChild(title);

    Picture *close = BasicGroup::newImage(Assets::getTexture(QStringLiteral("icon_close")), kCloseSize, kCloseSize);
    close->setName(QStringLiteral("close"));
    close->setPos(width - kCloseRight - close->width(), (height - close->height()) / 2);
    close->setButtonMode(true);
    // Hidden at once; the slide out and the removal still follow.
    close->onClick([banner] { banner->setVisible(false); }, banner);
    banner->addChild(close);
    return banner;
}
