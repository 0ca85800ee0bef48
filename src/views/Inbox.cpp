/*
 * Shows the messages held by CData::messageLogic as a column of rows under three tabs, with a
 * field for writing to support at the foot. The constructor builds the parts and calls
 * fillColumn(), which a change of tab runs again from scratch; populateNewItem() only adds items
 * not yet marked "shown". A sent text becomes a temporary item in the shared tempList and a row in
 * m_tempRows, and both are dropped at the next populateNewItem() that finds messages. showWait()
 * and hideWait() bracket the work on the column.
 */
#include "views/Inbox.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "base/FeedbackUpload.h"
#include "components/CTextInput.h"
#include "components/InboxItem.h"
#include "social/Messages.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

namespace {

const QStringList kTabs{QStringLiteral("all"), QStringLiteral("coin"), QStringLiteral("cskh")};
constexpr quint32 kBarColour = 0x423129;
constexpr quint32 kListColour = 0xECE7E4;
constexpr quint32 kLockedColour = 0xFF0000;
constexpr qreal kLockedFontSize = 12;
constexpr qreal kInset = 5;

QPixmap tabTexture(const QString &key, bool active)
{
    return Assets::getTexture(QStringLiteral("inbox_tab_") + key + (active ? QStringLiteral("_active") : QString()));
}

// A missing or unreadable type counts as 0, which categoryOf() files under "coin".
qint64 typeOf(const QJsonObject &item)
{
    return JsonRead::integer(item.value(QLatin1String("type"))).value_or(0);
}

} // namespace

Inbox::Inbox(DisplayObject *parent) : OverlayMenu(parent)
{
    currentTab = QStringLiteral("all");
    V::inbox = this;
    V::isShowingInbox = true;
    // Counted before the column is filled, so listsGreetings() already includes this opening.
    if (CData::messageLogic)
        ++CData::messageLogic->numShowGreeting;
    // fillColumn() at the end of the constructor takes the dialog down again on each of its paths.
    showWait();

    const qreal r = CData::ratio;
    const qreal w = CData::screenWidth / 2.0;
    const qreal h = CData::screenHeight * 3 / 4.0;
    m_dim = addBackdrop(0x000000, DIM_ALPHA);

    auto *panel = new Group;
    panel->setSize(w, h);
    panel->setPos(CData::screenWidth - w, CData::screenHeight - h);
    auto *frame = new Box;
    frame->fillParent();
    frame->setFillColor(kBarColour);
    panel->addChild(frame);
    auto *list = new Box;
    list->setFillColor(kListColour);
    list->setLeft(0);
    list->setRight(0);
    list->setTop(BAR_HEIGHT * r);
    list->setBottom(BAR_HEIGHT * r);
    panel->addChild(list);
    // Set before buildTopBar() and drawFoot(), which place their parts by the panel's width and
    // height.
    m_panel = panel;
    addChild(panel);

    buildTopBar();

    m_scroller = new Scroller;
    m_scroller->setPos(0, BAR_HEIGHT * r);
    m_scroller->setSize(w, h - 2 * BAR_HEIGHT * r);
    body = new VGroup;
    body->setGap(ROW_GAP * r);
    body->setPaddingTop(ROW_GAP * r);
    body->setPaddingBottom(ROW_GAP * r);
    body->setWidth(w);
    body->setVisible(false);
    m_scroller->setContent(body);
    panel->addChild(m_scroller);

    drawFoot();
    fillColumn();
}

Inbox::~Inbox()
{
    // If another inbox has taken the registry's place, the flag belongs to that one and is left
    // alone.
    if (V::inbox == this)
        V::isShowingInbox = false;
    // Takes down the wait dialog if the panel is destroyed while it is still up.
    hideWait();
}

