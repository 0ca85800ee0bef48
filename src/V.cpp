#include "V.h"

#include "views/LoadingDialog.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/Stage.h"

#include <QCoreApplication>

void V::showLoadingDialog(const QString &text)
{
    if (!loadingDialog) {
        loadingDialog = new LoadingDialog;
        // Kept for the run: owned by the application, not by the pop-up stack.
        loadingDialog->setParent(QCoreApplication::instance());
        isLoadingDialogShowing = false;
    }
    loadingDialog->setMessage(text);
    Stage *stage = Stage::instance();
    if (isLoadingDialogShowing && stage && stage->popUps()->isShowing(loadingDialog))
        return;
    if (!stage)
        return;
    isLoadingDialogShowing = true;
    stage->popUps()->addPopUp(loadingDialog, nullptr, true);
    stage->popUps()->centrePopUp(loadingDialog);
}

void V::hideLoadingDialog()
{
    if (!loadingDialog || !isLoadingDialogShowing)
        return;
    isLoadingDialogShowing = false;
    if (Stage *stage = Stage::instance())
        stage->popUps()->removePopUp(loadingDialog);
}
