#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>
#include <functional>

class Box;
class HGroup;
class Label;
class MobileAutoSizeButton;
class MobileAutoSizeLabel;
class MobileImageButton;
class VGroup;

// The app's message box: a title, a message and a row of buttons chosen by a
// named state. Its own buttons take it off the pop-up stack without notice and
// then raise "ok", "cancel" or "cancel_all"; a removal by the stack raises
// "close". Each dialog is shown once.
class Dialog : public BasicGroup
{
    Q_OBJECT
  public:
    using Callback = std::function<void()>;
    using AnswerCallback = std::function<void(const QJsonObject &answer)>;

    Dialog();
    ~Dialog() override;

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setMessage(const QString &message);
    QString message() const { return m_message; }
    // Caption and width (pixels) for the OK button, applied at creation.
    void setOkTitle(const QString &caption) { m_okTitle = caption; }
    void setOkWidth(qreal width) { m_okWidth = width; }
    // One of states(); unknown names are refused.
    bool setCurrentState(const QString &state);
    QString currentState() const { return m_state; }
    static const QStringList &states();
    void setMessageTextAlign(const QString &align);

    static void showRetryDialog(DisplayObject *parent, const QString &message, Callback onOk,
                                Callback onCancel, const QString &title = QStringLiteral("Thông báo"),
                                Callback afterShown = {});
    // Returns the dialog shown (null without a stage to show it on).
    static Dialog *showOkCancelDialog(DisplayObject *parent, const QString &message, Callback onOk, Callback onCancel,
                                      const QString &title = QStringLiteral("Thông báo"), Callback afterShown = {});
    static void showSetupCancelDialog(DisplayObject *parent, const QString &message, Callback onOk,
                                      Callback onCancel, const QString &title = QStringLiteral("Thông báo"),
                                      Callback afterShown = {});
    static void showCommandAndCancelDialog(DisplayObject *parent, const QString &message,
                                           const QString &okCaption, qreal okWidth, Callback onOk,
                                           Callback onCancel,
                                           const QString &title = QStringLiteral("Thông báo"),
                                           Callback afterShown = {});
    static void showErrorDialog(DisplayObject *parent, const QString &message,
                                const QString &title = QStringLiteral("Thông báo"), Callback onClose = {});
    static void showInfoDialog(DisplayObject *parent, const QString &message,
                               const QString &title = QStringLiteral("Thông báo"),
                               const QString &textAlign = QStringLiteral("left"), Callback onClose = {});

    // Button actions.
    void okButton_clickHandler();
    void close_clickHandler();
    void cancelall_clickHandler();
    void topup3_clickHandler();
    void fbEvent_clickHandler();

    // Makes the social-network friends pop-up for the invite link (its tab
    // alone); set by the social screens.
    static inline std::function<DisplayObject *()> makeFacebookFriendsInvite;

    MobileImageButton *closeIcon = nullptr;
    Label *titleLabel = nullptr;
    Group *container = nullptr;
    VGroup *vgroupContent = nullptr;
    MobileAutoSizeLabel *lblMessage = nullptr;
    Label *reliefLink = nullptr;
    Label *inviteLink = nullptr;
    HGroup *buttonRow = nullptr;
    MobileAutoSizeButton *okButton = nullptr;
    MobileAutoSizeButton *cancelAllButton = nullptr;
    MobileAutoSizeButton *cancelButton = nullptr;
    MobileAutoSizeButton *closeButton = nullptr;

    // The buttons showing now, left to right.
    QList<MobileAutoSizeButton *> visibleButtons() const;

  protected:
    void initialize() override;

  private:
    static Dialog *make(const QString &state, const QString &message, const QString &title);
    static void listen(Dialog *d, Callback onOk, Callback onCancel);
    static Dialog *show(Dialog *d, DisplayObject *parent, Callback afterShown);
    MobileAutoSizeButton *makeButton(const QString &caption, quint32 chrome);
    void leaveWith(const QString &event);
    void dialog_creationCompleteHandler();

    QString m_title = QStringLiteral("Thông báo");
    QString m_message;
    QString m_okTitle;
    qreal m_okWidth = 0;
    QString m_state;
    Box *m_frame = nullptr;
    Box *m_panel = nullptr;
    HGroup *m_buttonBar = nullptr;
};
