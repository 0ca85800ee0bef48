/*
 * Builds one row of the games list from a JSON entry and launches the game or offers its
 * installation. The constructor lays out picture, title and description, and adds a button only
 * for a published entry. The button's click goes to playOrInstall(), which opens either the
 * installed app or, after a dialog, the store address, and then exits this app. cleanup() lets go
 * of the picture and disconnects the button.
 */
#include "views/menu/GameMenuItem.h"

#include "Assets.h"
#include "CData.h"
#include "components/BorderedLabel.h"
#include "platform/AppLauncher.h"
#include "platform/ExternalUrl.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGames, "keldora.games")

namespace {
constexpr qreal kRowWidth = 400 - 4;
constexpr qreal kRowHeight = 80;
constexpr qreal kPicture = 80;

// A missing key or a value that is no string gives an empty string.
QString text(const QJsonObject &entry, const char *key)
{
    return entry.value(QLatin1String(key)).toString();
}
} // namespace

GameMenuItem::GameMenuItem(const QJsonObject &entry) : m_entry(entry)
{
    const qreal r = CData::ratio;
    setSize(kRowWidth * r, kRowHeight * r);

    // The packaged picture goes in first, so the row has an image even when the entry names no
    // avatar.
    picture = newBitmapImage(Assets::getTexture(QStringLiteral("avatar")), kPicture, kPicture);
    picture->setSmooth(true);
    picture->setPos(5 * r, 0);
    addChild(picture);
    const QString avatar = text(entry, "avatar");
    if (!avatar.isEmpty())
        Assets::ImageLoaderWithUrl(avatar, picture);

    titleLabel = newLabel2(text(entry, "name"), 30, 22, QStringLiteral("bold"), 0x0000FF, QStringLiteral("middle"),
                           QStringLiteral("left"));
    titleLabel->setMaxDisplayedLines(1);
    // At ratio 1 this is 396 - 160 = 236.
    titleLabel->setWidth((kRowWidth - 2 * kPicture) * r);
    titleLabel->setPos(90 * r, 0);
    addChild(titleLabel);

    const bool published = entry.value(QStringLiteral("published")).toBool();
    // An unpublished entry shows the "coming soon" text and gets no button.
    descriptionLabel = newLabel2(published ? text(entry, "desc") : QStringLiteral("Sắp ra mắt"), 50, 20,
                                 QStringLiteral("normal"), 0x000000, QStringLiteral("middle"), QStringLiteral("left"));
    descriptionLabel->setWidth((kRowWidth - 180) * r);
    descriptionLabel->setMaxDisplayedLines(2);
    descriptionLabel->setPos(90 * r, 30 * r);
    addChild(descriptionLabel);

    if (published) {
        const bool installed = isInstalled(entry);
        button = new BorderedLabel(installed ? QStringLiteral("Chơi Ngay") : QStringLiteral("Cài Đặt"), 22 * r,
                                   QStringLiteral("normal"), 0xFFFFFF, 0xF77502, 1, 3, 0xFFFFFF, 0);
        button->label->setMaxDisplayedLines(2);
        button->setSize(70 * r, 60 * r);
        // Leaves 6 units free at the right edge: at ratio 1 the button starts at 396 - 70 - 6 =
        // 320.
        button->setPos(width() - 70 * r - 6 * r, 10 * r);
        button->setButtonMode(true);
        button->setHitWholeBox(true);
        button->setMouseChildren(false);
        button->onClick([this] { playOrInstall(); }, this);
        addChild(button);
        // Replaces the text set above now that the installed state is known.
        descriptionLabel->setText(installed ? text(entry, "desc_installed") : text(entry, "desc"));
    }
}

// False also when the entry yields no usable app address, so such a game is offered for
// installation.
bool GameMenuItem::isInstalled(const QJsonObject &entry)
{
    const auto address = ExternalUrl::appAddress(text(entry, "url_scheme"));
    return address && AppLauncher::instance()->canOpenUrl(*address);
}

void GameMenuItem::playOrInstall()
{
    // Checked again at the click, because the game may have been installed or removed since the
    // row was built; the caption still shows the earlier state.
    if (isInstalled(m_entry)) {
        // isInstalled() passed the same text through appAddress.
        AppLauncher::instance()->openUrl(*ExternalUrl::appAddress(text(m_entry, "url_scheme")));
        AppLauncher::instance()->exitApp();
        return;
    }
    // The dialog's callback gets its own copy and does not capture the row, which may be gone by
    // the time the user answers.
    const QJsonObject entry = m_entry;
    Dialog::showSetupCancelDialog(nullptr, text(entry, "detail"), [entry] {
        const auto store = ExternalUrl::webAddress(text(entry, "store_url"));
        // Without a web address the app neither opens anything nor exits; the log entry is the
        // only trace.
        if (!store) {
            qCWarning(lcGames) << "store address of" << text(entry, "name") << "is not a web address; not opened";
            return;
        }
        AppLauncher::instance()->openUrl(*store);
        AppLauncher::instance()->exitApp();
    }, {});
}

// A second call does no harm: the picture pointer is reset to null, and the button stays in the
// row with its click listeners removed, so it no longer reaches playOrInstall().
void GameMenuItem::cleanup()
{
    if (picture) {
        // The packaged placeholder is shared: only this row's reference goes.
        picture->clearSource();
        removeChild(picture);
        delete picture;
        picture = nullptr;
    }
    if (button)
        button->removeEventListeners(QStringLiteral("click"));
}
