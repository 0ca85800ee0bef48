#pragma once

#include "views/stage/Group.h"

#include <QPointer>

class Box;
class QAbstractAnimation;
class MobileAutoSizeLabel;

// The wait dialog: one line of text in a box, over everything, blocking input.
class LoadingDialog : public Group
{
    Q_OBJECT
public:
    LoadingDialog();

    void setMessage(const QString &message);
    QString message() const;
    MobileAutoSizeLabel *lblMessage = nullptr;

protected:
    void initialize() override;
    // The spinner turns only while the dialog shows.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    Box *m_box = nullptr;
    Group *m_spinner = nullptr;
    QPointer<QAbstractAnimation> m_spin;
};
