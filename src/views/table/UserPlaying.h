#pragma once

#include "views/base/BasicGroup.h"

// One seat at the table.
class UserPlaying : public BasicGroup
{
    Q_OBJECT
public:
    UserPlaying();
};
