/*
 * Builds a button from three stacked children: a shaded face, a translucent shine and a caption.
 * Mouse events set m_down, and restyle turns that flag, the chrome colour and the radius into the
 * look of the face and shine. The caption's text, font and colour are kept by the label itself, so
 * their setters pass straight through.
 */
#include "views/stage/PushButton.h"

#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"

#include <QColor>
#include <cmath>

namespace {
// Factors count in percent of brightness, 100 meaning unchanged. QColor::darker divides, so a
// factor below 100 is inverted: 80 becomes darker(125), which is brightness / 1.25. The lower
// bound of 1 keeps a factor of 0 from dividing by zero.
quint32 shade(quint32 rgb, int factor)
{
    QColor c(QRgb(rgb & 0xFFFFFF));
    c = factor >= 100 ? c.lighter(factor) : c.darker(10000 / std::max(1, factor));
    return c.rgb() & 0xFFFFFF;
}
} // namespace

PushButton::PushButton(const QString &caption)
{
    m_face = new Box;
    addChild(m_face);
    m_shine = new Box;
    m_shine->setFillColor(0xFFFFFF);
    m_shine->setFillAlpha(0.22);
    addChild(m_shine);
    m_caption = new Label(caption);
    m_caption->setTextAlign(QStringLiteral("center"));
    m_caption->setVerticalAlign(QStringLiteral("middle"));
    m_caption->setMaxDisplayedLines(1);
    m_caption->setFontSize(14);
    m_caption->setColor(0x2B2B2B);
    addChild(m_caption);
    setMouseChildren(false);
    setButtonMode(true);
    addEventListener(QStringLiteral("mouseDown"), [this](StageEvent &) {
        m_down = true;
        restyle();
    });
    auto up = [this](StageEvent &) {
        m_down = false;
        restyle();
    };
    addEventListener(QStringLiteral("mouseUp"), up);
    addEventListener(QStringLiteral("rollOut"), up);
    // A press that leaves the button and comes back shows as down again.
    addEventListener(QStringLiteral("rollOver"), [this](StageEvent &) {
        m_down = isPressed();
        restyle();
    });
    restyle();
    invalidateSize();
}

void PushButton::setLabel(const QString &caption)
{
    m_caption->setText(caption);
}

QString PushButton::label() const
{
    return m_caption->text();
}

void PushButton::setFontSize(qreal px)
{
    m_caption->setFontSize(px);
}

qreal PushButton::fontSize() const
{
    return m_caption->fontSize();
}

void PushButton::setFontWeight(const QString &weight)
{
    m_caption->setFontWeight(weight);
}

void PushButton::setChromeColor(quint32 rgb)
{
    m_chrome = rgb;
    restyle();
}

void PushButton::setTextColor(quint32 rgb)
{
    m_caption->setColor(rgb);
}

void PushButton::setCornerRadius(qreal px)
{
    m_radius = px;
    restyle();
}

void PushButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setMouseEnabled(enabled);
    setOpacity(enabled ? 1.0 : 0.5);
    restyle();
}

// Has to run after each change of m_chrome, m_radius or m_down. For a chrome of 0x808080 the face
// runs from 0xA0A0A0 down to 0x808080 at rest, and ends in 0x666666 while pressed.
void PushButton::restyle()
{
    const quint32 top = m_down ? shade(m_chrome, 118) : shade(m_chrome, 125);
    const quint32 bottom = m_down ? shade(m_chrome, 80) : m_chrome;
    m_face->setFillColor(top);
    m_face->setGradientTo(bottom);
    m_face->setStroke(shade(m_chrome, 55), 1);
    m_face->setRadius(m_radius, m_radius);
    m_shine->setRadius(m_radius, m_radius);
    m_shine->setVisible(!m_down);
}

QSizeF PushButton::measure() const
{
    if (!m_caption)
        return {0, 0};
    // Padding grows with the font. At 14 px a caption of 50 x 17 gets 14 on either side and 8.4 in
    // height, so 78 x 26; below 10 px the side padding stays at 10.
    const QSizeF c = m_caption->measure();
    return {std::ceil(c.width() + 2 * std::max<qreal>(10, m_caption->fontSize())),
            std::ceil(c.height() + 0.6 * m_caption->fontSize())};
}

void PushButton::layoutChildren()
{
    // The caption is made last, so once it exists the face and the shine do too.
    if (!m_caption)
        return;
    m_face->setSize(width(), height());
    m_shine->setPos(2, 2);
    // Inset by 2 at left and right; the lower bound keeps a button narrower than 4 from giving a
    // negative width.
    m_shine->setSize(std::max<qreal>(0, width() - 4), std::max<qreal>(0, height() * 0.42));
    m_caption->setPos(0, 0);
    setLayoutWidthOf(m_caption, width());
    setLayoutHeightOf(m_caption, height());
}
