// The top-up screen's decisions apart from its widgets: the tab sets, the
// bonus text, picture references, SMS texts and links, and the faces of the
// manual card service's answers.

#include "topup/TopupRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using TopupRules::Tab;

namespace {
// Text that does not parse, and an empty text too, gives an empty object and no error. A typing
// mistake in a row would therefore show up as missing keys.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Joins the captions in order, so that one comparison covers which tabs there are, their order and
// their wording.
QString tabNames(const QList<TopupRules::TabEntry> &tabs)
{
    QStringList out;
    for (const auto &t : tabs)
        out << t.caption;
    return out.join(QLatin1Char('|'));
}
} // namespace

// The slots ending in _data fill a table, and the slot of the same name runs once for each row.
// QFETCH finds a column by its name and type, so both have to match the addColumn call.
class TestTopupRules : public QObject
{
    Q_OBJECT
private slots:
    void tabSets_data()
    {
        QTest::addColumn<QByteArray>("payment");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("android");
        QTest::addColumn<QString>("tabs");
        // The flags are of mixed kinds, as true, 1 and "yes" all have to count as offered. The
        // empty android list is enough for the bank tab, even in the desktop rows that use this
        // text: the key's presence decides, not the list's content or the platform.
        const QByteArray shown = R"({"card":{"show":true,"title":"Thẻ cào"},"card_manual":{"show":1,"title":"Nạp hộ"},
            "sms":"yes","android":[]})";
        QTest::newRow("all offered, Android")
            << shown << QByteArray("{}") << true << "Thẻ cào|Nạp hộ|Nhắn tin|Ngân hàng|Bạn Facebook|Mã quà tặng";
        // On a desktop the Facebook tab depends on show_fan_page. The row above has it on Android
        // with an empty configuration.
        QTest::newRow("fan page on a desktop") << shown << QByteArray(R"({"show_fan_page":1})") << false
                                               << "Thẻ cào|Nạp hộ|Nhắn tin|Ngân hàng|Bạn Facebook|Mã quà tặng";
        QTest::newRow("desktop without fan page") << shown << QByteArray(R"({"show_fan_page":false})") << false
                                                  << "Thẻ cào|Nạp hộ|Nhắn tin|Ngân hàng|Mã quà tặng";
        // The sign-in wrote false where the play count is at a threshold.
        QTest::newRow("thresholds not passed, ios list")
            << QByteArray(R"({"card":{"show":false},"card_manual":{"show":false},"sms":false,"ios":[{"id":"a"}]})")
            << QByteArray("{}") << false << "Ngân hàng|Mã quà tặng";
        // A false flag, a missing flag and the number 0 all hide their tab. The gift code tab
        // remains.
        QTest::newRow("gift code only") << QByteArray(R"({"card":{"show":false},"card_manual":{},"sms":0})")
                                        << QByteArray("{}") << false << "Mã quà tặng";
        QTest::newRow("social first on Android")
            << QByteArray(R"({"card":{},"card_manual":{}})") << QByteArray("{}") << true << "Bạn Facebook|Mã quà tặng";
        // Null is treated as no list at all, unlike the empty list above, which still brings the
        // bank tab.
        QTest::newRow("null product lists are absent")
            << QByteArray(R"({"card":{},"card_manual":{},"ios":null,"android":null})") << QByteArray("{}") << false
            << "Mã quà tặng";
    }
    void tabSets()
    {
        QFETCH(QByteArray, payment);
        QFETCH(QByteArray, config);
        QFETCH(bool, android);
        QFETCH(QString, tabs);
        QCOMPARE(tabNames(TopupRules::tabs(json(payment), json(config), android)), tabs);
    }

    void bonusText_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("vipEnable");
        QTest::addColumn<QByteArray>("vip");
        QTest::addColumn<QString>("text");
        // The per value is already a percentage, 5 for 5 percent, while v in the reply is a
        // fraction, 0.2 for 20 percent.
        const QByteArray vip = R"({"c":"VIP2","per":5})";
        const QString note = QStringLiteral("LƯU Ý: Nạp 1.000 Đ được thưởng 1 điểm VIP");
        QTest::newRow("all three") << QByteArray(R"({"data":{"s":true,"obj":{"v":0.2}}})") << true << vip
                                   << "Khuyến mãi: +20%\nQuyền lợi VIP2: +5%\n" + note;
        // In doubles 0.07 * 100 comes out slightly above 7, so the number has to be rounded before
        // it is printed. With VIP switched off, both the benefit line and the note are left out.
        QTest::newRow("7 percent rounds")
            << QByteArray(R"({"data":{"s":1,"obj":{"v":0.07}}})") << false << vip << QStringLiteral("Khuyến mãi: +7%");
        // Rounding must not go as far as whole numbers: 0.125 keeps its half and reads 12.5.
        QTest::newRow("12.5 percent") << QByteArray(R"({"data":{"s":1,"obj":{"v":0.125}}})") << false << QByteArray()
                                      << QStringLiteral("Khuyến mãi: +12.5%");
        // Without a record only the benefit line goes; the note depends on vip_enable alone.
        QTest::newRow("no VIP record") << QByteArray(R"({"data":{"s":true,"obj":{"v":0.1}}})") << true
                                       << QByteArray("null") << "Khuyến mãi: +10%\n" + note;
        // A false s cancels the bonus even though v holds 0.3.
        QTest::newRow("false s") << QByteArray(R"({"data":{"s":false,"obj":{"v":0.3}}})") << true << vip
                                 << "Quyền lợi VIP2: +5%\n" + note;
        QTest::newRow("v zero, negative or absent")
            << QByteArray(R"({"data":{"s":true,"obj":{"v":-0.1}}})") << true << QByteArray() << note;
        QTest::newRow("no reply yet") << QByteArray() << true << QByteArray() << note;
        // With neither a bonus nor VIP there is nothing to say. The null string expected here
        // compares equal to an empty one.
        QTest::newRow("VIP off") << QByteArray(R"({"data":{"s":true,"obj":{}}})") << false << vip << QString();
    }
    void bonusText()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, vipEnable);
        QFETCH(QByteArray, vip);
        QFETCH(QString, text);
        // An empty reply column stands for a null value, the state before an answer has come.
        const QJsonValue replyValue = reply.isEmpty() ? QJsonValue() : QJsonValue(json(reply));
        // The record can be absent, null or an object, and these are different QJsonValues, so
        // each is built on purpose: an empty column gives Undefined and the text null gives Null.
        const QJsonValue vipValue = vip.isEmpty()
                                        ? QJsonValue(QJsonValue::Undefined)
                                        : (vip == "null" ? QJsonValue(QJsonValue::Null) : QJsonValue(json(vip)));
        QCOMPARE(TopupRules::bonusText(replyValue, QJsonObject{{"vip_enable", vipEnable}}, vipValue), text);
    }

    // The note of the state comes first, with no blank line when it is empty.
    void bonusLabelNotes()
    {
        // The card notes sit inside their own objects, while the bank and SMS notes are at the top
        // level, so the state's name decides where to look.
        const QJsonObject payment = json(R"({"card":{"card_bonus":"Thẻ: x1"},"card_manual":{"card_bonus":""},
            "bank_bonus":"Ngân hàng: +10%","sms_bonus":"SMS"})");
        QCOMPARE(TopupRules::bonusLabel(payment, "stateCard", "B"), QStringLiteral("Thẻ: x1\nB"));
        QCOMPARE(TopupRules::bonusLabel(payment, "stateCardManual", "B"), QStringLiteral("B"));
        QCOMPARE(TopupRules::bonusLabel(payment, "stateBank", "B"), QStringLiteral("Ngân hàng: +10%\nB"));
        // The line break belongs to the note and stays even when no bonus text follows it.
        QCOMPARE(TopupRules::bonusLabel(payment, "stateSMS", ""), QStringLiteral("SMS\n"));
        // This state has no note among the payment data, so the bonus text comes back unchanged.
        QCOMPARE(TopupRules::bonusLabel(payment, "stateFB", "B"), QStringLiteral("B"));
    }

    void pictureReferences_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("address");
        QTest::newRow("http") << "http://cdn/x.png" << true;
        QTest::newRow("https") << "https://cdn/x.png" << true;
        // The scheme is looked for anywhere in the text and not only at its start.
        QTest::newRow("anywhere in the text") << "img:http://cdn/x.png" << true;
        QTest::newRow("texture") << "topup_logo_viettel" << false;
        // Only http and https count as addresses; an ftp reference is treated like a texture name.
        QTest::newRow("other scheme") << "ftp://cdn/x.png" << false;
    }
    void pictureReferences()
    {
        QFETCH(QString, reference);
        QFETCH(bool, address);
        QCOMPARE(TopupRules::isPictureAddress(reference), address);
    }

    void smsTexts()
    {
        QCOMPARE(TopupRules::withAccountCode("KD {account_code} NAP", "KD12AB"), QStringLiteral("KD KD12AB NAP"));
        // Only the first placeholder is filled; a second one stays in the text as it is.
        QCOMPARE(TopupRules::withAccountCode("{account_code}{account_code}", "A"), QStringLiteral("A{account_code}"));
        QCOMPARE(TopupRules::withAccountCode("no placeholder", "A"), QStringLiteral("no placeholder"));
    }

    void smsLinks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QString>("link");
        // The platforms differ in the character before body: a question mark on Android and an
        // ampersand on iOS.
        QTest::newRow("Android") << "8779"
                                 << "KD NAP10 KD12AB" << false << "sms:8779?body=KD%20NAP10%20KD12AB";
        QTest::newRow("iOS") << "8779"
                             << "KD NAP10 KD12AB" << true << "sms:8779&body=KD%20NAP10%20KD12AB";
        QTest::newRow("plus number") << "+84909008779"
                                     << "A" << false << "sms:+84909008779?body=A";
        // These characters have a meaning of their own in a link. Left as they are, the ampersand
        // would end the body and the hash would begin a fragment. The accented letter becomes its
        // two UTF-8 bytes, C3 A9.
        QTest::newRow("body characters encoded") << "8779"
                                                 << "a&b=c?d#é" << false << "sms:8779?body=a%26b%3Dc%3Fd%23%C3%A9";
        QTest::newRow("letters in the number") << "87x9"
                                               << "A" << false << "";
        // A plus is accepted at the front only. Anywhere else it makes the number invalid, like a
        // letter, and no link is built.
        QTest::newRow("plus inside") << "84+9"
                                     << "A" << false << "";
        QTest::newRow("empty number") << ""
                                      << "A" << false << "";
    }
    void smsLinks()
    {
        QFETCH(QString, number);
        QFETCH(QString, body);
        QFETCH(bool, ios);
        QFETCH(QString, link);
        const QUrl url = TopupRules::smsLink(number, body, ios);
        // An invalid URL is turned into an empty string, which is how the rows write that there is
        // no link. FullyEncoded keeps the percent signs visible for the comparison.
        QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), link);
    }

    void successTexts()
    {
        // The amount paid is read from res_status and the coins from res_money, once as a number
        // and once as text; both come out with dots between thousands. The current_cost value
        // appears in neither message.
        const QJsonObject reply =
            json(R"({"success":true,"data":{"current_cost":10,"res_status":50000,"res_money":"55000"}})");
        QCOMPARE(TopupRules::cardSuccessText(reply),
                 QStringLiteral("Nạp bảo thành công!\nSố tiền nạp: 50.000 VNĐ\nTương đương 55.000 bảo."));
        QCOMPARE(
            TopupRules::storeSuccessText(reply),
            QStringLiteral("Nạp bảo thành công!\nSố tiền nạp: 50.000 VNĐ\nTương đương 55.000 bảo\nVui lòng chờ trong "
                           "giây lát\nhệ thống sẽ cộng tiền vào tài khoản của quý khách."));
    }

    void manualFaces_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Kept as int to match the column's type; manualFaces() casts the face's kind in the same
        // way.
        const int E = TopupRules::ManualFace::Error, P = TopupRules::ManualFace::Pending,
                  F = TopupRules::ManualFace::Form;
        // A failed transfer is decided first, without looking at the answer.
        QTest::newRow("transport failure") << true << QByteArray() << E << TopupRules::TRY_LATER;
        QTest::newRow("refused with message")
            << false << QByteArray(R"({"success":false,"data":{"message":"Sai khóa"}})") << E << "Sai khóa";
        // A refusal shows the service's own message, and an empty text if it sent none. The
        // general text to try later is kept for a failed transfer or a success without data.
        QTest::newRow("refused without data") << false << QByteArray(R"({"success":0})") << E << "";
        QTest::newRow("good without data") << false << QByteArray(R"({"success":true})") << E << TopupRules::TRY_LATER;
        // Text that is not JSON has no success flag, so it ends like a refusal without a message.
        QTest::newRow("not JSON") << false << QByteArray("<html>") << E << "";
        QTest::newRow("locked") << false << QByteArray(R"({"success":true,"data":{"status_lock":1,"message":"Khóa"}})")
                                << E << "Khóa";
        // A missing lock value counts as locked. Only an explicit 0 opens the service, either as a
        // number or, as in the next row, as text.
        QTest::newRow("lock absent") << false << QByteArray(R"({"success":true,"data":{"message":"?"}})") << E << "?";
        QTest::newRow("lock text 0, no cards")
            << false << QByteArray(R"({"success":true,"data":{"status_lock":"0"}})") << F << "";
        QTest::newRow("empty list") << false << QByteArray(R"({"success":true,"data":{"status_lock":0,"cards":[]}})")
                                    << F << "";
        // The first card alone decides the face: the second one has status 2, yet the text is that
        // of status 1.
        QTest::newRow("waiting, first of two")
            << false
            << QByteArray(R"({"success":true,"data":{"status_lock":0,"cards":[{"ncc":"VTT","code":"1","status_card":1},
                {"ncc":"VMS","status_card":2}]}})")
            << P << "Chờ nạp hộ|VTT";
        // The status is accepted as text as well as a number.
        QTest::newRow("being topped up")
            << false
            << QByteArray(R"({"success":true,"data":{"status_lock":0,"cards":[{"ncc":"VNP","status_card":"2"}]}})") << P
            << "Đang nạp hộ|VNP";
        // Status 3 is no longer pending, so the player gets the form for another card.
        QTest::newRow("first card done: the form")
            << false
            << QByteArray(R"({"success":true,"data":{"status_lock":0,"cards":[{"ncc":"VNP","status_card":3}]}})") << F
            << "";
    }
    void manualFaces()
    {
        QFETCH(bool, failed);
        QFETCH(QByteArray, answer);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const TopupRules::ManualFace face = TopupRules::manualFace(failed, QString::fromUtf8(answer));
        QCOMPARE(int(face.kind), kind);
        // The text column has two uses. For a pending card it holds the status and the provider
        // joined by a bar; for the other kinds it holds the error, which is empty for the form.
        if (face.kind == TopupRules::ManualFace::Pending)
            QCOMPARE(face.status + "|" + face.card.value("ncc").toString(), text);
        else
            QCOMPARE(face.error, text);
    }
};

// The rules use no widgets, so a core application without a GUI is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestTopupRules)
#include "tst_topuprules.moc"
