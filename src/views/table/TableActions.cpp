// The table's side of the match actions: what each pushed action does to the
// cloth, the seats, the hand and the buttons.

#include "views/table/Table.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/FindableGroup.h"
#include "components/UserWaitingTimer.h"
#include "socket/EventBodies.h"
#include "socket/MatchIntegrity.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "textures/AudioSpriteSheet.h"
#include "views/base/ImageButton.h"
#include "views/menu/DovoTableSetup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/table/CardGeometry.h"
#include "views/table/HouseRules.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/PlayRules.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/UserPlaying.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <memory>

// Applies match actions from the server, each a JSON object, to the table. A handler usually turns
// the account id into a screen seat, updates the shared match model, and then moves cards, buttons
// and clocks to fit. Effects without a completion end in the call itself, while the card actions
// wrap their completion in an ActionRun, so that the caller learns once that the step is over. The
// hand in the match model, the pile lists of each seat and the cards on the cloth describe the
// same game, so a change to one usually needs the others. When an account has no seat or a card
// cannot be found, the card actions give up on local changes and ask for the table state again.
Q_LOGGING_CATEGORY(lcTablePlay, "keldora.table.play")

namespace {

QString ownUid()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

bool isMine(const QJsonValue &v)
{
    const QString id = JsonRead::id(v);
    // The empty check matters while the player's own uid is unknown: two empty ids would compare
    // equal, and an action that names nobody would count as the player's own.
    return !id.isEmpty() && id == ownUid();
}

bool winOf(const QJsonObject &action)
{
    // The read gives an optional, so a missing or unreadable flag compares unequal to 1 and means
    // no win.
    return JsonRead::integer(action.value(QLatin1String("isU"))) == 1;
}

// A deck count, -1 when there is none.
int countOf(const QJsonValue &v)
{
    const std::optional<qint64> n = JsonRead::integer(v);
    // The range is checked on the 64-bit value before it is narrowed to int. 0 and 999 pass, while
    // -1 and 1000 both give -1.
    return n && *n >= 0 && *n < 1000 ? int(*n) : -1;
}

// Card ids of a list of ids or of records {id}.
QStringList idsOf(const QJsonValue &list)
{
    QStringList out;
    for (const QJsonValue &v : list.toArray()) {
        // Entries without a readable id are dropped, so the result can be shorter than the input.
        // A value that is not an array gives an empty list, which callers take as no cards.
        const QString id = v.isObject() ? JsonRead::id(v.toObject().value(QLatin1String("id"))) : JsonRead::id(v);
        if (!id.isEmpty())
            out << id;
    }
    return out;
}

// The screen seat of an account, -1 for none (an empty id names nobody).
int seatOf(const QString &uid)
{
    return uid.isEmpty() ? -1 : CData::models.match.getPositionIndexById(uid);
}

// The screen seat of the player who acts: the player's own is seat 0.
int actorSeat(const QString &uid)
{
    // The own seat needs no lookup in the match, so the player's own actions find a seat even when
    // getPositionIndexById would not.
    return isMine(uid) ? 0 : seatOf(uid);
}

// Without a current match the value is dropped; no match is created for it.
void setMatchField(const QString &key, const QJsonValue &value)
{
    if (auto &match = CData::models.match.currentMatchObj)
        match->insert(key, value);
}

} // namespace

// One card action on its way: its completion runs once, on every road. A
// road that ends without finishing (a flight stopped, a card or the table
// gone) finishes when the last step holding the run lets go of it.
class ActionRun
{
public:
    ActionRun(Table *table, QString step, QJsonObject action, Table::Done completion)
        : m_table(table), m_step(std::move(step)), m_action(std::move(action)), m_completion(std::move(completion))
    {
    }
    // Let go of unfinished, the run completes a moment later: it may be let
    // go of while the table's own items are being taken down.
    ~ActionRun()
    {
        // After finish() the member is null and nothing is queued here. The call is posted to the
        // application object rather than to the table, so it is still delivered when the table has
        // gone. This road does not pass through stepSeam.
        if (Table::Done completion = std::move(m_completion))
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(completion), Qt::QueuedConnection);
    }
    // A copy would hold a second completion and could report the same step twice, so steps share
    // one run through a shared_ptr instead.
    ActionRun(const ActionRun &) = delete;
    ActionRun &operator=(const ActionRun &) = delete;

    void finish()
    {
        // The completion is taken out of the member before it is called, so a second finish(), one
        // made from inside the completion, or the later destructor finds nothing left to run. The
        // member is set to null by hand because a moved-from std::function has no specified
        // content.
        Table::Done completion = std::move(m_completion);
        m_completion = nullptr;
        if (!completion)
            return;
        // With a seam installed and the table alive, the completion is handed over instead of
        // called, and it is then up to the seam when it runs.
        if (m_table && Table::stepSeam)
            Table::stepSeam(m_step, m_action, completion);
        else
            completion();
    }
    // A field or card the action needs is not there: the action ends here.
    void fail(const char *why)
    {
        qCWarning(lcTablePlay) << m_step << "ended:" << why << m_action;
        finish();
    }
    // The reference lives only as long as the run, so a delayed step must hold the shared pointer
    // while it reads the action.
    const QJsonObject &action() const { return m_action; }

private:
    QPointer<Table> m_table;
    QString m_step;
    QJsonObject m_action;
    Table::Done m_completion;
};

namespace {

using Run = std::shared_ptr<ActionRun>;

// Runs landed when the movement of item ends; the item's size moves apart.
void fly(QObject *item, QPointF to, std::function<void()> landed = {})
{
    // When no animation comes back, landed is dropped without being called. If it held the last
    // reference to a run, the run then completes through its destructor. The item is also the
    // context of the connection, so a destroyed item no longer triggers landed.
    QAbstractAnimation *flight = Tween::to(item, {{QStringLiteral("pos"), to}}, CardGeometry::CARD_FLY_TIME);
    if (flight && landed)
        QObject::connect(flight, &QAbstractAnimation::finished, item, std::move(landed));
}

void resize(QObject *item, qreal w, qreal h)
{
    // The duration is that of fly(), so a card that grows in flight reaches its full size as it
    // lands.
    Tween::to(item, {{QStringLiteral("width"), w}, {QStringLiteral("height"), h}}, CardGeometry::CARD_FLY_TIME);
}

} // namespace

