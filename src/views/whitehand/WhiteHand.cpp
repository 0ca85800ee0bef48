/*
 * Runs the pop-up of a dice game: server events change one JSON record, serverWhiteHandObject, and
 * the views are drawn from it. Events enter through enqueueWhiteHandEvent(), are handled one at a
 * time in order, and are merged by applyFullState(), applyAction() or applyChanged(), which then
 * pick the view for the phase in `s`. Between pushes a count-down lowers `rs` in the same record.
 * Taps build up a stake that bet() sends, and a successful reply is added to the record as well.
 * Once m_closed is set, queued events, timers and late replies no longer touch the board.
 */
#include "views/whitehand/WhiteHand.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/BorderedLabel.h"
#include "filters/BorderStrokeFilter.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"
#include "views/base/components/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/whitehand/AccountRecentSession.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcWhiteHand, "keldora.whitehand")

namespace {
// The board picture and the places on it, in the picture's own units.
constexpr qreal kBoardW = 862;
constexpr qreal kBoardH = 614;
// The column centres lie 272 units either side of the board's middle at 431.
constexpr qreal kLowX = 159;
constexpr qreal kHighX = 703;
constexpr qreal kColumnW = 226;
constexpr qreal kColumnTop = 40;
// The plate is given by its centre, so setStatus() takes off half its size to find the corner, and
// the dice offsets below count from the same point.
constexpr qreal kPlateX = 431;
constexpr qreal kPlateY = 278;
constexpr qreal kPlateW = 300;
constexpr qreal kPlateH = 212;
constexpr qreal kStakeY = 452;
constexpr qreal kStripY = 547;
constexpr qreal kStripRight = 822;
constexpr qreal kStripGap = 1;
// Dice: centre offsets from the plate's centre and turns.
constexpr struct
{
    qreal dx, dy, angle;
} kDice[] = {{-62, -30, -20}, {62, -30, 20}, {0, 45, 0}};
// Font sizes the winning title runs through, one per step and then round again. The first has to
// match the size buildSide() gives the titles, because stopBlink() goes back to it.
constexpr qreal kBlinkSizes[] = {30, 38, 46, 38};
constexpr quint32 kYellow = 0xFFFF00;
constexpr quint32 kPressed = 0xFFFA0C;

const QString kLow = QStringLiteral("l");
const QString kHigh = QStringLiteral("h");

// A level missing from the configuration gives an empty object, so callers end up with their own
// defaults: no stake buttons, no limit on watched rounds, no templates.
QJsonObject whiteHandConfig()
{
    return Config::REMOTE_CONFIG.value(QLatin1String("minigames"))
        .toObject()
        .value(QLatin1String("white_hand"))
        .toObject();
}

// The decimal number a text starts with ("250K" is 250); none otherwise.
std::optional<double> leadingNumber(const QString &text)
{
    // Matches at the start only, so "x2" gives none while "1.5M" gives 1.5. An e without digits
    // after it is left out of the match, so "5e" reads as 5.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = m.captured(0).trimmed().toDouble(&ok);
    // A number too large for a double counts as none, which keeps infinity out of the stake.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Missing fields and values of other types show as 0, so a view can be drawn from an incomplete
// record.
QString shown(const QJsonValue &v)
{
    return v.isDouble() || v.isString() ? Common::formatVND(v) : QStringLiteral("0");
}

// The font size is scaled in here, but w and h must come in already scaled.
Label *boldLabel(const QString &text, qreal baseFontSize, quint32 color, qreal w, qreal h,
                 const QString &align = QStringLiteral("center"))
{
    auto *label = new Label(text);
    label->setFontSize(baseFontSize * CData::ratio);
    label->setFontWeight(QStringLiteral("bold"));
    label->setColor(color);
    label->setTextAlign(align);
    label->setVerticalAlign(QStringLiteral("middle"));
    label->setSize(w, h);
    label->setMouseEnabled(false);
    return label;
}

// Sizes go in unscaled here, unlike in boldLabel(); callers multiply the same numbers by
// CData::ratio when they place the button.
components::ImageButton *raiseButton(const QString &caption, qreal baseW, qreal baseH, qreal baseFontSize,
                                     quint32 color, std::function<void(const QString &)> onClick,
                                     const QString &tag = QString())
{
    return new components::ImageButton(Assets::getTexture(QStringLiteral("bachthu_raise_normal")),
                                       Assets::getTexture(QStringLiteral("bachthu_raise_focus")), baseW, baseH, caption,
                                       baseFontSize, QStringLiteral("bold"), color, kPressed, baseW,
                                       QStringLiteral("center"), std::move(onClick), tag);
}
} // namespace

WhiteHand::WhiteHand()
{
    const qreal r = CData::ratio;
    const qreal W = CData::screenWidth;
    const qreal H = CData::screenHeight;
    setSize(W, H);
    // The largest scale at which the board fits the width and leaves 130 units of height for its
    // top margin and the stake rows. At ratio 1 on 1280 x 720 it is min(1.485, 590 / 614) = 0.961,
    // so the board is about 828 wide and 590 high, with 226 free on each side. The floor of 0.05
    // keeps the size positive on a screen too low for the 130 units.
    const qreal k = std::max(0.05, std::min(W / kBoardW, (H - 130 * r) / kBoardH));
    boardRect = QRectF((W - kBoardW * k) / 2, 10 * r, kBoardW * k, kBoardH * k);

    // All the build steps read boardRect, and setViewIsPrepairing() further down writes to labels
    // made by buildSide() and buildMiddle(), so this order has to stay. The board comes first so
    // that the rest is drawn over it.
    buildBoard();
    buildSide(true);
    buildSide(false);
    buildMiddle();
    buildStakes();
    buildIcons();
    // Floating lines show above everything else of the pop-up.
    floatingLayer = new Group;
    floatingLayer->setZValue(1);
    floatingLayer->setMouseEnabled(false);
    addChild(floatingLayer);

    // A close that does not start at the icon gets the same clean-up; closeHandler() does its work
    // only the first time.
    addEventListener(QStringLiteral("close"), [this](StageEvent &) { closeHandler(); });
    setViewIsPrepairing();
}

WhiteHand::~WhiteHand() = default;

// Maps the picture's units to the pop-up's coordinates. At a scale of 0.5 the plate's centre, 431
// and 278, lies 215.5 right of and 139 below the board's top left corner.
QPointF WhiteHand::boardPoint(qreal x, qreal y) const
{
    const qreal k = boardRect.width() / kBoardW;
    return boardRect.topLeft() + QPointF(x * k, y * k);
}

void WhiteHand::buildBoard()
{
    auto *shade = new Box;
    shade->setFillColor(0x000000);
    shade->setFillAlpha(0.8);
    shade->setSize(width(), height());
    addChild(shade);
    background = newImage(Assets::getTexture(QStringLiteral("bachthu_bg")));
    background->setSize(boardRect.width(), boardRect.height());
    background->setPos(boardRect.topLeft());
    background->setMouseEnabled(false);
    addChild(background);
}

// Builds one column from top to bottom and stores its parts in the members of that side. The two
// columns differ in centre, title, text colour and bet handler only, so a change to the layout
// reaches both.
void WhiteHand::buildSide(bool low)
{
    const qreal r = CData::ratio;
    const qreal k = boardRect.width() / kBoardW;
    const qreal cx = boardPoint(low ? kLowX : kHighX, 0).x();
    const qreal w = kColumnW * k;
    const quint32 ink = low ? 0x000000 : 0xFFFFFF;
    qreal y = boardPoint(0, kColumnTop).y();
    // Centres an item on the column and moves y below it for the next one. In units of r from the
    // column's top, the title is at 0, the players at 56, the total at 80, the bet button at 116
    // and the player's own stake at 170.
    auto place = [&](DisplayObject *item, qreal itemW, qreal itemH, qreal after = 0) {
        item->setPos(cx - itemW / 2, y);
        addChild(item);
        y += itemH + after;
    };
    // Wide enough for the blink's largest size.
    Label *title = boldLabel(low ? QStringLiteral("THẤP") : QStringLiteral("CAO"), 30, ink, w * 1.6, 56 * r);
    place(title, w * 1.6, 56 * r);
    Label *players = boldLabel(QStringLiteral("0"), 16, ink, w, 24 * r);
    place(players, w, 24 * r);
    Label *total = boldLabel(QStringLiteral("0"), 22, ink, w, 32 * r);
    place(total, w, 32 * r, 4 * r);
    // The handler is called long after this method has returned, so it holds its own copy of low.
    components::ImageButton *bet =
        raiseButton(QStringLiteral("Đặt Cược"), 111.175, 50, 18, ink, [this, low](const QString &) {
            if (low)
                onLowerBetButtonClicked();
            else
                onHigherBetButtonClicked();
        });
    place(bet, 111.175 * r, 50 * r, 4 * r);
    Label *own = boldLabel(QStringLiteral("0"), 22, kYellow, w, 32 * r);
    place(own, w, 32 * r);
    (low ? lowTitle : highTitle) = title;
    (low ? lowPlayers : highPlayers) = players;
    (low ? lowTotal : highTotal) = total;
    (low ? lowBetButton : highBetButton) = bet;
    (low ? lowOwn : highOwn) = own;
}

void WhiteHand::buildMiddle()
{
    const qreal r = CData::ratio;
    // kStakeY is the middle line of this row, so half of the 40 unit height comes off.
    const qreal y = boardPoint(0, kStakeY).y() - 20 * r;
    const qreal labelW = 150 * r;
    const qreal gap = 8 * r;
    // The label, the gap and the clear button are centred as one piece, 150 + 8 + 88.94 units
    // wide.
    const qreal left = boardRect.center().x() - (labelW + gap + 88.94 * r) / 2;
    edittingLabel = boldLabel(QStringLiteral("0"), 22, kYellow, labelW, 40 * r, QStringLiteral("right"));
    edittingLabel->setPos(left, y);
    addChild(edittingLabel);
    clearButton = raiseButton(QStringLiteral("Xóa"), 88.94, 40, 16, 0xFFFFFF,
                              [this](const QString &) { onEdittingClearButtonClicked(); });
    clearButton->setPos(left + labelW + gap, y);
    addChild(clearButton);
    // The result pictures get a group of their own, so that updateRecentSessionBulletList() can
    // delete them all and touch nothing else.
    recentStrip = new Group;
    recentStrip->setMouseEnabled(false);
    addChild(recentStrip);
}

void WhiteHand::buildStakes()
{
    const qreal r = CData::ratio;
    QJsonArray ranges;
    // Entries that are no records are dropped before the count, so the rows are split and centred
    // by the buttons that will really be there.
    for (const QJsonValue &entry : whiteHandConfig().value(QLatin1String("bet_ranges")).toArray()) {
        if (entry.isObject())
            ranges.append(entry);
        else
            qCWarning(lcWhiteHand) << "stake entry skipped: not a record";
    }
    const int n = int(ranges.size());
    if (n == 0)
        return;
    const qreal bw = 133.41 * r;
    // Five buttons fill the board's width; when the board is narrower they
    // keep a small gap and reach past its edges.
    const qreal gap = std::max((boardRect.width() - 5 * bw) / 4, 10 * r);
    // Up to five buttons share one row. Beyond that the first row takes the odd one: 7 gives 4 and
    // 3.
    const int firstRow = n <= 5 ? n : (n + 1) / 2;
    for (int row = 0; row < (n <= 5 ? 1 : 2); ++row) {
        const int from = row == 0 ? 0 : firstRow;
        const int count = row == 0 ? firstRow : n - firstRow;
        // Each row is centred by its own width, so a shorter second row sits in the middle below
        // the first.
        const qreal rowW = count * bw + (count - 1) * gap;
        const qreal x0 = (width() - rowW) / 2;
        // The first row overlaps the board's bottom edge by 4 units. A second row starts 62 lower
        // and, being 60 high, ends 118 below the board; with the 10 unit top margin that is 128 of
        // the 130 the constructor set aside.
        const qreal y = boardRect.bottom() - 4 * r + row * 62 * r;
        for (int i = 0; i < count; ++i) {
            const QJsonObject entry = ranges.at(from + i).toObject();
            components::ImageButton *button = raiseButton(
                JsonRead::text(entry.value(QLatin1String("text"))), 133.41, 60, 24, 0x6E1604,
                [this](const QString &value) { onRaiseButtonClicked(value); },
                JsonRead::text(entry.value(QLatin1String("value"))));
            button->setPos(x0 + i * (bw + gap), y);
            addChild(button);
            raiseButtons.append(button);
        }
    }
}

void WhiteHand::buildIcons()
{
    const qreal r = CData::ratio;
    const qreal right = boardRect.right();
    qreal y = boardRect.top() + 4 * r;
    // Adds an icon centred on the board's right edge, so that half of it reaches outside, and
    // moves y down for the next. In units of r from the board's top, the four icons start at 4,
    // 56, 114 and 172.
    auto icon = [&](const QString &name, qreal base, std::function<void()> fn) {
        Picture *p = newImage(Assets::getTexture(name), base, base);
        p->setPos(right - base * r / 2, y);
        p->setButtonMode(true);
        p->onClick(std::move(fn), this);
        addChild(p);
        y += base * r + 8 * r;
        return p;
    };
    closeIcon = icon(QStringLiteral("icon_close"), 44, [this] { buttonCancel_clickHandler(); });
    coinIcon = icon(QStringLiteral("bachthu_coin"), 50, [this] { onIconCoinClicked(); });
    helpIcon = icon(QStringLiteral("bachthu_help"), 50, [this] { onIconHelpClicked(); });
    historyIcon = icon(QStringLiteral("bachthu_history"), 50, [this] { onIconHistoryClicked(); });
}

void WhiteHand::initialize()
{
    BasicGroup::initialize();
    // Shown: what came meanwhile is handled once the pop-up has settled.
    Clock::callLater(this, READY_DELAY_MS, [this] {
        // A pop-up closed during the delay has already said goodbye to the server and must not
        // start on events.
        if (!m_closed)
            processNextWhiteHandEvent();
    });
}

// --- queue ------------------------------------------------------------------

void WhiteHand::enqueueWhiteHandEvent(const QString &kind, const QJsonValue &data)
{
    if (m_closed)
        return;
    // handle() compares with lower-case names, so the case of the incoming kind does not matter.
    eventList.append({kind.toLower(), data});
    if (busy)
        return;
    // While this is set, a new event only joins the list and the running loop reaches it in turn.
    // Handling it right away would nest it inside the event still being handled.
    busy = true;
    processNextWhiteHandEvent();
}

void WhiteHand::processNextWhiteHandEvent()
{
    const QPointer<WhiteHand> self(this);
    // The size is read again on each pass, so events added while one is being handled are taken in
    // the same run.
    while (eventQueueIndex < eventList.size()) {
        // Taken as a copy, with the index already moved on, because handling an event can close
        // the pop-up, and that clears the list.
        const WhiteHandEvent event = eventList.at(eventQueueIndex++);
        handle(event);
        // Closed meanwhile: what is left is dropped.
        if (!self || m_closed)
            return;
    }
    // Reached only when the whole list has been handled. Clearing busy lets the next event start a
    // run of its own.
    eventList.clear();
    eventQueueIndex = 0;
    busy = false;
}

void WhiteHand::handle(const WhiteHandEvent &event)
{
    const bool isMessage = event.type == QLatin1String("white hand message");
    const bool isState = event.type == QLatin1String("white hand") ||
                         event.type == QLatin1String("white hand action") ||
                         event.type == QLatin1String("white hand changed");
    // Kinds not known here are passed over without a log line.
    if (!isMessage && !isState)
        return;
    // The handlers below take an object, so anything else has to stop here, before it could wipe
    // or empty the record.
    if (!event.data.isObject()) {
        qCWarning(lcWhiteHand) << event.type << "dropped: not a record";
        return;
    }
    const QJsonObject data = event.data.toObject();
    if (event.type == QLatin1String("white hand"))
        applyFullState(data);
    else if (event.type == QLatin1String("white hand action"))
        applyAction(data);
    else if (event.type == QLatin1String("white hand changed"))
        applyChanged(data);
    else
        showMessage(data);
}

namespace {
// Phase 1 leads to the preparing view, 2 to betting and 3 to the result. A missing or unreadable
// `s` gives 0, which matches none of the cases in the handlers and so leaves the view as it is.
int phaseOf(const QJsonObject &state)
{
    return int(JsonRead::number(state.value(QLatin1String("s"))).value_or(0));
}
} // namespace

void WhiteHand::applyFullState(const QJsonObject &data)
{
    // Replaces the whole record, so a field missing from this push is gone, whereas applyAction()
    // and applyChanged() merge theirs in.
    serverWhiteHandObject = data;
    // Below 0, so that the next `ida` from 0 upwards counts as new in applyChanged().
    currentIda = -1;
    currentId = JsonRead::text(data.value(QLatin1String("id")));
    switch (phaseOf(serverWhiteHandObject)) {
    case 1:
        setViewIsPrepairing();
        updateRecentSessionBulletList();
        updateCountDownTimer();
        break;
    case 2:
        // setViewIsBetting() shows the bet buttons and the count-down hides them again if no time
        // is left, so the view has to come first.
        setViewIsBetting();
        updateCountDownTimer();
        updateRecentSessionBulletList();
        break;
    case 3:
        showResult();
        updateRecentSessionBulletList();
        break;
    default:
        break;
    }
}

void WhiteHand::applyAction(const QJsonObject &data)
{
    QJsonObject &state = serverWhiteHandObject;
    for (const char *key : {"s", "bid", "id"}) {
        // A key missing from the push is removed from the record too. Without `s` the phase
        // becomes 0 and no view changes.
        const QJsonValue v = data.value(QLatin1String(key));
        if (v.isUndefined())
            state.remove(QLatin1String(key));
        else
            state.insert(QLatin1String(key), v);
    }
    currentId = JsonRead::text(state.value(QLatin1String("id")));
    for (const QString &side : {kLow, kHigh}) {
        // A side missing from the push keeps its figures. For a side that is there, both are
        // replaced, and one it does not carry is removed and so shown as 0.
        if (!data.contains(side))
            continue;
        const QJsonObject pushed = data.value(side).toObject();
        for (const char *key : {"am", "jc"})
            setSideValue(side, QLatin1String(key), pushed.value(QLatin1String(key)));
    }
    // Dice and past results stay as they are unless the push brings new ones.
    for (const char *key : {"d", "rsl"})
        if (JsonRead::isPresent(data.value(QLatin1String(key))))
            state.insert(QLatin1String(key), data.value(QLatin1String(key)));
    const QJsonValue rs = data.value(QLatin1String("rs"));
    // A zero leaves the stored seconds alone; countDownStep() brings them down to 0 by itself.
    if (JsonRead::isPresent(rs) && JsonRead::number(rs) != 0.0)
        state.insert(QStringLiteral("rs"), rs);

    switch (phaseOf(state)) {
    case 1:
        // Counts one more round; bet() sets the count back to 0.
        ++idleCount;
        currentIda = -1;
        // The figures go to zero here even if the push has just set them above.
        for (const QString &side : {kLow, kHigh})
            for (const char *key : {"ma", "am", "jc"})
                setSideValue(side, QLatin1String(key), 0);
        removeDices();
        setViewIsPrepairing();
        updateRecentSessionBulletList();
        updateCountDownTimer();
        break;
    case 2:
        removeDices();
        // As in applyFullState(), the count-down must follow the view, since it may have to hide
        // the buttons again.
        setViewIsBetting();
        updateCountDownTimer();
        break;
    case 3:
        showResult();
        break;
    default:
        break;
    }

    // Rounds watched without a bet: past the limit the pop-up closes.
    const double limit = JsonRead::number(whiteHandConfig().value(QLatin1String("max_view_session"))).value_or(0);
    // With a limit of 3 the pop-up closes when the count reaches 4; a limit that is 0 or missing
    // switches this off. It has to stay the last step, because the object may be gone once the
    // pop-up is taken down.
    if (limit > 0 && idleCount > limit)
        buttonCancel_clickHandler();
}

void WhiteHand::applyChanged(const QJsonObject &data)
{
    QJsonObject &state = serverWhiteHandObject;
    const QJsonValue s = data.value(QLatin1String("s"));
    if (s.isUndefined())
        state.remove(QLatin1String("s"));
    else
        state.insert(QStringLiteral("s"), s);
    for (const QString &side : {kLow, kHigh}) {
        const QJsonObject pushed = data.value(side).toObject();
        for (const char *key : {"am", "jc"})
            setSideValue(side, QLatin1String(key), pushed.value(QLatin1String(key)));
    }
    if (JsonRead::isPresent(data.value(QLatin1String("d"))))
        state.insert(QStringLiteral("d"), data.value(QLatin1String("d")));
    // An empty id leaves the stored one, which the comparison with currentId below relies on.
    if (!JsonRead::text(data.value(QLatin1String("id"))).isEmpty())
        state.insert(QStringLiteral("id"), data.value(QLatin1String("id")));
    // Zero or absent values leave the stored `ida` and `rs` in place.
    for (const char *key : {"ida", "rs"}) {
        const QJsonValue v = data.value(QLatin1String(key));
        if (JsonRead::isPresent(v) && JsonRead::number(v) != 0.0)
            state.insert(QLatin1String(key), v);
    }

    switch (phaseOf(state)) {
    case 1:
        setSideValue(kLow, QStringLiteral("ma"), 0);
        setSideValue(kHigh, QStringLiteral("ma"), 0);
        removeDices();
        setViewIsPrepairing();
        setStatus(ROLLING_TEXT);
        break;
    case 2: {
        const QString id = JsonRead::text(state.value(QLatin1String("id")));
        // Another id means another round, so the player's own stakes start again from zero.
        // currentId is needed for this, as the id in the record has been overwritten above.
        if (id != currentId) {
            setSideValue(kLow, QStringLiteral("ma"), 0);
            setSideValue(kHigh, QStringLiteral("ma"), 0);
            currentId = id;
        }
        const std::optional<double> ida = JsonRead::number(state.value(QLatin1String("ida")));
        // Only a higher `ida` redraws the board. From -1 a value of 0 passes, while a second 0, or
        // a lower number arriving late, updates the record but not the view.
        if (ida && *ida > currentIda) {
            currentIda = *ida;
            removeDices();
            updateBettingView();
        }
        break;
    }
    case 3:
        showResult();
        break;
    default:
        break;
    }
}

QJsonValue WhiteHand::sideValue(const QString &side, const QString &key) const
{
    return serverWhiteHandObject.value(side).toObject().value(key);
}

void WhiteHand::setSideValue(const QString &side, const QString &key, const QJsonValue &value)
{
    // QJsonObject hands out copies, so the side is taken out, changed and put back; a change to
    // the copy alone would be lost. A side not there yet is created.
    QJsonObject record = serverWhiteHandObject.value(side).toObject();
    if (value.isUndefined())
        record.remove(key);
    else
        record.insert(key, value);
    serverWhiteHandObject.insert(side, record);
}

// --- views ------------------------------------------------------------------

void WhiteHand::showNumbers(bool zeros)
{
    const struct
    {
        Label *label;
        const QString &side;
        const char *key;
    } numbers[] = {{lowPlayers, kLow, "jc"},   {lowTotal, kLow, "am"},   {lowOwn, kLow, "ma"},
                   {highPlayers, kHigh, "jc"}, {highTotal, kHigh, "am"}, {highOwn, kHigh, "ma"}};
    // With zeros set the record is not read at all, so old figures still stored in it do not show.
    for (const auto &n : numbers)
        n.label->setText(zeros ? QStringLiteral("0") : shown(sideValue(n.side, QLatin1String(n.key))));
}

void WhiteHand::setBetButtonsVisible(bool visible)
{
    lowBetButton->setVisible(visible);
    highBetButton->setVisible(visible);
}

void WhiteHand::setOwnStakesVisible(bool visible)
{
    lowOwn->setVisible(visible);
    highOwn->setVisible(visible);
}

// Hides the bet buttons and own stakes, and drops the stake being put together.
void WhiteHand::setViewIsPrepairing()
{
    showNumbers(true);
    setEdittingAmount(0);
    setBetButtonsVisible(false);
    setOwnStakesVisible(false);
}

void WhiteHand::setViewIsBetting()
{
    showNumbers(false);
    setEdittingAmount(0);
    setBetButtonsVisible(true);
    setOwnStakesVisible(true);
}

// Differs from the betting view in hiding the bet buttons; the player's own stakes stay beside the
// result.
void WhiteHand::setViewIsClosed()
{
    showNumbers(false);
    setEdittingAmount(0);
    setBetButtonsVisible(false);
    setOwnStakesVisible(true);
}

// Redraws during a round without touching the stake being put together, which setViewIsBetting()
// would reset to 0 on every push.
void WhiteHand::updateBettingView()
{
    showNumbers(false);
    const std::optional<double> rs = JsonRead::number(serverWhiteHandObject.value(QLatin1String("rs")));
    // No time left, or none known, counts as closed. With time left the status is not written
    // here, since countDownStep() keeps the seconds in it.
    if (!rs || *rs <= 0) {
        setStatus(CLOSED_TEXT);
        setBetButtonsVisible(false);
    } else {
        setBetButtonsVisible(true);
    }
    setOwnStakesVisible(true);
}

void WhiteHand::setStatus(const QString &text, qreal baseFontSize)
{
    const qreal r = CData::ratio;
    // The label is made on first use and again after removeStatus(). Its outline is attached once,
    // at that point.
    if (!statusLabel) {
        const qreal k = boardRect.width() / kBoardW;
        statusLabel = boldLabel(QString(), baseFontSize, 0xFFFFFF, kPlateW * k, kPlateH * k);
        const QPointF centre = boardPoint(kPlateX, kPlateY);
        statusLabel->setPos(centre.x() - kPlateW * k / 2, centre.y() - kPlateH * k / 2);
        auto *outline = new BorderStrokeFilter(statusLabel);
        outline->setColor(0x000000);
        outline->setWeight(6 * r);
        statusLabel->setGraphicsEffect(outline);
        addChild(statusLabel);
    }
    // Set on every call, because the count-down in the betting phase uses a larger size than the
    // plain texts and both share this label.
    statusLabel->setFontSize(baseFontSize * r);
    statusLabel->setText(text);
}

void WhiteHand::removeStatus()
{
    if (!statusLabel)
        return;
    Label *label = statusLabel;
    // With the member empty, the next setStatus() makes a new label.
    statusLabel.clear();
    removeChild(label);
    delete label;
}

bool WhiteHand::isCountingDown() const
{
    return m_countDown && m_countDown->isPending();
}

void WhiteHand::updateCountDownTimer()
{
    // Only one step may be pending. Without the cancel each push would start a second chain, and
    // the seconds would drop twice as fast.
    if (m_countDown)
        m_countDown->cancel();
    m_countDown.clear();
    countDownStep();
}

// Reads the phase and the seconds left as they are when it runs, so that
// pushes steer a running count-down.
void WhiteHand::countDownStep()
{
    // The call that led here is spent; unless a new one is booked at the end, isCountingDown()
    // gives false.
    m_countDown.clear();
    if (m_closed)
        return;
    const int phase = phaseOf(serverWhiteHandObject);
    const std::optional<double> rs = JsonRead::number(serverWhiteHandObject.value(QLatin1String("rs")));
    // A missing or unreadable `rs` is treated like 0, so the count ends at once with the closing
    // text of its phase.
    const bool left = rs && *rs > 0;
    if (phase == 2) {
        if (!left) {
            setStatus(OPENING_TEXT);
            setBetButtonsVisible(false);
            return;
        }
        setStatus(QString::number(*rs, 'g', 15), 60);
    } else if (phase == 1) {
        if (!left) {
            setStatus(READY_TEXT);
            return;
        }
        setStatus(ROLLING_TEXT + QLatin1Char('\n') + QString::number(*rs, 'g', 15));
    } else {
        // In other phases the chain ends without touching the status; this is how a count still
        // running at the result stops.
        return;
    }
    // The lower value goes into the record, where the next step and updateBettingView() read it.
    // From 2 the steps show 2 and 1 and then the closing text; from 1.5 they show 1.5 and 0.5, and
    // the limit at 0 catches the -0.5.
    serverWhiteHandObject.insert(QStringLiteral("rs"), std::max(0.0, *rs - 1));
    m_countDown = Clock::callLater(this, COUNT_DOWN_STEP_MS, [this] { countDownStep(); });
}

// Needs the phase in the record to be 3 already, since a count-down step still pending is not
// cancelled here and would otherwise write a new status over the dice.
void WhiteHand::showResult()
{
    setViewIsClosed();
    removeStatus();
    updateDices();
}

void WhiteHand::removeDices()
{
    for (Picture *die : std::as_const(dices)) {
        removeChild(die);
        delete die;
    }
    dices.clear();
}

void WhiteHand::updateDices()
{
    removeDices();
    const QJsonValue faces = serverWhiteHandObject.value(QLatin1String("d"));
    // Without a list of faces no dice are laid and no title blinks.
    if (!faces.isArray())
        return;
    const QJsonArray d = faces.toArray();
    const qreal side = DIE_SHARE * boardRect.height();
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const QJsonValue face = d.at(i);
        sum += JsonRead::number(face).value_or(0);
        // A face with no picture shows a blank die.
        auto *die = new Picture(Assets::getTexture(QStringLiteral("bachthu_") + JsonRead::text(face)));
        die->setSize(side, side);
        const QPointF centre = boardPoint(kPlateX + kDice[i].dx, kPlateY + kDice[i].dy);
        die->setPos(centre.x() - side / 2, centre.y() - side / 2);
        // Turns the die about its middle. The origin is the top left corner by default, and a turn
        // about that would swing the die off its place.
        die->setTransformOriginPoint(side / 2, side / 2);
        die->setRotation(kDice[i].angle);
        die->setMouseEnabled(false);
        addChild(die);
        dices.append(die);
    }
    // Dice of 2, 3 and 5 make 10 and the low title blinks; 2, 4 and 5 make 11 and the high one
    // does. cellsOf() in the history draws the line at the same sum.
    blinkWinningTitle(sum <= 10);
}

