/*
 * Runs every way into an account: guest, own account, sign-up and Facebook, the last through the
 * native login on Android and a web page elsewhere; it also runs the sign-out. The state
 * (DISPATCH, SIGNIN or SIGNUP) decides which controls layoutState takes out of a hidden spare
 * group and where the panel lies. Successful roads meet in signedIn, which stores the record and
 * starts the server link. The flags in SignInStore remember which road to repeat at the next
 * start. The back icon, web view and its close icon are children of the welcome screen, so this
 * class removes them itself.
 */
#include "views/welcome/WelcomeSigning.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "Device.h"
#include "Language.h"
#include "V.h"
#include "components/CTextInput.h"
#include "components/WebPageView.h"
#include "filters/BorderStrokeFilter.h"
#include "games/DeviceFields.h"
#include "games/ServiceAddress.h"
#include "games/SignInRecord.h"
#include "games/SignInStore.h"
#include "games/SocialLoginLocation.h"
#include "games/SocialSignOutPages.h"
#include "platform/SocialLogin.h"
#include "social/Friends.h"
#include "support/Clock.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/WebDialog.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"
#include "views/welcome/Welcome.h"
#include "views/welcome/WelcomeRoot.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcSigning, "keldora.signing")

namespace {

const QString SIGN_IN_FAILED = QStringLiteral("Đăng nhập không thành công\nVui lòng kiểm tra lại thông tin đăng nhập");
const QString SIGN_UP_FAILED = QStringLiteral("Đăng ký không thành công\nVui lòng kiểm tra lại thông tin đăng ký");
const QString GUEST_FAILED = QStringLiteral("Có lỗi, vui lòng thử lại sau");
const QString TOKEN_FAILED = QStringLiteral("Đăng nhập không thành công\nVui lòng thử lại sau!");
const QString FB_WAIT = QStringLiteral("Đang đăng nhập qua tài khoản Facebook...");
const QString NOTICE = QStringLiteral("Thông báo");

constexpr int WEB_VIEW_DELAY_MS = 100;
// Wait between taking the focus from one field and giving it to the next.
constexpr int FOCUS_DELAY_MS = 500;

// Sizes in base units; multiplied by the screen scale.
constexpr qreal PANEL_W = 300;
constexpr qreal PANEL_RIGHT = 40;
constexpr qreal FIELD_W = 260;
constexpr qreal FIELD_H = 48;

// A button of the panel: a coloured face with a white caption.
PushButton *panelButton(const QString &caption, qreal w, qreal h, qreal font, bool bold, quint32 colour)
{
    const qreal r = CData::ratio;
    auto *b = new PushButton(caption);
    b->setSize(w * r, h * r);
    b->setFontSize(font * r);
    b->setFontWeight(bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    b->setChromeColor(colour);
    b->setTextColor(0xFFFFFF);
    b->setCornerRadius(10 * r);
    return b;
}

Label *linkLabel(const QString &text)
{
    const qreal r = CData::ratio;
    auto *l = new Label(text);
    l->setHeight(18 * r);
    l->setFontSize(16 * r);
    l->setFontWeight(QStringLiteral("bold"));
    l->setColor(0xFFFFFF);
    l->setUnderline(true);
    l->setVerticalAlign(QStringLiteral("middle"));
    l->setButtonMode(true);
    return l;
}

// Accepts null, because the phone field exists only around the sign-up form.
QString trimmed(const CTextInput *input)
{
    return input ? input->text().trimmed() : QString();
}

} // namespace

WelcomeSigning::WelcomeSigning(Welcome *parent, const QJsonObject &navigationData)
    : BaseView(navigationData), parentView(parent)
{
    const QJsonValue instruct = Config::REMOTE_CONFIG.value(QLatin1String("other_game"))
                                    .toObject()
                                    .value(QLatin1String("welcome_instruct"));
    // An empty instruction counts as none. The layout depends on this flag, so it is settled
    // before the controls are built.
    hasInstruct = instruct.isString() && !instruct.toString().isEmpty();
    // Starts hidden: initialize shows the panel when the player has to choose, and leaves it
    // hidden while an automatic Facebook sign-in runs.
    setVisible(false);
    if (parentView)
        parentView->changeBackgroundImage(Assets::getTexture(WelcomeRoot::SPLASH_LOGIN));
    buildControls();
    layoutState();
    addEventListener(QStringLiteral("cleanup"), [this](StageEvent &) { cleanupHandler(); });
}

// After a normal cleanup these pointers are already cleared and the loop finds nothing. It does
// its work when the panel is destroyed without one.
WelcomeSigning::~WelcomeSigning()
{
    // What lives on the welcome screen goes with the panel.
    for (DisplayObject *item : std::initializer_list<DisplayObject *>{backIcon, webView, closeWebViewIcon}) {
        if (!item)
            continue;
        item->removeFromParent();
        delete item;
    }
}

void WelcomeSigning::buildControls()
{
    const qreal r = CData::ratio;
    setClipContent(false);

    bgImage = newImage(Assets::getTexture(QStringLiteral("login_form")));
    bgImage->fillParent();
    addChild(bgImage);

    // Controls that the current state does not show wait here.
    m_spare = new Group;
    m_spare->setVisible(false);
    m_spare->setIncludeInLayout(false);
    addChild(m_spare);

    guestButton = panelButton(QStringLiteral("Chơi thử"), 280, 70, 28, true, 0x0873CE);
    guestButton->onClick([this] { guestButton_clickHandler(); }, this);
    formButton = panelButton(QStringLiteral("Đăng nhập & đăng ký"), 280, 70, 22, true, 0xD08605);
    formButton->onClick([this] { setState(SIGNIN); }, this);
    socialButton = panelButton(QStringLiteral("Đăng nhập bằng facebook"), 260, 44, 18, false, 0x2A6EA8);
    socialButton->onClick([this] { fbLogin_clickHandler(); }, this);

    orLabel = new Label(QStringLiteral("hoặc"));
    orLabel->setFontSize(18 * r);
    orLabel->setFontWeight(QStringLiteral("bold"));
    orLabel->setColor(0xFFFFFF);

    // makeField returns the whole box for the layout and writes the text input inside it to the
    // last argument, which is why each field has two members.
    usernameField = makeField(QStringLiteral("icon_username"), QStringLiteral("Nhập tài khoản"), &txtUsername);
    txtUsername->setReturnKeyLabel(QStringLiteral("next"));
    txtUsername->addEventListener(QStringLiteral("enter"), [this](StageEvent &) { changeField(txtPassword); }, this);

    passwordField = makeField(QStringLiteral("icon_password"), QStringLiteral("Nhập mật khẩu"), &txtPassword);
    txtPassword->setDisplayAsPassword(true);
    txtPassword->setReturnKeyLabel(QStringLiteral("go"));
    // The state is read when the key is pressed, so one listener serves both forms: it moves on to
    // the phone field at sign-up and submits at sign-in.
    txtPassword->addEventListener(
        QStringLiteral("enter"),
        [this](StageEvent &) {
            if (state == SIGNUP)
                changeField(txtPhone);
            else
                submit();
        },
        this);

    submitButton = panelButton(QStringLiteral("Đăng nhập"), 260, 44, 18, false, 0xF77502);
    submitButton->onClick([this] { submit(); }, this);
    signUpButton = panelButton(QStringLiteral("Đăng ký tài khoản mới"), 260, 44, 18, false, 0xF77502);
    signUpButton->onClick([this] { setState(SIGNUP); }, this);

    backToSignInLabel = linkLabel(QStringLiteral("Quay lại đăng nhập"));
    backToSignInLabel->onClick([this] { setState(SIGNIN); }, this);
    policyLabel = linkLabel(QStringLiteral("Quy định & chính sách"));
    policyLabel->onClick([this] { showPolicy(); }, this);

    if (hasInstruct) {
        instructLabel = new Label(Config::REMOTE_CONFIG.value(QLatin1String("other_game"))
                                      .toObject()
                                      .value(QLatin1String("welcome_instruct"))
                                      .toString());
        instructLabel->setSize(280 * r, 86 * r);
        instructLabel->setFontSize(17 * r);
        instructLabel->setColor(0xFF0000);
        instructLabel->setTextAlign(QStringLiteral("center"));
        instructLabel->setVerticalAlign(QStringLiteral("middle"));
        instructLabel->setMaxDisplayedLines(4);
        auto *outline = new BorderStrokeFilter(instructLabel);
        outline->setColor(0xFFFFFF);
        outline->setWeight(3 * r);
        instructLabel->setGraphicsEffect(outline);
        instructLabel->setTop(10 * r);
        instructLabel->setHorizontalCenter(0);
    }

    column = new VGroup;
    column->setHorizontalAlign(QStringLiteral("center"));
    column->setHorizontalCenter(0);

    // All controls start in the spare group, whether or not the first state uses them, so
    // layoutState can move them around without creating any.
    for (DisplayObject *item : std::initializer_list<DisplayObject *>{
             guestButton, formButton, socialButton, orLabel, usernameField, passwordField, submitButton,
             signUpButton, backToSignInLabel, policyLabel, column})
        m_spare->addChild(item);
    if (instructLabel)
        m_spare->addChild(instructLabel);

    // The icon sits in the corner of the screen and not of the panel, hence the welcome screen as
    // its parent. Its z value of 10 keeps it below the web view (20) and that view's close icon
    // (30).
    if (parentView) {
        auto *back = newImage(Assets::getTexture(QStringLiteral("icon_back_no_circle")), 60, 60);
        back->setPos(CData::screenWidth - 60 * r, 0);
        back->setButtonMode(true);
        back->setPressFade(true);
        back->setVisible(false);
        back->setZValue(10);
        back->onClick([this] { backToDispatchForm(); }, this);
        parentView->addChild(back);
        backIcon = back;
    }
}

Group *WelcomeSigning::makeField(const QString &icon, const QString &prompt, CTextInput **input)
{
    const qreal r = CData::ratio;
    auto *field = new Group;
    field->setSize(FIELD_W * r, FIELD_H * r);

    // The field's picture: a light rounded box with the icon at its left.
    auto *box = newRect(0xFFF8E7, 0xC8913A, 1.5, 10, 10, 0, 0, 0, 0);
    box->setGradientTo(0xF1E2C2);
    field->addChild(box);
    auto *picture = newImage(Assets::getTexture(icon), 40, 40);
    picture->setLeft(5 * r);
    picture->setVerticalCenter(0);
    picture->setMouseEnabled(false);
    field->addChild(picture);

    auto *text = new CTextInput;
    text->setBorderWeight(0);
    text->setLeft(0);
    text->setRight(0);
    text->setTop(0);
    text->setBottom(0);
    // The icon starts at 5 and is 40 wide, so it ends at 45; typing starts 10 units to its right.
    text->setPaddingLeft(55 * r);
    text->setFontSize(22 * r);
    text->setTextColor(0x3B2007);
    text->setPrompt(prompt);
    // The native field lies above everything: it gives way to every pop-up
    // and to the wait dialog.
    text->freezeUnderPopUps();
    field->addChild(text);
    *input = text;
    return field;
}

// Builds a new phone field for each visit to the sign-up form and drops the one before. The prompt
// calls the number optional on iOS, in line with submit, which insists on it on the other
// platforms only.
void WelcomeSigning::makePhoneField()
{
    if (phoneField) {
        phoneField->removeFromParent();
        phoneField->deleteLater();
    }
    const bool ios = Device::isIOS();
    CTextInput *input = nullptr;
    phoneField = makeField(QStringLiteral("icon_mobile"),
                           ios ? QStringLiteral("Số điện thoại\n(không bắt buộc)") : QStringLiteral("Số điện thoại"),
                           &input);
    txtPhone = input;
    input->promptDisplay->setMaxDisplayedLines(2);
    // The iOS prompt has two lines and needs the smaller font to fit into the same box.
    input->promptDisplay->setFontSize((ios ? 16 : 22) * CData::ratio);
    input->setReturnKeyLabel(QStringLiteral("go"));
    input->addEventListener(QStringLiteral("enter"), [this](StageEvent &) { submit(); }, this);
    // Parked like the other controls until layoutState puts it into the column.
    m_spare->addChild(phoneField);
}

void WelcomeSigning::initialize()
{
    // The order of the tests matters. The sign-out comes first, because the Facebook flag may
    // still be set at that moment and would otherwise start a new login. Facebook comes before the
    // own account, so with both flags set only the Facebook road runs.
    if (JsonTruth::isTruthy(data.value(QLatin1String("logout")))) {
        signOut();
        return;
    }
    if (SignInStore::useFaceBookLogin()) {
        fbLogin_clickHandler();
        return;
    }
    // The panel is already visible while the saved account is read, so the player has it at hand
    // when nothing is stored or the automatic sign-in fails.
    setVisible(true);
    if (!SignInStore::useLocalLogin())
        return;
    QPointer<WelcomeSigning> self(this);
    SignInStore::readLocalLogin([self](const std::optional<SignInStore::Credentials> &saved) {
        if (!self || self->isCleanedUp())
            return;
        if (!saved) {
            qCInfo(lcSigning) << "no saved own account to sign in again";
            return;
        }
        QJsonObject fields{{QStringLiteral("uname"), saved->uname}, {QStringLiteral("pwd"), saved->pwd}};
        DeviceFields::add(fields);
        self->localSignIn(fields);
    });
}

// --- states and layout -------------------------------------------------------

void WelcomeSigning::setState(const QString &newState)
{
    // The phone field has to be made or dropped before layoutState runs, as that function puts
    // whatever phoneField points to into the column. Returning to SIGNIN also discards the number
    // typed so far.
    if (newState == SIGNUP && state != SIGNUP)
        makePhoneField();
    if (newState == SIGNIN && phoneField) {
        phoneField->removeFromParent();
        phoneField->deleteLater();
        phoneField.clear();
        txtPhone.clear();
    }
    state = newState;
    layoutState();
}

void WelcomeSigning::backToDispatchForm()
{
    setState(DISPATCH);
}

void WelcomeSigning::layoutState()
{
    const qreal r = CData::ratio;
    // First everything goes back to the spare group, then the new state takes what it needs.
    // Without this step the controls of the former state would stay on the panel.
    for (DisplayObject *child : column->displayChildren())
        m_spare->addChild(child);
    for (DisplayObject *item : std::initializer_list<DisplayObject *>{guestButton, formButton, column, instructLabel})
        if (item)
            m_spare->addChild(item);

    const bool form = state != DISPATCH;
    if (!form) {
        guestButton->setPos((PANEL_W * r - guestButton->width()) / 2, 10 * r);
        formButton->setPos((PANEL_W * r - formButton->width()) / 2, 110 * r);
        addChild(guestButton);
        addChild(formButton);
    } else {
        // Without an instruction text the form closes the gap of 80 units above it.
        // placePanelForState moves the panel down by the same amount, so the column keeps its
        // place on the screen: for SIGNIN 40 + 100 = 140 with the text, and 120 + 20 = 140 without
        // it.
        const qreal k = hasInstruct ? 0 : 80 * r;
        QList<DisplayObject *> items;
        if (state == SIGNIN) {
            column->setGap(8 * r);
            column->setTop(100 * r - k);
            items = {socialButton, orLabel, usernameField, passwordField, submitButton, signUpButton};
            submitButton->setLabel(QStringLiteral("Đăng nhập"));
            txtPassword->setReturnKeyLabel(QStringLiteral("go"));
        } else {
            column->setGap(12 * r);
            column->setTop(105 * r - k);
            items = {usernameField, passwordField, phoneField, submitButton, backToSignInLabel, policyLabel};
            submitButton->setLabel(QStringLiteral("Đăng ký mới và chơi ngay"));
            txtPassword->setReturnKeyLabel(QStringLiteral("next"));
        }
        // The order of the list is the order on the screen, top to bottom. A null entry is
        // skipped.
        for (DisplayObject *item : items)
            if (item)
                column->addChild(item);
        addChild(column);
        if (instructLabel)
            addChild(instructLabel);
    }
    if (backIcon)
        backIcon->setVisible(form);
    placePanelForState();
}

// Gives the panel its normal place and size for the current state. The web page roads stretch the
// panel over the whole screen, so each way back from them has to come through here, directly or by
// layoutState.
void WelcomeSigning::placePanelForState()
{
    const qreal r = CData::ratio;
    // On a screen 1000 wide with a ratio of 1 this gives 1000 - 300 - 40 = 660, leaving 40 free at
    // the right edge.
    const qreal x = CData::screenWidth - PANEL_W * r - PANEL_RIGHT * r;
    if (state == DISPATCH) {
        setPos(x, (CData::screenHeight - 200 * r) / 2);
        setSize(PANEL_W * r, 200 * r);
    } else {
        const qreal k = hasInstruct ? 0 : 80 * r;
        setPos(x, 40 * r + k);
        setSize(PANEL_W * r, 399 * r - k);
    }
}

void WelcomeSigning::placePanelFullScreen()
{
    setPos(0, 0);
    setSize(CData::screenWidth, CData::screenHeight);
}

void WelcomeSigning::changeField(CTextInput *next)
{
    // The old field loses the focus at once and the next one gets it after the delay. The target
    // is held by a guarded pointer, since the phone field can be deleted in between when the
    // player changes the form.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QPointer<CTextInput> target(next);
    Clock::callLater(this, FOCUS_DELAY_MS, [target] {
        if (target)
            target->setThisFocus();
    });
}

// Counterpart of unFreezeTextBoxes. A road that freezes the fields has to release them at each of
// its ends, or the player could no longer type; submit does this through showPanelError and the
// answer handlers.
void WelcomeSigning::freezeTextBoxes()
{
    for (CTextInput *input : {txtUsername, txtPassword, txtPhone.data()})
        if (input)
            input->freeze();
}

void WelcomeSigning::unFreezeTextBoxes()
{
    for (CTextInput *input : {txtUsername, txtPassword, txtPhone.data()})
        if (input)
            input->unFreeze();
}

void WelcomeSigning::showPanelError(const QString &message, const QString &title, bool unfreeze)
{
    auto *dialog = new Dialog;
    dialog->setCurrentState(QStringLiteral("state_error"));
    dialog->setTitle(title);
    dialog->setMessage(message);
    // The fields stay frozen while the dialog is open and are released when it goes. Both events
    // are heard, so one dialog may release them twice.
    if (unfreeze) {
        QPointer<WelcomeSigning> self(this);
        auto closed = [self](StageEvent &) {
            if (self)
                self->unFreezeTextBoxes();
        };
        dialog->addEventListener(QStringLiteral("cancel"), closed);
        dialog->addEventListener(QStringLiteral("close"), closed);
    }
    CPopUp::addAndShowPopUp(dialog);
}

// --- own account and guest -----------------------------------------------------

void WelcomeSigning::guestButton_clickHandler()
{
    // A guest sends no name or password, just the client token and the device fields; the second
    // argument of localSignUp selects the guest texts and the direct sign-in.
    QJsonObject fields{{QStringLiteral("token"), Config::CLIENT_TOKEN}};
    DeviceFields::add(fields);
    localSignUp(fields, true);
}

void WelcomeSigning::submit()
{
    // The first screen has no form to send.
    if (state == DISPATCH)
        return;
    // Frozen before the checks, so each early return below passes true to showPanelError to have
    // the fields released.
    freezeTextBoxes();
    const QString uname = trimmed(txtUsername);
    const QString pwd = trimmed(txtPassword);
    if (uname.isEmpty()) {
        showPanelError(QStringLiteral("Vui lòng nhập tên truy cập"), QString(), true);
        return;
    }
    if (pwd.isEmpty()) {
        showPanelError(QStringLiteral("Vui lòng nhập mật khẩu"), QString(), true);
        return;
    }
    if (state == SIGNIN) {
        QJsonObject fields{{QStringLiteral("uname"), uname}, {QStringLiteral("pwd"), pwd}};
        DeviceFields::add(fields);
        localSignIn(fields);
        return;
    }
    const QString phone = trimmed(txtPhone);
    // On iOS an empty number passes and is sent as an empty string.
    if (phone.isEmpty() && !Device::isIOS()) {
        showPanelError(QStringLiteral("Vui lòng nhập đúng số điện thoại\nđể hỗ trợ giải quyết khiếu nại nhanh hơn!"),
                       QString(), true);
        return;
    }
    // localSignUp later signs in with these same fields, so the uname and pwd keys must keep the
    // names that localSignIn reads.
    QJsonObject fields{{QStringLiteral("uname"), uname},
                       {QStringLiteral("pwd"), pwd},
                       {QStringLiteral("phone"), phone},
                       {QStringLiteral("token"), Config::CLIENT_TOKEN}};
    DeviceFields::add(fields);
    localSignUp(fields, false);
}

// Posts the credentials and, after a good answer, remembers them for the next start. Used by the
// form, by the automatic sign-in in initialize and as the second half of a sign-up.
void WelcomeSigning::localSignIn(const QJsonObject &fields)
{
    SignInStore::setUseFaceBookLogin(false);
    V::showLoadingDialog();
    QPointer<WelcomeSigning> self(this);
    auto answered = [self, fields](bool error, const QString &text) {
        // The loading dialog is shared by the whole app, so it has to go even if this panel no
        // longer exists; the check for that comes after.
        V::hideLoadingDialog();
        if (!self || self->isCleanedUp())
            return;
        const auto record = error ? std::nullopt : SignInRecord::parse(text);
        // Success alone is not enough: a record without an account id or access token could not be
        // used for the server link, so it gets the same error as a refusal.
        if (!record || !SignInRecord::isSuccess(*record) || !SignInRecord::isUsable(*record)) {
            if (record && SignInRecord::isSuccess(*record))
                qCWarning(lcSigning) << "sign-in answer without an account id or access token";
            else if (!error && !record)
                qCWarning(lcSigning) << "sign-in answer is not a JSON object";
            self->showPanelError(SIGN_IN_FAILED, QString(), true);
            return;
        }
        // Reached only with an accepted record, so a mistyped password is never saved for the
        // automatic sign-in.
        SignInStore::setUseLocalLogin(true);
        SignInStore::saveLocalLogin(fields.value(QLatin1String("uname")).toString(),
                                    fields.value(QLatin1String("pwd")).toString());
        self->unFreezeTextBoxes();
        self->signedIn(*record);
    };
    const auto address = ServiceAddress::auth(QStringLiteral("signin"));
    // A missing service address takes the path of a failed request, which closes the loading
    // dialog and shows the usual error.
    if (!address) {
        answered(true, QString());
        return;
    }
    Common::postHTML(address->toString(), fields, answered);
}

// Creates a guest or an own account. A guest's answer already is the sign-in record and is used at
// once; a new own account is signed in by a second request with the same name and password.
void WelcomeSigning::localSignUp(const QJsonObject &fields, bool guest)
{
    SignInStore::setUseFaceBookLogin(false);
    V::showLoadingDialog();
    QPointer<WelcomeSigning> self(this);
    auto answered = [self, fields, guest](bool error, const QString &text) {
        V::hideLoadingDialog();
        if (!self || self->isCleanedUp())
            return;
        const QString failed = guest ? GUEST_FAILED : SIGN_UP_FAILED;
        const QString title = guest ? NOTICE : QString();
        const auto record = error ? std::nullopt : SignInRecord::parse(text);
        if (!record) {
            if (!error)
                qCWarning(lcSigning) << "sign-up answer is not a JSON object";
            // The last argument is false for a guest, whose button does not freeze the text
            // fields.
            self->showPanelError(failed, title, !guest);
            return;
        }
        if (!SignInRecord::isSuccess(*record)) {
            self->showPanelError(SignInRecord::error(*record, failed), title, !guest);
            return;
        }
        // The record's usability is not tested on this road, because localSignIn fetches and
        // checks a record of its own.
        if (!guest) {
            Dialog::showInfoDialog(nullptr, QStringLiteral("Đăng ký thành công\nChúc quý khách chơi trò chơi vui vẻ!"));
            self->localSignIn(fields);
            return;
        }
        if (!SignInRecord::isUsable(*record)) {
            qCWarning(lcSigning) << "guest answer without an account id or access token";
            self->showPanelError(failed, title, false);
            return;
        }
        Dialog::showInfoDialog(nullptr, QStringLiteral("Chúc quý khách chơi trò chơi vui vẻ!"));
        // A guest post carries no credentials: the saved own account stays.
        SignInStore::setUseLocalLogin(true);
        self->unFreezeTextBoxes();
        self->signedIn(*record);
    };
    const auto address = ServiceAddress::auth(QStringLiteral("signup"));
    if (!address) {
        answered(true, QString());
        return;
    }
    Common::postHTML(address->toString(), fields, answered);
}

// Common end of the own-account, guest, native and web roads. The record is put into
// CData::userInfo and saved before push is registered and the server link starts, so the later
// steps find the new account in place. Callers check beforehand that it is usable.
void WelcomeSigning::signedIn(const QJsonObject &record)
{
    setVisible(false);
    CData::userInfo = record;
    SignInStore::saveSignedInData(record);
    if (parentView)
        parentView->pushSignedInUserInfo();
    connectSocket();
}

void WelcomeSigning::connectSocket()
{
    // The web view lies above the splash and would cover the status text.
    setWebViewVisible(false);
    if (parentView)
        parentView->showIndicator();
    CData::initialize();
}

void WelcomeSigning::showPolicy()
{
    freezeTextBoxes();
    auto *page = new WebDialog;
    page->setCurrentState(QStringLiteral("state_information"));
    page->setTitle(QStringLiteral("Quy định và chính sách"));
    page->setUrl(Language::APP_DOMAIN_URL + QStringLiteral("/html/quy-dinh.html"));
    QPointer<WelcomeSigning> self(this);
    page->addEventListener(QStringLiteral("close"), [self](StageEvent &) {
        if (self)
            self->unFreezeTextBoxes();
    });
    CPopUp::addAndShowPopUp(page);
}

// --- sign-out ---------------------------------------------------------------------

void WelcomeSigning::signOut()
{
    if (CData::friendLogic)
        CData::friendLogic->stopPullingFriendsOnlineCountSchedule();
    // The flag has to be read before it is cleared, as it decides between the two roads;
    // socialSignOut clears it as its first step.
    if (SignInStore::useFaceBookLogin()) {
        socialSignOut();
        return;
    }
    // Whichever road the account came by, it is not signed in again at the next start.
    SignInStore::setUseLocalLogin(false);
    SignInStore::clearSignedInData();
    setState(DISPATCH);
    setVisible(true);
    if (parentView)
        parentView->pushSignedOutUserInfo();
}

void WelcomeSigning::socialSignOut()
{
    // The app's own sign-in data goes before any page is opened, so a page that fails or is left
    // halfway does not keep the player signed in at the next start.
    SignInStore::setUseFaceBookLogin(false);
    SignInStore::clearSignedInData();
    if (parentView)
        parentView->pushSignedOutUserInfo();
    if (Device::isAndroid()) {
        // initialize runs this before any login in this panel, so fbAll is usually still null here
        // and is fetched on demand.
        if (!fbAll)
            fbAll = SocialLogin::instance();
        fbAll->logout();
        setVisible(true);
        return;
    }
    const auto first = SocialSignOutPages::page(0);
    if (!first) {
        finishSocialSignOut();
        return;
    }
    if (parentView)
        parentView->showIndicator();
    // Tells pageComplete that the next finished page is the first of the two sign-out pages.
    loggedOut = false;
    initWebView(WebMode::SignOut, *first);
}

// Ends the web sign-out, whether its pages loaded, failed or were not available. The mode returns
// to SignIn for the next login, and layoutState brings the panel back from full-screen size.
void WelcomeSigning::finishSocialSignOut()
{
    m_webMode = WebMode::SignIn;
    m_listening = false;
    isShowWebView = false;
    setWebViewVisible(false);
    if (parentView)
        parentView->hideIndicator();
    layoutState();
    setVisible(true);
}

// --- social network -------------------------------------------------------------

void WelcomeSigning::fbLogin_clickHandler()
{
    if (Device::isAndroid()) {
        nativeLogin();
        return;
    }
    Clock::callLater(this, WEB_VIEW_DELAY_MS, [this] { webViewLogin(); });
}

void WelcomeSigning::nativeLogin()
{
    fbAll = SocialLogin::instance();
    V::showLoadingDialog(FB_WAIT);
    QPointer<WelcomeSigning> self(this);
    fbAll->login([self](SocialLogin::Outcome outcome, const QString &token) {
        V::hideLoadingDialog();
        if (!self || self->isCleanedUp())
            return;
        // A cancelled login only brings the panel back, without an error message; a failure adds
        // one.
        switch (outcome) {
        case SocialLogin::Outcome::Cancelled:
            // The automatic start hid the panel: bring it back to go on.
            self->setVisible(true);
            return;
        case SocialLogin::Outcome::Failed:
            self->setVisible(true);
            self->showPanelError(SIGN_IN_FAILED, NOTICE, false);
            return;
        case SocialLogin::Outcome::Success:
            // The server needs the token, so a success without one is handled as a failure.
            if (token.isEmpty()) {
                self->setVisible(true);
                self->showPanelError(SIGN_IN_FAILED, NOTICE, false);
                return;
            }
            self->tokenSignIn(token);
            return;
        }
    });
}

// Exchanges the network's access token for the game's own sign-in record. The panel may be hidden
// from the automatic start, so a failure shows it again before the error dialog opens.
void WelcomeSigning::tokenSignIn(const QString &accessToken)
{
    V::showLoadingDialog();
    QJsonObject fields{{QStringLiteral("access_token"), accessToken}, {QStringLiteral("token"), Config::CLIENT_TOKEN}};
    DeviceFields::add(fields);
    QPointer<WelcomeSigning> self(this);
    auto answered = [self](bool error, const QString &text) {
        V::hideLoadingDialog();
        if (!self || self->isCleanedUp())
            return;
        const auto record = error ? std::nullopt : SignInRecord::parse(text);
        if (!record || !SignInRecord::isSuccess(*record) || !SignInRecord::isUsable(*record)) {
            self->setVisible(true);
            self->showPanelError(TOKEN_FAILED, NOTICE, false);
            return;
        }
        // On this road the flag is set once the server has accepted the token, whereas
        // webViewLogin sets it before the page is loaded.
        SignInStore::setUseFaceBookLogin(true);
        self->signedIn(*record);
    };
    const auto address = ServiceAddress::facebookApp();
    if (!address) {
        answered(true, QString());
        return;
    }
    Common::postHTML(address->toString(), fields, answered);
}

void WelcomeSigning::webViewLogin()
{
    if (isCleanedUp())
        return;
    // Set before the outcome is known, so if the app is closed during the login the next start
    // tries Facebook again. hideWebview takes the mark back when the player gives up.
    SignInStore::setUseFaceBookLogin(true);
    SignInStore::setUseLocalLogin(false);
    setVisible(false);
    if (parentView)
        parentView->showIndicator(FB_WAIT);
    const auto page = ServiceAddress::facebookLogin();
    if (!page) {
        showWebFailure();
        return;
    }
    initWebView(WebMode::SignIn, *page);
}

void WelcomeSigning::initWebView(WebMode mode, const QUrl &url)
{
    const qreal r = CData::ratio;
    m_webMode = mode;
    placePanelFullScreen();
    // The view and its close icon are made on first use and then kept; a retry or a sign-out page
    // loads into the same view. They start hidden, and pageComplete decides when a login page may
    // be seen.
    if (!webView && parentView) {
        auto *view = new WebPageView;
        view->setPos(0, 60 * r);
        view->setSize(CData::screenWidth, CData::screenHeight - 60 * r);
        view->setVisible(false);
        view->setZValue(20);
        // The same address can be reported twice, before and after the change. locationReport
        // copes with that by switching m_listening off at the first success.
        view->locationChanging = [this](const QUrl &location) { return locationReport(location); };
        connect(view, &WebPageView::locationChanged, this, [this](const QUrl &location) { locationReport(location); });
        connect(view, &WebPageView::complete, this, [this] { pageComplete(); });
        connect(view, &WebPageView::failed, this, [this](const QString &reason) {
            qCInfo(lcSigning) << "social-network page failed:" << reason;
            webViewFailed();
        });
        parentView->addChild(view);
        webView = view;

        auto *close = newImage(Assets::getTexture(QStringLiteral("icon_close")), 60, 60);
        close->setPos(CData::screenWidth - 60 * r, 0);
        close->setZValue(30);
        close->setButtonMode(true);
        close->setPressFade(true);
        close->setVisible(false);
        close->onClick([this] { hideWebview(); }, this);
        parentView->addChild(close);
        closeWebViewIcon = close;
    }
    if (!webView)
        return;
    // Set before the load starts, because locationReport ignores the reports of a login page while
    // it is false.
    m_listening = true;
    webView->loadUrl(url);
}

// Reads the login's outcome from the addresses the web view passes through. Login and other pages
// are marked for showing, a failure opens the retry dialog, and a success carries the sign-in
// record itself. Every path returns true, so this function never objects to a location.
bool WelcomeSigning::locationReport(const QUrl &url)
{
    if (!m_listening || m_webMode != WebMode::SignIn)
        return true;
    const auto outcome = SocialLoginLocation::read(url, ServiceAddress::facebookLogin().value_or(QUrl()));
    switch (outcome.kind) {
    case SocialLoginLocation::Kind::LoginPage:
        isShowWebView = true;
        return true;
    case SocialLoginLocation::Kind::Other:
        isShowWebView = true;
        return true;
    case SocialLoginLocation::Kind::Failure:
        isShowWebView = false;
        showWebFailure();
        return true;
    case SocialLoginLocation::Kind::Success:
        break;
    }
    // The page that carries the record is not meant for the player's eyes.
    isShowWebView = false;
    if (!SignInRecord::isUsable(outcome.record)) {
        qCWarning(lcSigning) << "social-network record without an account id or access token";
        showWebFailure();
        return true;
    }
    // Switched off before signedIn, so a second report of this address can't save the record and
    // connect again.
    m_listening = false;
    SignInStore::saveFbLoginData(outcome.record);
    signedIn(outcome.record);
    return true;
}

void WelcomeSigning::pageComplete()
{
    if (m_webMode == WebMode::SignOut) {
        // The sign-out takes up to two pages. The first completion sets loggedOut and loads the
        // second page if the token yields one; the next completion finds the flag set and
        // finishes. Without a second page it finishes right away.
        if (!loggedOut) {
            loggedOut = true;
            // The token comes from the record in memory, which this class leaves in place when it
            // clears the stored sign-in data.
            const QString fbToken = CData::userInfo.toObject().value(QLatin1String("fb_token")).toString();
            if (const auto second = SocialSignOutPages::secondPage(fbToken); second && webView) {
                webView->loadUrl(*second);
                return;
            }
        }
        finishSocialSignOut();
        return;
    }
    if (!m_listening)
        return;
    // The view appears only now, with the page loaded and isShowWebView holding the verdict on its
    // address, so the splash and status text stay in sight until then.
    setWebViewVisible(isShowWebView);
    if (isShowWebView)
        placePanelFullScreen();
    else
        placePanelForState();
}

void WelcomeSigning::webViewFailed()
{
    if (m_webMode == WebMode::SignOut) {
        // The app's own sign-out is done; the social network's pages are a courtesy.
        finishSocialSignOut();
        return;
    }
    // A page that fails after the player closed it or after a successful login concerns nobody any
    // more.
    if (m_listening)
        showWebFailure();
}

void WelcomeSigning::showWebFailure()
{
    // One broken login can be reported by both the address check and the failed signal; the flag
    // keeps that to a single dialog. Both answers of the dialog clear it, so that a later failure
    // can show again.
    if (m_failureShowing)
        return;
    m_failureShowing = true;
    // The native view lies above every dialog: out of the way first.
    setWebViewVisible(false);
    if (parentView)
        parentView->hideIndicator();
    QPointer<WelcomeSigning> self(this);
    Dialog::showRetryDialog(
        nullptr,
        QStringLiteral("Đăng nhập tài khoản Facebook không thành công\nquý khách vui lòng thử lại sau!"),
        [self] {
            if (!self)
                return;
            self->m_failureShowing = false;
            Clock::callLater(self, WEB_VIEW_DELAY_MS, [self] {
                // The panel may have been deleted or cleaned up during the delay, so it is checked
                // a second time.
                if (!self || self->isCleanedUp())
                    return;
                if (self->parentView)
                    self->parentView->showIndicator(QStringLiteral("Đang đăng nhập tài khoản Facebook..."));
                const auto page = ServiceAddress::facebookLogin();
                if (!page) {
                    // The flag was cleared above, so this opens a fresh dialog; the player can
                    // repeat this as long as the address is missing.
                    self->showWebFailure();
                    return;
                }
                self->initWebView(WebMode::SignIn, *page);
            });
        },
        [self] {
            if (!self)
                return;
            self->m_failureShowing = false;
            self->showExitConfirm();
        },
        NOTICE);
}

void WelcomeSigning::setWebViewVisible(bool visible)
{
    if (webView) {
        // The view on the stage and the native page are switched together, and the close icon
        // follows, so that no page stays on the screen without a way to close it.
        webView->setVisible(visible);
        webView->setNativeShown(visible);
    }
    if (closeWebViewIcon)
        closeWebViewIcon->setVisible(visible);
}

bool WelcomeSigning::isWebViewShown() const
{
    return webView && webView->isVisible();
}

void WelcomeSigning::hideWebview()
{
    // Listening ends before the load is stopped, so a failure reported because of the stop does
    // not open the retry dialog.
    m_listening = false;
    isShowWebView = false;
    setWebViewVisible(false);
    if (webView)
        webView->stop();
    // Closing the page counts as giving up this road: with both flags off, the next start shows
    // the panel and signs in nothing by itself.
    SignInStore::setUseFaceBookLogin(false);
    SignInStore::setUseLocalLogin(false);
    setVisible(true);
    if (parentView)
        parentView->hideIndicator();
    // The panel was stretched over the screen for the web page and needs its normal place back.
    layoutState();
}

void WelcomeSigning::cleanupHandler()
{
    removeEventListeners(QStringLiteral("cleanup"));
    m_listening = false;
    if (webView) {
        // The callbacks into this object are cut before the load is stopped, so stopping can't
        // call back into a panel that is being taken apart.
        webView->locationChanging = nullptr;
        disconnect(webView, nullptr, this, nullptr);
        webView->stop();
    }
    if (bgImage)
        bgImage->clearSource();
    // These three hang on the welcome screen, so the loop over the panel's own children below
    // would miss them.
    for (DisplayObject *item : std::initializer_list<DisplayObject *>{backIcon, webView, closeWebViewIcon}) {
        if (!item)
            continue;
        item->removeFromParent();
        item->deleteLater();
    }
    for (DisplayObject *child : displayChildren()) {
        removeChild(child);
        child->deleteLater();
    }
    backIcon.clear();
    webView.clear();
    closeWebViewIcon.clear();
    fbAll = nullptr;
    bgImage = nullptr;
    // Deletion happens later, but the plain pointers must not be used from here on. Setting them
    // to null lets the null checks in trimmed and in the freeze functions catch late calls.
    guestButton = formButton = socialButton = submitButton = signUpButton = nullptr;
    orLabel = backToSignInLabel = policyLabel = instructLabel = nullptr;
    usernameField = passwordField = nullptr;
    txtUsername = txtPassword = nullptr;
    phoneField.clear();
    txtPhone.clear();
    column = nullptr;
    m_spare = nullptr;
}
