/*
 * Draws a state indicator at the left with a Label beside it and keeps the selected flag. A click
 * runs press(), which the subclass defines; the flag itself changes in setSelected(). Measuring,
 * layout and painting share kIndicator, so the caption's offset must stay the same in all of them.
 */
#include "views/stage/ToggleButton.h"

#include "views/stage/Label.h"

#include <QPainter>

ToggleButton::ToggleButton(const QString &caption)
{
    m_caption = new Label(caption);
    m_caption->setVerticalAlign(QStringLiteral("middle"));
    m_caption->setFontSize(14);
    addChild(m_caption);
    setMouseChildren(false);
    setButtonMode(true);
    onClick([this] { press(); });
    invalidateSize();
}

void ToggleButton::setLabel(const QString &caption)
{
    m_caption->setText(caption);
}

QString ToggleButton::label() const
{
    return m_caption->text();
}

void ToggleButton::setFontSize(qreal px)
{
    m_caption->setFontSize(px);
}

qreal ToggleButton::fontSize() const
{
    return m_caption->fontSize();
}

void ToggleButton::setSelected(bool selected)
{
    // Setting the same state again ends here, so a listener that calls back with the value it
    // received starts no loop.
    if (m_selected == selected)
        return;
    m_selected = selected;
    selectionChanged();
    update();
    emit changed(selected);
}

QSizeF ToggleButton::measure() const
{
    const QSizeF c = m_caption->measure();
    // The indicator, a gap of 6 and the caption: a caption of 50 by 20 gives 74 by 20. The height
    // never falls below the indicator's 18.
    return {kIndicator + 6 + c.width(), std::max(kIndicator, c.height())};
}

void ToggleButton::layoutChildren()
{
    m_caption->setPos(kIndicator + 6, 0);
    setLayoutHeightOf(m_caption, height());
}

QVariant ToggleButton::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The caption is an item with its own painting, so the opacity set in paint() does not reach
    // it and it is dimmed here. The pointer is null until the constructor has made the label.
    if (change == ItemEnabledHasChanged && m_caption)
        m_caption->setAlpha(isEnabled() ? 1.0 : kDisabledAlpha);
    return DisplayObject::itemChange(change, value);
}

void ToggleButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter->setOpacity(painter->opacity() * kDisabledAlpha);
    // The box is inset by 1 on each side and centred vertically: at a height of 30 it is 16 by 16
    // with its top at 7.
    paintIndicator(painter, QRectF(1, (height() - kIndicator) / 2 + 1, kIndicator - 2, kIndicator - 2));
}
