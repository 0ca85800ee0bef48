#include "views/table/UserPlaying.h"

#include "CData.h"

UserPlaying::UserPlaying()
{
    setSize(100 * CData::ratio, 120 * CData::ratio);
}