void WhiteHand::blinkWinningTitle(bool low)
{
    const qreal r = CData::ratio;
    // A blink still running may belong to the other title, which has to get its size and look back
    // before m_blinkTitle changes.
    stopBlink();
    m_blinkTitle = low ? lowTitle : highTitle;
    auto *outline = new BorderStrokeFilter(m_blinkTitle);
    outline->setColor(low ? kYellow : 0x000000);
    outline->setWeight(6 * r);
    m_blinkTitle->setGraphicsEffect(outline);
    m_blinkStep = 0;
    // Each step sets the next size. After BLINK_STEPS steps the timer stops itself, and the title
    // keeps its last size and its outline until stopBlink() runs BLINK_END_MS later.
    m_blink = Clock::every(this, BLINK_STEP_MS, [this, r] {
        if (!m_blinkTitle)
            return;
        m_blinkTitle->setFontSize(kBlinkSizes[m_blinkStep % 4] * r);
        if (++m_blinkStep < BLINK_STEPS)
            return;
        m_blink->cancel();
        m_blink.clear();
        m_blinkEnd = Clock::callLater(this, BLINK_END_MS, [this] { stopBlink(); });
    });
}

void WhiteHand::stopBlink()
{
    // Covers both stages, the blinking and the pause after it, and does nothing when neither is
    // running. A new blink, the end of the pause and closing all come through here.
    for (QPointer<DelayedCall> *call : {&m_blink, &m_blinkEnd}) {
        if (*call)
            (*call)->cancel();
        call->clear();
    }
    if (m_blinkTitle) {
        m_blinkTitle->setFontSize(kBlinkSizes[0] * CData::ratio);
        // Qt deletes the outline effect when it is taken off the item.
        m_blinkTitle->setGraphicsEffect(nullptr);
        m_blinkTitle = nullptr;
    }
}

