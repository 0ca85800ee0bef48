#pragma once

#include "views/stage/Group.h"

#include <functional>

class Box;
class Label;

// A short yellow notice that shows for a second, slides up and goes.
class SlideUpText : public Group
{
    Q_OBJECT
  public:
    explicit SlideUpText(const QString &text);

    // Shows the notice in parent, animates it, removes it and calls back,
    // 2 s after the call, also when parent has removed it already.
    void start2(DisplayObject *parent, std::function<void()> callback);
    Label *label() const { return m_label; }

  private:
    Box *m_box = nullptr;
    Label *m_label = nullptr;
};
