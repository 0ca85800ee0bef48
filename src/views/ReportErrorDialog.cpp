#include "views/ReportErrorDialog.h"

#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "Language.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileImageButton.h"
#include "components/TextArea.h"
#include "social/Messages.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcReportError, "keldora.reporterror")

namespace {
constexpr qreal kTitleHeight = 50;
constexpr int kPlayerReport = 0;
const QString kNote = QStringLiteral("Quý khách vui lòng mô tả lỗi gặp phải. Ảnh chụp màn hình sẽ được gửi kèm.");

// The feedback service answers {status: false, error} when it refuses a report.
bool refused(const QString &answer)
{
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8());
    const QJsonValue status = doc.object().value(QStringLiteral("status"));
    return doc.isObject() && status.isBool() && !status.toBool();
}
} // namespace

ReportErrorDialog::ReportErrorDialog()
{
    const qreal r = CData::ratio;
    m_frame = newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0);
    m_frame->setGradientTo(0x2E211B);
    addChild(m_frame);

    titleLabel = new MobileAutoSizeLabel(QStringLiteral("BÁO LỖI"));
    titleLabel->baseFontSize = 24;
    titleLabel->setFontWeight(QStringLiteral("bold"));
    titleLabel->setColor(0xFFFFFF);
    titleLabel->setTextAlign(QStringLiteral("center"));
    titleLabel->setVerticalAlign(QStringLiteral("middle"));
    titleLabel->setMaxDisplayedLines(1);
    titleLabel->setHeight(kTitleHeight);
    titleLabel->setTop(0);
    titleLabel->setLeft(50 * r);
    titleLabel->setRight(50 * r);
    addChild(titleLabel);

    m_panel = newRect(0xF4F0EC, 0xFFFFFF, 0, 10, 10, std::nullopt, 5, 5, 5);
    m_panel->setGradientTo(0xE4DCD4);
    addChild(m_panel);

    container = new VGroup;
    container->setLeft(5 * r);
    container->setRight(5 * r);
    container->setPadding(20 * r);
    container->setGap(14 * r);
    container->setHorizontalAlign(QStringLiteral("center"));
    addChild(container);

    label = new MobileAutoSizeLabel(kNote);
    label->baseFontSize = 18;
    label->setColor(0x231F20);
    label->setTextAlign(QStringLiteral("center"));
    label->setMaxWidth(500 * r);
    container->addChild(label);

    textArea = new TextArea;
    textArea->setFontSize(18 * r);
    textArea->setPrompt(QStringLiteral("Mô tả lỗi"));
    container->addChild(textArea);

    buttonSend = new MobileAutoSizeButton(QStringLiteral("Gửi"));
    buttonSend->setSize(124, 40);
    buttonSend->baseFontSize = 18;
    buttonSend->setFontWeight(QStringLiteral("bold"));
    buttonSend->setChromeColor(0x3C8D1F);
    buttonSend->setTextColor(0xFFFFFF);
    buttonSend->setCornerRadius(8 * r);
    buttonSend->onClick([this] { buttonSend_clickHandler(); }, this);
    container->addChild(buttonSend);

    closeIcon = new MobileImageButton;
    closeIcon->src = QStringLiteral("icon_close.png");
    closeIcon->autoSize = true;
    closeIcon->setSize(40, 40);
    closeIcon->setTop(5 * r);
    closeIcon->setRight(5 * r);
    closeIcon->onClick([this] { closeIcon_clickHandler(); }, this);
    addChild(closeIcon);

    // The native text area lies above everything drawn: it gives way to a pop-up above.
    addEventListener(QStringLiteral("web_view_freeze"), [this](StageEvent &) { textArea->freeze(); }, this);
    addEventListener(QStringLiteral("web_view_unfreeze"), [this](StageEvent &) { textArea->unfreeze(); }, this);
}

void ReportErrorDialog::initialize()
{
    const qreal r = CData::ratio;
    setWidth(600 * r);
    titleLabel->setHeight(kTitleHeight * r);
    container->setTop(kTitleHeight * r);
    m_panel->setTop(kTitleHeight * r);
    textArea->setSize(500 * r, 100 * r);
    const QString locked = CData::messageLogic ? CData::messageLogic->locked : QString();
    if (!locked.isEmpty()) {
        buttonSend->setEnabled(false);
        label->setText(locked);
    }
}

QString ReportErrorDialog::thanksText()
{
    return QStringLiteral("Chân thành cảm ơn quý khách đã báo lỗi.\nChúng tôi sẽ phản hồi thông tin\nsớm nhất đến quý khách");
}

QString ReportErrorDialog::failureText()
{
    return QStringLiteral("Gửi báo lỗi không thành công\nQuý khách vui lòng thử lại sau!");
}

QJsonObject ReportErrorDialog::reportFields() const
{
    QString description = textArea->text().trimmed();
    if (description.isEmpty())
        description = QStringLiteral("Không nhập mô tả");
    return {
        {QStringLiteral("key"), Config::FB_KEY},
        {QStringLiteral("type"), kPlayerReport},
        {QStringLiteral("account_id"), CData::userHandshakeData.value(QStringLiteral("uid"))},
        {QStringLiteral("feedback_description"), description},
        {QStringLiteral("base64_image"),
         QStringLiteral("data:image/jpg;base64,") + QString::fromLatin1(captureImage.toBase64())},
    };
}

void ReportErrorDialog::closeIcon_clickHandler()
{
    CPopUp::removePopUp(this, true);
}

void ReportErrorDialog::buttonSend_clickHandler()
{
    if (!buttonSend->isEnabled())
        return;
    const QJsonObject fields = reportFields();
    CPopUp::removePopUp(this, true);
    Common::postHTML(Language::REPORT_ERROR_URL, fields, [](bool error, const QString &answer) {
        if (error || refused(answer)) {
            qCInfo(lcReportError) << "error report not taken";
            Dialog::showErrorDialog(nullptr, failureText());
            return;
        }
        Dialog::showInfoDialog(nullptr, thanksText());
    });
}
