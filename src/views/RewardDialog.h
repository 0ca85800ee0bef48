#pragma once

#include "views/base/BasicGroup.h"

#include <functional>
#include <optional>

class HGroup;
class Label;
class MobileAutoSizeButton;

// The reward pop-up: a title, the Bảo won and, when given, the experience,
// side by side, and a close button.
class RewardDialog : public BasicGroup
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    static inline const QString CLOSE_CAPTION = QStringLiteral("Đóng");

    RewardDialog(const QString &titleText, const QString &coinText, const std::optional<QString> &expText);

    // Shown over the whole app on the pop-up stack; the parent is not read.
    // onOk runs once, with no argument, when the player closes the dialog
    // with its close button.
    static RewardDialog *showDialog(DisplayObject *parent, const QString &coinText,
                                    const std::optional<QString> &expText, Callback onOk = {},
                                    const QString &title = QStringLiteral("Thông báo"), Callback afterShown = {});

    // The close button's action.
    void closeButton_clickHandler();

    Label *title = nullptr;
    Label *coin = nullptr;
    Label *exp = nullptr;
    HGroup *expGroup = nullptr;
    HGroup *lines = nullptr;
    MobileAutoSizeButton *closeButton = nullptr;

private:
    Callback m_onOk;
};
