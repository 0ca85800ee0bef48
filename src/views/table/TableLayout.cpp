// The table screen's layout: every element it builds, in layer order, with
// its size, place and press, and the releases of what it built.
#include "views/table/Table.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "components/CuocUItem.h"
#include "components/FindableGroup.h"
#include "components/UserWaitingTimer.h"
#include "filters/BorderStrokeFilter.h"
#include "social/Friends.h"
#include "support/JsonTruth.h"
#include "textures/AssetStorage2.h"
#include "views/ChatMinimized.h"
#include "views/WinPrizeResult.h"
#include "views/base/BadgedIcon.h"
#include "views/base/ImageButton.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/UserPlaying.h"

#include <QLoggingCategory>

// This only declares the category; its definition must exist once elsewhere in the program.
Q_DECLARE_LOGGING_CATEGORY(lcTable)

namespace {

// A background colour of the remote configuration: a number, or a text of
// hexadecimal digits after "#" or "0x".
std::optional<quint32> colourOf(const QJsonValue &v)
{
    // A fraction is cut off. A number outside 0 to 0xFFFFFF goes on to the text branch, where
    // toString() gives an empty text for a number, and so ends as no colour.
    if (v.isDouble() && v.toDouble() >= 0 && v.toDouble() <= 0xFFFFFF)
        return quint32(v.toDouble());
    QString text = v.toString().trimmed();
    // "#FFCC00", "0xFFCC00" and plain "FFCC00" all give 0xFFCC00.
    if (text.startsWith(QLatin1Char('#')))
        text = text.mid(1);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    // A result above 0xFFFFFF is refused, so a text with eight digits such as "FF112233" counts as
    // unreadable and is not cut down.
    if (!ok || text.isEmpty() || rgb > 0xFFFFFF)
        return std::nullopt;
    return quint32(rgb);
}

} // namespace

QPixmap Table::BanChoiBG_0()
{
    return Assets::getBackground(QStringLiteral("table_bg"));
}

// Takes the stored background if there is one and its picture can be decoded, else the built-in
// one. The stored colour is read only together with its picture, so a broken picture also brings
// back the default colour.
void Table::chooseBackground()
{
    QPixmap picture;
    std::optional<quint32> colour;
    if (CData::assetStorage)
        if (const std::optional<AssetStorage2::Background> bg = CData::assetStorage->getBG();
            bg && picture.loadFromData(bg->bitmap)) {
            colour = colourOf(bg->color);
            if (!colour)
                qCWarning(lcTable) << "table background colour unreadable, the default taken:" << bg->color;
        }
    // Reached with an empty picture when there is no storage, no stored background, or data that
    // does not decode.
    if (picture.isNull())
        picture = BanChoiBG_0();
    // The colour is static and so shared by all CuocUItem objects; it is set before the rest of
    // the screen is built.
    CuocUItem::baseColor = colour.value_or(0xFFFF00);
    m_bgImage = newBitmapImage(picture);
    m_bgImage->setSize(CData::screenWidth, CData::screenHeight);
    // The background lets presses through, so a press on empty cloth reaches the table itself.
    m_bgImage->setMouseEnabled(false);
}

