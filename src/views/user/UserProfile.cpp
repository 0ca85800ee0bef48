/*
 * Shows one player's details in a pop-up and lets the viewer befriend, block, kick or swap seats
 * with that player. The constructor builds the widgets without reading userInfo; initialize() then
 * reads it, so the opener must set it first. fillFields() draws that record at once and again when
 * the account info is answered. Friend answers go through updateActionButton(), which keeps in
 * m_next the action the next tap sends. Answers can come after the form has closed, so the
 * callbacks hold it through a QPointer.
 */
#include "views/user/UserProfile.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Language.h"
#include "V.h"
#include "filters/BorderStrokeFilter.h"
#include "social/FriendButton.h"
#include "social/Friends.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/ImageButton.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"
#include "views/user/UserAvatar.h"
#include "views/vip/VipStatus.h"

#include <QJsonArray>

const QString UserProfile::STATE_INFO = QStringLiteral("stateInfo");
// A path without a domain, in the form the record's "av" field may have, so loadAvatar() can
// compare the two directly.
const QString UserProfile::DEFAULT_AVATAR_PATH = QStringLiteral("/images/web/avatar_default.png");

namespace {
// Sizes are in unscaled units and get multiplied by CData::ratio where they are used. kColumn is
// the left edge of the text column: the avatar's left margin 30, its width 120 and a gap of 30
// make 180.
constexpr qreal kWidth = 540;
constexpr qreal kHeight = 300;
constexpr qreal kAvatar = 120;
constexpr qreal kColumn = 180;

// Read through JsonRead::id like the other ids here, so that the comparisons are between texts in
// one form.
QString ownId()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

QString quotedName(const QJsonObject &info)
{
    return QStringLiteral("\"") + JsonRead::text(info.value(QLatin1String("n"))) + QStringLiteral("\"");
}

// The ids listed in the current match. With no match the list is empty, which makes the seat tests
// in initialize() fail without a check of their own.
const QJsonArray seatIds()
{
    const auto &match = CData::models.match.currentMatchObj;
    return match ? match->value(QLatin1String("ops")).toArray() : QJsonArray();
}

bool holds(const QJsonArray &ids, const QString &id)
{
    for (const QJsonValue v : ids)
        if (JsonRead::id(v) == id)
            return true;
    return false;
}
} // namespace

// Lays out what does not depend on the player. Labels start empty, and the kick and swap buttons
// start hidden until initialize() has decided on them.
UserProfile::UserProfile()
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, kHeight * r);
    renderBasic(QStringLiteral("Thông tin người chơi"), this, true);
    haveMouseDownOutsideClose();

    avatar = newImage(Assets::getTexture(QStringLiteral("avatar")), kAvatar, kAvatar);
    avatar->setSmooth(true);
    avatar->setPos(30 * r, 64 * r);
    avatar->onClick([this] { avatar_clickHandler(); }, this);
    addChild(avatar);

    // The name may take what is left of the width after the column start and a right margin: 540 -
    // 180 - 20 = 340 units, on one line.
    const qreal x = kColumn * r;
    userName = newLabel2(QString(), 30, 20, QStringLiteral("bold"), 0x3B2007);
    userName->setMaxDisplayedLines(1);
    userName->setMaxWidth((kWidth - kColumn - 20) * r);
    userName->setPos(x, 58 * r);
    addChild(userName);
    userCoin = newLabel2(QString(), 26, 17, QStringLiteral("bold"), 0xB8860B);
    userCoin->setPos(x, 90 * r);
    addChild(userCoin);
    levelIcon = newImage(QPixmap(), 28, 28);
    levelIcon->setSmooth(true);
    levelIcon->setPos(x, 120 * r);
    addChild(levelIcon);
    levelTitle = newLabel2(QString(), 28, 16, QStringLiteral("normal"), 0x3B2007);
    levelTitle->setPos(x + 34 * r, 120 * r);
    addChild(levelTitle);
    playCount = newLabel2(QString(), 24, 15, QStringLiteral("normal"), 0x3B2007);
    playCount->setPos(x, 152 * r);
    addChild(playCount);
    bigWinCost = newLabel2(QString(), 24, 15, QStringLiteral("normal"), 0x3B2007);
    bigWinCost->setPos(x, 178 * r);
    addChild(bigWinCost);

    friendGroup = new HGroup;
    friendGroup->setGap(8 * r);
    friendGroup->setPos(x, 214 * r);
    addChild(friendGroup);
    actionButton = newTableActionButton(QStringLiteral("Kết bạn"), 80, 40, 12);
    actionButton->setButtonMode(true);
    actionButton->onClick([this] { actionButton_clickHandler(); }, this);
    friendGroup->addChild(actionButton);
    // Created here but not put into the row: updateActionButton() adds it when the friend state
    // calls for it. Until then no parent item owns it, which is why the destructor looks at its
    // parent.
    actionButtonDelete = newTableActionButton(QStringLiteral("Xóa"), 80, 40, 12);
    actionButtonDelete->setButtonMode(true);
    actionButtonDelete->onClick([this] { actionButtonDelete_clickHandler(); }, this);

    buttonKick = newTableActionButton(QStringLiteral("Mời ra"), 110, 44, 16);
    buttonKick->setPos(30 * r, 236 * r);
    buttonKick->setButtonMode(true);
    buttonKick->setVisible(false);
    buttonKick->onClick([this] { kick_clickHandler(); }, this);
    addChild(buttonKick);
    buttonSwap = newTableActionButton(QStringLiteral("Đổi chỗ"), 110, 44, 16);
    buttonSwap->setPos((kWidth - 140) * r, 236 * r);
    buttonSwap->setButtonMode(true);
    buttonSwap->setVisible(false);
    buttonSwap->onClick([this] { swap_clickHandler(); }, this);
    addChild(buttonSwap);
}

