/*
 * Builds the score panel of a table and carries out its commands. The constructor shows either the
 * running scores with a stop button or the tools that start a recording, then the older score
 * tables below. Those are drawn at once from CData::scoreTables and again when the server's list
 * arrives. Commands follow one pattern: show the loading dialog, send the request, and hide the
 * dialog first thing in the reply. Replies may come late, so they guard the menu with a QPointer
 * or use only static functions and global state.
 */
#include "views/score/ScoreMenu.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "components/MenuItem.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/ImageButton.h"
#include "views/score/ScoreTable.h"
#include "views/score/StartRecordForm.h"
#include "views/score/UpdateRecordForm.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"
#include "views/table/Table.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <utility>

namespace {
// The top offset and the padding are multiplied by CData::ratio where they are used; the two
// heights go to newLabel2 as they are.
constexpr qreal kTop = 10;
constexpr qreal kPadding = 8;
constexpr qreal kHeadingHeight = 30;
constexpr qreal kLineHeight = 30;
constexpr quint32 kHeadingColor = 0xFFD54A;

// A body that is no object, or has no object under "data", gives an empty object, which callers
// can test with isEmpty().
QJsonObject dataOf(const QJsonValue &body)
{
    return body.toObject().value(QLatin1String("data")).toObject();
}

// The status is read inside "data", unlike the join answer in TableJoin, which carries it on the
// body itself.
bool succeeded(const QJsonObject &data)
{
    return JsonTruth::isTruthy(data.value(QLatin1String("s")));
}
} // namespace

ScoreMenu::ScoreMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    const qreal r = CData::ratio;
    addBackdrop(0x391301, 0.3);
    // The panel takes half the screen, and inner is what the padding leaves on both sides: on a
    // 1280 wide screen with a ratio of 1, 640 - 16 = 624.
    const qreal width = CData::screenWidth / 2;
    const qreal inner = width - 2 * kPadding * r;
    m_panel = new Group;
    m_panel->setHitWholeBox(true);
    m_panel->setWidth(width);
    m_panel->setHorizontalCenter(0);
    m_panel->setTop(kTop * r);
    m_panel->addChild(newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0, 0.95));
    auto *column = new VGroup;
    column->setGap(2 * r);
    column->setPadding(kPadding * r);
    column->setHorizontalAlign(QStringLiteral("left"));
    column->setLeft(0);
    column->setRight(0);
    column->setTop(0);
    m_panel->addChild(column);
    setPanel(m_panel);
    addChild(m_panel);

    // The choice is made once, while the menu is built. renderPlaying() reads V::tableView without
    // a check of its own, so it relies on this condition.
    if (V::tableView && V::tableView->isScorePlaying())
        renderPlaying(column, inner);
    else
        renderTools(column);

    oldHeading = sectionHeading(QStringLiteral("  Xem bảng điểm cũ"), inner);
    column->addChild(oldHeading);
    loadingLabel = newLabel2(LOADING_TEXT, kLineHeight, 15, QStringLiteral("normal"), 0xFFFFFF);
    loadingLabel->setWidth(inner);
    column->addChild(loadingLabel);
    scoreTablesGroup = new VGroup;
    scoreTablesGroup->setGap(0);
    scoreTablesGroup->setWidth(inner);
    column->addChild(scoreTablesGroup);
    // Rows from the last list received appear under the loading label straight away, before the
    // request below is answered.
    showScoreTables();

    // The menu may be gone when the answer comes; the answer is then dropped.
    QPointer<ScoreMenu> self(this);
    ServerLink::send(EventBodies::scoreList(SocketLogic::tableLox()), [self](const QJsonValue &body) {
        if (self)
            self->listAnswered(body);
    });
}

Label *ScoreMenu::sectionHeading(const QString &text, qreal width)
{
    Label *l = newLabel2(text, kHeadingHeight, 17, QStringLiteral("bold"), kHeadingColor);
    l->setWidth(width);
    return l;
}