// The order of the addChild calls is the layer order: what is added later lies on top. Some steps
// also need earlier ones, as the pot cards take their place from the plate group and the turn
// clock from the player's cards. Moving a block can therefore change both what covers what and
// where things stand.
void Table::renderElements()
{
    const qreal r = CData::ratio;
    const qreal W = CData::screenWidth, H = CData::screenHeight;

    chooseBackground();
    addChild(m_bgImage);
    // The header's icon row lies under the cards and the seats: the top
    // seat's clock, taken cards and revealed hand reach into its corner.
    renderGameEventList();

    // It covers the whole screen and clips its content there, so cards placed partly outside are
    // cut at the edge.
    m_openCardList = new FindableGroup;
    m_openCardList->setSize(W, H);
    m_openCardList->setClipContent(true);
    m_openCardList->setVisible(false);
    // Presses pass through the cloth to the icons under it.
    m_openCardList->setMouseEnabled(false);
    addChild(m_openCardList);

    // A tournament table has no friend badge, so m_friendBadge is not set there.
    if (!m_tournament) {
        // Without the friend service the count is 0, and the badge is created with its number
        // switched off.
        const int online = CData::friendLogic ? CData::friendLogic->onlineCount : 0;
        m_friendBadge = new BadgedIcon(Assets::getTexture(QStringLiteral("icon_friend_no_circle")), 50, 50, online > 0,
                                       QString::number(online), 20, 20, QStringLiteral("top"), 14);
        m_friendBadge->setButtonMode(true);
        // Leaves 80 scaled units below the icon: on a screen 480 high with a ratio of 1 it stands
        // at y = 350.
        m_friendBadge->setPos(0, H - 50 * r - 80 * r);
        m_friendBadge->onClick([this] { showFriendInstantMenu_clickHandler(); }, this);
        addChild(m_friendBadge);
    }

    renderPotInformationGroup();
    renderUsers();

    m_winCardListGroup = new Group;
    m_winCardListGroup->setHorizontalCenter(0);
    m_winCardListGroup->setVerticalCenter(-30 * r);
    m_winCardListGroup->setVisible(false);
    addChild(m_winCardListGroup);

    m_myCardListGroup = new Group;
    // The card constants enter these sums without the ratio, while plain numbers are multiplied by
    // it. The hand ends 5 scaled units above the bottom edge.
    m_myCardListGroup->setPos(250 * r, H - MY_CARD_HEIGHT - 5 * r);
    m_myCardListGroup->setVisible(false);
    addChild(m_myCardListGroup);

    renderPlateGroup();

    m_tablePotCardList = new Group;
    m_tablePotCardList->setClipContent(true);
    m_tablePotCardList->setHorizontalCenter(0);
    // The plate group must be built and placed by now, since both the pot cards and their "Đóng"
    // button are positioned from its y.
    m_tablePotCardList->setTop(m_plateGroup->y());
    m_tablePotCardList->setVisible(false);
    addChild(m_tablePotCardList);
    m_tablePotCardListButton = newTableActionButton(QStringLiteral("Đóng"), 90, 40, 20);
    m_tablePotCardListButton->setPos((W - 90 * r) / 2, m_plateGroup->y() + CARD_HEIGHT);
    m_tablePotCardListButton->setVisible(false);
    m_tablePotCardListButton->addEventListener(
        QStringLiteral("click"), [this](StageEvent &e) { closePotCardList_clickHandler(&e); }, this);
    addChild(m_tablePotCardListButton);
    // Every press on the screen bubbles up here; listening also makes the
    // screen take the presses on its empty cloth.
    m_pressOutsideListener = addEventListener(
        QStringLiteral("mouseDown"), [this](StageEvent &e) { onMouseDownOutsideHandler(e); }, this);

    renderActionBlockElements();

    auto *winRow = new HGroup;
    winRow->setGap(0);
    winRow->setVisible(false);
    m_myWinCardList = winRow;
    addChild(m_myWinCardList);

    // Right of a ten-card hand.
    m_actionBlockWaitingTimer = new UserWaitingTimer;
    // Ten cards have nine steps between them, so the last one starts at nine steps and ends one
    // card width later; 20 scaled units of space follow.
    m_actionBlockWaitingTimer->setPos(250 * r + 9 * m_myCardListDistance + MY_CARD_WIDTH + 20 * r,
                                      m_myCardListGroup->y());
    addChild(m_actionBlockWaitingTimer);

    m_winPrizeGroup = new Group;
    m_winPrizeGroup->setHorizontalCenter(0);
    m_winPrizeGroup->setTop(0);
    addChild(m_winPrizeGroup);

    m_winPrizeResultView = new WinPrizeResult;
    m_winPrizeResultView->setHorizontalCenter(0);
    m_winPrizeResultView->setBottom(30 * r);
    m_winPrizeResultView->setVisible(false);
    addChild(m_winPrizeResultView);

    m_instantMessages = new VGroup;
    m_instantMessages->setGap(2 * r);
    m_instantMessages->setHorizontalAlign(QStringLiteral("center"));
    m_instantMessages->setHorizontalCenter(0);
    m_instantMessages->setVerticalCenter(0);
    // Messages lie over the middle of the table, so they let presses through to what is under
    // them.
    m_instantMessages->setMouseEnabled(false);
    addChild(m_instantMessages);

    m_chatMinimized = new ChatMinimized;
    m_chatMinimized->setBottom(0);
    addChild(m_chatMinimized);
}

