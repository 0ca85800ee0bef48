/*
 * Builds the form that starts recording a new score table: the lock notice, the password line, a
 * note and the start button, stacked under a title. When the recording is to start, startEvent()
 * joins the current table's id, the password and tableLox() into the message for the server.
 */
#include "views/score/StartRecordForm.h"

#include "CData.h"
#include "socket/EventBodies.h"
#include "socket/SocketLogic.h"
#include "views/stage/Label.h"
#include "views/stage/VGroup.h"

StartRecordForm::StartRecordForm()
{
    const qreal r = CData::ratio;
    // Sizes and positions set here are scaled by the ratio: at 2 the form is 800 by 480.
    setSize(400 * r, 240 * r);
    renderBasic(QStringLiteral("Bắt đầu ghi điểm"), this, true);

    auto *column = new VGroup;
    column->setGap(2 * r);
    column->setHorizontalAlign(QStringLiteral("left"));
    column->setPos(20 * r, 58 * r);
    column->addChild(
        newLabel2(QStringLiteral("Khóa chiếu ngay khi ghi điểm"), 30, 18, QStringLiteral("normal"), 0x231F20));
    column->addChild(passwordLine(QStringLiteral("    Mật khẩu: "), 18));
    Label *note = newLabel2(
        QStringLiteral("LƯU Ý: phần gà điểm, gà làng, nhái sẽ áp dụng\n       theo thiết lập của chiếu chơi hiện tại"),
        0, 14, QStringLiteral("normal"), 0xC1272D);
    column->addChild(note);
    addChild(column);
    addStartButton(QStringLiteral("Bắt đầu"), 150);
}

OutgoingEvent StartRecordForm::startEvent() const
{
    return EventBodies::scoreStartNew(CData::objTableInfo.value(QLatin1String("id")), password(),
                                      SocketLogic::tableLox());
}
