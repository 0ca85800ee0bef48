/*
 * Shows a message beside a turning ring of dots and keeps the box centred as its text changes. The
 * label exists from the constructor on, so setMessage and message work before initialize has run;
 * initialize then styles it, adds it and starts the endless spin. itemChange pauses that spin when
 * the dialog leaves its scene and resumes it on return.
 */
#include "views/LoadingDialog.h"

#include "CData.h"
#include "components/MobileAutoSizeLabel.h"
#include "views/stage/Box.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/Stage.h"
#include "views/stage/Tween.h"

#include <QAbstractAnimation>
#include <QPainter>
#include <cmath>

namespace {
// A ring of dots, the brightest one leading.
class Spinner : public Group
{
public:
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        const QPointF c(width() / 2, height() / 2);
        // Ring radius plus dot radius is 0.47 of the width, so the dots stay within the half width
        // of 0.5.
        const qreal R = width() * 0.38, dot = width() * 0.09;
        for (int i = 0; i < 10; ++i) {
            const qreal a = i * 36.0 * M_PI / 180.0;
            QColor col(0xFF, 0xD7, 0x6A);
            // Opacity climbs from 0.2 for dot 0 to 0.92 for dot 9. With y pointing down the angles
            // grow clockwise, the way the item turns, so the bright end leads.
            col.setAlphaF(float(0.2 + 0.08 * i));
            p->setBrush(col);
            p->drawEllipse(c + QPointF(R * std::cos(a), R * std::sin(a)), dot, dot);
        }
    }
};
} // namespace

LoadingDialog::LoadingDialog()
{
    lblMessage = new MobileAutoSizeLabel(QStringLiteral("Vui lòng chờ trong giây lát..."));
    // A new text may change the size: stay centred.
    connect(this, &DisplayObject::resized, this, [this] {
        if (Stage *s = Stage::of(this))
            s->popUps()->centrePopUp(this);
    });
}

void LoadingDialog::initialize()
{
    const qreal r = CData::ratio;
    m_box = new Box;
    m_box->fillParent();
    m_box->setFillColor(0x2A1C14);
    m_box->setFillAlpha(0.92);
    m_box->setStroke(0xE8C27A, 2 * r);
    m_box->setRadius(12 * r, 12 * r);
    addChild(m_box);

    m_spinner = new Spinner;
    m_spinner->setSize(34 * r, 34 * r);
    m_spinner->setLeft(22 * r);
    m_spinner->setVerticalCenter(0);
    // Half of 34 on both axes: the ring turns about its own centre, not its top left corner.
    m_spinner->setTransformOriginPoint(17 * r, 17 * r);
    addChild(m_spinner);
    // Turns while the dialog shows; the tween dies with it.
    m_spinner->setRotation(0);
    m_spin = Tween::to(m_spinner, {{QStringLiteral("rotation"), 360.0}}, 1200, QEasingCurve::Linear);
    m_spin->setLoopCount(-1);

    lblMessage->baseFontSize = 18;
    lblMessage->setColor(0xFFFFFF);
    lblMessage->setTextAlign(QStringLiteral("left"));
    lblMessage->setMaxWidth(CData::screenWidth > 0 ? CData::screenWidth * 0.7 : 520 * r);
    // 22 to the spinner, 34 for the spinner and a gap of 14 make 70.
    lblMessage->setLeft(70 * r);
    lblMessage->setRight(26 * r);
    lblMessage->setTop(20 * r);
    lblMessage->setBottom(20 * r);
    addChild(lblMessage);
    setMinHeight(74 * r);
    setMinWidth(260 * r);
}

QVariant LoadingDialog::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = Group::itemChange(change, value);
    // At this change scene() already gives the new scene, null after a removal. m_spin is null
    // until initialize has run, and the state tests call pause and resume only in the states they
    // are valid for.
    if (change == ItemSceneHasChanged && m_spin) {
        if (scene() && m_spin->state() == QAbstractAnimation::Paused)
            m_spin->resume();
        else if (!scene() && m_spin->state() == QAbstractAnimation::Running)
            m_spin->pause();
    }
    return result;
}

void LoadingDialog::setMessage(const QString &message)
{
    lblMessage->setText(message);
}

QString LoadingDialog::message() const
{
    return lblMessage->text();
}
