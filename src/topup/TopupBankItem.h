#pragma once

#include "views/stage/Group.h"

#include <QJsonObject>
#include <memory>

class Label;
class Payment;
class Picture;

// The tile of one store pack: the coin text, the picture and the price on
// a stretched background. The first press makes its own Payment.
class TopupBankItem : public Group
{
    Q_OBJECT
public:
    static inline const QString NOT_SUPPORTED =
        QStringLiteral("Xin lỗi, điện thoại của quý khách không hỗ trợ thanh toán VISA, MasterCard!");

    explicit TopupBankItem(const QJsonObject &product);
    ~TopupBankItem() override;

    void click_handler();

    const QString productId;
    Label *coinLabel = nullptr;
    Picture *picture = nullptr;
    Label *costLabel = nullptr;

private:
    std::unique_ptr<Payment> m_payment;
};
