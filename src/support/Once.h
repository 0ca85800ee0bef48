#pragma once

#include <functional>
#include <memory>

// fn wrapped so that it runs once, on the first call of any copy of the
// result; every later call runs repeated instead (a log line, say).
inline std::function<void()> once(std::function<void()> fn, std::function<void()> repeated = {})
{
    return [called = std::make_shared<bool>(false), fn = std::move(fn), repeated = std::move(repeated)] {
        if (*called) {
            if (repeated)
                repeated();
            return;
        }
        *called = true;
        if (fn)
            fn();
    };
}
