#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <functional>

class Group;
class HGroup;
class ImageButton;
class Label;
class Picture;

// The player profile pop-up. The opener sets userInfo (at least `id`) and,
// when it shows avatars, avatarBlockCallBack, then puts it on the pop-up
// stack.
class UserProfile : public BasicForm
{
    Q_OBJECT
public:
    static const QString STATE_INFO;
    static const QString DEFAULT_AVATAR_PATH;

    UserProfile();
    ~UserProfile() override;

    QJsonObject userInfo;
    // Called with the player's id after the player blocks or unblocks that
    // player's avatar.
    std::function<void(const QString &accountId)> avatarBlockCallBack;
    // The last friend state answered, or {err: true}.
    QJsonObject friendInfo;

    void updateActionButton(const QJsonObject &state);
    void actionButton_clickHandler();
    void actionButtonDelete_clickHandler();
    void kick_clickHandler();
    void swap_clickHandler();
    void avatar_clickHandler();
    void fillFields();

    QString nextFriendAction() const { return m_next; }
    bool isOwn() const;
    QString shownId() const;

    ImageButton *buttonKick = nullptr;
    ImageButton *buttonSwap = nullptr;
    Picture *avatar = nullptr;
    Label *vipMark = nullptr;
    Label *userName = nullptr;
    Label *userCoin = nullptr;
    Picture *levelIcon = nullptr;
    Label *levelTitle = nullptr;
    Label *playCount = nullptr;
    Label *bigWinCost = nullptr;
    HGroup *friendGroup = nullptr;
    ImageButton *actionButton = nullptr;
    ImageButton *actionButtonDelete = nullptr;

    // The avatar view over the profile, while it shows.
    QPointer<BasicForm> avatarView;
    QPointer<ImageButton> blockButton;

protected:
    void initialize() override;

private:
    void runFriendAction(const QString &action);
    void loadAvatar();
    void showAvatarView();
    void blockButton_clickHandler(ImageButton *button, Picture *large);
    QString avatarAddress() const;

    QString m_next = QStringLiteral("make");
    // What a tap on the avatar does now; none until the picture loaded.
    std::function<void()> m_avatarTap;
};
