#include "views/table/UserPlaying.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

UserPlaying::UserPlaying()
{
    const qreal r = CData::ratio;
    setSize(100 * r, 120 * r);
    userAvatar = new Picture(Assets::getTexture(QStringLiteral("avatar")));
    userAvatar->setSize(70 * r, 70 * r);
    userAvatar->setHorizontalCenter(0);
    userAvatar->setTop(0);
    addChild(userAvatar);
    userName = newLabel2(QString(), 0, 14, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                         QStringLiteral("center"));
    userName->setMaxDisplayedLines(1);
    userName->setLeft(0);
    userName->setRight(0);
    userName->setTop(72 * r);
    addChild(userName);
    userCoin = newLabel2(QString(), 0, 13, QStringLiteral("bold"), 0xFFD34D, QStringLiteral("middle"),
                         QStringLiteral("center"));
    userCoin->setLeft(0);
    userCoin->setRight(0);
    userCoin->setTop(94 * r);
    addChild(userCoin);
    setVisible(false);
}

void UserPlaying::renderInfo(const QJsonObject &record)
{
    m_accountId = record.value(QStringLiteral("id")).toString();
    userName->setText(record.value(QStringLiteral("n")).toString());
    setUserCoinText(Common::formatVND(record.value(QStringLiteral("c"))));
    setUserAvatarUrl(record.value(QStringLiteral("av")).toString());
    setVisible(true);
}

void UserPlaying::setInVisible()
{
    m_accountId.clear();
    setVisible(false);
}

void UserPlaying::setUserCoinText(const QString &text)
{
    userCoin->setText(text);
}

void UserPlaying::setUserAvatarUrl(const QString &url)
{
    if (url == m_avatarUrl)
        return;
    m_avatarUrl = url;
    if (url.isEmpty())
        userAvatar->setSource(Assets::getTexture(QStringLiteral("avatar")));
    else
        Assets::ImageLoaderWithUrl(url, userAvatar);
}

void UserPlaying::stopUserWaitingTimer()
{
    // The seat clock comes with the seat widget.
}

void UserPlaying::removeTimerCompletedEvent(int listener)
{
    if (listener > 0)
        removeEventListener(listener);
}
