/*
 * Builds the lobby screen and carries its taps to the server, and the server's pushes back to its
 * badges, timer and lucky-gift wheel. The constructor creates the controls and registers the lobby
 * in CData::regionsViewState; initialize then fills them and runs the steps that may open pop-ups.
 * Static handlers find the live lobby through showing() and do without it when there is none. The
 * online gift's state is kept in the shared view state, so its clock can go on between two
 * lobbies. Callbacks that may outlive the lobby hold a QPointer to it or do not touch it.
 */
#include "views/regions/Regions.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "Language.h"
#include "V.h"
#include "components/CountDownTimer.h"
#include "components/MobileAutoSizeButton.h"
#include "events/CEvent.h"
#include "events/GameEvent.h"
#include "social/Friends.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "topup/Payment.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"
#include "views/EventListDialog.h"
#include "views/HelpMenu.h"
#include "views/LuckyGiftTableView.h"
#include "views/RewardDialog.h"
#include "views/base/BadgedIcon.h"
#include "views/menu/GamesMenu.h"
#include "views/regions/Announcements.h"
#include "views/regions/LobbyLink.h"
#include "views/regions/LocationMenu.h"
#include "views/regions/TopPeople.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/user/UserShortInformation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <cmath>

Q_LOGGING_CATEGORY(lcRegions, "keldora.regions")

namespace {
// An index outside the list gives an empty object, which callers notice by isEmpty() or by its
// empty list of locations.
QJsonObject builtInRegion(int index)
{
    const QJsonArray &regions = Assets::getRegionsData();
    if (index < 0 || index >= regions.size())
        return {};
    return regions.at(index).toObject();
}

// The entry and its "show" value must both be truthy; when either is missing, the dice icon is not
// made and m_dice stays null.
bool diceConfigured()
{
    const QJsonObject minigames = Config::REMOTE_CONFIG.value(QStringLiteral("minigames")).toObject();
    const QJsonValue whiteHand = minigames.value(QStringLiteral("white_hand"));
    return JsonTruth::isTruthy(whiteHand) && JsonTruth::isTruthy(whiteHand.toObject().value(QStringLiteral("show")));
}
} // namespace

QPixmap Regions::RegionBG()
{
    return Assets::getBackground(QStringLiteral("region_bg"));
}

// Null when no lobby is registered or the registered control is of another class. The static
// handlers below depend on this to ignore a push that comes while another screen shows.
Regions *Regions::showing()
{
    if (!CData::regionsViewState.isShowing)
        return nullptr;
    return qobject_cast<Regions *>(CData::regionsViewState.control.data());
}

Regions::Regions(const QJsonObject &data) : BaseView(data)
{
    // The controls are made before the lobby registers itself, so a handler that reaches it
    // through showing() finds its badges and timer in place.
    renderElements();
    addEventListener(
        QStringLiteral("cleanup"), [this](StageEvent &) { cleanupHandler(); }, this);
    if (CData::friendLogic)
        CData::friendLogic->startPullingFriendsOnlineCountSchedule();
    CData::regionsViewState.control = this;
    CData::regionsViewState.isShowing = true;
    CData::regionsViewState.hasBeenShown = true;
    // The help menu's announcements entry opens the lobby's pop-up.
    HelpMenu::announcementsDue = &Announcements::checkAllToShow;
    HelpMenu::makeAnnouncements = []() -> DisplayObject * { return new Announcements; };
    // Store receipts the server has not answered go again.
    Payment().startupCheck();
}

Regions::~Regions()
{
    // When saveStateOnExit or the cleanup has already let go of the state, or a newer lobby has
    // taken it over, this destructor leaves it alone.
    if (CData::regionsViewState.control == this)
        clearStateOnExit();
}

