/*
 * Provides the message dialog of the program, whose buttons, links and message colour come from a
 * table of named states. The constructor makes each part once; setCurrentState() then puts the
 * ones a state needs into the tree and takes the rest out. A static helper makes a dialog,
 * attaches its callbacks with listen() and puts it on the pop-up stack with show(). A tap travels
 * the other way: its handler removes the pop-up first and then dispatches "ok", "cancel" or
 * "cancel_all", which runs the callbacks attached for it.
 */
#include "views/Dialog.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileImageButton.h"
#include "platform/SocialInvitation.h"
#include "socket/ServerLink.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/ChildrenOf.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QJsonValue>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace {
// Captions the dialog's own layout gives its buttons.
const QString kOkCaption = QStringLiteral("Đồng ý");
const QString kCancelCaption = QStringLiteral("Hủy");
const QString kCancelAllCaption = QStringLiteral("Bỏ qua tất cả");
const QString kCloseCaption = QStringLiteral("Đóng");

constexpr quint32 kRed = 0xFF0000;
constexpr quint32 kBlack = 0x000000;
constexpr int kReliefPackage = 7; // RELIEF_PACKAGE of GAME_EVENT

enum Button { Ok, CancelAll, Cancel, Close };

// One row of the state table: what a dialog in the state of this name shows.
struct StateSpec
{
    QString name;
    // Buttons left to right, each with its caption ("" keeps the layout's).
    QList<QPair<Button, QString>> buttons;
    // Whether the free relief package link and the invitation link stand below the message.
    bool relief = false;
    bool invite = false;
    quint32 messageColor = kBlack;
};

const QList<StateSpec> &stateTable()
{
    // Built once and kept until the program ends, so the pointers that findState() returns stay
    // valid.
    static const QList<StateSpec> table{
        {QStringLiteral("state_error"), {{Close, {}}}, false, false, kRed},
        {QStringLiteral("state_okcancel"), {{Ok, {}}, {Cancel, {}}}, false, false, kBlack},
        {QStringLiteral("state_setupcancel"),
         {{Ok, QStringLiteral("Cài đặt")}, {Cancel, {}}},
         false,
         false,
         kBlack},
        {QStringLiteral("state_invitecancel"),
         {{Ok, {}}, {CancelAll, {}}, {Cancel, {}}},
         false,
         false,
         kBlack},
        {QStringLiteral("state_information"), {{Close, {}}}, false, false, kBlack},
        {QStringLiteral("state_retrycancel"),
         {{Ok, QStringLiteral("Thử lại")}, {Cancel, {}}},
         false,
         false,
         kRed},
        {QStringLiteral("state_rejoin"), {{Ok, QStringLiteral("Vào lại")}}, false, false, kRed},
        {QStringLiteral("state_rejoincancel"),
         {{Ok, QStringLiteral("Vào lại")}, {Cancel, QStringLiteral("Đóng")}},
         false,
         false,
         kRed},
        {QStringLiteral("state_topupcancel"),
         {{Ok, QStringLiteral("NẠP TIỀN")}, {Cancel, QStringLiteral("Đóng")}},
         false,
         true,
         kBlack},
        {QStringLiteral("state_3topupcancel"),
         {{Ok, QStringLiteral("NẠP TIỀN")}, {Cancel, QStringLiteral("Đóng")}},
         true,
         true,
         kBlack},
        {QStringLiteral("state_update"), {{Close, QStringLiteral("Cập nhật")}}, false, false, kRed},
        {QStringLiteral("state_updatecancel"),
         {{Ok, QStringLiteral("Cập nhật")}, {Cancel, QStringLiteral("Để sau")}},
         false,
         false,
         kRed},
    };
    return table;
}

// Compares the whole name, case included; null when there is no such state.
const StateSpec *findState(const QString &name)
{
    for (const StateSpec &s : stateTable())
        if (s.name == name)
            return &s;
    return nullptr;
}

// The link is returned without a parent. Until a state puts it into the tree the dialog has to
// free it, which its destructor does.
Label *makeLink(const QString &text)
{
    auto *l = new Label(text);
    l->setFontSize(17 * CData::ratio);
    l->setFontWeight(QStringLiteral("bold"));
    l->setColor(0x0B63C4);
    l->setUnderline(true);
    l->setTextAlign(QStringLiteral("center"));
    l->setButtonMode(true);
    return l;
}
} // namespace

