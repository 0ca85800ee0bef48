// What the table shows for a moment or for a win: instant messages, big
// messages from a player's side, letters between seats, a seat's new name
// and picture, the winner's hand, chooser and result, and the score
// recorder's numbers.

#include "views/table/Table.h"

#include "Assets.h"
#include "CData.h"
#include "components/BorderedLabel.h"
#include "components/UserWaitingTimer.h"
#include "filters/BorderStrokeFilter.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/Once.h"
#include "textures/AudioSpriteSheet.h"
#include "views/WinPrizeList.h"
#include "views/WinPrizeResult.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"
#include "views/table/CardGeometry.h"
#include "views/table/HouseRules.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/UserPlaying.h"

#include <QAbstractAnimation>
#include <QJsonArray>
#include <algorithm>

namespace {

// Points as the score recorder shows them, 0 for a value that is no number.
QString pointsText(const QJsonValue &points)
{
    return JsonRead::numberText(JsonRead::number(points).value_or(0));
}

UserPlaying *seatOf(const Table *table, const QString &uid)
{
    // The result is null for a player without a seat here, so callers test it before use.
    return table->getUserByIndex(CData::models.match.getPositionIndexById(uid));
}

// Removes the element from the table after ms, when both are still there.
void removeLater(Table *table, DisplayObject *element, int ms)
{
    const QPointer<Table> screen(table);
    const QPointer<DisplayObject> guard(element);
    Clock::callLater(element, ms, [screen, guard] {
        // Someone else may have taken the element off during the wait; then it is no longer a
        // child and is left alone.
        if (screen && guard && screen->containsChild(guard)) {
            // Taken off first so it vanishes at once; deleteLater frees it only when control is
            // back in the event loop.
            screen->removeChild(guard);
            guard->deleteLater();
        }
    });
}

} // namespace

// --- instant messages, big messages, letters -----------------------------

void Table::addInstantMessage(const QString &text, bool)
{
    const QList<DisplayObject *> lines = m_instantMessages->displayChildren();
    // Drops the oldest lines until there is room for one more. With a limit of 3 and 3 lines,
    // index 0 passes (0 + 3 <= 3) and index 1 does not, so 2 stay and the new one makes 3. The
    // loop walks its own copy of the list, so removing a child does not shift the indexes.
    for (qsizetype i = 0; i + INSTANT_MESSAGES <= lines.size(); ++i) {
        m_instantMessages->removeChild(lines.at(i));
        lines.at(i)->deleteLater();
    }
    auto *line = new BorderedLabel(text, 16 * CData::ratio, QStringLiteral("bold"), 0xFFFFFF, 0x000000, 1,
                                   INSTANT_MESSAGE_MARGIN);
    line->setMouseEnabled(false);
    m_instantMessages->addChild(line);
    const QPointer<BorderedLabel> guard(line);
    const QPointer<VGroup> column(m_instantMessages);
    // The line stands for INSTANT_MESSAGE_SHOW_MS before the fade begins.
    QAbstractAnimation *fade = Tween::to(line, {{QStringLiteral("alpha"), 0.0}}, INSTANT_MESSAGE_FADE_MS,
                                         QEasingCurve::Linear, INSTANT_MESSAGE_SHOW_MS);
    QObject::connect(fade, &QAbstractAnimation::finished, line, [guard, column] {
        // The line may have been pushed out by newer ones before its fade ended; it is then
        // already off the column and due for deletion.
        if (guard && column && column->containsChild(guard)) {
            column->removeChild(guard);
            guard->deleteLater();
        }
    });
}

QStringList Table::instantMessages() const
{
    QStringList out;
    // Children that are not BorderedLabel are passed over, so the list holds just the message
    // texts, in the column's order.
    for (DisplayObject *child : m_instantMessages->displayChildren())
        if (auto *line = qobject_cast<BorderedLabel *>(child))
            out << line->label->text();
    return out;
}

