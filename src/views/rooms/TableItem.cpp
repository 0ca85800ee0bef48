/*
 * Builds one table tile and redraws it from a table record. The constructor lays out every child
 * once with idle looks; change() then only alters texts, pictures, opacity and visibility, so one
 * tile can show one record after another. Record numbers go through JsonRead::integer, which may
 * yield nothing, and each reader settles what a missing field means. cleanup() deletes the
 * children and nulls the pointers, after which change() does nothing and setSelected() only keeps
 * the flag.
 */
#include "views/rooms/TableItem.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "support/JsonRead.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"

#include <cmath>

namespace {
const QString kPlayer = QStringLiteral("icon_user_playing");
const QString kPot = QStringLiteral("icon_pot");
const QString kPause = QStringLiteral("icon_pause");
const QString kPlay = QStringLiteral("icon_play");
constexpr quint32 kYellow = 0xFFFF00;
} // namespace

TableItem::TableItem()
{
    // A third of the screen less fixed margins: with a ratio of 1 and a 1270 by 680 screen, w is
    // (1270 - 370) / 3 = 300 and h is (680 - 80) / 3 = 200.
    const qreal r = CData::ratio;
    const qreal w = (CData::screenWidth - 370 * r) / 3;
    const qreal h = (CData::screenHeight - 80 * r) / 3;
    setSize(w, h);
    setHitWholeBox(true);

    m_background = newRect(0x00451D, 0x03602D, 6, 10, 10, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                           FILL_ALPHA);
    // The box runs from 5r to the tile's right and bottom edges, which leaves a gutter at the left
    // and top. Its centre therefore lies 2.5r to the right of the tile's own centre.
    m_background->setPos(5 * r, 5 * r);
    m_background->setSize(w - 5 * r, h - 5 * r);
    addChild(m_background);

    m_column = new VGroup;
    m_column->setGap(1 * r);
    m_column->setHorizontalAlign(QStringLiteral("center"));
    m_column->setTop(12 * r);
    // Centred on the tile's visible box.
    m_column->setHorizontalCenter(2.5 * r);
    m_column->setMouseEnabled(false);
    addChild(m_column);

    // Line heights a little under the fonts' own, so that five lines fit.
    m_title = newLabel2(QString(), 26, 22, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                        QStringLiteral("center"));
    m_title->setMaxDisplayedLines(1);
    m_title->setMaxWidth(w - 20 * r);
    m_column->addChild(m_title);

    m_icons = new HGroup;
    m_icons->setGap(5 * r);
    for (int k = 0; k < 4; ++k) {
        Picture *icon = newImage(Assets::getTexture(kPlayer), 24, 24);
        icon->setAlpha(IDLE_ALPHA);
        m_players.append(icon);
    }
    m_potIcon = newImage(Assets::getTexture(kPot), 24, 24);
    m_potIcon->setAlpha(IDLE_ALPHA);
    // The pot icon stands between the second and third player, while m_players holds the players
    // alone, from left to right, so that its index can be compared with the seat count.
    m_icons->addChild(m_players[0]);
    m_icons->addChild(m_players[1]);
    m_icons->addChild(m_potIcon);
    m_icons->addChild(m_players[2]);
    m_icons->addChild(m_players[3]);
    m_column->addChild(m_icons);

    m_infoRow = new HGroup;
    m_infoRow->setWidth(w);
    m_infoRow->setGap(4 * r);
    m_infoRow->setHorizontalAlign(QStringLiteral("center"));
    m_infoColumn = new VGroup;
    m_infoColumn->setGap(0);
    m_infoColumn->setHorizontalAlign(QStringLiteral("center"));
    m_stake = newLabel2(QString(), 20, 18, QStringLiteral("normal"), kYellow, QStringLiteral("middle"),
                        QStringLiteral("center"));
    m_rules = newLabel2(QString(), 20, 18, QStringLiteral("normal"), kYellow, QStringLiteral("middle"),
                        QStringLiteral("center"));
    m_infoColumn->addChild(m_stake);
    m_infoColumn->addChild(m_rules);
    m_infoRow->addChild(m_infoColumn);
    m_playState = newImage(Assets::getTexture(kPause), 24, 24);
    m_playState->setAlpha(IDLE_ALPHA);
    m_infoRow->addChild(m_playState);
    m_column->addChild(m_infoRow);

    m_pot = newLabel2(QString(), 18, 16, QStringLiteral("normal"), kYellow, QStringLiteral("middle"),
                      QStringLiteral("center"));
    // Hidden and out of the layout, the pot line takes no height until change() finds an amount to
    // show.
    m_pot->setVisible(false);
    m_pot->setIncludeInLayout(false);
    m_column->addChild(m_pot);
}

