/*
 * Shows the table's rule codes as radio buttons and check boxes and turns them back into codes on
 * saving. The constructor reads HouseRules::current() and builds the fixed controls, while the
 * render methods rebuild the sub-options whenever the box above them changes. Rebuilt sub-options
 * start from the stored rules, so an unsaved choice among them is lost when its box is unticked
 * and ticked again. Saving runs writeChoices() over a copy of the rules, stores it and sends the
 * current record after a short delay.
 */
#include "views/menu/DovoTableSetup.h"

#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "V.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/regions/LobbyLink.h"
#include "views/stage/CheckBox.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/RadioButton.h"
#include "views/stage/VGroup.h"
#include "views/table/HouseRules.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {
// Base units: multiplied by CData::ratio wherever this code sets a size or position itself, but
// passed unscaled to newLabel2().
constexpr qreal FONT = 18;
constexpr qreal STAKE_WIDTH = 230;
constexpr qreal ROW_HEIGHT = 30;
constexpr qreal MARGIN = 20;
constexpr qreal INDENT = 30;
constexpr qreal TOP = 60;
constexpr quint32 BLACK = 0x000000;

// The caption doubles as the carrier of the amount: renderStakes() compares captions to find the
// current stake, and writeChoices() strips the words off again. A change of wording here must be
// repeated there.
QString stakeCaption(const QJsonValue &amount)
{
    return QStringLiteral("Cược ") + Common::formatVND(amount) + QStringLiteral(" bảo");
}

// An empty result equals no number. Tests such as "== 0" then leave a box unticked, while "!= 2"
// leaves it ticked.
std::optional<qint64> code(const char *key)
{
    return HouseRules::code(HouseRules::current(), key);
}

// Removes one occurrence at most; text without the part stays as it is.
void removeFirst(QString &text, const QString &part)
{
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
}

VGroup *column()
{
    auto *c = new VGroup;
    c->setGap(0);
    return c;
}
} // namespace

