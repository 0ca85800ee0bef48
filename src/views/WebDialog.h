#pragma once

#include "views/base/BasicGroup.h"

#include <QUrl>
#include <optional>

class Box;
class Label;
class MobileAutoSizeButton;
class MobileAutoSizeLabel;
class WebPageView;

// One web page, or one HTML text, in a full-screen pop-up under a title,
// with a close button. Every navigation to an address naming "sms" is
// stopped and counts as an SMS link: at most one in 5 s, and only an "sms:"
// address goes on to the messaging app; no other address leaves the app. The page turns into a still picture
// while another pop-up lies above it ("web_view_freeze" / "web_view_unfreeze").
// Its close button takes it off the pop-up stack with "close", then raises
// "cancel".
class WebDialog : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qint64 SMS_INTERVAL_MS = 5000;

    WebDialog();

    // "state_information" is the only state.
    bool setCurrentState(const QString &state);
    QString currentState() const { return QStringLiteral("state_information"); }
    void setTitle(const QString &title);
    QString title() const { return _title; }
    void setUrl(const QString &url);
    QString url() const { return _url; }
    // Shown instead of the address when not empty.
    void setMessage(const QString &html);
    QString message() const { return _message; }

    // The guard run on each location-changing (and, until the first SMS
    // passes, location-changed) notice; true lets the navigation go on.
    bool guardLocation(const QUrl &url);
    bool isListeningToLocationChanged() const { return m_listenChanged; }
    bool hasLoaded() const { return m_loaded; }
    bool hasFailed() const { return m_failed; }

    void closeButton_clickHandler();

    MobileAutoSizeLabel *titleLabel = nullptr;
    Group *container = nullptr;
    WebPageView *lblMessage = nullptr;
    MobileAutoSizeButton *closeButton = nullptr;
    // Stands in for the page when it cannot be loaded.
    Label *failureLabel = nullptr;

signals:
    // The page has loaded (true) or could not be loaded (false).
    void loadFinished(bool ok);

protected:
    void initialize() override;

private:
    void load();
    void pageLoaded();
    void pageFailed(const QString &reason);

    QString _title = QStringLiteral("Thông báo");
    QString _url;
    QString _message;
    // Time of the last SMS let through; none yet in this dialog.
    std::optional<qint64> lastSMSClick;
    // The page the dialog loads itself.
    QUrl m_ownAddress;
    bool m_listenChanged = true;
    bool m_loaded = false;
    bool m_failed = false;
    Box *m_background = nullptr;
    Box *m_panel = nullptr;
};
