#pragma once

#include "views/base/BasicGroup.h"

class Label;
class Picture;

// A picture of a fixed size with a centred caption: the table's action
// buttons. Sizes are base values, scaled here. Callers listen for its clicks.
class ImageButton : public BasicGroup
{
    Q_OBJECT
  public:
    ImageButton(const QPixmap &picture, const QString &caption, qreal baseWidth, qreal baseHeight,
                qreal baseFontSize, quint32 color = 0xFFFFFF,
                const QString &fontFamily = QStringLiteral("OpenSans"),
                const QString &fontWeight = QStringLiteral("normal"));

    void setText(const QString &text);
    QString text() const;
    Picture *background() const { return m_background; }
    Label *caption() const { return m_caption; }

  protected:
    // A disabled button is dimmed.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

  private:
    Picture *m_background = nullptr;
    Label *m_caption = nullptr;
};