DovoTableSetup::DovoTableSetup()
{
    const qreal r = CData::ratio;
    const QJsonObject rules = HouseRules::current();
    m_editable = JsonTruth::isTruthy(rules.value(QLatin1String("ed")));
    // Two forms alive at the same time have different addresses, hence different group names.
    m_groupPrefix = QString::number(quintptr(this), 16);
    setSize(CData::screenWidth, CData::screenHeight);
    renderBasic(QStringLiteral("Cài đặt chiếu chơi"));

    auto *content = column();
    content->setPos(MARGIN * r, TOP * r);
    addChild(content);
    auto *stakes = new Group;
    if (JsonRead::isPresent(rules.value(QLatin1String("cc"))))
        renderStakes(stakes);
    content->addChild(stakes);

    auto *halves = new HGroup;
    halves->setGap(0);
    halves->setVerticalAlign(QStringLiteral("top"));
    content->addChild(halves);
    // Each column gets half of what the two margins leave: at width 800 and ratio 1, (800 - 40) /
    // 2 = 380.
    const qreal halfWidth = (width() - 2 * MARGIN * r) / 2;

    // Left: card count, re-send rule, win kinds.
    VGroup *left = column();
    left->setWidth(halfWidth);
    halves->addChild(left);
    auto *cards = new HGroup;
    m_radio9 = radio(QStringLiteral("Bài 9 lá"), QStringLiteral("cac"));
    m_radio8 = radio(QStringLiteral("Bài 8 lá"), QStringLiteral("cac"));
    m_radio9->setSelected(code("cac") == 9);
    m_radio8->setSelected(code("cac") == 8);
    cards->setGap(40 * r);
    cards->addChild(m_radio9);
    cards->addChild(m_radio8);
    left->addChild(cards);
    m_resendBox = checkBox(QStringLiteral("Chơi tái gửi ù đền"));
    // Only code 2 unticks this box; 0 and 1 both mean the rule is on and differ in the sub-option
    // that renderResendOptions() selects.
    m_resendBox->setSelected(code("tgud") != 2);
    left->addChild(m_resendBox);
    m_resendGroup = column();
    m_resendGroup->setPaddingLeft(INDENT * r);
    left->addChild(m_resendGroup);
    // Builds a row of two boxes and stores them in the members passed by reference. Code 0 ticks a
    // box, the reverse of the usual reading of a flag; flag() in writeChoices() writes it back the
    // same way.
    auto winRow = [&](CheckBox *&a, const QString &ca, const char *ka, CheckBox *&b, const QString &cb,
                      const char *kb) {
        auto *row = new HGroup;
        row->setGap(0);
        a = checkBox(ca);
        b = checkBox(cb);
        a->setWidth(halfWidth / 2);
        a->setSelected(code(ka) == 0);
        b->setSelected(code(kb) == 0);
        row->addChild(a);
        row->addChild(b);
        left->addChild(row);
    };
    winRow(m_utron, QStringLiteral("Ù tròn (x2)"), "utron", m_uthong, QStringLiteral("Ù thông (x2)"), "uthong");
    winRow(m_ukhan, QStringLiteral("Ù khan"), "ukhan", m_umau, QStringLiteral("Ù cùng màu"), "umau");

    // Right: the village pot and the penalty for a taken discard.
    VGroup *right = column();
    right->setWidth(halfWidth);
    halves->addChild(right);
    m_potBox = checkBox(QStringLiteral("Chơi nuôi Gà làng"));
    // Here too 0 means on.
    m_potBox->setSelected(code("ps") == 0);
    right->addChild(m_potBox);
    m_potGroup = column();
    m_potGroup->setPaddingLeft(INDENT * r);
    right->addChild(m_potGroup);
    m_penaltyBox = checkBox(QStringLiteral("Bị ăn lá bài mất tiền"));
    // As with "tgud", 2 means off, while 0 and 1 say who receives the penalty.
    m_penaltyBox->setSelected(code("bamt") != 2);
    right->addChild(m_penaltyBox);
    m_penaltyGroup = new HGroup;
    m_penaltyGroup->setGap(30 * r);
    m_penaltyGroup->setPaddingLeft(INDENT * r);
    right->addChild(m_penaltyGroup);

    // Both calls need the boxes and groups made above. The penalty options are not rendered
    // separately, since renderPotOptions() ends by rebuilding them. The handlers are connected
    // only now, because each rebuild dereferences its group.
    renderResendOptions();
    renderPotOptions();
    connect(m_resendBox, &CheckBox::changed, this, [this] { renderResendOptions(); });
    connect(m_potBox, &CheckBox::changed, this, [this] { renderPotOptions(); });
    connect(m_penaltyBox, &CheckBox::changed, this, [this] { renderPenaltyOptions(); });

    Label *note = newLabel2(QStringLiteral("LƯU Ý: tính điểm ăn Chốt bằng ù, Móm bằng ù"), 40, FONT,
                            QStringLiteral("bold"), 0xFFFFFF);
    note->setPos(MARGIN * r, height() - 45 * r);
    addChild(note);
    m_save = newButton(QStringLiteral("LƯU LẠI"), 24, 200, 40);
    m_save->setPos(width() - (200 + MARGIN) * r, height() - 45 * r);
    m_save->onClick([this] { buttonSave_clickHandler(); }, this);
    addChild(m_save);

    // The form still shows the rules when they may not be edited, but its controls and the save
    // button are disabled.
    if (!m_editable) {
        content->setEnabled(false);
        m_save->setEnabled(false);
    }
}

RadioButton *DovoTableSetup::radio(const QString &caption, const QString &group)
{
    auto *button = new RadioButton(caption);
    button->setFontSize(FONT * CData::ratio);
    button->captionLabel()->setColor(BLACK);
    button->setHeight(ROW_HEIGHT * CData::ratio);
    // The prefix keeps equal rule names in two forms from forming one group; within the form,
    // radios with the same `group` exclude each other.
    button->setGroupName(m_groupPrefix + group);
    return button;
}

