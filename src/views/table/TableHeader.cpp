// The table screen's header: the player strip, the stake, the pot, the lock
// and the rules icon; the host's lock menu and the "Chia gà" button.
#include "views/table/Table.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "V.h"
#include "filters/BorderStrokeFilter.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/ImageButton.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"
#include "views/table/HouseRules.h"
#include "views/table/LockMenu.h"
#include "views/table/LockPassword.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/TableInformation.h"
#include "views/user/UserShortInformation.h"

namespace {

// The label starts empty and stays on one line; showTableInformation and updateTablePassword fill
// it later. It is set up to look pressable, but the caller attaches the press.
Label *headerLabel(BasicGroup *owner)
{
    Label *label = owner->newLabel2(QString(), 0, 16, QStringLiteral("normal"), 0xFFFF00);
    label->setMaxDisplayedLines(1);
    label->setPaddingLeft(4 * CData::ratio);
    label->setButtonMode(true);
    return label;
}

// The row has no press of its own. Icon and label are wired separately, so a row can lead to two
// different places, as the stake row does.
HGroup *headerRow(DisplayObject *icon, DisplayObject *label)
{
    auto *row = new HGroup;
    row->setGap(0);
    row->addChild(icon);
    row->addChild(label);
    return row;
}

} // namespace

// Lays out, from left to right, the player strip, a column with stake, pot and lock, the rules
// icon and the hidden score column. It must run before showTableInformation, updateTablePassword
// and cleanupPotInformationGroup, which use these elements without checking for null.
void Table::renderPotInformationGroup()
{
    const qreal r = CData::ratio;
    m_potInformationGroup = new HGroup;
    m_potInformationGroup->setGap(0);
    m_potInformationGroup->setVerticalAlign(QStringLiteral("top"));
    m_potInformationGroup->setPos(0, 0);

    m_userShortInformation = new UserShortInformation;
    wirePlayerStrip(m_userShortInformation);
    m_potInformationGroup->addChild(m_userShortInformation);

    auto icon = [this](const QString &name, qreal w, qreal h) {
        Picture *p = newImage(Assets::getTexture(name), w, h);
        p->setButtonMode(true);
        return p;
    };
    auto *column = new VGroup;
    column->setGap(0);
    m_topupCoinImage = icon(QStringLiteral("icon_coin"), 24, 24);
    // In this row the coin opens the top-up, while the amount beside it opens the rules. In the
    // pot and lock rows both halves do the same.
    m_topupCoinImage->onClick([this] { topup_clickHandler(); }, this);
    m_currentValue = headerLabel(this);
    m_currentValue->onClick([this] { showTableInformation_clickHandler(); }, this);
    column->addChild(headerRow(m_topupCoinImage, m_currentValue));
    m_potImage = icon(QStringLiteral("icon_pot"), 24, 24);
    m_potValue = headerLabel(this);
    // A Picture and a Label have different pointer types, so the casts give the braced list one
    // common type; without them the loop would not compile.
    for (DisplayObject *d : {static_cast<DisplayObject *>(m_potImage), static_cast<DisplayObject *>(m_potValue)})
        d->onClick([this] { showTableInformation_clickHandler(); }, this);
    column->addChild(headerRow(m_potImage, m_potValue));
    m_lockTableIcon = icon(QStringLiteral("icon_lock_open"), 24, 24);
    m_lockPassword = headerLabel(this);
    for (DisplayObject *d :
         {static_cast<DisplayObject *>(m_lockTableIcon), static_cast<DisplayObject *>(m_lockPassword)})
        d->onClick([this] { lockPassword_clickHandler(); }, this);
    column->addChild(headerRow(m_lockTableIcon, m_lockPassword));
    m_potInformationGroup->addChild(column);

    m_showTableInformationIcon = icon(QStringLiteral("icon_information"), 30, 50);
    m_showTableInformationIcon->onClick([this] { showTableInformation_clickHandler(); }, this);
    m_potInformationGroup->addChild(m_showTableInformationIcon);

    // The score recorder's group keeps its place in the row but is never shown.
    auto *score = new VGroup;
    score->setGap(0);
    m_iconScore = icon(QStringLiteral("icon_score"), 50, 50);
    m_iconScore->onClick([this] { showScoreMenu_clickHandler(); }, this);
    score->addChild(m_iconScore);
    m_iconScorePot = icon(QStringLiteral("icon_pot"), 24, 24);
    m_scorePotValue = newLabel2(QStringLiteral("0"), 0, 14, QStringLiteral("normal"), 0x2BA404);
    auto *outline = new BorderStrokeFilter(m_scorePotValue);
    outline->setColor(0xFFFFFF);
    outline->setWeight(2 * r);
    // The item takes ownership of the effect, as Qt defines for setGraphicsEffect, so the outline
    // is not released separately.
    m_scorePotValue->setGraphicsEffect(outline);
    m_scorePotGroup = headerRow(m_iconScorePot, m_scorePotValue);
    // The pot group has a switch of its own inside the column. Showing the column alone would
    // bring up the score icon but not this figure.
    m_scorePotGroup->setVisible(false);
    score->addChild(m_scorePotGroup);
    score->setVisible(false);
    m_scoreColumn = score;
    m_potInformationGroup->addChild(score);
    addChild(m_potInformationGroup);
}

