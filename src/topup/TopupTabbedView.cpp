#include "topup/TopupTabbedView.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "Device.h"
#include "V.h"
#include "components/CTextInput.h"
#include "platform/SocialInvitation.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "topup/GiftCode.h"
#include "topup/Payment.h"
#include "topup/TopupTabItem.h"
#include "views/Dialog.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"
#include "views/table/Table.h"
#include "views/vip/UserVipInfo.h"

#include <QPointer>

TopupTabbedView::TopupTabbedView()
{
    // The whole screen, before the pop-up layer places it.
    setSize(CData::screenWidth, CData::screenHeight);
}

TopupTabbedView::~TopupTabbedView()
{
    // The parts a tab takes out of the card group are not the group's then.
    for (QGraphicsItem *part :
         {static_cast<QGraphicsItem *>(providerInstructImage), static_cast<QGraphicsItem *>(seriHGroup)})
        if (part && !part->parentItem())
            delete part;
}

void TopupTabbedView::initialize()
{
    BasicGroup::initialize();
    const qreal r = CData::ratio;
    V::isShowingTopup = true;
    // The native fields lie above the stage: they step aside under a dialog
    // and go with the screen.
    const auto onInputs = [this](const QString &event, void (CTextInput::*apply)()) {
        addEventListener(
            event,
            [this, apply](StageEvent &) {
                for (CTextInput *input : {serial, code})
                    if (input)
                        (input->*apply)();
            },
            this);
    };
    addEventListener(
        QStringLiteral("close"), [](StageEvent &) { V::isShowingTopup = false; }, this);
    onInputs(QStringLiteral("close"), &CTextInput::setInvisible);

    setSize(CData::screenWidth, CData::screenHeight);
    auto *bg = new Picture(Assets::getTexture(QStringLiteral("topup_bg")));
    bg->fillParent();
    addChild(bg);

    backButton = newImage(Assets::getTexture(QStringLiteral("icon_back_no_circle")), 50, 50);
    backButton->setPos(4 * r, 2 * r);
    backButton->setButtonMode(true);
    backButton->setPressFade(true);
    backButton->onClick([this] { closeThis(); }, this);
    addChild(backButton);

    tabStrip = new HGroup;
    tabStrip->setGap(2 * r);
    tabStrip->setVerticalAlign(QStringLiteral("bottom"));
    tabStrip->setPos(60 * r, 0);
    tabStrip->setHeight(TAB_HEIGHT * r);
    addChild(tabStrip);

    content = new BasicGroup;
    content->setPos(0, TAB_HEIGHT * r);
    content->setSize(width(), height() - TAB_HEIGHT * r);
    content->addChild(newRect(0x391301, 0xFFD34D, 1, 6, 6, 0, 4 * r, 4 * r, 4 * r, 0.55));
    addChild(content);

    vipExchangeRateLabel = new Label;
    vipExchangeRateLabel->setFontSize(14 * r);
    vipExchangeRateLabel->setFontWeight(QStringLiteral("bold"));
    vipExchangeRateLabel->setColor(0xFFD34D);
    vipExchangeRateLabel->setTextAlign(QStringLiteral("center"));
    vipExchangeRateLabel->setVerticalAlign(QStringLiteral("bottom"));
    vipExchangeRateLabel->setWidth(width() * 0.45);
    vipExchangeRateLabel->setButtonMode(true);
    vipExchangeRateLabel->onClick([this] { vipExchangeRateLabel_clickHandler(); }, this);
    // The notice, the contact row and the bonus label, from the bottom up.
    bottomStack = new VGroup;
    bottomStack->setGap(6 * r);
    bottomStack->setHorizontalAlign(QStringLiteral("center"));
    bottomStack->setHorizontalCenter(0);
    bottomStack->setBottom(8 * r);
    // The contact row stands beside the bonus label.
    bottomLine = new HGroup;
    bottomLine->setGap(20 * r);
    bottomLine->setVerticalAlign(QStringLiteral("bottom"));
    bottomLine->addChild(vipExchangeRateLabel);
    bottomStack->addChild(bottomLine);
    content->addChild(bottomStack);

    buildFanPageButtons();

    if (!payment)
        payment = std::make_unique<Payment>();
    buildTabs();

    bonusText = TopupRules::bonusText({}, Config::REMOTE_CONFIG, CData::userHandshakeData.value(QLatin1String("vip")));
    vipExchangeRateLabel->setText(TopupRules::bonusLabel(Config::PAYMENT, STATE_CARD, bonusText));

    QPointer<TopupTabbedView> self(this);
    ServerLink::send(EventBodies::topupBonus(), [self](const QJsonValue &reply) {
        if (self)
            self->bonusReplied(reply);
    });
}

