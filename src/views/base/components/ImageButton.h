#pragma once

#include "views/base/BasicGroup.h"

#include <functional>

class Label;
class Picture;

namespace components {

// A picture button with a pressed picture and caption colour, which calls its
// callback with its tag on each click (the dice side-game's bet buttons).
class ImageButton : public BasicGroup
{
    Q_OBJECT
  public:
    explicit ImageButton(const QPixmap &bgNormal = QPixmap(), const QPixmap &bgDown = QPixmap(),
                         qreal baseWidth = 0, qreal baseHeight = 0, const QString &text = QString(),
                         qreal baseFontSize = 0, const QString &fontWeight = QStringLiteral("normal"),
                         quint32 textColor = 0x000000, quint32 textDownColor = 0x000000,
                         qreal textBaseWidth = 0, const QString &textAlign = QStringLiteral("center"),
                         std::function<void(const QString &)> onClickFunction = {},
                         const QString &tag = QString());

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    Picture *background() const { return m_background; }
    // None when the caption text is empty.
    Label *caption() const { return m_caption; }
    bool isDown() const { return m_down; }

  private:
    void showDown(bool down);

    Picture *m_background = nullptr;
    Label *m_caption = nullptr;
    QPixmap m_normal, m_pressed;
    quint32 m_textColor, m_textDownColor;
    QString m_tag;
    bool m_down = false;
};

} // namespace components
