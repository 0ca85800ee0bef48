#pragma once

#include "views/base/BasicForm.h"

#include <QJsonArray>
#include <QList>

class CTextInput;
class Label;
class PersonItem;
class PushButton;
class Scroller;

// The people search: a text field, the matching players ten at a time in
// two columns, and a button for more. Opening lists what the service
// answers for the empty text. Only the newest search shows its pages: an
// answer of a search that a newer one replaced is dropped.
class FindPeopleView : public BasicForm
{
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 600;
    static constexpr qreal HEIGHT = 400;
    static constexpr qreal ROW_WIDTH = 290;
    static constexpr qreal FULL_LIST_HEIGHT = 290;
    static constexpr qreal SHORT_LIST_HEIGHT = 260;
    static inline const QString LOADING_TEXT = QStringLiteral("Đang tải...");
    static inline const QString NOBODY_TEXT = QStringLiteral("Không tìm thấy người nào.");

    FindPeopleView();

    int pageIndex = 0;
    QString currentText;

    void search_clickHandler();
    void showMore_clickHandler();
    void loadPage();

    DisplayObject *panel = nullptr;
    CTextInput *textQuery = nullptr;
    PushButton *searchButton = nullptr;
    Scroller *scroller = nullptr;
    // The tile list of the rows, two a line.
    DisplayObject *people = nullptr;
    Label *loadingLabel = nullptr;
    PushButton *showMoreButton = nullptr;

    QList<PersonItem *> rows() const;
    bool isLoading() const { return m_loading; }

protected:
    void initialize() override;

private:
    void showPage(const QJsonArray &page);
    void layoutTiles();
    void placeFooter(bool loadingBelow);
    void followPopUps();

    QList<PersonItem *> m_rows;
    // The serial of the newest load; older answers are dropped.
    int m_serial = 0;
    bool m_loading = false;
};