void TopupTabbedView::buildTabs()
{
    for (TopupTabItem *tab : std::as_const(tabItems)) {
        tabStrip->removeChild(tab);
        delete tab;
    }
    tabItems.clear();
    tabKinds.clear();
    const QList<TopupRules::TabEntry> entries =
        TopupRules::tabs(Config::PAYMENT, Config::REMOTE_CONFIG, Device::isAndroid());
    for (const TopupRules::TabEntry &entry : entries) {
        auto *tab = new TopupTabItem(entry.caption);
        const TopupRules::Tab kind = entry.tab;
        tab->onClick([this, kind] { tab_clickHandler(kind); }, this);
        tabStrip->addChild(tab);
        tabItems.append(tab);
        tabKinds.append(kind);
    }
    if (tabItems.isEmpty())
        return;
    tabItems.first()->setActiveState(true);
    // A strip wider than the screen shrinks as a whole to fit.
    const qreal room = width() - tabStrip->x();
    const qreal wanted = tabStrip->measure().width();
    tabStrip->setTransformOriginPoint(0, TAB_HEIGHT * CData::ratio);
    tabStrip->setScale(wanted > room && wanted > 0 ? room / wanted : 1.0);
    // The first tab is pressed once the screen has settled on the stack.
    QPointer<TopupTabbedView> self(this);
    const TopupRules::Tab first = tabKinds.first();
    QMetaObject::invokeMethod(
        this,
        [self, first] {
            if (self && CPopUp::isOnStack(self))
                self->tab_clickHandler(first);
        },
        Qt::QueuedConnection);
}

void TopupTabbedView::buildFanPageButtons()
{
    const qreal r = CData::ratio;
    auto button = [this](const QString &texture) {
        Picture *b = newImage(Assets::getTexture(texture), 150, 45);
        b->setButtonMode(true);
        b->setPressFade(true);
        b->onClick([] { Common::callFanPage(); }, this);
        return b;
    };
    fanPageRow = new HGroup;
    fanPageRow->setGap(10 * r);
    fanPageRow->addChild(button(QStringLiteral("topup_fanpage")));
    fanPageRow->addChild(button(QStringLiteral("topup_customer_care")));
    showInStack(fanPageRow, false);
    bottomLine->addChildAt(fanPageRow, 0);

    fanPageColumn = new VGroup;
    fanPageColumn->setGap(10 * r);
    fanPageColumn->addChild(button(QStringLiteral("topup_fanpage")));
    fanPageColumn->addChild(button(QStringLiteral("topup_customer_care")));
    fanPageColumn->setRight(16 * r);
    fanPageColumn->setTop(20 * r);
    fanPageColumn->setVisible(false);
    content->addChild(fanPageColumn);
}

void TopupTabbedView::showInStack(DisplayObject *item, bool shown)
{
    item->setVisible(shown);
    item->setIncludeInLayout(shown);
}

void TopupTabbedView::closeThis()
{
    CPopUp::removePopUp(this);
}

void TopupTabbedView::tab_clickHandler(TopupRules::Tab tab)
{
    switch (tab) {
    case TopupRules::Tab::Facebook:
        socialInvitation();
        return;
    case TopupRules::Tab::GiftCode:
        closeThis();
        GiftCode::open();
        return;
    default:
        break;
    }
    const QString state = TopupRules::stateOf(tab);
    if (state != m_state)
        setCurrentState(state);
}

