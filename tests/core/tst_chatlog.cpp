#include "CData.h"

#include <QJsonArray>
#include <QtTest>

class TestChatLog : public QObject
{
    Q_OBJECT

    QStringList lines;
    QStringList callouts;

private slots:
    void init()
    {
        CData::chatMessages = {};
        CData::chatData = "Chúc quý khách may mắn";
        CData::chatUser = "Hệ thống";
        lines.clear();
        callouts.clear();
        CData::showChatLine = [this](const QString &user, const QString &text) { lines << user + "|" + text; };
        CData::showChatCallout = [this](const QString &message, const QString &uid) {
            callouts << uid + "|" + message;
        };
    }
    void cleanup()
    {
        CData::showChatLine = {};
        CData::showChatCallout = {};
    }

    void systemAndUserLines()
    {
        CData::showSystemChatMessage("Ván mới bắt đầu");
        QCOMPARE(CData::chatUser, QString());
        QCOMPARE(CData::chatData, QString("Ván mới bắt đầu"));
        CData::showUserChatMessage("Lan", "<b>chào</b>", "42");
        CData::showUserChatMessage("Khách", "xem thôi");
        QCOMPARE(CData::chatMessages.size(), 3);
        QCOMPARE(CData::chatMessages.at(0).toString(), QString("Ván mới bắt đầu"));
        QCOMPARE(CData::chatMessages.at(1).toObject(),
                 (QJsonObject{{"f", "Lan"}, {"m", "<b>chào</b>"}, {"uid", "42"}}));
        QCOMPARE(CData::chatMessages.at(2).toObject(), (QJsonObject{{"f", "Khách"}, {"m", "xem thôi"}, {"uid", ""}}));
        // A line without a sender id floats no callout but still shows.
        QCOMPARE(callouts, QStringList{"42|<b>chào</b>"});
        QCOMPARE(lines, (QStringList{"|Ván mới bắt đầu", "Lan|<b>chào</b>", "Khách|xem thôi"}));
        CData::showLastChatMessage();
        QCOMPARE(lines.last(), QString("Khách|xem thôi"));
    }

    void withoutADisplayLinesAreLogged()
    {
        CData::showChatLine = {};
        CData::showChatCallout = {};
        CData::showUserChatMessage("Lan", "chào", "42");
        QCOMPARE(CData::chatMessages.size(), 1);
    }

    void trimKeepsTheNewest80()
    {
        for (int i = 0; i < 81; ++i)
            CData::showSystemChatMessage(QString::number(i));
        QCOMPARE(CData::chatMessages.size(), 81);
        CData::cleanUpChatMessage();
        QCOMPARE(CData::chatMessages.size(), 80);
        QCOMPARE(CData::chatMessages.first().toString(), QString("1"));
        QCOMPARE(CData::chatMessages.last().toString(), QString("80"));
        CData::cleanUpChatMessage();
        QCOMPARE(CData::chatMessages.size(), 80);
    }
};

QTEST_GUILESS_MAIN(TestChatLog)
#include "tst_chatlog.moc"