void Regions::renderElements()
{
    const qreal r = CData::ratio;
    const qreal W = CData::screenWidth;
    const qreal H = CData::screenHeight;

    m_background = newBitmapImage(RegionBG());
    m_background->setSize(W, H);
    m_background->setMouseEnabled(false);
    addChild(m_background);

    auto *strip = new HGroup;
    strip->setGap(10 * r);
    strip->setPos(30 * r, 30 * r);
    userShortInformation = new UserShortInformation;
    userShortInformation->onClick([this] { showPersonalMenu_clickHandler(); }, this);
    strip->addChild(userShortInformation);
    m_topButton = newImage(Assets::getTexture(QStringLiteral("icon_top_0")), 50, 50);
    m_topButton->setButtonMode(true);
    m_topButton->setPressFade(true);
    m_topButton->onClick([this] { showTopTable_clickHandler(); }, this);
    strip->addChild(m_topButton);
    addChild(strip);
    // The region pictures' group reaches up under the strip: the strip stays on top.
    strip->setZValue(1);

    auto *regionGroup = new Group;
    regionGroup->setWidth(W);
    regionGroup->setHeight((268.44 + 50) * r);
    const qreal groupY = (H - 50 * r - 70 * r - 268.44 * r) / 2;
    // Centres the pictures in the height left over, but keeps them below the top on a low screen.
    // With a ratio of 1, a height of 720 gives 165.78, while 360 would give -14.22 and so uses 50.
    regionGroup->setPos(0, groupY < 0 ? 50 * r : groupY);
    // The order matters: the place in this list also picks the caption in Config::REGIONS and,
    // through REGION_OF_PICTURE, the region a tap opens.
    const QString pictures[3] = {QStringLiteral("nha_tranh"), QStringLiteral("nha_ngoi"), QStringLiteral("biet_thu")};
    for (int i = 0; i < 3; ++i) {
        const QString caption = Config::REGIONS.at(i).toObject().value(QStringLiteral("title")).toString();
        Group *picture = makeRegionPicture(i, pictures[i], caption);
        picture->setTop(50 * r);
        if (i == 0)
            picture->setLeft(40 * r);
        else if (i == 1)
            picture->setHorizontalCenter(0);
        else
            picture->setLeft(W - 40 * r - 224 * r);
        regionGroup->addChild(picture);
        m_regionPictures.append(picture);
    }
    addChild(regionGroup);

    gameEventListControl = new HGroup;
    gameEventListControl->setGap(0);
    gameEventListControl->setRight(20 * r);
    gameEventListControl->setTop(22 * r);
    m_help = newImage(Assets::getTexture(QStringLiteral("icon_help_no_circle")), 60, 60);
    m_help->setButtonMode(true);
    m_help->setPressFade(true);
    m_help->onClick([this] { showHelpMenu_clickHandler(); }, this);
    gameEventListControl->addChild(m_help);
    if (diceConfigured()) {
        m_dice = newImage(Assets::getTexture(QStringLiteral("bachthu_icon")), 60, 60);
        m_dice->setButtonMode(true);
        m_dice->setPressFade(true);
        m_dice->onClick([this] { showMiniWhiteHand(); }, this);
        gameEventListControl->addChild(m_dice);
    }
    const QJsonObject otherGame = Config::REMOTE_CONFIG.value(QStringLiteral("other_game")).toObject();
    const QString gamesAvatar = otherGame.value(QStringLiteral("games_avatar")).toString();
    if (JsonTruth::isTruthy(otherGame.value(QStringLiteral("show"))) &&
        !otherGame.value(QStringLiteral("games")).toArray().isEmpty() && !gamesAvatar.isEmpty()) {
        QPointer<Regions> self(this);
        Assets::ImageLoaderWithUrl3(gamesAvatar, [self](const QByteArray &bytes) {
            // The image can arrive late: the lobby may be gone, or cleaned up with its controls
            // already deleted, or may have the icon by now. In these cases, and for an empty
            // download, nothing is added.
            if (!self || self->m_cleanedUp || bytes.isEmpty() || self->m_games)
                return;
            auto *icon = new Picture;
            // Bytes that are no readable picture leave the icon without a parent, so it has to be
            // deleted here.
            if (!icon->setSourceData(bytes)) {
                delete icon;
                return;
            }
            const qreal r = CData::ratio;
            icon->setSmooth(true);
            icon->setSize(60 * r, 60 * r);
            icon->setButtonMode(true);
            icon->setPressFade(true);
            icon->onClick([raw = self.data()] { raw->showGamesList(); }, self.data());
            self->m_games = icon;
            self->gameEventListControl->addChild(icon);
        });
    }
    addChild(gameEventListControl);

    m_bottomRow = new HGroup;
    m_bottomRow->setGap(22 * r);
    m_bottomRow->setHorizontalCenter(0);
    m_bottomRow->setBottom(36 * r);
    // The badge number starts hidden when the text is "0", which is also the text used while there
    // is no friend logic.
    const QString online = CData::friendLogic ? CData::friendLogic->onlineCountText() : QStringLiteral("0");
    friendBadge =
        new BadgedIcon(Assets::getTexture(QStringLiteral("icon_friend")), 70, 70, online != QLatin1String("0"), online);
    friendBadge->setButtonMode(true);
    friendBadge->onClick([this] { showFriendOnlineMenu_clickHandler(); }, this);
    m_bottomRow->addChild(friendBadge);

    m_topup = newImage(Assets::getTexture(QStringLiteral("icon_topup_coin")), 70, 70);
    m_topup->setButtonMode(true);
    m_topup->setPressFade(true);
    m_topup->onClick([] { CPopUp::addAndShowPopUp(new TopupTabbedView); }, this);
    m_bottomRow->addChild(m_topup);

    m_events = newImage(Assets::getTexture(QStringLiteral("icon_event")), 70, 70);
    m_events->setButtonMode(true);
    m_events->setPressFade(true);
    m_events->onClick([this] { showEventList_clickHandler(); }, this);
    m_bottomRow->addChild(m_events);

    m_playNow = newImage(Assets::getTexture(QStringLiteral("icon_choi_ngay")), 230, 68.12);
    m_playNow->setButtonMode(true);
    m_playNow->setPressFade(true);
    m_playNow->onClick([this] { playNow_clickHandler(); }, this);
    m_bottomRow->addChild(m_playNow);

    luckGiftBadge = new BadgedIcon(Assets::getTexture(QStringLiteral("icon_lucky_gift")), 70, 70);
    luckGiftBadge->setButtonMode(true);
    luckGiftBadge->onClick([this] { showLuckyGiftTable_clickHandler(); }, this);
    m_bottomRow->addChild(luckGiftBadge);

    notifyBadge = new BadgedIcon(Assets::getTexture(QStringLiteral("icon_cskh")), 70, 70);
    notifyBadge->setButtonMode(true);
    notifyBadge->onClick([this] { showMessagesMenu_clickHandler(); }, this);
    m_bottomRow->addChild(notifyBadge);

    onlineCountDownTimer = new CountDownTimer(70);
    // The tap is bound to the picture inside the timer; online_clickHandler then checks whether
    // that picture is enabled.
    onlineCountDownTimer->timerImage->onClick([this] { online_clickHandler(); }, this);
    m_bottomRow->addChild(onlineCountDownTimer);
    addChild(m_bottomRow);
}

