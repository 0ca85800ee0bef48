// The table's chat strip: its six lines and their anchoring, what it leaves
// out, sending from its input, the body at an ordinary table, a tournament
// table and away from the table, the slide tab, opening the full chat, and
// the input giving way to pop-ups and the wait dialog.
#include "ChatScene.h"

#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/TextInput.h"
#include "views/stage/Tween.h"

#include <QtTest>

// Every slot works on a new ChatScene, so a test may slide the strip, anchor its text or change
// its messages without undoing it afterwards.
class TestChatMinimized : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChatScene> scene;

private slots:
    // Qt Test calls init() before each test function and again before each data row, and cleanup()
    // after it, even when a check has failed. The seven messages of one row are therefore gone
    // when the next row starts.
    void init() { scene = std::make_unique<ChatScene>(); }
    void cleanup() { scene.reset(); }

    void builtAtItsSize()
    {
        // Sizes scale with CData::ratio. The tab begins where the strip ends, at x = 200 * r, and
        // its y of 30 * r is the strip's 80 * r less the tab's 50 * r, so both share their lower
        // edge.
        ChatMinimized *s = scene->strip();
        const qreal r = CData::ratio;
        QCOMPARE(s->size(), QSizeF(200 * r, 80 * r));
        QCOMPARE(s->groupChat->size(), s->size());
        QCOMPARE(s->chatInput->size(), QSizeF(160 * r, 20 * r));
        QCOMPARE(s->chatInput->maxChars(), 156);
        QCOMPARE(s->chatInput->returnKeyLabel(), QString("go"));
        QCOMPARE(s->labelMessage->text(), QString("Chúc quý khách may mắn"));
        QCOMPARE(s->labelMessage->fontSize(), 10 * r);
        QCOMPARE(s->showHideIcon->size(), QSizeF(26 * r, 50 * r));
        QCOMPARE(s->showHideIcon->pos(), QPointF(200 * r, 30 * r));
        // At the table's bottom left.
        QCOMPARE(s->x(), 0.0);
        QCOMPARE(s->y() + s->height(), 720.0);
    }

    // Each kind of line break must turn into one space. The "\r\n" row guards the pair: replacing
    // its two characters separately would give "dòng 2  hai" with two spaces.
    void sixLinesOneLineEach_data()
    {
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("\\n") << "\n";
        QTest::newRow("\\r\\n") << "\r\n";
        QTest::newRow("\\r") << "\r";
        QTest::newRow("line separator") << QString(QChar(QChar::LineSeparator));
    }
    void sixLinesOneLineEach()
    {
        QFETCH(QString, lineBreak);
        ChatMinimized *s = scene->strip();
        // With i = 1 the text is "dòng 1", the break and "hai". The seventh message pushes this
        // first one out, which leaves 2 to 7.
        for (int i = 1; i <= 7; ++i)
            s->showSystemMessage(QString("dòng %1%2hai").arg(i).arg(lineBreak));
        QCOMPARE(s->messages.size(), 6);
        QCOMPARE(s->messages.first(), QString("dòng 2 hai"));
        QCOMPARE(s->messages.last(), QString("dòng 7 hai"));
        // The label shows the kept messages joined by newlines, so a break left inside a message
        // would use up a second line.
        QCOMPARE(s->labelMessage->text(), s->messages.join('\n'));
    }

    // Up to four lines the text is centred in the lines' area; the fifth
    // line anchors it at the bottom for good, so it grows upwards and the
    // newest line stays at the bottom edge.
    void anchoredAtTheBottomFromTheFifthLine()
    {
        ChatMinimized *s = scene->strip();
        Label *label = s->labelMessage;
        for (int i = 1; i <= 4; ++i)
            s->showSystemMessage(QString::number(i));
        QVERIFY(!s->isAnchoredAtBottom());
        QCOMPARE(label->top(), std::optional<qreal>(0));
        QCOMPARE(label->verticalAlign(), QString("middle"));
        // Taken while the text is still centred, so the later comparisons also prove that
        // switching the anchor doesn't move the lower edge.
        const qreal bottomEdge = s->groupMessage->y() + s->groupMessage->height();

        s->showSystemMessage("5");
        QVERIFY(s->isAnchoredAtBottom());
        // An unset top is what frees the label to grow upwards; with top still 0 it would be
        // pinned at both ends.
        QCOMPARE(label->top(), std::nullopt);
        const qreal fiveHigh = label->height();
        // One message of over 160 characters is still a single entry among the six, however many
        // lines it wraps to.
        s->showSystemMessage("6 " + QString("dài ").repeated(40));
        QVERIFY(label->height() > fiveHigh);
        QCOMPARE(s->groupMessage->y() + s->groupMessage->height(), bottomEdge);
        QCOMPARE(label->y() + label->height(), s->groupMessage->height());
        // A negative y means that the group now reaches above its parent's top, while its lower
        // edge has stayed in place.
        QVERIFY(s->groupMessage->y() < 0);
        // Lines give way at the top; the anchoring stays.
        for (int i = 0; i < 5; ++i)
            s->showSystemMessage("x");
        // Eleven messages have come in by now; the six that remain are the long one and the five
        // "x".
        QVERIFY(s->isAnchoredAtBottom());
        QCOMPARE(s->groupMessage->y() + s->groupMessage->height(), bottomEdge);
    }

    // A player's line is dropped when it begins with an emoticon code, even if words follow the
    // code. System lines aren't filtered, and the match is case-sensitive, so "Smiley_01" stays.
    void emoticonUserLinesAreLeftOut()
    {
        ChatMinimized *s = scene->strip();
        s->showUserMessage("Lan", "smiley_01");
        s->showUserMessage("Lan", "smiley_05 xin chào");
        QVERIFY(s->messages.isEmpty());
        // The greeting is replaced only by a line that is accepted, so dropped lines leave it
        // standing.
        QCOMPARE(s->labelMessage->text(), QString("Chúc quý khách may mắn"));
        s->showSystemMessage("smiley_01 là mã của mặt cười");
        s->showUserMessage("Lan", "Smiley_01");
        QCOMPARE(s->messages, (QStringList{"smiley_01 là mã của mặt cười", "Lan: Smiley_01"}));
    }

    // The sent column lists the expected messages; an empty list means that Return must send
    // nothing. Blanks are trimmed at both ends, and 200 typed letters are cut to the 156 the input
    // accepts. An emoticon code is sent like other text, although the strip would not show it.
    void sendingFromTheInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("text") << "Đánh nhanh lên" << QStringList{"Đánh nhanh lên"};
        QTest::newRow("blanks around") << "   xin chào \t " << QStringList{"xin chào"};
        QTest::newRow("blank") << " \t  " << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("an emoticon code") << "smiley_22" << QStringList{"smiley_22"};
        QTest::newRow("over 156") << QString("a").repeated(200) << QStringList{QString("a").repeated(156)};
    }
    void sendingFromTheInput()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        CTextInput *input = scene->strip()->chatInput;
        ChatScene::type(input, typed, false);
        QVERIFY(input->text().size() <= 156);
        // Return empties the field and takes the focus away in all rows, including the blank ones
        // where nothing is sent.
        QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        QCOMPARE(scene->chatTexts(), sent);
        QCOMPARE(input->text(), QString());
        QVERIFY(!input->lineEdit()->hasFocus());
        // The strip never shows the player's own line by itself.
        QVERIFY(scene->strip()->messages.isEmpty());
    }

    void theBodyByWhereThePlayerIs_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QJsonValue>("first");
        QTest::addColumn<QJsonObject>("body");
        // Undefined stands for a missing key, which differs from a key holding false. Both must
        // give the plain "table" type.
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("table") << "TableView" << none << QJsonObject{{"m", "chào"}, {"type", "table"}, {"id", "T1"}};
        QTest::newRow("first false") << "TableView" << QJsonValue(false)
                                     << QJsonObject{{"m", "chào"}, {"type", "table"}, {"id", "T1"}};
        QTest::newRow("tournament") << "TableView" << QJsonValue(true)
                                    << QJsonObject{{"m", "chào"}, {"type", "table_tour"}, {"id", "T1"}};
        // A number counts as well: 1 has the same effect as true.
        QTest::newRow("tournament, number")
            << "TableView" << QJsonValue(1) << QJsonObject{{"m", "chào"}, {"type", "table_tour"}, {"id", "T1"}};
        // Away from the table the body holds the message alone, even though "first" is true and a
        // table id is still remembered.
        QTest::newRow("rooms") << "RoomsView" << QJsonValue(true) << QJsonObject{{"m", "chào"}};
        QTest::newRow("just left") << "" << none << QJsonObject{{"m", "chào"}};
    }
    void theBodyByWhereThePlayerIs()
    {
        QFETCH(QString, view);
        QFETCH(QJsonValue, first);
        QFETCH(QJsonObject, body);
        // T2 is there to be ignored: the expected bodies carry T1, so an id read from this object
        // would fail the row.
        CData::objTableInfo = {{"id", "T2"}};
        if (!first.isUndefined())
            CData::objTableInfo.insert("first", first);
        // The remembered place names the table.
        CData::handShakeData = QJsonObject{{"table_id", "T1"}, {"tour", first}};
        V::currentView = view;
        ChatScene::type(scene->strip()->chatInput, " chào ");
        QCOMPARE(scene->chatSends().size(), 1);
        QCOMPARE(scene->chatSends().first().body, body);
        // The same body is built directly, which ties chatBody() to what the input really sent.
        // The typed " chào " had blanks around it, so they are trimmed on the way.
        QCOMPARE(ChatMinimized::chatBody("chào"), body);
    }

    void noRememberedTableLeavesTheIdOut()
    {
        // Two ways of having no id: no remembered data at all, then an object without "table_id".
        // In both cases the key is absent from the body, not present with an empty value.
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        QCOMPARE(ChatMinimized::chatBody("x"), (QJsonObject{{"m", "x"}, {"type", "table"}}));
        CData::handShakeData = QJsonObject{{"tour", false}};
        QCOMPARE(ChatMinimized::chatBody("x"), (QJsonObject{{"m", "x"}, {"type", "table"}}));
    }

    // The tab answers one tap per slide; taps during a slide do nothing.
    void slidingAwayAndBack()
    {
        ChatMinimized *s = scene->strip();
        const qreal r = CData::ratio, w = s->width();
        for (int i = 1; i <= 6; ++i)
            s->showSystemMessage(QString("Người %1: chúc cả bàn may mắn").arg(i));
        saveShot(scene->view(), "chat_strip_six_lines", QRect(0, 720 - 240, 420, 240));

        clickItem(scene->view(), s->showHideIcon);
        // isHidden changes with the tap and not at the end of the slide, so it tells where the
        // strip is heading.
        QVERIFY(s->isHidden);
        Clock::advance(ChatMinimized::SLIDE_MS / 2);
        const qreal midway = s->groupChat->x();
        QVERIFY(midway < 0 && midway > -w);
        // The tab keeps the distance w to the group throughout the slide; at the halfway check it
        // is still partly out.
        QCOMPARE(s->showHideIcon->x(), midway + w);
        // This tap falls within the slide. Were it accepted, isHidden would turn back to false.
        clickItem(scene->view(), s->showHideIcon);
        QVERIFY(s->isHidden);
        QCOMPARE(s->showHideIcon->size(), QSizeF(26 * r, 50 * r));
        // The extra 40 ms carry the clock past the end of the slide, when the tab takes its larger
        // size and is armed again.
        Clock::advance(ChatMinimized::SLIDE_MS / 2 + 40);
        QCOMPARE(s->groupChat->x(), -w);
        // With a strip 80 * r high, the tab's y is 20 * r and its height 60 * r, so it still ends
        // at the strip's lower edge.
        QCOMPARE(s->showHideIcon->pos(), QPointF(0, s->height() - 60 * r));
        QCOMPARE(s->showHideIcon->size(), QSizeF(45 * r, 60 * r));
        QVERIFY(s->isTabArmed());
        // Lines keep coming while the strip is away.
        s->showSystemMessage("khi ẩn");
        QCOMPARE(s->messages.last(), QString("khi ẩn"));
        saveShot(scene->view(), "chat_strip_slid_away", QRect(0, 720 - 240, 420, 240));

        clickItem(scene->view(), s->showHideIcon);
        QVERIFY(!s->isHidden);
        // The tab turns back at once and rides back with the strip.
        QCOMPARE(s->showHideIcon->size(), QSizeF(26 * r, 50 * r));
        // Again a tap during the slide, 100 ms into the way back; isHidden must stay false.
        Clock::advance(100);
        clickItem(scene->view(), s->showHideIcon);
        QVERIFY(!s->isHidden);
        Clock::advance(ChatMinimized::SLIDE_MS);
        QCOMPARE(s->groupChat->x(), 0.0);
        QCOMPARE(s->showHideIcon->pos(), QPointF(w, s->height() - 50 * r));
        // A tween still running here could move the group after it has arrived.
        QCOMPARE(Tween::runningCount(s->groupChat), 0);
    }

    // A new table screen starts with an empty strip, to which the log's
    // last line is given when the screen becomes current.
    void aNewTableGetsTheLastLine()
    {
        CData::showSystemChatMessage("Ván trước đã kết thúc");
        CData::showUserChatMessage("Lan", "hẹn gặp lại", "right");
        // Leaving "TableView" first makes the later check meaningful: only the navigator can have
        // set it again.
        V::currentView = "RoomsView";
        V::navigator()->replaceView(viewClass<Table>());
        // The 50 ms let the slide finish, and processEvents() delivers what was queued meanwhile.
        // Of the two logged lines only the later one reaches the new strip.
        Clock::advance(ViewNavigator::SLIDE_MS + 50);
        QApplication::processEvents();
        QCOMPARE(V::currentView, QString("TableView"));
        QCOMPARE(scene->strip()->messages, QStringList{"Lan: hẹn gặp lại"});
    }

    void tapsOpenTheFullChatOnlyAtTheTable()
    {
        ChatMinimized *s = scene->strip();
        V::currentView = "RoomsView";
        clickItem(scene->view(), s->groupMessage);
        clickItem(scene->view(), s->smileyButton);
        QVERIFY(!V::chatFull);

        V::currentView = "TableView";
        clickItem(scene->view(), s->smileyButton);
        // A QPointer turns null when its object is deleted, which lets the test see below that the
        // closed chat is really gone after settle().
        QPointer<ChatFull> chat = V::chatFull.data();
        QVERIFY(chat);
        QVERIFY(scene->table()->containsChild(chat));
        QVERIFY(!s->chatInput->isVisible());
        QVERIFY(V::closeChatFull());
        // The strip's input is back as soon as the chat is closed, before settle() has run.
        QVERIFY(s->chatInput->isVisible());
        ChatScene::settle();
        QVERIFY(!chat);

        QVERIFY(scene->openFull());
        QVERIFY(!s->chatInput->isVisible());
    }

    // The pop-up and the wait dialog freeze the input independently. They overlap here on purpose:
    // removing the pop-up while the dialog is still up must not thaw the input; only the end of
    // both does.
    void theInputGivesWayToPopUpsAndTheWaitDialog()
    {
        CTextInput *input = scene->strip()->chatInput;
        QVERIFY(!input->isFrozen());
        auto *popUp = new BasicGroup;
        popUp->setSize(200, 100);
        CPopUp::addAndShowPopUp(popUp);
        QVERIFY(input->isFrozen());
        V::showLoadingDialog();
        CPopUp::removePopUp(popUp);
        QVERIFY(input->isFrozen());
        V::hideLoadingDialog();
        QVERIFY(!input->isFrozen());
        QVERIFY(input->nativeField()->isNativeVisible());

        // The full chat's input as well.
        ChatFull *chat = scene->openFull();
        V::showLoadingDialog();
        QVERIFY(chat->chatInput2->isFrozen());
        V::hideLoadingDialog();
        QVERIFY(!chat->chatInput2->isFrozen());
        QVERIFY(chat->chatInput2->nativeField()->isNativeVisible());
    }
};

// QTEST_MAIN defines main(), so this file makes a program of its own. The .moc include is needed
// because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestChatMinimized)
#include "tst_chatminimized.moc"