// --- the deal and the start of play ---------------------------------------

void Table::actionBatDau(const QJsonObject &action)
{
    V::hideLoadingDialog();
    const QJsonValue s = action.value(QLatin1String("s"));
    const QJsonValue minfo = action.value(QLatin1String("minfo"));
    // The status is written together with the deal, not before it. When minfo comes along, both
    // wait until showMatchIfNeeded calls back, so the status goes into the match that is current
    // by then.
    auto deal = [this, s] {
        setMatchField(QStringLiteral("status"), s);
        thucHienChiaBai();
    };
    if (minfo.isObject()) {
        QPointer<Table> self(this);
        // The callback may come after the table is gone. The deal captures the bare table pointer,
        // so it may run only while self is still set.
        showMatchIfNeeded(minfo.toObject(), [self, deal] {
            if (self)
                deal();
        });
    } else {
        deal();
    }
}

void Table::actionChoi(const QJsonObject &action)
{
    stopAllUserWaitingTimer();
    setMatchField(QStringLiteral("status"), action.value(QLatin1String("s")));
    // The pot is kept twice, in the match object and in the label, and both are touched only under
    // house rules that play for a pot.
    if (HouseRules::playsPot()) {
        setMatchField(QStringLiteral("pv"), action.value(QLatin1String("pv")));
        m_potValue->setText(Common::formatVND(action.value(QLatin1String("pv"))));
    }
    m_plate_card_count_label->setText(JsonRead::text(action.value(QLatin1String("pcc"))));
    // The dealing group goes and the state becomes statePlaying before batDauChoi lays out the
    // hand and sets the buttons for the first turn.
    hideCardDealingGroup();
    batDauChoi(action);
}

void Table::thucHienChiaBai()
{
    if (m_tableSetupForm)
        CPopUp::removePopUp(m_tableSetupForm);
    // Forgetting the form keeps the next deal from removing the same popup again.
    m_tableSetupForm = nullptr;
    hideSplitPotButton();
    stopAllUserWaitingTimer();
    if (m_tableCardDealingGroup) {
        m_tableCardDealingGroup->hideStartDealingButton();
        const auto &m = CData::models.match.currentMatchObj;
        // The dealing animation is given the length of the match's ops list, or 0 when there is no
        // current match.
        m_tableCardDealingGroup->startDealingAction(m ? int(m->value(QLatin1String("ops")).toArray().size()) : 0);
    }
}

void Table::hideCardDealingGroup()
{
    delete m_tableCardDealingGroup;
    changeState(QStringLiteral("statePlaying"));
    QPointer<Table> self(this);
    // Within these 200 ms the table may be destroyed or another one may become the current view,
    // so both are checked before the viewer's start is run.
    Clock::callLater(this, 200, [self] {
        if (self && V::tableView == self && self->m_actionBlockChauRia)
            self->batDauChoiViewer();
    });
}

void Table::batDauChoi(const QJsonObject &action)
{
    // This overwrites the shared wait time with the table's own setting. It has to come before any
    // clock of this hand starts, because later draws, sends and discards read the same value.
    Config::MATCH_WAIT.BOC_BAI =
        PlayRules::turnSeconds(CData::objTableInfo.value(QLatin1String("t")).toObject().value(QLatin1String("pt")),
                               Config::MATCH_WAIT.BOC_BAI);
    resetAllCardListEatLeft();
    clearCloth();
    // -1 is the same "no count" value that countOf returns, so no deck count is passed here.
    setPlateParams(2, -1);
    const QJsonValue cl = action.value(QLatin1String("cl"));
    // Without a hand in the action, both lists are still present but empty, so the cards of the
    // previous hand cannot stay in the model.
    CData::models.match.cardList =
        cl.isObject() ? cl.toObject()
                      : QJsonObject{{QStringLiteral("fcl"), QJsonArray()}, {QStringLiteral("ecl"), QJsonArray()}};
    Assets::getAudioSpriteSheets(this)->play(QStringLiteral("sound_xoe"));
    // xoeBai comes after the model is set, here and in each handler below that replaces the hand;
    // the other way round it would run on the old cards.
    xoeBai();

    const QJsonValue nextValue = action.value(QLatin1String("next"));
    if (!nextValue.isObject())
        return;
    const QJsonObject next = nextValue.toObject();
    const bool win = winOf(action);
    // A missing or unreadable code becomes 0.
    const int a = int(JsonRead::integer(next.value(QLatin1String("a"))).value_or(0));
    const Config::MatchAction &codes = Config::MATCH_ACTION;
    // The four flags of setDovoActionBlockParams are draw, take, discard and win, in this order. A
    // first turn that is a draw thus gives true, false, false, and one that is a discard gives
    // false, false, true, each followed by the win flag.
    if (isMine(next.value(QLatin1String("id"))) && a == codes.MO) {
        setDovoActionBlockParams(true, false, false, win);
        startMoveClock(Config::MATCH_WAIT.BOC_BAI, ClockMove::Draw);
    } else if (isMine(next.value(QLatin1String("id"))) && a == codes.DANH) {
        setDovoActionBlockParams(false, false, true, win);
        startMoveClock(Config::MATCH_WAIT.XEP_BAI, ClockMove::Discard);
    } else if (!isMine(next.value(QLatin1String("id")))) {
        // On another player's turn the first three stay off, but the win flag is still passed on,
        // since a win does not depend on having the turn.
        setDovoActionBlockParams(false, false, false, win);
        if (a == codes.MO || a == codes.DANH)
            startUserWaitingSpin(JsonRead::id(next.value(QLatin1String("id"))), Config::MATCH_WAIT.XEP_BAI);
    }
}

// --- effects that end in the same step ------------------------------------

void Table::actionBiBao(const QJsonObject &action)
{
    const QJsonValue uid = action.value(QLatin1String("uid"));
    setMaskForUserId(JsonRead::id(uid), UserPlaying::MASK_BI_BAO);
    if (isMine(uid)) {
        // The flag outlives this action: actionDanh reads it when it starts the player's next draw
        // clock.
        CData::models.account.isBiBao = true;
        m_actionBlock->setVisible(false);
        addInstantMessage(JsonRead::text(action.value(QLatin1String("m"))));
    } else {
        addInstantMessage(JsonRead::text(action.value(QLatin1String("am"))));
    }
}