// The index is the picture's place from 0 to 2, not the region's index in the built-in data;
// showLocationMenu makes that step. The picture and label ignore the mouse so that the whole group
// answers the tap.
Group *Regions::makeRegionPicture(int index, const QString &picture, const QString &caption)
{
    const qreal r = CData::ratio;
    auto *group = new Group;
    group->setSize(224 * r, 268.44 * r);
    group->setHitWholeBox(true);
    group->setButtonMode(true);
    group->setPressFade(true);
    Picture *image = newImage(Assets::getTexture(picture), 224, 268.44);
    image->setMouseEnabled(false);
    group->addChild(image);
    Label *label = newLabel2(caption, 30, 16, QStringLiteral("normal"), 0xFFFF00, QStringLiteral("middle"),
                             QStringLiteral("center"));
    label->setWidth(224 * r);
    // Puts the caption over the lower part of the picture, its top at 268.44 - 24 - 30 = 214.44
    // before scaling.
    label->setPos(0, (268.44 - 24 - 30) * r);
    label->setMaxDisplayedLines(1);
    label->setMouseEnabled(false);
    group->addChild(label);
    group->onClick([this, index] { showLocationMenu(index); }, this);
    return group;
}

void Regions::initialize()
{
    blinkObject(m_topup);
    // A new lobby means the earlier "play now" has ended; if the flag stayed set,
    // LobbyLink::playNow would return at once.
    CData::playNowClicked = false;
    render_UserInfo();
    updateTimerView();

    // -1 stands for no chosen region, both as the default here and as the value clearStateOnExit
    // writes. A valid index replaces the handshake data with that region's id alone.
    const int regionIndex = CData::regionsViewState.data.value(QStringLiteral("regionIndex")).toInt(-1);
    if (regionIndex != -1) {
        const QJsonObject region = builtInRegion(regionIndex);
        if (!region.isEmpty())
            CData::handShakeData = QJsonObject{{QStringLiteral("region_id"), region.value(QStringLiteral("r_id"))}};
    }

    // Called once by hand, so the first fill does not wait for an event. A "viewActivate" that
    // follows does nothing as long as V::currentView still names this screen.
    regionsView_viewActivateHandler();
    addEventListener(
        QStringLiteral("backKeyPressed"), [this](StageEvent &) { backKeyPressed(); }, this);
    addEventListener(
        QStringLiteral("viewActivate"), [this](StageEvent &) { regionsView_viewActivateHandler(); }, this);

    eventListStep();
    tableLinkStep();
}

void Regions::regionsView_viewActivateHandler()
{
    if (V::currentView == QLatin1String("Regions"))
        return;
    V::currentView = QStringLiteral("Regions");
    // The lucky-gift badge: the count held, or a quiet question for it.
    if (CData::luckyGiftArray.isEmpty()) {
        // Marks the question as the quiet one. The same "get_lucky" request also serves a tap on
        // the badge, and this flag makes showLuckGiftTableView keep the wheel closed while
        // updateLuckGiftBadgeNumber sets the badge.
        luckGiftNumberGetting = true;
        ServerLink::send(QStringLiteral("game reward"),
                         QJsonObject{{QStringLiteral("kind"), QStringLiteral("get_lucky")}});
    } else {
        luckGiftBadge->showBadge(QString::number(CData::luckyGiftCount));
    }
    if (CData::gameEvent)
        CData::gameEvent->renderList(gameEventListControl, QStringLiteral("region"));
}