UserProfile::~UserProfile()
{
    // Out of the friend row, the delete button has no owner.
    if (actionButtonDelete && !actionButtonDelete->parentItem())
        delete actionButtonDelete;
}

bool UserProfile::isOwn() const
{
    return shownId() == ownId();
}

QString UserProfile::shownId() const
{
    return JsonRead::id(userInfo.value(QLatin1String("id")));
}

// Decides which buttons the viewer gets, draws the opener's record and asks for the friend state
// and the full account info. It relies on userInfo holding the player's id.
void UserProfile::initialize()
{
    BasicForm::initialize();
    const QString id = shownId();
    const bool own = isOwn();
    const QJsonArray ops = seatIds();
    // A swap needs an open table, a running match, someone else's profile, more than two ids in
    // the match and both players among them. With ids 5, 9 and 12, player 5 looking at 9 gets the
    // button; with just 5 and 9 nobody does.
    const bool swap = V::tableView && !own && CData::models.match.currentMatchObj && ops.size() > 2 && holds(ops, id) &&
                      holds(ops, ownId());
    buttonSwap->setVisible(swap);
    // Filled from the opener's record first; the account info refills it.
    fillFields();

    // The info state.
    if (CData::friendLogic) {
        // The pointer turns null when the form is destroyed, so an answer that comes later finds
        // nothing to update instead of a dangling form.
        const QPointer<UserProfile> self(this);
        CData::friendLogic->friendAction(
            QStringLiteral("check"), id,
            [self](const QJsonObject &state) {
                if (self)
                    self->updateActionButton(state);
            },
            this);
    }
    const auto &match = CData::models.match.currentMatchObj;
    // Kicking is for the host: the match's "hostid" must be the viewer's own id, and the profile
    // must be of somebody else.
    const bool kick = V::tableView && match && !own && JsonRead::id(match->value(QLatin1String("hostid"))) == ownId();
    buttonKick->setVisible(kick);
    // Its kick and swap act on this table: it closes when the table is left.
    if (V::tableView && (kick || swap))
        V::tableView->tiePopUp(this);
    // Nobody befriends himself, so the row goes on the own profile. The action button is a child
    // of that row and goes with it, hence its pointer is cleared too.
    if (own) {
        deleteChild(friendGroup);
        actionButton = nullptr;
    }
    const QPointer<UserProfile> self(this);
    ServerLink::send(EventBodies::accountInfo(id), [self](const QJsonValue &body) {
        if (!self)
            return;
        const QJsonObject data = body.toObject().value(QLatin1String("data")).toObject();
        // A good answer replaces the whole record, not single fields. The id has to survive that,
        // because shownId() and through it isOwn(), the friend actions, the kick and the swap all
        // read it from userInfo.
        if (JsonTruth::isTruthy(data.value(QLatin1String("status")))) {
            QJsonObject info = data.value(QLatin1String("info")).toObject();
            // A record without its id keeps the opener's.
            if (JsonRead::id(info.value(QLatin1String("id"))).isEmpty())
                info.insert(QStringLiteral("id"), self->userInfo.value(QLatin1String("id")));
            self->userInfo = info;
        }
        // Runs for a refused answer too; the fields are then drawn again from the record already
        // held.
        self->fillFields();
    });
}

