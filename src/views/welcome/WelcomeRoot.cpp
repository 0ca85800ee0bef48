/*
 * Draws the splash layer and switches its spinner and status text on and off together. The layout
 * is computed once in the constructor from the screen size in CData, which must be set beforehand.
 * After cleanup the child pointers are null, and the public methods test them, so late calls from
 * the welcome screen do nothing.
 */
#include "views/welcome/WelcomeRoot.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "Language.h"
#include "components/BorderedLabel.h"
#include "components/BusyIndicator.h"
#include "support/JsonTruth.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"

namespace {
const QString DEFAULT_TEXT = QStringLiteral("Vui lòng chờ trong giây lát...");
}

WelcomeRoot::WelcomeRoot()
{
    const qreal r = CData::ratio;
    const qreal w = CData::screenWidth;
    const qreal h = CData::screenHeight;

    bgImage = newImage(Assets::getTexture(SPLASH));
    bgImage->setPos(0, 0);
    bgImage->setSize(w, h);
    addChild(bgImage);

    indicator = new BusyIndicator;
    indicator->setSize(60 * r, 60 * r);
    // The spinner covers the strip from 100 to 40 units above the bottom edge and the text starts
    // at 50, so their boxes overlap by 10 units.
    indicator->setPos((w - 60 * r) / 2, h - 100 * r);
    indicator->setVisible(false);
    addChild(indicator);

    indicatorText = new BorderedLabel(DEFAULT_TEXT, 20 * r, QStringLiteral("normal"), 0xFFFFFF, 0xFFFF00, 0.3, 6,
                                      0x000000, 1);
    indicatorText->setWidth(420 * r);
    indicatorText->setPos((w - 420 * r) / 2, h - 50 * r);
    indicatorText->setVisible(false);
    addChild(indicatorText);

    showContact();
    addEventListener(QStringLiteral("cleanup"), [this](StageEvent &) { cleanupHandler(); });
}

void WelcomeRoot::showIndicator(const QString &text)
{
    // Both indicator pointers are set in the constructor and cleared together in cleanupHandler,
    // so testing one covers the other.
    if (!indicatorText)
        return;
    indicatorText->setText(text);
    indicator->setVisible(true);
    indicatorText->setVisible(true);
}

void WelcomeRoot::hideIndicator()
{
    if (!indicatorText)
        return;
    indicator->setVisible(false);
    indicatorText->setVisible(false);
}

bool WelcomeRoot::isIndicatorShown() const
{
    return indicatorText && indicatorText->isVisible();
}

QString WelcomeRoot::indicatorTextShown() const
{
    return isIndicatorShown() ? indicatorText->label->text() : QString();
}

void WelcomeRoot::changeBackgroundImage(const QPixmap &picture)
{
    if (bgImage)
        bgImage->setSource(picture);
}

void WelcomeRoot::showContact()
{
    // Can be called repeatedly: an existing label ends it, and a null bgImage means that cleanup
    // has already run. While the configuration lacks the flag nothing is remembered, so a later
    // call can still add the label.
    if (contactText || !bgImage || !JsonTruth::isTruthy(Config::REMOTE_CONFIG.value(QLatin1String("show_fan_page"))))
        return;
    const qreal r = CData::ratio;
    auto *label = new BorderedLabel(QStringLiteral("Hỗ trợ FB: ") + Language::APP_FB_PAGE_NAME, 18 * r,
                                    QStringLiteral("normal"), 0xFFFFFF, 0x000000, 0.7, 3, 0x000000, 1);
    label->setWidth(230 * r);
    label->label->setMaxDisplayedLines(1);
    // With a width of 230 and a left edge 260 units from the right, a margin of 30 remains.
    label->setPos(CData::screenWidth - 260 * r, CData::screenHeight - 44 * r);
    label->setButtonMode(true);
    // The inner text takes no mouse events of its own, so a press on it counts as a click on the
    // whole label.
    label->setMouseChildren(false);
    label->onClick([] { Common::callFanPage(); }, this);
    contactText = label;
    addChild(label);
}

void WelcomeRoot::cleanupHandler()
{
    removeEventListeners(QStringLiteral("cleanup"));
    if (contactText)
        contactText->removeEventListeners(QStringLiteral("click"));
    if (bgImage)
        bgImage->clearSource();
    for (DisplayObject *child : displayChildren()) {
        removeChild(child);
        child->deleteLater();
    }
    // The children are only scheduled for deletion here, so the raw pointers have to be cleared by
    // hand before anything tests them again.
    bgImage = nullptr;
    indicator = nullptr;
    indicatorText = nullptr;
    contactText.clear();
}
