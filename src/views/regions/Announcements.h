#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class AnnouncementItem;
class Box;
class Scroller;
class VGroup;

// The pop-up of the announcements that are due on this device: their titles
// at the right (when there are several) and the content of the chosen one
// at the left. Each announcement shows in at most `num_show` runs of the app,
// counted in the store under "ANNOUNCE_" and its id, and only once the
// player's largest play count seen here ("max_pc") reaches `check_count`.
class Announcements : public BasicForm
{
    Q_OBJECT
public:
    static inline const QString COUNT_KEY_PREFIX = QStringLiteral("ANNOUNCE_");

    Announcements();
    ~Announcements() override;

    // Some announcement is due.
    static bool checkAllToShow();
    // How many announcements are due.
    static int countShowNumber();
    static bool isDue(const QJsonObject &announcement);
    // The id as the store names it; unset for a record without a usable id.
    static std::optional<QString> idOf(const QJsonObject &announcement);
    // The runs in which it has shown here; 0 when none is stored.
    static int storedCount(const QString &id);

    // Shows the announcement at that place of the due list; false when it
    // already shows.
    bool showAnnouncementContent(int index);
    void announcementItem_click(AnnouncementItem *item);

    QString currentId() const { return m_currentId; }
    const QList<AnnouncementItem *> &items() const { return m_items; }
    VGroup *contentColumn() const { return m_column; }
    Scroller *contentScroller() const { return m_contentScroller; }
    Scroller *titleList() const { return m_titleList; }
    Box *contentPanel() const { return m_panel; }

private:
    struct Due
    {
        // Place in Config::ANNOUNCEMENTS, where the run's flag is kept.
        int configIndex;
        QJsonObject record;
    };
    static QList<Due> dueAnnouncements();
    // Once per record and run: the stored count goes up by one, never past
    // num_show.
    static void raiseCount(const Due &due);
    void addText(const QJsonObject &message);
    void addHeading(const QString &title);
    void addImage(const QJsonObject &message);
    void closeHandler();

    QList<Due> m_due;
    QString m_currentId;
    QList<AnnouncementItem *> m_items;
    Box *m_panel = nullptr;
    Scroller *m_titleList = nullptr;
    Scroller *m_contentScroller = nullptr;
    VGroup *m_column = nullptr;
    qreal m_columnWidth = 0;
    bool m_showingFlag = false;
};