// Turns the record's "av" into a full address. Both "a/b.png" and "/a/b.png" become the domain
// followed by "/a/b.png"; a value with "://" in it is taken as complete, and an empty one stays
// empty so that callers can tell there is no picture.
QString UserProfile::avatarAddress() const
{
    const QString av = JsonRead::text(userInfo.value(QLatin1String("av")));
    if (av.isEmpty() || av.contains(QLatin1String("://")))
        return av;
    return Language::APP_DOMAIN_URL + (av.startsWith(u'/') ? av : QStringLiteral("/") + av);
}

// Draws userInfo into the labels and can be run again at any time. Name and coins keep their
// former text when the record has no usable value, while level, game counts and biggest win are
// overwritten each time.
void UserProfile::fillFields()
{
    // A reference, not a copy: the coins inserted into userInfo below are part of the same record.
    const QJsonObject &info = userInfo;
    const QString name = JsonRead::text(info.value(QLatin1String("n")));
    if (JsonTruth::isTruthy(info.value(QLatin1String("n"))))
        userName->setText(name);
    // The own balance is taken from the handshake data in place of the record's. It is inserted on
    // each fill because the account info answer replaces userInfo and would bring its own "c"
    // back.
    if (isOwn())
        userInfo.insert(QStringLiteral("c"), CData::userHandshakeData.value(QLatin1String("cc")));
    const QJsonValue coins = userInfo.value(QLatin1String("c"));
    if (JsonTruth::isTruthy(coins))
        userCoin->setText(Common::formatVND(coins) + QStringLiteral(" BẢO"));

    loadAvatar();

    // The level's "i" names an image and "t" its title. The ".png" is cut out, four characters, so
    // "7.png" gives "7" and the texture "cap_bac_7". A record without a level clears the icon.
    const QJsonObject level = info.value(QLatin1String("l")).toObject();
    QString rank = JsonRead::text(level.value(QLatin1String("i")));
    if (const qsizetype at = rank.indexOf(QLatin1String(".png")); at >= 0)
        rank.remove(at, 4);
    const QString tip = QStringLiteral("Cấp bậc: ") + JsonRead::text(level.value(QLatin1String("t")));
    levelIcon->setSource(rank.isEmpty() ? QPixmap() : Assets::getTexture(QStringLiteral("cap_bac_") + rank));
    levelIcon->setPlainToolTip(tip);
    levelTitle->setText(JsonRead::text(level.value(QLatin1String("t"))));
    levelTitle->setPlainToolTip(tip);

    // Tests for presence, not for truth, so a count of 0 is still shown. With "pc" 20 and "wc" 7
    // the line reads "Chơi 20 ván, Thắng 7 ván".
    QString played;
    if (info.contains(QLatin1String("pc")))
        played = QStringLiteral("Chơi ") + JsonRead::text(info.value(QLatin1String("pc"))) + QStringLiteral(" ván");
    if (info.contains(QLatin1String("wc")))
        played += QStringLiteral(", Thắng ") + JsonRead::text(info.value(QLatin1String("wc"))) + QStringLiteral(" ván");
    playCount->setText(played);
    bigWinCost->setText(info.contains(QLatin1String("mwc"))
                            ? Common::formatVND(info.value(QLatin1String("mwc"))) + QStringLiteral(" bảo")
                            : QString());

    // Without a mark the method ends here and leaves an existing label untouched. Anything that
    // must be drawn on each fill has to stand above this line.
    const std::optional<QString> vip = VipStatus::mark(info);
    if (!vip)
        return;
    const QString &mark = *vip;
    // The label is made the first time a mark is there and afterwards just gets new text, so
    // repeated fills do not stack labels on the avatar.
    if (!vipMark) {
        const qreal r = CData::ratio;
        vipMark = newLabel2(mark, 0, 16, QStringLiteral("bold"), 0xFFE14D, QStringLiteral("middle"),
                            QStringLiteral("center"));
        vipMark->setWidth(80 * r);
        // Centred on the avatar and low on it. At ratio 1, with the avatar at 30, 64 and 120 wide
        // and high, x is 30 + (120 - 80) / 2 = 50 and y is 64 + 86.4 = 150.4.
        vipMark->setPos(avatar->x() + (avatar->width() - 80 * r) / 2, avatar->y() + avatar->height() * 0.72);
        // The mark lies over the avatar; it takes no mouse events so that a tap on it can still
        // count as a tap on the picture.
        vipMark->setMouseEnabled(false);
        auto *outline = new BorderStrokeFilter(vipMark);
        outline->setColor(0x5A1E00);
        outline->setWeight(1.5);
        vipMark->setGraphicsEffect(outline);
        addChild(vipMark);
    } else {
        vipMark->setText(mark);
    }
}

