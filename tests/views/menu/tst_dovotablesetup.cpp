// The house-rule form: what the rules record shows, what the controls send
// back, and the record of the moment the send goes.

#include "CPopUp.h"
#include "LobbySends.h"
#include "StageTest.h"
#include "V.h"
#include "views/base/BasicGroup.h"
#include "views/menu/DovoTableSetup.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"
#include "views/stage/RadioButton.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// Four stakes are enough to fill a row of three and start a second one.
const QJsonArray RANGE{500, 1000, 10000, 20000};

// Starts from a full default record and applies the changes on top. An Undefined value removes its
// key, while any other value, null included, is stored under it.
QJsonObject rules(std::initializer_list<std::pair<QString, QJsonValue>> changes)
{
    QJsonObject ti{{"cc", 1000}, {"bet_range", RANGE}, {"cac", 9}, {"tgud", 0}, {"utron", 0}, {"uthong", 1},
                   {"ukhan", 1}, {"umau", 0},          {"ps", 0},  {"ptt", 1},  {"bamt", 0},  {"ls", 0},
                   {"lp", ""},   {"ed", true},         {"pv", 0}};
    for (const auto &[key, value] : changes) {
        if (value.isUndefined())
            ti.remove(key);
        else
            ti.insert(key, value);
    }
    return ti;
}

// Labels come out in the order of the list passed in, so expected lists must follow that order.
// Null entries are skipped because radios under an unticked box do not exist.
QStringList selectedOf(const QList<RadioButton *> &buttons)
{
    QStringList out;
    for (RadioButton *b : buttons)
        if (b && b->isSelected())
            out << b->label();
    return out;
}
} // namespace

