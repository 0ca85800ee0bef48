/*
 * Lets the player choose, photograph, turn and crop an avatar, then saves it in two steps. Opening
 * the form starts an account check, and checkAnswered() decides whether the buttons stay usable
 * before it loads the present avatar. A picture from any source lands in gestureGroup->image.
 * Saving uploads the clipped picture over HTTP, then sends the resulting address over the server
 * link, and a success goes on to AccountChange. Each waiting step raises its own wait dialog, and
 * its callback takes it down even if the form has gone.
 */
#include "views/user/UserAvatar.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Device.h"
#include "Language.h"
#include "V.h"
#include "components/GestureGroup.h"
#include "components/MobileAutoSizeButton.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/DialogLook.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/user/AccountChange.h"
#include "views/user/AccountCheck.h"
#include "views/user/AccountForm.h"
#include "views/user/ImagePicker.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>

const QString UserAvatar::FAILED = QStringLiteral("Có lỗi khi đổi ảnh đại diện\nQuý khách vui lòng thử lại sau!");

namespace {
constexpr qreal kWidth = 500;
constexpr qreal kCropHeight = 350;
// With these heights the form is 44 + 350 + 50 = 444 base units high: title, crop area, button
// row.
constexpr qreal kTop = 44;

// Sizes are passed unscaled, unlike the positions and the row's gap. Four buttons of 90, one of 80
// and four gaps of 6 take 464 of the 500 units.
MobileAutoSizeButton *button(HGroup *row, const QString &caption, qreal width)
{
    MobileAutoSizeButton *b = DialogLook::button(caption);
    b->setSize(width, 40);
    b->baseFontSize = 15;
    row->addChild(b);
    return b;
}
} // namespace

UserAvatar::UserAvatar()
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, (kTop + kCropHeight + 50) * r);
    renderBasic(QStringLiteral("Đổi ảnh đại diện"), this, true);
    haveMouseDownOutsideClose();

    gestureGroup = new GestureGroup(kWidth, kCropHeight);
    gestureGroup->setSize(kWidth * r, kCropHeight * r);
    gestureGroup->setPos(0, kTop * r);
    addChild(gestureGroup);

    errorLabel = AccountForm::newErrorLabel(this, kWidth - 20);
    // Over the foot of the dimmed area.
    errorLabel->setPos(10 * r, (kTop + kCropHeight - 40) * r);
    addChild(errorLabel);

    auto *row = new HGroup;
    row->setGap(6 * r);
    row->setWidth(kWidth * r);
    row->setHorizontalAlign(QStringLiteral("center"));
    row->setPos(0, (kTop + kCropHeight + 4) * r);
    cameraButton = button(row, QStringLiteral("Chụp ảnh"), 90);
    pickButton = button(row, QStringLiteral("Chọn ảnh"), 90);
    rotateLeftButton = button(row, QStringLiteral("Xoay trái"), 90);
    rotateRightButton = button(row, QStringLiteral("Xoay phải"), 90);
    buttonSave = button(row, QStringLiteral("Lưu"), 80);
    // Stays off until a picture has been picked or the shown one turned, so an untouched avatar
    // cannot be uploaded.
    buttonSave->setEnabled(false);
    addChild(row);
    cameraButton->onClick([this] { cameraButton_clickHandler(); }, this);
    pickButton->onClick([this] { pickButton_clickHandler(); }, this);
    rotateLeftButton->onClick([this] { rotateLeft_clickHandler(); }, this);
    rotateRightButton->onClick([this] { rotateRight_clickHandler(); }, this);
    buttonSave->onClick([this] { save_clickHandler(); }, this);
}

void UserAvatar::initialize()
{
    BasicForm::initialize();
    gestureGroup->image->setSource(Assets::getTexture(QStringLiteral("avatar300")));
    fitLater(false);
    // Only iOS keeps the camera button in the row. checkAnswered() still goes through this pointer
    // on other platforms, so the button must outlive its removal.
    if (!Device::isIOS())
        cameraButton->removeFromParent();
    // Creation complete.
    errorLabel->setVisible(false);
    V::showLoadingDialog();
    // The player can close the form while the check is under way, so the answer is passed on only
    // if it still exists.
    const QPointer<UserAvatar> self(this);
    AccountCheck::post(QStringLiteral("avatar"), [self](AccountCheck::Outcome outcome, const AccountCheckReply &reply) {
        V::hideLoadingDialog();
        if (self)
            self->checkAnswered(outcome, reply);
    });
}

