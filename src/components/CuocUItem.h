#pragma once

#include "views/stage/Label.h"

#include <QPointer>

class BorderStrokeFilter;

// A winning-hand category, or a counter's count, in the winner's chooser: a
// text at a font of 22 with a white outline while not chosen.
class CuocUItem : public Label
{
    Q_OBJECT
public:
    // The text colour of items not chosen; set to black whenever an item
    // initialises, so a colour stored here before never reaches the items.
    static inline double baseColor = 0;
    static constexpr quint32 CHOSEN_COLOR = 0x0000FF;

    explicit CuocUItem(const QString &text = QString());

    void removeBorderStroke();
    // A new white outline of weight 4 scaled by the screen ratio.
    void resetBorderStroke();

    QPointer<BorderStrokeFilter> stroke;
    // Insets in base units; those set and not 0 apply at initialise.
    double baseTop = 0;
    double baseLeft = 0;
    double baseRight = 0;
    double baseBottom = 0;

protected:
    void initialize() override;
};
