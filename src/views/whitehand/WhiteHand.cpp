#include "views/whitehand/WhiteHand.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "socket/EventVariants.h"
#include "socket/SocketLogic.h"
#include "views/stage/StageEvent.h"

WhiteHand::WhiteHand()
{
    addEventListener(QStringLiteral("close"), [this](StageEvent &) { closeHandler(); });
}

void WhiteHand::buttonCancel_clickHandler(StageEvent *)
{
    closeHandler();
    CPopUp::removePopUp(this, false);
}

void WhiteHand::closeHandler()
{
    if (m_closed)
        return;
    m_closed = true;
    if (V::whiteHand == this)
        V::whiteHand = nullptr;
    if (CData::socketLogic)
        CData::socketLogic->sendWhiteHandEvent(
            {{QStringLiteral("type"), WHITE_HAND_REQUEST::CLOSE}, {QStringLiteral("args"), QJsonObject()}});
}