// A failed check closes the form. An answer with ok set matches none of the branches and leaves
// the buttons as they are, with Save still off.
void UserAvatar::checkAnswered(AccountCheck::Outcome outcome, const AccountCheckReply &reply)
{
    const bool ok = reply.ok, notified = reply.notified, blocked = reply.blocked;
    const QString &msg = reply.msg;
    if (outcome == AccountCheck::Outcome::Failed) {
        CPopUp::removePopUp(this);
        Dialog::showErrorDialog(nullptr, AccountCheck::NETWORK_ERROR);
        return;
    }
    // An answer that allows nothing (not JSON, or no field set) leaves every
    // button but closing disabled.
    if (outcome != AccountCheck::Outcome::Answered || (!ok && !notified && !blocked)) {
        for (MobileAutoSizeButton *b : {cameraButton, pickButton, rotateLeftButton, rotateRightButton, buttonSave})
            b->setEnabled(false);
    } else if (!ok && notified) {
        AccountForm::showError(errorLabel, QStringLiteral("Quý khách đã vi phạm quy định về ảnh đại diện\nNếu tiếp tục "
                                                          "vi phạm thì sẽ bị KHÓA chức năng đổi ảnh!"));
    } else if (!ok && blocked) {
        for (MobileAutoSizeButton *b : {cameraButton, pickButton, rotateLeftButton, rotateRightButton, buttonSave})
            b->setEnabled(false);
        // The dialog can be dismissed, so the same text is also put on the form, where it explains
        // the disabled buttons.
        Dialog::showInfoDialog(nullptr, msg);
        AccountForm::showError(errorLabel, msg);
    }
    // Reached for every outcome but Failed, so a blocked player still sees the present avatar.
    const QPointer<UserAvatar> self(this);
    Assets::ImageLoaderWithUrl3(JsonRead::text(CData::userHandshakeData.value(QLatin1String("avatar"))),
                                [self](const QByteArray &bytes) {
                                    if (!self || bytes.isEmpty())
                                        return;
                                    self->gestureGroup->image->setSourceData(bytes);
                                    // Passes false because a loaded avatar is nothing new to save.
                                    self->fitLater(false);
                                });
}

// Centres the picture after a delay, and switches Save on only once that is done. With false it
// leaves Save as it was rather than turning it off.
void UserAvatar::fitLater(bool enableSave)
{
    const QPointer<UserAvatar> self(this);
    Clock::callLater(this, FIT_DELAY_MS, [self, enableSave] {
        if (!self)
            return;
        self->gestureGroup->centerImage();
        if (enableSave)
            self->buttonSave->setEnabled(true);
    });
}

// Takes down the wait dialog raised by takePicture(). On an error the picture shown before stays,
// and so does the state of Save.
void UserAvatar::picked(bool error, const QImage &picture, const QString &message)
{
    V::hideLoadingDialog();
    if (error) {
        Dialog::showErrorDialog(nullptr, message);
        return;
    }
    gestureGroup->image->setSource(QPixmap::fromImage(picture));
    fitLater(true);
}

void UserAvatar::pickButton_clickHandler()
{
    takePicture(ImagePicker::pickImage);
}

void UserAvatar::cameraButton_clickHandler()
{
    takePicture(ImagePicker::captureImage);
}

// Both ImagePicker functions share one signature, so the source is passed as a plain function
// pointer. If the form has gone, picked() cannot run and the wait dialog is taken down here
// instead.
void UserAvatar::takePicture(void (*source)(ImagePicker::Callback))
{
    V::showLoadingDialog();
    const QPointer<UserAvatar> self(this);
    source([self](bool error, const QImage &picture, const QString &message) {
        if (self)
            self->picked(error, picture, message);
        else
            V::hideLoadingDialog();
    });
}