Dialog::Dialog()
{
    const qreal r = CData::ratio;
    m_frame = newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0);
    m_frame->setGradientTo(0x2E211B);
    addChild(m_frame);

    titleLabel = newLabel2(m_title, 50, 24, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                           QStringLiteral("center"));
    titleLabel->setTop(0);
    titleLabel->setLeft(50 * r);
    titleLabel->setRight(50 * r);
    titleLabel->setMaxDisplayedLines(1);
    addChild(titleLabel);

    container = new Group;
    container->setTop(50 * r);
    container->setLeft(5 * r);
    container->setRight(5 * r);
    container->setBottom(5 * r);
    addChild(container);
    m_panel = newRect(0xF4F0EC, 0xFFFFFF, 0, 10, 10, 0, 0, 0, 0);
    m_panel->setGradientTo(0xE4DCD4);
    container->addChild(m_panel);

    vgroupContent = new VGroup;
    vgroupContent->setTop(0);
    vgroupContent->setLeft(0);
    vgroupContent->setRight(0);
    vgroupContent->setBottom(50 * r);
    vgroupContent->setPadding(20 * r);
    vgroupContent->setGap(20 * r);
    vgroupContent->setHorizontalAlign(QStringLiteral("justify"));
    vgroupContent->setClipContent(true);
    container->addChild(vgroupContent);

    lblMessage = new MobileAutoSizeLabel;
    lblMessage->baseFontSize = 18;
    lblMessage->setColor(kRed);
    // A screen width that is not known yet counts as 800 scaled pixels.
    const qreal screenW = CData::screenWidth > 0 ? CData::screenWidth : 800 * r;
    // The message may be as wide as the screen less 90, but between 300 and 560. At ratio 1 a
    // screen of 480 gives 390, one of 960 gives 560 and one of 360 gives 300.
    lblMessage->setMaxWidth(std::max<qreal>(300 * r, std::min<qreal>(560 * r, screenW - 90 * r)));
    vgroupContent->addChild(lblMessage);

    // Both links are made for every dialog but added to the content only by setCurrentState().
    reliefLink = makeLink(QStringLiteral("Nhận gói cứu trợ miễn phí"));
    reliefLink->onClick([this] { topup3_clickHandler(); }, this);
    inviteLink = makeLink(QStringLiteral("Mời bạn bè cùng chơi để nhận thêm Bảo"));
    inviteLink->onClick([this] { fbEvent_clickHandler(); }, this);

    m_buttonBar = new HGroup;
    m_buttonBar->setGap(14 * r);
    m_buttonBar->setPaddingLeft(16 * r);
    m_buttonBar->setPaddingRight(16 * r);
    m_buttonBar->setBottom(8 * r);
    m_buttonBar->setHorizontalCenter(0);
    container->addChild(m_buttonBar);
    // OK, cancel all and cancel go into this inner row, while the close button is placed next to
    // it in the bar itself.
    buttonRow = new HGroup;
    buttonRow->setGap(14 * r);
    m_buttonBar->addChild(buttonRow);

    okButton = makeButton(kOkCaption, 0x3C8D1F);
    okButton->onClick([this] { okButton_clickHandler(); }, this);
    cancelAllButton = makeButton(kCancelAllCaption, 0xA8432A);
    cancelAllButton->onClick([this] { cancelall_clickHandler(); }, this);
    cancelButton = makeButton(kCancelCaption, 0x8C6239);
    // Cancel button, close button and close icon share one handler, so listeners get "cancel" from
    // all three and cannot tell them apart.
    cancelButton->onClick([this] { close_clickHandler(); }, this);
    closeButton = makeButton(kCloseCaption, 0x3C8D1F);
    closeButton->onClick([this] { close_clickHandler(); }, this);

    closeIcon = DialogLook::closeIcon();
    closeIcon->onClick([this] { close_clickHandler(); }, this);
    addChild(closeIcon);

    setMinWidth(380 * r);
    if (CData::screenHeight > 0)
        setMaxHeight(CData::screenHeight - 10 * r);
    // Has to come last: it works on the buttons, the links, the row and the message label made
    // above. It also gives the dialog a valid state from the start.
    setCurrentState(QStringLiteral("state_error"));
}

// A part that has a parent is freed along with the tree, so deleting only those without one frees
// each part exactly once.
Dialog::~Dialog()
{
    // Parts that the state left out are not in the tree: free them here.
    for (DisplayObject *d : std::initializer_list<DisplayObject *>{okButton, cancelAllButton, cancelButton,
                                                                   closeButton, reliefLink, inviteLink})
        if (d && !d->parentItem())
            delete d;
}

