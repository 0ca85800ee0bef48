/*
 * Keeps one password for the form's whole life and sends the start request on the first tap of the
 * start button.
 */
#include "views/score/RecordForm.h"

#include "CData.h"
#include "V.h"
#include "socket/OutgoingEvent.h"
#include "socket/ServerLink.h"
#include "views/base/ImageButton.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/table/LockPassword.h"

// Drawn once, so the label and password() give the same value.
RecordForm::RecordForm() : m_password(LockPassword::renew()) {}

Group *RecordForm::passwordLine(const QString &caption, qreal baseFontSize)
{
    auto *line = new HGroup;
    line->setGap(0);
    line->setVerticalAlign(QStringLiteral("middle"));
    line->addChild(newLabel2(caption, 30, baseFontSize, QStringLiteral("normal"), 0x231F20));
    passwordLabel = newLabel2(m_password, 30, baseFontSize, QStringLiteral("bold"), 0x0000FF);
    line->addChild(passwordLabel);
    return line;
}

ImageButton *RecordForm::addStartButton(const QString &caption, qreal baseWidth)
{
    startButton = newTableActionButton(caption, baseWidth, 44, 20);
    startButton->setHorizontalCenter(0);
    startButton->setBottom(8 * CData::ratio);
    startButton->setButtonMode(true);
    startButton->onClick([this] { start(); }, this);
    addChild(startButton);
    return startButton;
}

void RecordForm::start()
{
    // The first tap only: the request goes once.
    startButton->removeEventListeners(QStringLiteral("click"));
    V::showLoadingDialog();
    // startEvent() is a virtual call on this form, so the request is built and sent before the
    // cancel handler runs, which comes last.
    ServerLink::send(startEvent());
    buttonCancel_clickHandler();
}
