/*
 * Collects three masked inputs, checks them locally and sends the change over the server link
 * after a short delay. changeAnswered() then either closes the form or writes the reason on its
 * error line. V::isShowingChangePass is true from construction until the form closes or is
 * destroyed. An answer that arrives after the form has gone just takes the wait dialog down.
 */
#include "views/user/ChangePlayerPassword.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "components/CTextInput.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"
#include "views/user/AccountForm.h"

#include <QJsonObject>
#include <QPointer>

ChangePlayerPassword::ChangePlayerPassword()
{
    const qreal r = CData::ratio;
    setSize(480 * r, 330 * r);
    renderBasic(QStringLiteral("Đổi mật khẩu"), this, true);
    V::isShowingChangePass = true;
    addEventListener(
        QStringLiteral("close"), [](StageEvent &) { V::isShowingChangePass = false; }, this);

    const QString prompts[] = {QStringLiteral("Mật khẩu hiện tại"), QStringLiteral("Mật khẩu mới"),
                               QStringLiteral("Nhập lại mật khẩu mới")};
    // Pairs with prompts by index, so both lists must keep the same order. The rows fall at 66,
    // 116 and 166 base units.
    CTextInput **inputs[] = {&inputCurrentPassword, &inputNewPassword, &inputNewPassword2};
    for (int i = 0; i < 3; ++i) {
        CTextInput *input = AccountForm::newInput(this, prompts[i], true);
        input->setMaxChars(64);
        input->setPos(40 * r, (66 + 50 * i) * r);
        addChild(input);
        *inputs[i] = input;
    }
    // Enter submits from the last field only; the first two have no such listener.
    inputNewPassword2->setReturnKeyLabel(QStringLiteral("done"));
    inputNewPassword2->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { submit_clickHandler(); }, this);

    errorLabel = AccountForm::newErrorLabel(this, 440);
    errorLabel->setPos(20 * r, 214 * r);
    addChild(errorLabel);

    submitButton = newTableActionButton(QStringLiteral("Đổi mật khẩu"), 170, 56, 20);
    submitButton->setPos(155 * r, 256 * r);
    submitButton->setButtonMode(true);
    submitButton->setPressFade(true);
    submitButton->onClick([this] { submit_clickHandler(); }, this);
    addChild(submitButton);
}

ChangePlayerPassword::~ChangePlayerPassword()
{
    // A navigation frees the form without "close".
    V::isShowingChangePass = false;
}

void ChangePlayerPassword::submit_clickHandler()
{
    // All three texts are trimmed before the checks, and the trimmed forms are what is sent. A
    // password typed as " abc " goes out as "abc".
    const QString current = AccountForm::trimmed(inputCurrentPassword->text());
    const QString fresh = AccountForm::trimmed(inputNewPassword->text());
    const QString again = AccountForm::trimmed(inputNewPassword2->text());
    if (current.isEmpty()) {
        Dialog::showErrorDialog(nullptr, QStringLiteral("Vui lòng nhập mật khẩu hiện tại!"));
        return;
    }
    if (fresh.isEmpty()) {
        Dialog::showErrorDialog(nullptr, QStringLiteral("Vui lòng nhập mật khẩu mới!"));
        return;
    }
    // Compares the trimmed texts, so a stray blank at the end of one entry is no mismatch. The
    // refusals come before the wait dialog is raised and so have nothing to take down.
    if (again != fresh) {
        Dialog::showErrorDialog(nullptr, QStringLiteral("Mật khẩu nhập lại không giống nhau!"));
        return;
    }
    // The form can be freed between the click and the answer. The lambdas hold copies of the texts
    // and a guarded pointer, so neither depends on the form still being there.
    QPointer<ChangePlayerPassword> self(this);
    Clock::callLater(this, SUBMIT_DELAY_MS, [self, current, fresh, again] {
        V::showLoadingDialog();
        ServerLink::send(EventBodies::changePassword(current, fresh, again), [self](const QJsonValue &body) {
            // Runs whether or not the form still exists, because the wait dialog does not belong
            // to it.
            V::hideLoadingDialog();
            if (self)
                self->changeAnswered(body);
        });
    });
}

// Reads "err" before "status", so an answer with both set counts as an error. With neither set,
// the server's own "message" is shown and the form stays open for another try.
void ChangePlayerPassword::changeAnswered(const QJsonValue &body)
{
    const QJsonValue value = body.toObject().value(QLatin1String("data"));
    if (!value.isObject())
        return;
    const QJsonObject data = value.toObject();
    if (JsonTruth::isTruthy(data.value(QLatin1String("err")))) {
        AccountForm::showError(errorLabel, QStringLiteral("Có lỗi, vui lòng thử lại!"));
    } else if (JsonTruth::isTruthy(data.value(QLatin1String("status")))) {
        // The success dialog that follows uses no member, so the form may go first.
        CPopUp::removePopUp(this);
        Dialog::showInfoDialog(nullptr,
                               QStringLiteral("Đổi mật khẩu thành công\n\nChúc quý khách chơi trò chơi vui vẻ."));
    } else {
        AccountForm::showError(errorLabel, JsonRead::text(data.value(QLatin1String("message"))));
    }
}
