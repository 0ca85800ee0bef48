/*
 * Runs tables of address texts through the ExternalUrl checks and compares the verdicts. The first
 * table asks whether a text is a web address or an app address, the second whether a parsed URL is
 * an SMS or a page to show. Each row carries both expected flags of its table and never sets both,
 * so a text taken by one check must also be refused by the other.
 */
#include "platform/ExternalUrl.h"

#include <QtTest>

class TestExternalUrl : public QObject
{
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void smsAndWebPages_data();
    void smsAndWebPages();
};

void TestExternalUrl::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("app");
    QTest::newRow("https store") << "https://play.google.com/store/apps/details?id=vn.game" << true << false;
    QTest::newRow("http store") << "http://itunes.apple.com/app/id123" << true << false;
    QTest::newRow("custom scheme") << "tienlen://" << false << true;
    // After its first letter a scheme may hold digits, dots, plus and minus signs. A leading digit
    // or an underscore, further down, makes the text no address at all.
    QTest::newRow("custom scheme with path") << "kel.game-2+x://open?table=3" << false << true;
    QTest::newRow("scheme and colon only") << "maubinh:" << false << true;
    QTest::newRow("upper case web scheme") << "HTTPS://store.example/app" << true << false;
    QTest::newRow("file") << "file:///etc/passwd" << false << false;
    QTest::newRow("file upper case") << "FILE:///bin/sh" << false << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false << false;
    QTest::newRow("about") << "about:blank" << false << false;
    QTest::newRow("ftp") << "ftp://h/x" << false << false;
    QTest::newRow("smb") << "smb://server/share" << false << false;
    QTest::newRow("shell command") << "rm -rf ~" << false << false;
    // The text begins like a valid app address, so a check of the scheme alone would accept it;
    // what follows the scheme has to count too. The line break in the next row tests the same.
    QTest::newRow("command after scheme") << "game://x; reboot" << false << false;
    QTest::newRow("new line") << "game://x\nrm" << false << false;
    QTest::newRow("relative path") << "/usr/bin/game" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("scheme starting with digit") << "1game://x" << false << false;
    QTest::newRow("scheme with underscore") << "my_game://x" << false << false;
    QTest::newRow("web address without host") << "https:///path" << false << false;
    QTest::newRow("web address with user") << "https://user:pw@evil.example/" << false << false;
    QTest::newRow("bad percent escape") << "https://h/%zz" << false << false;
}

void TestExternalUrl::addresses()
{
    QFETCH(QString, text);
    QFETCH(bool, store);
    QFETCH(bool, app);
    QCOMPARE(ExternalUrl::webAddress(text).has_value(), store);
    // Only the presence of a result is compared, not the address it holds.
    QCOMPARE(ExternalUrl::appAddress(text).has_value(), app);
}

void TestExternalUrl::smsAndWebPages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sms");
    QTest::addColumn<bool>("page");
    QTest::newRow("sms") << "sms:8xxx?body=NAP%20DV" << true << false;
    QTest::newRow("sms upper case") << "SMS:+84901234567" << true << false;
    // The scheme alone decides: looking for "sms" anywhere in the text would fail this row and the
    // next.
    QTest::newRow("sms in the path only") << "https://h/html/sms_guide.html" << false << true;
    QTest::newRow("sms in the host") << "http://sms.example/" << false << true;
    QTest::newRow("smsto") << "smsto:123" << false << false;
    QTest::newRow("tel") << "tel:123" << false << false;
    QTest::newRow("mailto") << "mailto:a@b.c" << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << false << false;
    QTest::newRow("intent") << "intent://x#Intent;end" << false << false;
    // The data and about schemes are pages here, although webAddress refuses both in the first
    // table.
    QTest::newRow("html text") << "data:text/html;charset=UTF-8,%3Cp%3E" << false << true;
    QTest::newRow("blank") << "about:blank" << false << true;
}

void TestExternalUrl::smsAndWebPages()
{
    QFETCH(QString, text);
    QFETCH(bool, sms);
    QFETCH(bool, page);
    // QUrl lowers the scheme while parsing, so "SMS:" reaches isSms as "sms".
    const QUrl url(text);
    QCOMPARE(ExternalUrl::isSms(url), sms);
    QCOMPARE(ExternalUrl::isWebPage(url), page);
}

QTEST_GUILESS_MAIN(TestExternalUrl)
#include "tst_externalurl.moc"
