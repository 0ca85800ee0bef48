#pragma once

// A hand at a table of the sandbox's dealer, played through the app's hub
// over the real link: the player's turns pressed, the bots stepped, the
// dealer's clock manual; the table's picture compared with the dealer's own.

#include "CPopUp.h"
#include "HubFixture.h"
#include "SandboxControl.h"
#include "TableCards.h"

#include "components/FindableGroup.h"
#include "components/UserWaitingTimer.h"
#include "socket/MatchIDA.h"
#include "socket/MatchIntegrity.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {
constexpr int WaitMs = 10000;

bool waitFor(const std::function<bool()> &condition, int timeoutMs = WaitMs)
{
    return HubFixture::waitSettling(condition, timeoutMs);
}

// Hands for the seats, the first one's ten cards, the others' nine, from
// the pack taken in a fixed scattered order.
[[maybe_unused]] QJsonObject dealt(const QStringList &seats)
{
    QStringList pack;
    for (int k = 0; k < 52; ++k) {
        const int rank = (k * 5) % 13 + 1, suit = (k * 7) % 4 + 1;
        pack << QStringLiteral("%1_%2").arg(rank, 2, 10, QLatin1Char('0')).arg(suit);
    }
    pack.removeDuplicates();
    QJsonObject hands;
    int next = 0;
    for (int i = 0; i < seats.size(); ++i) {
        QJsonArray cards;
        for (int n = 0; n < (i == 0 ? 10 : 9) && next < pack.size(); ++n)
            cards.append(pack.at(next++));
        hands.insert(seats.at(i), cards);
    }
    return hands;
}

bool on(const QGraphicsItem *item)
{
    return item && (item->parentItem() ? item->isVisibleTo(item->parentItem()) : item->isVisible());
}

QStringList strings(const QJsonValue &list)
{
    QStringList out;
    for (const QJsonValue &v : list.toArray())
        out << (v.isObject() ? v.toObject().value("id").toString() : v.toString());
    return out;
}

QSet<QString> setOf(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}
} // namespace

class TablePlaySandbox : public QObject
{
protected:
    std::unique_ptr<SandboxControl> sandbox;
    std::unique_ptr<HubFixture> f;
    QString uid, tableId;
    QStringList bots;

    QJsonObject truth() { return sandbox->call("GET", "/control/tables/" + tableId).json; }
    QJsonObject hand() { return truth().value("hand").toObject(); }
    QJsonObject turnNow() { return truth().value("turn").toObject(); }
    QString phase() { return truth().value("phase").toString(); }
    bool stepBot() { return sandbox->call("POST", "/control/tables/" + tableId + "/bots", {{"mode", "step"}}).ok(); }
    Table *table() const { return V::tableView; }
    MatchIDA *player() const { return f->hub->matchIntegrity->matchIDA(); }
    // Every action the dealer gave the player has been played.
    bool caughtUp()
    {
        const int given = truth().value("streams").toObject().value(uid).toObject().value("ida").toInt();
        return player() && player()->currentIda() == given && !player()->isProcessing() &&
               !CData::socketLogic->isTableProcessing();
    }
    bool settleActions(int timeoutMs = WaitMs)
    {
        const bool ok = waitFor([this] { return caughtUp(); }, timeoutMs);
        // The flights that end the last action.
        f->settle(1000);
        return ok;
    }

    // Signed in, at a table by play now, the bots paused; then the table set
    // to a running hand of these seats.
    bool seat(const QStringList &extraSeats = {}, int botsWanted = 1)
    {
        f = std::make_unique<HubFixture>(false);
        if (!f->enterLobbyTcp())
            return false;
        ServerLink::send("play now", {});
        if (!waitFor([] { return V::isAtTableView() && !CData::socketLogic->isTableProcessing(); }))
            return false;
        // The table slides in; the rules pop-up of the arrival is closed again.
        f->settle(ViewNavigator::SLIDE_MS + 100);
        CPopUp::removeAllPopUp();
        tableId = JsonRead::id(CData::objTableInfo.value("id"));
        sandbox->call("POST", "/control/tables/" + tableId + "/bots", {{"mode", "pause"}});
        bots.clear();
        for (const QJsonValue &s : truth().value("seats").toArray())
            if (s.toString() != uid && bots.size() < botsWanted)
                bots << s.toString();
        bots << extraSeats;
        return !bots.isEmpty();
    }
    // Puts the table in a running hand and waits for its snapshot.
    bool setHand(const QJsonObject &state)
    {
        const QString oldMatch = CData::models.match.currentMatchObj
                                     ? CData::models.match.currentMatchObj->value("id").toString()
                                     : QString();
        if (!sandbox->call("PUT", "/control/tables/" + tableId + "/state", state).ok())
            return false;
        const bool set = waitFor([this, oldMatch] {
            return CData::models.match.currentMatchObj &&
                   CData::models.match.currentMatchObj->value("id").toString() != oldMatch &&
                   !CData::socketLogic->isTableProcessing() && table()->currentState() == "statePlaying";
        });
        // A rules pop-up the new state brought is closed again.
        CPopUp::removeAllPopUp();
        return set;
    }