void Regions::eventListStep()
{
    // Due when never shown or shown more than three days ago.
    const QJsonValue stored = getPersistenceData(QStringLiteral("EventListShownTime"));
    const qint64 now = Clock::epochMs();
    // A missing or non-numeric time counts as never shown. With a list shown 71 hours ago the
    // quotient is below 3 and nothing is due; at 73 hours it is above 3.
    const bool due = !stored.isDouble() || double(now - qint64(stored.toDouble())) / DAY_MS > EVENT_LIST_DAYS;
    if (due)
        savePersistenceData(QStringLiteral("EventListShownTime"), double(now));
    // Starts as the opposite of due; the remote setting further down can still switch the pop-up
    // off by marking it as shown.
    CData::eventListShown = !due;

    if (Config::ANNOUNCEMENTS.isEmpty())
        CData::announcementShown = true;
    // The flag is raised before the pop-up opens, so a later lobby does not open it again. When
    // nothing is due it stays down, and the next lobby checks anew.
    if (!CData::announcementShown && Announcements::checkAllToShow()) {
        CData::announcementShown = true;
        CPopUp::addAndShowPopUp(new Announcements);
    }

    if (!JsonTruth::isTruthy(Config::REMOTE_CONFIG.value(QStringLiteral("show_event_list"))))
        CData::eventListShown = true;
    if (!CData::eventListShown) {
        CData::eventListShown = true;
        requestEventList(true);
    } else if (CData::eventList.isEmpty()) {
        // The list is fetched without a pop-up, so that CData::eventList is filled.
        requestEventList(false);
    }
    CEvent::startShowEventAtTop();
}

// Fetches the events into shared data and, if asked, opens their dialog. The data is kept even
// when the lobby has gone by the time of the answer; the dialog is not shown then. A refused or
// empty answer leaves the earlier list untouched.
void Regions::requestEventList(bool showDialog)
{
    QPointer<Regions> self(this);
    ServerLink::send(EventBodies::eventList(), [self, showDialog](const QJsonValue &body) {
        const QJsonObject data = body.toObject().value(QStringLiteral("data")).toObject();
        const QJsonArray events = data.value(QStringLiteral("events")).toArray();
        if (!JsonTruth::isTruthy(data.value(QStringLiteral("s"))) || events.isEmpty())
            return;
        CData::eventList = events;
        // Should several events carry this code, the last one is kept.
        for (const QJsonValue &e : events)
            if (JsonRead::id(e.toObject().value(QStringLiteral("code"))) == QLatin1String("invitefb"))
                CData::fbEvent = e.toObject();
        EventListDialog::preparePackagedBanners();
        // The pop-up belongs to the lobby that asked: a lobby gone meanwhile shows none.
        if (!showDialog || !self)
            return;
        // The delayed call is owned by the lobby, and its body uses shared data alone.
        Clock::callLater(self, EVENT_DIALOG_DELAY_MS, [] {
            auto *dialog = new EventListDialog;
            dialog->setMaxHeight(CData::screenHeight - 50);
            CPopUp::addAndShowPopUp(dialog);
        });
    });
}

void Regions::showEventList_clickHandler()
{
    auto *dialog = new EventListDialog;
    dialog->setMaxHeight(height() - 50);
    CPopUp::addAndShowPopUp(dialog);
}

// Follows a table link from a notification: the key "tableid_42" sends "play now" with the table
// id "42". Keys without the marker are ignored.
void Regions::tableLinkStep()
{
    const QString key = CData::notificationParameters.value(QStringLiteral("collapse_key")).toString();
    if (!key.contains(QStringLiteral("tableid_")))
        return;
    QString tableId = key;
    // Cuts out the 8 characters of the first "tableid_" and keeps what stands before and after it,
    // so the id is the rest of the key, not just its tail.
    tableId.remove(tableId.indexOf(QStringLiteral("tableid_")), 8);
    Clock::callLater(this, TABLE_LINK_DELAY_MS, [tableId] {
        // The link is followed once.
        CData::notificationParameters = QJsonObject();
        V::showLoadingDialog();
        // Comes after showLoadingDialog because the watch remembers the text of the dialog that
        // shows at this moment.
        LobbyLink::watchWaitDialog();
        ServerLink::send(QStringLiteral("play now"),
                         QJsonObject{{QStringLiteral("ispwf"), true}, {QStringLiteral("table_id"), tableId}});
    });
}

