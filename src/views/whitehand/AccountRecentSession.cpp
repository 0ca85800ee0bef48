/*
 * Turns the JSON texts in `hba` into rows of a scrolling table under a fixed header. The
 * constructor walks the list backwards; each entry goes through cellsOf(), which parses it and has
 * sideText() and netOf() work out the money, and then to addRow(), which builds the labels. An
 * entry that cannot be read is logged and left out without stopping the rest. Header titles and
 * row cells take their places from the same column table, so the two stay in line. Afterwards
 * shown and rowLabels hold one entry for each row, in the same order.
 */
#include "views/whitehand/AccountRecentSession.h"

#include "CData.h"
#include "Common.h"
#include "support/JsonRead.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcHistory, "keldora.whitehand.history")

namespace {
constexpr qreal kWidth = 700;
constexpr qreal kHeight = 440;
constexpr qreal kRowHeight = 40;

struct Column
{
    const char *title;
    qreal left;
    qreal width;
};
// Places are in units before scaling by CData::ratio. Each left is the left plus the width of the
// column before it, for example 180 + 180 = 360, and the last column ends at 670 of the row's 680.
// addRow() matches its cells to these by index, so both lists must keep the same order and count.
constexpr Column kColumns[] = {
    {"Thời gian", 0, 100}, {"Xúc xắc", 100, 80}, {"Thấp", 180, 180}, {"Cao", 360, 180}, {"Tổng kết", 540, 130}};

QString money(double amount)
{
    return Common::formatVND(QJsonValue(amount));
}

// The player's part on one side: what was staked, won, given back.
QString sideText(const QJsonObject &side)
{
    const double c = JsonRead::number(side.value(QLatin1String("c"))).value_or(0);
    const double w = JsonRead::number(side.value(QLatin1String("w"))).value_or(0);
    const double r = JsonRead::number(side.value(QLatin1String("r"))).value_or(0);
    // Kept optional, as a side without wl must not pass for 0 and gain the line tested for below.
    const std::optional<double> wl = JsonRead::number(side.value(QLatin1String("wl")));
    QString text;
    if (c > 0)
        text += QStringLiteral("Cược: ") + money(c);
    if (w > 0)
        text += QStringLiteral("\nThắng: ") + money(w);
    // The two lines about r exclude each other through wl, and the second also needs w to be 0, so
    // a cell has three lines at most.
    if (wl == 0.0 && r > 0)
        text += QStringLiteral("\nTrả lại: ") + money(r);
    if (wl == 1.0 && r > 0 && w == 0)
        text += QStringLiteral("\nNhận gốc: ") + money(r);
    return text;
}

// Won and given back, less staked, over both sides.
double netOf(const QJsonObject &round)
{
    // Negative amounts count as 0, and r counts here even where sideText() leaves it out. With c
    // 100 and nothing back on the low side, and c 50, w 48, r 50 on the high side, net is 98 - 150
    // = -52.
    double net = 0;
    for (const char *key : {"l", "h"}) {
        const QJsonObject side = round.value(QLatin1String(key)).toObject();
        for (const char *gain : {"w", "r"})
            net += std::max(0.0, JsonRead::number(side.value(QLatin1String(gain))).value_or(0));
        net -= std::max(0.0, JsonRead::number(side.value(QLatin1String("c"))).value_or(0));
    }
    return net;
}
} // namespace

