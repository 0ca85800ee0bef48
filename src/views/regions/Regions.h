#pragma once

#include "base/BaseView.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>

class BadgedIcon;
class CountDownTimer;
class GamesMenu;
class Group;
class HGroup;
class Label;
class LuckyGiftTableView;
class Picture;
class UserShortInformation;

// The lobby home screen: the player strip and the leaderboard button, the
// three region pictures, the icon row at the top right and the button row
// along the bottom. Its lasting state is CData::regionsViewState; the static
// members act only while a lobby shows.
class Regions : public BaseView
{
    Q_OBJECT
public:
    static constexpr int JOIN_DELAY_MS = 100;
    static constexpr int TABLE_LINK_DELAY_MS = 200;
    static constexpr int EVENT_DIALOG_DELAY_MS = 1000;
    static constexpr int LUCKY_GIFT_DELAY_MS = 100;
    static inline const QString LUCKY_GIFT_TITLE = QStringLiteral("Thưởng quà MAY MẮN");
    static constexpr qint64 EVENT_LIST_DAYS = 3;
    static constexpr qint64 DAY_MS = 86400000;
    // The built-in region each picture opens, left to right.
    static constexpr int REGION_OF_PICTURE[3] = {0, 1, 3};
    static inline const QString TOP_ERROR_TEXT =
        QStringLiteral("Hiện không có thông tin bảng xếp hạng\n\nQuý khách vui lòng thử lại sau!");

    explicit Regions(const QJsonObject &data = {});
    ~Regions() override;

    // The lobby's background, shared with the rooms screen.
    static const QPixmap &RegionBG();

    // Redraw the strip and the event icons while a lobby shows.
    static void render_UserInfo();
    static void render_GameEventList();
    // The "region header" push {id, nm}: the player count of a location,
    // kept while no lobby shows and a region is remembered.
    static void changeState_Location(const QJsonObject &body);
    // The online gift of the handshake: shown at once, or kept for the next lobby.
    static void changeState_OnlineTime();
    // The "game reward" pushes of the lucky-gift wheel.
    static void showLuckGiftTableView(const QJsonObject &body);
    static void updateLuckGiftBadgeNumber(const QJsonObject &body);
    static void runLuckGiftTableView(const QJsonObject &body);
    // "Quay thưởng (n)": the spin button's caption for n turns.
    static QString spinCaption(qint64 turns);

    // The rooms of a location arrived: the lobby stops showing and keeps its
    // gift clock for the next one.
    void saveStateOnExit();

    // Handlers.
    void showLocationMenu(int pictureIndex);
    void playNow_clickHandler();
    void showTopTable_clickHandler();
    void showGamesList();
    void showMiniWhiteHand();
    void online_clickHandler();
    void showLuckyGiftTable_clickHandler();
    void showEventList_clickHandler();
    void backKeyPressed();
    void regionsView_viewActivateHandler();
    // Sets the gift clock from the lobby's gift record.
    void updateTimerView();

    UserShortInformation *userShortInformation = nullptr;
    HGroup *gameEventListControl = nullptr;
    BadgedIcon *friendBadge = nullptr;
    BadgedIcon *notifyBadge = nullptr;
    BadgedIcon *luckGiftBadge = nullptr;
    CountDownTimer *onlineCountDownTimer = nullptr;
    QPointer<LuckyGiftTableView> luckGiftTableView;
    bool luckGiftNumberGetting = false;

    const QList<Group *> &regionPictures() const { return m_regionPictures; }
    Picture *playNowImage() const { return m_playNow; }
    Picture *topButton() const { return m_topButton; }
    Picture *topupIcon() const { return m_topup; }
    Picture *eventsIcon() const { return m_events; }
    Picture *helpIcon() const { return m_help; }
    Picture *diceIcon() const { return m_dice; }
    Picture *gamesIcon() const { return m_games; }
    HGroup *bottomRow() const { return m_bottomRow; }

protected:
    void initialize() override;

private:
    void renderElements();
    Group *makeRegionPicture(int index, const QString &picture, const QString &caption);
    void eventListStep();
    void requestEventList(bool showDialog);
    void tableLinkStep();
    void cleanupHandler();
    static void clearStateOnExit();
    // The spin button and the badge for the turns left.
    void showTurns(qint64 turns);
    // After a spin (or in its place): coins, reward pop-up, turns.
    static void luckResult(const QJsonObject &body, QPointer<Regions> lobby, QPointer<LuckyGiftTableView> wheel);
    static Regions *showing();

    QList<Group *> m_regionPictures;
    Picture *m_background = nullptr;
    Picture *m_topButton = nullptr;
    Picture *m_help = nullptr;
    Picture *m_topup = nullptr;
    Picture *m_events = nullptr;
    Picture *m_playNow = nullptr;
    Picture *m_dice = nullptr;
    Picture *m_games = nullptr;
    HGroup *m_bottomRow = nullptr;
    QPointer<GamesMenu> m_gamesMenu;
    bool m_cleanedUp = false;
};
