#pragma once

#include "views/base/BasicGroup.h"

// The full chat view over the table. It hears "close" when it is closed.
class ChatFull : public BasicGroup
{
    Q_OBJECT
public:
    ChatFull() = default;
};
