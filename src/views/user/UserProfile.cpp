#include "views/user/UserProfile.h"

#include "CData.h"

UserProfile::UserProfile() = default;

void UserProfile::initialize()
{
    const qreal r = CData::ratio;
    setSize(400 * r, 260 * r);
    renderBasic(QStringLiteral("Thông tin"), this, true);
    haveMouseDownOutsideClose();
}
