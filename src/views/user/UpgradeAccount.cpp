/*
 * Lays out the registration form, checks its three fields and posts them to the "upgrade" address
 * of the auth service. submit_clickHandler() freezes the native inputs first, and each way out
 * gives them back: refuse() when its dialog closes, upgradeAnswered() on success. After a success
 * the new user name is written to the session data and to the stored sign-in record, so both
 * agree. Positions are base units multiplied by CData::ratio.
 */
#include "views/user/UpgradeAccount.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "Device.h"
#include "V.h"
#include "components/CTextInput.h"
#include "components/MobileAutoSizeButton.h"
#include "games/DeviceFields.h"
#include "games/ServiceAddress.h"
#include "games/SignInStore.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/user/AccountForm.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {
// Must match the width given to RootContainerForm in the constructor, because the centring sums
// use this one. For a 260 wide field the left edge is (600 - 260) / 2 = 170.
constexpr qreal kWidth = 600;

// Builds one row from a drawn box, an icon and a borderless input of the same size as the box. The
// box and icon are added before the input, which supplies no frame of its own.
CTextInput *iconInput(BasicGroup *frame, const QString &icon, const QString &prompt, bool masked, qreal y)
{
    const qreal r = CData::ratio;
    const qreal x = (kWidth - 260) / 2 * r;
    Box *field = frame->newRect(0xFFFFFF, 0x79470C, 1, 8, 8);
    field->setSize(260 * r, 48 * r);
    field->setPos(x, y * r);
    frame->addChild(field);
    Picture *picture = BasicGroup::newImage(Assets::getTexture(icon), 40, 40);
    // The offset of 4 centres the 40 high icon in the 48 high box.
    picture->setPos(x + 6 * r, (y + 4) * r);
    frame->addChild(picture);
    auto *input = new CTextInput;
    input->setSize(260 * r, 48 * r);
    input->setPos(x, y * r);
    input->setBorderWeight(0);
    // The icon ends at 6 + 40 = 46 units, so a padding of 55 keeps the typed text clear of it.
    input->setPaddingLeft(55 * r);
    input->setFontSize(22 * r);
    input->setDisplayAsPassword(masked);
    input->setPrompt(prompt);
    input->setMaxChars(64);
    // The form is no pop-up: its native fields give way to every pop-up and
    // to the wait dialog above it.
    input->freezeUnderPopUps();
    frame->addChild(input);
    return input;
}

// Moves the focus after FOCUS_DELAY_MS rather than at once. The next field may be gone by then,
// hence the guarded pointer.
void focusLater(QObject *owner, CTextInput *next)
{
    const QPointer<CTextInput> target(next);
    Clock::callLater(owner, UpgradeAccount::FOCUS_DELAY_MS, [target] {
        if (target)
            target->setThisFocus();
    });
}
} // namespace

UpgradeAccount::UpgradeAccount()
    : RootContainerForm(QStringLiteral("Đăng ký tài khoản chính thức"), 600, 440, &V::isShowingRegister)
{
    const qreal r = CData::ratio;
    BasicGroup *f = frame();
    const std::tuple<QString, qreal, quint32> lines[] = {
        {QStringLiteral("Quý khách đang sử dụng tài khoản CHƠI THỬ"), 60, 0x3B2007},
        {QStringLiteral("Vui lòng đăng ký thông tin để tránh mất tài khoản!"), 88, 0x3B2007},
        {QStringLiteral("LƯU Ý: số BẢO của quý khách vẫn được giữ nguyên sau khi đăng ký tài khoản!"), 116, 0xD62705},
    };
    for (const auto &[text, y, colour] : lines) {
        Label *line = f->newLabel2(text, 26, 15, QStringLiteral("normal"), colour, QStringLiteral("middle"),
                                   QStringLiteral("center"));
        line->setWidth((kWidth - 20) * r);
        line->setPos(10 * r, y * r);
        f->addChild(line);
    }

    // On iOS the phone number is optional, which submit_clickHandler() honours too; the two places
    // must stay in step.
    const bool ios = Device::isIOS();
    inputUsername = iconInput(f, QStringLiteral("icon_username"), QStringLiteral("Tên tài khoản"), false, 156);
    inputPassword = iconInput(f, QStringLiteral("icon_password"), QStringLiteral("Mật khẩu"), true, 214);
    inputPhone = iconInput(f, QStringLiteral("icon_mobile"),
                           ios ? QStringLiteral("Số điện thoại\n(không bắt buộc)") : QStringLiteral("Số điện thoại"),
                           false, 272);
    // The iOS prompt has two lines, so it gets a smaller font than the 22 set by iconInput().
    if (ios)
        inputPhone->setFontSize(16 * r);
    // Enter walks from the user name to the password to the phone number, and there it submits.
    inputUsername->setReturnKeyLabel(QStringLiteral("next"));
    inputPassword->setReturnKeyLabel(QStringLiteral("next"));
    inputPhone->setReturnKeyLabel(QStringLiteral("send"));
    inputUsername->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { focusLater(this, inputPassword); }, this);
    inputPassword->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { focusLater(this, inputPhone); }, this);
    inputPhone->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { submit_clickHandler(); }, this);

    submitButton = DialogLook::button(QStringLiteral("Đăng ký tài khoản"));
    // The size is given unscaled while the position below is multiplied by the ratio. The left
    // edge is (600 - 300) / 2 = 150 base units.
    submitButton->setSize(300, 40);
    submitButton->baseFontSize = 24;
    submitButton->setPos((kWidth - 300) / 2 * r, 360 * r);
    submitButton->onClick([this] { submit_clickHandler(); }, this);
    f->addChild(submitButton);

    addEventListener(
        QStringLiteral("close"),
        [this](StageEvent &) {
            for (CTextInput *input : {inputUsername, inputPassword, inputPhone})
                input->setInvisible();
        },
        this);
}