MobileAutoSizeButton *Dialog::makeButton(const QString &caption, quint32 chrome)
{
    auto *b = new MobileAutoSizeButton(caption);
    b->setSize(124, 40);
    b->baseFontSize = 18;
    b->setFontWeight(QStringLiteral("bold"));
    b->setChromeColor(chrome);
    b->setTextColor(0xFFFFFF);
    b->setCornerRadius(8 * CData::ratio);
    return b;
}

const QStringList &Dialog::states()
{
    // Filled once from the state table, in its order, so a new row there appears here without
    // further work.
    static const QStringList names = [] {
        QStringList out;
        for (const StateSpec &s : stateTable())
            out << s.name;
        return out;
    }();
    return names;
}

bool Dialog::setCurrentState(const QString &state)
{
    const StateSpec *spec = findState(state);
    // An unknown name changes nothing: the dialog keeps the state it had, and the caller learns of
    // it by the result and a warning.
    if (!spec) {
        qWarning("Dialog: no state named %s", qPrintable(state));
        return false;
    }
    m_state = state;
    // All four are taken out first, so nothing of the former state remains and the new order
    // depends on the table alone.
    for (MobileAutoSizeButton *b : {okButton, cancelAllButton, cancelButton, closeButton})
        b->removeFromParent();
    int at = 0;
    for (const auto &[which, caption] : spec->buttons) {
        // Set by the switch and used below without a test, so a new Button value needs its own
        // case.
        MobileAutoSizeButton *b = nullptr;
        QString layoutCaption;
        switch (which) {
        case Ok:
            b = okButton;
            layoutCaption = kOkCaption;
            break;
        case CancelAll:
            b = cancelAllButton;
            layoutCaption = kCancelAllCaption;
            break;
        case Cancel:
            b = cancelButton;
            layoutCaption = kCancelCaption;
            break;
        case Close:
            b = closeButton;
            layoutCaption = kCloseCaption;
            break;
        }
        // The caption is written on every change of state. Otherwise the OK button would keep "Thử
        // lại" from state_retrycancel after a change to state_okcancel, whose empty caption stands
        // for "Đồng ý".
        b->setLabel(caption.isEmpty() ? layoutCaption : caption);
        // Only buttons in the inner row advance at. For state_invitecancel OK gets 0, cancel all 1
        // and cancel 2, which is the left to right order of the table.
        if (which == Close)
            m_buttonBar->addChild(b);
        else
            buttonRow->addChildAt(b, at++);
    }
    // With close as the sole button the inner row is empty; it is then taken out of the layout so
    // that it claims no place beside that button.
    buttonRow->setIncludeInLayout(at > 0);
    buttonRow->setVisible(at > 0);
    // Removed and added again so that the links follow the message in a fixed order, relief before
    // invitation, whatever the former state had.
    reliefLink->removeFromParent();
    inviteLink->removeFromParent();
    if (spec->relief)
        vgroupContent->addChild(reliefLink);
    if (spec->invite)
        vgroupContent->addChild(inviteLink);
    lblMessage->setColor(spec->messageColor);
    return true;
}

QList<MobileAutoSizeButton *> Dialog::visibleButtons() const
{
    QList<MobileAutoSizeButton *> out = childrenOf<MobileAutoSizeButton>(buttonRow);
    // Having a parent is what marks a button as part of the current state, as setCurrentState()
    // removes the others from the tree.
    if (closeButton->parentItem())
        out << closeButton;
    return out;
}

void Dialog::setTitle(const QString &title)
{
    m_title = title;
    titleLabel->setText(title);
}

void Dialog::setMessage(const QString &message)
{
    m_message = message;
    lblMessage->setText(message);
}

void Dialog::setMessageTextAlign(const QString &align)
{
    lblMessage->setTextAlign(align);
}

void Dialog::initialize()
{
    dialog_creationCompleteHandler();
}

// Applies the caption and width a caller chose for the OK button. They are read here and
// setCurrentState() writes its own caption, so they have to be set before this runs, and a later
// change of state replaces the caption.
void Dialog::dialog_creationCompleteHandler()
{
    // The current state has no OK button, so there is nothing to adjust.
    if (!okButton->parentItem())
        return;
    // An empty title keeps the state's caption, and a width of 0 or less keeps the one from
    // makeButton().
    if (!m_okTitle.isEmpty())
        okButton->setLabel(m_okTitle);
    if (m_okWidth > 0)
        okButton->setWidth(m_okWidth);
}