// Leads from a tapped picture to a join: no location logs a warning, one is joined at once, and
// several open a LocationMenu. The region comes from REGION_OF_PICTURE, while the caption is
// looked up by the picture's own place.
void Regions::showLocationMenu(int pictureIndex)
{
    // Keeps the index within the three entries that the pictures use, before it reaches
    // REGION_OF_PICTURE.
    if (pictureIndex < 0 || pictureIndex > 2)
        return;
    const QJsonObject region = builtInRegion(REGION_OF_PICTURE[pictureIndex]);
    const QJsonArray locations = region.value(QStringLiteral("locations")).toArray();
    if (locations.isEmpty()) {
        qCWarning(lcRegions) << "region without locations" << REGION_OF_PICTURE[pictureIndex];
        return;
    }
    if (locations.size() > 1) {
        // The player picks the location; that tap asks for its rooms.
        const QString caption = Config::REGIONS.at(pictureIndex).toObject().value(QStringLiteral("title")).toString();
        CPopUp::addAndShowPopUp(new LocationMenu(region, caption));
        return;
    }
    const QString id = locations.first().toObject().value(QStringLiteral("id")).toString();
    V::showLoadingDialog();
    LobbyLink::watchWaitDialog();
    Clock::callLater(this, JOIN_DELAY_MS, [id] {
        ServerLink::send(QStringLiteral("join location web"), QJsonObject{{QStringLiteral("id"), id}});
    });
}

void Regions::playNow_clickHandler()
{
    // LobbyLink::playNow makes the same check; here it also keeps the stored region from being
    // rewritten while a request is on its way.
    if (CData::playNowClicked)
        return;
    CData::regionsViewState.data.insert(QStringLiteral("region"), builtInRegion(0));
    LobbyLink::playNow(QJsonObject());
}

void Regions::showTopTable_clickHandler()
{
    V::showLoadingDialog();
    // The callback captures nothing of the lobby, so it can run after the lobby has gone.
    Common::getHTML(Language::PUSH_SERVER_URL + QStringLiteral("/game/top"), [](bool error, const QString &text) {
        V::hideLoadingDialog();
        QJsonParseError parse{};
        // A failed or empty download becomes a null document, which is no object, so it ends in
        // the same error dialog as malformed JSON or a table that TopPeople cannot show.
        const QJsonDocument doc =
            error || text.isEmpty() ? QJsonDocument() : QJsonDocument::fromJson(text.toUtf8(), &parse);
        if (error || !doc.isObject() || !TopPeople::isShowable(doc.object())) {
            Dialog::showErrorDialog(nullptr, TOP_ERROR_TEXT, QStringLiteral("Thông báo"));
            return;
        }
        CPopUp::addAndShowPopUp(new TopPeople(doc.object()));
    });
}

void Regions::showGamesList()
{
    // A second tap while the menu is open closes it instead of opening another.
    if (m_gamesMenu) {
        m_gamesMenu->closeThis();
        return;
    }
    auto *menu = new GamesMenu(this);
    m_gamesMenu = menu;
    menu->addEventListener(
        QStringLiteral("hidden"),
        [this, menu](StageEvent &) {
            // Clears the pointer just for the menu it still holds, so the late "hidden" of an
            // earlier menu cannot make the lobby forget a newer one.
            if (m_gamesMenu == menu)
                m_gamesMenu.clear();
        },
        this);
    addChild(menu);
    menu->show();
}

void Regions::showMiniWhiteHand()
{
    QPointer<Regions> self(this);
    // The callback runs when the server says the game is switched off. The answer may come after
    // the lobby or its icon has gone, hence the check first.
    LobbyLink::openWhiteHand([self] {
        if (!self || !self->m_dice)
            return;
        self->gameEventListControl->removeChild(self->m_dice);
        self->m_dice->clearSource();
        self->m_dice->deleteLater();
        // cleanupHandler goes through this pointer too, so it must not keep the icon that is about
        // to be deleted.
        self->m_dice = nullptr;
    });
}

