// The event icons: drawn into a header row by place (badge numbers, the
// table rule of tid, sizes), beside the screen's own icons that stay; add,
// replace and remove one event; the tap's detail request and its texts.
#include "LobbySends.h"
#include "StageTest.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "events/GameEvent.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QJsonArray>
#include <QtTest>
#include <cmath>

namespace {
QJsonObject record(const QString &code, const QJsonObject &inumber = {}, const QJsonValue &tid = QJsonValue())
{
    QJsonObject e{{"code", code}, {"avatar", "http://pictures.test/" + code + ".png"}, {"inumber", inumber}};
    if (!tid.isUndefined() && !tid.isNull())
        e.insert("tid", tid);
    return e;
}

// The badge's number, "" without a badge.
QString badgeOf(DisplayObject *icon)
{
    for (DisplayObject *part : icon->displayChildren())
        if (auto *box = qobject_cast<Box *>(part))
            return findDisplay<Label>(box) ? findDisplay<Label>(box)->text() : QString("?");
    return {};
}

QStringList namesOf(DisplayObject *row)
{
    QStringList out;
    for (DisplayObject *child : row->displayChildren())
        out << child->name();
    return out;
}
} // namespace

class TestGameEvent : public QObject
{
    Q_OBJECT
    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    std::unique_ptr<LobbySends> sends;
    HGroup *row = nullptr;
    DisplayObject *help = nullptr;
    DisplayObject *dice = nullptr;
    GameEvent events;
    QStringList fetched;