    QStringList handIds() const { return TableCards::handIds(); }
    OpenCardGroup *handCard(const QString &id) const { return TableCards::handCard(id); }
    void press(const QGraphicsItem *item) { clickItem(f->app.get(), item); }
    void pressCard(const QString &id) { TableCards::pressCard(f->app.get(), id); }
    // The cards lying on the cloth by the table's registry, by kind.
    QStringList cloth(int type) const
    {
        QStringList out;
        for (DisplayObject *child : table()->openCardList()->displayChildren())
            if (auto *card = qobject_cast<OpenCardGroup *>(child); card && card->positionUserType == type)
                out << card->cardId;
        return out;
    }
    QStringList clothAll() const
    {
        QStringList out;
        for (DisplayObject *child : table()->openCardList()->displayChildren())
            if (auto *card = qobject_cast<OpenCardGroup *>(child))
                out << card->cardId;
        return out;
    }

    // The table's picture against the dealer's state: the player's hand in
    // the server's order, the deck count, every discard, meld and taken card
    // once on the cloth.
    void compareWithDealer()
    {
        const QJsonObject h = hand();
        QCOMPARE(handIds(), strings(h.value("hands").toObject().value(uid)));
        QCOMPARE(table()->plateCardCountLabel()->text(), QString::number(h.value("deck").toArray().size()));
        QStringList piles, melds, taken;
        for (const QJsonValue &p : h.value("piles").toObject())
            piles << strings(p);
        for (const QJsonValue &m : h.value("melds").toObject())
            for (const QJsonValue &meld : m.toArray())
                melds << strings(meld);
        const QJsonObject takenAll = h.value("taken").toObject();
        for (auto it = takenAll.begin(); it != takenAll.end(); ++it)
            if (it.key() != uid)
                for (const QString &c : strings(it.value()))
                    if (!melds.contains(c))
                        taken << c;
        QCOMPARE(setOf(cloth(1)), setOf(piles));
        QCOMPARE(setOf(cloth(2)), setOf(taken));
        const QStringList all = clothAll();
        QCOMPARE(int(setOf(all).size()), int(all.size()));
        QCOMPARE(setOf(all), setOf(piles) + setOf(melds) + setOf(taken));
    }

    // The player's turn, by what the table offers: a lay-down or a send of
    // the raised suggestions, a draw, or a discard of the last card the
    // hand may let go of.
    void playOwnTurn()
    {
        Table *t = table();
        if (on(t->actionLaydownTrippleButton()) && t->actionLaydownTrippleButton()->isEnabled()) {
            press(t->actionLaydownTrippleButton());
        } else if (on(t->actionGiveCardButton()) && t->actionGiveCardButton()->isEnabled()) {
            press(t->actionGiveCardButton());
        } else if (on(t->actionOpenButton()) && t->actionOpenButton()->isEnabled()) {
            press(t->actionOpenButton());
        } else if (on(t->actionBlockButtonLeft())) {
            const QStringList taken = strings(CData::models.match.cardList.value("ecl"));
            const QStringList ids = handIds();
            for (qsizetype k = ids.size() - 1; k >= 0; --k)
                if (!taken.contains(ids.at(k))) {
                    pressCard(ids.at(k));
                    break;
                }
            press(t->actionBlockButtonLeft());
        }
    }

    // Plays the hand to its end: the player's turns pressed, the bots
    // stepped, the dealer's clock moved on through a win's checks.
    bool playToTheEnd(int maxMoves = 120)
    {
        for (int n = 0; n < maxMoves; ++n) {
            if (!settleActions()) {
                qWarning() << "not caught up:" << phase() << turnNow() << truth().value("streams")
                           << (player() ? player()->currentIda() : -1) << CData::socketLogic->isTableProcessing();
                return false;
            }
            const QString now = phase();
            if (now == QLatin1String("ended"))
                return true;
            if (now != QLatin1String("running"))
                sandbox->call("POST", "/control/clock", {{"advanceMs", 11000}});
            else if (turnNow().value("uid").toString() == uid)
                playOwnTurn();
            else
                stepBot();
            f->settle(50);
        }
        qWarning() << "no end:" << phase() << turnNow() << handIds() << on(table()->actionBlockButtonLeft())
                   << on(table()->actionOpenButton()) << on(table()->actionLaydownTrippleButton())
                   << on(table()->actionGiveCardButton()) << table()->instantMessages();
        return false;
    }

    void startSandbox()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void startTest()
    {
        QVERIFY(sandbox->reset());
        if (sandbox->call("POST", "/control/clock", {{"manual", true}}).status == 404)
            QSKIP("the sandbox deals no hands yet");
        HubFixture::resetSession();
        CData::models.match = Match();
        CData::models.account = Account();
        HubFixture::pointAt(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
    }
    void endTest()
    {
        f.reset();
        Table::stepSeam = nullptr;
        sandbox->call("POST", "/control/clock", {{"manual", false}});
    }
};
