#include "HubFixture.h"

#include "CPopUp.h"
#include "components/WebEngineSetup.h"
#include "components/WebPageView.h"
#include "views/WebDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QtTest>

namespace {

bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

// The web engine starts with the first web view: until then the app has
// neither the engine's library nor the shared OpenGL context (whose making
// loads the OpenGL driver on a real display).
class TestWebEngineSetup : public QObject
{
    Q_OBJECT
private slots:
    void startsWithTheFirstWebView()
    {
        {
            // The app started and on its first screen.
            HubFixture f;
            HubFixture::settle(1000);
            QVERIFY(!mapped("libQt6WebEngineCore"));
            QVERIFY(!QOpenGLContext::globalShareContext());
        }

        StageFixture s;
        auto *d = new WebDialog;
        QSignalSpy finished(d, &WebDialog::loadFinished);
        d->setMessage(QStringLiteral("<html><body><p id='m'>Xin chào</p></body></html>"));
        CPopUp::addAndShowPopUp(d);
        QVERIFY(mapped("libQt6WebEngineCore"));
        QVERIFY(QOpenGLContext::globalShareContext());
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVariant text;
        d->lblMessage->runJavaScript(QStringLiteral("document.getElementById('m').textContent"),
                                     [&text](const QVariant &v) { text = v; });
        QTRY_COMPARE_WITH_TIMEOUT(text.toString(), QStringLiteral("Xin chào"), 10000);
        CPopUp::removeAllPopUp();
    }
};

int main(int argc, char *argv[])
{
    // As main() starts the app.
    WebEngineSetup::prepare();
    QApplication app(argc, argv);
    TestWebEngineSetup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webenginesetup.moc"
