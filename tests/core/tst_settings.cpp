/*
 * Tests the settings behind the Language and Config values: the built-in values, the file and the
 * command line laid over them, and the refusal of bad input. The tests hand arguments to
 * Settings::parseCommandLine() through parse() and read the result from the Language and Config
 * variables. These are global, so cleanup() resets them after each function and data row.
 */
#include "Config.h"
#include "Language.h"
#include "Settings.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Each call overwrites the same app.ini. The file object closes on return, so the content is
    // written out before the parser opens the path, and QTemporaryDir removes the directory with
    // the test object.
    QString writeFile(const QByteArray &content)
    {
        const QString path = dir.filePath("app.ini");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }

    static bool parse(const QStringList &args, QString *error = nullptr)
    {
        // The list starts with the program name, as a real argument list does; a stray word among
        // the arguments proper is an error.
        return Settings::parseCommandLine(QStringList{"keldora"} + args, error);
    }

private slots:
    void cleanup() { Settings::reset(); }

    void builtInValues()
    {
        QCOMPARE(Settings::value("Language/APP_DOMAIN"), QString("keldora.vn"));
        QCOMPARE(Language::HELLO_SERVER_URL, QString("http://api.keldora.vn:3336/game/request"));
        QVERIFY(Language::PUSH_SERVER_URL.endsWith(":3335"));
        QVERIFY(Language::REPORT_ERROR_URL.endsWith("/game/feedback2/image_upload"));
        QVERIFY(Language::SHARE_URL.endsWith("/game/share/image_upload"));
        QVERIFY(!Language::APP_DOMAIN_URL.endsWith('/'));
        QCOMPARE(Language::CDN_HOSTS.size(), 3);
        QCOMPARE(Language::APP_PORT, 8110);
        QCOMPARE(Language::GATE_PORT, 3314);
        // For the key and token values only the length is compared, so a failure prints a number
        // and not the value.
        QCOMPARE(Language::ANDROID_IAB_LICENSE_KEY.size(), 392);
        QCOMPARE(Config::FB_KEY.size(), 17);
        QCOMPARE(Config::CLIENT_TOKEN.size(), 16);
        QCOMPARE(Settings::windowSize, QSize(960, 540));
        // Every built-in value passes its own check.
        for (const QString &key : Settings::keys())
            QVERIFY2(Settings::setValue(key, Settings::value(key), nullptr), qPrintable(key));
    }

    void fileThenCommandLine()
    {
        // The quotes keep the semicolon, the equals sign and the comma inside the FB_KEY value,
        // whereas the bare commas of CDN_HOSTS separate its three hosts. The FB_KEY value has 17
        // characters, the length its check demands.
        const QString path = writeFile("[Language]\n"
                                       "APP_DOMAIN=127.0.0.1\n"
                                       "HELLO_SERVER_URL=http://127.0.0.1:4001/game/request\n"
                                       "CDN_HOSTS=127.0.0.1:4100,127.0.0.1:4101,127.0.0.1:4102\n"
                                       "APP_PORT=18110\n"
                                       "[Config]\n"
                                       "FB_KEY=\"abc;def=ghi,jklmn\"\n");
        QString error;
        QVERIFY2(parse({"--settings", path, "--set", "Language/APP_DOMAIN=localhost", "--size", "1280x720"}, &error),
                 qPrintable(error));
        QCOMPARE(Language::APP_DOMAIN, QString("localhost"));
        QCOMPARE(Language::HELLO_SERVER_URL, QString("http://127.0.0.1:4001/game/request"));
        QCOMPARE(Language::CDN_HOSTS, QStringList({"127.0.0.1:4100", "127.0.0.1:4101", "127.0.0.1:4102"}));
        QCOMPARE(Language::APP_PORT, 18110);
        QCOMPARE(Config::FB_KEY, QString("abc;def=ghi,jklmn"));
        QCOMPARE(Settings::windowSize, QSize(1280, 720));

        // reset() goes back to the built-in values, not to those of the file read last.
        Settings::reset();
        QCOMPARE(Language::APP_DOMAIN, QString("keldora.vn"));
        QCOMPARE(Language::APP_PORT, 8110);
    }

    void rejects_data()
    {
        // The message column holds a fragment that the error text has to contain, not the full
        // wording.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown key") << QStringList{"--set", "Language/NOPE=1"} << "unknown setting";
        QTest::newRow("no equals") << QStringList{"--set", "Language/APP_DOMAIN"} << "expected";
        QTest::newRow("bad url") << QStringList{"--set", "Language/PUSH_SERVER_URL=ftp://x"} << "http";
        QTest::newRow("url no host") << QStringList{"--set", "Language/HELLO_SERVER_URL=http://"} << "http";
        // Ports end at 65535, so 70000 is a number but no port.
        QTest::newRow("bad port") << QStringList{"--set", "Language/APP_PORT=70000"} << "port";
        QTest::newRow("two hosts") << QStringList{"--set", "Language/CDN_HOSTS=a,b"} << "three hosts";
        QTest::newRow("host with path") << QStringList{"--set", "Language/CDN_DOMAIN=a/b"} << "host";
        QTest::newRow("shift zero") << QStringList{"--set", "Language/CDN_SHIFT=0"} << "positive";
        QTest::newRow("short key") << QStringList{"--set", "Config/FB_KEY=short"} << "17 printable";
        // The token has the right length, 16, so it can only be refused for its upper-case
        // letters.
        QTest::newRow("token upper") << QStringList{"--set", "Config/CLIENT_TOKEN=ABCDEFGHIJKLMNOP"} << "lower-case";
        QTest::newRow("bad size") << QStringList{"--size", "960"} << "--size";
        // The form is right here, unlike in the row above, but a width of 0 is refused as well.
        QTest::newRow("zero size") << QStringList{"--size", "0x540"} << "--size";
        QTest::newRow("missing file") << QStringList{"--settings", "/nonexistent/app.ini"} << "cannot read";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
        QTest::newRow("stray argument") << QStringList{"extra"} << "unexpected";
    }

    void rejects()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // A bad value anywhere leaves every setting as it was.
        QString error;
        // The valid change comes before the bad argument. A parser that applied settings as it
        // read them would leave changed.example behind, so finding keldora.vn below shows that
        // nothing takes effect until all arguments have passed.
        QVERIFY(!parse(QStringList{"--set", "Language/APP_DOMAIN=changed.example"} + args, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(Language::APP_DOMAIN, QString("keldora.vn"));
        QCOMPARE(Settings::windowSize, QSize(960, 540));
    }

    void unknownKeyInFile()
    {
        QString error;
        // The key is misspelt deliberately: an unknown key in the file fails the whole parse, and
        // the error names it together with its section.
        QVERIFY(!parse({"--settings", writeFile("[Language]\nAPP_DOMIAN=x\n")}, &error));
        QVERIFY(error.contains("Language/APP_DOMIAN"));
    }

    void secretsAreMarked()
    {
        // Secrets are looked up by the full key, section included, in the same form as --set takes
        // it.
        QVERIFY(Settings::isSecret("Config/FB_KEY"));
        QVERIFY(Settings::isSecret("Language/ANDROID_IAB_LICENSE_KEY"));
        QVERIFY(!Settings::isSecret("Language/APP_DOMAIN"));
        // Help names the keys but never a secret's value.
        QVERIFY(Settings::helpText().contains("Config/FB_KEY"));
        QVERIFY(!Settings::helpText().contains(Config::FB_KEY));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
