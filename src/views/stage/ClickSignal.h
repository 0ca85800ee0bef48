#pragma once

#include <functional>
#include <vector>

// A list of click handlers: some run on every click, some on the next only.
class ClickSignal
{
  public:
    void add(std::function<void()> fn) { m_handlers.push_back({std::move(fn), false}); }
    void addOnce(std::function<void()> fn) { m_handlers.push_back({std::move(fn), true}); }
    void removeAll() { m_handlers.clear(); }
    int count() const { return int(m_handlers.size()); }
    void dispatch()
    {
        auto now = m_handlers;
        std::erase_if(m_handlers, [](const Handler &h) { return h.once; });
        for (auto &h : now)
            h.fn();
    }

  private:
    struct Handler
    {
        std::function<void()> fn;
        bool once;
    };
    std::vector<Handler> m_handlers;
};