// Puts the picture into the avatar and settles what a tap on it does. With no address the
// placeholder from the constructor stays and no tap is set.
void UserProfile::loadAvatar()
{
    const QString av = avatarAddress();
    if (av.isEmpty())
        return;
    // A blocked picture is not loaded. The tap is still set, as the view it opens is where the
    // player can lift the block.
    if (Assets::isAvatarBlocked(av)) {
        avatar->setSource(Assets::getTexture(QStringLiteral("avatar_blocked")));
        m_avatarTap = [this] { showAvatarView(); };
        return;
    }
    const QPointer<UserProfile> self(this);
    Assets::ImageLoaderWithUrl2(av, avatar, [self] {
        // Each fill loads again, but the first load to finish fixes the tap and later ones leave
        // it as it is.
        if (!self || self->m_avatarTap)
            return;
        if (self->isOwn()) {
            // On the own profile a tap replaces this form with the avatar form instead of showing
            // the picture large.
            self->m_avatarTap = [self] {
                CPopUp::removePopUp(self);
                CPopUp::addAndShowPopUp(new UserAvatar);
            };
        } else if (JsonRead::text(self->userInfo.value(QLatin1String("av"))) != DEFAULT_AVATAR_PATH) {
            // The raw field is compared, not the full address, since the default is stored as a
            // path. Another player's default picture therefore gets no tap here: there is nothing
            // personal to enlarge or block.
            self->m_avatarTap = [self] { self->showAvatarView(); };
        }
    });
}

void UserProfile::avatar_clickHandler()
{
    if (m_avatarTap)
        m_avatarTap();
}

// Opens the larger picture with a button to block or unblock it. The picture is copied from the
// profile's avatar, so nothing is loaded again, and the caption follows the block state at the
// moment of opening.
void UserProfile::showAvatarView()
{
    const qreal r = CData::ratio;
    auto *view = new BasicForm;
    view->setSize(310 * r, 410 * r);
    view->renderBasic(QStringLiteral("Xem ảnh"), view, true);
    view->haveMouseDownOutsideClose();
    Picture *large = view->newImage(avatar->source(), 300, 300);
    large->setSmooth(true);
    large->setPos(5 * r, 48 * r);
    view->addChild(large);
    const bool blocked = Assets::isAvatarBlocked(avatarAddress());
    ImageButton *button = view->newTableActionButton(
        blocked ? QStringLiteral("Bỏ chặn ảnh này") : QStringLiteral("Chặn ảnh này"), 180, 44, 16);
    // Centres the button in the 310 wide view: (310 - 180) / 2 = 65.
    button->setPos(65 * r, 356 * r);
    button->setButtonMode(true);
    button->onClick([this, button, large] { blockButton_clickHandler(button, large); }, view);
    view->addChild(button);
    // Both members are QPointers and fall back to null when the view and its button are destroyed.
    avatarView = view;
    blockButton = button;
    CPopUp::addAndShowPopUp(view);
}

