#include "StageTest.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "components/ChatCalloutsMessage.h"
#include "views/ChatCallouts.h"
#include "views/ChatFull.h"
#include "views/ChatMinimized.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"

#include <QtTest>

namespace {
QList<ChatCalloutsMessage *> calloutsOn(Table *table)
{
    QList<ChatCalloutsMessage *> out;
    for (DisplayObject *d : table->displayChildren())
        if (auto *c = qobject_cast<ChatCalloutsMessage *>(d))
            out << c;
    return out;
}
} // namespace

class TestChatCallouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    QPointer<Table> table;

private slots:
    void initTestCase() { V::initChatEmoticons(); }
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(960, 540);
        table = new Table;
        table->setSize(960, 540);
        (*stage)->appRoot()->addChild(table);
        V::tableView = table;
        V::currentView = "TableView";
        CData::models.match.accountPositions = {"me", "right", "top", "left"};
        CData::chatMessages = {};
        ChatCallouts::install();
    }
    void cleanup()
    {
        CData::showChatCallout = {};
        CData::showChatLine = {};
        V::tableView.clear();
        V::currentView.clear();
        stage.reset();
        time.reset();
    }

    void calloutStartsAndMovesBySeat_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("position");
        QTest::newRow("bottom") << "me" << 0;
        QTest::newRow("right") << "right" << 1;
        QTest::newRow("top") << "top" << 2;
        QTest::newRow("left") << "left" << 3;
    }
    void calloutStartsAndMovesBySeat()
    {
        QFETCH(QString, uid);
        QFETCH(int, position);
        CData::showUserChatMessage("Lan", "Đánh nhanh lên nào!", uid);
        const QList<ChatCalloutsMessage *> callouts = calloutsOn(table);
        QCOMPARE(callouts.size(), 1);
        ChatCalloutsMessage *c = callouts.first();
        const UserPlaying *seat = table->getUserByIndex(position);
        const qreal d = CData::ratioDistance();
        const qreal w = c->width();
        const QPointF starts[] = {{(960 - w) / 2, seat->y()},
                                  {960 - seat->width() / 2 - w, seat->y()},
                                  {(960 - w) / 2, seat->y() + seat->height() / 2},
                                  {seat->x() + seat->width() / 2, seat->y()}};
        const qreal moves[] = {-120 * d, -50 * d, 50 * d, -50 * d};
        QCOMPARE(c->pos(), starts[position]);
        QVERIFY(c->box && c->label && !c->emoticon);
        QCOMPARE(c->box->fillAlpha(), 1.0);
        QVERIFY(c->width() <= 960 / 4.0 + 10 * CData::ratio + 1);
        Clock::advance(ChatCallouts::MOVE_MS + 40);
        QCOMPARE(c->pos(), starts[position] + QPointF(0, moves[position]));
        if (position == 0)
            saveShot(stage->stage.get(), "chat_callout");
        QPointer<ChatCalloutsMessage> guard(c);
        Clock::advance(ChatCallouts::STAY_MS - 100);
        QVERIFY(table->containsChild(c));
        Clock::advance(200);
        QVERIFY(!table->containsChild(guard));
        // The line went to the small chat too.
        QCOMPARE(table->chatMinimized()->messages.last(), QString("Lan: Đánh nhanh lên nào!"));
    }

    // One emoticon test for the bubble, the strip and the history alike.
    void emoticonCodesInEveryView_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("picture");
        QTest::newRow("offered") << "smiley_01"
                                 << "smiley_01" << true;
        QTest::newRow("words after the code") << "smiley_01 xin chào"
                                              << "smiley_01" << true;
        QTest::newRow("known, no picture") << "smiley_05"
                                           << "smiley_05" << false;
        QTest::newRow("not offered, drawn") << "smiley_30"
                                            << "smiley_30" << true;
        QTest::newRow("unknown number") << "smiley_99"
                                        << "" << false;
        QTest::newRow("one digit") << "smiley_1x"
                                   << "" << false;
        QTest::newRow("capital S") << "Smiley_01"
                                   << "" << false;
        QTest::newRow("prefix alone") << "smiley_"
                                      << "" << false;
        QTest::newRow("short") << "smiley_3"
                               << "" << false;
    }
    void emoticonCodesInEveryView()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(bool, picture);
        const bool isCode = !code.isEmpty();
        const qreal r = CData::ratio;
        QCOMPARE(ChatCalloutsMessage::isEmoticon(text), isCode);

        CData::showUserChatMessage("Lan", text, "top");
        ChatCalloutsMessage *bubble = calloutsOn(table).value(0);
        QVERIFY(bubble);
        if (isCode) {
            QVERIFY(bubble->emoticon && !bubble->box && !bubble->label);
            QCOMPARE(bubble->emoticon->hasSource(), picture);
            QCOMPARE(bubble->emoticon->size(), QSizeF(80 * r, 80 * r));
            QCOMPARE(bubble->size(), QSizeF(80 * r, 80 * r));
            QVERIFY(table->chatMinimized()->messages.isEmpty());
        } else {
            QVERIFY(!bubble->emoticon && bubble->box);
            QCOMPARE(bubble->label->text(), text);
            QCOMPARE(table->chatMinimized()->messages, QStringList{"Lan: " + text});
        }

        std::unique_ptr<DisplayObject> row(ChatFull::historyRow(CData::chatMessages.last(), 480));
        if (isCode) {
            const QList<DisplayObject *> parts = row->displayChildren();
            QCOMPARE(parts.size(), 2);
            QCOMPARE(qobject_cast<Label *>(parts.at(0))->text(), QString("Lan: "));
            auto *p = qobject_cast<Picture *>(parts.at(1));
            QVERIFY(p);
            QCOMPARE(p->hasSource(), picture);
            if (picture)
                QCOMPARE(p->source().cacheKey(), Assets::getTexture(code).cacheKey());
        } else {
            auto *line = qobject_cast<Label *>(row.get());
            QVERIFY(line);
            QCOMPARE(line->text(), "Lan: " + text);
        }
    }

    // Names and texts are plain text in the strip, the bubble and the history.
    void markupShowsAsTyped()
    {
        const QString typed = "<b>x</b> &amp;";
        CData::showUserChatMessage(typed, typed, "right");
        ChatCalloutsMessage *bubble = calloutsOn(table).value(0);
        QVERIFY(bubble && bubble->label);
        QCOMPARE(bubble->label->displayedLines(), QStringList{typed});
        QCOMPARE(table->chatMinimized()->labelMessage->displayedLines(), QStringList{typed + ": " + typed});
        std::unique_ptr<DisplayObject> row(ChatFull::historyRow(CData::chatMessages.last(), 480));
        QCOMPARE(qobject_cast<Label *>(row.get())->displayedLines(), QStringList{typed + ": " + typed});
        CData::showSystemChatMessage(typed);
        QCOMPARE(table->chatMinimized()->messages.last(), typed);
        std::unique_ptr<DisplayObject> system(ChatFull::historyRow(CData::chatMessages.last(), 480));
        QCOMPARE(qobject_cast<Label *>(system.get())->displayedLines(), QStringList{typed});
    }

    void textIsPlainAndLinesAreCut()
    {
        const QString markup = "<b>đậm</b> & <i>nghiêng</i>";
        auto *c = new ChatCalloutsMessage(markup, 0, 24, 0xFFFFFF, 1);
        table->addElement(c);
        QCOMPARE(c->label->text(), markup);
        auto *longOne = new ChatCalloutsMessage(QString("rất dài ").repeated(60), 0, 24, 0xFFFFFF, 1);
        table->addElement(longOne);
        QCOMPARE(longOne->label->displayedLines().size(), 4);
    }

    void emoticonCalloutIsThePicture()
    {
        CData::showUserChatMessage("Lan", "smiley_22", "top");
        ChatCalloutsMessage *c = calloutsOn(table).first();
        QVERIFY(c->emoticon && !c->box);
        QCOMPARE(c->emoticon->size(), QSizeF(80 * CData::ratio, 80 * CData::ratio));
        // The small chat drops an emoticon line; "smiley_34" is no emoticon.
        QVERIFY(table->chatMinimized()->messages.isEmpty());
        CData::showUserChatMessage("Lan", "smiley_34", "top");
        QCOMPARE(table->chatMinimized()->messages, QStringList{"Lan: smiley_34"});
        QVERIFY(calloutsOn(table).last()->box);
    }

    void noSeatOrNoTableMeansNoCallout()
    {
        CData::showUserChatMessage("Khách", "chào cả bàn", "watcher");
        CData::showUserChatMessage("Hệ thống", "không có id");
        QVERIFY(calloutsOn(table).isEmpty());
        QCOMPARE(table->chatMinimized()->messages.size(), 2);

        V::currentView = "RoomsView";
        CData::showUserChatMessage("Lan", "ở sảnh", "me");
        QVERIFY(calloutsOn(table).isEmpty());
        QCOMPARE(table->chatMinimized()->messages.size(), 2);
        QCOMPARE(CData::chatMessages.size(), 3);
    }

    void smallChatKeepsSixLines()
    {
        for (int i = 1; i <= 8; ++i)
            CData::showSystemChatMessage(QString("dòng %1\nhai").arg(i));
        QCOMPARE(table->chatMinimized()->messages.size(), 6);
        QCOMPARE(table->chatMinimized()->messages.first(), QString("dòng 3 hai"));
        QCOMPARE(table->chatMinimized()->labelMessage->text().count('\n'), 5);
    }

    void tableGoneBeforeRemoval()
    {
        CData::showUserChatMessage("Lan", "tạm biệt", "left");
        QPointer<ChatCalloutsMessage> c = calloutsOn(table).first();
        delete table.data();
        V::tableView.clear();
        QVERIFY(!c);
        Clock::advance(ChatCallouts::MOVE_MS + ChatCallouts::STAY_MS + 100);
    }
};

QTEST_MAIN(TestChatCallouts)
#include "tst_chatcallouts.moc"
