/*
 * Builds one inbox message as a row of pictures and a coloured text box, on the right for the
 * player's own messages and on the left for the operator's. The constructor picks the side and
 * starts the build. A message with a picture waits for its bytes first, because the text and its
 * width depend on whether the picture decodes. Both builders end in complete(), which may
 * therefore run inside the constructor or later from a load's callback.
 */
#include "components/InboxItem.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "platform/AppLauncher.h"
#include "platform/ExternalUrl.h"
#include "support/JsonRead.h"
#include "views/ImageViewer.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcInboxItem, "keldora.inbox")

namespace {

constexpr qreal kGap = 4;
constexpr qreal kTextInset = 4;
constexpr qreal kOperatorInset = 4;
constexpr qreal kRowMargin = 8;
constexpr qreal kBoxMargin = 6;

// A missing or non-integer value reads as 0, so a record without from is the operator's, one
// without type gets the coin icon and one without is_url is plain text.
qint64 integerOf(const QJsonObject &item, const char *key)
{
    return JsonRead::integer(item.value(QLatin1String(key))).value_or(0);
}

} // namespace

InboxItem::InboxItem(const QJsonObject &item, qreal columnWidth)
    : item(item), m_columnWidth(columnWidth), m_own(integerOf(item, "from") == 1)
{
    const qreal r = CData::ratio;
    setGap(kGap * r);
    setVerticalAlign(QStringLiteral("bottom"));
    setWidth(std::max<qreal>(0, columnWidth - kRowMargin * r));
    if (m_own) {
        setHorizontalAlign(QStringLiteral("right"));
        // Set before the build starts, because addTextBox may run at once and takes this width off
        // the text's limit.
        m_sideWidth = AVATAR_SIZE * r;
        buildOwn(textOf(item));
    } else {
        setHorizontalAlign(QStringLiteral("left"));
        setPaddingLeft(kOperatorInset * r);
        m_sideWidth = iconOf(item).isEmpty() ? 0 : ICON_SIZE * r;
        buildOperator(textOf(item));
    }
}

QString InboxItem::textOf(const QJsonObject &item)
{
    const QString message = JsonRead::text(item.value(QLatin1String("message")));
    const QString time = JsonRead::text(item.value(QLatin1String("time_vn")));
    return message.isEmpty() ? time : message + QStringLiteral(" - ") + time;
}

QString InboxItem::iconOf(const QJsonObject &item)
{
    switch (integerOf(item, "type")) {
    case 0:
    case 2:
        return QStringLiteral("icon_cskh_coin");
    case 1:
    case -1:
        return QStringLiteral("icon_cskh_avatar");
    default:
        return QString();
    }
}

void InboxItem::buildOwn(const QString &text)
{
    const QString attached = JsonRead::text(item.value(QLatin1String("feedback_image")));
    // Runs last for an own message, so the children end up in the order picture, text box, avatar.
    // It uses this directly, so the load callback must check self before calling it.
    const auto finish = [this](const QString &shown) {
        addTextBox(shown, false);
        const QString avatarUrl = JsonRead::text(item.value(QLatin1String("account_avatar")));
        m_avatar =
            BasicGroup::newImage(avatarUrl.isEmpty() ? Assets::getTexture(QStringLiteral("avatar_default")) : QPixmap(),
                                 AVATAR_SIZE, AVATAR_SIZE);
        addChild(m_avatar);
        // A failed load leaves the place empty.
        if (!avatarUrl.isEmpty())
            Assets::ImageLoaderWithUrl2(avatarUrl, m_avatar);
        complete();
    };
    // With nothing to load, the row is finished inside the constructor, before a caller can
    // connect to completed; m_complete keeps that on record.
    if (attached.isEmpty()) {
        finish(text);
        return;
    }
    // The load can answer after the row is deleted; the guarded pointer then reads null and the
    // callback returns.
    const QPointer<InboxItem> self(this);
    const qreal height = OWN_PICTURE_HEIGHT * CData::ratio;
    Assets::ImageLoaderURLCheck(ImageViewer::thumbnailUrl(attached, height),
                                [self, finish, attached, text](bool failed, const QByteArray &bytes) {
                                    if (!self)
                                        return;
                                    if (!failed)
                                        self->addPicture(bytes, OWN_PICTURE_HEIGHT, attached);
                                    // Tests m_picture rather than failed, so bytes that arrive but
                                    // do not decode also get the failure text.
                                    finish(self->m_picture ? text : PICTURE_FAILED + QStringLiteral(" - ") + text);
                                });
}