class TestDovoTableSetup : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The clock comes first so that the stage and all that is built on it run on manual time
        // from the start.
        m_time = std::make_unique<ManualTime>();
        m_stage = std::make_unique<StageFixture>(1280, 720);
        m_container = new BasicGroup;
        m_container->setSize(1280, 720);
        m_stage->stage->appRoot()->addChild(m_container);
        V::rootContainer = m_container;
        m_sends = std::make_unique<LobbySends>();
        // Undefined stands for not being at a table. The reset keeps a place set by one row of
        // savesTheChoices from reaching the next test.
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        m_sends.reset();
        m_stage.reset();
        m_time.reset();
        // Objects handed to deleteLater are destroyed here, so none of them lives on into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rulesToControls_data()
    {
        QTest::addColumn<QJsonObject>("ti");
        QTest::addColumn<QStringList>("stakes");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("boxes");
        // In the record 0 ticks a box and 1 unticks it for utron, uthong, ukhan, umau and ps. In
        // tgud and bamt 0 and 1 choose the radio under a ticked box and 2 unticks the box. The
        // default record, with uthong and ukhan at 1, therefore reads 1100111.
        QTest::addColumn<QStringList>("options");
        // boxes: re-send, Ù tròn, Ù thông, Ù khan, Ù cùng màu, pot, penalty.
        QTest::newRow("third of four stakes")
            << rules({{"cc", "10000"}}) << QStringList{"Cược 10.000 bảo"} << QStringList{"Bài 9 lá"} << "1100111"
            << QStringList{"Người ăn chốt cuối bị đền làng", "Mỗi ván vào gà 1 điểm", "Nộp vào gà"};
        // 700 is not in RANGE, so the radios are all there but none is selected.
        QTest::newRow("stake outside the range")
            << rules({{"cc", 700}}) << QStringList{} << QStringList{"Bài 9 lá"} << "1100111"
            << QStringList{"Người ăn chốt cuối bị đền làng", "Mỗi ván vào gà 1 điểm", "Nộp vào gà"};
        // There is no radio for 7 cards, so neither is selected. Codes sent as text count like
        // numbers: "1" in tgud picks the second re-send radio and "10" in ptt the ten-point one.
        QTest::newRow("seven cards, texts for codes")
            << rules({{"cac", 7}, {"tgud", "1"}, {"ptt", "10"}, {"bamt", "1"}, {"utron", "1"}})
            << QStringList{"Cược 1.000 bảo"} << QStringList{} << "1000111"
            << QStringList{"Người ăn chốt đầu bị đền làng", "Gà mới vào gà 10 điểm", "Trả cho người ăn"};
        // The record leaves uthong and ukhan at their default of 1, so these changes are enough to
        // untick all seven boxes.
        QTest::newRow("nothing played")
            << rules({{"cac", 8}, {"tgud", 2}, {"utron", 1}, {"umau", 1}, {"ps", 1}, {"bamt", 2}})
            << QStringList{"Cược 1.000 bảo"} << QStringList{"Bài 8 lá"} << "0000000" << QStringList{};
        // Each {} is a null value, so these keys stay in the record holding null. Null unticks the
        // four Ù boxes and the pot, but in tgud and bamt it acts like 0, which leaves re-send and
        // penalty ticked: 1000001.
        QTest::newRow("fields missing") << rules({{"cac", {}},
                                                  {"tgud", {}},
                                                  {"utron", {}},
                                                  {"uthong", {}},
                                                  {"ukhan", {}},
                                                  {"umau", {}},
                                                  {"ps", {}},
                                                  {"ptt", {}},
                                                  {"bamt", {}}})
                                        << QStringList{"Cược 1.000 bảo"} << QStringList{} << "1000001"
                                        << QStringList{"Người ăn chốt cuối bị đền làng"};
        // The penalty box stays ticked, but its radios are gone with the pot, so the one selected
        // option left is the re-send one.
        QTest::newRow("penalty without the pot")
            << rules({{"ps", 1}}) << QStringList{"Cược 1.000 bảo"} << QStringList{"Bài 9 lá"} << "1100101"
            << QStringList{"Người ăn chốt cuối bị đền làng"};
    }
    void rulesToControls()
    {
        QFETCH(QJsonObject, ti);
        QFETCH(QStringList, stakes);
        QFETCH(QStringList, cards);
        QFETCH(QString, boxes);
        QFETCH(QStringList, options);
        DovoTableSetup *form = open(ti);
        // One row is enough for the picture, so it is chosen by its tag.
        if (QByteArray(QTest::currentDataTag()) == "seven cards, texts for codes")
            saveShot(m_stage->stage.get(), "tableoptions-form-editable");
        QCOMPARE(form->stakeRadios().size(), RANGE.size());
        QCOMPARE(selectedOf(form->stakeRadios()), stakes);
        QCOMPARE(selectedOf({form->radio9(), form->radio8()}), cards);
        QString ticked;
        // The boxes are read in the order in which the digits of the expected text are written.
        for (CheckBox *b : {form->resendBox(), form->utronBox(), form->uthongBox(), form->ukhanBox(), form->umauBox(),
                            form->potBox(), form->penaltyBox()})
            ticked += b->isSelected() ? '1' : '0';
        QCOMPARE(ticked, boxes);
        // Some of these getters give null, depending on the boxes, and selectedOf passes over
        // them.
        QCOMPARE(selectedOf({form->resendLast(), form->resendFirst(), form->potFeedOne(), form->potFeedTen(),
                             form->penaltyToPot(), form->penaltyToTaker()}),
                 options);
        // Sub-options exist only under a ticked box.
        QCOMPARE(form->resendLast() != nullptr, form->resendBox()->isSelected());
        QCOMPARE(form->potFeedOne() != nullptr, form->potBox()->isSelected());
        // The penalty radios need two ticked boxes, their own and the pot's.
        QCOMPARE(form->penaltyToPot() != nullptr, form->potBox()->isSelected() && form->penaltyBox()->isSelected());
    }

    void stakesThreeToARow()
    {
        DovoTableSetup *form = open(rules({}));
        const auto &s = form->stakeRadios();
        QCOMPARE(s.at(1)->y(), s.at(0)->y());
        QCOMPARE(s.at(2)->y(), s.at(0)->y());
        // The fourth stake starts a new row, below the first and in line with it.
        QVERIFY(s.at(3)->y() > s.at(0)->y());
        QCOMPARE(s.at(3)->x(), s.at(0)->x());
        QCOMPARE(s.at(2)->label(), QString("Cược 10.000 bảo"));
        // Without a stake no radios.
        CPopUp::removeAllPopUp();
        QVERIFY(open(rules({{"cc", {}}}))->stakeRadios().isEmpty());
    }

    void reTickTakesTheStoredChoice()
    {
        // The record says "first" and the user then picks "last". After unticking and ticking
        // again the form is back at "first", so the choice comes from the record and the click in
        // between is forgotten.
        DovoTableSetup *form = open(rules({{"tgud", 1}}));
        QVERIFY(form->resendFirst()->isSelected());
        clickItem(m_stage->stage.get(), form->resendLast());
        QVERIFY(form->resendLast()->isSelected());
        clickItem(m_stage->stage.get(), form->resendBox());
        // Unticking takes the radios away, so they are asked for again through the getters after
        // each click and never kept in a variable.
        QVERIFY(!form->resendLast());
        clickItem(m_stage->stage.get(), form->resendBox());
        QVERIFY(form->resendFirst()->isSelected());
        QVERIFY(!form->resendLast()->isSelected());

        // Unticking the pot takes the penalty radios away; re-ticking brings them back.
        clickItem(m_stage->stage.get(), form->potBox());
        // The penalty box itself is not touched here; its radios depend on the pot as well.
        QVERIFY(!form->potFeedOne());
        QVERIFY(!form->penaltyToPot());
        clickItem(m_stage->stage.get(), form->potBox());
        QVERIFY(form->potFeedOne()->isSelected());
        QVERIFY(form->penaltyToPot()->isSelected());
    }

    // A second "table info" opens a second form; their radios do not exclude each other's.
    void twoFormsKeepTheirOwnChoices()
    {
        DovoTableSetup *below = open(rules({}));
        DovoTableSetup *above = open(rules({}));
        // Both forms start from the same rules. The clicks change the upper form to 20.000 and 8
        // cards, while the lower one must still show 1.000 and 9 cards.
        clickItem(m_stage->stage.get(), above->stakeRadios().at(3));
        clickItem(m_stage->stage.get(), above->radio8());
        QCOMPARE(selectedOf(above->stakeRadios()), QStringList{"Cược 20.000 bảo"});
        QCOMPARE(selectedOf(below->stakeRadios()), QStringList{"Cược 1.000 bảo"});
        QVERIFY(below->radio9()->isSelected());
    }

    void notEditable_data()
    {
        QTest::addColumn<QJsonValue>("ed");
        QTest::addColumn<bool>("editable");
        // Undefined makes rules drop the key, so this row tests a record without "ed". The other
        // rows show that false, 0 and empty text lock the form, while true and 1 open it.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("zero") << QJsonValue(0) << false;
        QTest::newRow("empty text") << QJsonValue("") << false;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("one") << QJsonValue(1) << true;
    }
    void notEditable()
    {
        QFETCH(QJsonValue, ed);
        QFETCH(bool, editable);
        DovoTableSetup *form = open(rules({{"ed", ed}}));
        if (ed.isUndefined())
            saveShot(m_stage->stage.get(), "tableoptions-form-disabled");
        QCOMPARE(form->isEditable(), editable);
        // The list type is spelled out because the controls are pointers to different classes,
        // from which a plain braced list could not work out a common type.
        for (DisplayObject *control : std::initializer_list<DisplayObject *>{
                 form->stakeRadios().first(), form->radio9(), form->resendBox(), form->resendLast(), form->umauBox(),
                 form->potFeedTen(), form->penaltyToTaker()})
            QCOMPARE(control->isEnabled(), editable);
        QCOMPARE(form->saveButton()->isEnabled(), editable);
        // A click does nothing on a disabled form; the close icon still works.
        clickItem(m_stage->stage.get(), form->umauBox());
        // The default umau of 0 shows as a ticked box, so the click unticks it on an editable form
        // and leaves it ticked on a locked one.
        QCOMPARE(form->umauBox()->isSelected(), editable ? false : true);
        clickItem(m_stage->stage.get(), form->imageCloseIcon.data());
        QVERIFY(!CPopUp::childList.contains(form));
        // Closing by the icon sends nothing, even on the editable rows, where a box was changed
        // just before.
        QVERIFY(m_sends->sent.isEmpty());
    }

    void savesTheChoices_data()
    {
        QTest::addColumn<QJsonObject>("ti");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QJsonValue>("place");
        QTest::addColumn<QJsonObject>("sent");
        // With no clicks the record still changes a little: cc goes out as text though it came as
        // a number, and lox takes the table_id of the place. The unknown key xyz is passed on as
        // it came.
        QTest::newRow("as built, at a table")
            << rules({{"cc", 10000}, {"xyz", "kept"}}) << QStringList{} << QJsonValue(QJsonObject{{"table_id", "t9"}})
            << QJsonObject{{"cc", "10000"}, {"cac", 9}, {"tgud", 0}, {"utron", 0}, {"uthong", 1},   {"ukhan", 1},
                           {"umau", 0},     {"ps", 0},  {"ptt", 1},  {"bamt", 0},  {"xyz", "kept"}, {"lox", "t9"}};
        // The box codes are reversed, so the click that unticks utron sends 1 and the one that
        // ticks uthong sends 0. A place without a table_id gives a null lox.
        QTest::newRow("every choice turned")
            << rules({}) << QStringList{"stake4", "radio8", "resendFirst", "utron", "uthong", "potTen", "penaltyTaker"}
            << QJsonValue(QJsonObject{}) << QJsonObject{{"cc", "20000"}, {"cac", 8},    {"tgud", 1},
                                                        {"utron", 1},    {"uthong", 0}, {"ps", 0},
                                                        {"ptt", 10},     {"bamt", 1},   {"lox", QJsonValue::Null}};
        // The penalty box stays ticked but has lost its radios, and bamt goes out as 1 although
        // the record had 0.
        QTest::newRow("pot off, penalty on")
            << rules({}) << QStringList{"pot"} << QJsonValue(QJsonValue::Undefined)
            << QJsonObject{{"ps", 1}, {"ptt", 1}, {"bamt", 1}, {"lox", QJsonValue::Null}};
        // Choices with no selected radio still get a value: stake 700 becomes empty text and 7
        // cards become 8. Unticked re-send and penalty boxes both send 2.
        QTest::newRow("boxes off, odd codes")
            << rules({{"cc", 700}, {"cac", 7}}) << QStringList{"resend", "penalty"} << QJsonValue(QJsonValue::Undefined)
            << QJsonObject{{"cc", ""}, {"cac", 8}, {"tgud", 2}, {"bamt", 2}};
    }
    void savesTheChoices()
    {
        QFETCH(QJsonObject, ti);
        QFETCH(QStringList, clicks);
        QFETCH(QJsonValue, place);
        QFETCH(QJsonObject, sent);
        CData::handShakeData = place;
        DovoTableSetup *form = open(ti);
        // Each name is looked up just before its click, since an earlier click may have made or
        // removed the radios. A name not listed, such as "penalty", falls through to the penalty
        // box. The cast there gives the whole chain the type DisplayObject pointer.
        for (const QString &c : clicks) {
            DisplayObject *target = c == "stake4"         ? form->stakeRadios().at(3)
                                    : c == "radio8"       ? form->radio8()
                                    : c == "resendFirst"  ? form->resendFirst()
                                    : c == "resend"       ? form->resendBox()
                                    : c == "utron"        ? form->utronBox()
                                    : c == "uthong"       ? form->uthongBox()
                                    : c == "potTen"       ? form->potFeedTen()
                                    : c == "pot"          ? form->potBox()
                                    : c == "penaltyTaker" ? form->penaltyToTaker()
                                                          : static_cast<DisplayObject *>(form->penaltyBox());
            clickItem(m_stage->stage.get(), target);
        }
        clickItem(m_stage->stage.get(), form->saveButton());
        // Saving closes the form and shows the wait dialog at once, but the send itself goes
        // SEND_DELAY_MS later, so nothing has been recorded yet.
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(!CPopUp::childList.contains(form));
        QVERIFY(m_sends->sent.isEmpty());
        Clock::advance(DovoTableSetup::SEND_DELAY_MS);
        QCOMPARE(m_sends->events(), QStringList{"table info update"});
        const QJsonObject body = m_sends->last("table info update").body;
        // Only the keys a row lists are compared, so a row can name just the fields it is about.
        for (auto it = sent.begin(); it != sent.end(); ++it)
            QCOMPARE(body.value(it.key()), it.value());
        // These two have no control on the form and must come back unchanged.
        QCOMPARE(body.value("lp"), QJsonValue(""));
        QCOMPARE(body.value("bet_range"), QJsonValue(RANGE));
        // What was written stays in the rules.
        QCOMPARE(CData::objTableInfo.value("ti").toObject(), body);
        // Only a push ends the wait; without one the watch gives up with its notice.
        Clock::advance(LobbyLink::ANSWER_WAIT_MS + 1000);
        // The clock is moved a second past the answer limit so that the watch has surely fired.
        QVERIFY(!V::isLoadingDialogShowing);
    }

    // A push arriving between the click and the send replaces the rules. The send reads the rules
    // when its delay ends, so the pushed record goes out whole, with cc still the number 500, and
    // the choices saved by the click are not put back into it.
    void sendsTheRecordOfTheMoment()
    {
        DovoTableSetup *form = open(rules({}));
        clickItem(m_stage->stage.get(), form->saveButton());
        Clock::advance(DovoTableSetup::SEND_DELAY_MS / 2);
        const QJsonObject pushed = rules({{"cc", 500}, {"uid", "p2"}});
        CData::objTableInfo.insert("ti", pushed);
        Clock::advance(DovoTableSetup::SEND_DELAY_MS / 2);
        QCOMPARE(m_sends->last("table info update").body, pushed);
    }

private:
    // The rules must be in objTableInfo before the form is made, since the form is given no
    // arguments and takes them from there. Pending events are run before returning, so that tests
    // meet a form that is ready for clicks.
    DovoTableSetup *open(const QJsonObject &ti)
    {
        CData::objTableInfo = QJsonObject{{"id", "t9"}, {"ti", ti}};
        auto *form = new DovoTableSetup;
        CPopUp::addAndShowPopUp(form);
        QApplication::processEvents();
        return form;
    }

    // Members are destroyed in reverse order, so sends, stage and clock go in the same order as in
    // cleanup even if that did not run.
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<StageFixture> m_stage;
    std::unique_ptr<LobbySends> m_sends;
    BasicGroup *m_container = nullptr;
};

QTEST_MAIN(TestDovoTableSetup)
#include "tst_dovotablesetup.moc"