void WhiteHand::updateRecentSessionBulletList()
{
    recentStrip->deleteChildren();
    const QJsonArray rsl = serverWhiteHandObject.value(QLatin1String("rsl")).toArray();
    // Takes the last entries of the list, at most STRIP_ENTRIES; an empty or missing list leaves
    // the strip empty.
    const int n = int(std::min<qsizetype>(STRIP_ENTRIES, rsl.size()));
    const qsizetype first = rsl.size() - n;
    const qreal k = boardRect.width() / kBoardW;
    const qreal side = STRIP_SHARE * boardRect.height();
    const qreal gap = kStripGap * k;
    const qreal right = boardPoint(kStripRight, 0).x();
    const qreal top = boardPoint(0, kStripY).y() - side / 2;
    // The newest result at the right end.
    for (int i = 0; i < n; ++i) {
        const QJsonObject entry = rsl.at(first + i).toObject();
        // An `rl` that is missing or not 1 takes the second picture.
        QString name = JsonRead::number(entry.value(QLatin1String("rl"))) == 1.0 ? QStringLiteral("bachthu_thap")
                                                                                 : QStringLiteral("bachthu_cao");
        const std::optional<double> wl = JsonRead::number(entry.value(QLatin1String("wl")));
        // Only 1 and 2 add an ending to the name; any other `wl`, or none, keeps the plain
        // picture.
        if (wl == 1.0)
            name += QStringLiteral("_thang");
        else if (wl == 2.0)
            name += QStringLiteral("_thua");
        auto *dot = new Picture(Assets::getTexture(name));
        dot->setSize(side, side);
        // Counts back from the right end. With three entries the first is at right - 3 sides - 2
        // gaps and the last at right - 1 side, so a short list leaves its free space on the left.
        dot->setPos(right - (n - i) * side - (n - 1 - i) * gap, top);
        recentStrip->addChild(dot);
    }
}

