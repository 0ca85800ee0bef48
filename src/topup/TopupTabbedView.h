#pragma once

#include "views/base/BasicGroup.h"

// The top-up pop-up.
class TopupTabbedView : public BasicGroup
{
    Q_OBJECT
public:
    TopupTabbedView() = default;
};
