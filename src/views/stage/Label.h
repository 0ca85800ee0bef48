#pragma once

#include "views/stage/DisplayObject.h"

#include <QFont>
#include <QStaticText>
#include <QVector>

// A text label. The text is always plain text: nothing in it is read as markup.
// It wraps at its width when it has one (explicit, from the layout or a
// maximum width) and shows at most maxDisplayedLines lines (0: all), the last
// one cut with an ellipsis.
class Label : public DisplayObject
{
    Q_OBJECT
  public:
    explicit Label(const QString &text = QString());

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setFontSize(qreal px);
    qreal fontSize() const { return m_fontSize; }
    void setFontFamily(const QString &family);
    QString fontFamily() const { return m_family; }
    // "normal" or "bold"
    void setFontWeight(const QString &weight);
    QString fontWeight() const { return m_weight; }
    void setColor(quint32 rgb);
    quint32 color() const { return m_color; }
    // "left", "center", "right"
    void setTextAlign(const QString &align);
    QString textAlign() const { return m_textAlign; }
    // "top", "middle", "bottom"
    void setVerticalAlign(const QString &align);
    QString verticalAlign() const { return m_verticalAlign; }
    void setMaxDisplayedLines(int lines);
    int maxDisplayedLines() const { return m_maxLines; }
    void setUnderline(bool v);
    void setPaddingLeft(qreal v);
    qreal paddingLeft() const { return m_padL; }
    void setPaddingRight(qreal v);
    void setPaddingTop(qreal v);
    void setPaddingBottom(qreal v);

    QFont font() const;
    // The lines as shown now.
    QStringList displayedLines() const;
    bool isTruncated() const;

    QSizeF measure() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

  protected:
    bool drawsContent() const override { return true; }
    void sizeChanged() override;

  private:
    struct Lines
    {
        QStringList text;
        QVector<qreal> widths;
        qreal lineHeight = 0;
        qreal ascent = 0;
        bool truncated = false;
    };
    Lines breakLines(qreal wrapWidth) const;
    void textChanged();

    QString m_text;
    qreal m_fontSize = 12;
    QString m_family = QStringLiteral("OpenSans");
    QString m_weight = QStringLiteral("normal");
    quint32 m_color = 0x000000;
    QString m_textAlign = QStringLiteral("left");
    QString m_verticalAlign = QStringLiteral("top");
    int m_maxLines = 0;
    bool m_underline = false;
    qreal m_padL = 0, m_padR = 0, m_padT = 0, m_padB = 0;
    // The last measure and the wrap width it was made for: a text is dear to
    // measure, and a label is asked again at every layout around it.
    mutable QSizeF m_measuredSize;
    mutable qreal m_measuredFor = -1;
    // Lines laid out for the current width, with their painted forms.
    Lines m_lines;
    QVector<QStaticText> m_static;
    qreal m_linesFor = -1;
};