void Dialog::leaveWith(const QString &event)
{
    QPointer<Dialog> self(this);
    // The pop-up goes before the event, so a listener that opens another dialog does not find this
    // one still on the stack. Should the removal delete the dialog, the guard turns null and no
    // event is sent.
    CPopUp::removePopUp(this, false);
    if (self)
        dispatchEvent(event);
}

void Dialog::okButton_clickHandler()
{
    leaveWith(QStringLiteral("ok"));
}

void Dialog::close_clickHandler()
{
    leaveWith(QStringLiteral("cancel"));
}

void Dialog::cancelall_clickHandler()
{
    QPointer<Dialog> self(this);
    // Takes down the other pop-ups together with this one. Their own listeners get no event from
    // here; only this dialog reports "cancel_all".
    CPopUp::removeAllPopUp();
    if (self)
        dispatchEvent(QStringLiteral("cancel_all"));
}

void Dialog::topup3_clickHandler()
{
    // Stays up until onAnswer hides it, so each way out of this method has to reach onAnswer.
    V::showLoadingDialog();
    const QJsonObject body{
        {QStringLiteral("type"), kReliefPackage},
        {QStringLiteral("params"),
         QJsonObject{{QStringLiteral("type"), 2},
                     {QStringLiteral("account_id"), CData::userHandshakeData.value(QStringLiteral("uid"))}}}};
    // The answer can come after the dialog has gone, so the callback holds a guarded pointer
    // instead of this.
    QPointer<Dialog> self(this);
    // Shared by all copies of the callback, so that only the first call counts: if the send fails
    // and an answer still arrives, the player sees one result, not two.
    auto answered = std::make_shared<bool>(false);
    AnswerCallback onAnswer = [self, answered](const QJsonObject &answer) {
        if (*answered)
            return;
        *answered = true;
        V::hideLoadingDialog();
        const QJsonValue data = answer.value(QStringLiteral("data"));
        // Success takes an object in "data" whose "status" is the boolean true. Another type, such
        // as the number 1, reads as false, and so does the empty answer passed in when nothing
        // could be sent.
        if (data.isObject() && data.toObject().value(QStringLiteral("status")).toBool()) {
            showInfoDialog(nullptr, data.toObject().value(QStringLiteral("msg")).toString());
            // Closing goes through the usual handler, so a successful claim also gives the
            // listeners "cancel". After a failure the dialog stays open and the link can be tapped
            // again.
            if (self)
                self->close_clickHandler();
        } else {
            showErrorDialog(
                nullptr,
                QStringLiteral("Nhận gói cứu trợ không thành công\n\nQuý khách vui lòng thử lại sau!"));
        }
    };
    // Without a server link the claim fails at once.
    if (!ServerLink::send(QStringLiteral("game event"), body,
                          [onAnswer](const QJsonValue &answer) { onAnswer(answer.toObject()); }))
        onAnswer({});
}

void Dialog::fbEvent_clickHandler()
{
    // This dialog leaves first, with its "cancel" event, so what opens next does not lie on top of
    // it.
    close_clickHandler();
    const QJsonValue fb = CData::userInfo.toObject().value(QStringLiteral("facebook_id"));
    // A missing id, null and an empty string count as not linked. A value of another type counts
    // as linked, even the number 0.
    const bool hasFacebook = !(fb.isUndefined() || fb.isNull() || (fb.isString() && fb.toString().isEmpty()));
    if (!hasFacebook) {
        SocialInvitation *social = SocialInvitation::instance();
        // Without native support the tap does no more than close the dialog.
        if (!social->isNativeSupported())
            return;
        // The outcome may arrive long after this dialog has closed, so the callback captures
        // nothing and uses static helpers alone.
        social->openInvitation([](bool sent) {
            if (sent) {
                Dialog *d = make(QStringLiteral("state_information"),
                                 QStringLiteral("Đã gửi lời mời thành công!"), QStringLiteral("Thông báo"));
                show(d, nullptr, {});
            } else {
                showErrorDialog(
                    nullptr, QStringLiteral("Gửi lời mời không thành công\nQuý khách vui lòng thử lại sau!"));
            }
        });
        return;
    }
    // The factory may be unset or return null; then the information dialog below is the only thing
    // to open. Otherwise it is added after the invitation view.
    if (makeFacebookFriendsInvite)
        if (DisplayObject *invite = makeFacebookFriendsInvite())
            CPopUp::addAndShowPopUp(invite);
    showInfoDialog(nullptr, CData::fbEvent.value(QStringLiteral("info")).toString(),
                   QStringLiteral("Thông báo"), QStringLiteral("left"));
}