// Undoes the wiring of renderPotInformationGroup: first the click listeners, whose callbacks hold
// this table, then the strip and the pictures' sources. The elements themselves stay in the group.
void Table::cleanupPotInformationGroup()
{
    for (DisplayObject *d :
         {static_cast<DisplayObject *>(m_userShortInformation), static_cast<DisplayObject *>(m_topupCoinImage),
          static_cast<DisplayObject *>(m_currentValue), static_cast<DisplayObject *>(m_potImage),
          static_cast<DisplayObject *>(m_potValue), static_cast<DisplayObject *>(m_lockTableIcon),
          static_cast<DisplayObject *>(m_lockPassword), static_cast<DisplayObject *>(m_showTableInformationIcon),
          static_cast<DisplayObject *>(m_iconScore)})
        d->removeEventListeners(QStringLiteral("click"));
    m_userShortInformation->cleanup();
    // m_iconScorePot appears only in this list because it never had a click listener.
    for (Picture *p :
         {m_topupCoinImage, m_potImage, m_lockTableIcon, m_showTableInformationIcon, m_iconScore, m_iconScorePot})
        p->clearSource();
}

// Stores which table and tournament this is in CData::handShakeData, then joins the tournament if
// there is one. "tour" is stored even when it is missing or falsy; only the join depends on it.
void Table::initTableInformation()
{
    const QJsonObject &info = CData::objTableInfo;
    const QJsonValue first = info.value(QLatin1String("first"));
    CData::handShakeData =
        QJsonObject{{QStringLiteral("table_id"), info.value(QLatin1String("id"))}, {QStringLiteral("tour"), first}};
    // Only a truthy "first" marks a tournament table; for other tables nothing is sent.
    if (JsonTruth::isTruthy(first))
        ServerLink::send(EventBodies::tournamentJoin(info.value(QLatin1String("tour_id")), TOUR_JOIN_TYPE::ENTER));
}

// Brings the whole header up to date: lock, pot and stake, and opens the rules pop-up if asked. It
// reads CData::objTableInfo as it stands, so the table record has to be updated before the call.
void Table::showTableInformation(bool, bool showDialog)
{
    updateTablePassword();
    const QJsonObject &info = CData::objTableInfo;
    // The amount is t.pv of the table record. A house that plays no pot shows "Không gà" whatever
    // that amount is.
    m_potValue->setText(HouseRules::playsPot()
                            ? Common::formatVND(info.value(QLatin1String("t")).toObject().value(QLatin1String("pv")))
                            : QStringLiteral("Không gà"));
    if (showDialog) {
        const QJsonArray ops = info.value(QLatin1String("m")).toObject().value(QLatin1String("ops")).toArray();
        // The note that no table lacks players appears only after "play now" has led to a table
        // with a single entry in m.ops. With two entries the pop-up opens without it.
        tiePopUp(TableInformation::showDialog(CData::playNowClicked && ops.size() == 1));
    }
    // The flag counts for one call only. It is cleared after the pop-up has read it, and also when
    // no pop-up was wanted, so a later refresh cannot show the note again.
    CData::playNowClicked = false;
    m_currentValue->setText(Common::formatVND(HouseRules::current().value(QLatin1String("cc"))));
}

// Icon, font size and text change together. With a ratio of 2 a locked table shows its password at
// size 32, an open one shows "Không khóa" at size 24.
void Table::updateTablePassword()
{
    const bool locked = LockPassword::isLocked();
    const qreal r = CData::ratio;
    m_lockTableIcon->setSource(
        Assets::getTexture(locked ? QStringLiteral("icon_lock") : QStringLiteral("icon_lock_open")));
    m_lockPassword->setFontSize((locked ? 16 : 12) * r);
    m_lockPassword->setText(locked ? LockPassword::current() : QStringLiteral("Không khóa"));
}

