/*
 * Builds a box with a centred label on top and can float the whole away as a passing notice. The
 * box fills the group and the label is held by its insets, so both follow the group's size.
 * slideUp() chains a delay, a tween and the removal.
 */
#include "components/BorderedLabel.h"

#include "CData.h"
#include "support/Clock.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Tween.h"

#include <QAbstractAnimation>
#include <QPointer>

BorderedLabel::BorderedLabel(const QString &text, qreal fontSize, const QString &fontWeight,
                             quint32 textColor, quint32 boxColor, qreal boxAlpha, qreal inset,
                             quint32 borderColor, qreal borderWeight)
{
    const qreal r = CData::ratio;
    m_box = new Box;
    m_box->fillParent();
    m_box->setRadius(6 * r, 6 * r);
    if (borderWeight > 0)
        m_box->setStroke(borderColor, borderWeight * r);
    m_box->setFillColor(boxColor);
    m_box->setFillAlpha(boxAlpha);
    addChild(m_box);
    label = new Label(text);
    // The top inset is 2 base units larger than the others: inset 5 at ratio 2 gives 14 pixels
    // above and 10 on the other sides.
    label->setTop((inset + 2) * r);
    label->setBottom(inset * r);
    label->setLeft(inset * r);
    label->setRight(inset * r);
    label->setTextAlign(QStringLiteral("center"));
    label->setVerticalAlign(QStringLiteral("middle"));
    label->setFontSize(fontSize);
    label->setFontWeight(fontWeight);
    label->setColor(textColor);
    addChild(label);
}

void BorderedLabel::setText(const QString &text)
{
    label->setText(text);
}

void BorderedLabel::slideUp(DisplayObject *parent, qreal yDistance)
{
    // Fixed at the call, not after the wait: from y 300 with yDistance 50 the target stays 250
    // even if the label is moved meanwhile.
    const qreal endY = y() - yDistance;
    QPointer<DisplayObject> from(parent);
    Clock::callLater(this, 4000, [this, endY, from] {
        QAbstractAnimation *a =
            Tween::to(this, {{QStringLiteral("y"), endY}, {QStringLiteral("alpha"), 0.5}}, 1000);
        connect(a, &QAbstractAnimation::finished, this, [this, from] {
            // The parent may be gone or may no longer hold the label after the 5 s; then the label
            // is neither removed nor deleted here.
            if (from && from->containsChild(this)) {
                from->removeChild(this);
                deleteLater();
            }
        });
    });
}
