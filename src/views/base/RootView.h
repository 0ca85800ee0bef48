#pragma once

#include "views/stage/Group.h"

class BasicGroup;
class QKeyEvent;

// The one view the app's window shows. At initialisation it makes the root
// container that holds the screen stack, records the window size and pushes
// the first screen. While active it owns the back key (Escape on a desktop,
// the system back key on a phone): each press closes the full-screen chat,
// else the top pop-up, else reaches the current screen as "backKeyPressed".
class RootView : public Group
{
    Q_OBJECT
public:
    RootView();
    ~RootView() override;

    // Set at initialisation.
    BasicGroup *rootContainer = nullptr;

    // The platform's view activation; they alternate, starting with activate.
    void viewActivate();
    void viewDeactivate();
    bool isActive() const { return m_active; }

    static bool isBackKey(int key);

protected:
    void initialize() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Sends "backKeyPressed" to the current screen control.
    void backKeyPressed();

private:
    bool isOurWindow(QObject *watched) const;
    void handleBackKey();

    bool m_active = false;
};
