#pragma once

#include "views/base/OverlayMenu.h"

#include <QJsonObject>
#include <functional>

class MenuItem;
class VGroup;

// The player's own overlay menu; its opener sets parentElement. Every row
// closes the menu first, then acts at once.
class PersonalMenu : public OverlayMenu
{
    Q_OBJECT
public:
    PersonalMenu();

    static const QString STATE_MOBILE;
    static const QString STATE_WEB;

    void register_clickHandler();
    void vipInfo_clickHandler();
    void vipExchange_clickHandler();
    void giftCode_clickHandler();
    void profile_clickHandler();
    void changeName_clickHandler();
    void changePassword_clickHandler();
    void changeAvatar_clickHandler();
    void logout_clickHandler();

    // The rows shown, top to bottom.
    QList<MenuItem *> rows() const;
    QString currentState() const { return m_state; }

    MenuItem *registerMenu = nullptr;
    MenuItem *vipInfoMenu = nullptr;
    MenuItem *vipExchangeMenu = nullptr;
    MenuItem *giftCodeMenu = nullptr;
    MenuItem *profileMenu = nullptr;
    MenuItem *nameMenu = nullptr;
    MenuItem *passwordMenu = nullptr;
    MenuItem *avatarMenu = nullptr;
    MenuItem *logoutMenu = nullptr;
    VGroup *groupMenus = nullptr;

protected:
    void initialize() override;

private:
    bool trialPrompt(const QString &feature);
    void removeRow(MenuItem *&row);

    QString m_state;
};
