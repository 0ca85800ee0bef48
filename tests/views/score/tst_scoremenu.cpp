/*
 * Drives the score menu and its two record forms on a real table, with a recorder in place of the
 * server. A typical case builds a Fixture, opens the menu, clicks or calls a handler, compares the
 * body of the last "table event", and then plays the server by handing an answer to the callback
 * stored with that request. Requests, pop-ups and the wait dialog are checked at each step. Much
 * of the state is static, in CData, V and CPopUp, so the Fixture sets it up before the table
 * exists and clears the dialogs away afterwards. Time is moved by hand, so fades end when a test
 * says so.
 */
#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "DialogOnTop.h"
#include "LobbySends.h"
#include "StageTest.h"
#include "V.h"
#include "components/MenuItem.h"
#include "views/Dialog.h"
#include "views/LoadingDialog.h"
#include "views/base/ExpandableListItem.h"
#include "views/base/ImageButton.h"
#include "views/score/ScoreMenu.h"
#include "views/score/ScoreTable.h"
#include "views/score/StartRecordForm.h"
#include "views/score/UpdateRecordForm.h"
#include "views/stage/Label.h"
#include "views/stage/VGroup.h"
#include "views/table/Table.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// One player's line in a stored table: entry("u1", "Lan", 3) is shown as "Lan: 3 điểm".
QJsonObject entry(const QString &aid, const QString &n, int p)
{
    return {{"aid", aid}, {"n", n}, {"p", p}, {"a", ""}};
}

// The number i goes into both id and name, so a row's text tells which record it came from. A num
// of 0 stands for a table without a hand played.
QJsonObject stored(int i, int num = 2, QJsonValue pot = 4)
{
    QJsonObject t{{"id", QString("s%1").arg(i)},
                  {"name", QString("Bảng %1").arg(i)},
                  {"num", num},
                  {"d", QJsonArray{entry("u1", "Lan", 3), entry("p2", "Minh", -3)}}};
    // Passing Undefined leaves the key out altogether, which is a different input from a pot of 0,
    // though both must read as no pot.
    if (!pot.isUndefined())
        t.insert("pot", pot);
    return t;
}

// Numbered from 1, so storedTables(2) holds s1 and s2, and a count of 0 gives an empty array.
QJsonArray storedTables(int count)
{
    QJsonArray out;
    for (int i = 1; i <= count; ++i)
        out.append(stored(i));
    return out;
}

// Wraps the payload the way the menu expects it. Tests that need a malformed answer pass their
// body without this.
QJsonObject reply(const QJsonObject &data)
{
    return {{"data", data}};
}

// Made anew on each call and used like a pointer: it can be tested for a dialog being there before
// it is dereferenced.
DialogOnTop topDialog()
{
    return {};
}

// Needs both the flag and the dialog itself, so a flag left on without a dialog does not count as
// shown.
bool waitShown()
{
    return V::isLoadingDialogShowing && V::loadingDialog;
}

// Texts come in display order. A row without a label is skipped, so the list may be shorter than
// the group.
QStringList rowTexts(VGroup *group)
{
    QStringList out;
    for (DisplayObject *row : group->displayChildren())
        if (auto *l = findDisplay<Label>(row))
            out << l->text();
    return out;
}

} // namespace

