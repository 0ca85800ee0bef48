/*
 * Shows a scaled picture and, on demand, builds a rectangle and a label over its right corner. The
 * two badge items are created and deleted together, and a null m_badgeRect is what marks the badge
 * as absent. A "cleanup" event releases the picture but leaves the badge alone.
 */
#include "views/base/BadgedIcon.h"

#include "CData.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"

BadgedIcon::BadgedIcon(const QPixmap &icon, qreal baseWidth, qreal baseHeight, bool show,
                       const QString &badgeText, qreal badgeBaseWidth, qreal badgeBaseHeight,
                       const QString &position, qreal badgeBaseFontSize)
{
    const qreal r = CData::ratio;
    setSize(baseWidth * r, baseHeight * r);
    m_icon = newImage(icon, baseWidth, baseHeight);
    addChild(m_icon);
    m_cleanupListener = addEventListener(QStringLiteral("cleanup"), [this](StageEvent &) { cleanup(); });
    if (show)
        showBadge(badgeText, badgeBaseWidth, badgeBaseHeight, position, badgeBaseFontSize);
}

void BadgedIcon::showBadge(const QString &text, qreal w, qreal h, const QString &position, qreal fontSize)
{
    // The test is on the exact text, so "00" or an empty string still shows a badge.
    if (text == QLatin1String("0")) {
        hideBadge();
        return;
    }
    // Size, position and font size count just when the badge is built; to change them, call
    // hideBadge() first.
    if (!m_badgeRect) {
        const qreal r = CData::ratio;
        const qreal bw = w * r, bh = h * r;
        const qreal iconW = m_icon ? m_icon->width() : width();
        const qreal iconH = m_icon ? m_icon->height() : height();
        // The badge's right edge lies a third of its width beyond the icon's.
        const qreal x = iconW + bw / 3 - bw;
        // With an icon of 60 by 60, a badge of 30 by 30 and a ratio of 1, x is 60 + 10 - 30 = 40,
        // and y is -10 for "top" or 40 for any other position.
        const qreal y = position == QLatin1String("top") ? -bh / 3 : iconH + bh / 3 - bh;
        m_badgeRect = newRect(0xFF0000, 0xFFFFFF, 0, 5, 5);
        m_badgeRect->setSize(bw, bh);
        m_badgeRect->setPos(x, y);
        // Takes the unscaled h, because newLabel2() applies the ratio itself; the width below
        // takes the scaled bw.
        m_badgeLabel = newLabel2(text, h, fontSize, QStringLiteral("normal"), 0xFFFFFF,
                                 QStringLiteral("middle"), QStringLiteral("center"));
        m_badgeLabel->setWidth(bw);
        m_badgeLabel->setMaxDisplayedLines(1);
        m_badgeLabel->setPos(x, y);
        // The badge hangs over the icon's edge; it is no part of the icon's size.
        m_badgeRect->setIncludeInLayout(false);
        m_badgeLabel->setIncludeInLayout(false);
        addChild(m_badgeRect);
        addChild(m_badgeLabel);
    }
    m_badgeLabel->setText(text);
}

void BadgedIcon::hideBadge()
{
    delete m_badgeLabel;
    delete m_badgeRect;
    // Cleared so that isBadgeShowing() turns false and the next showBadge() builds a new pair.
    m_badgeLabel = nullptr;
    m_badgeRect = nullptr;
}

QString BadgedIcon::badgeText() const
{
    return m_badgeLabel ? m_badgeLabel->text() : QString();
}

void BadgedIcon::cleanup()
{
    removeEventListener(m_cleanupListener);
    m_cleanupListener = 0;
    // The picture belongs to the shared table: only this icon's hold goes.
    if (m_icon) {
        m_icon->clearSource();
        delete m_icon;
        m_icon = nullptr;
    }
}
