#pragma once

#include "views/base/BasicForm.h"

#include <QJsonArray>
#include <QList>
#include <QStringList>

class CTextInput;
class InvitableFriendItem;
class PushButton;
class Scroller;
class TextArea;
class VGroup;

// The window that invites social-network friends through the page that
// hosts the app: the invitable friends (CData::invitableList) under a name
// filter, each with a check box, a message, select-all and invite. Without a
// hosting page it sends nothing. Fixed at 460 by 384, not scaled.
class InvitablePeople : public BasicForm
{
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 460;
    static constexpr qreal HEIGHT = 384;
    static inline const QString TITLE = QStringLiteral("MỜI BẠN CHƠI (FACEBOOK)");
    static inline const QString SELECT_ALL = QStringLiteral("Chọn tất cả");
    static inline const QString UNSELECT_ALL = QStringLiteral("Bỏ chọn");
    static inline const QString CHOOSE_TEXT = QStringLiteral("Vui lòng chọn ít nhất một người để mời chơi!");

    InvitablePeople();

    // An entry shows for an empty filter or when its name, in lower case,
    // holds the filter's text in lower case (not trimmed).
    static bool matches(const QJsonObject &entry, const QString &filter);
    // The ids of the shown entries that are ticked, in list order.
    QStringList chosenIds() const;

    void filterChanged();
    void buttonSelectAll_clickHandler();
    void buttonInvite_clickHandler();

    CTextInput *textQuery = nullptr;
    Scroller *scroller = nullptr;
    VGroup *vGroupUserList = nullptr;
    TextArea *textBoxMessage = nullptr;
    PushButton *buttonSelectAll = nullptr;
    PushButton *buttonInvite = nullptr;
    PushButton *buttonCancel = nullptr;
    bool selectState = false;

    QList<InvitableFriendItem *> rows() const { return m_rows; }

private:
    void redraw();
    void close();

    QList<InvitableFriendItem *> m_rows;
};
