/*
 * Builds the house-rules pop-up from the current table record and closes it again after a
 * countdown. The rules are turned into caption and value texts first, and the constructor then
 * lays these out in a column over a frame, so the pop-up keeps the rules as they were when it was
 * built. Opening it through showDialog also starts the one-second ticks; an object that is merely
 * constructed does not count down. The button, the last tick and the "close" event all set the
 * counter to -1, which makes a late tick harmless.
 */
#include "views/table/TableInformation.h"

#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "components/MobileAutoSizeButton.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"
#include "views/table/HouseRules.h"

#include <algorithm>

namespace {
// These sizes are unscaled. Lengths are multiplied by the screen ratio where they are used, while
// the font size is passed to newLabel2 as it is.
constexpr qreal FONT = 16;
constexpr qreal MIN_WIDTH = 380;
constexpr qreal CAPTION_WIDTH = 100;
constexpr qreal PADDING = 12;
// The button's bottom edge stands this far below the frame's.
constexpr qreal BUTTON_HANG = 50;
constexpr quint32 BLUE = 0x0000FF;
constexpr quint32 RED = 0xFF0000;
constexpr quint32 BLACK = 0x000000;

const QString PLAYED = QStringLiteral("có chơi");
const QString NOT_PLAYED = QStringLiteral("không chơi");

// Code 0 means played. Any other code, and a missing one, reads as not played, because an empty
// optional never equals 0.
QString winKind(const QJsonObject &rules, const char *key)
{
    return HouseRules::code(rules, key) == 0 ? PLAYED : NOT_PLAYED;
}
} // namespace

// The order of the rows matters to the constructor: it splits the unit off row 0 and paints the
// value of row 1 red. A row put in front of these two would get the wrong treatment.
QList<TableInformation::Row> TableInformation::rowsOf(const QJsonObject &rules)
{
    QList<Row> rows;
    // The constructor cuts this unit off again by its length, so the suffix here and the one there
    // must stay the same text.
    rows.append({QStringLiteral("Cược: "),
                 Common::formatVND(rules.value(QLatin1String("cc"))) + QStringLiteral(" Bảo / điểm")});
    // Only the code 8 gives the eight-card text; every other value, a missing one included, shows
    // nine cards.
    rows.append({QStringLiteral("Bài phỏm: "), HouseRules::code(rules, "cac") == 8
                                                   ? QStringLiteral("8 lá (Hải Phòng)")
                                                   : QStringLiteral("9 lá (thông dụng)")});
    // Code 2 means not played, 0 and 1 each add their own penalty, and any other or missing code
    // shows a plain "có chơi".
    const std::optional<qint64> tgud = HouseRules::code(rules, "tgud");
    QString resend = tgud == 2 ? NOT_PLAYED : PLAYED;
    if (tgud == 0)
        resend += QStringLiteral(", ăn chốt CUỐI bị đền");
    else if (tgud == 1)
        resend += QStringLiteral(", ăn chốt ĐẦU bị đền");
    rows.append({QStringLiteral("Tái gửi ù đền: "), resend});
    QString pot = NOT_PLAYED;
    // "ptt" matters only when "ps" is 0. Then 1 means a point for each hand, and anything else the
    // ten points of a new pot.
    if (HouseRules::code(rules, "ps") == 0)
        pot = PLAYED + (HouseRules::code(rules, "ptt") == 1 ? QStringLiteral(", mỗi ván vào gà 1 điểm")
                                                            : QStringLiteral(", gà mới vào gà 10 điểm"));
    rows.append({QStringLiteral("Gà làng: "), pot});
    // 0 and 1 name who gets the money; any other or missing code reads as no loss.
    const std::optional<qint64> bamt = HouseRules::code(rules, "bamt");
    rows.append({QStringLiteral("Bị Ăn lá: "), bamt == 0   ? QStringLiteral("mất tiền vào gà làng")
                                               : bamt == 1 ? QStringLiteral("mất tiền cho người ăn")
                                                           : QStringLiteral("không mất tiền")});
    rows.append({QStringLiteral("Ù tròn (x2): "), winKind(rules, "utron")});
    rows.append({QStringLiteral("Ù thông (x2): "), winKind(rules, "uthong")});
    rows.append({QStringLiteral("Ù khan: "), winKind(rules, "ukhan")});
    rows.append({QStringLiteral("Ù cùng màu: "), winKind(rules, "umau")});
    return rows;
}