void Table::actionKiemTraUNotOk(const QJsonObject &)
{
    // Of the three refusals this is the one that gives the win button back, so the player can
    // claim again later in the hand. The two below only show a message.
    setActionBlockUEnable(true);
    addInstantMessage(QStringLiteral("Rất tiếc, bạn chưa đủ điều kiện ù!!!"));
}

void Table::actionKiemTraUNotOkBiBao(const QJsonObject &)
{
    addInstantMessage(QStringLiteral("Rất tiếc, bạn bị báo nên không được ù!!!"));
}

void Table::actionKiemTraUNotOkBoU(const QJsonObject &)
{
    addInstantMessage(QStringLiteral("Rất tiếc, bạn bỏ ù nên không được ù!!!"));
}

void Table::actionKiemTraUOk(const QJsonObject &action)
{
    // This clock runs for every player at the table, whoever claimed the win; actionChonCuoc stops
    // it when the win is settled.
    m_allowUWaitingTimer->startClock(Config::MATCH_WAIT.KIEM_TRA_U_OK);
    if (isMine(action.value(QLatin1String("uid")))) {
        addInstantMessage(QStringLiteral("Tuyệt vời, bạn đã đủ điều kiện ù!!!"));
        setDovoActionBlockParams(false, false, false, false);
    } else {
        addInstantMessage(JsonRead::text(action.value(QLatin1String("m"))));
        // Passing the current win flag back leaves it as it was, so a player who could also win
        // keeps that button while the other three go off.
        setDovoActionBlockParams(false, false, false, m_actionBlockUEnable);
    }
    setPlateParams(3, -1);
    stopAllWaitingSpin();
}

void Table::actionChonCuoc(const QJsonObject &action)
{
    m_allowUWaitingTimer->stopClock();
    setDovoActionBlockParams(false, false, false, false);
    const QJsonValue uid = action.value(QLatin1String("uid"));
    if (isMine(uid)) {
        addInstantMessage(QStringLiteral("Tuyệt vời, bạn được Ù!!!"));
        createWinPrize();
        hideActionBlock();
        showMyWinCardList(action);
    } else {
        addInstantMessage(JsonRead::text(action.value(QLatin1String("m"))));
        // The timer started on the winner's seat is stopped again in endOfHand.
        if (UserPlaying *seat = getUserByIndex(seatOf(JsonRead::id(uid))))
            seat->startUserWaitingTimer(100);
        actionShowWinCardList(action);
    }
    setPlateParams(3, -1);
}

void Table::actionKetQuaUViPhamBatBuocU(const QJsonObject &action)
{
    setDovoActionBlockParams(false, false, false, false);
    hideWinPrize();
    m_myWinCardList->setVisible(false);
    m_winCardListGroup->setVisible(true);
    const QJsonValue uid = action.value(QLatin1String("uid"));
    const QJsonValue xm = action.value(QLatin1String("xm"));
    // xm is optional and appears as a message from the seat concerned, while the text in m is
    // shown in any case.
    if (JsonRead::isPresent(xm))
        showImportantMessageFromUser(JsonRead::text(xm), JsonRead::id(uid));
    showWinPrizeResultMessage(JsonRead::text(action.value(QLatin1String("m"))));
    // endOfHand goes last and clears the instant messages, so a text added with addInstantMessage
    // before it would vanish at once.
    endOfHand(uid, Config::MATCH_WAIT.SAU_KHI_U_XONG_U_LAO);
}

// Shared close of a hand for actionXuong and actionKetQuaUViPhamBatBuocU; they differ in the
// seconds they pass for the final wait.
void Table::endOfHand(const QJsonValue &uid, int seconds)
{
    setPlateParams(3, -1);
    // Only the player's own hand is cleared here. What the others still held is laid out by
    // actionXuong.
    if (isMine(uid))
        cleanupMyCardList();
    if (UserPlaying *seat = getUserByIndex(seatOf(JsonRead::id(uid))))
        seat->stopUserWaitingTimer();
    CData::cleanUpChatMessage();
    removeAllInstantMessages();
    // The same clock that timed the win claim is used again, now for the pause after the hand.
    m_allowUWaitingTimer->startClock(seconds);
}

void Table::actionXuong(const QJsonObject &action)
{
    setDovoActionBlockParams(false, false, false, false);
    hideActionGiveCardButton();
    hideActionLaydownTrippleButton();
    m_myWinCardList->setVisible(false);
    m_winCardListGroup->setVisible(true);
    if (HouseRules::playsPot()) {
        setMatchField(QStringLiteral("pv"), action.value(QLatin1String("pv")));
        m_potValue->setText(Common::formatVND(action.value(QLatin1String("pv"))));
    }
    const QJsonValue kq = action.value(QLatin1String("kq"));
    // Without a result list, the masks and the hands already on show stay untouched.
    if (kq.isArray()) {
        // Hands from an earlier showing are removed once before the loop, because each pass then
        // adds the cards of one account.
        cleanupRemainHandCards();
        for (const QJsonValue &entry : kq.toArray()) {
            const QJsonObject result = entry.toObject();
            const QString aid = JsonRead::id(result.value(QLatin1String("aid")));
            const PlayRules::Mask mask = PlayRules::resultMask(result);
            setMaskForUserId(aid, mask.text, mask.colour);
            showRemainHandCards(aid, result);
        }
    }
    endOfHand(action.value(QLatin1String("uid")), Config::MATCH_WAIT.SAU_KHI_U_XONG);
}

void Table::actionTempLeft(const QJsonObject &action)
{
    const QJsonValue uid = action.value(QLatin1String("uid"));
    // The player's own seat never gets the mask of somebody who left.
    if (isMine(uid))
        return;
    // A player who leaves while penalised gets both texts, one per line, so the penalty stays
    // readable. actionVaoLai later puts back the penalty alone or removes the mask.
    const bool penalised = JsonRead::integer(action.value(QLatin1String("s"))) == Config::OPPONENT_STATUS.BI_BAO;
    setMaskForUserId(JsonRead::id(uid), penalised
                                            ? UserPlaying::MASK_BI_BAO + QLatin1Char('\n') + UserPlaying::MASK_DA_ROI
                                            : UserPlaying::MASK_DA_ROI);
}

