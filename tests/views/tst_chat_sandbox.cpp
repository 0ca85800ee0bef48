// Table chat against the sandbox's real game server: the player sits at a
// table with three bots, writes from the strip and from the full chat (a
// typed text, a phrase, an emoticon), and reads the server's echo in the
// strip and over the own seat; a bot's line comes as a bubble over the bot's
// seat, a watcher's line only in the strip. The app's delays run on the
// manual clock; the network is waited for.
#include "ChatScene.h"
#include "HubFixture.h"
#include "SandboxControl.h"

#include "Assets.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/UserPlaying.h"

#include <QJsonArray>
#include <QTest>

namespace {
// Three bots wait at this table.
const QString TABLE = QStringLiteral("6b656c646f72613001010104");

bool idle()
{
    return V::isAtTableView() && CData::socketLogic && !CData::socketLogic->isTableProcessing();
}

// The bubble that says text (a picture's bubble: its code's picture).
ChatCalloutsMessage *bubbleSaying(Table *table, const QString &text)
{
    for (ChatCalloutsMessage *c : ChatScene::bubblesOn(table)) {
        if (c->label && c->label->text() == text)
            return c;
        if (c->emoticon && ChatCalloutsMessage::isEmoticon(text) &&
            c->emoticon->source().cacheKey() == Assets::getTexture(text.left(9)).cacheKey())
            return c;
    }
    return nullptr;
}
} // namespace

class TestChatSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    QString uid;

    bool enterTable(HubFixture &f)
    {
        HubFixture::pointAt(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        if (!f.enterLobbyTcp())
            return false;
        CData::socketLogic->sendPrivateEvent("join table", {{"id", TABLE}, {"p", ""}});
        if (!HubFixture::waitSettling([] { return idle(); }))
            return false;
        // The table has slid in; whatever greets the player there is closed.
        HubFixture::settle(ViewNavigator::SLIDE_MS + 50);
        CPopUp::removeAllPopUp();
        HubFixture::settle(10);
        return true;
    }

    QStringList bots()
    {
        QStringList out;
        for (const QJsonValue v : sandbox->call("GET", "/control/tables/" + TABLE).json.value("seats").toArray())
            if (!v.toString().isEmpty() && v.toString() != uid)
                out << v.toString();
        return out;
    }

    // The body of the last "send chat" the sandbox took from the player.
    QJsonObject lastChatBody(const QString &text)
    {
        for (int tries = 0; tries < 50; ++tries) {
            const QJsonArray entries = sandbox->log("kind=socket&dir=in&name=send chat&uid=" + uid, 2000);
            for (const QJsonValue e : entries)
                if (e["body"]["m"].toString() == text)
                    return e["body"].toObject();
            HubFixture::settle(10);
        }
        return {};
    }

    bool act(const QString &who, const QString &event, const QJsonObject &body)
    {
        const SandboxControl::Answer a =
            sandbox->call("POST", "/control/act", {{"uid", who}, {"event", event}, {"body", body}});
        if (!a.ok())
            qWarning() << "act" << who << event << a.status << a.json;
        return a.ok();
    }

    static ChatMinimized *strip() { return V::tableView->chatMinimized(); }
    static bool stripEndsWith(const QString &line)
    {
        return V::tableView && !strip()->messages.isEmpty() && strip()->messages.last().endsWith(line);
    }

    // The bubble started at the seat of that position.
    static bool atSeat(ChatCalloutsMessage *bubble, int position)
    {
        const UserPlaying *seat = V::tableView->getUserByIndex(position);
        const QRectF s = seat->mapRectToItem(V::tableView, seat->boundingRect());
        const qreal x = bubble->x(), w = bubble->width();
        switch (position) {
        case 0:
        case 2:
            return qAbs(x - (V::tableView->width() - w) / 2) < 1;
        case 1:
            return qAbs(x - (CData::screenWidth - s.width() / 2 - w)) < 1;
        default:
            return qAbs(x - s.center().x()) < 1;
        }
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        QVERIFY(sandbox->reset());
        HubFixture::resetSession();
        CData::models.match = Match();
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
        V::initChatEmoticons();
    }
    void cleanup() { ServerLink::sender = {}; }

    void chatAtATableWithBots()
    {
        HubFixture f(false);
        QVERIFY(enterTable(f));
        Table *table = V::tableView;
        QCOMPARE(CData::models.match.accountPositions.value(0), uid);

        // From the strip: the body in the sandbox's log, the echo in the
        // strip and over the player's own seat.
        ChatScene::type(strip()->chatInput, "  Chào cả bàn  ");
        QCOMPARE(lastChatBody("Chào cả bàn"), (QJsonObject{{"m", "Chào cả bàn"}, {"type", "table"}, {"id", TABLE}}));
        QVERIFY(HubFixture::waitSettling([] { return stripEndsWith(": Chào cả bàn"); }));
        ChatCalloutsMessage *own = bubbleSaying(table, "Chào cả bàn");
        QVERIFY(own);
        QVERIFY(atSeat(own, 0));

        // From the full chat: a phrase, then an emoticon, each closing it first.
        clickItem(Stage::instance(), strip()->groupMessage);
        QVERIFY(V::chatFull);
        clickItem(Stage::instance(), V::chatFull->templates->displayChildren().at(1));
        QVERIFY(!V::chatFull);
        QCOMPARE(lastChatBody("Nhanh nào").value("type"), QJsonValue("table"));
        QVERIFY(HubFixture::waitSettling([] { return stripEndsWith(": Nhanh nào"); }));
        QVERIFY(bubbleSaying(table, "Nhanh nào"));

        clickItem(Stage::instance(), strip()->smileyButton);
        QVERIFY(V::chatFull);
        clickItem(Stage::instance(), V::chatFull->emoticons->displayChildren().at(4));
        QCOMPARE(lastChatBody("smiley_32").value("id"), QJsonValue(TABLE));
        QVERIFY(HubFixture::waitSettling([table] { return bubbleSaying(table, "smiley_32") != nullptr; }));
        QVERIFY(atSeat(bubbleSaying(table, "smiley_32"), 0));
        // The strip leaves an emoticon out.
        QVERIFY(stripEndsWith(": Nhanh nào"));

        // From the full chat's input.
        clickItem(Stage::instance(), strip()->groupMessage);
        ChatScene::type(V::chatFull->chatInput2, "gõ từ màn hình lớn", false);
        QTest::keyClick(V::chatFull->chatInput2->lineEdit(), Qt::Key_Return);
        QVERIFY(!V::chatFull);
        QVERIFY(HubFixture::waitSettling([] { return stripEndsWith(": gõ từ màn hình lớn"); }));

        // A bot speaks through the same relay: a bubble over its seat.
        const QStringList seated = bots();
        QVERIFY(!seated.isEmpty());
        const QString bot = seated.first();
        const int botSeat = CData::models.match.getPositionIndexById(bot);
        QVERIFY(botSeat >= 1 && botSeat <= 3);
        QVERIFY(act(bot, "send chat", {{"m", "Bot chúc may mắn"}}));
        QVERIFY(HubFixture::waitSettling([] { return stripEndsWith(": Bot chúc may mắn"); }));
        ChatCalloutsMessage *botBubble = bubbleSaying(table, "Bot chúc may mắn");
        QVERIFY(botBubble);
        QVERIFY(atSeat(botBubble, botSeat));

        // A watcher's line reaches the strip and floats no bubble.
        const QJsonObject watcher = sandbox->signIn("player2");
        const QString watcherId = watcher.value("_id").toString();
        QVERIFY(!watcherId.isEmpty());
        QVERIFY(act(watcherId, "join table", {{"id", TABLE}, {"p", ""}}));
        const QJsonObject truth = sandbox->call("GET", "/control/tables/" + TABLE).json;
        QVERIFY(truth.value("spectators").toArray().contains(watcherId));
        const int before = int(ChatScene::bubblesOn(table).size());
        QVERIFY(act(watcherId, "send chat", {{"m", "<b>xem</b> &amp; cổ vũ"}}));
        QVERIFY(HubFixture::waitSettling([] { return stripEndsWith("player2: <b>xem</b> &amp; cổ vũ"); }));
        QVERIFY(!bubbleSaying(table, "<b>xem</b> &amp; cổ vũ"));
        QVERIFY(ChatScene::bubblesOn(table).size() <= before);
        QCOMPARE(CData::chatMessages.last().toObject().value("uid"), QJsonValue(watcherId));
    }
};

QTEST_MAIN(TestChatSandbox)
#include "tst_chat_sandbox.moc"
