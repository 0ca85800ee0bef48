#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>

class BorderedLabel;
class Label;
class Picture;

// One row of the other-games menu: the game's picture, name and description
// and, for a released game, a button that starts the game when it is
// installed and otherwise offers its store page. Starting the game or going
// to the store ends this app.
class GameMenuItem : public BasicGroup
{
    Q_OBJECT
public:
    explicit GameMenuItem(const QJsonObject &entry);

    QJsonObject entry() const { return m_entry; }
    // Releases the row's picture and unhooks its button.
    void cleanup();
    void playOrInstall();

    // Whether the device has the game: its own address is a plain app
    // address and an installed app opens it.
    static bool isInstalled(const QJsonObject &entry);

    Picture *picture = nullptr;
    Label *titleLabel = nullptr;
    Label *descriptionLabel = nullptr;
    // Only for a released game.
    BorderedLabel *button = nullptr;

private:
    void openStore();

    QJsonObject m_entry;
};