// Builds the four seats and, outside tournaments, three invitation spots that share the seats'
// numbering.
void Table::renderUsers()
{
    const qreal r = CData::ratio;
    const qreal W = CData::screenWidth, H = CData::screenHeight;
    const qreal side = UserPlaying::BASE_WIDTH * r;
    // The order is bottom, right, top, left, and the index is the seat number given to showMenu.
    // On a screen of 800 by 480 with a ratio of 1 the bottom seat has y = 387 and the right one x
    // = 707.
    const QPointF places[] = {
        {(W - side) / 2, H - 93 * r}, {W - 93 * r, (H - side) / 2}, {(W - side) / 2, 3 * r}, {3 * r, (H - side) / 2}};
    for (int i = 0; i < 4; ++i) {
        auto *seat = new UserPlaying;
        seat->setPos(places[i]);
        seat->setButtonMode(true);
        // The index is captured by value; a reference would dangle once the loop is over.
        seat->onClick([this, i] { showMenu(i); }, this);
        addChild(seat);
        m_users << seat;
    }
    // Seat 0, at the bottom, is also kept by itself. This stands before the tournament return
    // because both kinds of table need it.
    m_user0 = m_users.first();
    if (m_tournament)
        return;
    // Counting starts at 1 because the bottom seat has no invitation spot. Spot k stands at the
    // side of seat k: 1 right, 2 top, 3 left.
    for (int k = 1; k <= 3; ++k) {
        auto *spot = new VGroup;
        spot->setGap(0);
        spot->setHorizontalAlign(QStringLiteral("center"));
        m_inviteUserIcon[k] = newImage(Assets::getTexture(QStringLiteral("icon_invite_grey")), 50, 50);
        spot->addChild(m_inviteUserIcon[k]);
        Label *caption = newLabel2(QStringLiteral("Mời người chơi"), 0, 12, QStringLiteral("normal"), 0xFFFF00);
        spot->addChild(caption);
        spot->setButtonMode(true);
        spot->setPressFade(true);
        spot->onClick([this] { buttonInvite_clickHandler(); }, this);
        if (k == 1) {
            spot->setRight(10 * r);
            spot->setVerticalCenter(0);
        } else if (k == 2) {
            spot->setTop(10 * r);
            spot->setHorizontalCenter(0);
        } else {
            spot->setLeft(10 * r);
            spot->setVerticalCenter(20 * r);
        }
        // The spots start hidden, though they are already wired and placed.
        spot->setVisible(false);
        addChild(spot);
        m_inviteUserGroup[k] = spot;
    }
}

