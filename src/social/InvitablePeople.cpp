/*
 * Shows a window of people who can be invited, filtered by name, and hands the chosen ids with a
 * message to the host page. CData::invitableList is the shared state: each entry carries its own
 * tick in "s", so rows can be thrown away and rebuilt without losing a choice. Redrawing,
 * selecting and inviting apply the same filter and so act on the same entries. The page's result
 * comes back through a callback that relays it to the game server.
 */
#include "social/InvitablePeople.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "components/CTextInput.h"
#include "components/TextArea.h"
#include "platform/HostPageBridge.h"
#include "skins/InvitableFriendItem.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInvitable, "keldora.invitable")

namespace {
constexpr qreal kPad = 10;
constexpr qreal kTitle = 40;
// Comes to 82: the search field starts 6 below the title and is 32 high, ending at 78, which
// leaves a gap of 4 above the list.
constexpr qreal kListTop = kTitle + 42;
constexpr qreal kListHeight = 170;
constexpr qreal kButtonHeight = 32;

PushButton *button(const QString &caption, qreal width, quint32 chrome)
{
    auto *b = new PushButton(caption);
    b->setFontSize(14);
    b->setSize(width, kButtonHeight);
    b->setChromeColor(chrome);
    // Black text goes with the one light chrome used here; any other colour gets white. The button
    // has no parent yet: the caller places and adds it.
    b->setTextColor(chrome == 0xE6E2DA ? 0x000000 : 0xFFFFFF);
    return b;
}
} // namespace

InvitablePeople::InvitablePeople()
{
    // A fixed size: the window is drawn alike on every screen.
    setSize(WIDTH, HEIGHT);
    auto *frame = new Box;
    frame->setFillColor(0x423129);
    frame->setStroke(0xFFFFFF, 2);
    frame->setRadius(8, 8);
    frame->setSize(WIDTH, HEIGHT);
    addChild(frame);
    auto *panel = new Box;
    panel->setFillColor(0xECE7E4);
    panel->setRadius(6, 6);
    // Together with the position below, this leaves 4 of the frame visible at the left, right and
    // bottom, and the title strip at the top.
    panel->setSize(WIDTH - 8, HEIGHT - kTitle - 4);
    panel->setPos(4, kTitle);
    addChild(panel);
    auto *title = new Label(TITLE);
    title->setFontSize(18);
    title->setFontWeight(QStringLiteral("bold"));
    title->setColor(0xFFFFFF);
    title->setTextAlign(QStringLiteral("center"));
    title->setVerticalAlign(QStringLiteral("middle"));
    // Leaves 40 free on both sides, which keeps the title centred and clear of the close icon,
    // whose left edge is at WIDTH - 38.
    title->setSize(WIDTH - 80, kTitle);
    title->setPos(40, 0);
    addChild(title);
    auto *closeIcon = new Picture(Assets::getTexture(QStringLiteral("icon_close")));
    closeIcon->setSize(32, 32);
    closeIcon->setPos(WIDTH - 38, 4);
    closeIcon->setButtonMode(true);
    closeIcon->onClick([this] { close(); }, this);
    addChild(closeIcon);

    textQuery = new CTextInput;
    textQuery->setSize(WIDTH - 2 * kPad, 32);
    textQuery->setPos(kPad, kTitle + 6);
    textQuery->setFontSize(14);
    textQuery->setPaddingLeft(6);
    textQuery->setBorderColor(0x79470C);
    textQuery->setBorderWeight(1);
    textQuery->setPrompt(QStringLiteral("Tìm theo tên"));
    textQuery->addEventListener(
        QStringLiteral("change"), [this](StageEvent &) { filterChanged(); }, this);
    addChild(textQuery);

    scroller = new Scroller;
    scroller->setPos(kPad, kListTop);
    scroller->setSize(WIDTH - 2 * kPad, kListHeight);
    vGroupUserList = new VGroup;
    vGroupUserList->setWidth(WIDTH - 2 * kPad);
    scroller->setContent(vGroupUserList);
    addChild(scroller);

    textBoxMessage = new TextArea;
    textBoxMessage->setSize(WIDTH - 2 * kPad, 50);
    textBoxMessage->setPos(kPad, kListTop + kListHeight + 6);
    textBoxMessage->setFontSize(13);
    textBoxMessage->setText(QStringLiteral("Vào chơi Tá lả cùng mình nhé!"));
    addChild(textBoxMessage);

    const qreal buttonsTop = HEIGHT - kButtonHeight - 10;
    buttonSelectAll = button(SELECT_ALL, 130, 0xE6E2DA);
    buttonSelectAll->setPos(kPad, buttonsTop);
    buttonSelectAll->onClick([this] { buttonSelectAll_clickHandler(); }, this);
    addChild(buttonSelectAll);
    buttonInvite = button(QStringLiteral("Mời"), 120, 0x2B720D);
    // Comes to WIDTH - 260, so the button ends at WIDTH - 140, 10 before the cancel button at
    // WIDTH - 130.
    buttonInvite->setPos(WIDTH - kPad - 2 * 120 - 10, buttonsTop);
    buttonInvite->onClick([this] { buttonInvite_clickHandler(); }, this);
    addChild(buttonInvite);
    buttonCancel = button(QStringLiteral("Hủy"), 120, 0xB33A1E);
    buttonCancel->setPos(WIDTH - kPad - 120, buttonsTop);
    buttonCancel->onClick([this] { close(); }, this);
    addChild(buttonCancel);

    // The native fields lie above the stage: they give way to what opens
    // above the window, and go with it.
    textQuery->freezeUnderPopUps();
    textBoxMessage->freezeUnderPopUps();
    addEventListener(
        QStringLiteral("close"),
        [this](StageEvent &) {
            textQuery->setInvisible();
            textBoxMessage->setVisible(false);
        },
        this);
    addEventListener(
        QStringLiteral("mouseDownOutside"), [this](StageEvent &) { close(); }, this);

    // The page's result of its app requests goes to the game server as it
    // came; each window registers the relay anew.
    HostPageBridge *bridge = HostPageBridge::instance();
    // The callback captures nothing of the window because the window closes right after a request
    // is handed over, and the result may come later.
    if (bridge->isPresent())
        bridge->setAppRequestCallback([](const QJsonValue &result) {
            // toObject() would turn any other value into an empty object, and the server would be
            // sent a result without content.
            if (!result.isObject()) {
                qCWarning(lcInvitable) << "the page's result is not an object: dropped";
                return;
            }
            ServerLink::send(QStringLiteral("invitable"), result.toObject());
        });
    // Comes last because it reads the search field and fills the list and scroller made above.
    redraw();
}