void Table::actionCapNhatCardList(const QJsonObject &action)
{
    const QJsonValue cl = action.value(QLatin1String("cl"));
    // The present hand is kept when the action brings none; storing an empty object would wipe the
    // player's cards from the model.
    if (!cl.isObject()) {
        qCWarning(lcTablePlay) << "hand change without a hand, ignored:" << action;
        return;
    }
    CData::models.match.cardList = cl.toObject();
    xoeBai();
}

void Table::actionVaoLai(const QJsonObject &action)
{
    const QString uid = JsonRead::id(action.value(QLatin1String("uid")));
    // The mask set on leaving must not simply be hidden for a penalised player, so it is replaced
    // by the penalty mask.
    if (JsonRead::integer(action.value(QLatin1String("s"))) == Config::OPPONENT_STATUS.BI_BAO)
        setMaskForUserId(uid, UserPlaying::MASK_BI_BAO);
    else
        hideMaskForUserId(uid);
}

void Table::actionHaDovoNotOk(const QJsonObject &)
{
    // The message appears only if the flag says that the player clicked. The button comes back in
    // both cases, so another try is possible. Sends and discards that are refused follow the same
    // pattern below.
    if (m_isLaydownTrippleByClick)
        addInstantMessage(QStringLiteral("Hạ phỏm không hợp lệ, vui lòng thử lại"));
    showActionLaydownTrippleButton();
}

void Table::actionGuiBaiNotOk(const QJsonObject &)
{
    if (m_isGiveCardByClick)
        addInstantMessage(QStringLiteral("Gửi bài không hợp lệ, vui lòng thử lại"));
    showActionGiveCardButton();
}

void Table::actionDanhNotOk(const QJsonObject &)
{
    if (m_isLeftCardByClick)
        addInstantMessage(QStringLiteral("Đánh bài không hợp lệ, vui lòng thử lại"));
    // actionDanh disables this button only when a discard is accepted, so a refusal has to make
    // sure that it is usable again.
    setActionBlockDanhEnable(true);
}

// --- the deck view ----------------------------------------------------------

void Table::actionXemNoc(const QJsonObject &action)
{
    const QStringList cards = idsOf(action.value(QLatin1String("pcl")));
    // An empty list returns before the old faces are deleted, so a view that is already open stays
    // as it is.
    if (cards.isEmpty())
        return;
    Assets::getAudioSpriteSheets(this)->play(QStringLiteral("sound_xoe"));
    // Faces of an earlier view go first, otherwise a second request would stack its cards on top
    // of them.
    m_tablePotCardList->deleteChildren();
    const qreal r = CData::ratio;
    const qreal w = 0.8 * CardGeometry::CARD_WIDTH;
    const qreal h = w * CardGeometry::CARD_HEIGHT / CardGeometry::CARD_WIDTH;
    // Neighbouring faces overlap and show a strip of 16 units at ratio 1, since 0.8 * 20 is 16.
    const qreal step = 0.8 * 20 * r;
    for (qsizetype k = 0; k < cards.size(); ++k) {
        auto *face = new Picture(Assets::getTexture(CardGeometry::faceName(cards.at(k))));
        face->setSmooth(true);
        face->setSize(w, h);
        face->setPos(k * step, 0);
        // Faces take no mouse input, so a press on them reaches the list, which
        // onMouseDownOutsideHandler recognises as inside.
        face->setMouseEnabled(false);
        m_tablePotCardList->addChild(face);
    }
    // The list starts one card wide and is then widened. As it clips its faces, the cards come
    // into view one after another. Five cards at ratio 1 end at 4 * 16 plus one card width.
    m_tablePotCardList->setSize(w, h);
    m_tablePotCardList->setVisible(true);
    m_tablePotCardListButton->setVisible(true);
    Tween::to(m_tablePotCardList, {{QStringLiteral("width"), (cards.size() - 1) * step + w}}, 600);
}

void Table::closePotCardList_clickHandler(StageEvent *)
{
    m_tablePotCardList->deleteChildren();
    m_tablePotCardList->setVisible(false);
    m_tablePotCardListButton->setVisible(false);
}

void Table::onMouseDownOutsideHandler(StageEvent &event)
{
    // While the list is hidden there is nothing to close, so presses elsewhere on the table pass
    // without effect.
    if (!m_tablePotCardList->isVisible())
        return;
    // The list clips its faces, so a press on them is taken by the list itself.
    for (const QGraphicsItem *item = event.target(); item; item = item->parentItem())
        if (item == m_tablePotCardList)
            return;
    closePotCardList_clickHandler();
}

// --- resynchronisation ------------------------------------------------------

void Table::resynchronise(const Done &completion)
{
    // The step is reported as over before the request goes out, so whoever waits for it is not
    // held up until the answer arrives.
    if (completion)
        completion();
    // The flag is raised before sending, so it is already set when the reply comes in.
    if (SocketLogic *hub = CData::socketLogic)
        hub->setForceUpdateTable(true);
    const QJsonObject &info = CData::objTableInfo;
    ServerLink::send(EventBodies::resync(info.value(QLatin1String("id")), info.value(QLatin1String("first")),
                                         SocketLogic::tableLox()));
}

// --- discard, draw and take -------------------------------------------------

OpenCardGroup *Table::findOpenCard(const QString &cardId) const
{
    // The lookup goes by the name that toOpenCardId makes from the card id. Every card put on the
    // cloth here is given that name first; without it, later takes and melds could not find the
    // card. The result is null when nothing matches.
    return qobject_cast<OpenCardGroup *>(m_openCardList->findElementById(CardGeometry::toOpenCardId(cardId)));
}

void Table::showMomNote(const QJsonObject &action, bool toThePlayer)
{
    // The mom record carries two texts: mm is shown as a message from the account in aid, and om
    // is the plain notice for everybody else. An action without the record shows nothing.
    const QJsonValue momValue = action.value(QLatin1String("mom"));
    if (!momValue.isObject())
        return;
    const QJsonObject mom = momValue.toObject();
    if (toThePlayer)
        showImportantMessageFromUser(JsonRead::text(mom.value(QLatin1String("mm"))),
                                     JsonRead::id(mom.value(QLatin1String("aid"))));
    else
        addInstantMessage(JsonRead::text(mom.value(QLatin1String("om"))));
}