void Inbox::buildTopBar()
{
    const qreal r = CData::ratio;
    auto *tabs = new HGroup;
    tabs->setGap(4 * r);
    tabs->setPos(kInset * r, (BAR_HEIGHT - TAB_HEIGHT) / 2 * r);
    // m_tabs is filled in the order of kTabs; tabPicture() relies on equal indexes in both.
    for (const QString &key : kTabs) {
        Picture *tab = newImage(tabTexture(key, key == currentTab), TAB_WIDTH, TAB_HEIGHT);
        tab->setButtonMode(true);
        tab->onClick([this, key] { tab_clickHandler(key); }, this);
        tabs->addChild(tab);
        m_tabs << tab;
    }
    m_panel->addChild(tabs);

    m_close = newImage(Assets::getTexture(QStringLiteral("icon_close")), CLOSE_SIZE, CLOSE_SIZE);
    m_close->setButtonMode(true);
    m_close->setPos(m_panel->width() - (CLOSE_SIZE + kInset) * r, (BAR_HEIGHT - CLOSE_SIZE) / 2 * r);
    m_close->onClick([this] { closeThis(); }, this);
    m_panel->addChild(m_close);
}

Picture *Inbox::tabPicture(const QString &key) const
{
    const int i = int(kTabs.indexOf(key));
    return i < 0 ? nullptr : m_tabs.value(i);
}

void Inbox::unhook()
{
    // Cleared when the panel closes, without waiting for its destructor.
    V::isShowingInbox = false;
    // With these listeners gone, further clicks on the cross or the dimmed area cannot close the
    // panel a second time.
    m_close->removeEventListeners(QStringLiteral("click"));
    m_dim->removeEventListeners(QStringLiteral("click"));
    // The native field does not fade with the panel.
    if (chatInput)
        chatInput->setInvisible();
}

// --- the foot ----------------------------------------------------------------

void Inbox::drawFoot()
{
    const qreal r = CData::ratio;
    // Without message logic the notice is empty, so the writing field is shown. Each of the two
    // feet is built when first needed, then hidden and shown as the notice changes, which lets
    // populateNewItem() call this repeatedly.
    const QString locked = CData::messageLogic ? CData::messageLogic->locked : QString();
    const qreal footTop = m_panel->height() - BAR_HEIGHT * r;
    if (locked.isEmpty()) {
        if (lockedLabel)
            lockedLabel->setVisible(false);
        if (!buttonSend) {
            buttonSend = newImage(Assets::getTexture(QStringLiteral("inbox_send_button")), SEND_SIZE, SEND_SIZE);
            buttonSend->setButtonMode(true);
            buttonSend->setPos(m_panel->width() - SEND_SIZE * r, footTop);
            buttonSend->onClick([this] { buttonSend_clickHandler(); }, this);
            m_panel->addChild(buttonSend);
            chatInput = new CTextInput;
            chatInput->setPos(kInset * r, footTop + (BAR_HEIGHT - INPUT_HEIGHT) / 2 * r);
            chatInput->setSize(m_panel->width() - (SEND_SIZE + 10) * r, INPUT_HEIGHT * r);
            chatInput->addEventListener(
                QStringLiteral("enter"), [this](StageEvent &) { buttonSend_clickHandler(); }, this);
            m_panel->addChild(chatInput);
            // The native input lies above everything drawn: it gives way to
            // the wait dialog and to every pop-up.
            chatInput->freezeUnderPopUps();
            // setUpInput() relies on chatInput, which exists by the time this is scheduled.
            Clock::callLater(this, INPUT_SETUP_MS, [this] { setUpInput(); });
        } else {
            buttonSend->setVisible(true);
            chatInput->setVisibleShown();
        }
        return;
    }
    // The button and the field are created together, so testing one covers both.
    if (buttonSend) {
        buttonSend->setVisible(false);
        chatInput->setInvisible();
    }
    if (!lockedLabel) {
        lockedLabel = new Label(locked);
        lockedLabel->setFontSize(kLockedFontSize * r);
        lockedLabel->setColor(kLockedColour);
        lockedLabel->setVerticalAlign(QStringLiteral("middle"));
        lockedLabel->setMaxDisplayedLines(2);
        lockedLabel->setPos(kInset * r, footTop);
        lockedLabel->setSize(m_panel->width() - 2 * kInset * r, BAR_HEIGHT * r);
        m_panel->addChild(lockedLabel);
    }
    lockedLabel->setVisible(true);
}

