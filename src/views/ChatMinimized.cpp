/*
 * Runs the small chat strip of the table: it keeps the newest lines, sends what is typed and
 * slides itself in and out. Everything that moves with a slide sits in groupChat, while the tab is
 * its sibling and is moved along with it, so placeTab() has to follow each change of the group's
 * place or the tab's size. Lines come in through showUserMessage() and showSystemMessage(); text
 * goes out through the static sendChat(), which the full chat uses too. While the full chat is
 * open the strip's own input is hidden.
 */
#include "views/ChatMinimized.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "components/CTextInput.h"
#include "components/ChatCalloutsMessage.h"
#include "socket/ServerLink.h"
#include "support/JsonTruth.h"
#include "views/ChatFull.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/table/Table.h"

#include <QAbstractAnimation>

namespace {
constexpr qreal kInputHeight = 20;
constexpr qreal kSmileySize = 20;
constexpr qreal kLinesGap = 2;
constexpr qreal kHideTabWidth = 26, kHideTabHeight = 50;
constexpr qreal kShowTabWidth = 45, kShowTabHeight = 60;
} // namespace

ChatMinimized::ChatMinimized()
{
    const qreal r = CData::ratio;
    setSize(BASE_WIDTH * r, BASE_HEIGHT * r);

    groupChat = new Group;
    addChild(groupChat);

    groupMessage = new Group;
    groupMessage->setLeft(0);
    groupMessage->setRight(0);
    groupMessage->setTop(0);
    // Leaves room for the input row and a small gap: at ratio 1 the strip is 80 high and the lines
    // get 80 - 22 = 58.
    groupMessage->setBottom((kInputHeight + kLinesGap) * r);
    groupMessage->setButtonMode(true);
    groupMessage->onClick([this] { openChatFull(); }, this);
    auto *shade = new Box;
    shade->setFillColor(0x000000);
    shade->setFillAlpha(0.35);
    shade->setRadius(4 * r, 4 * r);
    shade->fillParent();
    groupMessage->addChild(shade);
    labelMessage = new Label(QStringLiteral("Chúc quý khách may mắn"));
    labelMessage->setColor(0xFFFFFF);
    labelMessage->setFontSize(10 * r);
    labelMessage->setPaddingLeft(3 * r);
    labelMessage->setPaddingRight(3 * r);
    labelMessage->setVerticalAlign(QStringLiteral("middle"));
    labelMessage->setLeft(0);
    labelMessage->setRight(0);
    labelMessage->setTop(0);
    labelMessage->setBottom(0);
    // Lets a tap on the text reach groupMessage, which opens the full chat.
    labelMessage->setMouseEnabled(false);
    groupMessage->addChild(labelMessage);
    groupChat->addChild(groupMessage);

    chatControl = new Group;
    chatControl->setLeft(0);
    chatControl->setRight(0);
    chatControl->setBottom(0);
    chatControl->setHeight(kInputHeight * r);
    chatInput = new CTextInput;
    chatInput->setMaxChars(MAX_CHARS);
    chatInput->setTextColor(0xFFFFFF);
    chatInput->setBorderColor(0xFFFFFF);
    chatInput->setBorderWeight(2 * r);
    chatInput->setPaddingLeft(4 * r);
    chatInput->setTextBGColor(0x000000);
    chatInput->setUseTextBGColor(true);
    chatInput->setReturnKeyLabel(QStringLiteral("go"));
    chatInput->setFontSize(14 * r);
    chatInput->setPos(0, 0);
    chatInput->setHeight(kInputHeight * r);
    chatInput->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { chatInput_enterHandler(); }, this);
    chatControl->addChild(chatInput);
    smileyButton = newImage(Assets::getTexture(QStringLiteral("smiley_01")), kSmileySize, kSmileySize);
    smileyButton->setButtonMode(true);
    smileyButton->onClick([this] { openChatFull(); }, this);
    chatControl->addChild(smileyButton);
    groupChat->addChild(chatControl);

    showHideIcon = new Picture;
    showHideIcon->setButtonMode(true);
    showHideIcon->onClick([this] { showHideIcon_clickHandler(); }, this);
    addChild(showHideIcon);
    // Comes before updateSize(), because placeTab() in there needs the height that setTab() gives
    // the icon.
    setTab(false);
    updateSize();
}

void ChatMinimized::initialize()
{
    BasicGroup::initialize();
    // The native input lies above the stage: a pop-up or the wait dialog
    // over the table covers it.
    chatInput->freezeUnderPopUps();
}

void ChatMinimized::updateSize()
{
    const qreal r = CData::ratio;
    groupChat->setSize(width(), height());
    // At ratio 1 and a width of 200 the input gets 160. The emoticon button is centred in the 40
    // that remain: it runs from 170 to 190.
    chatInput->setWidth(width() - 40 * r);
    smileyButton->setPos(chatInput->width() + (40 - kSmileySize) / 2 * r, 0);
    placeTab();
}

