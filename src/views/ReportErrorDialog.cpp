/*
 * Collects a description of an error and sends it with a screenshot through FeedbackUpload. The
 * constructor builds the controls; initialize sizes them and, when a lock text is set, shows it in
 * place of the note and disables sending. On sending, reportFields gathers the input while the
 * dialog is still there, then the dialog closes and the result comes up in a dialog of its own.
 */
#include "views/ReportErrorDialog.h"

#include "CData.h"
#include "CPopUp.h"
#include "base/FeedbackUpload.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileImageButton.h"
#include "components/TextArea.h"
#include "social/Messages.h"
#include "views/Dialog.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QPointer>

namespace {
const QString kNote = QStringLiteral("Quý khách vui lòng mô tả lỗi gặp phải. Ảnh chụp màn hình sẽ được gửi kèm.");
} // namespace

ReportErrorDialog::ReportErrorDialog()
{
    const qreal r = CData::ratio;
    m_frame = DialogLook::frame();
    addChild(m_frame);

    titleLabel = DialogLook::title(QStringLiteral("BÁO LỖI"));
    titleLabel->setLeft(50 * r);
    titleLabel->setRight(50 * r);
    addChild(titleLabel);

    m_panel = DialogLook::panel();
    m_panel->setLeft(5 * r);
    m_panel->setRight(5 * r);
    m_panel->setBottom(5 * r);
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

    buttonSend = DialogLook::button(QStringLiteral("Gửi"));
    buttonSend->onClick([this] { buttonSend_clickHandler(); }, this);
    container->addChild(buttonSend);

    closeIcon = DialogLook::closeIcon();
    closeIcon->onClick([this] { closeIcon_clickHandler(); }, this);
    addChild(closeIcon);

    // The native text area lies above everything drawn: it gives way to a
    // pop-up and to the wait dialog above.
    textArea->freezeUnderPopUps();
}

void ReportErrorDialog::initialize()
{
    const qreal r = CData::ratio;
    // 600 less 2 * 5 at the sides and 2 * 20 of padding leaves 550 inside the container, enough
    // for the 500 wide text area and note.
    setWidth(600 * r);
    container->setTop(DialogLook::TITLE_HEIGHT * r);
    m_panel->setTop(DialogLook::TITLE_HEIGHT * r);
    textArea->setSize(500 * r, 100 * r);
    // Missing message logic counts as not locked. The text is read once here, so a lock set later
    // does not reach a dialog already open.
    const QString locked = CData::messageLogic ? CData::messageLogic->locked : QString();
    if (!locked.isEmpty()) {
        buttonSend->setEnabled(false);
        label->setText(locked);
    }
}

QString ReportErrorDialog::thanksText()
{
    return QStringLiteral(
        "Chân thành cảm ơn quý khách đã báo lỗi.\nChúng tôi sẽ phản hồi thông tin\nsớm nhất đến quý khách");
}

QString ReportErrorDialog::failureText()
{
    return QStringLiteral("Gửi báo lỗi không thành công\nQuý khách vui lòng thử lại sau!");
}

QJsonObject ReportErrorDialog::reportFields() const
{
    // Blanks alone count as no description, and a fixed text stands in so that the field is not
    // empty.
    QString description = textArea->text().trimmed();
    if (description.isEmpty())
        description = QStringLiteral("Không nhập mô tả");
    // The image goes inline as a data URI. Its bytes are encoded unchanged, so they must already
    // be JPEG to match the prefix; Base64 makes them a third longer, 300 kB becoming 400.
    return FeedbackUpload::fields(description, QStringLiteral("data:image/jpg;base64,") +
                                                   QString::fromLatin1(captureImage.toBase64()));
}

void ReportErrorDialog::closeIcon_clickHandler()
{
    CPopUp::removePopUp(this, true);
}

void ReportErrorDialog::buttonSend_clickHandler()
{
    if (!buttonSend->isEnabled())
        return;
    // Must come before removePopUp, since reportFields reads textArea and captureImage from this
    // dialog.
    const QJsonObject fields = reportFields();
    CPopUp::removePopUp(this, true);
    // The callback runs after the dialog is closed, so it captures nothing and uses only static
    // texts.
    FeedbackUpload::send(fields, [](bool accepted) {
        if (accepted)
            Dialog::showInfoDialog(nullptr, thanksText());
        else
            Dialog::showErrorDialog(nullptr, failureText());
    });
}
