/*
 * Fills a panel at the right edge of the screen from the `other_game` object of the remote
 * configuration. The work happens in the constructor, so a later change of the configuration does
 * not reach a menu that is already built. Title and list are each optional, and `titleLabel` or
 * `list` stays null when its part is not there. The rows are tracked through guarded pointers, and
 * unhook() passes its cleanup on to those that still exist.
 */
#include "views/menu/GamesMenu.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "views/menu/GameMenuItem.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>

namespace {
constexpr qreal kPanelWidth = 400;
} // namespace

GamesMenu::GamesMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    const qreal r = CData::ratio;
    const qreal sw = CData::screenWidth, sh = CData::screenHeight;
    setSize(sw, sh);

    background = addBackdrop(0x391301, 0.3);

    m_panel = new Group;
    m_panel->setSize(kPanelWidth * r, sh);
    // Flush with the right edge: on a screen 1000 wide with a ratio of 1, the panel starts at x =
    // 600.
    m_panel->setPos(sw - kPanelWidth * r, 0);
    m_panel->setHitWholeBox(true);
    m_panel->setClipContent(true);
    addChild(m_panel);
    setPanel(m_panel);
    panelBox = new Box;
    panelBox->fillParent();
    panelBox->setFillColor(0xD5D8DE);
    panelBox->setStroke(0x391301, 2 * r);
    m_panel->addChild(panelBox);
    content = new VGroup;
    content->setLeft(2 * r);
    content->setRight(2 * r);
    content->setTop(0);
    m_panel->addChild(content);

    closeIcon = newImage(Assets::getTexture(QStringLiteral("icon_close")), 44, 44);
    closeIcon->setPos(sw - 47 * r, 3 * r);
    closeIcon->setButtonMode(true);
    closeIcon->onClick([this] { closeThis(); }, this);
    addChild(closeIcon);

    const QJsonObject other = Config::REMOTE_CONFIG.value(QStringLiteral("other_game")).toObject();
    const QJsonValue title = other.value(QStringLiteral("games_title"));
    if (title.isString()) {
        titleLabel = newLabel2(title.toString(), 50, 24, QStringLiteral("bold"), 0x0000FF, QStringLiteral("middle"),
                               QStringLiteral("left"));
        titleLabel->setMaxDisplayedLines(1);
        content->addChild(titleLabel);
    }

    const QJsonValue games = other.value(QStringLiteral("games"));
    // `games_avatar` only acts as a switch here: it must be present and not null, but its value is
    // not used.
    const bool hasAvatar = !other.value(QStringLiteral("games_avatar")).isUndefined() &&
                           !other.value(QStringLiteral("games_avatar")).isNull();
    if (hasAvatar && games.isArray() && !games.toArray().isEmpty()) {
        list = new Scroller;
        list->setSize((kPanelWidth - 4) * r, sh - 60 * r);
        auto *column = new VGroup;
        for (const QJsonValue &g : games.toArray()) {
            // An entry that is not an object is skipped, so a row's position can differ from its
            // position in `games`.
            if (!g.isObject())
                continue;
            auto *row = new GameMenuItem(g.toObject());
            column->addChild(row);
            m_rows << row;
        }
        list->setContent(column);
        content->addChild(list);
    }
}

QList<GameMenuItem *> GamesMenu::rows() const
{
    QList<GameMenuItem *> out;
    // A destroyed row leaves a null QPointer behind, which is left out, so callers get live rows
    // only.
    for (const auto &row : m_rows)
        if (row)
            out << row.data();
    return out;
}

void GamesMenu::unhook()
{
    closeIcon->clearSource();
    closeIcon->removeEventListeners(QStringLiteral("click"));
    background->removeEventListeners(QStringLiteral("click"));
    for (GameMenuItem *row : rows())
        row->cleanup();
}
