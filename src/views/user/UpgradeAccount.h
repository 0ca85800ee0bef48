#pragma once

#include "views/base/RootContainerForm.h"

// The form that turns a guest account into a full one; its opener adds it
// to the root container.
class UpgradeAccount : public RootContainerForm
{
    Q_OBJECT
public:
    UpgradeAccount();
};
