/*
 * Builds a person row of three text lines and two buttons, fills it from a JSON record and carries
 * out the friend actions. bindData stores the record, which the click handlers later read for the
 * name and the id. A click on the friend-state button asks FriendButton for a question: with one,
 * the dialog must be accepted before performAction sends the action, without one it is sent at
 * once. The answer goes back into updateActionButton, which sets the caption and the action of the
 * next click together.
 */
#include "components/PersonItem.h"

#include "CData.h"
#include "V.h"
#include "social/FriendButton.h"
#include "social/Friends.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/StageEvent.h"

#include <QPointer>

namespace {
// Unscaled left edge of the text, 4 + 44 + 6 = 54; each use multiplies it by CData::ratio.
constexpr qreal kTextLeft = 4 + PersonItem::AVATAR_SIZE + 6;
} // namespace

PersonItem::PersonItem(qreal width) : PeopleRow(width, AVATAR_SIZE)
{
    const qreal r = CData::ratio;
    m_name = newLabel2(QString(), 0, 14, QStringLiteral("bold"), 0x000000);
    m_name->setMaxDisplayedLines(1);
    m_name->setMaxWidth(width - (AVATAR_SIZE + 10) * r);
    m_name->setPos(kTextLeft * r, 2 * r);
    m_name->setMouseEnabled(false);
    addChild(m_name);
    m_level = newLabel2(QString(), 0, 12, QStringLiteral("normal"), 0x6B3A0A);
    m_level->setMaxDisplayedLines(1);
    m_level->setPos(kTextLeft * r, 19 * r);
    m_level->setMouseEnabled(false);
    addChild(m_level);
    m_mutual = newLabel2(QString(), 0, 11, QStringLiteral("normal"), 0x444444);
    m_mutual->setMaxDisplayedLines(2);
    // Keeps the text clear of the button column: at ratio 1 a row 320 wide leaves 320 - (54 + 60 +
    // 10) = 196.
    m_mutual->setMaxWidth(width - (kTextLeft + BUTTON_WIDTH + 10) * r);
    m_mutual->setPos(kTextLeft * r, 34 * r);
    m_mutual->setMouseEnabled(false);
    addChild(m_mutual);

    m_action = newButton(QStringLiteral("Kết bạn"), 11, BUTTON_WIDTH, BUTTON_HEIGHT);
    m_action->setRight(6 * r);
    m_action->setTop(8 * r);
    m_action->addEventListener(QStringLiteral("click"), [this](StageEvent &e) {
        keepClick(e);
        actionButton_clickHandler();
    });
    addChild(m_action);
    m_delete = newButton(QStringLiteral("Xóa"), 11, BUTTON_WIDTH, BUTTON_HEIGHT);
    m_delete->setChromeColor(0xB33A1E);
    m_delete->setTextColor(0xFFFFFF);
    m_delete->setRight(6 * r);
    m_delete->setTop((8 + BUTTON_HEIGHT + 4) * r);
    m_delete->addEventListener(QStringLiteral("click"), [this](StageEvent &e) {
        keepClick(e);
        actionButtonDelete_clickHandler();
    });
    m_delete->setVisible(false);
    addChild(m_delete);
}

// A count that is empty or "0" drops its part. With mc 3 and pc 12 both parts come out, split by a
// newline, which fills the two lines the label allows; with mc 0 the second part stands alone,
// without a leading newline.
QString PersonItem::mutualText(const QJsonObject &person)
{
    const QString mc = JsonRead::text(person.value(QLatin1String("mc")));
    const QString pc = JsonRead::text(person.value(QLatin1String("pc")));
    QString text;
    if (!mc.isEmpty() && mc != QLatin1String("0"))
        text = mc + QStringLiteral(" bạn chung");
    if (!pc.isEmpty() && pc != QLatin1String("0"))
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Đã chơi cùng ") + pc +
                QStringLiteral(" ván");
    return text;
}

void PersonItem::bindData(const QJsonObject &person)
{
    // Stored before anything else, because the lines below and the later clicks read from info,
    // not from the argument.
    info = person;
    m_name->setText(JsonRead::text(info.value(QLatin1String("n"))));
    m_level->setText(QStringLiteral("Cấp bậc: ") +
                     JsonRead::text(info.value(QLatin1String("cl")).toObject().value(QLatin1String("t"))));
    m_mutual->setText(mutualText(info));
    updateActionButton(info.value(QLatin1String("f")));
    setRowHeight(HEIGHT * CData::ratio);
    reloadAvatar();
}

void PersonItem::updateActionButton(const QJsonValue &stateValue)
{
    const qreal r = CData::ratio;
    // A value that is not an object, such as a missing f, becomes an empty object here, and
    // FriendButton picks the look for that too.
    const FriendButton b = FriendButton::of(stateValue.toObject());
    friendAction = b.next;
    m_action->setLabel(b.caption);
    m_action->setWidth((b.next == QLatin1String("un") ? WIDE_BUTTON_WIDTH : BUTTON_WIDTH) * r);
    m_delete->setVisible(b.withDelete);
    m_delete->setMouseEnabled(b.withDelete);
}

bool PersonItem::hasDeleteButton() const
{
    // Asked relative to the row, so a hidden parent of the row does not change the answer.
    return m_delete->isVisibleTo(this);
}

void PersonItem::actionButton_clickHandler()
{
    const QString question = FriendButton::question(friendAction, JsonRead::text(info.value(QLatin1String("n"))));
    if (question.isEmpty())
        performAction(friendAction);
    else
        confirm(question, friendAction);
}

void PersonItem::actionButtonDelete_clickHandler()
{
    // The action is fixed here and does not depend on friendAction, which belongs to the other
    // button.
    confirm(FriendButton::question(QStringLiteral("delete"), JsonRead::text(info.value(QLatin1String("n")))),
            QStringLiteral("delete"));
}

void PersonItem::confirm(const QString &question, const QString &action)
{
    // The row can be destroyed while the dialog is open, and OK then does nothing. The lambda
    // holds its own copy of action, so a change of friendAction meanwhile does not alter what was
    // confirmed.
    const QPointer<PersonItem> self(this);
    Dialog::showOkCancelDialog(
        nullptr, question,
        [self, action] {
            if (self)
                self->performAction(action);
        },
        {}, FriendButton::CONFIRM_TITLE);
}

void PersonItem::performAction(const QString &action)
{
    // Returns before the loading dialog is shown, because here only the answer hides it again.
    if (!CData::friendLogic)
        return;
    V::showLoadingDialog();
    // The wait goes with the answer even when the row has gone meanwhile;
    // only a row that still exists takes the new state.
    const QPointer<PersonItem> self(this);
    CData::friendLogic->friendAction(action, JsonRead::id(info.value(QLatin1String("id"))),
                                     [self](const QJsonObject &state) {
                                         V::hideLoadingDialog();
                                         if (self)
                                             self->updateActionButton(state);
                                     });
}
