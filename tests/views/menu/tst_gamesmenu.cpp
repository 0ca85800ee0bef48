/*
 * Opens the menu of other games from a made-up remote configuration and checks its rows, the start
 * of an installed game, the install prompt and the closing of the menu. A fake launcher decides
 * which URL schemes the device knows and records what is opened and how often the app exits, so no
 * real program starts. A fake fetcher answers picture requests at once. The configuration is
 * global, so it is saved before the first test and put back after each one.
 */
#include "DialogOnTop.h"
#include "FakeAppLauncher.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "components/BorderedLabel.h"
#include "views/Dialog.h"
#include "views/menu/GameMenuItem.h"
#include "views/menu/GamesMenu.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {

// The picture address is built from the name, so a game called "bad" gets one ending in "bad.png",
// which the fetcher in init lets fail. The name is also part of the other texts, which lets a test
// tell from the text shown which field it came from.
QJsonObject game(const QString &name, const QJsonValue &published, const QString &scheme = "tienlen://",
                 const QString &store = "https://play.google.com/store/apps/details?id=vn.tienlen")
{
    return {{"name", name},
            {"avatar", "http://pictures.invalid/" + name + ".png"},
            {"published", published},
            {"desc", "Tải " + name},
            {"desc_installed", "Đã cài " + name},
            {"url_scheme", scheme},
            {"store_url", store},
            {"detail", "Cài đặt " + name + " từ cửa hàng?"}};
}

// This is a complete section; tests remove or replace single keys of it to see what the menu does
// without them.
QJsonObject otherGame(const QJsonArray &games)
{
    return {{"show", true},
            {"games_title", "Trò chơi khác"},
            {"games_avatar", "http://pictures.invalid/games.png"},
            {"games", games}};
}

DialogOnTop topDialog()
{
    return {};
}

} // namespace

class TestGamesMenu : public QObject
{
    Q_OBJECT
private slots:
    // The copy is taken once, before any test has touched the configuration.
    void initTestCase() { m_saved = Config::REMOTE_CONFIG; }
    void init()
    {
        m_launcher = std::make_unique<FakeAppLauncher>();
        // Pictures: ".png" names ending in "bad" fail, the others arrive at once.
        Assets::setFetcher([](const QString &url, QObject *, Assets::FetchDone done) {
            // The answer is given inside the call, so a picture has arrived or failed by the time
            // the request returns and no test has to wait for it.
            if (url.endsWith("bad.png"))
                done(false, {});
            else
                done(true, solidPng(Qt::darkCyan, 16));
        });
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        Assets::setFetcher({});
        Config::REMOTE_CONFIG = m_saved;
        m_launcher.reset();
        // The short wait runs the event loop, so objects due for deletion are gone before the next
        // test begins.
        QTest::qWait(5);
    }

