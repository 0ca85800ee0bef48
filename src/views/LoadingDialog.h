#pragma once

#include "views/stage/Group.h"

class Box;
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

  private:
    Box *m_box = nullptr;
    Group *m_spinner = nullptr;
};
