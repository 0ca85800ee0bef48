/*
 * Pins the numeric codes, texts and start values held in Config and Language. The codes are table
 * driven: codes_data() adds one row per constant and Qt Test runs codes() once for each row, so a
 * changed number is reported under the constant's own name. The other two tests look at the
 * application's texts and at the fields that hold nothing at first.
 */
#include "Config.h"
#include "Language.h"

#include <QtTest>

class TestConstants : public QObject
{
    Q_OBJECT
private slots:
    void codes_data()
    {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("expected");
        // MATCH_ACTION is an object whose members are the codes, hence the dot access; the
        // reference only shortens the rows.
        const auto &a = Config::MATCH_ACTION;
        // Each row holds the label, then the actual and the expected value. The expected numbers
        // are literals, so a changed constant fails its row. They have gaps, such as 303 to 312
        // and 316 to 318, so a code cannot be derived by counting on from its neighbour. They also
        // repeat: MATCH_WAIT.BOC_BAI and MATCH_WAIT.KIEM_TRA_U_OK are both 10, and a number has a
        // meaning only within its own group.
        const std::pair<const char *, std::pair<int, int>> rows[] = {
            {"MATCH_ACTION.BAT_DAU", {a.BAT_DAU, -1}},
            {"MATCH_ACTION.CHIA_BAI", {a.CHIA_BAI, 1}},
            {"MATCH_ACTION.CHOI", {a.CHOI, 5}},
            {"MATCH_ACTION.DANH", {a.DANH, 11}},
            {"MATCH_ACTION.MO", {a.MO, 12}},
            {"MATCH_ACTION.CHIU", {a.CHIU, 14}},
            {"MATCH_ACTION.TRA_CUA", {a.TRA_CUA, 15}},
            {"MATCH_ACTION.AN", {a.AN, 16}},
            {"MATCH_ACTION.U", {a.U, 17}},
            {"MATCH_ACTION.BI_BAO", {a.BI_BAO, 18}},
            {"MATCH_ACTION.KIEM_TRA_U_NOTOK", {a.KIEM_TRA_U_NOTOK, 19}},
            {"MATCH_ACTION.KIEM_TRA_U_NOTOK_BI_BAO", {a.KIEM_TRA_U_NOTOK_BI_BAO, 20}},
            {"MATCH_ACTION.KIEM_TRA_U_NOTOK_BO_U", {a.KIEM_TRA_U_NOTOK_BO_U, 21}},
            {"MATCH_ACTION.KIEM_TRA_U_OK", {a.KIEM_TRA_U_OK, 22}},
            {"MATCH_ACTION.XUONG", {a.XUONG, 23}},
            {"MATCH_ACTION.CHON_CUOC", {a.CHON_CUOC, 24}},
            {"MATCH_ACTION.KIEM_TRA_U_OK_CHON_CUOC", {a.KIEM_TRA_U_OK_CHON_CUOC, 25}},
            {"MATCH_ACTION.KET_QUA_U_VI_PHAM_BAT_BUOC_U", {a.KET_QUA_U_VI_PHAM_BAT_BUOC_U, 26}},
            {"MATCH_ACTION.KET_QUA_U_VI_PHAM_THUA_CUOC", {a.KET_QUA_U_VI_PHAM_THUA_CUOC, 27}},
            {"MATCH_ACTION.CAP_NHAT_VIEWER", {a.CAP_NHAT_VIEWER, 30}},
            {"MATCH_ACTION.TEMP_LEFT", {a.TEMP_LEFT, 31}},
            {"MATCH_ACTION.CAP_NHAT_CARD_LIST", {a.CAP_NHAT_CARD_LIST, 32}},
            {"MATCH_ACTION.VAO_LAI", {a.VAO_LAI, 33}},
            {"MATCH_ACTION.XEM_NOC", {a.XEM_NOC, 50}},
            {"MATCH_ACTION.BOC_CHO", {a.BOC_CHO, 200}},
            {"MATCH_ACTION.MO_FIRST_CARD", {a.MO_FIRST_CARD, 300}},
            {"MATCH_ACTION.HA_DOVO", {a.HA_DOVO, 301}},
            {"MATCH_ACTION.CO_THE_U", {a.CO_THE_U, 302}},
            {"MATCH_ACTION.CO_THE_AN", {a.CO_THE_AN, 303}},
            {"MATCH_ACTION.GUI_BAI", {a.GUI_BAI, 312}},
            {"MATCH_ACTION.GUI_BAI_DANH", {a.GUI_BAI_DANH, 313}},
            {"MATCH_ACTION.GUI_BAI_U", {a.GUI_BAI_U, 314}},
            {"MATCH_ACTION.HA_DOVO_NOTOK", {a.HA_DOVO_NOTOK, 315}},
            {"MATCH_ACTION.GUI_BAI_NOTOK", {a.GUI_BAI_NOTOK, 316}},
            {"MATCH_ACTION.DANH_NOTOK", {a.DANH_NOTOK, 318}},
            {"MATCH_STATUS.CHUA_CHOI", {Config::MATCH_STATUS.CHUA_CHOI, 0}},
            {"MATCH_STATUS.DANG_CHIA_BAI", {Config::MATCH_STATUS.DANG_CHIA_BAI, 1}},
            {"MATCH_STATUS.DANG_CHOI", {Config::MATCH_STATUS.DANG_CHOI, 5}},
            {"MATCH_STATUS.DANG_CHON_CUOC", {Config::MATCH_STATUS.DANG_CHON_CUOC, 11}},
            {"MATCH_WAIT.CHIA_BAI", {Config::MATCH_WAIT.CHIA_BAI, 29}},
            {"MATCH_WAIT.XEP_BAI", {Config::MATCH_WAIT.XEP_BAI, 30}},
            {"MATCH_WAIT.BOC_BAI", {Config::MATCH_WAIT.BOC_BAI, 10}},
            {"MATCH_WAIT.HA_DOVO", {Config::MATCH_WAIT.HA_DOVO, 20}},
            {"MATCH_WAIT.BAO", {Config::MATCH_WAIT.BAO, 3}},
            {"MATCH_WAIT.KIEM_TRA_U_OK", {Config::MATCH_WAIT.KIEM_TRA_U_OK, 10}},
            {"MATCH_WAIT.SAU_KHI_U_XONG", {Config::MATCH_WAIT.SAU_KHI_U_XONG, 5}},
            {"MATCH_WAIT.SAU_KHI_U_XONG_U_LAO", {Config::MATCH_WAIT.SAU_KHI_U_XONG_U_LAO, 15}},
            {"MATCH_WAIT.TAT_CA_ROI_BAN", {Config::MATCH_WAIT.TAT_CA_ROI_BAN, 1}},
            {"OPPONENT_STATUS.BINH_THUONG", {Config::OPPONENT_STATUS.BINH_THUONG, 0}},
            {"OPPONENT_STATUS.BI_BAO", {Config::OPPONENT_STATUS.BI_BAO, 1}},
            {"OPPONENT_STATUS.SAN_SANG_U", {Config::OPPONENT_STATUS.SAN_SANG_U, 2}},
            {"OPPONENT_STATUS.DA_BAM_U", {Config::OPPONENT_STATUS.DA_BAM_U, 3}},
            {"OPPONENT_STATUS.BO_U", {Config::OPPONENT_STATUS.BO_U, 4}},
            {"OPPONENT_STATUS.DA_ROI_BAN", {Config::OPPONENT_STATUS.DA_ROI_BAN, 5}},
            {"PUSH_OUT.NO_PLAY", {Config::PUSH_OUT.NO_PLAY, 1}},
            {"PUSH_OUT.DUPLICATE_SESSION", {Config::PUSH_OUT.DUPLICATE_SESSION, 2}},
            {"PUSH_OUT.ADMIN_CLOSED", {Config::PUSH_OUT.ADMIN_CLOSED, 3}},
            {"JOIN_TYPE.NORMAL", {Config::JOIN_TYPE.NORMAL, 1}},
            {"JOIN_TYPE.PLAY_NOW", {Config::JOIN_TYPE.PLAY_NOW, 2}},
            {"JOIN_TYPE.HS_AGAIN", {Config::JOIN_TYPE.HS_AGAIN, 3}},
            {"APP_PORT", {Language::APP_PORT, 8110}},
        };
        // The values must be streamed in the order of the addColumn() calls, actual before
        // expected, and with the column's type, int.
        for (const auto &[name, values] : rows)
            QTest::newRow(name) << values.first << values.second;
    }