void Table::actionDanh(const QJsonObject &action, Done completion)
{
    // Model, buttons and clocks change at once, while the run is finished only when the card
    // lands. The next action can thus rely on the card having its place in the pile.
    auto run = std::make_shared<ActionRun>(this, QStringLiteral("actionDanh"), action, std::move(completion));
    stopAllWaitingSpin();
    const QJsonObject mc = action.value(QLatin1String("mc")).toObject();
    const QString cardId = JsonRead::id(mc.value(QLatin1String("card_id")));
    if (cardId.isEmpty())
        return run->fail("no card");
    const QString uid = JsonRead::id(action.value(QLatin1String("uid")));
    const bool own = isMine(uid);

    auto *card = new OpenCardGroup(cardId, false);
    card->setName(CardGeometry::toOpenCardId(cardId));
    changeNewestCard(card);
    const int seat = actorSeat(uid);
    // The card exists by now but has not been added to the cloth, so it has to be disposed of
    // here.
    if (seat < 0) {
        card->deleteLater();
        return resynchronise([run] { run->finish(); });
    }
    UserPlaying *user = m_users.at(seat);
    card->setPos(user->positionLeftStartX, user->positionLeftStartY);
    card->setZValue(getLeftDepth(seat));
    const int cardIndex = int(JsonRead::integer(mc.value(QLatin1String("card_index"))).value_or(0));
    openCardListAdd(card, cardIndex);
    user->pushToCardListLeft({cardId, cardIndex, uid});
    // The slot is read after the push, so it is the index of the new card: the third discard of a
    // seat makes the size 3 and the slot 2.
    const int slot = int(user->cll.size()) - 1;
    const QPointF target = OpenCardGroup::getCalculatedPosition(seat, CardGeometry::PILE_LEFT, slot);
    // The resting place is noted before the flight begins, so findDovoFirstCard can count a moving
    // card by where it is going.
    card->originPoint = target;

    const bool win = winOf(action);
    const QJsonValue next = action.value(QLatin1String("next"));
    const QJsonValue nextUid = action.value(QLatin1String("nextuid"));
    if (own) {
        setActionBlockDanhEnable(false);
        CData::models.match.selectedCardId.clear();
        setDovoActionBlockParams(false, false, false, win);
        const QJsonValue cl = action.value(QLatin1String("cl"));
        // The hand is replaced only if the discarded card belongs to the player and a new hand
        // came with the action; otherwise the shown cards stay.
        if (isMine(mc.value(QLatin1String("account_id"))) && cl.isObject()) {
            CData::models.match.cardList = cl.toObject();
            xoeBai();
        }
        if (win)
            blinkingObject(m_actionBlockButtonU);
    } else {
        // In a discard the next player is read from nextuid, and next only has to be an object.
        // The other handlers read the id inside next.
        if (next.isObject() && isMine(nextUid)) {
            const bool eat = JsonTruth::isTruthy(action.value(QLatin1String("eat")));
            setPlateParams(1, -1);
            // The next player may always draw, but may take the discard only when eat is truthy.
            // The take button blinks in that case alone.
            setDovoActionBlockParams(true, eat, false, win);
            if (eat)
                blinkingObject(m_actionAnButton);
            if (win)
                blinkingObject(m_actionBlockButtonU);
        }
        showMomNote(action, isMine(action.value(QLatin1String("mom")).toObject().value(QLatin1String("aid"))));
    }
    if (next.isObject()) {
        if (isMine(nextUid))
            startMoveClock(Config::MATCH_WAIT.BOC_BAI, ClockMove::Draw, !CData::models.account.isBiBao);
        else
            startUserWaitingSpin(JsonRead::id(nextUid), Config::MATCH_WAIT.XEP_BAI);
    }

    const qreal grow = CardGeometry::NEWEST_CARD_RATIO;
    const qreal cw = CardGeometry::CARD_WIDTH, ch = CardGeometry::CARD_HEIGHT;
    resize(card, grow * cw, grow * ch);
    QPointer<OpenCardGroup> flying(card);
    // The enlarged card is lifted by half of its extra height, which keeps its vertical middle on
    // the slot. With a height of 60 and a ratio of 1.5 it becomes 90 high and is placed 15 higher.
    // originPoint keeps the place without this lift.
    fly(card, QPointF(target.x(), target.y() - (grow * ch - ch) / 2), [flying, seat, slot, run] {
        if (flying) {
            // These fields are filled on landing, not at the start. findCardById waits for a seat
            // index of 0 or more, so a take that arrives early waits for the flight to end.
            flying->positionUserIndex = seat;
            flying->positionUserType = CardGeometry::PILE_LEFT;
            flying->positionIndex = slot;
        }
        run->finish();
    });
}

void Table::actionMo(const QJsonObject &action, Done completion)
{
    auto run = std::make_shared<ActionRun>(this, QStringLiteral("actionMo"), action, std::move(completion));
    setPlateParams(2, countOf(action.value(QLatin1String("pcc"))));
    const QString uid = JsonRead::id(action.value(QLatin1String("uid")));
    const int seat = actorSeat(uid);
    if (seat < 0)
        return resynchronise([run] { run->finish(); });
    changeNewestCard(nullptr);

    const qreal r = CData::ratio;
    Picture *back = newImage(Assets::getTexture(QStringLiteral("card200_0_1")), 43.5, 60);
    back->setMouseEnabled(false);
    // Centres the card back on the screen, with its size scaled by the ratio: at ratio 2 and a
    // width of 1000, x is (1000 - 87) / 2 = 456.5.
    back->setPos((CData::screenWidth - 43.5 * r) / 2, (CData::screenHeight - 60 * r) / 2);
    addElement(back);
    QPointer<Picture> flying(back);
    // The flying back is decoration and holds no run. It removes itself on landing, while the
    // action is finished below without waiting for it.
    fly(back, getOpenTargetPoint(seat), [flying] {
        if (!flying)
            return;
        flying->clearSource();
        flying->removeFromParent();
        flying->deleteLater();
    });

    const QJsonObject mc = action.value(QLatin1String("mc")).toObject();
    const QJsonValue cl = action.value(QLatin1String("cl"));
    // The new hand is taken over only when the drawn card is the player's. Its id goes along to
    // xoeBai so that this card can be told from the rest of the hand.
    if (isMine(mc.value(QLatin1String("account_id"))) && cl.isObject()) {
        CData::models.match.cardList = cl.toObject();
        xoeBai(JsonRead::id(mc.value(QLatin1String("card_id"))));
    }
    const QJsonValue next = action.value(QLatin1String("next"));
    // A draw is the one caller that asks for the mom note, so the last argument is true here and
    // false in the others.
    if (next.isObject())
        armOwnTurn(int(JsonRead::integer(next.toObject().value(QLatin1String("a"))).value_or(0)), action, true);
    run->finish();
}

