/*
 * Builds the form that continues a stored score table: one expandable row per table in a scrolling
 * column, above a start button. A row reports its selection to rowSelected(), which keeps at most
 * one row chosen and stores its id in selectedId. startEvent() sends that id with the current
 * table's id and the password.
 */
#include "views/score/UpdateRecordForm.h"

#include "CData.h"
#include "socket/EventBodies.h"
#include "socket/SocketLogic.h"
#include "views/base/ExpandableListItem.h"
#include "views/base/ExpandableListItemSelectedEvent.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

UpdateRecordForm::UpdateRecordForm(const QList<ScoreTable> &tables)
{
    const qreal r = CData::ratio;
    setSize(500 * r, 400 * r);
    renderBasic(QStringLiteral("Ghi tiếp vào bảng cũ"), this, true);

    auto *column = new VGroup;
    column->setGap(2 * r);
    column->setHorizontalAlign(QStringLiteral("left"));
    column->setWidth(470 * r);
    column->addChild(passwordLine(QStringLiteral("Khóa chiếu ngay khi ghi điểm, Mật khẩu: "), 17));
    column->addChild(
        newLabel2(QStringLiteral("LƯU Ý: phần gà làng, nhái sẽ áp dụng\n       theo thiết lập của chiếu chơi hiện tại"),
                  0, 14, QStringLiteral("normal"), 0xC1272D));
    column->addChild(newLabel2(QStringLiteral("Vui lòng chọn bảng điểm bên dưới để ghi tiếp"), 30, 16,
                               QStringLiteral("bold"), 0x231F20));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const ScoreTable &t = tables.at(i);
        // The row's index is its place in rows, which rowSelected() relies on to find it again.
        auto *row = new ExpandableListItem(int(i), t.name, true, 30, 16, 16, i % 2 == 1, t.summary(), true);
        // The tables are only borrowed for the constructor, so each row carries the record its id
        // is read from later.
        row->data = t.record;
        row->setPercentWidth(100);
        row->render();
        row->addEventListener(
            QStringLiteral("selected"),
            [this, i](StageEvent &e) {
                rowSelected(int(i), static_cast<ExpandableListItemSelectedEvent &>(e).selected);
            },
            this);
        column->addChild(row);
        rows << row;
    }

    auto *scroller = new Scroller;
    scroller->setContent(column);
    scroller->setPos(15 * r, 56 * r);
    scroller->setWidth(470 * r);
    scroller->setMaxHeight(276 * r);
    addChild(scroller);

    addStartButton(QStringLiteral("Bắt đầu ghi tiếp"), 190);
    // The id is set here directly, so the first choice does not depend on the row reporting its
    // own selection.
    if (!rows.isEmpty()) {
        rows.first()->setSelected(true);
        selectedId = tables.first().id;
    }
    // The button follows the id, so an empty list leaves it disabled.
    startButton->setEnabled(!selectedId.isEmpty());
}

void UpdateRecordForm::rowSelected(int index, bool selected)
{
    if (selected) {
        for (ExpandableListItem *row : rows)
            if (row->index != index)
                row->setSelected(false);
        // Set after the other rows were closed, so that a deselection reported during the loop
        // cannot leave the id empty.
        selectedId = ScoreTable::from(rows.at(index)->data).id;
    } else {
        selectedId.clear();
    }
    startButton->setEnabled(selected);
}

OutgoingEvent UpdateRecordForm::startEvent() const
{
    return EventBodies::scoreStartContinue(CData::objTableInfo.value(QLatin1String("id")), password(), selectedId,
                                           SocketLogic::tableLox());
}
