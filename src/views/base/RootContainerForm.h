#pragma once

#include "views/base/BasicForm.h"

class BasicGroup;

// A full-screen form that its opener adds to the root container instead of
// the pop-up stack: a dimmed layer and a framed group in the middle. Its
// close icon sends it "close", on which it leaves the root container. The
// registry flag that says it shows is set while it exists and clears on
// "close" and on "cleanup" alike: a navigation removes it with the old screen
// and sends only "cleanup".
class RootContainerForm : public BasicForm
{
    Q_OBJECT
public:
    RootContainerForm(const QString &title, qreal baseWidth, qreal baseHeight, bool *showingFlag);
    ~RootContainerForm() override;

    // The framed group that holds the form's content.
    BasicGroup *frame() const { return m_frame; }

private:
    void clearFlag();

    BasicGroup *m_frame = nullptr;
    bool *m_showingFlag;
};
