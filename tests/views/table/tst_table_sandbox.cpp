// The table screen against the sandbox: from the lobby to a table (header
// and seats as the snapshot says, the rules pop-up once), the host alone
// with a pot splitting it, and the house-rule form asked for.

#include "PopUps.h"
#include "TablePlaySandbox.h"

#include "Common.h"
#include "views/Dialog.h"
#include "views/menu/DovoTableSetup.h"
#include "views/table/TableInformation.h"
#include "views/user/UserShortInformation.h"

class TestTableSandbox : public TablePlaySandbox
{
    Q_OBJECT

    QString potText() const { return table()->potValue()->text(); }
    double ownCoins() const { return CData::userHandshakeData.value("cc").toDouble(); }

    // The player alone at the table, its host, with a pot.
    bool hostAloneWithPot(int pot)
    {
        if (!seat())
            return false;
        const QString old = CData::models.match.currentMatchObj
                                ? CData::models.match.currentMatchObj->value("id").toString()
                                : QString();
        if (!sandbox
                 ->call("PUT", "/control/tables/" + tableId + "/state",
                        {{"phase", "waiting"}, {"seats", QJsonArray{uid}}, {"host", uid}, {"pot", pot}})
                 .ok())
            return false;
        return waitFor([old] {
            return CData::models.match.currentMatchObj &&
                   CData::models.match.currentMatchObj->value("id").toString() != old &&
                   !CData::socketLogic->isTableProcessing();
        });
    }

private slots:
    void initTestCase() { startSandbox(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    // Play now from the lobby: the table screen with the snapshot's header
    // and seats, and the rules pop-up once, counting down.
    void lobbyToTable()
    {
        f = std::make_unique<HubFixture>(false, QSize(1280, 720));
        QVERIFY(f->enterLobbyTcp());
        CData::playNowClicked = true;
        ServerLink::send("play now", {});
        QVERIFY(waitFor([] { return V::isAtTableView() && !CData::socketLogic->isTableProcessing(); }));
        f->settle(ViewNavigator::SLIDE_MS + 100);
        tableId = JsonRead::id(CData::objTableInfo.value("id"));

        const QJsonObject info = CData::objTableInfo;
        const QJsonObject rules = info.value("ti").toObject();
        QCOMPARE(table()->currentValue()->text(), Common::formatVND(rules.value("cc")));
        QCOMPARE(potText(), JsonRead::integer(rules.value("ps")) == 0
                                ? Common::formatVND(info.value("t").toObject().value("pv"))
                                : QString("Không gà"));
        QCOMPARE(table()->lockPassword()->text(),
                 JsonRead::integer(rules.value("ls")) == 1 ? JsonRead::text(rules.value("lp")) : QString("Không khóa"));
        // Each seat shows the player the snapshot puts there; an empty one
        // is hidden with its invite spot in its place.
        const QJsonArray opsinfo = info.value("m").toObject().value("opsinfo").toArray();
        const QStringList places = CData::models.match.accountPositions;
        for (int k = 0; k < 4; ++k) {
            UserPlaying *seatWidget = table()->getUserByIndex(k);
            const QString id = places.value(k);
            if (id.isEmpty()) {
                QVERIFY(!seatWidget->isVisible());
                QVERIFY(table()->inviteUserGroup(k)->isVisible());
                continue;
            }
            QVERIFY(seatWidget->isVisible());
            QCOMPARE(seatWidget->user_id, id);
            for (const QJsonValue &p : opsinfo)
                if (JsonRead::id(p.toObject().value("id")) == id)
                    QCOMPARE(seatWidget->userName->text(), p.toObject().value("n").toString());
        }
        QCOMPARE(table()->currentState(), opsinfo.size() > 1 ? Table::STATE_DEALING : Table::STATE_NOT_PLAYING);

        // The rules pop-up of the arrival, once; its note only when play now
        // put the player alone at the table.
        QList<TableInformation *> shown = popUpsOf<TableInformation>();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->hasNoFreeTableNote(), opsinfo.size() == 1);
        QVERIFY(!CData::playNowClicked);
        saveShot(f->app.get(), "table-e2e-arrival");
        // A snapshot while at the table refreshes the header only.
        QVERIFY(sandbox->call("PUT", "/control/tables/" + tableId + "/state", {{"phase", "waiting"}}).ok());
        f->settle(500);
        QVERIFY(waitFor([] { return !CData::socketLogic->isTableProcessing(); }));
        QCOMPARE(popUpsOf<TableInformation>().size(), 1);
        f->settle(6000);
        QVERIFY(popUpsOf<TableInformation>().isEmpty());
    }

    // The host alone with a pot: the centred "Chia gà", the question, the
    // split; the pushed money change redraws the pot and the coins. A
    // second split finds the pot empty: refused, the button stays disabled.
    void splitPotAlone()
    {
        QVERIFY(hostAloneWithPot(6000));
        table()->showSplitPotButton();
        QPointer<ImageButton> button = table()->splitPotButton();
        QVERIFY(button);
        QCOMPARE(potText(), QString("6.000"));
        const double before = ownCoins();
        saveShot(f->app.get(), "table-e2e-split-pot");
        press(button);
        Dialog *question = HubFixture::topDialog();
        QVERIFY(question);
        QCOMPARE(question->message(), Table::SPLIT_POT_QUESTION);
        question->okButton_clickHandler();
        QVERIFY(waitFor([this] { return potText() == QLatin1String("0"); }));
        QVERIFY(waitFor([this, before] { return ownCoins() == before + 6000; }));
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(!table()->splitPotButton());
        QCOMPARE(table()->userShortInformation()->userCoin->text(), Common::formatVND(ownCoins()));
        const QJsonArray asked = sandbox->log("kind=socket&dir=in&name=table event");
        QVERIFY(!asked.isEmpty());
        const QJsonObject body = asked.last()["body"].toObject();
        QCOMPARE(body.value("type"), QJsonValue(14));
        QCOMPARE(body.value("params").toObject().value("tid").toString(), tableId);
        QCOMPARE(body.value("lox").toString(), tableId);

        // The match still reads a pot: the button again, the server says no.
        table()->showSplitPotButton();
        button = table()->splitPotButton();
        QVERIFY(button);
        press(button);
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(button && table()->splitPotButton() == button);
        QVERIFY(!button->isEnabled());
        QCOMPARE(ownCoins(), before + 6000);
    }

    // "table info" from the table: the server's answer opens the house-rule form.
    void tableInfoOpensTheForm()
    {
        QVERIFY(hostAloneWithPot(0));
        table()->buttonSetupTable_clickHandler();
        QVERIFY(waitFor([this] { return table()->tableSetupForm() != nullptr; }));
        QCOMPARE(popUpsOf<DovoTableSetup>().size(), 1);
        f->settle(500);
        saveShot(f->app.get(), "table-e2e-house-rules");
    }
};

QTEST_MAIN(TestTableSandbox)
#include "tst_table_sandbox.moc"
