#include "views/user/UpgradeAccount.h"

#include "V.h"

UpgradeAccount::UpgradeAccount()
    : RootContainerForm(QStringLiteral("Đăng ký tài khoản chính thức"), 600, 440, &V::isShowingRegister)
{
}