// A rule is named when its field is exactly 0. A missing field compares unequal to 0 and so counts
// as not named: {tgud: 0, utron: 1} gives "Tái gửi", both at 0 give "Tái gửi, ù tròn", and an
// empty record gives "Không tái gửi".
QString TableItem::ruleSummary(const QJsonObject &record)
{
    QStringList parts;
    if (JsonRead::integer(record.value(QStringLiteral("tgud"))) == 0)
        parts << QStringLiteral("Tái gửi");
    if (JsonRead::integer(record.value(QStringLiteral("utron"))) == 0)
        parts << QStringLiteral("ù tròn");
    return parts.isEmpty() ? QStringLiteral("Không tái gửi") : parts.join(QStringLiteral(", "));
}

void TableItem::change(const QJsonObject &record)
{
    // The title stands for all children here: cleanup() nulls them together.
    if (!m_title)
        return;
    const qreal r = CData::ratio;
    const QString name = record.value(QStringLiteral("n")).toString();
    m_title->setText(name);
    m_title->setPlainToolTip(name);

    setPlayingPeopleCount(JsonRead::integer(record.value(QStringLiteral("pc"))).value_or(0));

    const qint64 stake = JsonRead::integer(record.value(QStringLiteral("cc"))).value_or(0);
    const QString stakeText = Common::formatVND(QString::number(stake));
    m_stake->setText(stakeText);
    m_stake->setToolTip(QStringLiteral("Cược: ") + stakeText + QStringLiteral(" Bảo"));

    // Leaves room beside the rules for the play-state icon, 24 wide, and 16 more for gaps and
    // margins.
    const qreal infoWidth = width() - 24 * r - 16 * r;
    fitText(m_rules, ruleSummary(record), 18, infoWidth);

    // Here 0 lights the icon, and a missing field leaves it dim. The running state below is the
    // other way round: any number but 0 lights it, and a missing field counts as 0.
    m_potIcon->setAlpha(JsonRead::integer(record.value(QStringLiteral("ps"))) == 0 ? 1.0 : IDLE_ALPHA);

    const bool playing = JsonRead::integer(record.value(QStringLiteral("s"))).value_or(0) != 0;
    m_playState->setSource(Assets::getTexture(playing ? kPlay : kPause));
    m_playState->setAlpha(playing ? 1.0 : IDLE_ALPHA);

    const qint64 pot = JsonRead::integer(record.value(QStringLiteral("pv"))).value_or(0);
    m_pot->setText(QStringLiteral("Gà: ") + Common::formatVND(QString::number(pot)));
    // Both switches must change together, or a hidden line would still take up height in the
    // column.
    m_pot->setVisible(pot != 0);
    m_pot->setIncludeInLayout(pot != 0);
}

void TableItem::setPlayingPeopleCount(qint64 count)
{
    // Four icons, so larger counts are cut to 4. A count of 2 lights the icons at index 0 and 1;
    // zero or a negative count lights none.
    const qint64 p = std::min<qint64>(count, 4);
    for (int k = 0; k < m_players.size(); ++k)
        m_players[k]->setAlpha(p >= k + 1 ? 1.0 : IDLE_ALPHA);
}

void TableItem::fitText(Label *label, const QString &text, qreal baseFontSize, qreal maxWidth)
{
    const qreal r = CData::ratio;
    label->setText(text);
    // Starts from the base size on each call, so a short text gets back the size that a longer one
    // lost. From 18 it goes down in whole steps while above 12.6; 13 still passes that test, so 12
    // is the smallest size reached.
    qreal size = baseFontSize;
    label->setFontSize(size * r);
    while (label->measure().width() > maxWidth && size > baseFontSize * 0.7) {
        size -= 1;
        label->setFontSize(size * r);
    }
}

void TableItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (m_background)
        m_background->setFillAlpha(selected ? SELECTED_FILL_ALPHA : FILL_ALPHA);
}

void TableItem::cleanup()
{
    // The pictures drop their sources while the pointers still hold; deleteChildren() comes after
    // that, and the members are reset last.
    for (Picture *icon : std::as_const(m_players))
        icon->clearSource();
    if (m_potIcon)
        m_potIcon->clearSource();
    if (m_playState)
        m_playState->clearSource();
    deleteChildren();
    m_players.clear();
    m_background = nullptr;
    m_column = nullptr;
    m_title = m_stake = m_rules = m_pot = nullptr;
    m_icons = m_infoRow = nullptr;
    m_infoColumn = nullptr;
    m_potIcon = m_playState = nullptr;
}