// Brings the online gift's record up to date and shows it as a running clock, as ready, or as
// idle. A record in the view state is carried on; without one, a new record is made from the
// user's handshake data. The result is stored back, so the click handler and the exit code read
// the same record.
void Regions::updateTimerView()
{
    QJsonObject &data = CData::regionsViewState.data;
    QJsonObject gift = data.value(QStringLiteral("online_time")).toObject();
    if (gift.isEmpty()) {
        const QJsonValue given = CData::userHandshakeData.value(QStringLiteral("onlinetime_reward"));
        if (!given.isObject()) {
            // No gift named: the clock waits with its picture.
            onlineCountDownTimer->stop();
            onlineCountDownTimer->setImageEnabled(false);
            onlineCountDownTimer->timerLabel->setVisible(false);
            return;
        }
        gift = given.toObject();
        // The server's time is in minutes and the record's in seconds: 5 becomes 300. Since "time"
        // is overwritten with seconds, this must be done once per gift.
        const double seconds = gift.value(QStringLiteral("time")).toDouble() * 60;
        gift.insert(QStringLiteral("time"), seconds);
        gift.insert(QStringLiteral("exit_time"), double(Clock::epochMs()));
        gift.insert(QStringLiteral("remain_seconds"), seconds);
    } else if (gift.value(QStringLiteral("status")) != QJsonValue(true)) {
        const double remain = gift.value(QStringLiteral("remain_seconds")).toDouble();
        if (remain > 0) {
            // The clock goes on while the player is away. With 300 seconds remaining and 120 spent
            // away, 180 are left; after 300 or more the gift is ready.
            const double away = (Clock::epochMs() - gift.value(QStringLiteral("exit_time")).toDouble()) / 1000.0;
            if (away >= remain) {
                gift.insert(QStringLiteral("remain_seconds"), 0);
                gift.insert(QStringLiteral("time"), 0);
                gift.insert(QStringLiteral("status"), true);
            } else {
                // Just "time" changes. "remain_seconds" and "exit_time" stay as a pair, so a
                // second call does not subtract the same absence twice: 30 seconds later it gives
                // 150, not less.
                gift.insert(QStringLiteral("time"), remain - away);
            }
        } else {
            // A record with nothing remaining is ready, however long the player was away.
            gift.insert(QStringLiteral("time"), 0);
            gift.insert(QStringLiteral("status"), true);
        }
    }
    data.insert(QStringLiteral("online_time"), gift);
    // Status must be the boolean true itself; a missing one or the number 1 lets the clock run.
    if (gift.value(QStringLiteral("status")) == QJsonValue(true)) {
        onlineCountDownTimer->stop();
        onlineCountDownTimer->setImageEnabled(true);
        onlineCountDownTimer->showReady();
    } else {
        onlineCountDownTimer->startCountDown(int(gift.value(QStringLiteral("time")).toDouble()));
    }
}

void Regions::online_clickHandler()
{
    // The picture is enabled when the gift is ready, so taps on a running or idle clock end here.
    // Disabling it next stops a second claim while the first is on its way.
    if (!onlineCountDownTimer->isImageEnabled())
        return;
    onlineCountDownTimer->setImageEnabled(false);
    V::showLoadingDialog();
    LobbyLink::watchWaitDialog();
    const QJsonValue code =
        CData::regionsViewState.data.value(QStringLiteral("online_time")).toObject().value(QStringLiteral("code"));
    // An absent code is an undefined value, which QJsonObject does not store, so the request then
    // goes out without that key.
    ServerLink::send(
        QStringLiteral("game reward"),
        QJsonObject{{QStringLiteral("kind"), QStringLiteral("onlinetime")}, {QStringLiteral("code"), code}},
        [](const QJsonValue &) { V::hideLoadingDialog(); });
}

void Regions::backKeyPressed()
{
    showExitConfirm();
}

// Stores how much of the gift's time is left and when the lobby was left; updateTimerView works
// out the absence from these two. It reads the timer, so it has to run before cleanupHandler
// deletes the controls.
void Regions::saveStateOnExit()
{
    ViewState &state = CData::regionsViewState;
    state.control = nullptr;
    state.isShowing = false;
    QJsonObject gift = state.data.value(QStringLiteral("online_time")).toObject();
    if (!gift.isEmpty()) {
        gift.insert(QStringLiteral("exit_time"), double(Clock::epochMs()));
        gift.insert(QStringLiteral("remain_seconds"), onlineCountDownTimer->remainSeconds);
        state.data.insert(QStringLiteral("online_time"), gift);
    }
}

// Forgets the chosen region and the registered lobby but keeps "online_time", which the next lobby
// needs to go on with the clock.
void Regions::clearStateOnExit()
{
    ViewState &state = CData::regionsViewState;
    state.control = nullptr;
    state.isShowing = false;
    state.data.insert(QStringLiteral("regionIndex"), -1);
}

// Takes the lobby apart once; further calls return at the flag. The timer, the blinking and the
// badges are stopped first because they work on controls that deleteChildren then removes.
void Regions::cleanupHandler()
{
    if (m_cleanedUp)
        return;
    m_cleanedUp = true;
    removeEventListeners(QStringLiteral("cleanup"));
    removeEventListeners(QStringLiteral("backKeyPressed"));
    removeEventListeners(QStringLiteral("viewActivate"));
    onlineCountDownTimer->stop();
    Tween::stopAll(m_topup);
    userShortInformation->cleanup();
    for (BadgedIcon *badge : {friendBadge, notifyBadge, luckGiftBadge})
        badge->dispatchEvent(QStringLiteral("cleanup"));
    // The dice and games icons may never have been made, so null entries are skipped.
    for (Picture *picture : {m_background, m_help, m_topup, m_events, m_playNow, m_dice, m_games, m_topButton})
        if (picture)
            picture->clearSource();
    for (Group *group : std::as_const(m_regionPictures))
        for (DisplayObject *child : group->displayChildren())
            if (auto *p = qobject_cast<Picture *>(child))
                p->clearSource();
    deleteChildren();
    m_regionPictures.clear();
    // The pointers are emptied because the object itself lives on for a while and late callbacks
    // test some of them.
    m_background = m_help = m_topup = m_events = m_playNow = m_dice = m_games = m_topButton = nullptr;
    // A newer lobby may already be registered; its state must not be wiped by the cleanup of the
    // old one.
    if (CData::regionsViewState.control == this || !CData::regionsViewState.control)
        clearStateOnExit();
}

