#pragma once

#include "topup/TopupRules.h"
#include "views/base/BasicGroup.h"

#include <QJsonObject>
#include <QList>
#include <memory>

class CTextInput;
class HGroup;
class Label;
class Payment;
class Picture;
class Scroller;
class TopupCardItem;
class TopupTabItem;
class VGroup;

// The top-up pop-up: a strip of tabs, one per way of paying that the
// payment record offers, the chosen tab's content, and the bonus text under
// it. Its view states are "stateCard", "stateCardManual", "stateSMS",
// "stateBank" and "stateFB" (no content); it starts in "stateFB" and presses
// its first tab once shown.
class TopupTabbedView : public BasicGroup
{
    Q_OBJECT
public:
    static inline const QString STATE_CARD = QStringLiteral("stateCard");
    static inline const QString STATE_CARD_MANUAL = QStringLiteral("stateCardManual");
    static inline const QString STATE_SMS = QStringLiteral("stateSMS");
    static inline const QString STATE_BANK = QStringLiteral("stateBank");
    static inline const QString STATE_FB = QStringLiteral("stateFB");
    static constexpr qreal TAB_HEIGHT = 54;

    TopupTabbedView();
    ~TopupTabbedView() override;

    // Takes the screen off the pop-up stack, with "close".
    void closeThis();

    QString currentState() const { return m_state; }
    // Enters a state: the tab's look, its content, the contact buttons and
    // the bonus label; the state already shown is not entered again.
    void setCurrentState(const QString &state);
    void tab_clickHandler(TopupRules::Tab tab);

    // The balance of a good top-up reply, shown where the player looks.
    static void refreshCoins(const QJsonObject &replyData);

    void bonusReplied(const QJsonValue &reply);
    void refreshBonusLabel();
    void vipExchangeRateLabel_clickHandler();
    void socialInvitation();

    // Card tabs.
    void cardTile_clickHandler(int index);
    void manualTile_clickHandler(int index);
    void submitCard();
    void submitManual();
    void checkManual();
    // The reply of "game bank"; the screen may have closed meanwhile.
    static void cardReplied(const QJsonValue &reply);

    // SMS tab.
    void smsTile_clickHandler(int provider);
    void sendSms(int provider, int amount);

    QString ncc;
    QString nccManual;
    std::unique_ptr<Payment> payment;
    QString bonusText;

    HGroup *tabStrip = nullptr;
    QList<TopupTabItem *> tabItems;
    QList<TopupRules::Tab> tabKinds;
    BasicGroup *content = nullptr;
    Label *vipExchangeRateLabel = nullptr;
    VGroup *bottomStack = nullptr;
    HGroup *bottomLine = nullptr;
    HGroup *fanPageRow = nullptr;
    VGroup *fanPageColumn = nullptr;
    Picture *backButton = nullptr;

    // The shared card group.
    BasicGroup *cardGroup = nullptr;
    Label *cardTitle = nullptr;
    Label *cardInstruct = nullptr;
    HGroup *providerLine = nullptr;
    HGroup *cardProviders = nullptr;
    QList<TopupCardItem *> cardTiles;
    HGroup *cardInputRow = nullptr;
    VGroup *cardInputGroup = nullptr;
    VGroup *cardInputGroup2 = nullptr;
    HGroup *seriHGroup = nullptr;
    Label *serialLabel = nullptr;
    CTextInput *serial = nullptr;
    HGroup *codeRow = nullptr;
    Label *codeLabel = nullptr;
    CTextInput *code = nullptr;
    Picture *providerInstructImage = nullptr;
    Picture *okButton = nullptr;
    // The manual-card faces.
    VGroup *cardManualWorkingGroup = nullptr;
    Label *cardManualWorkingProvider = nullptr;
    Label *cardManualWorkingCode = nullptr;
    Label *cardManualWorkingTime = nullptr;
    Label *cardManualWorkingStatus = nullptr;
    Label *errorLabel = nullptr;
    Label *noticeLabel = nullptr;

    // The SMS group: title, provider row, then the amount rows.
    VGroup *smsGroup = nullptr;
    HGroup *smsProviders = nullptr;
    QList<TopupCardItem *> smsTiles;
    QList<HGroup *> smsRows;

    // The store tiles, two to a row.
    VGroup *bankGrid = nullptr;
    Scroller *bankScroller = nullptr;
    VGroup *bankTiles = nullptr;
    int bankTileCount = 0;

protected:
    void initialize() override;

private:
    void buildTabs();
    void buildFanPageButtons();
    void buildCardGroup();
    void buildManualFaces();
    void buildSmsGroup();
    void buildBankGrid();
    void enterCard();
    void enterCardManual();
    void leaveCardManual();
    void enterSms();
    void enterBank();
    void showManualForm();
    void showContactButtons();
    // Shown items of the bottom stack take their room; hidden ones none.
    static void showInStack(DisplayObject *item, bool shown);
    void fillCardTiles(const QJsonObject &config, bool manual);
    void setSerialRow(bool present);
    static void selectTile(QList<TopupCardItem *> &tiles, int index);
    // Card fields typed in; false after telling the player what is missing.
    bool cardInputsFilled(const QJsonObject &config);
    QJsonObject manualFields() const;
    static bool isWebAddress(const QString &url);
    bool isBoundToManual = false;
    QString m_state = STATE_FB;
};
