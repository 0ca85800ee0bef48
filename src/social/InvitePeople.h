#pragma once

#include "views/base/BasicForm.h"

#include <QJsonArray>
#include <QList>
#include <QStringList>

class CTextInput;
class FBFriendInviteItem;
class FriendInviteItem;
class Group;
class HGroup;
class InvitePeopleRowItem;
class Label;
class PagedTileList;
class PushButton;
class Scroller;

// The invitation dialog. At a table it has three tabs: the online players
// the server listed (the table's inviteList), the player's friends (online
// ones invited through the game server, offline ones through the friends
// service) and, on Android, the social-network friends. Away from the table
// it shows the social-network tab alone. Presses of its two invite buttons
// share one 10 s pause for the whole run.
class InvitePeople : public BasicForm
{
    Q_OBJECT
public:
    enum class Mode { Table, SocialOnly };

    static inline const QString STATE_ONLINE = QStringLiteral("stateOnline");
    static inline const QString STATE_FRIENDS = QStringLiteral("stateFriends");
    static inline const QString STATE_FACEBOOK = QStringLiteral("stateFacebookFriends");
    static constexpr qreal WIDTH = 600;
    static constexpr int EMPTY_SWITCH_MS = 300;
    static constexpr int FACEBOOK_ENTRY_MS = 500;
    static constexpr int FACEBOOK_ASK_MS = 400;
    static constexpr int BACK_TO_FIRST_MS = 500;
    static inline const QString NOBODY_ONLINE_TEXT = QStringLiteral("Hiện không có người chơi nào chưa chơi!");
    static inline const QString CHOOSE_TEXT = QStringLiteral("Vui lòng chọn ít nhất một người để mời chơi!");
    static inline const QString NOBODY_TEXT = QStringLiteral("Hiện không có người để mời chơi!");
    static inline const QString NO_FACEBOOK_TEXT =
        QStringLiteral("Quý khách hiện không có bạn Facebook nào để mời chơi!");
    static inline const QString LOADING_TEXT = QStringLiteral("Đang tải...");
    static inline const QString NOT_FOUND_TEXT = QStringLiteral("Không tìm thấy người nào.");
    static inline const QString SHOW_MORE_TEXT = QStringLiteral("Xem thêm");
    static inline const QString APP_INVITED_TEXT = QStringLiteral("Đã gửi lời mời thành công!");
    static inline const QString APP_INVITE_FAILED_TEXT =
        QStringLiteral("Gửi lời mời không thành công\nQuý khách vui lòng thử lại sau!");
    static inline const QString SIGN_IN_FAILED_TEXT =
        QStringLiteral("Đăng nhập không thành công\nVui lòng kiểm tra lại thông tin đăng nhập");

    explicit InvitePeople(Mode mode = Mode::Table);
    // The social-network tab alone, for the openers away from the table.
    static InvitePeople *makeSocialOnly();

    Mode mode() const { return m_mode; }
    QString currentState() const { return m_state; }
    void setCurrentState(const QString &state);

    void titleLabel_clickHandler();
    void onlineTab_clickHandler();
    void friendsTab_clickHandler();
    void faceBookFriendsTab_clickHandler();
    void buttonInvite_clickHandler();
    void buttonInviteAll_clickHandler();
    void search_clickHandler();
    void searchFacebook_clickHandler();
    void showMore_clickHandler();
    // A drag past the last page of a friend list.
    void friendsWantMore();
    void facebookWantMore();

    Label *titleLabel = nullptr;
    HGroup *tabsGroup = nullptr;
    PushButton *onlineTab = nullptr;
    PushButton *friendsTab = nullptr;
    PushButton *faceBookFriendsTab = nullptr;
    PushButton *inviteButton = nullptr;
    PushButton *inviteAllButton = nullptr;

    // Online tab.
    QList<InvitePeopleRowItem *> onlineItems;
    Label *onlineEmptyLabel = nullptr;

    // Friends tab.
    CTextInput *textQuery = nullptr;
    Label *friendsLoadingLabel = nullptr;
    PagedTileList *tileGroupFriends = nullptr;
    PushButton *showMoreButton = nullptr;
    int pageIndex = 0;
    QString currentText;
    bool loading = false;

    // Social-network tab.
    CTextInput *textFacebookQuery = nullptr;
    Label *facebookLoadingLabel = nullptr;
    PagedTileList *tileGroupFacebookFriends = nullptr;
    int pageFacebookIndex = 0;
    QString currentFacebookText;
    bool loadingFacebook = false;
    bool showMoreEnable = true;

    QList<FriendInviteItem *> friendRows() const;
    QList<FBFriendInviteItem *> facebookRows() const;
    // A social-network friend as its row shows it: {id, n, a ("" without a picture)}.
    static QJsonObject facebookRecord(const QJsonObject &socialFriend);

protected:
    void initialize() override;

private:
    void buildTabs(qreal top);
    Group *buildOnlineTab(qreal top, qreal height);
    Group *buildFriendsTab(qreal top, qreal height);
    Group *buildFacebookTab(qreal top, qreal height);
    void drawTabs(PushButton *selected);
    void enterOnline();
    void enterFriends();
    void enterFacebook();
    void sendMessage();
    void sendFacebookMessage();
    void showFriendsPage(const QJsonArray &page);
    void showFacebookPage(const QJsonArray &page);
    void inviteOnline(bool all);
    void inviteFriends(bool all);
    void inviteFacebook(bool all);
    void followPopUps();
    void close();

    Mode m_mode = Mode::Table;
    QString m_state;
    Group *m_onlineGroup = nullptr;
    Scroller *m_onlineScroller = nullptr;
    Group *m_onlineTiles = nullptr;
    Group *m_friendsGroup = nullptr;
    Group *m_facebookGroup = nullptr;
    bool m_onlineBuilt = false;
};