// Works from within initialize as well, since the constructor has registered the lobby by then.
void Regions::render_UserInfo()
{
    if (Regions *lobby = showing())
        lobby->userShortInformation->showInfo();
}

void Regions::render_GameEventList()
{
    if (Regions *lobby = showing(); lobby && CData::gameEvent)
        CData::gameEvent->renderList(lobby->gameEventListControl, QStringLiteral("region"));
}

// Keeps the stored player counts current while a region is chosen and no lobby shows; in other
// cases the push is ignored. The body's "nm" is written as the location's "cp", the field
// LocationMenu::playerCount reads.
void Regions::changeState_Location(const QJsonObject &body)
{
    QJsonObject &data = CData::regionsViewState.data;
    if (data.value(QStringLiteral("regionIndex")).toInt(-1) == -1 || CData::regionsViewState.isShowing ||
        !data.value(QStringLiteral("locations")).isArray())
        return;
    const QJsonValue id = body.value(QStringLiteral("id"));
    QJsonArray locations = data.value(QStringLiteral("locations")).toArray();
    for (qsizetype i = 0; i < locations.size(); ++i) {
        QJsonObject location = locations.at(i).toObject();
        // The ids are compared as JSON values, so the number 5 does not match the string "5". The
        // search goes on after a match.
        if (location.value(QStringLiteral("id")) == id) {
            location.insert(QStringLiteral("cp"), body.value(QStringLiteral("nm")));
            locations.replace(i, location);
        }
    }
    // The array was a copy, so without this the changes would be lost.
    data.insert(QStringLiteral("locations"), locations);
}

// Starts the online gift over from the user's handshake data. With a lobby showing, the old record
// must be removed first, or updateTimerView would carry it on instead of building a new one.
void Regions::changeState_OnlineTime()
{
    QJsonObject &data = CData::regionsViewState.data;
    if (Regions *lobby = showing()) {
        data.remove(QStringLiteral("online_time"));
        lobby->updateTimerView();
        return;
    }
    const QJsonValue given = CData::userHandshakeData.value(QStringLiteral("onlinetime_reward"));
    if (!given.isObject()) {
        data.remove(QStringLiteral("online_time"));
        return;
    }
    QJsonObject gift = given.toObject();
    const double seconds = gift.value(QStringLiteral("time")).toDouble() * 60;
    gift.insert(QStringLiteral("time"), seconds);
    // With no lobby to run the clock, the absence starts now: a gift of 5 minutes is stored as 300
    // seconds remaining, and a lobby opened 100 seconds later shows 200.
    gift.insert(QStringLiteral("exit_time"), double(Clock::epochMs()));
    gift.insert(QStringLiteral("remain_seconds"), seconds);
    data.insert(QStringLiteral("online_time"), gift);
}

QString Regions::spinCaption(qint64 turns)
{
    return QStringLiteral("Quay thưởng (") + QString::number(turns) + QLatin1Char(')');
}

// Puts the number on the badge and, if the wheel is open, on its button as well. With 0 turns the
// button is disabled.
void Regions::showTurns(qint64 turns)
{
    if (luckGiftTableView) {
        luckGiftTableView->okButton->setLabel(spinCaption(turns));
        luckGiftTableView->okButton->setEnabled(turns != 0);
    }
    luckGiftBadge->showBadge(QString::number(turns));
}

void Regions::showLuckyGiftTable_clickHandler()
{
    luckGiftBadge->setMouseEnabled(false);
    // Ends the quiet question, so the next answer may open the wheel. The badge stays off until
    // showLuckGiftTableView turns it on again, which keeps repeated taps from asking twice.
    luckGiftNumberGetting = false;
    Clock::callLater(this, LUCKY_GIFT_DELAY_MS, [] {
        V::showLoadingDialog();
        const bool sent = ServerLink::send(QStringLiteral("game reward"),
                                           QJsonObject{{QStringLiteral("kind"), QStringLiteral("get_lucky")}},
                                           [](const QJsonValue &) { V::hideLoadingDialog(); });
        // A request that was not sent gets no answer to take the dialog down, so that is done
        // here.
        if (!sent)
            V::hideLoadingDialog();
    });
}