void Inbox::setUpInput()
{
    const qreal r = CData::ratio;
    chatInput->setMaxChars(MAX_CHARS);
    chatInput->setPrompt(QString());
    chatInput->setBorderWeight(2 * r);
    chatInput->setTextColor(0xFFFFFF);
    chatInput->setReturnKeyLabel(QStringLiteral("go"));
    chatInput->setSize(m_panel->width() - (SEND_SIZE + 10) * r, INPUT_HEIGHT * r);
}

// --- the column ------------------------------------------------------------

QString Inbox::categoryOf(const QJsonObject &item)
{
    // A sender of 1 means support whatever the type is. Otherwise types 0 and 2 are "coin" and the
    // rest "cskh": an empty item gives "coin", type 1 or -1 gives "cskh".
    if (JsonRead::integer(item.value(QLatin1String("from"))).value_or(0) == 1)
        return QStringLiteral("cskh");
    const qint64 type = typeOf(item);
    return type == 0 || type == 2 ? QStringLiteral("coin") : QStringLiteral("cskh");
}

bool Inbox::tabShows(const QString &tab, const QJsonObject &item)
{
    return tab == QLatin1String("all") || categoryOf(item) == tab;
}

QList<InboxItem *> Inbox::rows() const
{
    QList<InboxItem *> out;
    for (DisplayObject *child : body->displayChildren())
        if (auto *row = qobject_cast<InboxItem *>(child))
            out << row;
    return out;
}

// Greetings, the items of type -1, get rows while the opening count is below 4 or the list holds
// fewer than 6 items. At count 4 with 6 items they get none; at count 4 with 5 items they still
// do. The caller must have checked that messageLogic is set.
bool Inbox::listsGreetings() const
{
    const Messages *inbox = CData::messageLogic;
    return inbox->numShowGreeting < GREETING_OPENINGS || inbox->messageList.size() < GREETING_ITEMS;
}

// Needs message logic and a valid index. Replacing the item leaves the list's length alone, so the
// callers can loop over it by index meanwhile.
void Inbox::showItem(int index)
{
    QJsonArray &list = CData::messageLogic->messageList;
    // This is a copy, so the mark reaches the shared list only through replace().
    QJsonObject item = list.at(index).toObject();
    item.insert(QStringLiteral("shown"), true);
    list.replace(index, item);
    // A greeting is seen even when it gets no row.
    if (typeOf(item) != -1 || listsGreetings())
        addRow(item);
}

InboxItem *Inbox::addRow(const QJsonObject &item)
{
    auto *row = new InboxItem(item, m_scroller->width());
    body->addChild(row);
    return row;
}

void Inbox::addTempRows()
{
    // Builds rows again for texts sent since the last populateNewItem(), and remembers them so
    // that it can remove them.
    for (const QJsonValue &temp : std::as_const(CData::messageLogic->tempList))
        m_tempRows << addRow(temp.toObject());
}

void Inbox::clearColumn()
{
    body->deleteChildren();
    // The temporary rows were children of body and have just been deleted, so their list is
    // emptied too.
    m_tempRows.clear();
    m_scroller->setVerticalScrollPosition(0);
}

void Inbox::fillColumn()
{
    clearColumn();
    Messages *inbox = CData::messageLogic;
    if (!inbox || inbox->messageList.isEmpty()) {
        body->setVisible(true);
        hideWait();
        return;
    }
    // Lists items whether or not they are marked "shown", because the column was emptied and each
    // tab needs its full set.
    for (int i = 0; i < inbox->messageList.size(); ++i)
        if (tabShows(currentTab, inbox->messageList.at(i).toObject()))
            showItem(i);
    // Temporary items have sender 1 and so belong to support; they fit the "all" and "cskh" tabs.
    if (currentTab != QLatin1String("coin"))
        addTempRows();
    inbox->updateAllRead();
    scrollToEnd();
    body->setVisible(true);
    hideWait();
}