void TopupTabbedView::setCurrentState(const QString &state)
{
    if (state == m_state)
        return;
    if (m_state == STATE_CARD_MANUAL)
        leaveCardManual();
    m_state = state;
    for (int i = 0; i < tabItems.size(); ++i)
        tabItems.at(i)->setActiveState(TopupRules::stateOf(tabKinds.at(i)) == state);
    for (DisplayObject *group : {static_cast<DisplayObject *>(cardGroup), static_cast<DisplayObject *>(smsGroup),
                                 static_cast<DisplayObject *>(bankGrid)})
        if (group)
            group->setVisible(false);
    if (state == STATE_CARD)
        enterCard();
    else if (state == STATE_CARD_MANUAL)
        enterCardManual();
    else if (state == STATE_SMS)
        enterSms();
    else if (state == STATE_BANK)
        enterBank();
    showContactButtons();
    refreshBonusLabel();
}

void TopupTabbedView::showContactButtons()
{
    const bool fanPage = JsonTruth::isTruthy(Config::REMOTE_CONFIG.value(QLatin1String("show_fan_page")));
    const bool inRow = m_state == STATE_CARD || m_state == STATE_CARD_MANUAL || m_state == STATE_SMS;
    showInStack(fanPageRow, fanPage && inRow);
    fanPageColumn->setVisible(fanPage && m_state == STATE_BANK);
}

void TopupTabbedView::bonusReplied(const QJsonValue &reply)
{
    bonusText =
        TopupRules::bonusText(reply, Config::REMOTE_CONFIG, CData::userHandshakeData.value(QLatin1String("vip")));
    refreshBonusLabel();
}

void TopupTabbedView::refreshBonusLabel()
{
    vipExchangeRateLabel->setText(TopupRules::bonusLabel(Config::PAYMENT, m_state, bonusText));
}

void TopupTabbedView::vipExchangeRateLabel_clickHandler()
{
    UserVipInfo::openForPlayer();
}

void TopupTabbedView::socialInvitation()
{
    if (!JsonRead::isPresent(CData::userInfo.toObject().value(QLatin1String("facebook_id")))) {
        SocialInvitation *invitation = SocialInvitation::instance();
        if (invitation->isNativeSupported()) {
            invitation->openInvitation([](bool sent) {
                if (sent)
                    Dialog::showInfoDialog(nullptr, QStringLiteral("Đã gửi lời mời thành công!"));
                else
                    Dialog::showErrorDialog(
                        nullptr, QStringLiteral("Gửi lời mời không thành công\nQuý khách vui lòng thử lại sau!"));
            });
        }
    } else if (Dialog::makeFacebookFriendsInvite) {
        if (DisplayObject *invite = Dialog::makeFacebookFriendsInvite())
            CPopUp::addAndShowPopUp(invite);
    }
    Dialog::showInfoDialog(nullptr, JsonRead::text(CData::fbEvent.value(QLatin1String("info"))),
                           QStringLiteral("Thông báo"), QStringLiteral("left"));
}

void TopupTabbedView::refreshCoins(const QJsonObject &replyData)
{
    const QJsonValue balance = replyData.value(QLatin1String("data")).toObject().value(QLatin1String("current_cost"));
    if (!JsonRead::number(balance))
        return;
    CData::userHandshakeData.insert(QStringLiteral("cc"), balance);
    // A redraw of the player's seat (a name or avatar change) takes the
    // coins from the seat record: it must not bring the old balance back.
    CData::models.match.setSeatCoins(JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid"))), balance);
    if (CData::regionsViewState.isShowing)
        Regions::render_UserInfo();
    else if (CData::roomsViewState.isShowing)
        Rooms::render_UserInfo();
    else if (V::tableView)
        V::tableView->showOwnCoins();
}