// Toggles the block for the shown address. The state is asked afresh on each tap, so the same
// button serves both ways; once the work is done its caption names the opposite action.
void UserProfile::blockButton_clickHandler(ImageButton *button, Picture *large)
{
    const QString av = avatarAddress();
    // The profile, the button and the large picture can disappear at different times, so each has
    // its own guard and is tested separately.
    const QPointer<UserProfile> self(this);
    const QPointer<ImageButton> guardButton(button);
    const QPointer<Picture> guardLarge(large);
    if (!Assets::isAvatarBlocked(av)) {
        Assets::blockAvatar(av, [self, guardButton, guardLarge](bool) {
            const QPixmap blocked = Assets::getTexture(QStringLiteral("avatar_blocked"));
            if (self)
                self->avatar->setSource(blocked);
            if (guardLarge)
                guardLarge->setSource(blocked);
            if (guardButton)
                guardButton->setText(QStringLiteral("Bỏ chặn ảnh này"));
        });
    } else {
        Assets::unBlockAvatar(av, [self, av, guardButton, guardLarge](bool) {
            if (!self)
                return;
            // After unblocking, the profile's avatar is loaded first and the large picture copies
            // it from the load's callback. Copying earlier would take over the blocked
            // placeholder.
            Assets::ImageLoaderWithUrl2(av, self->avatar, [self, guardButton, guardLarge] {
                if (self && guardLarge)
                    guardLarge->setSource(self->avatar->source());
                if (guardButton)
                    guardButton->setText(QStringLiteral("Chặn ảnh này"));
            });
        });
    }
    // The same player may be sitting at the open table. The four seat indexes 0 to 3 are looked
    // through, empty ones are skipped, and a seat with this id is given the address again.
    if (V::isAtTableView() && V::tableView) {
        const QString id = shownId();
        for (int i = 0; i < 4; ++i)
            if (UserPlaying *seat = V::tableView->getUserByIndex(i); seat && seat->accountId() == id)
                seat->setUserAvatarUrl(av);
    }
    // Openers that show no avatars leave this unset, and calling an empty std::function would
    // throw.
    if (avatarBlockCallBack)
        avatarBlockCallBack(shownId());
}

// Takes over an answered friend state: caption, next action and whether the delete button shows.
// The state is kept even when there is no friend row to draw it in.
void UserProfile::updateActionButton(const QJsonObject &state)
{
    friendInfo = state;
    if (!friendGroup)
        return;
    const FriendButton b = FriendButton::of(state);
    m_next = b.next;
    actionButton->setText(b.caption);
    // Being in the row is the button's only shown flag. Comparing it first keeps the button from
    // being added twice or removed when it is not there; once removed, it belongs to the
    // destructor again.
    const bool shown = actionButtonDelete->parentItem() != nullptr;
    if (b.withDelete && !shown)
        friendGroup->addChild(actionButtonDelete);
    else if (!b.withDelete && shown)
        friendGroup->removeChild(actionButtonDelete);
}

void UserProfile::actionButton_clickHandler()
{
    const QString question = FriendButton::question(m_next, JsonRead::text(userInfo.value(QLatin1String("n"))));
    // No question text means the action needs no confirmation and is sent at once.
    if (question.isEmpty()) {
        runFriendAction(m_next);
        return;
    }
    const QPointer<UserProfile> self(this);
    // Copied now, because a friend state answered while the dialog is open may change m_next. What
    // runs is the action the player was asked about.
    const QString action = m_next;
    Dialog::showOkCancelDialog(
        nullptr, question,
        [self, action] {
            if (self)
                self->runFriendAction(action);
        },
        {}, FriendButton::CONFIRM_TITLE);
}