// --- messages ---------------------------------------------------------------

void WhiteHand::showMessage(const QJsonObject &message)
{
    // The type settles how `data` is read: an object for a floating line, a text for INFO, a list
    // for TEMPLATE.
    if (JsonRead::number(message.value(QLatin1String("t"))) == double(WHITE_HAND_MESSAGE::FLOATING))
        showFloating(message.value(QLatin1String("data")).toObject());
    else
        showMessageDialog(message);
}

void WhiteHand::showMessageDialog(const QJsonObject &message)
{
    const std::optional<double> t = JsonRead::number(message.value(QLatin1String("t")));
    const QJsonValue data = message.value(QLatin1String("data"));
    if (t == double(WHITE_HAND_MESSAGE::INFO)) {
        Dialog::showInfoDialog(nullptr, JsonRead::text(data));
    } else if (t == double(WHITE_HAND_MESSAGE::TEMPLATE)) {
        // Nothing is shown when the template is unknown, nor for a type other than these two.
        if (const std::optional<QString> text = templateMessage(data.toArray()))
            Dialog::showInfoDialog(nullptr, *text);
    }
}

void WhiteHand::showFloating(const QJsonObject &data)
{
    const qreal r = CData::ratio;
    auto *label = new BorderedLabel(JsonRead::text(data.value(QLatin1String("m"))), 20 * r, QStringLiteral("bold"),
                                    kYellow, 0x000000);
    label->setMouseEnabled(false);
    label->setMouseChildren(false);
    floatingLayer->addChild(label);
    // An `ih` of 1 puts the line near the board's right edge, where the high column is; otherwise
    // it starts at the left.
    const bool high = JsonRead::number(data.value(QLatin1String("ih"))) == 1.0;
    const qreal x = high ? boardRect.right() - 150 * r : boardRect.left() + 30 * r;
    label->setPos(x, height() / 2 - label->height() / 2);
    label->slideUp(floatingLayer, 40 * r);
}

