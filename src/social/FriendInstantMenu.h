#pragma once

#include "views/base/OverlayMenu.h"

#include <QJsonObject>
#include <QList>

class FriendOnlineItem;
class Label;
class Scroller;
class VGroup;

// The table's friends pop-up: the player's friends, online ones first, each
// with an invite button that asks the friend to this table (an online
// friend through the game server, an offline one through the friends
// service). The rows of the last answer show 0.5 s after it opens, then the
// new answer replaces them. Its opener sets parentElement.
class FriendInstantMenu : public OverlayMenu
{
    Q_OBJECT
public:
    static constexpr qreal PANEL_WIDTH = 350;
    static constexpr int FILL_DELAY_MS = 500;
    static inline const QString NO_FRIEND_TEXT = QStringLiteral("Không có bạn nào!!!");
    static inline const QString LOADING_TEXT = QStringLiteral("Đang tải...");

    FriendInstantMenu();

    // Shows an answer {online} and keeps it as the cache.
    void showAnswer(const QJsonObject &answer);
    // The invite button of a row.
    void invite(const QJsonObject &friendRow);

    DisplayObject *groupMenu = nullptr;
    Label *loadingLabel = nullptr;
    Scroller *scrollerOnline = nullptr;
    VGroup *groupOnline = nullptr;

    QList<FriendOnlineItem *> rows() const;

protected:
    void initialize() override;

private:
    void fill(const QJsonArray &online);
};
