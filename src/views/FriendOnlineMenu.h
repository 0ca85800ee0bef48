#pragma once

#include "views/base/OverlayMenu.h"

#include <QJsonObject>
#include <QList>

class Box;
class FriendOnlineItem;
class Label;
class PersonItem;
class PushButton;
class Scroller;
class VGroup;

// The friends pop-up of the lobby and the room list: the friends online,
// with their Bảo and the table each one plays at, and the friend requests
// that wait for the player's answer; the people search, and on Android the
// invitation of social-network friends. It shows the rows of the last
// answer at once and replaces them with the next one. Its opener sets
// parentElement.
class FriendOnlineMenu : public OverlayMenu
{
    Q_OBJECT
public:
    static constexpr qreal PANEL_PERCENT = 40;
    static constexpr qreal ROW_INSET = 8;
    static inline const QString NO_ONLINE_TEXT = QStringLiteral("Không có bạn nào đang online!!!");
    static inline const QString NO_REQUEST_TEXT = QStringLiteral("Không có yêu cầu kết bạn nào!!!");
    static inline const QString LOADING_TEXT = QStringLiteral("Đang tải...");
    static inline const QString INVITED_TEXT = QStringLiteral("Đã gửi lời mời thành công!");
    static inline const QString INVITE_FAILED_TEXT =
        QStringLiteral("Gửi lời mời không thành công\nQuý khách vui lòng thử lại sau!");

    FriendOnlineMenu();

    // Shows an answer {online, request} and keeps it as the cache.
    void showAnswer(const QJsonObject &answer);
    void findPeople_clickHandler();
    void inviteFacebookFriends_clickHandler();

    DisplayObject *groupMenu = nullptr;
    Scroller *scrollerOnline = nullptr;
    Scroller *scrollerRequests = nullptr;
    VGroup *groupOnline = nullptr;
    VGroup *groupRequests = nullptr;
    PushButton *findPeopleButton = nullptr;
    PushButton *inviteFacebookFriendButton = nullptr;

    QList<FriendOnlineItem *> onlineRows() const;
    QList<PersonItem *> requestRows() const;
    // The status line of a section, or null once the section was emptied.
    Label *onlineStatus() const { return m_onlineStatus; }
    Label *requestStatus() const { return m_requestStatus; }

protected:
    void initialize() override;

private:
    void build();
    void fill(const QJsonObject &lists);

    Label *m_onlineStatus = nullptr;
    Label *m_requestStatus = nullptr;
    bool m_built = false;
};
