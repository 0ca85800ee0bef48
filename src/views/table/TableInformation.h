#pragma once

#include "views/base/BasicGroup.h"

#include <QPointer>

class DelayedCall;
class Label;
class MobileAutoSizeButton;
class VGroup;

// The read-only rules pop-up of the current table: the table's name, then
// one house rule a row, read when it is built. Its "Đóng (6)" button counts
// down and closes it after 6 s, or at once when pressed.
class TableInformation : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int SECONDS = 6;
    static inline const QString NO_FREE_TABLE_NOTE =
        QStringLiteral("\n--------------\nKhông có chiếu nào thiếu chân!\nVui lòng mời người khác vào chơi "
                       "cùng\n--------------\n");

    explicit TableInformation(bool noFreeTable = false);

    // A new pop-up on the pop-up stack; noFreeTable adds the note that no
    // table lacks players.
    static TableInformation *showDialog(bool noFreeTable = false);

    // The rows as shown: caption and value.
    struct Row
    {
        QString caption;
        QString value;
    };
    // The nine rows of a house-rule record.
    static QList<Row> rowsOf(const QJsonObject &rules);

    QString title() const;
    bool hasNoFreeTableNote() const { return m_note != nullptr; }
    QList<Row> rows() const { return m_rows; }
    MobileAutoSizeButton *closeButton() const { return m_button; }
    // Seconds left; -1 once closed.
    int counter() const { return m_counter; }

    void closeButton_clickHandler();

protected:
    void initialize() override;

private:
    void tick();

    Label *m_title = nullptr;
    Label *m_note = nullptr;
    VGroup *m_column = nullptr;
    MobileAutoSizeButton *m_button = nullptr;
    QList<Row> m_rows;
    int m_counter = SECONDS;
    QPointer<DelayedCall> m_ticks;
};
