// The full chat over the table: its arrangement, the picker and the phrases,
// the history as a snapshot of the log scrolled to its end, what each send
// sends and that it closes the view first, and the back key.
#include "ChatScene.h"

#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// A log of count entries, system and user lines and emoticons in turn.
QJsonArray mixedLog(int count)
{
    QJsonArray log;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
        case 0:
            log.append(QString("Ván %1: Lan thắng 12.000 Bảo, Minh thua 12.000 Bảo").arg(i));
            break;
        case 1:
            log.append(QJsonObject{{"f", "Lan"}, {"m", QString("dòng %1 của Lan").arg(i)}, {"uid", "right"}});
            break;
        case 2:
            log.append(QJsonObject{{"f", "Minh"}, {"m", "smiley_22"}, {"uid", "top"}});
            break;
        default:
            log.append(QJsonObject{{"f", "Khách"}, {"m", QString("xem %1").arg(i)}, {"uid", ""}});
        }
    }
    return log;
}

// The row's texts: a label's text, or a row's label and picture name.
QString rowText(DisplayObject *row)
{
    if (auto *l = qobject_cast<Label *>(row))
        return l->text();
    QString out;
    for (DisplayObject *d : row->displayChildren()) {
        if (auto *l = qobject_cast<Label *>(d))
            out += l->text();
        else if (qobject_cast<Picture *>(d))
            out += "[picture]";
    }
    return out;
}
} // namespace

class TestChatFull : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChatScene> scene;

    ChatFull *open()
    {
        ChatFull *chat = scene->openFull();
        Q_ASSERT(chat);
        return chat;
    }
    // The last row lies inside the history's visible box.
    static bool showsTheLastRow(ChatFull *chat)
    {
        Scroller *s = chat->chatContentScroller;
        const QList<DisplayObject *> rows = chat->chatContent->displayChildren();
        if (rows.isEmpty())
            return false;
        const QRectF last = rows.last()->mapRectToItem(s, rows.last()->boundingRect());
        return last.top() >= -0.5 && last.bottom() <= s->height() + 0.5;
    }

