/*
 * Builds the full chat screen once, in initialize(), from four parts: picker, history, phrase
 * tiles and bottom bar. The bar's top edge, barTop, is worked out first and handed to the parts
 * that stand on it; the history then takes the height that the picker leaves in the left half. A
 * tapped picture, a tapped phrase and typed text all end in send(), which closes the view and
 * passes the text to ChatMinimized::sendChat().
 */
#include "views/ChatFull.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "components/CTextInput.h"
#include "components/ChatCalloutsMessage.h"
#include "components/FixedSizeLabel.h"
#include "support/JsonRead.h"
#include "views/ChatMinimized.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"
#include "views/stage/StageFonts.h"
#include "views/stage/VGroup.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

// The tiles are filled in this order, two to a row: even indexes go left, odd ones right. Each
// size is unscaled and is multiplied by the screen ratio when the caption is made.
const ChatFull::Phrase ChatFull::PHRASES[PHRASE_COUNT] = {
    {"Đỏ thế", 24},
    {"Nhanh nào", 24},
    {"Hết ván xin thôi nhé", 20},
    {"Cao tay bốc", 24},
    {"Bảo trì vòng hạ", 24},
    {"Xin cây chốt", 20},
    {"Cho ăn 3 cây đi", 20},
    {"Đánh toàn bơm thế", 20},
    {"Đẩy hạ thôi", 24},
    {"Bắt Gà rồi nghỉ nhé", 20},
    {"Đen quá", 22},
    {"Đánh cẩn thận đi", 24},
    {"Lâu lắm không nhất", 24},
    {"Lâu quá không Ù", 22},
    {"Ù tròn ăn lớn", 21},
    {"Ù khan đê", 24},
};

namespace {
constexpr quint32 kBackground = 0x2A1810;
constexpr quint32 kBar = 0x423129;
constexpr quint32 kTile = 0xDADADA;
constexpr qreal kInputHeight = 40;
constexpr qreal kButtonSize = 40;
constexpr qreal kTileHeight = 40;
constexpr qreal kMargin = 5;
// Unscaled pixels between the two tiles of a row.
constexpr qreal kTileGapPx = 5;

// The height of one line of the history's font at the ratio r.
qreal historyLineHeight(const Label *label, qreal r)
{
    // The height is kept for one ratio at a time and measured again only when the ratio changes;
    // -1 forces the first measurement. The font's family and weight are not part of the key, so
    // all labels passed in must share them.
    static qreal forRatio = -1, height = 0;
    if (forRatio != r) {
        const QFont font = StageFonts::font(label->fontFamily(), label->fontWeight(), ChatFull::HISTORY_FONT_SIZE * r);
        height = std::ceil(QFontMetricsF(font).height());
        forRatio = r;
    }
    return height;
}

Box *areaBox(quint32 colour, qreal alpha)
{
    auto *box = new Box;
    box->setFillColor(colour);
    box->setFillAlpha(alpha);
    return box;
}
} // namespace

void ChatFull::initialize()
{
    BasicGroup::initialize();
    const qreal w = CData::screenWidth, h = CData::screenHeight;
    setSize(w, h);
    // Above whatever the table adds later (bubbles, amounts).
    setZValue(1000);
    auto *background = areaBox(kBackground, 1);
    background->fillParent();
    addChild(background);

    // The bar gets the lowest tenth of the screen: at a height of 600 barTop is 540 and the bar is
    // 60 high.
    const qreal barTop = h * 0.9;
    // Takes in the emoticons that the picker leaves out as well.
    for (const Emoticon &e : std::as_const(V::emoticons))
        map.insert(e.name, e.equivalent);
    // The picker must come before the history, which reads the y of chatEmoticons to find its own
    // lower edge.
    buildPicker(barTop);
    buildHistory();
    buildPhrases(barTop);
    buildBar(barTop);
}

void ChatFull::buildPicker(qreal barTop)
{
    const qreal r = CData::ratio;
    // With a screen 960 wide and a ratio of 1 a cell is 960 / 2 / 6 - 5 = 75. Six cells and five
    // gaps of 4 make 470, which leaves 5 on each side of the 480 wide half.
    const qreal cell = CData::screenWidth / 2.0 / PICKER_COLUMNS - 5 * r;
    const qreal gap = std::floor(4 * r);
    emoticons = new Group;
    int index = 0;
    for (const Emoticon &e : std::as_const(V::emoticons)) {
        // A skipped emoticon does not advance index, so the grid has no holes.
        if (!e.addToGroup)
            continue;
        auto *picture = new Picture(Assets::getTexture(e.equivalent));
        picture->setSize(cell, cell);
        picture->setPos((index % PICKER_COLUMNS) * (cell + gap), (index / PICKER_COLUMNS) * (cell + gap));
        picture->setPlainToolTip(e.description);
        picture->setButtonMode(true);
        picture->setPressFade(true);
        picture->setName(e.equivalent);
        const QString code = e.equivalent;
        picture->onClick([code] { send(code); }, this);
        emoticons->addChild(picture);
        ++index;
    }
    const qreal gridWidth = PICKER_COLUMNS * cell + (PICKER_COLUMNS - 1) * gap;
    // The holder's height allows for PICKER_ROWS full rows, 18 pictures, however many were added,
    // so the history's height does not depend on their number.
    const qreal holderHeight = PICKER_ROWS * cell + (PICKER_ROWS - 1) * gap;
    chatEmoticons = new Group;
    chatEmoticons->setSize(CData::screenWidth / 2.0, holderHeight);
    chatEmoticons->setPos(0, barTop - holderHeight - gap);
    emoticons->setPos((chatEmoticons->width() - gridWidth) / 2, 0);
    chatEmoticons->addChild(emoticons);
    addChild(chatEmoticons);
}

