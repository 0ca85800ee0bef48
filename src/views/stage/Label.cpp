/*
 * Breaks plain text into lines, measures them and paints them from prepared static texts. Text,
 * font, padding, line limit and underline setters go through textChanged, which drops both caches;
 * colour and alignment setters only repaint. measure() remembers its last size by wrap width,
 * while paint() remembers its lines by inner width. displayedLines() and isTruncated() break the
 * text again at each call.
 */
#include "views/stage/Label.h"

#include "views/stage/StageFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <limits>

Label::Label(const QString &text) : m_text(text)
{
    // Text is dear to draw and rarely changes: keep it as a picture.
    setCacheMode(DeviceCoordinateCache);
    invalidateSize();
}

void Label::textChanged()
{
    // Real keys are at least 1, so -1 matches none and forces new work.
    m_linesFor = -1;
    m_measuredFor = -1;
    invalidateSize();
    sizeChanged();
    update();
}

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    textChanged();
}

void Label::setFontSize(qreal px)
{
    m_fontSize = px;
    textChanged();
}

void Label::setFontFamily(const QString &family)
{
    m_family = family;
    textChanged();
}

void Label::setFontWeight(const QString &weight)
{
    m_weight = weight;
    textChanged();
}

void Label::setColor(quint32 rgb)
{
    m_color = rgb;
    update();
}

void Label::setTextAlign(const QString &align)
{
    m_textAlign = align;
    update();
}

void Label::setVerticalAlign(const QString &align)
{
    m_verticalAlign = align;
    update();
}

void Label::setMaxDisplayedLines(int lines)
{
    // A negative limit becomes 0, which means no limit.
    m_maxLines = std::max(0, lines);
    textChanged();
}

void Label::setUnderline(bool v)
{
    m_underline = v;
    textChanged();
}

void Label::setPaddingLeft(qreal v)
{
    m_padL = v;
    textChanged();
}

void Label::setPaddingRight(qreal v)
{
    m_padR = v;
    textChanged();
}

void Label::setPaddingTop(qreal v)
{
    m_padT = v;
    textChanged();
}

void Label::setPaddingBottom(qreal v)
{
    m_padB = v;
    textChanged();
}

QFont Label::font() const
{
    return StageFonts::font(m_family, m_weight, m_fontSize);
}

// Splits the text into paragraphs, wraps those that are too wide, applies the line limit, then
// fills in the widths not yet known. text and widths keep the same length, which paint() relies on
// to pair them by index.
Label::Lines Label::breakLines(qreal wrapWidth) const
{
    Lines out;
    const QFont f = font();
    const QFontMetricsF fm(f);
    out.lineHeight = fm.height();
    out.ascent = fm.ascent();
    // A width of 1e8 or more means no wrapping; measure() passes 1e9 for that.
    const bool wrap = wrapWidth < 1e8;
    QString t = m_text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Empty text still gives one empty paragraph, so there is at least one line below and an empty
    // label measures one line high.
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    QStringList all;
    // The advance of each line where it is already known (-1: not yet):
    // shaping a text is the dear part, so no line is shaped twice.
    QVector<qreal> advances;
    for (const QString &para : paragraphs) {
        if (!wrap || para.isEmpty()) {
            all << para;
            advances << -1;
            continue;
        }
        // A paragraph that fits (within a pixel of rounding) stays whole.
        const qreal advance = fm.horizontalAdvance(para);
        if (advance <= wrapWidth + 1) {
            all << para;
            advances << advance;
            continue;
        }
        QTextLayout layout(para, f);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max<qreal>(1, wrapWidth));
            all << para.mid(line.textStart(), line.textLength());
            advances << -1;
        }
        layout.endLayout();
    }
    if (m_maxLines > 0 && all.size() > m_maxLines) {
        // The lines past the limit are joined to the last one kept, so the ellipsis falls where
        // the width runs out and not where the line happened to wrap. With a limit of 2, lines a,
        // b, c, d end in "b c d …", cut to the width. Without wrapping, the last kept line just
        // gets the ellipsis.
        QString last = all.at(m_maxLines - 1);
        for (int i = m_maxLines; i < all.size(); ++i)
            last += QLatin1Char(' ') + all.at(i);
        all = all.mid(0, m_maxLines);
        advances.resize(m_maxLines);
        all.last() = wrap ? fm.elidedText(last.trimmed() + QStringLiteral(" …"), Qt::ElideRight, wrapWidth)
                          : all.last() + QStringLiteral("…");
        advances.last() = -1;
        out.truncated = true;
    } else if (m_maxLines == 1 && wrap) {
        // A paragraph up to a pixel too wide was kept whole above; under a limit of one line it is
        // cut here. At width 100, an advance of 100.6 passes there and is elided here.
        if (advances[0] < 0)
            advances[0] = fm.horizontalAdvance(all.at(0));
        if (advances[0] > wrapWidth) {
            all[0] = fm.elidedText(all.at(0), Qt::ElideRight, wrapWidth);
            advances[0] = -1;
            out.truncated = true;
        }
    }
    for (int i = 0; i < all.size(); ++i) {
        QString &l = all[i];
        // Spaces left at a wrap would push centred and right-aligned lines to the left. Each one
        // dropped voids the known advance, so the line is measured again.
        if (wrap)
            while (l.endsWith(QLatin1Char(' '))) {
                l.chop(1);
                advances[i] = -1;
            }
        out.widths << (advances[i] >= 0 ? advances[i] : fm.horizontalAdvance(l));
    }
    out.text = all;
    return out;
}