    // What the configuration gives: title, rows.
    void configuration_data()
    {
        QTest::addColumn<QJsonValue>("other");
        QTest::addColumn<bool>("title");
        QTest::addColumn<int>("rows"); // -1: no list at all
        const QJsonArray two{game("Tiến lên", true), game("Mậu binh", false)};
        // A missing title and a null title are separate rows because JSON tells them apart; the
        // menu must leave the label out for both.
        QJsonObject noTitle = otherGame(two);
        noTitle.remove("games_title");
        QJsonObject nullTitle = otherGame(two);
        nullTitle["games_title"] = QJsonValue::Null;
        QJsonObject noAvatar = otherGame(two);
        noAvatar.remove("games_avatar");
        QJsonObject notAList = otherGame({});
        // A plain text in place of the array must be treated like an empty list, not as one game.
        notAList["games"] = "Tiến lên";
        QTest::newRow("complete") << QJsonValue(otherGame(two)) << true << 2;
        QTest::newRow("no title") << QJsonValue(noTitle) << false << 2;
        QTest::newRow("null title") << QJsonValue(nullTitle) << false << 2;
        // The list depends on the games picture too: without it there is no list, though two games
        // are given and the title still shows.
        QTest::newRow("no games picture") << QJsonValue(noAvatar) << true << -1;
        QTest::newRow("no games") << QJsonValue(otherGame({})) << true << -1;
        QTest::newRow("games not a list") << QJsonValue(notAList) << true << -1;
        // The number and the text are passed over, so three entries make one row.
        QTest::newRow("entries not records") << QJsonValue(otherGame({1, "x", game("Xì tố", true)})) << true << 1;
        QTest::newRow("no other games") << QJsonValue(QJsonValue::Undefined) << false << -1;
    }
    void configuration()
    {
        QFETCH(QJsonValue, other);
        QFETCH(bool, title);
        QFETCH(int, rows);
        StageFixture s(960, 540);
        // The key is removed first so that the last row really runs without it, whatever the
        // configuration held before.
        Config::REMOTE_CONFIG.remove("other_game");
        if (!other.isUndefined())
            Config::REMOTE_CONFIG["other_game"] = other;
        GamesMenu *m = open(s);
        QCOMPARE(m->titleLabel != nullptr, title);
        // The value -1 expects no list object at all. For the row count it is raised to 0, since
        // rows() is then empty.
        QCOMPARE(m->list != nullptr, rows >= 0);
        QCOMPARE(m->rows().size(), std::max(rows, 0));
        const qreal r = CData::ratio;
        QCOMPARE(m->size(), QSizeF(960, 540));
        // The panel is 400 units wide and sits at the right edge: with a ratio of 1 it starts at x
        // = 560, and the list in it is 396 wide and 480 high.
        QCOMPARE(m->panelGroup()->pos(), QPointF(960 - 400 * r, 0));
        if (title)
            QCOMPARE(m->titleLabel->text(), QStringLiteral("Trò chơi khác"));
        if (m->list) {
            QCOMPARE(m->list->size(), QSizeF(396 * r, 540 - 60 * r));
            // Without a title the list moves up to the top of the panel.
            if (!title)
                QCOMPARE(m->list->y(), 0.0);
        }
        if (QTest::currentDataTag() == QLatin1String("complete")) {
            // The clock is taken over just for the picture, to bring the panel to the end of its
            // fade-in without waiting.
            ManualTime t;
            Clock::advance(250);
            saveShot(s.stage.get(), "gamesmenu");
        }
    }

