/*
 * Asks the player to answer a friend request and carries the answer out. showDialog() checks the
 * request with the friends service and then calls show(), which builds the form and opens it.
 * Accepting runs a chain in which each step starts from the answer to the one before: "make" at
 * the service, a notice to the sender over the game server, then the success message. The handlers
 * take the form down first, so their callbacks work from captured values and not from the form.
 */
#include "social/FriendRequestPrompt.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "social/Friends.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/table/Table.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFriendPrompt, "keldora.friends.prompt")

namespace {
constexpr qreal kWidth = 420;
constexpr qreal kHeight = 200;
constexpr qreal kButtonWidth = 110;
constexpr qreal kButtonHeight = 36;
} // namespace

FriendRequestPrompt::FriendRequestPrompt()
{
    const qreal r = CData::ratio;
    setSize(kWidth * r, std::min(kHeight * r, qreal(CData::screenHeight - 10)));
    renderBasic(QStringLiteral("Kết bạn"));
    prompt = newLabel2(QString(), 0, 18, QStringLiteral("normal"), 0x000000, QStringLiteral("middle"),
                       QStringLiteral("center"));
    prompt->setLeft(15 * r);
    prompt->setRight(15 * r);
    prompt->setTop(64 * r);
    prompt->setMaxDisplayedLines(3);
    addChild(prompt);

    const auto button = [this, r](const QString &caption, quint32 chrome, qreal x) {
        PushButton *b = newButton(caption, 16, kButtonWidth, kButtonHeight);
        b->setChromeColor(chrome);
        // The chrome colour also picks the text colour: black on the light close button, white on
        // the other two.
        b->setTextColor(chrome == 0xE6E2DA ? 0x000000 : 0xFFFFFF);
        b->setPos(x * r, (kHeight - kButtonHeight - 16) * r);
        addChild(b);
        return b;
    };
    // Three buttons leave four equal gaps: (420 - 330) / 4 = 22.5, which puts them at 22.5, 155
    // and 287.5, before scaling by the ratio.
    const qreal gap = (kWidth - 3 * kButtonWidth) / 4;
    okButton = button(QStringLiteral("Đồng ý"), 0x2B720D, gap);
    deleteButton = button(QStringLiteral("Xóa"), 0xB33A1E, 2 * gap + kButtonWidth);
    closeButton = button(QStringLiteral("Đóng"), 0xE6E2DA, 3 * gap + 2 * kButtonWidth);
    okButton->onClick([this] { okButton_clickHandler(); }, this);
    deleteButton->onClick([this] { deleteButton_clickHandler(); }, this);
    closeButton->onClick([this] { closeButton_clickHandler(); }, this);
}

FriendRequestPrompt *FriendRequestPrompt::show(const QJsonObject &data)
{
    auto *form = new FriendRequestPrompt;
    form->data = data;
    form->prompt->setText(QStringLiteral("\"") + JsonRead::text(data.value(QLatin1String("from_name"))) +
                          QStringLiteral("\" muốn kết bạn với quý khách"));
    CPopUp::addAndShowPopUp(form);
    return form;
}

void FriendRequestPrompt::showDialog(const QJsonObject &data)
{
    const QString from = JsonRead::id(data.value(QLatin1String("from")));
    if (from.isEmpty() || !CData::friendLogic)
        return;
    // The request is captured by value because the answer may come after the caller's object is
    // gone. A request without a sender id has already been dropped, as there would be nobody to
    // check.
    CData::friendLogic->friendAction(QStringLiteral("check"), from, [data](const QJsonObject &state) {
        if (JsonTruth::isTruthy(state.value(QLatin1String("received"))))
            show(data);
        else
            qCInfo(lcFriendPrompt) << "friend request dropped: the service knows of no request from its sender";
    });
}

QString FriendRequestPrompt::sender() const
{
    return JsonRead::id(data.value(QLatin1String("from")));
}

void FriendRequestPrompt::okButton_clickHandler()
{
    CPopUp::removePopUp(this, false);
    // sender() reads this form's data after the pop-up was removed, so the removal above must not
    // destroy the form at once. The id is copied here for the callbacks, which may run much later.
    const QString from = sender();
    if (!CData::friendLogic)
        return;
    V::showLoadingDialog();
    CData::friendLogic->friendAction(QStringLiteral("make"), from, [from](const QJsonObject &state) {
        // Hidden before the state is tested, so that success and failure both clear the loading
        // dialog.
        V::hideLoadingDialog();
        // Without the friendship the sender would be told of one that is not.
        if (!JsonTruth::isTruthy(state.value(QLatin1String("friend")))) {
            Dialog::showErrorDialog(nullptr, FAILED_TEXT);
            return;
        }
        const QJsonObject &me = CData::userHandshakeData;
        // The roles turn round in this notice: the accepting player becomes "from", and the one
        // who asked is the receiver in "r_id".
        const QJsonObject record{{QStringLiteral("from"), me.value(QLatin1String("uid"))},
                                 {QStringLiteral("from_name"), me.value(QLatin1String("uname"))},
                                 {QStringLiteral("from_avatar"), me.value(QLatin1String("avatar"))},
                                 {QStringLiteral("from_cc"), me.value(QLatin1String("cc"))},
                                 {QStringLiteral("action"), QStringLiteral("friend_accept")}};
        ServerLink::send(QStringLiteral("send data"),
                         {{QStringLiteral("r_id"), from}, {QStringLiteral("data"), record}},
                         [from](const QJsonValue &) {
                             // The message is handed to the table's letter animation as its
                             // completion, or shown at once without a table. The table is looked
                             // up when the server answers, not at the click, since the player may
                             // have left it meanwhile.
                             const auto done = [] { Dialog::showInfoDialog(nullptr, DONE_TEXT); };
                             if (Table *table = V::tableView)
                                 table->doFlyLetterFromUserToUser(Friends::currentUid(), from, done);
                             else
                                 done();
                         });
    });
}

void FriendRequestPrompt::deleteButton_clickHandler()
{
    CPopUp::removePopUp(this, false);
    if (!CData::friendLogic)
        return;
    V::showLoadingDialog();
    // The returned state is not read: the answer just takes the loading dialog down, and the
    // player gets no message.
    CData::friendLogic->friendAction(QStringLiteral("delete"), sender(),
                                     [](const QJsonObject &) { V::hideLoadingDialog(); });
}

void FriendRequestPrompt::closeButton_clickHandler()
{
    // Closing sends nothing to the service, so the request is neither accepted nor deleted.
    CPopUp::removePopUp(this);
}
