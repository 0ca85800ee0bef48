/*
 * Drives a desktop shell with real windows and counts its activated and deactivated signals. The
 * active state follows the one window given to attach: showing it activates the shell, minimising
 * or hiding it deactivates, and focus moving to another window changes nothing. The spies are
 * connected before attach, so a signal sent from within that call is counted too.
 */
#include "platform/DesktopAppShell.h"
#include "platform/DesktopPlatform.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

class TestDesktopAppShell : public QObject
{
    Q_OBJECT
private slots:
    void frontAndBackgroundFollowTheWindow()
    {
        DesktopAppShell shell;
        QSignalSpy activated(&shell, &AppShell::activated);
        QSignalSpy deactivated(&shell, &AppShell::deactivated);
        QWindow window;
        window.resize(320, 200);
        shell.attach(&window);
        QVERIFY(!shell.isActive());
        QCOMPARE(activated.count(), 0);

        window.show();
        QTRY_COMPARE(activated.count(), 1);
        QVERIFY(shell.isActive());

        // Another window taking the focus is no background.
        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        // A signal that must not come can't be waited for, so the event loop runs for 20 ms to let
        // a wrong one arrive.
        QTest::qWait(20);
        QCOMPARE(deactivated.count(), 0);

        window.showMinimized();
        QTRY_COMPARE(deactivated.count(), 1);
        QVERIFY(!shell.isActive());
        window.showNormal();
        QTRY_COMPARE(activated.count(), 2);
        window.hide();
        QTRY_COMPARE(deactivated.count(), 2);
        QCOMPARE(activated.count(), 2);
    }

    void attachingAShownWindowActivatesAtOnce()
    {
        QWindow window;
        window.resize(320, 200);
        window.show();
        DesktopAppShell shell;
        QSignalSpy activated(&shell, &AppShell::activated);
        shell.attach(&window);
        // Compared without a wait: for a window already visible, attach itself has to emit the
        // signal.
        QCOMPARE(activated.count(), 1);
        shell.setKeepAwake(true);
        QVERIFY(shell.keepAwake());
        shell.attach(nullptr);
        window.hide();
        QTest::qWait(10);
        // Detaching freezes the last state, so the hide no longer counts.
        QVERIFY(shell.isActive()); // no longer watched
    }

    void desktopPlatformHasOneShell()
    {
        DesktopPlatform platform;
        QVERIFY(platform.appShell());
        QCOMPARE(platform.appShell(), platform.appShell());
    }
};

QTEST_MAIN(TestDesktopAppShell)
#include "tst_desktopappshell.moc"
