#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class HGroup;
class MobileAutoSizeBorderedLabel;
class Picture;
class Scroller;
class VGroup;

// The leaderboard pop-up: one tab per ranking of the server's answer; a tab
// shows its first three players large with a medal and the others as
// numbered rows, which scroll when they do not fit. A tap on a player opens
// the player's profile.
class TopPeople : public BasicForm
{
    Q_OBJECT
public:
    // The answer must have at least one tab (see isShowable).
    explicit TopPeople(const QJsonObject &topItems);

    // An answer with at least one tab that has a code.
    static bool isShowable(const QJsonObject &topItems);

    const QJsonObject topItems;

    QString currentCode() const { return m_currentCode; }
    void changeState(const QString &code);
    void clearTable();
    // The blocked avatars changed: the current tab is drawn again.
    void avatarBlockChanged(const QString &accountId);
    void tab_clickHandler(int index);

    const QList<MobileAutoSizeBorderedLabel *> &tabs() const { return m_tabs; }
    HGroup *top3Row() const { return m_top3; }
    VGroup *rowColumn() const { return m_rows; }
    Scroller *rowScroller() const { return m_rowScroller; }
    // The avatar pictures of the current tab, in list order.
    const QList<Picture *> &avatars() const { return m_avatars; }

private:
    void addTop3Account(const QJsonObject &entry, int index);
    void addTop10Account(const QJsonObject &entry, int rank);
    Picture *newAvatar(const QString &url, qreal baseSize);
    void openProfile(const QJsonObject &entry);
    void styleTab(MobileAutoSizeBorderedLabel *tab, bool current);

    QString m_currentCode;
    QList<QString> m_tabCodes;
    QList<MobileAutoSizeBorderedLabel *> m_tabs;
    HGroup *m_top3 = nullptr;
    Scroller *m_rowScroller = nullptr;
    VGroup *m_rows = nullptr;
    QList<Picture *> m_avatars;
};