void ChatFull::buildHistory()
{
    const qreal r = CData::ratio;
    const qreal column = CData::screenWidth / 2.0;
    const qreal top = kMargin * r;
    auto *area = areaBox(0x000000, 0.25);
    area->setRadius(6 * r, 6 * r);
    area->setPos(kMargin * r, top);
    area->setSize(column - 2 * kMargin * r, chatEmoticons->y() - top - kMargin * r);
    addChild(area);

    chatContentScroller = new Scroller;
    // Of a long log only the lines in the box are drawn.
    chatContentScroller->setHidesRowsOutside(true);
    chatContentScroller->setPos(0, area->y());
    chatContentScroller->setSize(column, area->height());
    chatContent = new VGroup;
    chatContent->setGap(2 * r);
    chatContent->setPaddingLeft(kMargin * r);
    chatContent->setPaddingTop(kMargin * r);
    chatContent->setPaddingBottom(kMargin * r);
    chatContent->setWidth(column);
    // Built whole before it is shown: one layout for the whole log.
    chatContent->changeChildren([this, column] {
        for (const QJsonValue entry : std::as_const(CData::chatMessages))
            chatContent->addChild(historyRow(entry, column));
    });
    chatContentScroller->setContent(chatContent);
    addChild(chatContentScroller);
    // Needs the scroller to have its size and content already, as the end position follows from
    // both.
    scrollHistoryToEnd();
}

DisplayObject *ChatFull::historyRow(const QJsonValue &entry, qreal columnWidth)
{
    const qreal r = CData::ratio;
    const qreal width = columnWidth - kMargin * r;
    // The text comes last: a long log makes many labels, each measured once.
    auto label = [r](Label *l, const QString &text, qreal wrapWidth = 0, int lines = 0) {
        l->setColor(0xFFFFFF);
        l->setFontSize(HISTORY_FONT_SIZE * r);
        if (wrapWidth > 0)
            l->setWidth(wrapWidth);
        l->setMaxDisplayedLines(lines);
        l->setText(text);
        return l;
    };
    // An entry that is not an object carries no sender: its text stands alone, at the column's
    // width and without the limit of one line.
    if (!entry.isObject())
        return label(new Label, JsonRead::text(entry), width);
    const QJsonObject user = entry.toObject();
    const QString from = JsonRead::text(user.value(QLatin1String("f")));
    const QString text = JsonRead::text(user.value(QLatin1String("m")));
    // An emoticon message becomes a row of sender and picture. The first nine characters of the
    // text name the texture.
    if (ChatCalloutsMessage::isEmoticon(text)) {
        auto *row = new HGroup;
        row->setGap(0);
        row->addChild(label(new Label, from + QStringLiteral(": ")));
        row->addChild(newImage(Assets::getTexture(text.left(9)), HISTORY_PICTURE_SIZE, HISTORY_PICTURE_SIZE));
        return row;
    }
    // One line at the column's width: as high as the font's line, whatever
    // the text, which is laid out only if it is drawn.
    auto *line = new FixedSizeLabel;
    // The height is set by hand because this label does not take it from its text; it has to match
    // the font size that label() sets below.
    line->setHeight(historyLineHeight(line, r));
    return label(line, from + QStringLiteral(": ") + ChatMinimized::oneLine(text), width, 1);
}

void ChatFull::scrollHistoryToEnd()
{
    // What is left is worked out anew on each pass, since moving the scroller can change its
    // maximum. The loop ends as soon as nothing is left, and the limit on passes keeps it from
    // running on if the two never meet.
    for (int pass = 0; pass < SCROLL_PASSES; ++pass) {
        const qreal left =
            chatContentScroller->maxVerticalScrollPosition() - chatContentScroller->verticalScrollPosition();
        if (left == 0)
            break;
        chatContentScroller->setVerticalScrollPosition(chatContentScroller->verticalScrollPosition() + left);
    }
}