TableInformation::TableInformation(bool noFreeTable)
{
    const qreal r = CData::ratio;
    const QJsonObject &info = CData::objTableInfo;
    const QJsonObject rules = HouseRules::current();
    m_rows = rowsOf(rules);

    // Added first so that it lies behind the text, and sized only at the end, when the column's
    // height is known.
    auto *frame = newRect(0xF7ECEC, 0x391301, 2, 10, 10);
    addChild(frame);
    m_column = new VGroup;
    m_column->setGap(4 * r);
    m_column->setPadding(PADDING * r);
    addChild(m_column);

    const QString title = JsonRead::text(info.value(QLatin1String("rn"))) + QStringLiteral(" - ") +
                          JsonRead::text(info.value(QLatin1String("ron"))) + QStringLiteral(" - ") +
                          JsonRead::text(info.value(QLatin1String("t")).toObject().value(QLatin1String("n")));
    m_title = newLabel2(title, 0, FONT, QStringLiteral("bold"), BLUE);
    m_column->addChild(m_title);
    // The first column is 100 wide, or as wide as its longest caption.
    QList<Label *> captions;
    // The captions are all made before any row, because each must get the width of the longest one
    // for the values to line up. With a ratio of 1 and a longest caption of 120, the column
    // becomes 124 wide; with short captions it stays at 100.
    qreal captionWidth = CAPTION_WIDTH * r;
    for (const Row &row : std::as_const(m_rows)) {
        captions << newLabel2(row.caption, 0, FONT, QStringLiteral("normal"), BLACK);
        captionWidth = std::max(captionWidth, captions.last()->width() + 4 * r);
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *row = new HGroup;
        row->setGap(0);
        Label *caption = captions.at(i);
        caption->setWidth(captionWidth);
        row->addChild(caption);
        QString value = m_rows.at(i).value;
        const QString unit = QStringLiteral(" Bảo / điểm");
        // The stake's unit is in plain black after the amount.
        const bool stake = i == 0;
        if (stake)
            value.chop(unit.size());
        row->addChild(newLabel2(value, 0, FONT, QStringLiteral("bold"), i == 1 ? RED : BLUE));
        if (stake)
            row->addChild(newLabel2(unit, 0, FONT, QStringLiteral("normal"), BLACK));
        m_column->addChild(row);
    }
    if (noFreeTable) {
        m_note = newLabel2(NO_FREE_TABLE_NOTE, 0, FONT, QStringLiteral("bold"), RED, QStringLiteral("top"),
                           QStringLiteral("center"));
        m_column->addChild(m_note);
    }

    // With a ratio of 1, a column 350 wide still gives a frame of 380. The note is widened only
    // afterwards, to 380 - 24 = 356, so that its centred text spans the space between the
    // paddings.
    const qreal w = std::max(MIN_WIDTH * r, m_column->width());
    if (m_note)
        m_note->setWidth(w - 2 * PADDING * r);
    // The pop-up holds the frame and the button hanging 50 below it, so that
    // both stand on the screen when it is centred.
    const qreal frameHeight = std::min(CData::screenHeight - 10.0 - BUTTON_HANG * r, m_column->height());
    frame->setSize(w, frameHeight);
    setSize(w, frameHeight + BUTTON_HANG * r);

    // The caption starts from the same constant as m_counter, so the first number shown is the
    // true one.
    m_button = DialogLook::button(QStringLiteral("Đóng (%1)").arg(SECONDS));
    m_button->setSize(200, 40);
    m_button->baseFontSize = 20;
    m_button->onClick([this] { closeButton_clickHandler(); }, this);
    addChild(m_button);
    // Covers a close that does not come from the button or the countdown: the ticks stop then too.
    // m_ticks may still be null here, as it is set only after the pop-up has been shown.
    addEventListener(
        QStringLiteral("close"),
        [this](StageEvent &) {
            m_counter = -1;
            if (m_ticks)
                m_ticks->cancel();
        },
        this);
}

// Places the button in the middle of the bottom edge, from the final sizes of the pop-up and the
// button.
void TableInformation::initialize()
{
    m_button->setPos((width() - m_button->width()) / 2, height() - m_button->height());
}

// The ticks are started after the pop-up is on the stack, once per second.
TableInformation *TableInformation::showDialog(bool noFreeTable)
{
    auto *dialog = new TableInformation(noFreeTable);
    CPopUp::addAndShowPopUp(dialog);
    dialog->m_ticks = Clock::every(dialog, 1000, [dialog] { dialog->tick(); });
    return dialog;
}

QString TableInformation::title() const
{
    return m_title->text();
}

// From 6, five ticks show 5 to 1 and the sixth closes the pop-up, so the button never reads 0.
// After closing, the counter is -1 and the first test ignores any tick still on its way.
void TableInformation::tick()
{
    if (m_counter <= 0)
        return;
    --m_counter;
    if (m_counter == 0) {
        closeButton_clickHandler();
        return;
    }
    m_button->setLabel(QStringLiteral("Đóng (%1)").arg(m_counter));
}

// Reached by a press and by the last tick alike. The counter, the ticks and the click listener are
// dealt with first, and the removal comes last, as no member is used after it.
void TableInformation::closeButton_clickHandler()
{
    m_counter = -1;
    if (m_ticks)
        m_ticks->cancel();
    m_ticks.clear();
    m_button->removeEventListeners(QStringLiteral("click"));
    CPopUp::removePopUp(this, true);
}
