/*
 * Draws the common form frame and gives the close icon and a press outside the form one shared way
 * out, buttonCancel_clickHandler(). That handler lets go of the icon and the outside listener
 * before it hands the form to CPopUp. The frame may be drawn into another group, but closing acts
 * on the form itself.
 */
#include "views/base/BasicForm.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"

void BasicForm::renderBasic(const QString &title, BasicGroup *target, bool shortBottom)
{
    BasicGroup *into = target ? target : this;
    const qreal r = CData::ratio;
    into->addChild(newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0));
    into->addChild(newRect(0xECE7E4, 0xFFFFFF, 0, 10, 10, 50, 5, 5, shortBottom ? 5 : 50));

    Label *titleLabel = newLabel2(title, 50, 26, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"));
    titleLabel->setHorizontalCenter(0);
    into->addChild(titleLabel);

    Picture *icon = newImage(Assets::getTexture(QStringLiteral("icon_close")), 44, 44);
    // The icon is 44 wide, so 47 leaves a margin of 3: in a target 400 wide at a ratio of 1 it
    // spans 353 to 397.
    icon->setPos(into->width() - 47 * r, 3 * r);
    icon->setButtonMode(true);
    icon->onClick([this] { buttonCancel_clickHandler(); }, this);
    into->addChild(icon);
    imageCloseIcon = icon;
}

void BasicForm::haveMouseDownOutsideClose()
{
    if (m_outsideListener)
        return;
    // The pop-up layer reports a press on the form's modal blocker.
    m_outsideListener = addEventListener(
        QStringLiteral("mouseDownOutside"),
        [this](StageEvent &) {
            removeEventListener(m_outsideListener);
            buttonCancel_clickHandler();
        },
        this);
}

void BasicForm::buttonCancel_clickHandler(StageEvent *)
{
    // Null when renderBasic() never ran or an earlier close has cleared it.
    if (imageCloseIcon) {
        imageCloseIcon->clearSource();
        imageCloseIcon->removeEventListeners(QStringLiteral("click"));
        imageCloseIcon->setButtonMode(false);
        imageCloseIcon.clear();
    }
    if (m_outsideListener) {
        removeEventListener(m_outsideListener);
        m_outsideListener = -1;
    }
    // Comes last, since a "close" listener may schedule the form's deletion, as
    // RootContainerForm's does.
    CPopUp::removePopUp(this, true);
}
