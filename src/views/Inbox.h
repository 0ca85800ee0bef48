#pragma once

#include "views/base/OverlayMenu.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

class Box;
class CTextInput;
class InboxItem;
class Label;
class Picture;
class Scroller;
class VGroup;

// The inbox panel over the lobby: the screen dimmed, the panel in the
// bottom-right corner with the tabs all, coin and support, the column of
// rows, and at its foot either the box for writing to customer support or
// the operator's notice that writing is closed. While it exists it is the
// registry's inbox; the inbox counts as showing until it closes.
class Inbox : public OverlayMenu
{
    Q_OBJECT
public:
    static constexpr qreal DIM_ALPHA = 0.2;
    static constexpr qreal BAR_HEIGHT = 40;
    static constexpr qreal TAB_HEIGHT = 30;
    static constexpr qreal TAB_WIDTH = 62.0 * 30 / 44;
    static constexpr qreal CLOSE_SIZE = 30;
    static constexpr qreal SEND_SIZE = 40;
    static constexpr qreal INPUT_HEIGHT = 34;
    static constexpr qreal ROW_GAP = 5;
    static constexpr int MAX_CHARS = 255;
    static constexpr int INPUT_SETUP_MS = 300;
    static constexpr int SCROLL_DELAY_MS = 200;
    static constexpr int SCROLL_AGAIN_MS = 2000;
    static constexpr int SCROLL_PASSES = 10;
    static constexpr int GREETING_OPENINGS = 4;
    static constexpr int GREETING_ITEMS = 6;
    static inline const QString SEND_FAILED = QStringLiteral("Có lỗi xảy ra, quý khách vui lòng thử lại sau");
    static inline const QString JUST_SENT = QStringLiteral("vừa gửi");

    // Builds and fills the panel; the caller adds it to parent and shows it.
    explicit Inbox(DisplayObject *parent);
    ~Inbox() override;

    // "all", "coin" or "cskh".
    QString currentTab = QStringLiteral("all");
    bool isSending = false;
    CTextInput *chatInput = nullptr;
    Picture *buttonSend = nullptr;
    Label *lockedLabel = nullptr;
    VGroup *body = nullptr;

    // A pull brought unseen items while the panel is open.
    void populateNewItem();
    void tab_clickHandler(const QString &key);
    void buttonSend_clickHandler();

    // "coin" for the operator's notices about Bảo, else "cskh".
    static QString categoryOf(const QJsonObject &item);
    static bool tabShows(const QString &tab, const QJsonObject &item);

    QList<InboxItem *> rows() const;
    Picture *tabPicture(const QString &key) const;
    Picture *closeButton() const { return m_close; }
    Box *dimLayer() const { return m_dim; }
    DisplayObject *panelBox() const { return m_panel; }
    Scroller *scroller() const { return m_scroller; }

protected:
    void unhook() override;

private:
    void buildTopBar();
    void drawFoot();
    void setUpInput();
    void fillColumn();
    void clearColumn();
    bool listsGreetings() const;
    // Marks the item at index shown and gives it a row, under the greeting rule.
    void showItem(int index);
    InboxItem *addRow(const QJsonObject &item);
    void addTempRows();
    void scrollToEnd();
    void scrollToEndAfter(int delayMs);
    void showWait();
    void hideWait();

    Box *m_dim = nullptr;
    DisplayObject *m_panel = nullptr;
    Picture *m_close = nullptr;
    QList<Picture *> m_tabs;
    Scroller *m_scroller = nullptr;
    QList<QPointer<InboxItem>> m_tempRows;
    bool m_waiting = false;
};