// Ignores case and finds the filter anywhere in the name, so "an" fits "Lan". An empty filter lets
// each entry through, whatever its name.
bool InvitablePeople::matches(const QJsonObject &entry, const QString &filter)
{
    return filter.isEmpty() || JsonRead::text(entry.value(QLatin1String("n"))).toLower().contains(filter.toLower());
}

void InvitablePeople::redraw()
{
    const QString filter = textQuery->text();
    const QJsonArray list = CData::invitableList.toArray();
    // Emptied before the rows are deleted, so it does not keep pointers to rows that are gone.
    m_rows.clear();
    vGroupUserList->changeChildren([&] {
        vGroupUserList->deleteChildren();
        for (int i = 0; i < list.size(); ++i) {
            const QJsonObject entry = list.at(i).toObject();
            if (!matches(entry, filter))
                continue;
            // The row is given its position in the whole list, not among the rows shown: under a
            // filter, neighbouring rows may carry 0, 3 and 7.
            auto *row = new InvitableFriendItem(vGroupUserList->width(), i, entry);
            vGroupUserList->addChild(row);
            m_rows << row;
        }
    });
    // Back to the top, since the old position may lie beyond the end of a shorter list.
    scroller->setVerticalScrollPosition(0);
}

void InvitablePeople::filterChanged()
{
    redraw();
}

QStringList InvitablePeople::chosenIds() const
{
    const QString filter = textQuery->text();
    QStringList ids;
    for (const QJsonValue &v : CData::invitableList.toArray()) {
        const QJsonObject entry = v.toObject();
        // A ticked entry that the filter hides is left out: tick Lan, then search for "minh", and
        // Lan is not invited. Her tick stays in the list and counts again once the filter lets her
        // through.
        if (matches(entry, filter) && JsonTruth::isTruthy(entry.value(QLatin1String("s"))))
            ids << JsonRead::id(entry.value(QLatin1String("id")));
    }
    return ids;
}

void InvitablePeople::buttonSelectAll_clickHandler()
{
    // Flips the button's own state without looking at single ticks, so the first press selects
    // even if some rows are ticked already.
    selectState = !selectState;
    const QString filter = textQuery->text();
    QJsonArray list = CData::invitableList.toArray();
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject entry = list.at(i).toObject();
        if (!matches(entry, filter))
            continue;
        entry.insert(QStringLiteral("s"), selectState);
        // JSON objects are copied out by value, so the changed entry must be written back into the
        // array, and the array into CData below.
        list.replace(i, entry);
    }
    CData::invitableList = list;
    // Must follow the store, because the rows are rebuilt from the list in CData.
    redraw();
    buttonSelectAll->setLabel(selectState ? UNSELECT_ALL : SELECT_ALL);
}

void InvitablePeople::buttonInvite_clickHandler()
{
    const QStringList ids = chosenIds();
    // The window stays open here, so the player can still choose.
    if (ids.isEmpty()) {
        Dialog::showInfoDialog(nullptr, CHOOSE_TEXT);
        return;
    }
    HostPageBridge *bridge = HostPageBridge::instance();
    // Message and ids are read before the window closes. When no page bridge is present nothing is
    // sent, and the window closes all the same.
    if (bridge->isPresent())
        bridge->sendAppRequests(
            {{QStringLiteral("m"), textBoxMessage->text()}, {QStringLiteral("ids"), QJsonArray::fromStringList(ids)}});
    close();
}

// The close icon, the cancel button, a press outside and a finished invitation end here. Each
// handler calls it as its last step and does not touch the window afterwards.
void InvitablePeople::close()
{
    CPopUp::removePopUp(this, true);
}
