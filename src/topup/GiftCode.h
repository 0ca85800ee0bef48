#pragma once

#include "views/base/RootContainerForm.h"

class CTextInput;
class Label;
class PushButton;

// The gift-code form; its opener adds it to the root container.
class GiftCode : public RootContainerForm
{
    Q_OBJECT
public:
    static constexpr int MAX_CHARS = 32;
    static inline const QString EMPTY_CODE = QStringLiteral("Vui lòng nhập Mã Quà Tặng");
    static inline const QString NO_DATA = QStringLiteral("Không thành công\nVui lòng kiểm tra lại thông tin");

    GiftCode();

    // A new form on the root container.
    static GiftCode *open();

    // The button and the input's return key.
    void submit_clickHandler();
    void answered(const QJsonValue &reply);

    Label *hint = nullptr;
    CTextInput *input = nullptr;
    PushButton *submitButton = nullptr;

private:
    void closeForm();
};
