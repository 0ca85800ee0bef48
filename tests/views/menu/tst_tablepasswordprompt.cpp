// The password prompt of a locked table closed without a try: neither its
// close icon nor the back key sends anything.

#include "CPopUp.h"
#include "LobbySends.h"
#include "StageTest.h"
#include "V.h"
#include "views/base/BasicGroup.h"
#include "views/menu/TablePasswordPrompt.h"
#include "views/stage/Picture.h"

#include <QtTest>

// Opens the prompt on a bare root container, closes it in one of two ways, then moves the manual
// clock past the submit delay to prove that nothing was sent late. The data rows pick the way:
// false clicks the close icon, true asks CPopUp to close its top pop-up.
class TestTablePasswordPrompt : public QObject
{
    Q_OBJECT
private slots:
    void closingSendsNothing_data()
    {
        QTest::addColumn<bool>("backKey");
        QTest::newRow("close icon") << false;
        QTest::newRow("back key") << true;
    }
    void closingSendsNothing()
    {
        QFETCH(bool, backKey);
        ManualTime time;
        StageFixture stage(1280, 720);
        auto *container = new BasicGroup;
        container->setSize(1280, 720);
        stage->appRoot()->addChild(container);
        V::rootContainer = container;
        LobbySends sends;
        auto *prompt = new TablePasswordPrompt;
        prompt->tableId = "t6";
        CPopUp::addAndShowPopUp(prompt);
        QApplication::processEvents();
        if (backKey)
            QVERIFY(CPopUp::closeTopPopUp());
        else
            clickItem(stage.stage.get(), prompt->imageCloseIcon.data());
        // Twice the delay, so a submit left pending by the closing would have fired before the
        // checks below.
        Clock::advance(TablePasswordPrompt::SUBMIT_DELAY_MS * 2);
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(sends.sent.isEmpty());
        QVERIFY(!V::isLoadingDialogShowing);
        // Deferred deletions run here, while the stage and the sends recorder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestTablePasswordPrompt)
#include "tst_tablepasswordprompt.moc"
