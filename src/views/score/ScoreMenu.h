#pragma once

#include "views/base/OverlayMenu.h"

#include <QList>

class Group;
class ImageButton;
class Label;
class MenuItem;
class Picture;
class QJsonValue;
class VGroup;
struct ScoreTable;

// The score recorder's overlay menu at the table: the running score table
// with its stop button, or the two ways to start recording; then the first
// three stored score tables, asked again at each opening. It reads the
// recording state once, when it is built.
class ScoreMenu : public OverlayMenu
{
    Q_OBJECT
public:
    static inline const QString LOADING_TEXT = QStringLiteral("          Đang tải...");
    static inline const QString LIST_FAILED_TEXT = QStringLiteral("          Không tải được, vui lòng thử lại!");
    static inline const QString LIST_EMPTY_TEXT = QStringLiteral("          Chưa có bảng điểm nào!");
    static inline const QString LOAD_FAILED_TEXT = QStringLiteral("Không tải được dữ liệu, vui lòng thử lại!");
    static constexpr int SHOWN_TABLES = 3;

    explicit ScoreMenu(DisplayObject *parent);

    void newRecord_clickHandler();
    void continueRecord_clickHandler();
    void stopRecord_clickHandler();
    void scoreTable_clickHandler(const ScoreTable &table);
    // The answer to the listing request.
    void listAnswered(const QJsonValue &body);
    // "Bảng điểm: " + name and the table's summary.
    static QString scoreTableText(const ScoreTable &table);

    Label *heading = nullptr;
    // While recording.
    ImageButton *stopButton = nullptr;
    QList<Label *> playerLines;
    // Otherwise.
    MenuItem *newRecordItem = nullptr;
    MenuItem *continueRecordItem = nullptr;
    Label *oldHeading = nullptr;
    Label *loadingLabel = nullptr;
    // The rows of the stored score tables.
    VGroup *scoreTablesGroup = nullptr;

protected:
    void unhook() override;

private:
    void renderPlaying(VGroup *column, qreal width);
    void renderTools(VGroup *column);
    void showScoreTables();
    Label *sectionHeading(const QString &text, qreal width);
    static void showForm(DisplayObject *form);

    Group *m_panel = nullptr;
    QList<Picture *> m_avatars;
};
