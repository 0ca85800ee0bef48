/*
 * Searches for players by name and shows the answers page by page in a two-column scrolling list.
 * The search button, the enter key and the "more" button all end in loadPage(), which numbers the
 * request and hands its answer to showPage() if no newer request has started. A first page
 * replaces the rows, and later pages add to them. The footer area is shared by the loading text
 * and the "more" button, which are shown in turn. The text field is frozen while another pop-up
 * covers this one.
 */
#include "views/FindPeopleView.h"

#include "CData.h"
#include "V.h"
#include "components/CTextInput.h"
#include "components/PersonItem.h"
#include "social/Friends.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"

#include <QLineEdit>

namespace {
constexpr qreal kListTop = 100;
constexpr qreal kInset = 5;
constexpr qreal kTileGap = 4;
constexpr qreal kFooterHeight = 28;
} // namespace

FindPeopleView::FindPeopleView()
{
    const qreal r = CData::ratio;
    setSize(WIDTH * r, HEIGHT * r);
    renderBasic(QStringLiteral("Tìm bạn"), this, true);

    auto *area = new Group;
    area->setPos(0, 50 * r);
    area->setSize(WIDTH * r, (HEIGHT - 50) * r);
    panel = area;
    addChild(area);

    textQuery = CTextInput::framed(445 * r, 34 * r, 16 * r, 8 * r);
    textQuery->setPos(15 * r, 8 * r);
    textQuery->setMaxChars(50);
    textQuery->setPrompt(QStringLiteral("Nhập tên người chơi"));
    textQuery->setReturnKeyLabel(QStringLiteral("search"));
    textQuery->addEventListener(
        QStringLiteral("enter"), [this](StageEvent &) { search_clickHandler(); }, this);
    area->addChild(textQuery);

    searchButton = newButton(QStringLiteral("Tìm"), 16, 115, 34);
    searchButton->setChromeColor(0x2B720D);
    searchButton->setTextColor(0xFFFFFF);
    searchButton->setPos(470 * r, 8 * r);
    searchButton->onClick([this] { search_clickHandler(); }, this);
    area->addChild(searchButton);

    scroller = new Scroller;
    // kListTop counts from the top of the dialog, while the scroller sits in the area that starts
    // 50 lower, hence the subtraction.
    scroller->setPos(kInset * r, (kListTop - 50) * r);
    scroller->setSize((WIDTH - 2 * kInset) * r, FULL_LIST_HEIGHT * r);
    people = new Group;
    people->setWidth((WIDTH - 2 * kInset) * r);
    scroller->setContent(people);
    area->addChild(scroller);

    loadingLabel = newLabel2(LOADING_TEXT, kFooterHeight, 14, QStringLiteral("normal"), 0x3B2007,
                             QStringLiteral("middle"), QStringLiteral("center"));
    loadingLabel->setWidth(WIDTH * r);
    // The label is added after the scroller and can lie over the top of the list, so it takes no
    // mouse input itself.
    loadingLabel->setMouseEnabled(false);
    area->addChild(loadingLabel);

    showMoreButton = newButton(QStringLiteral("Xem thêm"), 14, 140, kFooterHeight);
    showMoreButton->onClick([this] { showMore_clickHandler(); }, this);
    showMoreButton->setVisible(false);
    area->addChild(showMoreButton);

    haveMouseDownOutsideClose();
    // The native field lies above everything: it gives way to what comes on top.
    addEventListener(
        QStringLiteral("close"), [this](StageEvent &) { textQuery->setInvisible(); }, this);
    if (Stage *stage = Stage::instance())
        connect(stage->popUps(), &PopUpManager::layerChanged, this, &FindPeopleView::followPopUps);
}

void FindPeopleView::initialize()
{
    BasicForm::initialize();
    pageIndex = 0;
    loadPage();
    // Brings the field in line with the pop-ups as they are now; the signal reports only later
    // changes.
    followPopUps();
}

void FindPeopleView::followPopUps()
{
    Stage *stage = Stage::instance();
    // Not being shown yet does not count as covered, so the field stays usable until this pop-up
    // is on the stack with another above it.
    const bool covered = stage && stage->popUps()->isShowing(this) && stage->popUps()->topPopUp() != this;
    if (covered)
        textQuery->freeze();
    else if (textQuery->isFrozen())
        textQuery->unFreeze();
}

