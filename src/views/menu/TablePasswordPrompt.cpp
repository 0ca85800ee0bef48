/*
 * Lays out the password field, a hidden error line and the submit button, and sees a submit
 * through to the server's answer. The enter key and the button both lead to submit_clickHandler(),
 * which waits briefly, puts up the wait dialog and sends the join. joinAnswered() then keeps the
 * prompt for another try or removes it and passes the answer to TableJoin. The prompt may be
 * destroyed during either wait, so the callbacks hold it through a QPointer.
 */
#include "views/menu/TablePasswordPrompt.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "components/CTextInput.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "views/base/ImageButton.h"
#include "views/regions/LobbyLink.h"
#include "views/rooms/TableJoin.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"

#include <QPointer>

TablePasswordPrompt::TablePasswordPrompt()
{
    const qreal r = CData::ratio;
    setSize(550 * r, 236 * r);
    renderBasic(QStringLiteral("Bàn chơi có mật khẩu"), this, true);

    Label *hint = newLabel2(QStringLiteral("Vui lòng nhập mật khẩu để vào bàn chơi"), 30, 17,
                            QStringLiteral("normal"), 0x3B2007, QStringLiteral("middle"), QStringLiteral("center"));
    hint->setWidth(500 * r);
    hint->setPos(25 * r, 58 * r);
    addChild(hint);

    m_input = CTextInput::framed(300 * r, 40 * r, 20 * r, 10 * r);
    m_input->setPos(125 * r, 92 * r);
    m_input->setDisplayAsPassword(true);
    m_input->setMaxChars(32);
    m_input->setPrompt(QStringLiteral("Mật khẩu"));
    m_input->setReturnKeyLabel(QStringLiteral("go"));
    m_input->addEventListener(QStringLiteral("enter"), [this](StageEvent &) { submit_clickHandler(); }, this);
    addChild(m_input);

    m_error = newLabel2(QStringLiteral("Mật khẩu không đúng, quý khách vui lòng thử lại"), 24, 15,
                        QStringLiteral("normal"), 0xD62705, QStringLiteral("middle"), QStringLiteral("center"));
    m_error->setWidth(500 * r);
    m_error->setPos(25 * r, 136 * r);
    m_error->setVisible(false);
    addChild(m_error);

    m_submit = newTableActionButton(QStringLiteral("Vào bàn"), 150, 56, 20);
    m_submit->setPos(200 * r, 166 * r);
    m_submit->setButtonMode(true);
    m_submit->setPressFade(true);
    m_submit->onClick([this] { submit_clickHandler(); }, this);
    addChild(m_submit);

    // The native field lies above everything: it steps aside under another
    // pop-up and under the wait dialog.
    m_input->freezeUnderPopUps();
    addEventListener(QStringLiteral("close"), [this](StageEvent &) { m_input->setInvisible(); }, this);
}

void TablePasswordPrompt::submit_clickHandler()
{
    QPointer<TablePasswordPrompt> self(this);
    // The id and the password are read when the delay has passed, not at the tap, so a change made
    // within those 100 ms is still sent.
    Clock::callLater(this, SUBMIT_DELAY_MS, [self] {
        if (!self)
            return;
        V::showLoadingDialog();
        LobbyLink::watchWaitDialog();
        const QString id = self->tableId;
        ServerLink::send(QStringLiteral("join table"),
                         QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("p"), self->m_input->text()}},
                         [self](const QJsonValue &body) {
                             // The server has handled the join even if the prompt is gone by now,
                             // so the answer must not be dropped and goes straight to TableJoin.
                             if (self)
                                 self->joinAnswered(body);
                             else
                                 TableJoin::answered(body, {});
                         });
    });
}

void TablePasswordPrompt::joinAnswered(const QJsonValue &body)
{
    if (TableJoin::needsPassword(body)) {
        // This answer does not go on to TableJoin::answered(), so the wait dialog is taken down
        // here.
        V::hideLoadingDialog();
        m_error->setVisible(true);
        return;
    }
    // No member is used after the removal, so the last call holds up even if removing the pop-up
    // destroys it.
    CPopUp::removePopUp(this);
    TableJoin::answered(body, {});
}
