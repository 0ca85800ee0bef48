#include "tournament/TournamentInfo.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "tournament/Tournament.h"
#include "views/Dialog.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTournamentInfo, "keldora.tournament.info")

namespace {
constexpr qreal kSide = 20;
constexpr qreal kPolicyTop = 60;
constexpr qreal kPolicyHeight = 270;
} // namespace

TournamentInfo::TournamentInfo()
{
    const qreal r = CData::ratio;
    const qreal W = BASE_WIDTH * r;
    setSize(W, BASE_HEIGHT * r);
    renderBasic(QString());

    titleLabel = newLabel2(QString(), 50, 26, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                           QStringLiteral("center"));
    titleLabel->setMaxDisplayedLines(1);
    titleLabel->setPos(60 * r, 0);
    titleLabel->setWidth(W - 120 * r);
    addChild(titleLabel);

    policyScroller = new Scroller;
    policyScroller->setPos(kSide * r, kPolicyTop * r);
    policyScroller->setSize(W - 2 * kSide * r, kPolicyHeight * r);
    policyLabel = newLabel2(QString(), 0, 16, QStringLiteral("normal"), 0x231F20, QStringLiteral("top"));
    policyLabel->setWidth(W - 2 * kSide * r);
    policyScroller->setContent(policyLabel);
    addChild(policyScroller);

    peopleLabel = newLabel2(QString(), 26, 16, QStringLiteral("bold"), 0x231F20);
    peopleLabel->setPos(kSide * r, (kPolicyTop + kPolicyHeight + 8) * r);
    peopleLabel->setWidth(W - 2 * kSide * r);
    addChild(peopleLabel);
    timeLabel = newLabel2(QString(), 26, 16, QStringLiteral("normal"), 0x231F20);
    timeLabel->setPos(kSide * r, (kPolicyTop + kPolicyHeight + 36) * r);
    timeLabel->setWidth(W - 2 * kSide * r);
    addChild(timeLabel);

    joinButton = newButton(QString(), 20, 200, 40);
    joinButton->setPos((W - 200 * r) / 2, (BASE_HEIGHT - 45) * r);
    joinButton->setVisible(false);
    joinButton->onClick([this] { joinButton_clickHandler(); }, this);
    addChild(joinButton);

    haveMouseDownOutsideClose();
    addEventListener(
        QStringLiteral("close"),
        [this](StageEvent &) {
            request = false;
            if (m_poll)
                m_poll->cancel();
        },
        this);
}

void TournamentInfo::initialize()
{
    request = true;
    schedulePoll();
}

void TournamentInfo::bindData(const TournamentRecord &record)
{
    info = record;
    titleLabel->setText(record.n);
    policyLabel->setText(record.p);
    peopleLabel->setText(QStringLiteral("Số người tham gia: ") + QString::number(record.cp));
    timeLabel->setText(record.ts == TournamentRecord::Finished ? record.et : record.st);
    joinButton->setVisible(true);

    QString caption;
    m_action = Action::None;
    switch (record.ts) {
    case TournamentRecord::NotStarted:
        if (record.ar == 1) {
            m_action = record.isRegister == 0 ? Action::Register : Action::Unregister;
            caption = record.isRegister == 0 ? QStringLiteral("Tham gia") : QStringLiteral("Hủy tham gia");
        }
        break;
    case TournamentRecord::Running:
        m_action = record.isRegister ? Action::Join : Action::None;
        caption = record.isRegister ? QStringLiteral("Vào chiếu") : QStringLiteral("Vào chầu rìa");
        break;
    case TournamentRecord::Finished:
        caption = QStringLiteral("Xem kết quả");
        break;
    case TournamentRecord::Cancelled:
        peopleLabel->setText(CANCELLED_TEXT);
        // Stays hidden until the pop-up closes.
        timeLabel->setVisible(false);
        break;
    default:
        break;
    }
    joinButton->setLabel(caption);
    joinButton->setVisible(!caption.isEmpty());
}

void TournamentInfo::joinButton_clickHandler()
{
    switch (m_action) {
    case Action::Register:
        changeRegistration(true);
        break;
    case Action::Unregister:
        changeRegistration(false);
        break;
    case Action::Join: {
        // No wait dialog: the table comes as "table tour".
        const OutgoingEvent e = EventBodies::tournamentJoin(info._id, TOUR_JOIN_TYPE::REQUEST);
        QPointer<TournamentInfo> self(this);
        ServerLink::send(e, [self](const QJsonValue &reply) {
            const QJsonValue data = reply.toObject().value(QLatin1String("data"));
            if (self && JsonTruth::isTruthy(data.toObject().value(QLatin1String("status"))))
                CPopUp::removePopUp(self);
        });
        break;
    }
    case Action::None:
        break;
    }
}

void TournamentInfo::changeRegistration(bool registering)
{
    // The wait dialog has no time-out: a second try could pay the fee twice.
    V::showLoadingDialog();
    const OutgoingEvent e =
        registering ? EventBodies::tournamentRegister(info._id) : EventBodies::tournamentUnregister(info._id);
    QPointer<TournamentInfo> self(this);
    const bool sent = ServerLink::send(e, [self, registering](const QJsonValue &reply) {
        V::hideLoadingDialog();
        const QJsonValue data = reply.toObject().value(QLatin1String("data"));
        if (!data.isObject()) {
            qCWarning(lcTournamentInfo) << (registering ? "register" : "unregister") << "answer without data";
            return;
        }
        const QJsonObject d = data.toObject();
        const QString msg = JsonRead::text(d.value(QLatin1String("msg")));
        if (!JsonTruth::isTruthy(d.value(QLatin1String("s")))) {
            Dialog::showErrorDialog(nullptr, msg);
            return;
        }
        if (self) {
            TournamentRecord changed = self->info;
            changed.isRegister = registering ? 1 : 0;
            changed.cp += registering ? 1 : -1;
            self->bindData(changed);
        }
        Dialog::showInfoDialog(nullptr, msg);
    });
    // Without a server link no answer can come to take the dialog down.
    if (!sent)
        V::hideLoadingDialog();
}

void TournamentInfo::schedulePoll()
{
    if (m_poll)
        m_poll->cancel();
    m_poll = Clock::callLater(this, POLL_MS, [this] { poll(); });
}

void TournamentInfo::poll()
{
    if (!CData::tournamentLogic)
        return;
    QPointer<TournamentInfo> self(this);
    CData::tournamentLogic->pullingTournament(info._id, [self](const std::optional<TournamentRecord> &record) {
        // Closed meanwhile: the answer changes nothing.
        if (!self || !self->request)
            return;
        if (record)
            self->bindData(*record);
        self->schedulePoll();
    });
}
