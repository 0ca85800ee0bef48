/*
 * Shows a text in a half-transparent yellow box, waits a second, then moves it up and fades it for
 * another second before it removes and deletes itself.
 */
#include "components/SlideUpText.h"

#include "CData.h"
#include "support/Clock.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Tween.h"

#include <QAbstractAnimation>
#include <QPointer>

SlideUpText::SlideUpText(const QString &text)
{
    m_box = new Box;
    m_box->fillParent();
    m_box->setFillColor(0xFFFF00);
    m_box->setFillAlpha(0.5);
    m_box->setRadius(10, 10);
    addChild(m_box);
    m_label = new Label(text);
    m_label->setTop(10);
    m_label->setLeft(10);
    m_label->setRight(10);
    m_label->setBottom(8);
    m_label->setFontSize(20 * CData::ratio);
    m_label->setFontWeight(QStringLiteral("bold"));
    m_label->setColor(0xFFFFFF);
    m_label->setTextAlign(QStringLiteral("center"));
    addChild(m_label);
}

// The object must come from new and the caller must not keep a bare pointer past the callback,
// since deleteLater ends its life.
void SlideUpText::start2(DisplayObject *parent, std::function<void()> callback)
{
    setHorizontalCenter(0);
    setY(20);
    if (parent)
        parent->addChild(this);
    QPointer<DisplayObject> from(parent);
    // The target lies above the parent's top edge: a label 30 high moves to y = -50.
    Clock::callLater(this, 1000, [this, from, callback] {
        // The move is vertical only: the centre constraint keeps x.
        QAbstractAnimation *a = Tween::to(
            this, {{QStringLiteral("y"), -(m_label->height() + 20)}, {QStringLiteral("alpha"), 0.5}}, 1000);
        connect(a, &QAbstractAnimation::finished, this, [this, from, callback] {
            if (from && from->containsChild(this))
                from->removeChild(this);
            if (callback)
                callback();
            // Comes last, so the notice still exists while the callback runs.
            deleteLater();
        });
    });
}
