/*
 * Tests a text field made of two layers: a box and a prompt label drawn on the stage, and a native
 * QLineEdit lying over them in the viewport. Typing goes to the native editor, and the tests check
 * that the box, the label and the text follow it. Freezing hides the editor and lets the label
 * stand in for it, and unfreezing brings the editor back with its text. The fixture gives each
 * test a fresh stage with one field at (50, 60), 300 x 40.
 */
#include "StageTest.h"

#include "components/CTextInput.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"
#include "views/stage/TextInput.h"

#include <QLineEdit>
#include <QtTest>

class TestTextInput : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        fixture = std::make_unique<StageFixture>(800, 480);
        field = new CTextInput;
        field->setSize(300, 40);
        field->setPos(50, 60);
        field->setFontSize(18);
        fixture->stage->appRoot()->addChild(field);
    }
    // Destroys the stage after each test; field is not used again until init sets it anew.
    void cleanup() { fixture.reset(); }

    void nativeFieldLiesOverTheBox()
    {
        QLineEdit *e = field->lineEdit();
        QVERIFY(e->isVisible());
        // A child of the viewport is placed in viewport pixels, so the geometry below can be
        // compared directly with the field's position and size.
        QCOMPARE(e->parentWidget(), fixture->stage->viewport());
        QCOMPARE(e->geometry().left(), 50);
        QCOMPARE(e->geometry().width(), 300);
        // The editor may be lower than the 40 pixel box, so its height is not fixed here; it must
        // just lie between y = 60 and y = 100.
        QVERIFY(e->geometry().top() >= 60 && e->geometry().bottom() <= 100);
    }

    void promptFrozenAndUnfrozen()
    {
        field->setPrompt("Mã quà tặng");
        // With no text typed, the label shows the prompt both while frozen and after, so
        // unfreezing must not hide it.
        field->freeze();
        QVERIFY(!field->lineEdit()->isVisible());
        QVERIFY(field->promptDisplay->isVisible());
        QCOMPARE(field->promptDisplay->text(), "Mã quà tặng");
        QCOMPARE(field->promptDisplay->color(), 0x79470Cu);
        field->unFreeze();
        QVERIFY(field->lineEdit()->isVisible());
        QVERIFY(field->promptDisplay->isVisible());
        QCOMPARE(field->promptDisplay->text(), "Mã quà tặng");
    }

    void textFrozen_data()
    {
        QTest::addColumn<bool>("setColor");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<quint32>("color");
        QTest::newRow("white text") << true << false << "abc" << 0xFFFFFFu;
        // A field whose colour was not set falls back to black when its text is drawn by the
        // label.
        QTest::newRow("colour never set") << false << false << "abc" << 0x000000u;
        // The label gets one mask character per letter, three for "abc", so freezing does not
        // reveal a password.
        QTest::newRow("masked") << true << true << QString(3, CTextInput::maskCharacter()) << 0xFFFFFFu;
    }
    void textFrozen()
    {
        QFETCH(bool, setColor);
        QFETCH(bool, masked);
        QFETCH(QString, shown);
        QFETCH(quint32, color);
        if (setColor)
            field->setTextColor(0xFFFFFF);
        field->setDisplayAsPassword(masked);
        field->setPrompt("Mật khẩu");
        // Typed through the native editor, as a user would; the first letter must already hide the
        // prompt.
        QTest::keyClicks(field->lineEdit(), "abc");
        QVERIFY(!field->promptDisplay->isVisible());
        QCOMPARE(field->lineEdit()->echoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
        field->freeze();
        QCOMPARE(field->promptDisplay->text(), shown);
        QCOMPARE(field->promptDisplay->color(), color);
        QVERIFY(field->promptDisplay->isVisible());
        // A second freeze must change nothing. Above all, the masked text on the label must not be
        // taken for the field's own text.
        field->freeze();
        QCOMPARE(field->promptDisplay->text(), shown);
        field->unFreeze();
        QVERIFY(!field->promptDisplay->isVisible());
        QVERIFY(field->lineEdit()->isVisible());
        // The real text survives both freezes, in the masked row too.
        QCOMPARE(field->text(), "abc");
    }

    void fillOnlyWithText()
    {
        field->setTextBGColor(0xFFFFFF);
        field->setUseTextBGColor(true);
        // Turning the fill on is not enough: the box stays unfilled while the field is empty, and
        // deleting the last letter clears it again.
        QVERIFY(!field->box()->isFilled());
        QTest::keyClicks(field->lineEdit(), "x");
        QVERIFY(field->box()->isFilled());
        QCOMPARE(field->box()->fillColor(), 0xFFFFFFu);
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QVERIFY(!field->box()->isFilled());
        // A border of 0 hides the whole box, but the prompt set next must still appear, so its
        // visibility cannot depend on the box.
        field->setBorderWeight(0);
        QVERIFY(!field->box()->isVisible());
        field->setPrompt("Tên");
        QVERIFY(field->promptDisplay->isVisible());
        field->setBorderWeight(2);
        QVERIFY(field->box()->isVisible());
        QCOMPARE(field->box()->strokeWeight(), 2.0);
    }

    void characterLimit()
    {
        field->setMaxChars(32);
        QTest::keyClicks(field->lineEdit(), QString(40, 'a'));
        QCOMPARE(field->text().size(), 32);
        // Zero lifts the limit instead of forbidding input: the 32 letters kept so far plus 10 new
        // ones make 42.
        field->setMaxChars(0);
        QTest::keyClicks(field->lineEdit(), QString(10, 'b'));
        QCOMPARE(field->text().size(), 42);
    }

    void enterOnEachReturn()
    {
        int enters = 0;
        field->addEventListener("enter", [&](StageEvent &) { ++enters; });
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        // Key_Enter is the keypad's key; it must raise the same event as Return.
        QTest::keyClick(field->lineEdit(), Qt::Key_Enter);
        QCOMPARE(enters, 2);
    }

    void hiddenAndShown()
    {
        // The native editor is a separate widget, so it has to be hidden and shown along with the
        // stage item.
        field->setInvisible();
        QVERIFY(!field->isVisible());
        QVERIFY(!field->lineEdit()->isVisible());
        field->setVisibleShown();
        QVERIFY(field->isVisible());
        QVERIFY(field->lineEdit()->isVisible());
        field->setThisFocus();
        // A widget gets real focus only in an active window, which a test run may not have, so the
        // check also accepts an inactive window.
        QVERIFY(field->lineEdit()->hasFocus() || QApplication::focusWidget() == field->lineEdit() ||
                !fixture->stage->isActiveWindow());
    }

    void clearingFromCodeShowsThePrompt()
    {
        field->setPrompt("Nhập tin nhắn");
        field->setText("chào");
        QVERIFY(!field->promptDisplay->isVisible());
        // Changing the text from code must update the prompt just as typing does, without a key
        // event to trigger it.
        field->setText("");
        QVERIFY(field->promptDisplay->isVisible());
    }

  private:
    std::unique_ptr<StageFixture> fixture;
    // Handed to the stage root in init; the tests use it without deleting it.
    CTextInput *field = nullptr;
};

QTEST_MAIN(TestTextInput)
#include "tst_text_input.moc"