CheckBox *DovoTableSetup::checkBox(const QString &caption)
{
    auto *box = new CheckBox(caption);
    box->setFontSize(FONT * CData::ratio);
    box->captionLabel()->setColor(BLACK);
    box->setHeight(ROW_HEIGHT * CData::ratio);
    return box;
}

void DovoTableSetup::renderStakes(Group *into)
{
    const qreal r = CData::ratio;
    const QJsonObject rules = HouseRules::current();
    // Amounts are matched as formatted captions, so a number and a string count as equal when they
    // print alike.
    const QString chosen = stakeCaption(rules.value(QLatin1String("cc")));
    const QJsonArray range = rules.value(QLatin1String("bet_range")).toArray();
    for (qsizetype i = 0; i < range.size(); ++i) {
        RadioButton *button = radio(stakeCaption(range.at(i)), QStringLiteral("cc"));
        button->setWidth(STAKE_WIDTH * r);
        // Three stakes to a row. At ratio 1, index 4 is in column 1 of row 1, at (230, 30).
        button->setPos((i % 3) * STAKE_WIDTH * r, (i / 3) * ROW_HEIGHT * r);
        button->setSelected(button->label() == chosen);
        into->addChild(button);
        m_stakes << button;
    }
    // Adding 2 before the integer division rounds the row count up: 7 stakes give 9 / 3 = 3 rows,
    // 90 high at ratio 1, and an empty range gives 0.
    into->setHeight(((range.size() + 2) / 3) * ROW_HEIGHT * r);
}

void DovoTableSetup::renderResendOptions()
{
    // Deleting the radios clears the QPointers to them, so an unticked box leaves null pointers
    // instead of stale ones.
    m_resendGroup->deleteChildren();
    if (!m_resendBox->isSelected())
        return;
    // Code 1 selects the "first" radio and everything else the "last" one. Ticking the box when
    // the stored code is 2 therefore preselects "last".
    const bool first = code("tgud") == 1;
    m_resendLast = radio(QStringLiteral("Người ăn chốt cuối bị đền làng"), QStringLiteral("tgud"));
    m_resendFirst = radio(QStringLiteral("Người ăn chốt đầu bị đền làng"), QStringLiteral("tgud"));
    m_resendLast->setSelected(!first);
    m_resendFirst->setSelected(first);
    m_resendGroup->addChild(m_resendLast);
    m_resendGroup->addChild(m_resendFirst);
}

void DovoTableSetup::renderPotOptions()
{
    m_potGroup->deleteChildren();
    if (m_potBox->isSelected()) {
        // Code 1 selects the one-point radio; another value, or none, selects the ten-point radio.
        const bool one = code("ptt") == 1;
        m_potFeedOne = radio(QStringLiteral("Mỗi ván vào gà 1 điểm"), QStringLiteral("ptt"));
        m_potFeedTen = radio(QStringLiteral("Gà mới vào gà 10 điểm"), QStringLiteral("ptt"));
        m_potFeedOne->setSelected(one);
        m_potFeedTen->setSelected(!one);
        m_potGroup->addChild(m_potFeedOne);
        m_potGroup->addChild(m_potFeedTen);
        for (const QString &text :
             {QStringLiteral("Ăn gà: khi ù (trừ ù khan, ù cùng màu)"), QStringLiteral("Bị ù đền: trả tiền gà làng")})
            m_potGroup->addChild(newLabel2(text, ROW_HEIGHT, FONT, QStringLiteral("normal"), BLACK));
    }
    // Runs for a ticked and an unticked pot alike, because paying into the pot is an option only
    // while there is one.
    renderPenaltyOptions();
}

