#pragma once

#include "views/base/BasicForm.h"

// The house-rule form, built from the current table's rules; editable only
// when the server marks the rules so.
class DovoTableSetup : public BasicForm
{
    Q_OBJECT
public:
    DovoTableSetup();

    bool isEditable() const { return m_editable; }

private:
    bool m_editable = false;
};
