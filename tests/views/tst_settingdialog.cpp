/*
 * Checks that the settings dialog shows the current flags, acts on each touch and closes in the
 * right order. The flags live in CData, which all tests share, so each test sets the ones it needs
 * and cleanup() puts them back. Outgoing messages are caught by a sender function put into
 * ServerLink, and stored values go to a file in a temporary folder. A sound choice ends in the
 * store, an invitation choice in a message.
 */
#include "FakeSecureStorage.h"
#include "StageTest.h"

#include "CPopUp.h"
#include "base/PersistentStore.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeRadioButton.h"
#include "socket/ServerLink.h"
#include "views/SettingDialog.h"
#include "views/stage/StageEvent.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Done once, before any dialog opens, so that the tests don't touch the user's own
        // settings. Values stored by one test remain for the next.
        PersistentStore::setLocation(m_dir.filePath("store.json"));
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
    }
    void init()
    {
        m_sent.clear();
        // Keeps the event and its body and drops the reply function, so no request is ever
        // answered. The dialog has to work without waiting for a reply.
        ServerLink::sender = [this](const QString &event, const QJsonObject &body, ServerLink::Reply) {
            m_sent << qMakePair(event, body);
        };
    }
    // The pop-ups go while the sender is still in place. It is then cleared, as it holds a pointer
    // to this test object.
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        ServerLink::sender = nullptr;
        CData::mute = false;
        CData::allowInvited = false;
    }

    // The two flags differ in each row, so a dialog that mixed them up would fail in both.
    void showsTheCurrentFlags_data()
    {
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("allow");
        QTest::newRow("muted, refusing") << true << false;
        QTest::newRow("sound on, accepting") << false << true;
    }
    void showsTheCurrentFlags()
    {
        QFETCH(bool, mute);
        QFETCH(bool, allow);
        StageFixture s(960, 540);
        CData::mute = mute;
        CData::allowInvited = allow;
        SettingDialog *d = SettingDialog::showDialog();
        QCOMPARE(d->radSoundMute->isSelected(), mute);
        QCOMPARE(d->radSoundNotMute->isSelected(), !mute);
        QCOMPARE(d->radAllowInvitedYes->isSelected(), allow);
        QCOMPARE(d->radAllowInvitedNo->isSelected(), !allow);
        // Selecting the buttons while opening must not count as a choice, or each opening would
        // send a message.
        QVERIFY(m_sent.isEmpty());
        if (mute)
            saveShot(s.stage.get(), "settingdialog");
    }

    // Each touch acts at once, also on the choice already selected.
    void choicesActAtOnce()
    {
        StageFixture s(960, 540);
        CData::mute = false;
        CData::allowInvited = true;
        SettingDialog *d = SettingDialog::showDialog();

        // The sound choice changes the flag and the stored value together, and stays on the
        // device: nothing has been sent by the end of this part.
        clickItem(s.stage.get(), d->radSoundMute);
        QVERIFY(CData::mute);
        QCOMPARE(PersistentStore::get("sound_mute"), QJsonValue(true));
        QVERIFY(d->radSoundMute->isSelected() && !d->radSoundNotMute->isSelected());
        clickItem(s.stage.get(), d->radSoundNotMute);
        QVERIFY(!CData::mute);
        QCOMPARE(PersistentStore::get("sound_mute"), QJsonValue(false));
        QVERIFY(m_sent.isEmpty());

        // "Yes" is already selected and "No" is touched twice, yet three messages go out, with ai
        // as 1, 0 and 0. A handler that reacted to changes of selection would send just one.
        clickItem(s.stage.get(), d->radAllowInvitedYes);
        clickItem(s.stage.get(), d->radAllowInvitedNo);
        clickItem(s.stage.get(), d->radAllowInvitedNo);
        QVERIFY(!CData::allowInvited);
        const QList<QPair<QString, QJsonObject>> expected{{"allow invited", QJsonObject{{"ai", 1}}},
                                                          {"allow invited", QJsonObject{{"ai", 0}}},
                                                          {"allow invited", QJsonObject{{"ai", 0}}}};
        QCOMPARE(m_sent, expected);
        QVERIFY(d->radAllowInvitedNo->isSelected() && !d->radAllowInvitedYes->isSelected());
    }

    // The button gives "close" and then "ok"; the back key gives "close" alone, so the callback
    // for ok stays uncalled.
    void closing_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("okCalls");
        QTest::newRow("close button") << true << QStringList{"close", "ok"} << 1;
        QTest::newRow("back key") << false << QStringList{"close"} << 0;
    }
    void closing()
    {
        QFETCH(bool, byButton);
        QFETCH(QStringList, events);
        QFETCH(int, okCalls);
        StageFixture s(960, 540);
        int oks = 0, shown = 0;
        SettingDialog *d = SettingDialog::showDialog([&] { ++oks; }, [&] {
            ++shown;
            // When this callback runs, the dialog is already on the stack, and showDialog() hasn't
            // returned yet.
            QVERIFY(CPopUp::topPopUp() != nullptr);
        });
        QCOMPARE(shown, 1);
        QStringList log;
        for (const char *ev : {"close", "ok"})
            d->addEventListener(ev, [&log, ev](StageEvent &) { log << ev; });
        if (byButton)
            clickItem(s.stage.get(), d->closeButton);
        else
            QVERIFY(CPopUp::closeTopPopUp());
        QCOMPARE(log, events);
        QCOMPARE(oks, okCalls);
        QVERIFY(!CPopUp::hasPopUp());
    }

private:
    // Deletes its folder together with the test object, so it must live as long as the store is in
    // use.
    QTemporaryDir m_dir;
    // Messages in the order they were sent; init() empties the list before each data row.
    QList<QPair<QString, QJsonObject>> m_sent;
};

QTEST_MAIN(TestSettingDialog)
#include "tst_settingdialog.moc"