void ChatFull::buildPhrases(qreal barTop)
{
    const qreal r = CData::ratio;
    const qreal half = CData::screenWidth / 2.0;
    // The 10 is two tile gaps, both unscaled. In a half of 480 a tile is 235 wide; the tiles start
    // at 2.5 and 242.5, and the right one ends at 477.5, so the same 2.5 stays free at both sides.
    const qreal tileWidth = (half - 10) / 2;
    const qreal gap = std::floor(4 * r);
    templates = new Group;
    templates->setWidth(half);
    for (int i = 0; i < PHRASE_COUNT; ++i) {
        const QString text = QString::fromUtf8(PHRASES[i].text);
        auto *tile = new Group;
        tile->setSize(tileWidth, kTileHeight * r);
        tile->setPos(kTileGapPx / 2 + (i % 2) * (tileWidth + kTileGapPx), (i / 2) * (kTileHeight * r + gap));
        tile->setName(text);
        auto *box = areaBox(kTile, 1);
        box->setRadius(8 * r, 8 * r);
        box->fillParent();
        box->setPressFade(true);
        tile->addChild(box);
        auto *caption = new Label(text);
        caption->setColor(0x000000);
        caption->setFontSize(PHRASES[i].fontSize * r);
        caption->setMaxDisplayedLines(1);
        // The caption lies over the box, so it must let the press through for the box to fade.
        caption->setMouseEnabled(false);
        tile->addChild(caption);
        // A phrase a little wider than its tile at its size is drawn
        // narrower, never cut.
        const qreal room = tileWidth - 2 * kMargin * r;
        // A caption 250 wide in a tile of 235 at ratio 1 has room for 225, so it is scaled by 0.9
        // and starts at x = 5. A caption that fits keeps its size and is never enlarged.
        const qreal scale = caption->width() > room ? room / caption->width() : 1.0;
        caption->setScale(scale);
        caption->setPos((tileWidth - caption->width() * scale) / 2, (tile->height() - caption->height() * scale) / 2);
        tile->setButtonMode(true);
        tile->onClick([text] { send(text); }, this);
        templates->addChild(tile);
    }
    const qreal top = (kMargin + kButtonSize + kMargin) * r;
    // The list is as high as its tiles, but at most as high as the space between the close button
    // and the bar; beyond that it scrolls. Its lower edge stays one gap above the bar in both
    // cases.
    const qreal height = std::min(templates->height(), barTop - gap - top);
    templatesScroller = new Scroller;
    templatesScroller->setPos(half, barTop - gap - height);
    templatesScroller->setSize(half, height);
    templatesScroller->setContent(templates);
    addChild(templatesScroller);
}

void ChatFull::buildBar(qreal barTop)
{
    const qreal r = CData::ratio;
    const qreal w = CData::screenWidth;
    auto *bar = areaBox(kBar, 1);
    bar->setPos(0, barTop);
    bar->setSize(w, CData::screenHeight - barTop);
    addChild(bar);

    chatInput2 = new CTextInput;
    chatInput2->setMaxChars(MAX_CHARS);
    chatInput2->setPrompt(QStringLiteral("Nhập nội dung chat"));
    chatInput2->setTextColor(0xFFFFFF);
    chatInput2->setBorderColor(0xFFFFFF);
    chatInput2->setBorderWeight(2 * r);
    chatInput2->setPaddingLeft(10 * r);
    chatInput2->setReturnKeyLabel(QStringLiteral("go"));
    chatInput2->setFontSize(20 * r);
    chatInput2->setPos(10 * r, barTop + (bar->height() - kInputHeight * r) / 2);
    // The input starts at 10 and ends 110 short of the right edge, in scaled units, which keeps it
    // clear of the send button that begins 75 from that edge.
    chatInput2->setSize(w - 120 * r, kInputHeight * r);
    chatInput2->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { sendTyped(); }, this);
    addChild(chatInput2);
    // Keeps the input from covering a pop-up that opens over this view, as in the small chat
    // strip.
    chatInput2->freezeUnderPopUps();

    // Despite its name this is the send button: it does the same as the return key in the input.
    hideButton = newImage(Assets::getTexture(QStringLiteral("inbox_send_button")), kButtonSize, kButtonSize);
    hideButton->setPos(w - 75 * r, barTop + (bar->height() - kButtonSize * r) / 2);
    hideButton->setButtonMode(true);
    hideButton->setPressFade(true);
    hideButton->onClick([this] { sendTyped(); }, this);
    addChild(hideButton);

    backButton = newImage(Assets::getTexture(QStringLiteral("icon_close")), kButtonSize, kButtonSize);
    backButton->setPos(w - (kButtonSize + kMargin) * r, kMargin * r);
    backButton->setButtonMode(true);
    backButton->onClick([] { V::closeChatFull(); }, this);
    addChild(backButton);
}

void ChatFull::sendTyped()
{
    // The text is read before the field is cleared. Blank text clears the field and drops the
    // focus but leaves the view open, since only send() closes it.
    const QString text = chatInput2->text().trimmed();
    chatInput2->setText(QString());
    chatInput2->dropFocus();
    if (!text.isEmpty())
        send(text);
}

void ChatFull::send(const QString &text)
{
    // The view closes whether or not the message gets through: sendChat() reports no result.
    V::closeChatFull();
    ChatMinimized::sendChat(text);
}