std::optional<AccountRecentSession::Cells> AccountRecentSession::cellsOf(const QJsonValue &entry)
{
    // A round comes as JSON text inside the list, so an entry that is already an object is turned
    // down too.
    if (!entry.isString())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(entry.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject round = doc.object();
    Cells cells;
    cells.time = JsonRead::text(round.value(QLatin1String("ti")));
    cells.dice = JsonRead::text(round.value(QLatin1String("kqt")));
    // The sum picks the word under the dice: 10 is still Thấp, 11 is Cao. Without a readable sum
    // the dice text stands alone.
    if (const std::optional<double> sum = JsonRead::number(round.value(QLatin1String("kqn"))))
        cells.dice += *sum <= 10 ? QStringLiteral("\nThấp") : QStringLiteral("\nCao");
    const QJsonValue low = round.value(QLatin1String("l"));
    const QJsonValue high = round.value(QLatin1String("h"));
    if (low.isObject()) {
        cells.low = sideText(low.toObject());
        // Tells addRow() to set the cell to the right when there is a stake; otherwise the text is
        // centred.
        cells.lowRight = JsonRead::number(low.toObject().value(QLatin1String("c"))).value_or(0) > 0;
    }
    if (high.isObject()) {
        cells.high = sideText(high.toObject());
        cells.highRight = JsonRead::number(high.toObject().value(QLatin1String("c"))).value_or(0) > 0;
    }
    // A net of exactly zero leaves the cell empty.
    const double net = netOf(round);
    if (net > 0)
        cells.total = QLatin1Char('+') + money(net);
    else if (net < 0)
        cells.total = money(net);
    return cells;
}

AccountRecentSession::AccountRecentSession(const QJsonObject &data)
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, kHeight * r);
    renderBasic(QStringLiteral("Lịch sử BẠCH THỦ"), nullptr, true);

    Box *header = newRect(0x423129, 0xFFFFFF, 0, 0, 0);
    header->setPos(10 * r, 60 * r);
    header->setSize((kWidth - 20) * r, 30 * r);
    addChild(header);
    for (const Column &c : kColumns) {
        Label *title = newLabel2(QString::fromUtf8(c.title), 30, 16, QStringLiteral("normal"), 0xFFFFFF,
                                 QStringLiteral("middle"), QStringLiteral("center"), std::nullopt, c.width);
        title->setPos(c.left * r, 0);
        header->addChild(title);
    }

    const QJsonArray hba = data.value(QLatin1String("hba")).toArray();
    // With no rounds the form keeps just its header, and scroller and rows stay null.
    if (hba.isEmpty())
        return;
    scroller = new Scroller;
    scroller->setPos(10 * r, 90 * r);
    // Starts where the header ends, at 60 + 30, and its height of 340 leaves 10 units free at the
    // bottom of the form.
    scroller->setSize((kWidth - 20) * r, (kHeight - 100) * r);
    rows = new VGroup;
    rows->setGap(1 * r);
    rows->setWidth((kWidth - 20) * r);
    // The newest round, last in the list, at the top.
    for (qsizetype i = hba.size() - 1; i >= 0; --i) {
        const std::optional<Cells> cells = cellsOf(hba.at(i));
        if (!cells) {
            qCWarning(lcHistory) << "history entry" << i << "skipped: not the JSON text of an object";
            continue;
        }
        // The index is the number of rows already shown, not i, so a skipped entry does not upset
        // the alternating colours. It has to be read before the append.
        addRow(*cells, int(shown.size()));
        shown.append(*cells);
    }
    scroller->setContent(rows);
    addChild(scroller);
}

void AccountRecentSession::addRow(const Cells &cells, int index)
{
    const qreal r = CData::ratio;
    const struct
    {
        // Refers into cells, so the list is only good during this call.
        const QString &text;
        qreal fontSize;
        QString align;
    } texts[] = {
        {cells.time, 16, QStringLiteral("center")},
        {cells.dice, 16, QStringLiteral("center")},
        {cells.low, 14, cells.lowRight ? QStringLiteral("right") : QStringLiteral("center")},
        {cells.high, 14, cells.highRight ? QStringLiteral("right") : QStringLiteral("center")},
        {cells.total, 16, QStringLiteral("right")},
    };
    QList<Label *> labels;
    // The height starts at the 40 unit minimum and grows to the tallest cell in the first loop.
    // Only then can the second loop give all the labels that same height, which keeps short cells
    // in the middle beside tall ones.
    qreal height = kRowHeight * r;
    for (int c = 0; c < 5; ++c) {
        auto *label = new Label(texts[c].text);
        label->setFontSize(texts[c].fontSize * r);
        label->setColor(0x000000);
        label->setTextAlign(texts[c].align);
        label->setVerticalAlign(QStringLiteral("middle"));
        label->setPaddingLeft(4 * r);
        label->setPaddingRight(4 * r);
        label->setWidth(kColumns[c].width * r);
        label->setMouseEnabled(false);
        // A cell of three lines makes its row taller.
        height = std::max(height, label->measure().height() + 4 * r);
        labels.append(label);
    }
    auto *row = new Box;
    row->setFillColor(index % 2 == 0 ? 0x6BD7FF : 0xC1C1C1);
    row->setSize((kWidth - 20) * r, height);
    for (int c = 0; c < 5; ++c) {
        labels[c]->setHeight(height);
        labels[c]->setPos(kColumns[c].left * r, 0);
        row->addChild(labels[c]);
    }
    rows->addChild(row);
    rowLabels.append(labels);
}