QList<PersonItem *> FindPeopleView::rows() const
{
    return m_rows;
}

void FindPeopleView::search_clickHandler()
{
    pageIndex = 0;
    // The text is taken over only here, so "more" keeps paging through the last search even if the
    // field has been edited since. Input of spaces alone becomes the empty text.
    currentText = textQuery->text().trimmed();
    loadPage();
    // On a phone the on-screen keyboard closes.
    if (V::isMobileApp)
        if (QLineEdit *edit = textQuery->lineEdit())
            edit->clearFocus();
}

void FindPeopleView::showMore_clickHandler()
{
    ++pageIndex;
    loadPage();
}

void FindPeopleView::placeFooter(bool loadingBelow)
{
    const qreal r = CData::ratio;
    const qreal below = scroller->y() + scroller->height() + 4 * r;
    // A first page loads with the text at the top of the emptied list, later pages with it under
    // the rows. The button is 140 wide, so starting 70 left of the middle centres it.
    loadingLabel->setPos(0, loadingBelow ? below : scroller->y());
    showMoreButton->setPos((WIDTH / 2 - 70) * r, below);
}

void FindPeopleView::loadPage()
{
    if (!CData::friendLogic)
        return;
    // Every load takes a new number, and the answer compares its own with the newest. If search 5
    // starts while 4 is still out, the answer to 4 returns early and leaves the rows, the label
    // and m_loading to 5.
    const int serial = ++m_serial;
    m_loading = true;
    loadingLabel->setText(LOADING_TEXT);
    loadingLabel->setVisible(true);
    // Hidden until the answer arrives, so a second tap cannot raise pageIndex during the load, and
    // the loading text can use the same place.
    showMoreButton->setVisible(false);
    if (pageIndex == 0) {
        for (PersonItem *row : std::as_const(m_rows)) {
            people->removeChild(row);
            row->deleteLater();
        }
        // Emptied before layoutTiles(), which would otherwise position the removed rows and keep
        // the list's old height.
        m_rows.clear();
        layoutTiles();
        scroller->setVerticalScrollPosition(0);
    }
    placeFooter(pageIndex > 0);
    const int page = pageIndex;
    CData::friendLogic->findPeople(
        currentText, page,
        [this, serial, page](const QJsonArray &answer) {
            if (serial != m_serial)
                return;
            m_loading = false;
            // Only an empty first page means that nobody matched; an empty later page just ends
            // the list.
            if (answer.isEmpty() && page == 0) {
                loadingLabel->setText(NOBODY_TEXT);
            } else {
                loadingLabel->setVisible(false);
            }
            showPage(answer);
        },
        this);
}

void FindPeopleView::showPage(const QJsonArray &page)
{
    const qreal r = CData::ratio;
    // A full page is the only sign that more may follow. When the matches fill the last page
    // exactly, one further request comes back empty, and the button then goes away.
    const bool full = page.size() == Friends::PAGE_SIZE;
    // The shorter list makes room for the button: at ratio 1 it ends at 310, and the button runs
    // from 314 to 342 in an area 350 high. The height has to be set before placeFooter(), which
    // reads it.
    scroller->setHeight((full ? SHORT_LIST_HEIGHT : FULL_LIST_HEIGHT) * r);
    for (const QJsonValue &v : page) {
        auto *row = new PersonItem(ROW_WIDTH * r);
        row->useSeperator = true;
        row->bindData(v.toObject());
        people->addChild(row);
        m_rows << row;
    }
    layoutTiles();
    placeFooter(false);
    showMoreButton->setPos(showMoreButton->x(), scroller->y() + scroller->height() + 4 * r);
    showMoreButton->setVisible(full);
}

void FindPeopleView::layoutTiles()
{
    const qreal r = CData::ratio;
    const qreal step = (PersonItem::HEIGHT + kTileGap) * r;
    // Spare width is split into one gap between the columns and half a gap at each side. At ratio
    // 1, 590 - 2 * 290 leaves 10, so the gap is 5 and the columns start at 2.5 and 297.5.
    const qreal column = (people->width() - 2 * ROW_WIDTH * r) / 2;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setPos(column / 2 + (i % 2) * (ROW_WIDTH * r + column), (i / 2) * step);
    // Adding one rounds an odd count up to a whole line: three rows take two lines, and no rows
    // give height 0.
    people->setHeight(((m_rows.size() + 1) / 2) * step);
}
