#pragma once

#include "TableCards.h"
#include "TableHub.h"

#include "Assets.h"
#include "components/FindableGroup.h"
#include "textures/AudioSpriteSheet.h"
#include "textures/SoundEffect.h"
#include "views/table/CardGeometry.h"
#include "views/table/OpenCardGroup.h"

#include <QFile>
#include <QJsonDocument>

// The cues the app's sprite would sound, by name, on the manual clock.
struct HeardCues
{
    struct Recorder : SoundEffect
    {
        QList<int> *starts;
        explicit Recorder(QList<int> *s) : starts(s) {}
        void playSlice(int startMs, int) override { *starts << startMs; }
        bool isPlaying() const override { return false; }
        void stop() override {}
    };

    QList<int> starts;
    QJsonObject sheet;
    std::unique_ptr<AudioSpriteSheet> sprite;

    HeardCues()
    {
        QFile map(":/sounds/sprite.json");
        map.open(QIODevice::ReadOnly);
        sheet = QJsonDocument::fromJson(map.readAll()).object().value("spritemap").toObject();
        sprite = std::make_unique<AudioSpriteSheet>(std::make_unique<Recorder>(&starts), nullptr, sheet);
        Assets::setAudioSpriteSheets(sprite.get());
        CData::mute = false;
    }
    ~HeardCues()
    {
        Assets::setAudioSpriteSheets(nullptr);
        CData::mute = false;
    }
    QStringList names() const
    {
        QStringList out;
        for (int start : starts)
            for (auto it = sheet.begin(); it != sheet.end(); ++it)
                if (it.value().toObject().value("start").toInt() == start)
                    out << it.key();
        return out;
    }
};

// A hand at table t7 played by numbered actions through the hub, the player
// "u1" seated: the table dealt, play begun, then action after action.
struct TablePlay : TableHub
{
    int ida = 0;

    // Seated with these players, the hand dealt; then play begins with the
    // player's hand and the first turn.
    void startHand(const QStringList &ops, const QJsonObject &hand, const QJsonObject &firstTurn, int pcc = 20,
                   int isU = 0)
    {
        push("table", snapshot("X", 0, -1, ops));
        settle(ViewNavigator::SLIDE_MS);
        play({{"a", Config::MATCH_ACTION.BAT_DAU}, {"s", 1}});
        play({{"a", Config::MATCH_ACTION.CHOI},
              {"s", 5},
              {"pv", 0},
              {"pcc", pcc},
              {"cl", hand},
              {"next", firstTurn},
              {"isU", isU}});
        takeSent();
    }

    // The next numbered action of match X.
    void play(QJsonObject action)
    {
        action.insert("ida", ++ida);
        action.insert("mid", "X");
        push("match action", action);
        settle();
    }
    // Plays it and lets the card-action delay pass.
    void playCard(const QJsonObject &action)
    {
        play(action);
        settle(SocketLogic::CARD_ACTION_DELAY_MS);
    }
    // A card's flight, to the first frame after its end (frames come every 16 ms).
    static constexpr int FLIGHT_MS = CardGeometry::CARD_FLY_TIME + 16;
    void fly() { settle(FLIGHT_MS); }

    static QJsonObject hand(const QStringList &fcl, const QStringList &ecl = {})
    {
        return {{"fcl", QJsonArray::fromStringList(fcl)}, {"ecl", QJsonArray::fromStringList(ecl)}};
    }
    static QJsonObject turn(const QString &id, int a) { return {{"id", id}, {"a", a}}; }

    // Another player's discard, the player (or someone else) next.
    static QJsonObject discard(const QString &uid, const QString &card, const QString &nextUid, bool eat = false)
    {
        QJsonObject a{{"a", Config::MATCH_ACTION.DANH},
                      {"uid", uid},
                      {"mc", QJsonObject{{"card_id", card}, {"card_index", 3}, {"account_id", uid}}},
                      {"isU", 0}};
        if (!nextUid.isEmpty()) {
            a.insert("next", QJsonObject{{"id", nextUid}, {"a", Config::MATCH_ACTION.MO}});
            a.insert("nextuid", nextUid);
            a.insert("eat", eat);
        }
        return a;
    }

    Table *table() const { return V::tableView; }
    OpenCardGroup *cloth(const QString &card) const
    {
        return qobject_cast<OpenCardGroup *>(table()->openCardList()->findElementById("cardid_" + card));
    }
    QStringList handIds() const { return TableCards::handIds(); }
    OpenCardGroup *handCard(const QString &id) const { return TableCards::handCard(id); }
    // A press on an item, through the window.
    void press(const QGraphicsItem *item) { clickItem(app.get(), item); }
    void pressCard(const QString &id) { TableCards::pressCard(app.get(), id); }
    QList<QJsonObject> moves() { return sentBodies("match action"); }
};
