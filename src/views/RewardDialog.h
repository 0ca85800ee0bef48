#pragma once

#include "views/Dialog.h"

#include <optional>

// The reward pop-up: a coin line and an optional experience line.
class RewardDialog : public Dialog
{
    Q_OBJECT
public:
    RewardDialog() = default;

    // Shown over the application object; the parent is not read. onOk hears
    // the dialog's dismissal.
    static void showDialog(DisplayObject *parent, const QString &coinText, const std::optional<QString> &expText,
                           Callback onOk = {}, const QString &title = QStringLiteral("Thông báo"),
                           Callback afterShown = {});
};
