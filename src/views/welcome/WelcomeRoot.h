#pragma once

#include "base/BaseView.h"

#include <QPixmap>
#include <QPointer>

class BorderedLabel;
class BusyIndicator;
class Picture;

// The welcome screen's splash layer: the splash picture over the whole
// screen, the busy spinner and status text near the bottom, and the
// fan-page contact label in the bottom right corner once the remote
// configuration offers it.
class WelcomeRoot : public BaseView
{
    Q_OBJECT
public:
    static inline const QString SPLASH = QStringLiteral("splash");
    static inline const QString SPLASH_LOGIN = QStringLiteral("splash_login");

    WelcomeRoot();

    void showIndicator(const QString &text);
    void hideIndicator();
    void changeBackgroundImage(const QPixmap &picture);
    // Adds the contact label when the remote configuration's show_fan_page
    // is set and the label is not there yet.
    void showContact();
    bool isIndicatorShown() const;
    QString indicatorTextShown() const;

    Picture *bgImage = nullptr;
    BusyIndicator *indicator = nullptr;
    BorderedLabel *indicatorText = nullptr;
    QPointer<BorderedLabel> contactText;

private:
    void cleanupHandler();
};