QSizeF Label::measure() const
{
    const qreal avail = availableWidth();
    const qreal wrapW =
        avail < 1e8 ? std::max<qreal>(1, avail - m_padL - m_padR) : std::numeric_limits<qreal>::infinity();
    // Infinity becomes a finite key that breakLines also takes as no wrapping.
    const qreal key = std::isinf(wrapW) ? 1e9 : wrapW;
    if (m_measuredFor == key)
        return m_measuredSize;
    const Lines lines = breakLines(key);
    qreal w = 0;
    for (qreal lw : lines.widths)
        w = std::max(w, lw);
    const qreal h = lines.text.size() * lines.lineHeight;
    // Rounded up so that the box is not narrower than its text: a line of 52.3 with side paddings
    // of 4 each asks for 61.
    m_measuredSize = {std::ceil(w) + m_padL + m_padR, std::ceil(h) + m_padT + m_padB};
    m_measuredFor = key;
    return m_measuredSize;
}

void Label::sizeChanged()
{
    // Only the painted lines go; the measured size has its own key, the wrap width.
    m_linesFor = -1;
}

QStringList Label::displayedLines() const
{
    const qreal wrapW = std::max<qreal>(1, width() - m_padL - m_padR);
    // Text that fits on one line at its natural width never wraps here.
    return breakLines(wrapW + 0.5).text;
}

bool Label::isTruncated() const
{
    // The same width as in paint(), so the answer fits what is shown.
    return breakLines(std::max<qreal>(1, width() - m_padL - m_padR) + 0.5).truncated;
}

void Label::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_text.isEmpty() || width() <= 0)
        return;
    const qreal innerW = std::max<qreal>(1, width() - m_padL - m_padR);
    if (m_linesFor != innerW) {
        m_lines = breakLines(innerW + 0.5);
        m_static.clear();
        for (const QString &l : m_lines.text) {
            QStaticText st(l);
            // QStaticText guesses the format by default and would read tags in the text as markup.
            st.setTextFormat(Qt::PlainText);
            st.setPerformanceHint(QStaticText::AggressiveCaching);
            m_static << st;
        }
        m_linesFor = innerW;
    }
    const QFont f = font();
    painter->setFont(f);
    painter->setPen(StageFonts::color(m_color));
    const qreal innerH = height() - m_padT - m_padB;
    const qreal textH = m_lines.text.size() * m_lines.lineHeight;
    // Text taller than the box starts above it when centred: an inner height of 20 and a text
    // height of 30 give -5 without padding, and the clip below cuts both ends.
    qreal y = m_padT;
    if (m_verticalAlign == QLatin1String("middle"))
        y = m_padT + (innerH - textH) / 2;
    else if (m_verticalAlign == QLatin1String("bottom"))
        y = m_padT + innerH - textH;
    painter->save();
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    for (int i = 0; i < m_static.size(); ++i) {
        qreal x = m_padL;
        const qreal lw = m_lines.widths.value(i);
        if (m_textAlign == QLatin1String("center"))
            x = m_padL + (innerW - lw) / 2;
        else if (m_textAlign == QLatin1String("right"))
            x = m_padL + innerW - lw;
        painter->drawStaticText(QPointF(x, y), m_static.at(i));
        if (m_underline && lw > 0) {
            // The line is drawn by hand below the baseline, in step with the font size but at
            // least 1 thick: size 28 puts it 2.8 below and makes it 2 thick.
            const qreal uy = y + m_lines.ascent + std::max<qreal>(1, m_fontSize / 10);
            painter->fillRect(QRectF(x, uy, lw, std::max<qreal>(1, m_fontSize / 14)), StageFonts::color(m_color));
        }
        y += m_lines.lineHeight;
    }
    painter->restore();
}