void ScoreMenu::renderPlaying(VGroup *column, qreal width)
{
    const qreal r = CData::ratio;
    const QJsonObject scoreData = V::tableView->scoreData();
    const ScoreTable running = ScoreTable::from(scoreData.value(QLatin1String("data")).toObject());
    const QJsonObject scores = scoreData.value(QLatin1String("scores")).toObject();

    heading = sectionHeading(QStringLiteral("  Đang ghi điểm: %1 ván").arg(running.num), width);
    column->addChild(heading);

    // Adds one icon-and-text row and hands back both parts, so that the loop below can keep them.
    auto line = [&](const QPixmap &icon, const QString &text) {
        auto *row = new HGroup;
        row->setGap(6 * r);
        row->setVerticalAlign(QStringLiteral("middle"));
        row->setPaddingLeft(10 * r);
        Picture *picture = newImage(icon, 26, 26);
        row->addChild(picture);
        Label *label = newLabel2(text, kLineHeight, 15, QStringLiteral("normal"), 0xFFFFFF);
        // What the row leaves for text: 42 is the left padding of 10, the icon's 26 and the gap of
        // 6.
        label->setWidth(width - 42 * r);
        label->setMaxDisplayedLines(1);
        row->addChild(label);
        column->addChild(row);
        return std::pair{picture, label};
    };
    line(Assets::getTexture(QStringLiteral("icon_pot")), QStringLiteral("%1 điểm: gà làng").arg(running.pot));
    for (const ScoreEntry &e : running.d) {
        // The points under the player's aid in "scores" win over those stored in the entry, which
        // serve only when there are none: with 12 in "scores" and "5" in the entry, the row shows
        // 12.
        const QJsonValue points = scores.value(e.aid);
        const QString shown = JsonRead::isPresent(points) ? JsonRead::text(points) : e.p;
        auto [picture, label] =
            line(Assets::getTexture(QStringLiteral("avatar")), shown + QStringLiteral(" điểm: ") + e.n);
        playerLines << label;
        // Kept before the early continue, so that unhook() also releases the pictures that stay
        // with the default avatar.
        m_avatars << picture;
        if (e.a.isEmpty())
            continue;
        // A blocked avatar gets its own picture and is not requested at all.
        if (Assets::isAvatarBlocked(e.a))
            picture->setSource(Assets::getTexture(QStringLiteral("avatar_blocked")));
        else
            Assets::ImageLoaderWithUrl(e.a, picture);
    }

    stopButton = newTableActionButton(QStringLiteral("Dừng ghi điểm"), 130, 32, 15);
    stopButton->setTop(6 * r);
    stopButton->setRight(6 * r);
    stopButton->setButtonMode(true);
    stopButton->onClick([this] { stopRecord_clickHandler(); }, this);
    // Added to the panel rather than the column, so the button is pinned to the top right corner
    // and takes no row of its own.
    m_panel->addChild(stopButton);
}

void ScoreMenu::renderTools(VGroup *column)
{
    heading =
        sectionHeading(QStringLiteral("  Công cụ ghi điểm"), CData::screenWidth / 2 - 2 * kPadding * CData::ratio);
    column->addChild(heading);
    // The handler is a pointer to a member function, called on this menu when the row is tapped.
    auto item = [&](const QString &title, const QString &icon, auto handler) {
        auto *row = new MenuItem;
        row->setTitle(title);
        row->labelDisplay->setColor(0xFFFFFF);
        row->setIcon(Assets::getTexture(icon));
        row->setUseSeperator(true);
        row->setPercentWidth(100);
        row->onClick([this, handler] { (this->*handler)(); }, this);
        column->addChild(row);
        return row;
    };
    newRecordItem =
        item(QStringLiteral("Ghi bảng điểm mới"), QStringLiteral("icon_score"), &ScoreMenu::newRecord_clickHandler);
    continueRecordItem = item(QStringLiteral("Ghi tiếp vào bảng cũ"), QStringLiteral("icon_score_playing"),
                              &ScoreMenu::continueRecord_clickHandler);
}

void ScoreMenu::showScoreTables()
{
    // The rows are built anew on each call, so the old ones go first; without this the list would
    // appear twice once the answer arrives.
    scoreTablesGroup->deleteChildren();
    const QList<ScoreTable> tables = ScoreTable::listOf(CData::scoreTables);
    const qreal r = CData::ratio;
    for (qsizetype i = 0; i < tables.size() && i < SHOWN_TABLES; ++i) {
        const ScoreTable table = tables.at(i);
        auto *row = new Group;
        row->setPercentWidth(100);
        row->setHitWholeBox(true);
        Label *name = newLabel2(table.name, 0, 15, QStringLiteral("normal"), 0xFFFFFF);
        name->setMaxDisplayedLines(2);
        name->setLeft(20 * r);
        name->setRight(4 * r);
        name->setPaddingTop(4 * r);
        name->setPaddingBottom(4 * r);
        row->addChild(name);
        row->addChild(newHairline(0x000000, 1, 5 * r));
        row->addChild(newHairline(0xFFFFFF, 0, 5 * r));
        // The row holds its own copy of the table, since the list it came from ends with this
        // function and CData::scoreTables may be replaced.
        row->onClick([this, table] { scoreTable_clickHandler(table); }, this);
        scoreTablesGroup->addChild(row);
    }
}