void Inbox::populateNewItem()
{
    Messages *inbox = CData::messageLogic;
    if (!inbox || inbox->messageList.isEmpty())
        return;
    showWait();
    for (const QPointer<InboxItem> &row : std::as_const(m_tempRows)) {
        // A row deleted elsewhere has turned its QPointer null and needs no removal.
        if (!row)
            continue;
        body->removeChild(row);
        delete row.data();
    }
    m_tempRows.clear();
    // Emptied along with the rows; otherwise the next fillColumn() would bring them back.
    inbox->tempList = {};
    // Reads the lock notice again, as writing may have been closed or opened since the foot was
    // drawn.
    drawFoot();
    for (int i = 0; i < inbox->messageList.size(); ++i) {
        const QJsonObject item = inbox->messageList.at(i).toObject();
        // An item of another tab stays unmarked here and gets its row when fillColumn() runs for a
        // tab that shows it.
        if (!JsonTruth::isTruthy(item.value(QLatin1String("shown"))) && tabShows(currentTab, item))
            showItem(i);
    }
    inbox->updateAllRead();
    scrollToEnd();
    hideWait();
}

void Inbox::tab_clickHandler(const QString &key)
{
    // Refusing unknown keys also guarantees that tabPicture() below finds a picture.
    if (key == currentTab || !kTabs.contains(key))
        return;
    showWait();
    // Must run while currentTab still names the old tab, whose picture goes back to its inactive
    // look.
    tabPicture(currentTab)->setSource(tabTexture(currentTab, false));
    tabPicture(key)->setSource(tabTexture(key, true));
    currentTab = key;
    fillColumn();
}

void Inbox::scrollToEnd()
{
    // Scrolls after 200 ms and again after 2000 ms, so rows that grow in between do not leave the
    // column short of its end.
    scrollToEndAfter(SCROLL_DELAY_MS);
    scrollToEndAfter(SCROLL_AGAIN_MS);
}

void Inbox::scrollToEndAfter(int delayMs)
{
    Clock::callLater(this, delayMs, [this] {
        // The end is read anew on each pass because it may move as the column scrolls. From 450
        // with an end of 600 the first pass adds 150; if the end then reads 640, the next adds 40.
        // Ten passes are the limit, so a column that keeps growing cannot hold the loop.
        for (int pass = 0; pass < SCROLL_PASSES; ++pass) {
            const qreal left = m_scroller->maxVerticalScrollPosition() - m_scroller->verticalScrollPosition();
            if (left <= 0)
                break;
            m_scroller->setVerticalScrollPosition(m_scroller->verticalScrollPosition() + left);
        }
        body->setVisible(true);
        hideWait();
    });
}

// --- writing to support ------------------------------------------------------

void Inbox::buttonSend_clickHandler()
{
    // One message at a time: isSending is cleared only when the upload reports its result.
    if (isSending || !chatInput)
        return;
    const QString text = chatInput->text().trimmed();
    if (text.isEmpty())
        return;
    isSending = true;
    // The result can arrive after the panel is gone, so the callback tests this pointer before
    // touching the panel.
    const QPointer<Inbox> self(this);
    FeedbackUpload::send(FeedbackUpload::fields(text, FeedbackUpload::PLACEHOLDER_IMAGE), [self, text](bool accepted) {
        if (!accepted) {
            // The text stays in the input for another try.
            Dialog::showErrorDialog(nullptr, SEND_FAILED);
            if (self)
                self->isSending = false;
            return;
        }
        // Has the fields of a message, so addRow() and categoryOf() can take it like the others;
        // sender 1 puts it under support.
        const QJsonObject temp{{QStringLiteral("from"), 1},
                               {QStringLiteral("type"), 1},
                               {QStringLiteral("message"), text},
                               {QStringLiteral("time_vn"), JUST_SENT},
                               {QStringLiteral("is_url"), 0}};
        // The row outlives a panel closed meanwhile.
        if (CData::messageLogic)
            CData::messageLogic->tempList.append(temp);
        if (!self)
            return;
        self->chatInput->setText(QString());
        self->m_tempRows << self->addRow(temp);
        self->scrollToEnd();
        self->isSending = false;
    });
}

// --- the wait dialog -----------------------------------------------------------

void Inbox::showWait()
{
    // A flag and not a count: one hideWait() ends any number of showWait() calls, and later ones,
    // such as those from the delayed scrolls, do nothing.
    m_waiting = true;
    V::showLoadingDialog();
}

// Only a wait dialog the panel showed is taken down by it.
void Inbox::hideWait()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    V::hideLoadingDialog();
}