void DovoTableSetup::renderPenaltyOptions()
{
    m_penaltyGroup->deleteChildren();
    // Without a pot there is nothing to choose: a ticked penalty box shows no radios, and
    // writeChoices() then stores 1, payment to the taker.
    if (!m_penaltyBox->isSelected() || !m_potBox->isSelected())
        return;
    const bool taker = code("bamt") == 1;
    m_penaltyToPot = radio(QStringLiteral("Nộp vào gà"), QStringLiteral("bamt"));
    m_penaltyToTaker = radio(QStringLiteral("Trả cho người ăn"), QStringLiteral("bamt"));
    m_penaltyToPot->setSelected(!taker);
    m_penaltyToTaker->setSelected(taker);
    m_penaltyGroup->addChild(m_penaltyToPot);
    m_penaltyGroup->addChild(m_penaltyToTaker);
}

// The counterpart of the constructor and the render methods: each code written here must select
// the same controls when the form is built again. Keys without a control keep the value they had
// in `rules`.
void DovoTableSetup::writeChoices(QJsonObject &rules) const
{
    QString stake;
    for (RadioButton *button : m_stakes) {
        if (!button->isSelected())
            continue;
        // Undoes stakeCaption(): "Cược 10.000 bảo" loses its separators, then the words around the
        // number, and leaves "10000". The value is stored as a string.
        stake = button->label().trimmed();
        stake.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
        removeFirst(stake, QStringLiteral(" bảo"));
        removeFirst(stake, QStringLiteral("Cược "));
        break;
    }
    rules.insert(QStringLiteral("cc"), stake);
    const auto flag = [](const CheckBox *box) { return box->isSelected() ? 0 : 1; };
    rules.insert(QStringLiteral("cac"), m_radio9->isSelected() ? 9 : 8);
    // Off gives 2, the "last" radio 0 and otherwise 1. The pointer is tested first because the
    // radio exists only while the box is ticked.
    rules.insert(QStringLiteral("tgud"), !m_resendBox->isSelected()                   ? 2
                                         : m_resendLast && m_resendLast->isSelected() ? 0
                                                                                      : 1);
    rules.insert(QStringLiteral("utron"), flag(m_utron));
    rules.insert(QStringLiteral("uthong"), flag(m_uthong));
    rules.insert(QStringLiteral("ukhan"), flag(m_ukhan));
    rules.insert(QStringLiteral("umau"), flag(m_umau));
    const bool pot = m_potBox->isSelected();
    rules.insert(QStringLiteral("ps"), pot ? 0 : 1);
    // 10 needs the pot on and the one-point radio not selected; with the pot off, 1 is written.
    rules.insert(QStringLiteral("ptt"), pot && !(m_potFeedOne && m_potFeedOne->isSelected()) ? 10 : 1);
    int penalty = 2;
    // 0 needs both the pot and the "into the pot" radio. With the penalty ticked and the pot off
    // the result is 1, and with the penalty unticked it stays 2.
    if (m_penaltyBox->isSelected())
        penalty = pot && m_penaltyToPot && m_penaltyToPot->isSelected() ? 0 : 1;
    rules.insert(QStringLiteral("bamt"), penalty);
}

void DovoTableSetup::buttonSave_clickHandler()
{
    V::showLoadingDialog();
    // Only a push answers; a refusal or a lost message would leave the dialog up.
    LobbyLink::watchWaitDialog();
    QJsonObject rules = HouseRules::current();
    writeChoices(rules);
    HouseRules::store(rules);
    buttonCancel_clickHandler();
    // Read again instead of reusing the local copy, so that a change made to the record during the
    // call above is kept.
    rules = HouseRules::current();
    rules.insert(QStringLiteral("lox"), SocketLogic::tableLox());
    // From here on the form's own members are not used. The delayed call hangs on the application
    // object and captures nothing, so it does not depend on the form still existing.
    HouseRules::store(rules);
    // The record of that moment goes, whatever replaced it meanwhile.
    Clock::callLater(QCoreApplication::instance(), SEND_DELAY_MS,
                     [] { ServerLink::send(QStringLiteral("table info update"), HouseRules::current()); });
}
