#pragma once

#include <QPointer>
#include <QString>

class LoadingDialog;

// The view registry.
class V
{
public:
    // The one wait dialog, made at first use and kept.
    static inline QPointer<LoadingDialog> loadingDialog;
    static inline bool isLoadingDialogShowing = false;
    static void showLoadingDialog(const QString &text = QStringLiteral("Vui lòng chờ trong giây lát..."));
    static void hideLoadingDialog();
};