// The player's next move after a draw, a take, a lay-down or a send, by the
// code the server awaits.
void Table::armOwnTurn(int a, const QJsonObject &action, bool takeMom)
{
    const QJsonObject next = action.value(QLatin1String("next")).toObject();
    const bool mine = isMine(next.value(QLatin1String("id")));
    const bool win = winOf(action);
    const Config::MatchAction &codes = Config::MATCH_ACTION;
    // This comes before the check for the player's own turn, because the note concerns everybody
    // at the table.
    if (a == codes.DANH && takeMom)
        showMomNote(action, isMine(action.value(QLatin1String("mom")).toObject().value(QLatin1String("aid"))));
    // Everything from here on sets up the player's own buttons and clock, so another player's turn
    // ends here with the buttons unchanged.
    if (!mine)
        return;
    if (a == codes.HA_DOVO || a == codes.GUI_BAI) {
        const bool layDown = a == codes.HA_DOVO;
        stopAllWaitingSpin();
        setDovoActionBlockParams(false, false, false, win);
        if (win)
            blinkingObject(m_actionBlockButtonU);
        // The cards suggested by the server are preselected: clp holds them for a lay-down, sc for
        // a send. Without such a list the current selection stays.
        const QJsonValue suggested = action.value(layDown ? QLatin1String("clp") : QLatin1String("sc"));
        if (suggested.isArray())
            selectMyCards(idsOf(suggested));
        if (layDown) {
            showActionLaydownTrippleButton();
            startMoveClock(Config::MATCH_WAIT.HA_DOVO, ClockMove::LayDown);
        } else {
            showActionGiveCardButton();
            startMoveClock(Config::MATCH_WAIT.BOC_BAI, ClockMove::Send);
        }
    } else if (a == codes.DANH) {
        stopAllWaitingSpin();
        setDovoActionBlockParams(false, false, true, win);
        if (win)
            blinkingObject(m_actionBlockButtonU);
        // Discards here run on the draw time, unlike the opening discard in batDauChoi, which uses
        // XEP_BAI.
        startMoveClock(Config::MATCH_WAIT.BOC_BAI, ClockMove::Discard);
    }
}

void Table::findCardById(const QString &cardId, std::function<void(OpenCardGroup *)> callback, int tryIndex)
{
    OpenCardGroup *card = findOpenCard(cardId);
    // A card counts as found once it has landed. Counting from 0, the fifth look is the last,
    // about two seconds after the first. The callback then gets whatever is there, so it must
    // expect null or a card that still has no seat.
    if ((card && card->positionUserIndex >= 0) || tryIndex >= 4) {
        if (callback)
            callback(card);
        return;
    }
    // The lambda is mutable so that the callback can be moved on to the next try. Whatever the
    // callback captured, such as a run, stays alive through the wait.
    Clock::callLater(this, 500, [this, cardId, callback = std::move(callback), tryIndex]() mutable {
        findCardById(cardId, std::move(callback), tryIndex + 1);
    });
}

void Table::actionAn(const QJsonObject &action, Done completion)
{
    auto run = std::make_shared<ActionRun>(this, QStringLiteral("actionAn"), action, std::move(completion));
    changeNewestCard(nullptr);
    const QString uid = JsonRead::id(action.value(QLatin1String("uid")));
    const bool own = isMine(uid);
    int seat = 0;
    if (own) {
        setActionBlockAnEnable(false);
        CData::models.match.selectedCardId.clear();
    } else {
        // Only other players need the lookup; the player's own take keeps seat 0.
        seat = seatOf(uid);
        if (seat < 0)
            return resynchronise([run] { run->finish(); });
    }
    const QJsonObject eaten = action.value(QLatin1String("eatmc")).toObject();
    const QString cardId = JsonRead::id(eaten.value(QLatin1String("card_id")));
    if (cardId.isEmpty())
        return run->fail("no card");
    const int cardIndex = int(JsonRead::integer(eaten.value(QLatin1String("card_index"))).value_or(0));
    findCardById(cardId, [this, run, uid, own, seat, cardId, cardIndex](OpenCardGroup *card) {
        const QString mid = JsonRead::id(run->action().value(QLatin1String("mid")));
        // The match is compared inside the callback, since up to two seconds may have passed and
        // another match may have begun. Only two known ids that differ count as a mismatch.
        const std::optional<QString> sequenced =
            CData::socketLogic ? CData::socketLogic->matchIntegrity->match_id : std::nullopt;
        // A take without a match id is not another match's.
        if (!mid.isEmpty() && sequenced && *sequenced != mid)
            return resynchronise([run] { run->finish(); });
        if (!card || card->positionUserIndex < 0)
            return resynchronise([run] { run->finish(); });
        // The card's seat index still names the giver here, so the pile entry must be removed
        // before the index is reset below.
        m_users.at(card->positionUserIndex)->removeFromCardListLeft(cardId);
        UserPlaying *taker = m_users.at(seat);
        taker->cle.append({cardId, cardIndex, uid});
        // During the flight the card belongs to no seat, so findCardById does not hand it out
        // again.
        card->positionUserIndex = -1;
        QPointer<OpenCardGroup> flying(card);
        if (own) {
            // The player's own take flies to the hand and the cloth card is then destroyed; the
            // new card list shows it among the hand cards instead.
            fly(card, getOpenTargetPoint(0), [this, flying, run, uid] {
                if (flying) {
                    flying->cleanup();
                    flying->removeFromParent();
                    flying->deleteLater();
                }
                // chuyenLaBaiKhiAn reads the taker from this member, so it has to be set first.
                m_currentTurnUserId = uid;
                chuyenLaBaiKhiAn();
                setPlateParams(2, -1);
                const QJsonObject &action = run->action();
                const bool win = winOf(action);
                setDovoActionBlockParams(false, false, true, win);
                if (win)
                    blinkingObject(m_actionBlockButtonU);
                const QJsonValue cl = action.value(QLatin1String("cl"));
                if (cl.isObject()) {
                    CData::models.match.cardList = cl.toObject();
                    xoeBai();
                }
                const QJsonValue next = action.value(QLatin1String("next"));
                // The discard button enabled above is only the default. Without a next step all
                // four go off, and a lay-down or discard code lets armOwnTurn set them anew.
                if (!next.isObject())
                    setDovoActionBlockParams(false, false, false, false);
                else if (const int a = int(JsonRead::integer(next.toObject().value(QLatin1String("a"))).value_or(0));
                         a == Config::MATCH_ACTION.HA_DOVO || a == Config::MATCH_ACTION.DANH)
                    armOwnTurn(a, action, false);
                run->finish();
            });
            return;
        }
        const qreal step = 20 * CData::ratio;
        const int e = int(taker->cle.size()) - 1;
        // The side seats 1 and 3 lay their taken cards along y, the others along x. At ratio 1 the
        // first card has no offset and the second, with e = 1, lies 20 units further on.
        const bool sideways = seat == 1 || seat == 3;
        const QPointF target(taker->positionEatX + (sideways ? 0 : e * step),
                             taker->positionEatY + (sideways ? e * step : 0));
        card->setZValue(1);
        setPlateParams(2, -1);
        fly(card, target, [this, flying, run, uid, seat, e] {
            if (flying) {
                flying->positionUserIndex = seat;
                flying->positionUserType = CardGeometry::PILE_EAT;
                flying->positionIndex = e;
                flying->setZValue(1);
            }
            m_currentTurnUserId = uid;
            chuyenLaBaiKhiAn();
            run->finish();
        });
    });
}

