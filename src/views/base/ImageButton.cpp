/*
 * Stacks a caption over a picture of the same size and makes the pair behave as one button. The
 * children take no mouse input, so presses and clicks land on the button, and a change of its
 * enabled state is passed on to both as alpha.
 */
#include "views/base/ImageButton.h"

#include "CData.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

ImageButton::ImageButton(const QPixmap &picture, const QString &caption, qreal baseWidth, qreal baseHeight,
                         qreal baseFontSize, quint32 color, const QString &fontFamily,
                         const QString &fontWeight)
{
    const qreal r = CData::ratio;
    setSize(baseWidth * r, baseHeight * r);
    // Given in base units, as newBitmapImage() scales them; the caption is built directly and has
    // to be scaled line by line.
    m_background = newBitmapImage(picture, baseWidth, baseHeight);
    addChild(m_background);
    m_caption = new Label(caption);
    if (baseHeight > 0)
        m_caption->setHeight(baseHeight * r);
    m_caption->setFontSize(baseFontSize * r);
    m_caption->setFontWeight(fontWeight);
    m_caption->setColor(color);
    m_caption->setVerticalAlign(QStringLiteral("middle"));
    m_caption->setTextAlign(QStringLiteral("center"));
    m_caption->setFontFamily(fontFamily);
    m_caption->setMaxDisplayedLines(1);
    // Relies on setSize() above: the text is centred within the full width of the button.
    m_caption->setWidth(width());
    addChild(m_caption);
    setMouseChildren(false);
    setButtonMode(true);
    setPressFade(true);
}

void ImageButton::setText(const QString &text)
{
    m_caption->setText(text);
}

QString ImageButton::text() const
{
    return m_caption->text();
}

QVariant ImageButton::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this after the state has changed, so isEnabled() already gives the new value. The
    // pointers are null until the constructor has made the children.
    if (change == ItemEnabledHasChanged && m_background && m_caption) {
        const qreal alpha = isEnabled() ? 1.0 : 0.5;
        m_background->setAlpha(alpha);
        m_caption->setAlpha(alpha);
    }
    return BasicGroup::itemChange(change, value);
}