void UserAvatar::turn(bool right)
{
    V::showLoadingDialog();
    if (right)
        gestureGroup->rotateRight();
    else
        gestureGroup->rotateLeft();
    // Centres at once instead of through fitLater(), so the clip taken by a following save already
    // sees the turned and centred picture.
    gestureGroup->centerImage();
    // Turning counts as a change: the present avatar can be saved again after a rotation without
    // picking a new one.
    buttonSave->setEnabled(true);
    V::hideLoadingDialog();
}

void UserAvatar::rotateLeft_clickHandler()
{
    turn(false);
}

void UserAvatar::rotateRight_clickHandler()
{
    turn(true);
}

void UserAvatar::save_clickHandler()
{
    const QByteArray png = gestureGroup->clipFromBitMapData();
    // With nothing to clip, the click ends before the wait dialog is raised.
    if (png.isEmpty())
        return;
    V::showLoadingDialog();
    // The picture travels as text inside the JSON fields. Base64 turns 3 bytes into 4 characters,
    // so 300,000 bytes become 400,000.
    const QJsonObject fields{
        {QStringLiteral("account_id"), JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")))},
        {QStringLiteral("access_token"),
         JsonRead::text(CData::userInfo.toObject().value(QLatin1String("access_token")))},
        {QStringLiteral("feedback_description"), QStringLiteral("đổi avatar")},
        {QStringLiteral("base64_image"),
         QStringLiteral("data:image/jpg;base64,") + QString::fromLatin1(png.toBase64())},
    };
    const QPointer<UserAvatar> self(this);
    Common::postHTML(Language::SHARE_URL, fields, [self](bool error, const QString &text) {
        V::hideLoadingDialog();
        if (self)
            self->uploadAnswered(error, text);
    });
}

void UserAvatar::uploadAnswered(bool error, const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // Reading the path before the checks is harmless, since a document that is no object yields an
    // empty one.
    const QString path = JsonRead::text(doc.object().value(QLatin1String("path")));
    if (error || !doc.isObject() || !JsonTruth::isTruthy(doc.object().value(QLatin1String("success")))) {
        Dialog::showInfoDialog(nullptr, FAILED);
        return;
    }
    // The two parts are joined without a separator, so the path has to bring its own leading
    // slash.
    const QString address = Language::APP_DOMAIN_URL + path;
    // The upload's wait dialog is already down, so the second step raises a new one for its own
    // callback to close.
    V::showLoadingDialog();
    const QPointer<UserAvatar> self(this);
    ServerLink::send(EventBodies::changeAvatar(address), [self, address](const QJsonValue &body) {
        V::hideLoadingDialog();
        if (self)
            self->changeAnswered(body, address);
        else if (succeeded(body))
            // The server took the picture: it shows even though the form went.
            avatarTaken(address);
    });
}

// A missing level reads as an empty object in Qt, so the chain needs no checks between the
// lookups.
bool UserAvatar::succeeded(const QJsonValue &body)
{
    return JsonTruth::isTruthy(body.toObject().value(QLatin1String("data")).toObject().value(QLatin1String("des")));
}

void UserAvatar::avatarTaken(const QString &address)
{
    // Must precede applied(), which takes the avatar from the handshake data for the views and the
    // other players.
    CData::userHandshakeData.insert(QStringLiteral("avatar"), address);
    AccountChange::applied();
    Dialog::showInfoDialog(nullptr,
                           QStringLiteral("Đổi ảnh đại diện thành công\nChúc quý khách chơi trò chơi vui vẻ!"));
}

void UserAvatar::changeAnswered(const QJsonValue &body, const QString &address)
{
    // A refusal leaves the form and its picture in place, so the player can press Save again.
    if (!succeeded(body)) {
        Dialog::showInfoDialog(nullptr, FAILED);
        return;
    }
    avatarTaken(address);
    // Uses a member, so it has to come before the form is removed.
    gestureGroup->image->clearSource();
    CPopUp::removePopUp(this);
}
