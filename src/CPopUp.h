#pragma once

#include <QList>
#include <QPointer>

class DisplayObject;

// The app's own stack of pop-ups above the screens, oldest first. The pop-up
// below a new one is told "web_view_freeze"; a removal by the stack sends
// "close" to the one removed; the new top is then told "web_view_unfreeze".
// A pop-up that leaves the stack and has no owner (no QObject parent) is
// freed once its events have run.
class CPopUp
{
  public:
    static void addAndShowPopUp(DisplayObject *component, DisplayObject *parent = nullptr, bool modal = true);
    static bool hasPopUp();
    static bool closeTopPopUp();
    static void removePopUp(DisplayObject *component, bool sendClose = true);
    static void removeAllPopUp();
    static DisplayObject *topPopUp();
    static bool isOnStack(const DisplayObject *component);

    static inline QList<QPointer<DisplayObject>> childList;
    // Most removals one removeAllPopUp makes: a "close" listener that opens
    // a new pop-up every time cannot keep it going for ever.
    static constexpr int kMaxRemovals = 256;

  private:
    static void prune();
};