Dialog *Dialog::make(const QString &state, const QString &message, const QString &title)
{
    auto *d = new Dialog;
    // The result is not looked at: with an unknown name the dialog keeps state_error from its
    // constructor and is still usable, with a close button.
    d->setCurrentState(state);
    d->setMessage(message);
    d->setTitle(title);
    return d;
}

void Dialog::listen(Dialog *d, Callback onOk, Callback onCancel)
{
    // An empty callback adds no listener, so its event passes without effect.
    if (onOk)
        d->addEventListener(QStringLiteral("ok"), [onOk](StageEvent &) { onOk(); });
    if (onCancel) {
        // Both events lead to the same callback, so a caller need not know in which way the dialog
        // was left. "cancel_all" is not among them and has to be listened for separately.
        d->addEventListener(QStringLiteral("cancel"), [onCancel](StageEvent &) { onCancel(); });
        d->addEventListener(QStringLiteral("close"), [onCancel](StageEvent &) { onCancel(); });
    }
}

Dialog *Dialog::show(Dialog *d, DisplayObject *parent, Callback afterShown)
{
    CPopUp::addAndShowPopUp(d, parent, true);
    // The stack may not have kept the dialog, and then the result is null. The pointer is only
    // compared here, and the test is made before afterShown runs, since that callback may itself
    // change the stack.
    Dialog *shown = CPopUp::isOnStack(d) ? d : nullptr;
    // Called whether or not the dialog is on the stack.
    if (afterShown)
        afterShown();
    return shown;
}

void Dialog::showRetryDialog(DisplayObject *parent, const QString &message, Callback onOk, Callback onCancel,
                             const QString &title, Callback afterShown)
{
    Dialog *d = make(QStringLiteral("state_retrycancel"), message, title);
    // The listeners are attached before the dialog is shown, so an early tap or close cannot be
    // missed. The other helpers keep the same order.
    listen(d, std::move(onOk), std::move(onCancel));
    show(d, parent, std::move(afterShown));
}

Dialog *Dialog::showOkCancelDialog(DisplayObject *parent, const QString &message, Callback onOk, Callback onCancel,
                                   const QString &title, Callback afterShown)
{
    Dialog *d = make(QStringLiteral("state_okcancel"), message, title);
    listen(d, std::move(onOk), std::move(onCancel));
    // Hands the dialog back so that the caller can work with it while it is open; null when it did
    // not stay on the stack.
    return show(d, parent, std::move(afterShown));
}

void Dialog::showSetupCancelDialog(DisplayObject *parent, const QString &message, Callback onOk,
                                   Callback onCancel, const QString &title, Callback afterShown)
{
    Dialog *d = make(QStringLiteral("state_setupcancel"), message, title);
    listen(d, std::move(onOk), std::move(onCancel));
    show(d, parent, std::move(afterShown));
}

void Dialog::showCommandAndCancelDialog(DisplayObject *parent, const QString &message,
                                        const QString &okCaption, qreal okWidth, Callback onOk,
                                        Callback onCancel, const QString &title, Callback afterShown)
{
    Dialog *d = make(QStringLiteral("state_okcancel"), message, title);
    // Caption and width must be set before show(), because they take effect only when the dialog
    // is initialized. Until then the button carries the caption of state_okcancel.
    d->setOkTitle(okCaption);
    d->setOkWidth(okWidth);
    listen(d, std::move(onOk), std::move(onCancel));
    show(d, parent, std::move(afterShown));
}

void Dialog::showErrorDialog(DisplayObject *parent, const QString &message, const QString &title,
                             Callback onClose)
{
    Dialog *d = make(QStringLiteral("state_error"), message, title);
    // This state has no OK button, so onClose is attached as the cancel callback; the close button
    // and the close icon both reach it.
    listen(d, {}, std::move(onClose));
    show(d, parent, {});
}

void Dialog::showInfoDialog(DisplayObject *parent, const QString &message, const QString &title,
                            const QString &textAlign, Callback onClose)
{
    Dialog *d = make(QStringLiteral("state_information"), message, title);
    // Alignment belongs to the message label and not to the state, so it is set for each dialog
    // separately.
    d->setMessageTextAlign(textAlign);
    listen(d, {}, std::move(onClose));
    show(d, parent, {});
}
