/*
 * Builds the avatar and separators of a player's row and, with opensProfile, opens the profile on
 * a tap. The avatar starts empty; reloadAvatar fills it from info, and the profile is handed a
 * callback that runs it again, so info must hold the record before either is used.
 */
#include "components/PeopleRow.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "views/stage/Box.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/user/UserProfile.h"

#include <QPointer>

PeopleRow::PeopleRow(qreal width, qreal avatarBaseSize, bool opensProfile)
{
    const qreal r = CData::ratio;
    setWidth(width);
    // Drawing skips the parts of a row outside the view at once.
    setClipContent(true);
    setHitWholeBox(true);
    setButtonMode(opensProfile);
    // The picture comes with the record (reloadAvatar).
    m_avatar = newImage(QPixmap(), avatarBaseSize, avatarBaseSize);
    m_avatar->setLeft(4 * r);
    m_avatar->setVerticalCenter(0);
    m_avatar->setMouseEnabled(false);
    addChild(m_avatar);
    m_darkLine = newHairline(0x000000, 1, 5 * r);
    m_lightLine = newHairline(0xFFFFFF, 0, 5 * r);
    addChild(m_darkLine);
    addChild(m_lightLine);
    if (opensProfile)
        onClick([this] { openProfile(); }, this);
}

void PeopleRow::setRowHeight(qreal height)
{
    setHeight(height);
    // Changing useSeperator has no effect on the lines until this runs again.
    m_darkLine->setVisible(useSeperator);
    m_lightLine->setVisible(useSeperator);
}

bool PeopleRow::separatorsShown() const
{
    // Asks relative to the row, so a hidden row or parent does not turn the answer to false.
    return m_darkLine->isVisibleTo(this) && m_lightLine->isVisibleTo(this);
}

void PeopleRow::keepClick(StageEvent &event)
{
    event.stopPropagation();
}

void PeopleRow::reloadAvatar()
{
    const QString url = info.value(QLatin1String("a")).toString();
    if (!url.isEmpty() && Assets::isAvatarBlocked(url)) {
        m_avatar->setSource(Assets::getTexture(QStringLiteral("avatar_blocked")));
        return;
    }
    // Set first, so the row does not show the former picture while the new one loads.
    m_avatar->setSource(Assets::getTexture(QStringLiteral("avatar")));
    if (!url.isEmpty())
        Assets::ImageLoaderWithUrl2(url, m_avatar);
}

void PeopleRow::openProfile()
{
    auto *profile = new UserProfile;
    profile->userInfo = QJsonObject{{QStringLiteral("id"), info.value(QLatin1String("id"))}};
    // The row may be deleted while the profile is open; the guarded pointer then turns null and
    // the callback does nothing.
    const QPointer<PeopleRow> self(this);
    profile->avatarBlockCallBack = [self](const QString &) {
        if (self)
            self->reloadAvatar();
    };
    CPopUp::addAndShowPopUp(profile);
}