    // A row's caption and text, by the entry and the device.
    void rows_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QStringList>("installed"); // schemes the device opens
        QTest::addColumn<bool>("checkFails");
        QTest::addColumn<QString>("caption"); // "" : no button
        QTest::addColumn<QString>("text");
        // The device has the scheme, yet an unpublished game gets no button, so published is what
        // decides first.
        QTest::newRow("coming soon") << game("A", false) << QStringList{"tienlen"} << false << ""
                                     << "Sắp ra mắt";
        // The text "yes" does not count as published; the row is treated like false.
        QTest::newRow("published as text") << game("A", "yes") << QStringList{} << false << ""
                                           << "Sắp ra mắt";
        QTest::newRow("installed") << game("A", true) << QStringList{"tienlen"} << false << "Chơi Ngay"
                                   << "Đã cài A";
        QTest::newRow("not installed") << game("A", true) << QStringList{} << false << "Cài Đặt"
                                       << "Tải A";
        // A failing check counts as not installed, even though the scheme is there.
        QTest::newRow("check fails") << game("A", true) << QStringList{"tienlen"} << true << "Cài Đặt"
                                     << "Tải A";
        // In this row and the next two the device reports the scheme as installed, but the entry
        // must still be offered for installing and not for playing.
        QTest::newRow("file scheme is no game")
            << game("A", true, "file:///usr/bin/xterm") << QStringList{"file"} << false << "Cài Đặt"
            << "Tải A";
        QTest::newRow("command is no game")
            << game("A", true, "sh -c reboot") << QStringList{"sh"} << false << "Cài Đặt"
            << "Tải A";
        QTest::newRow("web page is no game")
            << game("A", true, "https://evil.example/") << QStringList{"https"} << false << "Cài Đặt"
            << "Tải A";
    }
    void rows()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QStringList, installed);
        QFETCH(bool, checkFails);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        StageFixture s(960, 540);
        // The launcher is set up before the menu opens, because a row settles its caption at that
        // moment.
        m_launcher->installedSchemes = QSet<QString>(installed.begin(), installed.end());
        m_launcher->checkFails = checkFails;
        Config::REMOTE_CONFIG["other_game"] = otherGame({entry});
        GamesMenu *m = open(s);
        QCOMPARE(m->rows().size(), 1);
        GameMenuItem *row = m->rows()[0];
        QCOMPARE(row->titleLabel->text(), QStringLiteral("A"));
        QCOMPARE(row->descriptionLabel->text(), text);
        // An empty caption in the data means that the row has no button at all, not a button
        // without text.
        QCOMPARE(row->button != nullptr, !caption.isEmpty());
        if (row->button)
            QCOMPARE(row->button->label->text(), caption);
        // It is not enough that the caption is right: the launcher must not even have been asked
        // about a file, command or web scheme.
        for (const QUrl &u : m_launcher->checked)
            QVERIFY2(u.scheme() == "tienlen", qPrintable(u.toString()));
    }

    void playStartsTheGameAndEndsTheApp()
    {
        StageFixture s(960, 540);
        // The address carries a query so that the test can see it reach the launcher unchanged.
        Config::REMOTE_CONFIG["other_game"] = otherGame({game("A", true, "tienlen://open?from=dovo")});
        GamesMenu *m = open(s);
        GameMenuItem *row = m->rows()[0];
        // No scheme is installed when the menu opens, so the row offers to install the game.
        QCOMPARE(row->button->label->text(), QStringLiteral("Cài Đặt"));
        // Installed after the menu was opened: the caption stays, the tap starts it.
        m_launcher->installedSchemes = {"tienlen"};
        settle();
        clickItem(s.stage.get(), row->button);
        // The tap asks the device again instead of going by the caption, so the game starts, the
        // app exits once and no install prompt appears.
        QCOMPARE(m_launcher->opened, QList<QUrl>{QUrl("tienlen://open?from=dovo")});
        QCOMPARE(m_launcher->exits, 1);
        QCOMPARE(row->button->label->text(), QStringLiteral("Cài Đặt"));
        QVERIFY(!CPopUp::hasPopUp());
    }

    void installPrompt_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("opened");
        QTest::newRow("store page") << "https://play.google.com/store/apps/details?id=vn.tienlen" << true
                                    << "https://play.google.com/store/apps/details?id=vn.tienlen";
        QTest::newRow("cancelled") << "https://play.google.com/store/apps/details?id=vn.tienlen" << false << "";
        // In this row and the next the prompt is accepted, but the store address is not a web
        // page, so nothing is opened.
        QTest::newRow("store as a file") << "file:///etc/passwd" << true << "";
        QTest::newRow("store as a scheme") << "market://details?id=x; rm -rf" << true << "";
    }
    void installPrompt()
    {
        QFETCH(QString, store);
        QFETCH(bool, accept);
        QFETCH(QString, opened);
        StageFixture s(960, 540);
        Config::REMOTE_CONFIG["other_game"] = otherGame({game("A", true, "tienlen://", store)});
        GamesMenu *m = open(s);
        QStringList log;
        // The log must stay empty to the end, which shows that the menu did not close behind the
        // prompt.
        m->addEventListener("hidden", [&](StageEvent &) { log << "hidden"; });
        settle();
        clickItem(s.stage.get(), m->rows()[0]->button);
        Dialog *d = topDialog();
        QVERIFY(d);
        QCOMPARE(d->currentState(), QStringLiteral("state_setupcancel"));
        QCOMPARE(d->message(), QStringLiteral("Cài đặt A từ cửa hàng?"));
        QCOMPARE(d->title(), QStringLiteral("Thông báo"));
        if (store.startsWith("https") && accept)
            saveShot(s.stage.get(), "gamesmenu_install");
        // The dialog's handlers are called directly, so the test does not depend on where its
        // buttons lie.
        if (accept)
            d->okButton_clickHandler();
        else
            d->close_clickHandler();
        QCOMPARE(m_launcher->opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
        // The app exits only when the store was opened; after a cancel or a refused address it
        // goes on running.
        QCOMPARE(m_launcher->exits, opened.isEmpty() ? 0 : 1);
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(!m->isClosing());
        QVERIFY(log.isEmpty());
    }

    void closesOnce_data()
    {
        QTest::addColumn<bool>("thenCloseIcon");
        QTest::newRow("two taps on the background") << false;
        QTest::newRow("background, then close icon") << true;
    }
    void closesOnce()
    {
        QFETCH(bool, thenCloseIcon);
        // The clock is made before the stage, so the stage is destroyed first when the test ends.
        ManualTime t;
        StageFixture s(960, 540);
        Config::REMOTE_CONFIG["other_game"] = otherGame({game("A", true), game("bad", true)});
        Group *screen = s->appRoot();
        // The menu deletes itself after closing, so a guarded pointer is used, which turns null
        // when that happens.
        QPointer<GamesMenu> m = new GamesMenu(screen);
        screen->addChild(m);
        m->show();
        Clock::advance(250);
        QStringList log;
        m->addEventListener("hidden", [&](StageEvent &) { log << "hidden"; });
        QPointer<GameMenuItem> row = m->rows()[0];
        // The first game's picture has arrived and must differ from the placeholder. Pixels are
        // compared here, while the check on the failed picture compares cache keys, which are
        // equal only if it is the very same pixmap.
        QVERIFY(row->picture->hasSource());
        QVERIFY(row->picture->source().toImage() != Assets::getTexture("avatar").toImage());
        // A picture that does not arrive leaves the placeholder.
        QCOMPARE(m->rows()[1]->picture->source().cacheKey(), Assets::getTexture("avatar").cacheKey());

        // The point lies near the left edge, outside the panel on the right, so the tap meets the
        // background.
        clickItem(s.stage.get(), m->background, {20, 20});
        QVERIFY(m->isClosing());
        // Pictures are let go as soon as closing begins, while the menu and its rows still exist.
        // The placeholder is shared through Assets and must survive this.
        QVERIFY(!m->closeIcon->hasSource());
        QVERIFY(!row->picture);
        QVERIFY(!Assets::getTexture("avatar").isNull());
        // The second tap comes while the menu is already closing and must not start another close.
        if (thenCloseIcon)
            clickItem(s.stage.get(), m->closeIcon);
        else
            clickItem(s.stage.get(), m->background, {20, 20});
        // Rows of a closing menu start nothing.
        clickItem(s.stage.get(), m->rows()[0]->button);
        QVERIFY(!CPopUp::hasPopUp());
        Clock::advance(250);
        // Two closing taps give a single "hidden" event, sent once the closing time has passed.
        QCOMPARE(log, QStringList{"hidden"});
        // The deletion needs a turn of the event loop, which the manual clock does not give.
        QTest::qWait(5);
        QVERIFY(!m);
        QCOMPARE(m_launcher->exits, 0);
    }

private:
    QJsonObject m_saved;
    std::unique_ptr<FakeAppLauncher> m_launcher;

    // The menu is returned while its panel is still fading in, so a test that clicks a row calls
    // settle first. That wait is in real time, because these tests run without a manual clock.
    GamesMenu *open(StageFixture &s)
    {
        auto *m = new GamesMenu(s->appRoot());
        s->appRoot()->addChild(m);
        m->show();
        return m;
    }
    // The panel's fade-in has ended.
    void settle() { QTest::qWait(260); }
};

QTEST_MAIN(TestGamesMenu)
#include "tst_gamesmenu.moc"
