/*
 * Fills the screen with a dimmed layer and a centred frame, and keeps the opener's flag in step
 * with the form's life. "close", "cleanup" and the destructor all go through clearFlag(), but of
 * these just "close" takes the form off the root container and schedules its deletion.
 */
#include "views/base/RootContainerForm.h"

#include "CData.h"
#include "V.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/StageEvent.h"

RootContainerForm::RootContainerForm(const QString &title, qreal baseWidth, qreal baseHeight, bool *showingFlag)
    : m_showingFlag(showingFlag)
{
    if (m_showingFlag)
        *m_showingFlag = true;
    setSize(CData::screenWidth, CData::screenHeight);
    Box *dim = newRect(0x391301, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0.3);
    addChild(dim);

    m_frame = new BasicGroup;
    // Must come before renderBasic(), which places the close icon from the frame's width.
    m_frame->setSize(baseWidth * CData::ratio, baseHeight * CData::ratio);
    m_frame->setHorizontalCenter(0);
    m_frame->setVerticalCenter(0);
    addChild(m_frame);
    renderBasic(title, m_frame);

    addEventListener(
        QStringLiteral("close"),
        [this](StageEvent &) {
            clearFlag();
            removeEventListeners(QStringLiteral("close"));
            removeEventListeners(QStringLiteral("cleanup"));
            if (V::rootContainer && V::rootContainer->containsChild(this))
                V::rootContainer->removeChild(this);
            // Deferred because the form is still handling its own event.
            deleteLater();
        },
        this);
    addEventListener(
        QStringLiteral("cleanup"), [this](StageEvent &) { clearFlag(); }, this);
}

RootContainerForm::~RootContainerForm()
{
    clearFlag();
}

void RootContainerForm::clearFlag()
{
    if (m_showingFlag)
        *m_showingFlag = false;
    // Forgotten after the first clearing: the form's delayed destructor would otherwise reset the
    // flag after a newly opened form had set it to true.
    m_showingFlag = nullptr;
}