void InboxItem::buildOperator(const QString &text)
{
    if (integerOf(item, "is_url") != 1) {
        addIcon();
        addTextBox(text, false);
        complete();
        return;
    }
    // With is_url set to 1 the message is itself the address, so it is loaded as a picture first
    // and offered as a link if that does not work.
    const QString address = JsonRead::text(item.value(QLatin1String("message")));
    const QString time = JsonRead::text(item.value(QLatin1String("time_vn")));
    const QPointer<InboxItem> self(this);
    const qreal height = LINK_PICTURE_HEIGHT * CData::ratio;
    Assets::ImageLoaderURLCheck(
        ImageViewer::thumbnailUrl(address, height), [self, address, time](bool failed, const QByteArray &bytes) {
            if (!self)
                return;
            // The icon waits for the callback too, so that it is added before the picture and the
            // text box.
            self->addIcon();
            if (!failed)
                self->addPicture(bytes, LINK_PICTURE_HEIGHT, address);
            if (self->m_picture) {
                self->addTextBox(time, false);
            } else {
                self->addTextBox(LINK_TEXT + QStringLiteral(" - ") + time, true);
                self->m_box->setButtonMode(true);
                // Only a web page goes to the browser.
                self->m_box->onClick(
                    [address] {
                        if (const auto url = ExternalUrl::webAddress(address))
                            AppLauncher::instance()->openUrl(*url);
                        else
                            qCWarning(lcInboxItem) << "inbox link is not a web address; not opened";
                    },
                    self);
            }
            self->complete();
        });
}

void InboxItem::addIcon()
{
    const QString name = iconOf(item);
    // The constructor gives m_sideWidth 0 in this same case, so the text limit reserves no room
    // for an icon.
    if (name.isEmpty())
        return;
    m_icon = BasicGroup::newImage(Assets::getTexture(name), ICON_SIZE, ICON_SIZE);
    addChild(m_icon);
}

void InboxItem::addPicture(const QByteArray &bytes, qreal baseHeight, const QString &address)
{
    auto *picture = new Picture;
    // The height check also protects the division below. The picture has no parent yet, so it is
    // deleted by hand.
    if (!picture->setSourceData(bytes) || picture->source().height() <= 0) {
        qCInfo(lcInboxItem) << "inbox picture does not decode";
        delete picture;
        return;
    }
    const qreal height = baseHeight * CData::ratio;
    const QPixmap source = picture->source();
    // Keeps the proportions: a 600 x 300 source shown at a height of 100 becomes 200 wide.
    picture->setSize(source.width() * height / source.height(), height);
    picture->setButtonMode(true);
    // Opens the address as given in the message, not the thumbnail that was loaded for the row.
    picture->onClick([address] { CPopUp::addAndShowPopUp(new ImageViewer(address)); }, picture);
    // Set only once the bytes have decoded; the load callbacks read it as the sign of success.
    m_picture = picture;
    addChild(picture);
}

void InboxItem::addTextBox(const QString &text, bool underline)
{
    const qreal r = CData::ratio;
    auto *group = new Group;
    m_box = new Box;
    m_box->fillParent();
    m_box->setFillColor(m_own ? OWN_BOX : OPERATOR_BOX);
    m_box->setRadius(6 * r, 6 * r);
    group->addChild(m_box);
    m_text = new Label(text);
    m_text->setFontSize(FONT_SIZE * r);
    m_text->setColor(m_own ? 0x000000 : 0xFFFFFF);
    m_text->setUnderline(underline);
    const qreal inset = kTextInset * r;
    m_text->setPaddingLeft(inset);
    m_text->setPaddingRight(inset);
    m_text->setPaddingTop(inset);
    m_text->setPaddingBottom(inset);
    // At most the column less the avatar or icon and a margin, and never
    // wider than what the row has left beside its pictures.
    qreal left = width() - paddingLeft();
    for (DisplayObject *child : displayChildren())
        left -= child->width() + gap();
    // The avatar joins an own row after this box, so the loop above has not counted it and its
    // room is taken off here.
    if (m_own)
        left -= AVATAR_SIZE * r + gap();
    // Example at ratio 1 for an operator row in a 300 column, with an icon 30 wide and a picture
    // 120 wide: the row is 292, less 4 of padding, 34 and 124 leaves 130. The other limit is 300 -
    // 30 - 6 = 264, so the text gets 130.
    m_text->setMaxWidth(std::max<qreal>(0, std::min(m_columnWidth - m_sideWidth - kBoxMargin * r, left)));
    // Lets a tap on the text reach the box underneath, which carries the link's click handler.
    m_text->setMouseEnabled(false);
    group->addChild(m_text);
    addChild(group);
}

void InboxItem::complete()
{
    // Set before the signal, so a listener that looks at the row finds it complete.
    m_complete = true;
    emit completed();
}