void Table::showImportantMessageFromUser(const QString &text, const QString &uid)
{
    const int seat = CData::models.match.getPositionIndexById(uid);
    // A negative index means the sender has no seat at this table. The index is used directly on
    // the four start points below, so it has to lie between 0 and 3.
    if (seat < 0)
        return;
    const qreal r = CData::ratio, w = CData::screenWidth, h = CData::screenHeight;
    Label *label =
        newLabel2(text, 0, 46, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"), QStringLiteral("center"));
    label->setFontFamily(QStringLiteral("Morvane"));
    // Sized before the start points are worked out, as these use the label's width and height.
    label->setSize(0.7 * w, 0.4 * h);
    label->setMaxDisplayedLines(4);
    label->setMouseEnabled(false);
    auto *stroke = new BorderStrokeFilter(label);
    stroke->setColor(0x000000);
    stroke->setWeight(8 * r);
    label->setGraphicsEffect(stroke);
    // One start per seat index: bottom, right, top, left. On a 1000 by 500 screen the label is 700
    // by 200, so the starts are (150, 500), (1350, 150), (150, -200) and (-350, 150), and each
    // slides to (150, 150).
    const QPointF starts[] = {
        {0.15 * w, h}, {w + label->width() / 2, 0.3 * h}, {0.15 * w, -label->height()}, {-label->width() / 2, 0.3 * h}};
    label->setPos(starts[seat]);
    addElement(label);
    QAbstractAnimation *slide =
        Tween::to(label, {{QStringLiteral("pos"), QPointF(0.15 * w, 0.3 * h)}}, BIG_MESSAGE_SLIDE_MS);
    // The stay is counted from the end of the slide, so a slower slide does not shorten the
    // reading time.
    QObject::connect(slide, &QAbstractAnimation::finished, label,
                     [this, label] { removeLater(this, label, BIG_MESSAGE_STAY_MS); });
}

void Table::doFlyLetterFromUserToUser(const QString &from, const QString &to, Done callback)
{
    UserPlaying *sender = seatOf(this, from);
    UserPlaying *receiver = seatOf(this, to);
    // With either seat missing there is nothing to fly between, but the callback still runs at
    // once so the action it carries is not lost.
    if (!sender || !receiver) {
        if (callback)
            callback();
        return;
    }
    Picture *letter = newImage(Assets::getTexture(QStringLiteral("letter")), 100, 69);
    letter->setMouseEnabled(false);
    addElement(letter);
    // The sender's origin is mapped into the table's coordinates, because the letter is a child of
    // the table and not of the seat.
    letter->setPos(sender->mapToItem(this, QPointF(0, 0)));
    // The callback runs once, also when the table goes with the letter in
    // flight: it carries a friend request or its acceptance.
    Done landed = once(std::move(callback));
    // In a normal flight the timer below calls landed first, and the letter's deletion then calls
    // it again; once() lets only the first call through.
    QObject::connect(letter, &QObject::destroyed, landed);
    QAbstractAnimation *flight =
        Tween::to(letter, {{QStringLiteral("pos"), receiver->mapToItem(this, QPointF(0, 0))}}, LETTER_FLIGHT_MS);
    QObject::connect(flight, &QAbstractAnimation::finished, letter, [this, letter, landed] {
        const QPointer<Table> screen(this);
        // The letter rests on the receiver for LETTER_STAY_MS before it is removed and the
        // callback runs.
        Clock::callLater(letter, LETTER_STAY_MS, [screen, letter, landed] {
            if (screen && screen->containsChild(letter))
                screen->removeChild(letter);
            letter->deleteLater();
            landed();
        });
    });
}

void Table::updateAccountAvatarChanged(const QString &uid, const QString &name, const QString &avatar)
{
    Match &match = CData::models.match;
    UserPlaying *seat = seatOf(this, uid);
    if (!seat || !match.currentMatchObj)
        return;
    // Qt's JSON arrays and objects are values, so this is a copy. The changed entry has to be put
    // back into the array, and the array into the match, or the new name and picture would be lost
    // at the next read.
    QJsonArray opsinfo = match.currentMatchObj->value(QLatin1String("opsinfo")).toArray();
    for (qsizetype i = 0; i < opsinfo.size(); ++i) {
        QJsonObject entry = opsinfo.at(i).toObject();
        if (JsonRead::id(entry.value(QLatin1String("id"))) != uid)
            continue;
        entry.insert(QStringLiteral("n"), name);
        entry.insert(QStringLiteral("av"), avatar);
        opsinfo.replace(i, entry);
        // The record's picture is loaded with it.
        seat->renderInfo(entry);
    }
    match.currentMatchObj->insert(QStringLiteral("opsinfo"), opsinfo);
}

// --- a win ----------------------------------------------------------------

void Table::actionShowWinCardList(const QJsonObject &win)
{
    Assets::getAudioSpriteSheets(this)->play(QStringLiteral("sound_xoe"));
    borderWinningCard(win);
    // A winner who has no seat here still gets the sound and the card border; only the blinking is
    // skipped.
    if (UserPlaying *seat = seatOf(this, JsonRead::id(win.value(QLatin1String("uid")))))
        seat->setWinBlink();
}

void Table::borderWinningCard(const QJsonObject &win)
{
    // A win without "wc" gives an empty object and no card id, and then no open card is looked up.
    const QString card = JsonRead::id(win.value(QLatin1String("wc")).toObject().value(QLatin1String("card_id")));
    if (OpenCardGroup *shown = card.isEmpty() ? nullptr : findOpenCard(card))
        shown->showWinCardBorder();
}

void Table::showMyWinCardList(const QJsonObject &win)
{
    // The ordinary hand makes way for the winning one, and an earlier winning hand is cleared so
    // that a second call does not stack faces on it.
    cleanupMyCardList();
    cleanupMyWinCardList();
    const qreal r = CData::ratio;
    const qreal left = 0.5 * CardGeometry::CARD_WIDTH;
    Assets::getAudioSpriteSheets(this)->play(QStringLiteral("sound_xoe"));
    borderWinningCard(win);

    const QJsonArray cl = win.value(QLatin1String("cl")).toArray();
    const qsizetype n = cl.size();
    // The hand must fit between the left margin and the own seat. With the seat at 500, left at 20
    // and 11 cards, a card gets 480 / 12 = 40, capped at MY_CARD_WIDTH; the cards end at 460, one
    // card's width before the seat. The n + 1 also avoids dividing by zero for an empty "cl".
    const qreal w = std::min((m_user0->positionLeftX - left) / qreal(n + 1), qreal(CardGeometry::MY_CARD_WIDTH));
    // Height follows width in the full card's proportions, so narrowed cards are not distorted.
    const qreal h = w * CardGeometry::MY_CARD_HEIGHT / CardGeometry::MY_CARD_WIDTH;
    // The cards' lower edge stays 45 * ratio above the bottom of the screen whatever their height.
    m_myWinCardList->setPos(left, CData::screenHeight - 45 * r - h);
    for (qsizetype k = 0; k < n; ++k) {
        const QString id = JsonRead::id(cl.at(k).toObject().value(QLatin1String("id")));
        auto *face = new Picture(Assets::getTexture(CardGeometry::faceName(id)));
        face->setSmooth(true);
        face->setSize(w, h);
        face->setPos(k * w, 0);
        face->setMouseEnabled(false);
        m_myWinCardList->addChild(face);
    }
    // Starts one card wide; the tween then widens the group to n * w, from 40 to 440 in the
    // example above. The faces already stand at their final places.
    m_myWinCardList->setSize(w, h);
    m_myWinCardList->setVisible(true);
    Tween::to(m_myWinCardList, {{QStringLiteral("width"), n * w}}, WIN_SPREAD_MS);
}

void Table::createWinPrize(int seconds)
{
    // The choice and the result text of the previous win are cleared before a new chooser appears.
    CData::models.match.cuocU.clear();
    m_winPrizeResultView->setMessage(QString());
    auto *chooser = new WinPrizeList;
    chooser->tableView = this;
    chooser->setHorizontalCenter(0);
    chooser->setTop(5 * CData::ratio);
    m_winPrizeGroup->addChild(chooser);
    m_winPrize = chooser;
    // Started last, with the chooser in its group and m_winPrize set, so whatever the clock sets
    // off finds both in place.
    chooser->waitingTimer->startClock(seconds, {}, true);
}

void Table::hideWinPrize()
{
    // The chooser may be the caller: it goes once its slot has returned.
    for (DisplayObject *child : m_winPrizeGroup->displayChildren()) {
        // Every chooser found in the group is discarded before it is removed, not just the one
        // m_winPrize points to.
        if (auto *chooser = qobject_cast<WinPrizeList *>(child))
            chooser->discard();
        m_winPrizeGroup->removeChild(child);
        child->deleteLater();
    }
    hideActionBlock();
    // The chooser is about to be deleted, so the pointer must not outlive it.
    m_winPrize = nullptr;
}

void Table::showWinPrizeResultMessage(const QString &text)
{
    m_winPrizeResultView->setMessage(text);
    m_winPrizeResultView->setVisible(true);
}

// --- the score recorder ---------------------------------------------------

void Table::updateScorePlaying(bool on, const QJsonObject &body)
{
    m_scorePlaying = on;
    // Kept as the recorder's state: the branch below rewrites its "data" and adds "scores", and
    // scoreChanged later updates both.
    m_scoreData = body;
    m_iconScore->setSource(
        Assets::getTexture(on ? QStringLiteral("icon_score_playing") : QStringLiteral("icon_score")));
    if (on) {
        QJsonObject data = m_scoreData.value(QLatin1String("data")).toObject();
        // Rules come along only when "ls" is present; otherwise the table's own "ls" and "lp" stay
        // as they were.
        if (data.contains(QLatin1String("ls"))) {
            QJsonObject rules = CData::objTableInfo.value(QLatin1String("ti")).toObject();
            rules.insert(QStringLiteral("ls"), data.value(QLatin1String("ls")));
            rules.insert(QStringLiteral("lp"), data.value(QLatin1String("lp")));
            // The "ti" object above is a copy, so it has to be stored back, and before
            // updateTablePassword runs.
            CData::objTableInfo.insert(QStringLiteral("ti"), rules);
            updateTablePassword();
        }
        QJsonObject scores;
        for (const QJsonValue &entry : data.value(QLatin1String("d")).toArray()) {
            const QJsonObject player = entry.toObject();
            const QString id = JsonRead::id(player.value(QLatin1String("aid")));
            if (id.isEmpty())
                continue;
            // Points are stored by player id even for someone without a seat; the seat test below
            // decides only whether they are shown. An entry {"aid": "7", "p": 12} becomes "7": 12.
            scores.insert(id, player.value(QLatin1String("p")));
            if (UserPlaying *seat = seatOf(this, id))
                seat->showScore(pointsText(player.value(QLatin1String("p"))));
        }
        // A missing pot counts as 0, which gives the label a number and leaves the key in the
        // stored data.
        if (!data.contains(QLatin1String("pot")))
            data.insert(QStringLiteral("pot"), 0);
        m_scorePotValue->setText(pointsText(data.value(QLatin1String("pot"))));
        // Both objects are local copies until stored here, which is where scoreChanged takes them
        // from.
        m_scoreData.insert(QStringLiteral("data"), data);
        m_scoreData.insert(QStringLiteral("scores"), scores);
    } else {
        for (UserPlaying *seat : m_users)
            seat->hideScore();
    }
    // The pot shows only while recording, with house rules known and those rules playing a pot.
    // Switching off hides it in every case.
    m_scorePotGroup->setVisible(on && !HouseRules::current().isEmpty() && HouseRules::playsPot());
    hideScoreMenu_clickHandler();
}

void Table::scoreChanged(const QJsonArray &changes)
{
    // Changes that arrive while no recording is on are ignored.
    if (!m_scorePlaying)
        return;
    const qreal r = CData::ratio;
    // Both are copies that collect the whole batch; they go back into m_scoreData once, after the
    // loop.
    QJsonObject data = m_scoreData.value(QLatin1String("data")).toObject();
    QJsonObject scores = m_scoreData.value(QLatin1String("scores")).toObject();
    // One label per text of a change, the j-th at `place(j, label)`.
    auto slideUp = [this, r](const QJsonArray &texts, const auto &place) {
        for (qsizetype j = 0; j < texts.size(); ++j) {
            auto *label = new BorderedLabel(JsonRead::text(texts.at(j)) + QStringLiteral(" điểm"), 20 * r,
                                            QStringLiteral("bold"), 0x2BA404, 0xFFFFFF, 1, 3, 0x000000, 1);
            label->setMouseEnabled(false);
            addElement(label);
            label->setPos(place(j, label));
            label->slideUp(this, 40 * r);
        }
    };
    for (const QJsonValue &c : changes) {
        const QJsonObject change = c.toObject();
        const QString id = JsonRead::id(change.value(QLatin1String("id")));
        const QJsonValue v = change.value(QLatin1String("v"));
        const QJsonArray texts = change.value(QLatin1String("m")).toArray();
        // Id "0" stands for the pot, not a player: its value goes to "pot" in the data and not
        // into the scores.
        if (id == QLatin1String("0")) {
            data.insert(QStringLiteral("pot"), v);
            m_scorePotValue->setText(pointsText(v));
            // A change to the pot brings its group into view even if updateScorePlaying left it
            // hidden.
            m_scorePotGroup->setVisible(true);
            // The header's score group is never shown but keeps its place.
            const QPointF group = mapFromItem(m_scorePotGroup, QPointF());
            slideUp(texts, [this, r, group](qsizetype j, BorderedLabel *) {
                // Several texts stack downwards 35 * r apart: at r = 1 the first starts 30 below
                // the pot value's y and the second 65.
                return QPointF(group.x(), m_scorePotValue->y() + 30 * r + j * 35 * r);
            });
            continue;
        }
        const int index = CData::models.match.getPositionIndexById(id);
        UserPlaying *seat = getUserByIndex(index);
        // A change for a player without a seat is passed over whole, neither stored nor shown.
        if (!seat)
            continue;
        scores.insert(id, v);
        seat->showScore(pointsText(v));
        slideUp(texts, [r, index, seat](qsizetype j, BorderedLabel *label) {
            // Seat 1 is on the right, so its labels are set from the screen's edge to stay inside:
            // on a 1000 wide screen a label of 120 starts at 870 and ends at 990. The other seats
            // use their own x.
            const qreal x = index == 1 ? CData::screenWidth - 10 - label->width() : seat->x();
            // At r = 1 a seat at y 200 gets its first text at 250 and its second at 290.
            return QPointF(x, seat->y() + 50 * r + j * 40 * r);
        });
    }
    m_scoreData.insert(QStringLiteral("data"), data);
    m_scoreData.insert(QStringLiteral("scores"), scores);
}