    void codes()
    {
        // QFETCH finds a column by the name of the variable, so these names have to match the
        // strings given to addColumn().
        QFETCH(int, actual);
        QFETCH(int, expected);
        QCOMPARE(actual, expected);
    }

    void texts()
    {
        // The name has letters outside ASCII, so the expected bytes are decoded as UTF-8
        // explicitly; this source file must stay saved in that encoding.
        QCOMPARE(Language::APP_NAME, QString::fromUtf8("Keldora - Tá lả"));
        QCOMPARE(Language::APP_ID, QString("dovo"));
        QVERIFY(Language::SOCKET_ADDRS.isEmpty());
    }

    void helloFieldsStartEmpty()
    {
        // Before the hello answer every feature switch reads as off.
        QVERIFY(Config::REMOTE_CONFIG.isEmpty());
        QVERIFY(Config::PAYMENT.isEmpty());
        QVERIFY(Config::REGIONS.isEmpty());
        QVERIFY(Config::ANNOUNCEMENTS.isEmpty());
        QCOMPARE(Config::THUMB_URL, QString());
        // Undefined is a state of its own: a null value or an empty object would fail
        // isUndefined().
        QVERIFY(Config::AUTH.isUndefined());
        QVERIFY(Config::SR.isUndefined());
        // A lookup of a missing key gives a value whose toBool() is false, so a switch can be read
        // without asking first whether its key is there.
        QVERIFY(!Config::REMOTE_CONFIG.value("vip_enable").toBool());
    }
};

// The guiless main creates a QCoreApplication only, so this test runs without a window system.
QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