class TestScoreMenu : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Declared first, so it is constructed before the stage and the table and destroyed after
        // them.
        ManualTime time;
        StageFixture stage{800, 480};
        LobbySends sends;
        // Turns null if the table is deleted elsewhere, which makes the delete in the destructor
        // harmless in that case.
        QPointer<Table> table;

        // The static data left by an earlier case is overwritten before the table is built. The
        // ids chosen here, u1 and t7, come back in the request bodies that the tests expect.
        Fixture()
        {
            CData::scoreTables = {};
            CData::models.match = Match();
            CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Lan"}};
            CData::handShakeData = QJsonObject{{"table_id", "t7"}, {"tour", false}};
            CData::objTableInfo = {{"id", "t7"}, {"ti", QJsonObject{{"cc", 100}, {"ps", 0}, {"ls", 0}, {"lp", ""}}}};
            table = new Table;
            stage->appRoot()->addChild(table);
            settle();
            // The rules pop-up of the arrival.
            CPopUp::removeAllPopUp();
            settle();
            // Requests made while the table was arriving are dropped, so a test counts from zero.
            sends.sent.clear();
        }
        // Dialogs go first and the clock moves on a second while the table still exists, so that
        // what they have pending runs against a live table. The shared view reference is cleared
        // before the table is deleted.
        ~Fixture()
        {
            V::hideLoadingDialog();
            CPopUp::removeAllPopUp();
            settle(1000);
            V::tableView.clear();
            delete table;
            settle();
        }
        // The clock moves first, so that the events it causes are handled in the same call.
        // processEvents() does not carry out deleteLater() here, hence the explicit sending of the
        // DeferredDelete events.
        static void settle(int ms = 0)
        {
            if (ms > 0)
                Clock::advance(ms);
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Goes through the table's own click handler and waits 10 ms past the fade, so the menu is
        // fully shown when the test reads it.
        ScoreMenu *open()
        {
            table->showScoreMenu_clickHandler();
            settle(ScoreMenu::FADE_MS + 10);
            return table->scoreMenu;
        }
        // The callback is copied out before it is called, since handling the answer may send a new
        // request and change the list. A failing QVERIFY leaves this helper but not the calling
        // test.
        void answer(const QString &event, const QJsonValue &body)
        {
            ServerLink::Reply r = sends.last(event).reply;
            QVERIFY(r);
            r(body);
            settle();
        }
        // The ids become the players of the current match, in the given order. Without this call
        // the match has no such object.
        void setMatch(const QStringList &ops)
        {
            QJsonArray list;
            for (const QString &id : ops)
                list.append(id);
            CData::models.match.currentMatchObj = QJsonObject{{"id", "M1"}, {"ops", list}};
        }
    };