void ChatMinimized::placeTab()
{
    // The tab stands at the group's right edge with its foot on the strip's lower edge. With the
    // group slid out to x = -width, that puts it at x = 0, still on the screen.
    showHideIcon->setPos(groupChat->x() + groupChat->width(), height() - showHideIcon->height());
}

void ChatMinimized::setTab(bool hidden)
{
    const qreal r = CData::ratio;
    // Changes only picture and size. The two tabs differ in height, so the caller has to call
    // placeTab() afterwards.
    showHideIcon->setSource(
        Assets::getTexture(hidden ? QStringLiteral("icon_chat_show") : QStringLiteral("icon_chat_hide")));
    if (hidden)
        showHideIcon->setSize(kShowTabWidth * r, kShowTabHeight * r);
    else
        showHideIcon->setSize(kHideTabWidth * r, kHideTabHeight * r);
}

QString ChatMinimized::oneLine(QString text)
{
    // Pairs go first, so that a Windows line break becomes one blank and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

void ChatMinimized::showSystemMessage(const QString &text)
{
    // The count is taken before the new line is added, so the switch happens as the fifth line
    // arrives. It happens once and is not undone. Without a top edge, label and group are held by
    // their bottom alone.
    if (!m_anchoredAtBottom && messages.size() == BOTTOM_ANCHOR_LINES) {
        // From here on the text grows upwards and the newest line stays at
        // the bottom edge.
        m_anchoredAtBottom = true;
        labelMessage->setTop(std::nullopt);
        groupMessage->setTop(std::nullopt);
    }
    if (messages.size() >= MAX_LINES)
        messages.removeFirst();
    // Each message must stay a single line here, or MAX_LINES entries could take more than that
    // many lines on the strip.
    messages.append(oneLine(text));
    labelMessage->setText(messages.join(QLatin1Char('\n')));
}

void ChatMinimized::showUserMessage(const QString &sender, const QString &text)
{
    // Such a message is dropped before it reaches the list, so it does not push out an older line.
    if (ChatCalloutsMessage::isEmoticon(text))
        return;
    showSystemMessage(sender + QStringLiteral(": ") + text);
}

QJsonObject ChatMinimized::chatBody(const QString &text)
{
    QJsonObject body{{QStringLiteral("m"), text}};
    if (V::currentView == QLatin1String("TableView")) {
        // A truthy "first" in the table's info marks a tournament table and selects the other
        // type.
        const bool tour = JsonTruth::isTruthy(CData::objTableInfo.value(QLatin1String("first")));
        body.insert(QStringLiteral("type"), tour ? QStringLiteral("table_tour") : QStringLiteral("table"));
        // No remembered table leaves the id out.
        body.insert(QStringLiteral("id"), CData::handShakeData.toObject().value(QLatin1String("table_id")));
    }
    return body;
}

void ChatMinimized::sendChat(const QString &text)
{
    ServerLink::send(QStringLiteral("send chat"), chatBody(text));
}

void ChatMinimized::chatInput_enterHandler()
{
    const QString text = chatInput->text().trimmed();
    if (!text.isEmpty())
        sendChat(text);
    // The field is cleared and loses the focus even when blank text was not sent.
    chatInput->setText(QString());
    chatInput->dropFocus();
}

void ChatMinimized::openChatFull()
{
    Table *table = V::tableView;
    // The test of V::chatFull keeps a second tap from laying another full chat over the first.
    if (!table || !V::isAtTableView() || V::chatFull)
        return;
    auto *chat = new ChatFull;
    V::chatFull = chat;
    // The native input would show through the full chat, so it is hidden until the chat's "close"
    // event brings it back.
    chatInput->setInvisible();
    chat->addEventListener(
        QStringLiteral("close"), [this](StageEvent &) { chatInput->setVisibleShown(); }, this);
    table->addElement(chat);
}

void ChatMinimized::showHideIcon_clickHandler()
{
    if (!m_tabArmed)
        return;
    // Taps are ignored until the slide ends, because the handler below reads isHidden then and a
    // second tap would have turned it round in mid-slide.
    m_tabArmed = false;
    isHidden = !isHidden;
    const qreal w = groupChat->width();
    const qreal target = isHidden ? -w : 0;
    // The small tab is used during both slides: it is put back before the strip comes in, and
    // replaced by the larger one only after the strip has gone out.
    if (!isHidden) {
        setTab(false);
        placeTab();
    }
    // Tab and group move the same distance with the same time and curve, so the tab stays at the
    // group's edge. For a width of 200, hiding takes the group to -200 and the tab to 0; showing
    // takes them to 0 and 200.
    Tween::to(showHideIcon, {{QStringLiteral("x"), target + w}}, SLIDE_MS, QEasingCurve::OutQuad);
    QAbstractAnimation *slide = Tween::to(groupChat, {{QStringLiteral("x"), target}}, SLIDE_MS, QEasingCurve::OutQuad);
    connect(slide, &QAbstractAnimation::finished, this, [this] {
        if (isHidden) {
            setTab(true);
            placeTab();
        }
        m_tabArmed = true;
    });
}
