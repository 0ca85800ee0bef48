#pragma once

#include "views/stage/ToggleButton.h"

// The stock radio button: a round indicator and a caption. Buttons of one
// group name on one stage exclude each other; a click selects.
class RadioButton : public ToggleButton
{
    Q_OBJECT
public:
    explicit RadioButton(const QString &caption = QString());

    void setGroupName(const QString &name) { m_group = name; }
    QString groupName() const { return m_group; }

protected:
    void press() override { setSelected(true); }
    void selectionChanged() override;
    void paintIndicator(QPainter *painter, const QRectF &box) const override;

private:
    QString m_group;
};