// Passes false, so the note about free tables is never shown when the player opens the rules by
// hand.
void Table::showTableInformation_clickHandler()
{
    tiePopUp(TableInformation::showDialog(false));
}

// The host gets a menu that a second press closes again; any other player only gets a message with
// the password, or one saying that the table is open.
void Table::lockPassword_clickHandler()
{
    if (HouseRules::isHost()) {
        if (m_lockMenu) {
            // m_lockMenu is not reset here. The "hidden" listener added below does that, so the
            // pointer is cleared in the same way however the menu comes to be hidden.
            m_lockMenu->closeThis();
            return;
        }
        auto *menu = new LockMenu(this);
        m_lockMenu = menu;
        menu->addEventListener(
            QStringLiteral("hidden"), [this](StageEvent &) { m_lockMenu = nullptr; }, this);
        addChild(menu);
        menu->show();
        return;
    }
    if (LockPassword::isLocked())
        Dialog::showInfoDialog(nullptr, QStringLiteral("Mật khẩu vào chiếu: ") + LockPassword::current());
    else
        Dialog::showInfoDialog(nullptr, QStringLiteral("Chiếu không khóa"));
}

// Offers the pot split in one of two places: the dealing overlay if it exists, otherwise a button
// in the middle of the table. Hiding first means that a repeated call never leaves two buttons.
void Table::showSplitPotButton()
{
    hideSplitPotButton();
    // With two or more players the dealing overlay has its own "Chia gà".
    if (m_tableCardDealingGroup) {
        m_tableCardDealingGroup->showSplitPotButton();
        return;
    }
    // These conditions guard only the table's own button. The call to the overlay above is made
    // without them.
    if (HouseRules::matchPot() <= 0 || !HouseRules::isHost())
        return;
    ImageButton *button = newTableActionButton(QStringLiteral("Chia gà"), 120, 40, 20);
    // Centres the button: on a table 800 wide, a button 240 wide starts at x = 280.
    button->setPos((width() - button->width()) / 2, (height() - button->height()) / 2);
    button->onClick([this] { splitPot_clickHandler(); }, this);
    m_splitPotButton = button;
    addChild(button);
}

void Table::splitPot_clickHandler()
{
    // The question and the server's answer both come later, when the table may be gone, so the
    // callbacks hold a guarded pointer and test it.
    const QPointer<Table> self(this);
    askAboutTable(
        SPLIT_POT_QUESTION, [self] {
            if (self && self->m_splitPotButton)
                self->m_splitPotButton->setEnabled(false);
            V::showLoadingDialog();
            ServerLink::send(EventBodies::splitPot(CData::objTableInfo.value(QLatin1String("id")), CData::lox()),
                             [self](const QJsonValue &answer) {
                                 // The loading dialog is not part of the table, so it is closed
                                 // before the test of self. The other order would leave it
                                 // standing if the table had been closed while waiting.
                                 V::hideLoadingDialog();
                                 if (!self)
                                     return;
                                 const QJsonValue data = answer.toObject().value(QLatin1String("data"));
                                 // Only a truthy data.s in the answer takes the button away. An
                                 // answer that is no object, or has no "data", counts as false.
                                 if (JsonTruth::isTruthy(data.toObject().value(QLatin1String("s"))))
                                     self->hideSplitPotButton();
                                 // The overlay offers the deal again to a table of several.
                                 const auto &m = CData::models.match.currentMatchObj;
                                 // Without a current match the count is 0, so the overlay is not
                                 // asked to offer a deal.
                                 const int players = m ? int(m->value(QLatin1String("ops")).toArray().size()) : 0;
                                 if (players > 1 && self->m_tableCardDealingGroup)
                                     self->m_tableCardDealingGroup->showStartDealingButton(players);
                             });
        });
}

// Clears both places where the button may be, so callers need not know which was used. Calling it
// with no button shown is harmless.
void Table::hideSplitPotButton()
{
    if (m_tableCardDealingGroup)
        m_tableCardDealingGroup->hideSplitPotButton();
    if (!m_splitPotButton)
        return;
    ImageButton *button = m_splitPotButton;
    // The field is emptied before the button is deleted, so splitPotButton() and the callbacks
    // never see a pointer to a deleted button.
    m_splitPotButton = nullptr;
    button->removeEventListeners(QStringLiteral("click"));
    deleteChild(button);
}

// Null while no menu is open.
LockMenu *Table::lockMenu() const
{
    return m_lockMenu;
}

ImageButton *Table::splitPotButton() const
{
    return m_splitPotButton;
}
