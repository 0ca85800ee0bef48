#pragma once

#include "views/stage/ToggleButton.h"

// The stock check box: a square indicator and a caption; a click ticks or
// unticks it.
class CheckBox : public ToggleButton
{
    Q_OBJECT
public:
    explicit CheckBox(const QString &caption = QString());

protected:
    void press() override { setSelected(!isSelected()); }
    void paintIndicator(QPainter *painter, const QRectF &box) const override;
};
