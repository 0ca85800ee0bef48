#include "views/stage/RadioButton.h"

#include "views/stage/Label.h"

#include <QGraphicsScene>
#include <QPainter>
#include <cmath>

RadioButton::RadioButton(const QString &caption)
{
    m_caption = new Label(caption);
    m_caption->setVerticalAlign(QStringLiteral("middle"));
    m_caption->setFontSize(14);
    addChild(m_caption);
    setMouseChildren(false);
    setButtonMode(true);
    onClick([this] { setSelected(true); });
    invalidateSize();
}

void RadioButton::setLabel(const QString &caption)
{
    m_caption->setText(caption);
}

QString RadioButton::label() const
{
    return m_caption->text();
}

void RadioButton::setFontSize(qreal px)
{
    m_caption->setFontSize(px);
}

qreal RadioButton::fontSize() const
{
    return m_caption->fontSize();
}

void RadioButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (selected && !m_group.isEmpty() && scene()) {
        for (QGraphicsItem *item : scene()->items()) {
            auto *other = qobject_cast<RadioButton *>(item->toGraphicsObject());
            if (other && other != this && other->m_group == m_group)
                other->setSelected(false);
        }
    }
    update();
    emit changed(selected);
}

QSizeF RadioButton::measure() const
{
    const QSizeF c = m_caption->measure();
    return {kIndicator + 6 + c.width(), std::max(kIndicator, c.height())};
}

void RadioButton::layoutChildren()
{
    m_caption->setPos(kIndicator + 6, 0);
    setLayoutHeightOf(m_caption, height());
}

void RadioButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, (height() - kIndicator) / 2 + 1, kIndicator - 2, kIndicator - 2);
    painter->setPen(QPen(QColor(0x6B, 0x4A, 0x2A), 1.5));
    painter->setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter->drawEllipse(r);
    if (m_selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x2B, 0x72, 0x0D));
        painter->drawEllipse(r.adjusted(4, 4, -4, -4));
    }
}
