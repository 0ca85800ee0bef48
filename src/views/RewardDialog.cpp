#include "views/RewardDialog.h"

#include "CPopUp.h"
#include "views/stage/StageEvent.h"

void RewardDialog::showDialog(DisplayObject *parent, const QString &coinText, const std::optional<QString> &expText,
                              Callback onOk, const QString &title, Callback afterShown)
{
    Q_UNUSED(parent);
    auto *d = new RewardDialog;
    d->setCurrentState(QStringLiteral("state_information"));
    d->setTitle(title);
    d->setMessage(expText ? coinText + QLatin1Char('\n') + *expText : coinText);
    if (onOk)
        d->addEventListener(QStringLiteral("cancel"), [onOk](StageEvent &) { onOk(); });
    CPopUp::addAndShowPopUp(d);
    if (afterShown)
        afterShown();
}
