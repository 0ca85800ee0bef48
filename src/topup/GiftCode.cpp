#include "topup/GiftCode.h"

#include "V.h"

GiftCode::GiftCode() : RootContainerForm(QStringLiteral("MÃ QUÀ TẶNG"), 400, 200, &V::isShowingGiftCode) {}