std::optional<QString> WhiteHand::templateMessage(const QJsonArray &data)
{
    // The first item names the template and the rest fill its numbered places. The list ["a", "5",
    // "6"] with a template "{1} of {2}" gives "5 of 6".
    if (data.isEmpty())
        return std::nullopt;
    const QJsonObject templates = whiteHandConfig().value(QLatin1String("templates")).toObject();
    const QJsonValue text = templates.value(JsonRead::text(data.first()));
    if (!text.isString())
        return std::nullopt;
    QString message = text.toString();
    // Starts at 1 because item 0 is the name, so a place's number is also the index of its value.
    for (qsizetype k = 1; k < data.size(); ++k)
        message.replace(QStringLiteral("{%1}").arg(k), JsonRead::text(data.at(k)));
    return message;
}

// --- stakes and bets ----------------------------------------------------------

void WhiteHand::setEdittingAmount(double amount)
{
    // The amount and its label change together, so the figure on the board is the one bet() will
    // send.
    edittingAmount = amount;
    edittingLabel->setText(amount == 0 ? QStringLiteral("0") : Common::formatVND(QJsonValue(amount)));
}

// "x2" doubles the stake, "all" sets it to `cc`, and a text starting with a number adds that
// number. Anything else leaves the stake as it was.
void WhiteHand::onRaiseButtonClicked(const QString &value)
{
    const double cc = JsonRead::number(CData::userHandshakeData.value(QLatin1String("cc"))).value_or(0);
    double amount = edittingAmount;
    if (value == QLatin1String("x2"))
        amount *= 2;
    else if (value == QLatin1String("all"))
        amount = cc;
    else if (const std::optional<double> n = leadingNumber(value))
        amount += *n;
    // `cc` is the upper limit. With 30000 in the label and `cc` at 50000, "x2" gives 60000, which
    // is cut to 50000 and brings up ALL_IN_TEXT below.
    if (amount > cc)
        amount = cc;
    setEdittingAmount(amount);
    // With `cc` at 0 the limit takes the stake down to 0 as well, and the message is
    // NO_COINS_TEXT.
    if (amount == cc)
        Dialog::showInfoDialog(nullptr, cc > 0 ? ALL_IN_TEXT : NO_COINS_TEXT);
}

