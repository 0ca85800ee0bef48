#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

class CheckBox;
class Group;
class LinearGroup;
class PushButton;
#include "views/stage/RadioButton.h"

// The house-rule form, built from the current table's rules `ti`: stakes,
// card count, the re-send rule, the win kinds, the village pot and the
// penalty for a taken discard. Editable only when the server marks the rules
// so; "LƯU LẠI" writes the choices into `ti` and sends it back.
class DovoTableSetup : public BasicForm
{
    Q_OBJECT
public:
    static constexpr int SEND_DELAY_MS = 100;

    DovoTableSetup();

    bool isEditable() const { return m_editable; }

    void buttonSave_clickHandler();

    // The controls, for the owner's checks and presses. Sub-options are
    // null while their box is unticked.
    const QList<RadioButton *> &stakeRadios() const { return m_stakes; }
    RadioButton *radio9() const { return m_radio9; }
    RadioButton *radio8() const { return m_radio8; }
    CheckBox *resendBox() const { return m_resendBox; }
    RadioButton *resendLast() const { return m_resendLast; }
    RadioButton *resendFirst() const { return m_resendFirst; }
    CheckBox *utronBox() const { return m_utron; }
    CheckBox *uthongBox() const { return m_uthong; }
    CheckBox *ukhanBox() const { return m_ukhan; }
    CheckBox *umauBox() const { return m_umau; }
    CheckBox *potBox() const { return m_potBox; }
    RadioButton *potFeedOne() const { return m_potFeedOne; }
    RadioButton *potFeedTen() const { return m_potFeedTen; }
    CheckBox *penaltyBox() const { return m_penaltyBox; }
    RadioButton *penaltyToPot() const { return m_penaltyToPot; }
    RadioButton *penaltyToTaker() const { return m_penaltyToTaker; }
    PushButton *saveButton() const { return m_save; }

private:
    RadioButton *radio(const QString &caption, const QString &group);
    CheckBox *checkBox(const QString &caption);
    void renderStakes(Group *into);
    void renderResendOptions();
    void renderPotOptions();
    void renderPenaltyOptions();
    // Writes the controls' choices into `rules`.
    void writeChoices(QJsonObject &rules) const;

    bool m_editable = false;
    // Radio groups exclude each other across the stage: names of this form alone.
    QString m_groupPrefix;
    QList<RadioButton *> m_stakes;
    RadioButton *m_radio9 = nullptr;
    RadioButton *m_radio8 = nullptr;
    CheckBox *m_resendBox = nullptr;
    LinearGroup *m_resendGroup = nullptr;
    QPointer<RadioButton> m_resendLast;
    QPointer<RadioButton> m_resendFirst;
    CheckBox *m_utron = nullptr;
    CheckBox *m_uthong = nullptr;
    CheckBox *m_ukhan = nullptr;
    CheckBox *m_umau = nullptr;
    CheckBox *m_potBox = nullptr;
    LinearGroup *m_potGroup = nullptr;
    QPointer<RadioButton> m_potFeedOne;
    QPointer<RadioButton> m_potFeedTen;
    CheckBox *m_penaltyBox = nullptr;
    LinearGroup *m_penaltyGroup = nullptr;
    QPointer<RadioButton> m_penaltyToPot;
    QPointer<RadioButton> m_penaltyToTaker;
    PushButton *m_save = nullptr;
};