// Deleting asks first and does not touch m_next, which belongs to the other button.
void UserProfile::actionButtonDelete_clickHandler()
{
    const QPointer<UserProfile> self(this);
    Dialog::showOkCancelDialog(
        nullptr, FriendButton::question(QStringLiteral("delete"), JsonRead::text(userInfo.value(QLatin1String("n")))),
        [self] {
            if (self)
                self->runFriendAction(QStringLiteral("delete"));
        },
        {}, FriendButton::CONFIRM_TITLE);
}

// Sends one friend action and draws the state that comes back. A "make" is also announced to the
// other player with a second message.
void UserProfile::runFriendAction(const QString &action)
{
    // Has to come before the loading dialog: without friendLogic no callback would ever hide it.
    if (!CData::friendLogic)
        return;
    V::showLoadingDialog();
    const QString id = shownId();
    const QPointer<UserProfile> self(this);
    CData::friendLogic->friendAction(action, id, [self, action, id](const QJsonObject &state) {
        // Hidden before the form is tested, so the dialog also goes away when the profile was
        // closed in the meantime.
        V::hideLoadingDialog();
        if (self)
            self->updateActionButton(state);
        if (action != QLatin1String("make"))
            return;
        const QJsonObject &me = CData::userHandshakeData;
        const QJsonObject data{
            {QStringLiteral("from"), ownId()},
            {QStringLiteral("from_name"), JsonRead::text(me.value(QLatin1String("uname")))},
            {QStringLiteral("from_avatar"), JsonRead::text(me.value(QLatin1String("avatar")))},
            {QStringLiteral("from_cc"), me.value(QLatin1String("cc"))},
            {QStringLiteral("action"), QStringLiteral("friend_make")},
        };
        // The id and the sender's data are held by value, so this message goes out even without
        // the form.
        ServerLink::send(QStringLiteral("send data"), {{QStringLiteral("r_id"), id}, {QStringLiteral("data"), data}},
                         [id](const QJsonValue &) {
                             // Tested when the answer comes, as the table may have been left
                             // since; the flying letter needs one to be drawn on.
                             if (V::tableView)
                                 V::tableView->doFlyLetterFromUserToUser(ownId(), id);
                         });
    });
}

void UserProfile::kick_clickHandler()
{
    // Read before the form is removed. After the removal nothing here uses the form any more, just
    // this copy and global state.
    const QString id = shownId();
    CPopUp::removePopUp(this);
    ServerLink::send(QStringLiteral("table get out"),
                     {{QStringLiteral("table_id"), CData::objTableInfo.value(QLatin1String("id"))},
                      {QStringLiteral("ak"), id},
                      {QStringLiteral("lox"), SocketLogic::tableLox()}});
}

// Asks the server to pass on a seat swap. A refusal shows its message and keeps the profile open;
// an accepted request closes the profile and tells the player to wait for the other's consent.
void UserProfile::swap_clickHandler()
{
    V::showLoadingDialog();
    const QPointer<UserProfile> self(this);
    // Taken before sending, because the final message needs the name even if the profile is gone
    // by then.
    const QString name = quotedName(userInfo);
    ServerLink::send(EventBodies::swapSeatRequest(shownId(), CData::objTableInfo.value(QLatin1String("id")),
                                                  SocketLogic::tableLox()),
                     [self, name](const QJsonValue &body) {
                         V::hideLoadingDialog();
                         const QJsonValue value = body.toObject().value(QLatin1String("data"));
                         // An answer without a data object ends quietly, with just the loading
                         // dialog taken away.
                         if (!value.isObject())
                             return;
                         const QJsonObject data = value.toObject();
                         if (!JsonTruth::isTruthy(data.value(QLatin1String("s")))) {
                             Dialog::showErrorDialog(nullptr, JsonRead::text(data.value(QLatin1String("msg"))));
                             return;
                         }
                         if (self)
                             CPopUp::removePopUp(self);
                         Dialog::showInfoDialog(
                             nullptr, QStringLiteral("Đã gửi yêu cầu đổi chỗ\nVui lòng chờ trong giây lát xem ") +
                                          name + QStringLiteral(" có đồng ý không!"));
                     });
}