// After a take the discard piles may be uneven, so the last card of one pile moves to another.
// PlayRules::levelAfterTake chooses both piles from the pile lengths, the visible seats and the
// taker; here the move is only carried out.
void Table::chuyenLaBaiKhiAn()
{
    if (m_currentTurnUserId.isEmpty() || !m_autoMoveCard)
        return;
    const int taker = seatOf(m_currentTurnUserId);
    if (taker < 0)
        return;
    std::array<int, 4> lengths{};
    std::array<bool, 4> shown{};
    for (int s = 0; s < 4; ++s) {
        lengths[s] = int(m_users.at(s)->cll.size());
        shown[s] = getUserAtPositionIndexIfVisible(s) != nullptr;
    }
    const std::optional<PlayRules::PileMove> move = PlayRules::levelAfterTake(lengths, shown, taker);
    if (!move)
        return;
    UserPlaying *giver = m_users.at(move->from);
    UserPlaying *receiver = m_users.at(move->to);
    // Taken by value, since the entry is removed from the giver's list below and is needed again
    // on landing.
    const UserPlaying::PileEntry entry = giver->cll.last();
    OpenCardGroup *card = findOpenCard(entry.card_id);
    // Nothing has been changed up to this point, so without a card on the cloth both piles stay as
    // they are.
    if (!card)
        return;
    const int to = move->to;
    const int n = int(receiver->cll.size());
    const QPointF target = OpenCardGroup::getCalculatedPosition(to, CardGeometry::PILE_LEFT, n);
    card->originPoint = target;
    m_openCardList->removeChild(card);
    card->setZValue(getLeftDepth(to));
    m_openCardList->addChild(card);
    giver->cll.removeLast();
    QPointer<OpenCardGroup> moving(card);
    fly(card, target, [moving, receiver, to, entry] {
        if (moving) {
            moving->positionUserIndex = to;
            moving->positionUserType = CardGeometry::PILE_LEFT;
            // The size is read before the append, so it is the index the entry is about to get: 2
            // for a pile of two.
            moving->positionIndex = int(receiver->cll.size());
        }
        receiver->cll.append(entry);
    });
}

// --- lay-down and send ------------------------------------------------------

void Table::layMeldAtSeat(int seat, const QStringList &meld, bool flies)
{
    UserPlaying *user = m_users.at(seat);
    const qreal step = getDovoCardDistance(meld);
    user->dovoList.append(meld);
    // The row is taken after the append, so a seat's first meld lies in row 0 and the next in row
    // 1.
    const int row = int(user->dovoList.size()) - 1;
    const QPointF p = getLayDownPosition(seat, row);
    const QPointF origin = getOpenTargetPoint(seat);
    for (qsizetype k = 0; k < meld.size(); ++k) {
        const QString &id = meld.at(k);
        OpenCardGroup *card = findOpenCard(id);
        // A meld may contain cards that already lie on the cloth, such as taken ones. These are
        // reused so that no id appears twice; cards from the hand are created at the seat's own
        // point.
        if (card) {
            // A flight still under way would go on pulling the card to its old target. If it held
            // the last reference to a run, that run completes through its destructor.
            Tween::stopAll(card);
            // The newest discard may still be enlarged, and a meld needs cards of normal size.
            card->setSize(CardGeometry::CARD_WIDTH, CardGeometry::CARD_HEIGHT);
            m_openCardList->removeChild(card);
            // The card stops being the newest discard, so a later changeNewestCard does not treat
            // a meld card as one.
            if (m_newestCard == card)
                m_newestCard = nullptr;
        } else {
            card = new OpenCardGroup(id, false);
            card->setName(CardGeometry::toOpenCardId(id));
            card->setPos(origin);
        }
        // A meld card rests in no pile or row.
        card->positionUserIndex = -1;
        card->positionUserType = -1;
        const QPointF target(p.x() + k * step, p.y());
        card->originPoint = target;
        openCardListAdd(card);
        card->setZValue(getLayDownDepth(seat, row));
        // Without flying, the card is put straight in its place, for callers that show a meld
        // already laid down.
        if (flies)
            fly(card, target);
        else
            card->setPos(target);
    }
}

