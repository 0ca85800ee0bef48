#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonValue>

class Box;
class Picture;

// One provider tile of the card, manual-card and SMS tabs: the provider's
// picture, and in the selected look an indicator under it and an outline.
class TopupCardItem : public BasicGroup
{
    Q_OBJECT
public:
    TopupCardItem(const QJsonValue &picture, const QString &provider, const QString &instruct = {});

    // Loads a picture reference into the picture: an address from the
    // network, any other text a built-in texture; a list gives none.
    static void showReference(Picture *target, const QJsonValue &reference);

    void showSelected();
    void hideSelected();
    bool isSelected() const { return m_selected; }

    const QString provider;
    const QString instruct;
    Picture *picture = nullptr;
    Picture *indicator = nullptr;
    Box *outline = nullptr;

private:
    bool m_selected = false;
};
