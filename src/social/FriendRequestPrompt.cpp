#include "social/FriendRequestPrompt.h"

#include "CData.h"
#include "CPopUp.h"
#include "views/stage/Label.h"

FriendRequestPrompt::FriendRequestPrompt()
{
    const qreal r = CData::ratio;
    setSize(420 * r, 200 * r);
    renderBasic(QStringLiteral("Kết bạn"));
    prompt = newLabel2(QString(), 0, 18, QStringLiteral("normal"), 0x000000, QStringLiteral("middle"),
                       QStringLiteral("center"));
    prompt->setLeft(15 * r);
    prompt->setRight(15 * r);
    prompt->setTop(60 * r);
    addChild(prompt);
}

void FriendRequestPrompt::showDialog(const QJsonObject &data)
{
    auto *form = new FriendRequestPrompt;
    form->data = data;
    form->prompt->setText(QStringLiteral("\"") + data.value(QLatin1String("from_name")).toString() +
                          QStringLiteral("\" muốn kết bạn với quý khách"));
    CPopUp::addAndShowPopUp(form);
}
