/*
 * Shows the current name for editing, checks the new one locally and sends it over the server link
 * after a short delay. The answer comes back to changeAnswered() while the form exists. If the
 * form has gone, a success is still applied through the static nameTaken(), which needs no form.
 * The wait dialog is raised just before sending and taken down first thing in the answer.
 */
#include "views/user/ChangePlayerName.h"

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
#include "views/user/AccountChange.h"
#include "views/user/AccountForm.h"

#include <QJsonObject>
#include <QPointer>

const QString ChangePlayerName::WARNING =
    QStringLiteral("Quý khách đã vi phạm quy định đặt tên\nNếu còn tiếp tục vi phạm thì sẽ bị KHÓA chức năng đổi tên!");

ChangePlayerName::ChangePlayerName()
{
    const qreal r = CData::ratio;
    setSize(480 * r, 250 * r);
    renderBasic(QStringLiteral("Đổi tên người chơi"), this, true);

    // The field accepts 60 characters, more than the 30 a name may have, because the length is
    // judged after trimming in submit_clickHandler().
    inputPlayerName = AccountForm::newInput(this, QStringLiteral("Tên người chơi"), false);
    inputPlayerName->setMaxChars(60);
    inputPlayerName->setPos(40 * r, 70 * r);
    inputPlayerName->setReturnKeyLabel(QStringLiteral("done"));
    inputPlayerName->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { submit_clickHandler(); }, this);
    addChild(inputPlayerName);

    errorLabel = AccountForm::newErrorLabel(this, 440);
    errorLabel->setPos(20 * r, 116 * r);
    addChild(errorLabel);

    submitButton = newTableActionButton(QStringLiteral("Đổi tên"), 150, 56, 20);
    submitButton->setPos(165 * r, 176 * r);
    submitButton->setButtonMode(true);
    submitButton->setPressFade(true);
    submitButton->onClick([this] { submit_clickHandler(); }, this);
    addChild(submitButton);
}

void ChangePlayerName::initialize()
{
    BasicForm::initialize();
    inputPlayerName->setText(JsonRead::text(CData::userHandshakeData.value(QLatin1String("uname"))));
    showNotified();
}

// Does nothing unless notified is set. initialize() calls it, so an opener that sets the flag
// after that must call it again.
void ChangePlayerName::showNotified()
{
    if (notified)
        AccountForm::showError(errorLabel, WARNING);
}

void ChangePlayerName::submit_clickHandler()
{
    const QString name = AccountForm::trimmed(inputPlayerName->text());
    if (name.isEmpty()) {
        Dialog::showErrorDialog(nullptr, QStringLiteral("Vui lòng nhập tên người chơi!"));
        return;
    }
    // The bounds are inclusive and apply to the trimmed name: "abc" is refused, "abcd" passes.
    // size() counts UTF-16 units, so an emoji outside the basic plane counts as two.
    if (name.size() < 4 || name.size() > 30) {
        Dialog::showErrorDialog(
            nullptr, QStringLiteral("Tên người chơi chỉ được từ 4 đến 30 ký tự\nVui lòng nhập lại!\nXin cám ơn"));
        return;
    }
    // The answer may arrive after the form was closed and freed; the guarded pointer then reads
    // null. The name is captured by value for the same reason.
    QPointer<ChangePlayerName> self(this);
    Clock::callLater(this, SUBMIT_DELAY_MS, [self, name] {
        V::showLoadingDialog();
        ServerLink::send(EventBodies::changeName(name, CData::deviceId), [self, name](const QJsonValue &body) {
            V::hideLoadingDialog();
            if (self)
                self->changeAnswered(body, name);
            else if (succeeded(body))
                // The server took the name: it shows even though the form went.
                nameTaken(name);
        });
    });
}

// Needs an object under "data" whose "err" is not truthy, so an answer without that object never
// counts as success.
bool ChangePlayerName::succeeded(const QJsonValue &body)
{
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    return data.isObject() && !JsonTruth::isTruthy(data.toObject().value(QLatin1String("err")));
}

void ChangePlayerName::nameTaken(const QString &name)
{
    Dialog::showInfoDialog(nullptr,
                           QStringLiteral("Đổi tên người chơi thành công\n\nChúc quý khách chơi trò chơi vui vẻ."));
    // Must come before applied(), which reads the name back from the handshake data.
    CData::userHandshakeData.insert(QStringLiteral("uname"), name);
    AccountChange::applied();
}

void ChangePlayerName::changeAnswered(const QJsonValue &body, const QString &name)
{
    // An answer without a "data" object leaves the form open and its message line unchanged.
    if (!body.toObject().value(QLatin1String("data")).isObject())
        return;
    if (!succeeded(body)) {
        AccountForm::showError(errorLabel, QStringLiteral("Có lỗi, vui lòng thử lại!"));
        return;
    }
    // Nothing after the removal touches the form, since nameTaken() is static and the name belongs
    // to the caller.
    CPopUp::removePopUp(this);
    nameTaken(name);
}