// Builds the deck: its back, the count on top, two icons for drawing and looking, and a clock. The
// group starts hidden.
void Table::renderPlateGroup()
{
    const qreal r = CData::ratio;
    m_plateGroup = new Group;
    m_plateBgImage = newImage(Assets::getTexture(QStringLiteral("card200_0_2")), 58.22, 80);
    m_plateGroup->addChild(m_plateBgImage);
    m_plate_card_count_label = newLabel2(QString(), 0, 19, QStringLiteral("bold"), 0x000000, QStringLiteral("middle"),
                                         QStringLiteral("center"));
    m_plate_card_count_label->setHorizontalCenter(0);
    m_plate_card_count_label->setTop(4 * r);
    // The count lies over the deck and lets presses through.
    m_plate_card_count_label->setMouseEnabled(false);
    auto *outline = new BorderStrokeFilter(m_plate_card_count_label);
    outline->setColor(0xFFFFFF);
    outline->setWeight(3 * r);
    m_plate_card_count_label->setGraphicsEffect(outline);
    m_plateGroup->addChild(m_plate_card_count_label);
    // Centres the icons on the deck and sets them on its bottom edge. For a picture of 58.22 by 80
    // with a ratio of 1, that is x = 0.11 and y = 22.
    const qreal iconX = (m_plateBgImage->width() - 58 * r) / 2;
    const qreal iconY = m_plateBgImage->height() - 58 * r;
    // Passes the event on to the handler, which tells a press from the clock by it. Both icons get
    // the same place, so showing both at once would stack them.
    auto icon = [this, iconX, iconY](const QString &name, void (Table::*press)(StageEvent *)) {
        Picture *p = newIconButton(name, 58, 58);
        p->setPos(iconX, iconY);
        p->setVisible(false);
        p->addEventListener(
            QStringLiteral("click"), [this, press](StageEvent &e) { (this->*press)(&e); }, this);
        m_plateGroup->addChild(p);
        return p;
    };
    m_plate_open_card_button = icon(QStringLiteral("icon_get_card"), &Table::plate_open_card_button_clickHandler);
    m_plate_show_cards_button = icon(QStringLiteral("icon_view_card"), &Table::plate_show_cards_button_clickHandler);
    // Its right edge 30 beyond the deck's.
    m_allowUWaitingTimer = new UserWaitingTimer;
    m_allowUWaitingTimer->setBottom(0);
    m_allowUWaitingTimer->setRight(-30 * r);
    m_plateGroup->addChild(m_allowUWaitingTimer);
    m_plateGroup->setHorizontalCenter(0);
    m_plateGroup->setVisible(false);
    addChild(m_plateGroup);
    // renderElements reads this group's y soon after the call, so the top has to be set before
    // this method returns.
    m_plateGroup->setTop(CData::screenHeight - 80 * r - MY_CARD_HEIGHT - 100 * r);
}

// Builds the move buttons in the bottom right corner and the stand-up icon beside them.
void Table::renderActionBlockElements()
{
    const qreal r = CData::ratio;
    const qreal W = CData::screenWidth, H = CData::screenHeight;
    m_actionBlock = new Group;
    // Room for three rows of buttons, 120 by 50 each: a margin of 1 on both sides gives 122, and
    // the last row at 120 plus its 50 and 2 spare gives 172.
    m_actionBlock->setSize(122 * r, 172 * r);
    m_actionBlock->setPos(W - 122 * r, H - 172 * r);
    // A press reaches its handler with the press; the clocks call them without one.
    auto button = [this, r](const QString &caption, qreal row, void (Table::*press)(StageEvent *)) {
        ImageButton *b = newTableActionButton(caption, 120, 50, 24);
        b->setPos(r, row * r);
        b->addEventListener(
            QStringLiteral("click"), [this, press](StageEvent &e) { (this->*press)(&e); }, this);
        m_actionBlock->addChild(b);
        return b;
    };
    // The buttons share three rows: "Bốc" and "Đánh" lie in the first, "Hạ phỏm", "Gửi bài" and
    // "Ăn" in the second, "Ù" alone in the third. Two buttons of one row cover each other when
    // both are visible, so whoever shows one has to hide its neighbours.
    m_actionOpenButton = button(QStringLiteral("Bốc"), 0, &Table::plate_open_card_button_clickHandler);
    m_actionBlockButtonLeft = button(QStringLiteral("Đánh"), 0, &Table::actionBlockButtonLeft_clickHandler);
    m_actionLaydownTrippleButton =
        button(QStringLiteral("Hạ phỏm"), 60, &Table::actionLaydownTrippleButton_clickHandler);
    m_actionLaydownTrippleButton->setVisible(false);
    m_actionGiveCardButton = button(QStringLiteral("Gửi bài"), 60, &Table::actionGiveCardButton_clickHandler);
    m_actionGiveCardButton->setVisible(false);
    m_actionAnButton = button(QStringLiteral("Ăn"), 60, &Table::actionAnButton_clickHandler);
    m_actionBlockButtonU = button(QStringLiteral("Ù"), 120, &Table::actionUButton_clickHandler);
    // The block has its own switch. A button inside can be switched on while the block is hidden,
    // which is why the hand's handlers test a button against its parent only.
    m_actionBlock->setVisible(false);
    addChild(m_actionBlock);

    m_standupImage = newIconButton(QStringLiteral("icon_standup"), 36.84, 50);
    // Stands to the left of the block on the bottom edge: on 800 by 480 with a ratio of 1 the
    // block starts at 678 and the icon at 641.16.
    m_standupImage->setPos(m_actionBlock->x() - 36.84 * r, H - 50 * r);
    m_standupImage->setVisible(false);
    m_standupImage->onClick([this] { standUp_handler(); }, this);
    addChild(m_standupImage);
}

