#pragma once

// The offscreen screen the benchmarks draw on, their clocks and their paint count.

#include "CData.h"
#include "support/Clock.h"
#include "views/stage/AnimationClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>

inline constexpr int BENCH_WIDTH = 1280;
inline constexpr int BENCH_HEIGHT = 720;

// Offscreen, unless QT_QPA_PLATFORM names another platform (xcb, with a
// DISPLAY, for a real window). Before the application is made; prints which.
inline void benchPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::printf("platform: %s\n", qgetenv("QT_QPA_PLATFORM").constData());
}

// Sizes the screen and its ratio to 1280 x 720; a window given is sized and shown first.
inline void benchScreen(QWidget *window = nullptr)
{
    if (window) {
        window->resize(BENCH_WIDTH, BENCH_HEIGHT);
        window->show();
    }
    CData::screenWidth = BENCH_WIDTH;
    CData::screenHeight = BENCH_HEIGHT;
    CData::ratio = CData::ratioDistance();
}

// Both clocks on manual (stepped by Clock::advance) or back on the real time.
inline void manualClocks(bool manual)
{
    Clock::setManual(manual);
    AnimationClock::setManual(manual);
}

// Counts the paint events of the widget it filters.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// One frame as the app draws it: the change, then what it changed painted
// (a repaint() would paint the whole window). False when nothing was painted.
template <class Change> bool benchFrame(PaintCounter &painted, Change &&change)
{
    const int before = painted.paints;
    change();
    QCoreApplication::processEvents();
    return painted.paints != before;
}
