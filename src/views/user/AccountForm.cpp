/*
 * Supplies the trimming, the input field and the error line used by the account forms. The
 * builders scale base units by CData::ratio but leave placing and adding to the form, which calls
 * setPos and addChild itself.
 */
#include "views/user/AccountForm.h"

#include "CData.h"
#include "components/CTextInput.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"

namespace AccountForm {

// Narrows a half-open range from both ends. For "  An \n" from stops at 2 and to at 4, giving
// "An"; an all-blank text gives an empty one. Inner blanks stay.
QString trimmed(const QString &text)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; };
    qsizetype from = 0, to = text.size();
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

CTextInput *newInput(BasicGroup *form, const QString &prompt, bool masked)
{
    const qreal r = CData::ratio;
    auto *input = CTextInput::framed(400 * r, 40 * r, 20 * r, 10 * r);
    input->setDisplayAsPassword(masked);
    input->setPrompt(prompt);
    // The native field lies above everything: it gives way to every pop-up
    // and to the wait dialog above the form.
    input->freezeUnderPopUps();
    form->addEventListener(
        QStringLiteral("close"), [input](StageEvent &) { input->setInvisible(); }, input);
    return input;
}

Label *newErrorLabel(BasicGroup *form, qreal baseWidth)
{
    Label *label = form->newLabel2(QString(), 0, 15, QStringLiteral("normal"), 0xD62705, QStringLiteral("middle"),
                                   QStringLiteral("center"));
    label->setWidth(baseWidth * CData::ratio);
    label->setVisible(false);
    return label;
}

// Only turns the line on: a later message replaces the earlier one, and nothing here hides it
// again.
void showError(Label *label, const QString &text)
{
    label->setText(text);
    label->setVisible(true);
}

} // namespace AccountForm
