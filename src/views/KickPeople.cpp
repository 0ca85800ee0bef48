/*
 * Turns the seat list of the current match into checkable rows inside a scroller, and the ticked
 * rows into one server request apiece. The constructor does all the building and fills m_rows; the
 * click handler later walks that list and reads each check box, so the rows carry the user's
 * choice from one to the other.
 */
#include "views/KickPeople.h"

#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "components/InvitePeopleRowItem.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/CheckBox.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>

namespace {
constexpr qreal MARGIN = 10;
constexpr qreal TOP = 60;
} // namespace

KickPeople::KickPeople()
{
    const qreal r = CData::ratio;
    const qreal listWidth = (WIDTH - 4 * MARGIN) * r;
    setWidth(WIDTH * r);
    // In design units, 60 above the list, 250 of list, 20, a 40 high button and 20 more make 390.
    // The button then starts at 390 - 55 = 335, clear of the frame, which ends at 60 + 260 = 320.
    setHeight((TOP + LIST_HEIGHT + 2 * MARGIN + 40 + 2 * MARGIN) * r);
    renderBasic(QStringLiteral("Đá người chơi"));
    haveMouseDownOutsideClose();

    Box *frame = newRect(0xFFFFFF, 0x391301, 1, 6, 6);
    frame->setPos(2 * MARGIN * r - MARGIN * r / 2, TOP * r);
    frame->setSize(listWidth + MARGIN * r, (LIST_HEIGHT + MARGIN) * r);
    addChild(frame);
    auto *column = new VGroup;
    column->setGap(MARGIN * r);
    column->setPadding(MARGIN * r / 2);
    column->setHorizontalAlign(QStringLiteral("center"));
    column->setWidth(listWidth);
    const QString own = JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
    const auto &match = CData::models.match.currentMatchObj;
    // Without a current match the list is empty; the dialog still opens, and its kick button can
    // only bring up the notice.
    const QJsonArray seats = match ? match->value(QLatin1String("opsinfo")).toArray() : QJsonArray();
    for (const QJsonValue &seat : seats) {
        const QJsonObject entry = seat.toObject();
        const QString id = JsonRead::id(entry.value(QLatin1String("id")));
        // An entry without an id could not be named in a request, and the user's own seat must not
        // be offered.
        if (id.isEmpty() || id == own)
            continue;
        auto *row = new InvitePeopleRowItem;
        row->account_id = id;
        row->setWidth(ROW_WIDTH * r);
        row->setData(JsonRead::text(entry.value(QLatin1String("av"))), JsonRead::text(entry.value(QLatin1String("n"))),
                     Common::formatVND(entry.value(QLatin1String("c"))));
        column->addChild(row);
        m_rows << row;
    }
    m_scroller = new Scroller;
    m_scroller->setPos(2 * MARGIN * r, (TOP + MARGIN / 2) * r);
    m_scroller->setSize(listWidth, LIST_HEIGHT * r);
    m_scroller->setContent(column);
    addChild(m_scroller);

    m_kick = newButton(QStringLiteral("Đá khỏi chiếu"), 20, 200, 40);
    m_kick->setPos((width() - m_kick->width()) / 2, height() - (40 + MARGIN * 1.5) * r);
    m_kick->onClick([this] { kick_clickHandler(); }, this);
    addChild(m_kick);
}

void KickPeople::kick_clickHandler()
{
    // Read at the click, not at construction, so the requests carry the table id held at that
    // moment.
    const QJsonValue table = CData::objTableInfo.value(QLatin1String("id"));
    int sent = 0;
    for (InvitePeopleRowItem *row : std::as_const(m_rows)) {
        if (!row->checkBox->isSelected())
            continue;
        ServerLink::send(QStringLiteral("table get out"),
                         QJsonObject{{QStringLiteral("table_id"), table},
                                     {QStringLiteral("ak"), row->account_id},
                                     {QStringLiteral("lox"), SocketLogic::tableLox()}});
        ++sent;
    }
    // With nothing ticked the dialog stays open, so a choice can still be made after the notice.
    if (sent == 0) {
        Dialog::showInfoDialog(nullptr, NONE_TICKED);
        return;
    }
    buttonCancel_clickHandler();
}