void WhiteHand::onEdittingClearButtonClicked()
{
    setEdittingAmount(0);
}

void WhiteHand::onLowerBetButtonClicked()
{
    bet(kLow);
}

void WhiteHand::onHigherBetButtonClicked()
{
    bet(kHigh);
}

// The modal wait dialog keeps a second tap from betting again before the
// reply; the reply counts in the amount of its own request.
void WhiteHand::bet(const QString &side)
{
    if (edittingAmount <= 0) {
        Dialog::showErrorDialog(nullptr, NO_STAKE_TEXT);
        return;
    }
    // Trying to bet counts as taking part, so the count of watched rounds starts over even if the
    // server then refuses.
    idleCount = 0;
    V::showLoadingDialog();
    const double amount = edittingAmount;
    const QJsonObject body =
        (side == kLow ? EventBodies::whiteHandBetLow(amount) : EventBodies::whiteHandBetHigh(amount)).body;
    const QPointer<WhiteHand> self(this);
    const bool sent = ServerLink::sendWhiteHand(body, [self, side, amount](const QJsonValue &reply) {
        // Comes before the checks, so the wait dialog goes away even when the pop-up has closed in
        // the meantime.
        V::hideLoadingDialog();
        if (!self || self->m_closed)
            return;
        const QJsonValue data = reply.toObject().value(QLatin1String("data"));
        if (!data.isObject())
            return;
        const QJsonObject d = data.toObject();
        if (JsonTruth::isTruthy(d.value(QLatin1String("s")))) {
            // Neither applyAction() nor applyChanged() takes `ma` from a push, so the player's own
            // stake grows here. With `ma` 10000 and `am` 500000, a bet of 20000 makes them 30000
            // and 520000; the next push carrying `am` replaces the latter.
            for (const char *key : {"ma", "am"}) {
                const double now = JsonRead::number(self->sideValue(side, QLatin1String(key))).value_or(0);
                self->setSideValue(side, QLatin1String(key), now + amount);
            }
            self->updateBettingView();
        } else if (JsonTruth::isTruthy(d.value(QLatin1String("msg")))) {
            Dialog::showInfoDialog(nullptr, JsonRead::text(d.value(QLatin1String("msg"))));
        }
    });
    // No link to send on: no reply will take the wait dialog down.
    if (!sent)
        V::hideLoadingDialog();
    // The request holds its own copy of the amount, so the label can start again from 0 without
    // waiting for the reply.
    setEdittingAmount(0);
}

