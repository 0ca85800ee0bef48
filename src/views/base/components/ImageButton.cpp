/*
 * Assembles a clickable picture with an optional caption and swaps picture and text colour
 * together while it is held down. The constructor scales the caption's base measurements by
 * CData::ratio and registers the listeners; these all go through showDown(), which keeps m_down in
 * step with the look.
 */
#include "views/base/components/ImageButton.h"

#include "CData.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"

namespace components {

ImageButton::ImageButton(const QPixmap &bgNormal, const QPixmap &bgDown, qreal baseWidth, qreal baseHeight,
                         const QString &text, qreal baseFontSize, const QString &fontWeight,
                         quint32 textColor, quint32 textDownColor, qreal textBaseWidth,
                         const QString &textAlign, std::function<void(const QString &)> onClickFunction,
                         const QString &tag)
    : m_normal(bgNormal), m_pressed(bgDown), m_textColor(textColor), m_textDownColor(textDownColor),
      m_tag(tag)
{
    const qreal r = CData::ratio;
    m_background = newImage(bgNormal, baseWidth, baseHeight);
    addChild(m_background);
    // Empty text leaves m_caption null, which is why showDown() tests it.
    if (!text.isEmpty()) {
        m_caption = new Label(text);
        if (baseHeight > 0)
            m_caption->setHeight(baseHeight * r);
        m_caption->setFontSize(baseFontSize * r);
        m_caption->setFontWeight(fontWeight);
        m_caption->setColor(textColor);
        m_caption->setVerticalAlign(QStringLiteral("middle"));
        m_caption->setTextAlign(textAlign);
        if (textBaseWidth > 0)
            m_caption->setWidth(textBaseWidth * r);
        addChild(m_caption);
    }
    setMouseChildren(false);
    setButtonMode(true);
    // The tag is read at the moment of the click, so a later setTag() changes what the callback
    // receives.
    if (onClickFunction)
        onClick([this, fn = std::move(onClickFunction)] { fn(m_tag); });
    // Without a pressed picture no listener is added: m_down stays false and textDownColor is
    // never used.
    if (!bgDown.isNull()) {
        addEventListener(QStringLiteral("mouseDown"), [this](StageEvent &) { showDown(true); });
        addEventListener(QStringLiteral("mouseUp"), [this](StageEvent &) { showDown(false); });
        // Leaving the button while it is held restores the normal look, as the release may then
        // happen elsewhere.
        addEventListener(QStringLiteral("rollOut"), [this](StageEvent &) { showDown(false); });
    }
}

void ImageButton::showDown(bool down)
{
    m_down = down;
    m_background->setSource(down ? m_pressed : m_normal);
    if (m_caption)
        m_caption->setColor(down ? m_textDownColor : m_textColor);
}

} // namespace components