// A failed or empty answer changes only the label; the rows drawn earlier and CData::scoreTables
// stay as they were.
void ScoreMenu::listAnswered(const QJsonValue &body)
{
    const QJsonObject data = dataOf(body);
    if (data.isEmpty() || !succeeded(data)) {
        loadingLabel->setText(LIST_FAILED_TEXT);
        return;
    }
    const QJsonArray obj = data.value(QLatin1String("obj")).toArray();
    if (obj.isEmpty()) {
        loadingLabel->setText(LIST_EMPTY_TEXT);
        return;
    }
    // Hidden and out of the layout, so that the rows move up into its place.
    loadingLabel->setVisible(false);
    loadingLabel->setIncludeInLayout(false);
    // Stored before the redraw, because showScoreTables() reads the list from there.
    CData::scoreTables = obj;
    showScoreTables();
}

QString ScoreMenu::scoreTableText(const ScoreTable &table)
{
    return QStringLiteral("Bảng điểm: ") + table.name + QLatin1Char('\n') + table.summary();
}

void ScoreMenu::scoreTable_clickHandler(const ScoreTable &table)
{
    Dialog::showInfoDialog(nullptr, scoreTableText(table));
}

void ScoreMenu::newRecord_clickHandler()
{
    showForm(new StartRecordForm);
}

void ScoreMenu::continueRecord_clickHandler()
{
    const auto &match = CData::models.match.currentMatchObj;
    // Without a current match, or without its list of players, the tap does nothing.
    if (!match || !match->contains(QLatin1String("ops")))
        return;
    const QJsonArray ops = match->value(QLatin1String("ops")).toArray();
    // One player alone gets the notice, and no request is sent.
    if (ops.size() <= 1) {
        Dialog::showInfoDialog(
            nullptr, QStringLiteral("Để thực hiện ghi điểm, chiếu chơi hiện tại phải có từ 2 người trở lên!"));
        return;
    }
    V::showLoadingDialog();
    // The reply captures nothing of the menu, so it can still open the form after the menu has
    // closed. It has three ends: a failure notice, a notice that no old table was found, or the
    // form with the tables found.
    ServerLink::send(EventBodies::scoreFindOld(ops, SocketLogic::tableLox()), [](const QJsonValue &body) {
        V::hideLoadingDialog();
        const QJsonObject data = dataOf(body);
        if (data.isEmpty() || !succeeded(data)) {
            Dialog::showInfoDialog(nullptr, LOAD_FAILED_TEXT);
            return;
        }
        const QList<ScoreTable> found = ScoreTable::listOf(data.value(QLatin1String("obj")).toArray());
        if (found.isEmpty()) {
            Dialog::showInfoDialog(nullptr, QStringLiteral("Chưa có dữ liệu bảng cũ, vui lòng thử lại!"));
            return;
        }
        showForm(new UpdateRecordForm(found));
    });
}

void ScoreMenu::showForm(DisplayObject *form)
{
    // The forms start the recording at this table: they close with it.
    if (Table *table = V::tableView)
        table->showTablePopUp(form);
    else
        CPopUp::addAndShowPopUp(form);
}

void ScoreMenu::stopRecord_clickHandler()
{
    const QString question = QStringLiteral("Quý khách có chắc chắn muốn DỪNG ghi điểm hay không?");
    auto stop =
        [] {
            // Checked again because the table or the recording may have ended while the question
            // was open.
            if (!V::tableView || !V::tableView->isScorePlaying())
                return;
            V::showLoadingDialog();
            ServerLink::send(
                EventBodies::scoreStop(CData::objTableInfo.value(QLatin1String("id")), SocketLogic::tableLox()),
                [](const QJsonValue &body) {
                    // Comes before the outcome is read, so that success and refusal both take the
                    // loading dialog down.
                    V::hideLoadingDialog();
                    const QJsonObject data = dataOf(body);
                    if (succeeded(data)) {
                        // The table may have closed between request and reply; there is then
                        // nothing to update.
                        if (V::tableView)
                            V::tableView->updateScorePlaying(false, {});
                        return;
                    }
                    // A refusal, also one without data: its reason, else the general one.
                    QString err = JsonRead::text(data.value(QLatin1String("err")));
                    // The reason is looked for inside "data" first, then on the body itself.
                    if (err.isEmpty())
                        err = JsonRead::text(body.toObject().value(QLatin1String("err")));
                    Dialog::showErrorDialog(nullptr, err.isEmpty() ? LOAD_FAILED_TEXT : err);
                });
        };
    // Nothing is sent from here directly: the request goes out only if the helper calls stop.
    Table::askAboutShownTable(question, stop);
}

// Releases the avatar pictures and turns the mouse off for the panel's children, so its rows and
// buttons take no more taps. The list is emptied, so a second call finds no pictures to release.
void ScoreMenu::unhook()
{
    for (Picture *p : m_avatars)
        p->clearSource();
    m_avatars.clear();
    m_panel->setMouseChildren(false);
}