void UpgradeAccount::freezeInputs()
{
    for (CTextInput *input : {inputUsername, inputPassword, inputPhone})
        input->freeze();
}

void UpgradeAccount::unFreezeInputs()
{
    for (CTextInput *input : {inputUsername, inputPassword, inputPhone})
        input->unFreeze();
}

// Every failed check and failed answer goes through here, because submit_clickHandler() has
// already frozen the inputs. An exit that skipped it would leave them frozen. The form may be gone
// when the dialog closes, so the callback checks first.
void UpgradeAccount::refuse(const QString &message)
{
    const QPointer<UpgradeAccount> self(this);
    Dialog::showErrorDialog(nullptr, message, QString(), [self] {
        if (self)
            self->unFreezeInputs();
    });
}

void UpgradeAccount::submit_clickHandler()
{
    freezeInputs();
    const QString uname = AccountForm::trimmed(inputUsername->text());
    const QString pwd = AccountForm::trimmed(inputPassword->text());
    const QString phone = AccountForm::trimmed(inputPhone->text());
    if (uname.isEmpty()) {
        refuse(QStringLiteral("Vui lòng nhập tên tài khoản"));
        return;
    }
    if (pwd.isEmpty()) {
        refuse(QStringLiteral("Vui lòng nhập mật khẩu"));
        return;
    }
    // An empty number is accepted on iOS and is still sent, as an empty string.
    if (!Device::isIOS() && phone.isEmpty()) {
        refuse(QStringLiteral("Vui lòng nhập đúng số điện thoại\nđể hỗ trợ giải quyết khiếu nại nhanh hơn!"));
        return;
    }
    QJsonObject fields{
        {QStringLiteral("aid"), JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")))},
        {QStringLiteral("uname"), uname},
        {QStringLiteral("pwd"), pwd},
        {QStringLiteral("phone_number"), phone},
        {QStringLiteral("token"), Config::CLIENT_TOKEN},
        {QStringLiteral("deviceId"), CData::deviceId},
    };
    // Takes the fields by name and may extend them, so it has to run before the post.
    DeviceFields::addAndroid(fields);
    V::showLoadingDialog();
    const QPointer<UpgradeAccount> self(this);
    // Serves as the reply handler and as the local failure path, so the wait dialog is taken down
    // in one place. It keeps copies of the name and password as submitted, whatever the inputs
    // hold later.
    auto answered = [self, uname, pwd](bool error, const QString &text) {
        V::hideLoadingDialog();
        if (self)
            self->upgradeAnswered(error, text, uname, pwd);
    };
    const auto address = ServiceAddress::auth(QStringLiteral("upgrade"));
    // Without an address nothing is posted. The handler is called directly with an error, which
    // ends in the general failure message.
    if (!address) {
        answered(true, QString());
        return;
    }
    Common::postHTML(address->toString(), fields, answered);
}

void UpgradeAccount::upgradeAnswered(bool error, const QString &text, const QString &uname, const QString &pwd)
{
    // Parsing before the error test does no harm: an empty or broken text gives a document that is
    // no object.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (error || !doc.isObject()) {
        refuse(QStringLiteral("Đăng ký không thành công\nVui lòng kiểm tra lại thông tin đăng ký"));
        return;
    }
    const QJsonObject answer = doc.object();
    if (!JsonTruth::isTruthy(answer.value(QLatin1String("status")))) {
        // A readable refusal shows the server's own text, unlike the fixed message above.
        refuse(JsonRead::text(answer.value(QLatin1String("error"))));
        return;
    }
    CData::userHandshakeData.insert(QStringLiteral("us"), false);
    Dialog::showInfoDialog(nullptr, QStringLiteral("Đăng ký thành công\nChúc quý khách chơi trò chơi vui vẻ!"));
    buttonCancel_clickHandler();
    // Stores the trimmed values, the same ones the service received.
    SignInStore::saveLocalLogin(uname, pwd);
    unFreezeInputs();
    // The stored record when there is one, else the session's own.
    const QJsonValue stored = SignInStore::signedInData();
    // Starts from the existing record so that its other fields survive; UserAvatar, for one, later
    // reads "access_token" from CData::userInfo. If neither source is an object, the record holds
    // just the user name.
    QJsonObject record = stored.isObject() ? stored.toObject() : CData::userInfo.toObject();
    record.insert(QStringLiteral("username"), uname);
    CData::userInfo = record;
    // The session data gets the new name before the user information is refreshed below.
    CData::userHandshakeData.insert(QStringLiteral("uname"), uname);
    V::updateUserShortInfomation();
    SignInStore::saveSignedInData(record);
}