    DisplayObject *icon(int i) const { return row->displayChildren().at(i); }

private slots:
    void initTestCase()
    {
        Assets::setFetcher([this](const QString &url, QObject *, Assets::FetchDone done) {
            fetched << url;
            // One picture arrives, the others fail.
            done(url.contains("daily"), solidPng(Qt::yellow));
        });
    }
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(1280, 720);
        sends = std::make_unique<LobbySends>();
        row = new HGroup;
        help = new Picture(Assets::getTexture("icon_help_no_circle"));
        help->setName("help");
        dice = new Picture(Assets::getTexture("bachthu_icon"));
        dice->setName("dice");
        row->addChild(help);
        row->addChild(dice);
        stage->stage->appRoot()->addChild(row);
        events = GameEvent();
        fetched.clear();
        CData::objTableInfo = QJsonObject{{"id", "t-6"}};
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        sends.reset();
        stage.reset();
        time.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void badgesByPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QJsonObject>("inumber");
        QTest::addColumn<QJsonValue>("tid");
        QTest::addColumn<QString>("badge");
        const QJsonObject counts{{"region", 3}, {"room", 0}, {"table", 4}};
        QTest::newRow("lobby") << "region" << counts << QJsonValue() << "3";
        QTest::newRow("rooms: 0 shows none") << "room" << counts << QJsonValue() << "";
        QTest::newRow("table, every table") << "table" << counts << QJsonValue() << "4";
        QTest::newRow("table, empty tid") << "table" << counts << QJsonValue("") << "4";
        QTest::newRow("table, this one") << "table" << counts << QJsonValue("t-6") << "4";
        QTest::newRow("table, another one") << "table" << counts << QJsonValue("t-7") << "";
        QTest::newRow("lobby ignores tid") << "region" << counts << QJsonValue("t-7") << "3";
        QTest::newRow("absent place") << "room" << QJsonObject{{"region", 2}} << QJsonValue() << "";
        QTest::newRow("number as text") << "region" << QJsonObject{{"region", "12"}} << QJsonValue() << "12";
        QTest::newRow("negative") << "region" << QJsonObject{{"region", -2}} << QJsonValue() << "";
    }
    void badgesByPlace()
    {
        QFETCH(QString, place);
        QFETCH(QJsonObject, inumber);
        QFETCH(QJsonValue, tid);
        QFETCH(QString, badge);
        events.setGameEventList({{"promo", record("promo", inumber, tid)}});
        events.renderList(row, place);
        QCOMPARE(namesOf(row), (QStringList{"event_promo", "help", "dice"}));
        DisplayObject *e = icon(0);
        const qreal side = std::floor((place == "region" ? 60 : 50) * CData::ratio);
        QCOMPARE(e->width(), side);
        QCOMPARE(e->height(), side);
        QCOMPARE(badgeOf(e), badge);
        if (!badge.isEmpty()) {
            // The badge sits at the icon's lower right corner.
            Box *box = findDisplay<Box>(e);
            QCOMPARE(box->width(), 20 * CData::ratio);
            QCOMPARE(box->x() + box->width(), side);
            QCOMPARE(box->y() + box->height(), side);
            QCOMPARE(box->fillColor(), 0xFF0000u);
        }
        QCOMPARE(fetched, QStringList{"http://pictures.test/promo.png"});
    }

    // Event icons go at the front, the screen's own icons stay as they were;
    // removed (null) entries draw nothing; a redraw replaces only the events.
    void renderKeepsOwnIcons()
    {
        events.setGameEventList({{"daily", record("daily", {{"region", 1}})},
                                 {"nap_the_x2", record("nap_the_x2")},
                                 {"gone", QJsonValue::Null}});
        events.renderList(row);
        QCOMPARE(row->numChildren(), 4);
        QCOMPARE(QSet<QString>({icon(0)->name(), icon(1)->name()}), (QSet<QString>{"event_daily", "event_nap_the_x2"}));
        QCOMPARE(icon(2), help);
        QCOMPARE(icon(3), dice);
        // The picture that arrived shows; a failed one leaves the icon blank.
        for (int i = 0; i < 2; ++i) {
            Picture *p = findDisplay<Picture>(icon(i));
            QCOMPARE(p->hasSource(), icon(i)->name() == "event_daily");
        }
        const DisplayObject *before = icon(0);
        events.renderList(row);
        QCOMPARE(row->numChildren(), 4);
        QVERIFY(icon(0) != before && icon(1) != before);
        QCOMPARE(icon(2), help);
        events.setGameEventList({});
        events.renderList(row);
        QCOMPARE(namesOf(row), (QStringList{"help", "dice"}));
    }

    void updateAndRemove()
    {
        events.setGameEventList({{"daily", record("daily", {{"region", 1}})}});
        events.renderList(row);
        DisplayObject *daily = icon(0);
        // A new code: one icon at the start, nothing else redrawn.
        events.updateOrAddEvent(record("tet_2025", {{"region", 9}}), row, "region");
        QCOMPARE(namesOf(row), (QStringList{"event_tet_2025", "event_daily", "help", "dice"}));
        QCOMPARE(icon(1), daily);
        QCOMPARE(badgeOf(icon(0)), QString("9"));
        // A known code: the record replaced and the whole row redrawn.
        events.updateOrAddEvent(record("daily", {{"region", 5}}), row, "region");
        QCOMPARE(row->numChildren(), 4);
        QVERIFY(!row->displayChildren().contains(daily));
        QCOMPARE(events.gameEventList().value("daily").toObject().value("inumber").toObject().value("region"),
                 QJsonValue(5));
        // A record without a code is dropped.
        events.updateOrAddEvent(QJsonObject{{"inumber", QJsonObject{{"region", 1}}}}, row, "region");
        QCOMPARE(events.gameEventList().size(), 2);

        // Removal of an icon in the row: gone, the entry null.
        events.removeEvent(QJsonObject{{"code", "tet_2025"}}, row);
        QVERIFY(!namesOf(row).contains("event_tet_2025"));
        QCOMPARE(events.gameEventList().value("tet_2025"), QJsonValue(QJsonValue::Null));
        // An icon that is not in this row: the entry stays and shows at the next redraw.
        auto *other = new HGroup;
        stage->stage->appRoot()->addChild(other);
        events.removeEvent(QJsonObject{{"code", "daily"}}, other);
        QVERIFY(events.gameEventList().value("daily").isObject());
        events.renderList(other);
        QCOMPARE(namesOf(other), QStringList{"event_daily"});
        // Unknown or already removed: nothing changes.
        events.removeEvent(QJsonObject{{"code", "nope"}}, row);
        events.removeEvent(QJsonObject{{"code", "tet_2025"}}, row);
        QCOMPARE(namesOf(row), (QStringList{"event_daily", "help", "dice"}));
        // A removed event added again is new: its icon alone goes in.
        events.updateOrAddEvent(record("tet_2025"), row, "region");
        QCOMPARE(namesOf(row).first(), QString("event_tet_2025"));
    }

    void detailTexts_data()
    {
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<QString>("shown");
        auto found = [](const QJsonValue &info, const QJsonValue &des) {
            return QJsonValue(
                QJsonObject{{"data", QJsonObject{{"s", true}, {"event", QJsonObject{{"info", info}, {"des", des}}}}}});
        };
        QTest::newRow("info and des") << found("Nạp thẻ x2", "Thẻ từ 50.000đ") << "Nạp thẻ x2\n\nThẻ từ 50.000đ";
        QTest::newRow("des alone") << found("", "Chỉ mô tả") << "Chỉ mô tả";
        QTest::newRow("info alone") << found("Chỉ luật", "") << "Chỉ luật";
        QTest::newRow("des missing") << found("Luật", QJsonValue()) << "Luật";
        QTest::newRow("not found") << QJsonValue(QJsonObject{{"data", QJsonObject{{"s", false}}}}) << QString();
        QTest::newRow("no event") << QJsonValue(QJsonObject{{"data", QJsonObject{{"s", true}}}}) << QString();
        QTest::newRow("no data") << QJsonValue(QJsonObject{{"code", 500}}) << QString();
    }
    // A tap asks for the whole code after "event_", underscores kept, under
    // the wait dialog; the reply takes the dialog down and shows the rules.
    void detailTexts()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(QString, shown);
        events.setGameEventList({{"nap_the_x2", record("nap_the_x2")}});
        events.renderList(row);
        clickItem(stage->stage.get(), icon(0));
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(sends->count("game event"), 1);
        QCOMPARE(sends->last("game event").body,
                 (QJsonObject{{"type", 8}, {"params", QJsonObject{{"code", "nap_the_x2"}}}}));
        sends->last("game event").reply(reply);
        QVERIFY(!V::isLoadingDialogShowing);
        auto *dialog = qobject_cast<Dialog *>(CPopUp::topPopUp());
        QCOMPARE(dialog != nullptr, !shown.isEmpty());
        if (dialog) {
            QCOMPARE(dialog->message(), shown);
            QCOMPARE(dialog->title(), QString("Thông báo"));
        }
    }

    // An icon of a map replaced since it was drawn still asks for its own code.
    void iconOutlivesItsMap()
    {
        auto *old = new GameEvent;
        old->setGameEventList({{"a_b_c", record("a_b_c")}});
        old->renderList(row);
        delete old;
        clickItem(stage->stage.get(), icon(0));
        QCOMPARE(sends->last("game event").body.value("params").toObject().value("code"), QJsonValue("a_b_c"));
    }
};

QTEST_MAIN(TestGameEvent)
#include "tst_gameevent.moc"