// A row held in the top right corner, with the icons in the order in which they are added.
void Table::renderGameEventList()
{
    auto *row = new HGroup;
    row->setGap(0);
    row->setRight(0);
    row->setTop(0);
    m_gameEventListControl = row;
    const QJsonObject minigames = Config::REMOTE_CONFIG.value(QStringLiteral("minigames")).toObject();
    // A missing key at any level gives an empty object and so no icon. m_whiteHandIcon is not set
    // in that case.
    if (JsonTruth::isTruthy(minigames.value(QStringLiteral("white_hand")).toObject().value(QStringLiteral("show")))) {
        m_whiteHandIcon = newIconButton(QStringLiteral("bachthu_icon"), 60, 60);
        m_whiteHandIcon->onClick([this] { showMiniWhiteHand(); }, this);
        m_gameEventListControl->addChild(m_whiteHandIcon);
    }
    // The menu handlers belong to BaseView and take no event, unlike the move handlers of the
    // plate and the action block.
    auto icon = [this](const QString &name, void (BaseView::*press)()) {
        Picture *p = newIconButton(name, 50, 50);
        p->onClick([this, press] { (this->*press)(); }, this);
        m_gameEventListControl->addChild(p);
        return p;
    };
    m_helpImage = icon(QStringLiteral("icon_help_no_circle"), &BaseView::showHelpMenu_clickHandler);
    m_menuImage = icon(QStringLiteral("icon_menu_no_circle"), &BaseView::showTableMenu_clickHandler);
    m_backImage = newIconButton(QStringLiteral("icon_back_no_circle"), 50, 50);
    m_backImage->onClick([this] { leftTableButton_clickHandler(); }, this);
    m_gameEventListControl->addChild(m_backImage);
    addChild(m_gameEventListControl);
}

// Drops the presses and releases the contents of seats and invitation spots. The seats are not
// deleted here, but the list is emptied, so code that goes through m_users finds none afterwards.
void Table::cleanupUsers()
{
    for (UserPlaying *seat : std::as_const(m_users)) {
        seat->removeEventListeners(QStringLiteral("click"));
        seat->cleanup();
    }
    // Matches the early return in renderUsers: a tournament table never made the spots, and their
    // pointers must not be used.
    if (!m_tournament)
        for (int k = 1; k <= 3; ++k) {
            m_inviteUserGroup[k]->removeEventListeners(QStringLiteral("click"));
            m_inviteUserIcon[k]->clearSource();
        }
    m_users.clear();
}

// Removes the icons' listeners, which hold this table, before releasing the pictures. The count
// label, the clock and the group stay.
void Table::cleanupPlateGroup()
{
    for (Picture *icon : {m_plate_open_card_button, m_plate_show_cards_button}) {
        icon->removeEventListeners(QStringLiteral("click"));
        icon->clearSource();
    }
    m_plateBgImage->clearSource();
}