// Opens the wheel for an answer the player asked for by tapping the badge. An answer to the quiet
// question, or one that comes while a wheel is open, does no more than enable the badge.
void Regions::showLuckGiftTableView(const QJsonObject &body)
{
    Regions *lobby = showing();
    if (!lobby)
        return;
    lobby->luckGiftBadge->setMouseEnabled(true);
    if (lobby->luckGiftTableView || lobby->luckGiftNumberGetting)
        return;
    auto *wheel = new LuckyGiftTableView;
    // Set before showTurns, which labels the wheel's button through this pointer.
    lobby->luckGiftTableView = wheel;
    wheel->bindItems(CData::luckyGiftArray);
    if (const std::optional<qint64> turns = JsonRead::integer(body.value(QStringLiteral("number_of_turn"))))
        lobby->showTurns(*turns);
    wheel->addEventListener(
        QStringLiteral("cancel"), [wheel](StageEvent &) { CPopUp::removePopUp(wheel); }, wheel);
    QPointer<Regions> self(lobby);
    wheel->addEventListener(
        QStringLiteral("close"),
        [self, wheel](StageEvent &) {
            // The wheel can outlive the lobby, and the lobby may hold another wheel by then, so
            // both are checked before the pointer is cleared.
            if (self && self->luckGiftTableView == wheel)
                self->luckGiftTableView.clear();
        },
        wheel);
    CPopUp::addAndShowPopUp(wheel);
}

void Regions::updateLuckGiftBadgeNumber(const QJsonObject &body)
{
    Regions *lobby = showing();
    // Answers the quiet question alone; once the badge has been tapped, showTurns sets the number
    // instead.
    if (!lobby || !lobby->luckGiftNumberGetting)
        return;
    const QJsonValue turns = body.value(QStringLiteral("number_of_turn"));
    // The count may come as a number or as a string, and a string is shown as it stands.
    lobby->luckGiftBadge->showBadge(turns.isDouble() ? QString::number(qint64(turns.toDouble())) : turns.toString());
}

void Regions::runLuckGiftTableView(const QJsonObject &body)
{
    Regions *lobby = showing();
    if (!lobby || !lobby->luckGiftTableView || !JsonRead::isPresent(body.value(QStringLiteral("index"))))
        return;
    QPointer<Regions> self(lobby);
    QPointer<LuckyGiftTableView> wheel(lobby->luckGiftTableView);
    // The result is held back until the spin ends. Lobby and wheel may both close meanwhile, so it
    // carries weak pointers to them and its own copy of the body.
    auto result = [body, self, wheel] { luckResult(body, self, wheel); };
    const QJsonValue index = body.value(QStringLiteral("index"));
    // A value that is no number becomes -1 and is refused below, as are 2.5, negative numbers and
    // numbers from CELLS upward. The cast to int therefore gets a whole number in range.
    const double cell = index.isDouble() ? index.toDouble() : -1;
    if (cell != std::floor(cell) || cell < 0 || cell >= LuckyGiftTableView::CELLS) {
        // The coins and turns the server counted still apply; only the spin is left out.
        qCWarning(lcRegions) << "lucky-gift index refused, no spin:" << index;
        result();
        return;
    }
    wheel->targetIndex = int(cell);
    // When the wheel does not start, the result is applied right away so that the player still
    // gets the new coins and turns.
    if (!wheel->startDraw(result))
        result();
}

// Applies what a spin brought: the coins first, with the reward dialog, then the turns left. The
// shared data is updated even if the lobby and the wheel have gone; the controls are touched just
// where they still exist.
void Regions::luckResult(const QJsonObject &body, QPointer<Regions> lobby, QPointer<LuckyGiftTableView> wheel)
{
    if (body.contains(QStringLiteral("reward"))) {
        const QJsonValue cc = body.value(QStringLiteral("cc"));
        // "cc" is the new total and replaces the stored one, while the dialog shows the reward's
        // own "coin".
        CData::userHandshakeData.insert(QStringLiteral("cc"), cc);
        if (lobby)
            lobby->userShortInformation->userCoin->setText(Common::formatVND(cc) + QStringLiteral(" Bảo"));
        const QJsonValue coin = body.value(QStringLiteral("reward")).toObject().value(QStringLiteral("coin"));
        RewardDialog::showDialog(nullptr, Common::formatVND(coin) + QStringLiteral(" Bảo"), std::nullopt, {},
                                 LUCKY_GIFT_TITLE);
    }
    const std::optional<qint64> turns = JsonRead::integer(body.value(QStringLiteral("number_of_turn")));
    // Without a readable number of turns the stored count, the button and the badge keep their
    // values.
    if (!turns)
        return;
    CData::luckyGiftCount = int(*turns);
    // What has gone meanwhile is left alone.
    if (wheel) {
        wheel->okButton->setLabel(spinCaption(*turns));
        wheel->okButton->setEnabled(*turns != 0);
    }
    if (lobby)
        lobby->luckGiftBadge->showBadge(QString::number(*turns));
}