void Table::actionHaDovo(const QJsonObject &action, Done completion)
{
    auto run = std::make_shared<ActionRun>(this, QStringLiteral("actionHaDovo"), action, std::move(completion));
    setPlateParams(2, countOf(action.value(QLatin1String("pcc"))));
    const QString uid = JsonRead::id(action.value(QLatin1String("uid")));
    const int seat = actorSeat(uid);
    if (seat < 0)
        return resynchronise([run] { run->finish(); });
    const bool own = isMine(uid);
    hideActionLaydownTrippleButton();
    QList<QStringList> melds;
    // Melds without a readable card are left out, so a list of empty melds is handled like no
    // melds and leads to the mom note below.
    for (const QJsonValue &meld : action.value(QLatin1String("dovo")).toArray())
        if (const QStringList ids = idsOf(meld); !ids.isEmpty())
            melds << ids;
    if (!melds.isEmpty()) {
        for (const QStringList &meld : std::as_const(melds))
            layMeldAtSeat(seat, meld);
        const QJsonValue cl = action.value(QLatin1String("cl"));
        if (cl.isObject()) {
            CData::models.match.cardList = cl.toObject();
            xoeBai();
        }
    } else {
        showMomNote(action, own);
    }
    const QJsonValue next = action.value(QLatin1String("next"));
    if (!next.isObject()) {
        setDovoActionBlockParams(false, false, false, false);
    } else if (const int a = int(JsonRead::integer(next.toObject().value(QLatin1String("a"))).value_or(0));
               a == Config::MATCH_ACTION.GUI_BAI || a == Config::MATCH_ACTION.DANH) {
        // Before the player discards, myCardsHasCardClick is run, as actionGuiBai also does ahead
        // of a discard.
        if (a == Config::MATCH_ACTION.DANH && isMine(next.toObject().value(QLatin1String("id"))))
            myCardsHasCardClick();
        armOwnTurn(a, action, false);
    }
    // The run ends while the meld cards may still be flying; their places are already in
    // originPoint.
    run->finish();
}

OpenCardGroup *Table::findDovoFirstCard(const QStringList &meld) const
{
    // The leftmost card of the meld becomes the anchor for sent cards. For places 40, 20 and 60
    // the second is chosen. Cards not on the cloth are skipped, and null means that none was
    // found.
    OpenCardGroup *first = nullptr;
    qreal firstX = 0;
    for (const QString &id : meld) {
        OpenCardGroup *card = findOpenCard(id);
        if (!card)
            continue;
        // A card still flying to its meld counts where it is going.
        const qreal x = card->originPoint ? card->originPoint->x() : card->x();
        if (!first || x < firstX) {
            first = card;
            firstX = x;
        }
    }
    return first;
}

void Table::actionGuiBai(const QJsonObject &action, Done completion)
{
    auto run = std::make_shared<ActionRun>(this, QStringLiteral("actionGuiBai"), action, std::move(completion));
    setPlateParams(2, countOf(action.value(QLatin1String("pcc"))));
    const QString uid = JsonRead::id(action.value(QLatin1String("uid")));
    const int seat = actorSeat(uid);
    if (seat < 0)
        return resynchronise([run] { run->finish(); });
    const bool own = isMine(uid);
    const QStringList sent = idsOf(action.value(QLatin1String("sc")));
    if (!sent.isEmpty()) {
        const QPointF origin = getOpenTargetPoint(seat);
        const qreal r = CData::ratio;
        for (const QJsonValue &m : action.value(QLatin1String("sp")).toArray()) {
            const QStringList meld = idsOf(m);
            // The melds in sp already include the sent cards, so the overlap with the sent list
            // tells which of them belong to this meld.
            const QStringList into = Common::arrayIntersec(sent, meld);
            // A meld without any sent card does not fit the action. The run ends here, before the
            // hand and the buttons are changed.
            if (into.isEmpty())
                return run->fail("a target meld holds none of the sent cards");
            OpenCardGroup *first = findDovoFirstCard(meld);
            if (!first)
                return run->fail("a target meld has none of its cards on the cloth");
            const bool isSet = Common::isHorizontal(meld);
            // Cards of a set lie 30 units apart and other melds 20, both scaled by the ratio.
            const qreal step = (isSet ? 30 : 20) * r;
            // The anchor's resting place is preferred to its present position, so cards sent to a
            // meld that is still flying end up beside its final place.
            const QPointF base = first->originPoint.value_or(first->pos());
            const QList<int> places = PlayRules::sendSlots(isSet, int(meld.size()), int(into.size()));
            for (qsizetype j = 0; j < places.size(); ++j) {
                auto *card = new OpenCardGroup(into.at(j), false);
                card->setName(CardGeometry::toOpenCardId(into.at(j)));
                card->setPos(origin);
                card->setZValue(first->zValue());
                // Places count in steps from the anchor: with x = 100, a step of 20 and place 3,
                // the card goes to 160.
                const QPointF target(base.x() + places.at(j) * step, base.y());
                card->originPoint = target;
                openCardListAdd(card);
                fly(card, target);
            }
        }
        const QJsonValue cl = action.value(QLatin1String("cl"));
        if (cl.isObject()) {
            CData::models.match.cardList = cl.toObject();
            xoeBai();
        }
    } else if (own) {
        // An empty send means that the player passed, and this is shown for the own seat only.
        showImportantMessageFromUser(QStringLiteral("Không gửi bài"), uid);
    }
    hideActionGiveCardButton();
    const QJsonValue next = action.value(QLatin1String("next"));
    const int a = next.isObject() ? int(JsonRead::integer(next.toObject().value(QLatin1String("a"))).value_or(0)) : 0;
    // Without a next step, or when the next step is the win, no move remains and all four buttons
    // go off.
    if (!next.isObject() || a == Config::MATCH_ACTION.U) {
        stopAllWaitingSpin();
        setDovoActionBlockParams(false, false, false, false);
    } else if (a == Config::MATCH_ACTION.DANH && isMine(next.toObject().value(QLatin1String("id")))) {
        myCardsHasCardClick();
        armOwnTurn(a, action, false);
    }
    // As with a lay-down, the run does not wait for the sent cards to land.
    run->finish();
}
