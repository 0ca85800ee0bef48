/*
 * Shows a pop-up with the player's VIP status lines above a picture fetched from the content host.
 * openForPlayer goes through openWithAccountInfo, which asks the server for the account record,
 * checks the reply and hands its info object to a factory, so other pop-ups can be built from the
 * same request. The constructor lays out the record it is given and does not read it again later.
 */
#include "views/vip/UserVipInfo.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Language.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"
#include "views/vip/VipStatus.h"

namespace {
constexpr qreal kWidth = 517;
constexpr qreal kHeight = 484;
constexpr qreal kLinesTop = 60;
constexpr qreal kLineHeight = 16;
constexpr qreal kPictureWidth = 486;
constexpr qreal kPictureHeight = 284;
} // namespace

QString UserVipInfo::tablePictureUrl()
{
    return QStringLiteral("http://") + Language::CONTENT_HOST + QStringLiteral("/images/vip-table.jpg");
}

// The group comes back without a parent, so the caller has to place it and add it to a form.
// noProtection is the wording for a player without kick protection, which differs between pop-ups.
VGroup *UserVipInfo::statusLines(const QJsonObject &info, const QString &noProtection)
{
    const qreal r = CData::ratio;
    auto *group = new VGroup;
    group->setGap(4 * r);
    for (const QString &line : VipStatus::lines(info, noProtection))
        group->addChild(newStaticLabel(line, kLineHeight, 14, QStringLiteral("normal"), 0x000000));
    return group;
}

UserVipInfo::UserVipInfo(const QJsonObject &infoRecord) : info(infoRecord)
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, kHeight * r);
    renderBasic(QStringLiteral("VIP - ") + Language::APP_NAME, this);

    lines = statusLines(info, VipStatus::NO_PROTECTION_INFO);
    lines->setPos(20 * r, kLinesTop * r);
    addChild(lines);

    tablePicture = new Picture;
    tablePicture->setSmooth(true);
    tablePicture->setSize(kPictureWidth * r, kPictureHeight * r);
    // The top leaves room for four lines of 16 with a gap of 4 each, plus 8: 60 + 4 * 20 + 8 = 148
    // base units. A fifth status line would run into the picture unless the 4 here grows with it.
    tablePicture->setPos((kWidth - kPictureWidth) / 2 * r, (kLinesTop + 4 * (kLineHeight + 4) + 8) * r);
    addChild(tablePicture);
    Assets::ImageLoaderWithUrl(tablePictureUrl(), tablePicture);

    closeButton = newButton(QStringLiteral("Đóng"), 24, 200, 40);
    closeButton->setHorizontalCenter(0);
    closeButton->setBottom(5 * r);
    closeButton->onClick([this] { buttonCancel_clickHandler(); }, this);
    addChild(closeButton);

    addEventListener(
        QStringLiteral("close"), [this](StageEvent &) { tablePicture->clearSource(); }, this);
}

void UserVipInfo::openWithAccountInfo(std::function<BasicForm *(const QJsonObject &info)> make)
{
    // The callback keeps its own copy of make, because the reply arrives after this function has
    // returned.
    ServerLink::send(EventBodies::accountInfo(CData::userHandshakeData.value(QLatin1String("uid"))),
                     [make](const QJsonValue &reply) {
                         const QJsonObject data = reply.toObject().value(QLatin1String("data")).toObject();
                         if (!JsonTruth::isTruthy(data.value(QLatin1String("status")))) {
                             Dialog::showErrorDialog(nullptr, QStringLiteral("Vui lòng thử lại sau!"));
                             return;
                         }
                         // A reply without an info object still reaches make, as an empty record.
                         CPopUp::addAndShowPopUp(make(data.value(QLatin1String("info")).toObject()));
                     });
}

void UserVipInfo::openForPlayer()
{
    openWithAccountInfo([](const QJsonObject &info) { return new UserVipInfo(info); });
}