void WhiteHand::onIconHelpClicked()
{
    // Without a help text in the configuration the icon does nothing.
    const QJsonValue help = whiteHandConfig().value(QLatin1String("templates")).toObject().value(QLatin1String("help"));
    if (help.isString() && !help.toString().isEmpty())
        Dialog::showInfoDialog(nullptr, help.toString(), QStringLiteral("Thông báo"), QStringLiteral("left"));
}

void WhiteHand::onIconHistoryClicked()
{
    V::showLoadingDialog();
    const QPointer<WhiteHand> self(this);
    const bool sent = ServerLink::sendWhiteHand(EventBodies::whiteHandHistory().body, [self](const QJsonValue &reply) {
        V::hideLoadingDialog();
        // A reply that arrives after closing must not open the history on its own.
        if (!self || self->m_closed)
            return;
        const QJsonObject data = reply.toObject().value(QLatin1String("data")).toObject();
        // A reply without a true `s` ends with the wait dialog taken down and nothing else shown.
        if (JsonTruth::isTruthy(data.value(QLatin1String("s"))))
            CPopUp::addAndShowPopUp(new AccountRecentSession(data));
    });
    if (!sent)
        V::hideLoadingDialog();
}

void WhiteHand::onIconCoinClicked()
{
    CPopUp::addAndShowPopUp(new TopupTabbedView);
}

// --- closing ----------------------------------------------------------------

void WhiteHand::buttonCancel_clickHandler(StageEvent *)
{
    if (m_closed)
        return;
    // Cleans up before the pop-up is removed. If the removal raises a "close" event,
    // closeHandler() finds m_closed set and the server is not told twice.
    closeHandler();
    CPopUp::removePopUp(this, false);
}

void WhiteHand::closeHandler()
{
    if (m_closed)
        return;
    // Set before the rest, so that whatever the steps below set off already finds the pop-up
    // closed.
    m_closed = true;
    eventList.clear();
    eventQueueIndex = 0;
    if (m_countDown)
        m_countDown->cancel();
    m_countDown.clear();
    stopBlink();
    // Cleared only while it still points here, so that closing this pop-up does not drop the
    // pointer to another one.
    if (V::whiteHand == this)
        V::whiteHand = nullptr;
    // Sent once per pop-up, thanks to the check at the top, and without a handler, as nothing here
    // waits for an answer.
    ServerLink::sendWhiteHand(EventBodies::whiteHandClose().body, {});
}
