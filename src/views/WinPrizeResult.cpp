/*
 * Lays out a framed message with two buttons under it and runs the share chain: a click captures
 * groupMessage as JPEG bytes, upload() posts them with the text, and uploaded() judges the answer.
 * The loading dialog opens at the start of that chain and has to be hidden on each way out, so the
 * callbacks hold the panel through a QPointer and hide the dialog themselves when the panel is
 * gone. A capture that yields nothing joins the same error path as a failed request.
 */
#include "views/WinPrizeResult.h"

#include "CData.h"
#include "Common.h"
#include "Device.h"
#include "Language.h"
#include "V.h"
#include "platform/SocialShare.h"
#include "support/JsonRead.h"
#include "views/Dialog.h"
#include "views/base/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

WinPrizeResult::WinPrizeResult()
{
    const qreal r = CData::ratio;
    groupMessage = new Group;
    groupMessage->setSize(360 * r, 60 * r);
    groupMessage->addChild(newRect(0x000000, 0xF6C44F, 2, 8, 8, 0, 0, 0, 0, 0.7));
    // Base height 0 leaves the label without a fixed height, so it is centred by the height of its
    // own text, up to three lines.
    winPrizeMessage = newLabel2(QString(), 0, 16, QStringLiteral("bold"), 0xFFFF00, QStringLiteral("middle"),
                                QStringLiteral("center"));
    winPrizeMessage->setLeft(8 * r);
    winPrizeMessage->setRight(8 * r);
    winPrizeMessage->setVerticalCenter(0);
    winPrizeMessage->setMaxDisplayedLines(3);
    groupMessage->addChild(winPrizeMessage);
    addChild(groupMessage);

    buttonGroup = new HGroup;
    buttonGroup->setGap(10 * r);
    buttonGroup->setHorizontalCenter(0);
    // The message area is 60 high, so 64 leaves a gap of 4; at a ratio of 1.5 the buttons start at
    // 96.
    buttonGroup->setTop(64 * r);
    shareButton = newTableActionButton(QStringLiteral("Chia sẻ"), 90, 36, 18);
    shareButton->setButtonMode(true);
    shareButton->onClick([this] { share_clickHandler(); }, this);
    buttonGroup->addChild(shareButton);
    hideButton = newTableActionButton(QStringLiteral("Ẩn"), 90, 36, 18);
    hideButton->setButtonMode(true);
    hideButton->onClick([this] { hide_clickHandler(); }, this);
    buttonGroup->addChild(hideButton);
    addChild(buttonGroup);
}

void WinPrizeResult::setMessage(const QString &text)
{
    winPrizeMessage->setText(text);
}

// setMessage() changes the text and not the visibility, so after this the panel stays hidden until
// its owner shows it again.
void WinPrizeResult::hide_clickHandler()
{
    winPrizeMessage->setText(QString());
    setVisible(false);
}

void WinPrizeResult::share_clickHandler()
{
    V::showLoadingDialog();
    // Copied now, so the text sent is the one on show at the click even if setMessage() runs
    // before the capture ends.
    const QString text = winPrizeMessage->text();
    QPointer<WinPrizeResult> self(this);
    Common::captureGroupToBytes(groupMessage, [self, text](const QByteArray &jpeg) {
        if (self)
            self->upload(jpeg, text);
        else
            V::hideLoadingDialog();
    });
}

void WinPrizeResult::upload(const QByteArray &jpeg, const QString &text)
{
    if (jpeg.isEmpty()) {
        uploaded(true, QString());
        return;
    }
    // The token proves whose upload it is.
    const QJsonObject fields{
        {QStringLiteral("account_id"), JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")))},
        {QStringLiteral("access_token"), JsonRead::id(CData::userInfo[QLatin1String("access_token")])},
        {QStringLiteral("feedback_description"), text},
        {QStringLiteral("image_type"), QStringLiteral("jpg")},
        {QStringLiteral("base64_image"), IMAGE_PREFIX + QString::fromLatin1(jpeg.toBase64())},
    };
    QPointer<WinPrizeResult> self(this);
    Common::postHTML(Language::SHARE_URL, fields, [self](bool error, const QString &answer) {
        if (self)
            self->uploaded(error, answer);
        else
            V::hideLoadingDialog();
    });
}

void WinPrizeResult::uploaded(bool error, const QString &answer)
{
    V::hideLoadingDialog();
    const QJsonObject reply = error ? QJsonObject() : QJsonDocument::fromJson(answer.toUtf8()).object();
    // Needs the JSON boolean true: the string "true", the number 1, a missing key or an answer
    // that doesn't parse (which gives an empty object) all count as failure.
    if (reply.value(QLatin1String("success")) != QJsonValue(true)) {
        Dialog::showErrorDialog(nullptr, SHARE_FAILED_TEXT);
        return;
    }
    const QString picture = Language::APP_DOMAIN_URL + JsonRead::text(reply.value(QLatin1String("path")));
    // On other platforms a successful upload ends here with no further dialog.
    if (Device::isAndroid() || Device::isIOS())
        SocialShare::instance()->shareLink(Language::APP_FB_PAGE_URL, picture);
}
