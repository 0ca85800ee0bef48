/*
 * Shows a form with one text field and sends the code typed there to the server. The button and
 * the "enter" event both lead to submit_clickHandler(), which freezes the input, and that frozen
 * state doubles as the lock against a second request. answered() then either closes the form or
 * shows an error dialog that is given the callback to unfreeze the input. The form can go away
 * while a request is under way, so the callbacks hold it through a QPointer.
 */
#include "topup/GiftCode.h"

#include "CData.h"
#include "V.h"
#include "components/CTextInput.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/StageEvent.h"

#include <QPointer>

GiftCode::GiftCode() : RootContainerForm(QStringLiteral("MÃ QUÀ TẶNG"), 400, 200, &V::isShowingGiftCode)
{
    const qreal r = CData::ratio;
    BasicGroup *box = frame();

    hint = newLabel2(QStringLiteral("Quý khách vui lòng nhập Mã Quà Tặng để nhận quà"), 24, 14,
                     QStringLiteral("normal"), 0x000000, QStringLiteral("middle"), QStringLiteral("center"));
    hint->setWidth(box->width());
    hint->setPos(0, 56 * r);
    box->addChild(hint);

    input = new CTextInput;
    input->setSize(260 * r, 48 * r);
    // Centres the field: in a box 400 wide at ratio 1, x is (400 - 260) / 2 = 70.
    input->setPos((box->width() - 260 * r) / 2, 84 * r);
    input->setFontSize(22 * r);
    input->setPaddingLeft(10 * r);
    input->setBorderColor(0x000000);
    input->setBorderWeight(2);
    input->setUseTextBGColor(true);
    input->setTextBGColor(0xFFFFFF);
    input->setMaxChars(MAX_CHARS);
    input->setPrompt(QStringLiteral("Mã quà tặng"));
    input->setReturnKeyLabel(QStringLiteral("go"));
    input->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { submit_clickHandler(); }, this);
    // The native field lies above everything: it gives way to every pop-up
    // and to the wait dialog.
    input->freezeUnderPopUps();
    box->addChild(input);

    submitButton = newButton(QStringLiteral("Nhận quà"), 24, 200, 40);
    submitButton->setPos((box->width() - 200 * r) / 2, box->height() - 45 * r);
    submitButton->onClick([this] { submit_clickHandler(); }, this);
    box->addChild(submitButton);

    addEventListener(
        QStringLiteral("close"), [this](StageEvent &) { input->setInvisible(); }, this);
}

GiftCode *GiftCode::open()
{
    auto *form = new GiftCode;
    if (V::rootContainer)
        V::rootContainer->addChild(form);
    return form;
}

void GiftCode::submit_clickHandler()
{
    // A second click or "enter" while a request runs ends here, as does one made while a pop-up
    // has the field frozen.
    if (input->isFrozen())
        return;
    input->freeze();
    const QString code = input->text().trimmed();
    QPointer<GiftCode> self(this);
    const auto unfreeze = [self] {
        if (self)
            self->input->unFreeze();
    };
    // Tested after trimming, so a code of blanks alone is refused without asking the server.
    if (code.isEmpty()) {
        Dialog::showErrorDialog(nullptr, EMPTY_CODE, QString(), unfreeze);
        return;
    }
    V::showLoadingDialog();
    ServerLink::send(EventBodies::giftCode(code), [self](const QJsonValue &reply) {
        // Comes before the check of self: the wait dialog must go even when the form has gone.
        V::hideLoadingDialog();
        if (self)
            self->answered(reply);
    });
}

void GiftCode::answered(const QJsonValue &reply)
{
    QPointer<GiftCode> self(this);
    const auto unfreeze = [self] {
        if (self)
            self->input->unFreeze();
    };
    // A reply that is no object turns into an empty one, so it ends in the same NO_DATA branch as
    // a reply without "data".
    const QJsonValue dataValue = reply.toObject().value(QLatin1String("data"));
    if (!dataValue.isObject()) {
        Dialog::showErrorDialog(nullptr, NO_DATA, QString(), unfreeze);
        return;
    }
    const QJsonObject data = dataValue.toObject();
    // Read by truthiness: 1 and true grant, 0, null and a missing "s" refuse.
    const bool granted = JsonTruth::isTruthy(data.value(QLatin1String("s")));
    const QJsonValue message = data.value(QLatin1String("message"));
    if (!JsonRead::isPresent(message)) {
        // Without a text: a grant still closes, a refusal says what failed.
        if (granted)
            closeForm();
        else
            Dialog::showErrorDialog(nullptr, NO_DATA, QString(), unfreeze);
        return;
    }
    if (granted) {
        // The form closes before the message is shown, and what follows uses only local values,
        // not the form. The input is not unfrozen on this path.
        closeForm();
        Dialog::showInfoDialog(nullptr, JsonRead::text(message));
        return;
    }
    Dialog::showErrorDialog(nullptr, JsonRead::text(message), QString(), unfreeze);
}

void GiftCode::closeForm()
{
    // Closing goes through the event, so the listener set in the constructor also hides the input.
    dispatchEvent(QStringLiteral("close"));
}