private slots:
    // Loaded once for all cases, before the first Fixture builds a table.
    void initTestCase() { Assets::initAllTextures(); }

    // With no hand played, the pot and the players are left out of the text, even though the
    // record has both.
    void storedTableTexts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("no hand yet") << stored(1, 0) << "Bảng điểm: Bảng 1\nBảng điểm này chưa chơi ván nào";
        QTest::newRow("a pot") << stored(1, 2, 4)
                               << "Bảng điểm: Bảng 1\nSố ván chơi: 2 ván\nGà làng: 4 điểm\nLan: 3 điểm\nMinh: -3 điểm";
        QTest::newRow("pot 0")
            << stored(1, 1, 0)
            << "Bảng điểm: Bảng 1\nSố ván chơi: 1 ván\nGà làng: không có\nLan: 3 điểm\nMinh: -3 điểm";
        QTest::newRow("no pot")
            << stored(1, 1, QJsonValue::Undefined)
            << "Bảng điểm: Bảng 1\nSố ván chơi: 1 ván\nGà làng: không có\nLan: 3 điểm\nMinh: -3 điểm";
    }
    void storedTableTexts()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, text);
        QCOMPARE(ScoreMenu::scoreTableText(ScoreTable::from(record)), text);
    }

    // The cached list at once, then the answer: three rows at most, each its own dialog.
    void storedTablesListed()
    {
        Fixture f;
        // Set before the menu opens, because the rows must be there before the server has
        // answered.
        CData::scoreTables = storedTables(5);
        ScoreMenu *menu = f.open();
        QVERIFY(menu);
        QCOMPARE(menu->heading->text(), QString("  Công cụ ghi điểm"));
        QVERIFY(menu->newRecordItem && menu->continueRecordItem && !menu->stopButton);
        QCOMPARE(menu->oldHeading->text(), QString("  Xem bảng điểm cũ"));
        QCOMPARE(menu->loadingLabel->text(), ScoreMenu::LOADING_TEXT);
        QCOMPARE(rowTexts(menu->scoreTablesGroup), QStringList({"Bảng 1", "Bảng 2", "Bảng 3"}));
        QCOMPARE(f.sends.last("table event").body,
                 QJsonObject({{"type", 10}, {"params", QJsonObject{{"s", QJsonValue::Null}}}, {"lox", "t7"}}));

        // The answer comes in the order 5 to 1 to show that the menu keeps the server's order:
        // rows 5, 4 and 3 are shown, while the cache takes all five.
        QJsonArray fresh;
        for (int i = 5; i >= 1; --i)
            fresh.append(stored(i));
        f.answer("table event", reply({{"s", true}, {"obj", fresh}}));
        QVERIFY(!menu->loadingLabel->isVisible());
        QCOMPARE(CData::scoreTables, fresh);
        QCOMPARE(rowTexts(menu->scoreTablesGroup), QStringList({"Bảng 5", "Bảng 4", "Bảng 3"}));
        // The second row must open the second record of the answer, Bảng 4, and not the one that
        // stood there from the old cache.
        clickItem(f.stage.stage.get(), menu->scoreTablesGroup->displayChildren().at(1));
        f.settle();
        QVERIFY(topDialog());
        QCOMPARE(topDialog()->message(), ScoreMenu::scoreTableText(ScoreTable::from(fresh.at(1).toObject())));
    }

    // A false s counts as a failure even with a list beside it, whereas a true s without a list is
    // the same as an empty one.
    void listAnswers_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("line");
        QTest::newRow("no data") << QJsonValue(QJsonObject{{"err", "x"}}) << ScoreMenu::LIST_FAILED_TEXT;
        QTest::newRow("s false") << QJsonValue(reply({{"s", false}, {"obj", storedTables(2)}}))
                                 << ScoreMenu::LIST_FAILED_TEXT;
        QTest::newRow("not JSON object") << QJsonValue("oops") << ScoreMenu::LIST_FAILED_TEXT;
        QTest::newRow("empty list") << QJsonValue(reply({{"s", true}, {"obj", QJsonArray()}}))
                                    << ScoreMenu::LIST_EMPTY_TEXT;
        QTest::newRow("no list") << QJsonValue(reply({{"s", true}})) << ScoreMenu::LIST_EMPTY_TEXT;
    }
    // A failed or empty listing keeps the rows shown, and says so.
    void listAnswers()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QString, line);
        // Run with nothing cached and with two tables, each on a new Fixture, so that neither rows
        // nor requests carry over.
        for (int cached : {0, 2}) {
            Fixture f;
            CData::scoreTables = storedTables(cached);
            ScoreMenu *menu = f.open();
            f.answer("table event", body);
            QCOMPARE(menu->loadingLabel->text(), line);
            QVERIFY(menu->loadingLabel->isVisible());
            QCOMPARE(rowTexts(menu->scoreTablesGroup).size(), cached);
            // The cache must stay as it was too, or the next opening would lose the rows.
            QCOMPARE(CData::scoreTables, storedTables(cached));
        }
    }

    // Two players at least; then the search for old tables and its three answers.
    void continueOldTable()
    {
        Fixture f;
        ScoreMenu *menu = f.open();
        // Opening the menu has already sent the listing request; it is cleared so that the next
        // checks see just what the handler sends.
        f.sends.sent.clear();
        // No match is set yet, and then the handler does nothing at all: no request and no
        // message. With one player it explains itself instead.
        menu->continueRecord_clickHandler();
        QVERIFY(f.sends.sent.isEmpty() && !topDialog());
        f.setMatch({"u1"});
        menu->continueRecord_clickHandler();
        QCOMPARE(topDialog()->message(),
                 QString("Để thực hiện ghi điểm, chiếu chơi hiện tại phải có từ 2 người trở lên!"));
        QVERIFY(f.sends.sent.isEmpty());
        CPopUp::removeAllPopUp();

        f.setMatch({"u1", "p2", "p3"});
        const QList<QPair<QJsonValue, QString>> answers{
            {QJsonObject{}, ScoreMenu::LOAD_FAILED_TEXT},
            {reply({{"s", false}}), ScoreMenu::LOAD_FAILED_TEXT},
            {reply({{"s", true}, {"obj", QJsonArray()}}), "Chưa có dữ liệu bảng cũ, vui lòng thử lại!"},
        };
        // Each pass removes its dialog at the end, so the next message read is the new one. The
        // ids of the match are joined with commas in the request.
        for (const auto &[body, text] : answers) {
            menu->continueRecord_clickHandler();
            QVERIFY(waitShown());
            QCOMPARE(f.sends.last("table event").body,
                     QJsonObject({{"type", 13},
                                  {"params", QJsonObject{{"s", QJsonValue::Null}, {"ex", true}, {"aids", "u1,p2,p3"}}},
                                  {"lox", "t7"}}));
            f.answer("table event", body);
            QVERIFY(!V::isLoadingDialogShowing);
            QCOMPARE(topDialog()->message(), text);
            CPopUp::removeAllPopUp();
        }
        // The one successful answer opens the form instead of a message, with a row for each table
        // found.
        menu->continueRecord_clickHandler();
        f.answer("table event", reply({{"s", true}, {"obj", storedTables(2)}}));
        auto *form = qobject_cast<UpdateRecordForm *>(CPopUp::topPopUp());
        QVERIFY(form);
        QCOMPARE(form->rows.size(), 2);
    }

    // While recording: the running table, the stop question and its three answers.
    void recordingAndStop()
    {
        Fixture f;
        // Puts the table into the recording state before the menu opens, since the menu chooses
        // its contents by that state.
        f.table->updateScorePlaying(
            true, {{"data", QJsonObject{{"num", 3},
                                        {"pot", 5},
                                        {"ls", 1},
                                        {"lp", "1234"},
                                        {"d", QJsonArray{entry("u1", "Lan", 7), entry("p2", "Minh", -7)}}}}});
        ScoreMenu *menu = f.open();
        QVERIFY(menu);
        QCOMPARE(menu->heading->text(), QString("  Đang ghi điểm: 3 ván"));
        QVERIFY(menu->stopButton && !menu->newRecordItem);
        QStringList lines;
        for (Label *l : menu->playerLines)
            lines << l->text();
        QCOMPARE(lines, QStringList({"7 điểm: Lan", "-7 điểm: Minh"}));

        struct Case
        {
            QJsonValue body;
            QString error;
        };
        // The error text may sit inside data or at the top of the body; when neither has one, the
        // general failure text is shown.
        const QList<Case> refusals{{reply({{"s", false}, {"err", "Không được dừng"}}), "Không được dừng"},
                                   {QJsonObject{{"err", "Lỗi máy chủ"}}, "Lỗi máy chủ"},
                                   {QJsonObject{}, ScoreMenu::LOAD_FAILED_TEXT}};
        clickItem(f.stage.stage.get(), menu->stopButton);
        f.settle();
        QCOMPARE(topDialog()->message(), QString("Quý khách có chắc chắn muốn DỪNG ghi điểm hay không?"));
        // Closing the question counts as a no: the one request on record is still the earlier one,
        // and no wait dialog appears.
        topDialog()->close_clickHandler();
        f.settle();
        QVERIFY(f.sends.sent.size() == 1 && !waitShown());
        for (const Case &c : refusals) {
            menu->stopRecord_clickHandler();
            topDialog()->okButton_clickHandler();
            QVERIFY(waitShown());
            QCOMPARE(
                f.sends.last("table event").body,
                QJsonObject({{"type", 11}, {"params", QJsonObject{{"tid", "t7"}, {"isClient", true}}}, {"lox", "t7"}}));
            f.answer("table event", c.body);
            QVERIFY(!V::isLoadingDialogShowing);
            QCOMPARE(topDialog()->currentState(), QString("state_error"));
            QCOMPARE(topDialog()->message(), c.error);
            // A refused stop changes nothing: the recording goes on and the menu stays open, so
            // the player can try again.
            QVERIFY(f.table->isScorePlaying() && f.table->scoreMenu);
            CPopUp::removeAllPopUp();
        }
        menu->stopRecord_clickHandler();
        topDialog()->okButton_clickHandler();
        f.answer("table event", reply({{"s", true}}));
        QVERIFY(!f.table->isScorePlaying());
        // The menu leaves with a fade, so it is gone once the clock has passed the fade time.
        f.settle(ScoreMenu::FADE_MS + 10);
        QVERIFY(!f.table->scoreMenu);
    }

    // The stop question answered after the recording ended sends nothing.
    void stopAfterRecordingEnded()
    {
        Fixture f;
        f.table->updateScorePlaying(true, {{"data", QJsonObject{{"num", 0}, {"d", QJsonArray()}}}});
        ScoreMenu *menu = f.open();
        menu->stopRecord_clickHandler();
        // Holds on to this very dialog, as the end of the recording may change what is on top or
        // delete it.
        QPointer<Dialog> question(topDialog());
        f.table->updateScorePlaying(false, {});
        f.sends.sent.clear();
        question->okButton_clickHandler();
        QVERIFY(f.sends.sent.isEmpty() && !waitShown());
    }

    // A new password on an unlocked table each time; a locked table keeps its own.
    void formPasswords()
    {
        Fixture f;
        StartRecordForm first;
        UpdateRecordForm second(ScoreTable::listOf(storedTables(1)));
        // Four digits without a leading zero, so 1000 to 9999.
        const QRegularExpression fourDigits("^[1-9]\\d{3}$");
        QVERIFY(fourDigits.match(first.password()).hasMatch());
        QVERIFY(fourDigits.match(second.password()).hasMatch());
        // Both forms write to the same table info, so the password of the form made last is the
        // one found there.
        QCOMPARE(CData::objTableInfo.value("ti").toObject().value("lp").toString(), second.password());
        QCOMPARE(second.passwordLabel->text(), second.password());
        QCOMPARE(second.passwordLabel->color(), quint32(0x0000FF));

        // value() returns a copy, so the changed object has to be inserted again before the forms
        // can see the lock.
        QJsonObject ti = CData::objTableInfo.value("ti").toObject();
        ti.insert("ls", 1);
        ti.insert("lp", "2468");
        CData::objTableInfo.insert("ti", ti);
        StartRecordForm locked;
        UpdateRecordForm lockedToo(ScoreTable::listOf(storedTables(1)));
        QCOMPARE(locked.password(), QString("2468"));
        QCOMPARE(lockedToo.passwordLabel->text(), QString("2468"));
    }

    // The start request once, with the wait dialog up and the form closed.
    void startNew()
    {
        Fixture f;
        auto *form = new StartRecordForm;
        CPopUp::addAndShowPopUp(form);
        f.settle();
        // Tells later whether the form was really deleted, without touching it.
        QPointer<StartRecordForm> alive(form);
        // Read now, because the form is gone by the time the request has been checked.
        const QString pass = form->password();
        // Two clicks with no event handling between them, as in a fast double click: the second
        // finds the form still in memory and must not send again.
        form->startButton->dispatchEvent(QStringLiteral("click"));
        form->startButton->dispatchEvent(QStringLiteral("click"));
        QCOMPARE(f.sends.count("table event"), 1);
        QCOMPARE(
            f.sends.last("table event").body,
            QJsonObject({{"type", 7},
                         {"params", QJsonObject{{"tid", "t7"}, {"pass", pass}, {"psub", 4}, {"pid", QJsonValue::Null}}},
                         {"lox", "t7"}}));
        // This request carries no callback, so the wait dialog stays up after it is sent.
        QVERIFY(!f.sends.last("table event").reply);
        QVERIFY(waitShown());
        // The form leaves the pop-ups at once, but its deletion waits for the next settle().
        QVERIFY(!CPopUp::hasPopUp());
        f.settle();
        QVERIFY(!alive);
    }

    // One row selected at most; the button follows; the chosen id is sent.
    void continueChoice()
    {
        Fixture f;
        QJsonArray list = storedTables(3);
        // The third table has no hand played; it must still be listed and selectable, with its own
        // text.
        list.replace(2, stored(3, 0));
        auto *form = new UpdateRecordForm(ScoreTable::listOf(list));
        CPopUp::addAndShowPopUp(form);
        f.settle();
        // Reads the rows afresh on each call, so one comparison shows both the new choice and that
        // the old one was dropped.
        auto selected = [form] {
            QList<bool> out;
            for (ExpandableListItem *row : form->rows)
                out << row->isSelected();
            return out;
        };
        QCOMPARE(selected(), QList<bool>({true, false, false}));
        QCOMPARE(form->selectedId, QString("s1"));
        QVERIFY(form->startButton->isEnabled());

        // The first row is selected from the start, so clicking it takes the choice away and
        // leaves nothing to send.
        clickItem(f.stage.stage.get(), form->rows.at(0));
        f.settle();
        QCOMPARE(selected(), QList<bool>({false, false, false}));
        QVERIFY(form->selectedId.isEmpty() && !form->startButton->isEnabled());
        clickItem(f.stage.stage.get(), form->rows.at(2));
        f.settle();
        QCOMPARE(selected(), QList<bool>({false, false, true}));
        QVERIFY(form->startButton->isEnabled());
        QCOMPARE(form->rows.at(2)->titleLabel()->text(), QString("Bảng 3\nBảng điểm này chưa chơi ván nào"));
        clickItem(f.stage.stage.get(), form->rows.at(1));
        f.settle();
        QCOMPARE(selected(), QList<bool>({false, true, false}));

        const QString pass = form->password();
        clickItem(f.stage.stage.get(), form->startButton);
        f.settle();
        // Continuing sends the chosen id as pid and a psub of 0, where a new record in startNew
        // sends a null pid and 4.
        QCOMPARE(f.sends.last("table event").body,
                 QJsonObject({{"type", 7},
                              {"params", QJsonObject{{"tid", "t7"}, {"pass", pass}, {"psub", 0}, {"pid", "s2"}}},
                              {"lox", "t7"}}));
    }
};

QTEST_MAIN(TestScoreMenu)
#include "tst_scoremenu.moc"
