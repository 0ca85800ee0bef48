#pragma once

#include "views/base/RootContainerForm.h"

// The gift-code form; its opener adds it to the root container.
class GiftCode : public RootContainerForm
{
    Q_OBJECT
public:
    GiftCode();
};