private slots:
    void init() { scene = std::make_unique<ChatScene>(); }
    void cleanup() { scene.reset(); }

    void arrangement()
    {
        ChatFull *chat = open();
        const qreal r = CData::ratio, w = 1280, h = 720, barTop = h * 0.9;
        QCOMPARE(chat->size(), QSizeF(w, h));
        QCOMPARE(chat->map.size(), 33);
        QCOMPARE(chat->map.value("32"), QString("smiley_32"));

        // The picker: 18 offered emoticons, six to a row, in the list's order.
        const QList<DisplayObject *> cells = chat->emoticons->displayChildren();
        QCOMPARE(cells.size(), 18);
        const QStringList order{"01", "02", "03", "04", "32", "08", "10", "13", "19",
                                "22", "18", "33", "09", "14", "15", "20", "31", "07"};
        const qreal cell = w / 12 - 5 * r, gap = std::floor(4 * r);
        for (int i = 0; i < 18; ++i) {
            auto *p = qobject_cast<Picture *>(cells.at(i));
            QVERIFY(p && p->hasSource());
            QCOMPARE(p->name(), "smiley_" + order.at(i));
            QCOMPARE(p->size(), QSizeF(cell, cell));
            QCOMPARE(p->pos(), QPointF((i % 6) * (cell + gap), (i / 6) * (cell + gap)));
        }
        QCOMPARE(qobject_cast<Picture *>(cells.at(0))->plainToolTip(), QString("Cười"));
        QCOMPARE(qobject_cast<Picture *>(cells.at(12))->plainToolTip(), QString("Nháy mắt, đá lông nheo"));
        QCOMPARE(chat->chatEmoticons->height(), 3 * cell + 2 * gap);
        const QRectF picker = chat->chatEmoticons->mapRectToItem(chat, chat->chatEmoticons->boundingRect());
        QVERIFY(picker.bottom() <= barTop && picker.bottom() > barTop - 3 * gap);
        QVERIFY(picker.right() <= w / 2);
        // The history above it, in the left half.
        const QRectF history =
            chat->chatContentScroller->mapRectToItem(chat, chat->chatContentScroller->boundingRect());
        QVERIFY(history.bottom() <= picker.top());
        QCOMPARE(history.width(), w / 2);

        // The phrases in the right half, two to a row, directly above the bar.
        const QList<DisplayObject *> tiles = chat->templates->displayChildren();
        QCOMPARE(tiles.size(), 16);
        const qreal tileWidth = (w / 2 - 10) / 2;
        for (int i = 0; i < 16; ++i) {
            DisplayObject *tile = tiles.at(i);
            QCOMPARE(tile->name(), QString::fromUtf8(ChatFull::PHRASES[i].text));
            QCOMPARE(tile->size(), QSizeF(tileWidth, 40 * r));
            Label *caption = nullptr;
            for (DisplayObject *d : tile->displayChildren())
                if (auto *l = qobject_cast<Label *>(d))
                    caption = l;
            QVERIFY(caption);
            QCOMPARE(caption->text(), tile->name());
            QCOMPARE(caption->fontSize(), ChatFull::PHRASES[i].fontSize * r);
            QCOMPARE(caption->color(), 0x000000u);
            QVERIFY(!caption->isTruncated());
            QCOMPARE(tile->y() == tiles.at(i - i % 2)->y(), true);
        }
        QCOMPARE(tiles.at(1)->x() - tiles.at(0)->x(), tileWidth + 5);
        const QStringList phrases{
            "Đỏ thế",       "Nhanh nào",        "Hết ván xin thôi nhé", "Cao tay bốc",     "Bảo trì vòng hạ",
            "Xin cây chốt", "Cho ăn 3 cây đi",  "Đánh toàn bơm thế",    "Đẩy hạ thôi",     "Bắt Gà rồi nghỉ nhé",
            "Đen quá",      "Đánh cẩn thận đi", "Lâu lắm không nhất",   "Lâu quá không Ù", "Ù tròn ăn lớn",
            "Ù khan đê"};
        const QList<int> sizes{24, 24, 20, 24, 24, 20, 20, 20, 24, 20, 22, 24, 24, 22, 21, 24};
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(QString::fromUtf8(ChatFull::PHRASES[i].text), phrases.at(i));
            QCOMPARE(ChatFull::PHRASES[i].fontSize, sizes.at(i));
        }
        const QRectF phraseArea = chat->templatesScroller->mapRectToItem(chat, chat->templatesScroller->boundingRect());
        QCOMPARE(phraseArea.left(), w / 2);
        QVERIFY(phraseArea.bottom() <= barTop && phraseArea.bottom() > barTop - 3 * gap);

        // The bar: the input and the send button; the back button at the top right.
        CTextInput *input = chat->chatInput2;
        QCOMPARE(input->size(), QSizeF(w - 120 * r, 40 * r));
        QCOMPARE(input->prompt(), QString("Nhập nội dung chat"));
        QCOMPARE(input->maxChars(), 156);
        QCOMPARE(input->text(), QString());
        QCOMPARE(input->returnKeyLabel(), QString("go"));
        const QRectF inputBox = input->mapRectToItem(chat, input->boundingRect());
        QVERIFY(inputBox.top() >= barTop);
        const QRectF send = chat->hideButton->mapRectToItem(chat, chat->hideButton->boundingRect());
        QVERIFY(send.top() >= barTop && send.left() >= inputBox.right() && send.right() <= w);
        const QRectF back = chat->backButton->mapRectToItem(chat, chat->backButton->boundingRect());
        QVERIFY(back.right() <= w && back.right() > w - 10 * r && back.top() < 10 * r);
        QVERIFY(back.bottom() <= phraseArea.top());
        saveShot(scene->view(), "chat_full_empty");
    }

    void emptyLogEmptyHistory()
    {
        ChatFull *chat = open();
        QVERIFY(chat->chatContent->displayChildren().isEmpty());
        QCOMPARE(chat->chatContentScroller->verticalScrollPosition(), 0.0);
    }

    void everyEntryScrolledToTheLast_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("80") << 80;
        QTest::newRow("500") << 500;
    }
    void everyEntryScrolledToTheLast()
    {
        QFETCH(int, count);
        CData::chatMessages = mixedLog(count);
        ChatFull *chat = open();
        const QList<DisplayObject *> rows = chat->chatContent->displayChildren();
        QCOMPARE(rows.size(), count);
        QCOMPARE(rowText(rows.first()), QString("Ván 0: Lan thắng 12.000 Bảo, Minh thua 12.000 Bảo"));
        QCOMPARE(rowText(rows.at(2)), QString("Minh: [picture]"));
        QCOMPARE(rowText(rows.last()), QString("Khách: xem %1").arg(count - 1));
        Scroller *s = chat->chatContentScroller;
        QVERIFY(s->isScrollable());
        QCOMPARE(s->verticalScrollPosition(), s->maxVerticalScrollPosition());
        QVERIFY(showsTheLastRow(chat));
        if (count == 80)
            saveShot(scene->view(), "chat_full_history");
    }

    void historyRows()
    {
        const qreal r = CData::ratio, column = 640;
        const QString longText = QString("rất dài ").repeated(40);
        std::unique_ptr<DisplayObject> system(ChatFull::historyRow(longText, column));
        auto *wrapped = qobject_cast<Label *>(system.get());
        QVERIFY(wrapped);
        QCOMPARE(wrapped->width(), column - 5 * r);
        QCOMPARE(wrapped->fontSize(), 18 * r);
        QCOMPARE(wrapped->color(), 0xFFFFFFu);
        QVERIFY(wrapped->displayedLines().size() > 1);

        std::unique_ptr<DisplayObject> user(
            ChatFull::historyRow(QJsonObject{{"f", "Lan"}, {"m", longText + "\nhai"}, {"uid", "x"}}, column));
        auto *oneLine = qobject_cast<Label *>(user.get());
        QVERIFY(oneLine);
        QCOMPARE(oneLine->displayedLines().size(), 1);
        QVERIFY(oneLine->text().startsWith("Lan: rất dài"));
        QVERIFY(!oneLine->text().contains('\n'));

        // A code with a picture and one without: the name, then the picture area.
        for (const QString &code : {QString("smiley_22"), QString("smiley_05")}) {
            std::unique_ptr<DisplayObject> row(
                ChatFull::historyRow(QJsonObject{{"f", "Minh"}, {"m", code + " và chữ"}, {"uid", "x"}}, column));
            QVERIFY(qobject_cast<HGroup *>(row.get()));
            const QList<DisplayObject *> parts = row->displayChildren();
            QCOMPARE(parts.size(), 2);
            QCOMPARE(qobject_cast<Label *>(parts.at(0))->text(), QString("Minh: "));
            auto *picture = qobject_cast<Picture *>(parts.at(1));
            QCOMPARE(picture->size(), QSizeF(56 * r, 56 * r));
            QCOMPARE(picture->hasSource(), code == "smiley_22");
        }
    }

    void aLineArrivingWhileOpenWaitsForTheNextOpening()
    {
        CData::showSystemChatMessage("trước");
        ChatFull *chat = open();
        QCOMPARE(chat->chatContent->displayChildren().size(), 1);
        CData::showUserChatMessage("Lan", "trong khi mở", "right");
        QCOMPARE(chat->chatContent->displayChildren().size(), 1);
        // It still reached the strip and the seat.
        QCOMPARE(scene->strip()->messages.last(), QString("Lan: trong khi mở"));
        QCOMPARE(scene->bubbles().size(), 1);
        QVERIFY(chat->zValue() > scene->bubbles().first()->zValue());
        V::closeChatFull();
        ChatScene::settle();
        chat = open();
        QCOMPARE(chat->chatContent->displayChildren().size(), 2);
        QCOMPARE(rowText(chat->chatContent->displayChildren().last()), QString("Lan: trong khi mở"));
    }

    // Each tap sends exactly its text, after the view has closed.
    void tapsCloseThenSend_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("first phrase") << "phrase" << 0 << "Đỏ thế";
        QTest::newRow("third phrase") << "phrase" << 2 << "Hết ván xin thôi nhé";
        QTest::newRow("last phrase") << "phrase" << 15 << "Ù khan đê";
        QTest::newRow("first emoticon") << "emoticon" << 0 << "smiley_01";
        QTest::newRow("fifth emoticon") << "emoticon" << 4 << "smiley_32";
        QTest::newRow("last emoticon") << "emoticon" << 17 << "smiley_07";
    }
    void tapsCloseThenSend()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(QString, text);
        ChatFull *chat = open();
        if (kind == "emoticon")
            saveShot(scene->view(), "chat_full_picker_and_phrases");
        QPointer<ChatFull> guard(chat);
        int closes = 0;
        chat->addEventListener("close", [&closes](StageEvent &) { ++closes; });
        Group *group = kind == "phrase" ? chat->templates : chat->emoticons;
        DisplayObject *target = group->displayChildren().at(index);
        // A tile low in the phrase list is scrolled into view first.
        chat->templatesScroller->setVerticalScrollPosition(chat->templatesScroller->maxVerticalScrollPosition() *
                                                           (index / 2) / 7.0);
        clickItem(scene->view(), target);
        QCOMPARE(closes, 1);
        QVERIFY(!V::chatFull);
        QCOMPARE(scene->chatSends().size(), 1);
        QCOMPARE(scene->chatSends().first().body.value("m").toString(), text);
        QVERIFY(!scene->chatSends().first().chatFullOpen);
        QVERIFY(scene->strip()->chatInput->isVisible());
        ChatScene::settle();
        QVERIFY(!guard);
    }

    void typedSendTrimmedAndBlankStaysOpen()
    {
        ChatFull *chat = open();
        ChatScene::type(chat->chatInput2, "   \t ");
        clickItem(scene->view(), chat->hideButton);
        QVERIFY(scene->chatSends().isEmpty());
        QCOMPARE(V::chatFull.data(), chat);
        QCOMPARE(chat->chatInput2->text(), QString());

        ChatScene::type(chat->chatInput2, QString("b").repeated(170), false);
        QCOMPARE(chat->chatInput2->text().size(), 156);
        clickItem(scene->view(), chat->hideButton);
        QVERIFY(!V::chatFull);
        QCOMPARE(scene->chatTexts(), QStringList{QString("b").repeated(156)});
        ChatScene::settle();

        chat = open();
        ChatScene::type(chat->chatInput2, "  Nhanh lên nào  ");
        QVERIFY(!V::chatFull);
        QCOMPARE(scene->chatTexts().last(), QString("Nhanh lên nào"));
        QCOMPARE(scene->chatSends().last().body,
                 (QJsonObject{{"m", "Nhanh lên nào"}, {"type", "table"}, {"id", "T1"}}));
    }

    void backButtonAndBackKeyClose()
    {
        int tablePresses = 0;
        scene->table()->addEventListener("backKeyPressed", [&tablePresses](StageEvent &) { ++tablePresses; });
        ChatFull *chat = open();
        clickItem(scene->view(), chat->backButton);
        QVERIFY(!V::chatFull);
        QVERIFY(scene->strip()->chatInput->isVisible());
        ChatScene::settle();

        QPointer<ChatFull> again = open();
        ChatScene::type(again->chatInput2, "chưa gửi", false);
        scene->pressBack();
        QVERIFY(!V::chatFull);
        QVERIFY(!scene->table()->containsChild(again));
        QVERIFY(scene->strip()->chatInput->isVisible());
        QCOMPARE(tablePresses, 0);
        QVERIFY(scene->sent.isEmpty());
        ChatScene::settle();
        QVERIFY(!again);
        // The next press reaches the table.
        scene->pressBack();
        QCOMPARE(tablePresses, 1);
    }
};

QTEST_MAIN(TestChatFull)
#include "tst_chatfull.moc"
