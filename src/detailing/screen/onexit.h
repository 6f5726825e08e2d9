#pragma once
// Runs an action when the scope is left, by any way out (a return, a
// failure): what a routine borrowed goes back even when a step fails.
#include <utility>

#include "platform/files/error.h"

namespace detailing {

template <class Action>
class Onexit {
public:
    explicit Onexit(Action action) : action_(std::move(action)) {}
    ~Onexit() { platform::skipfailure(action_); }
    Onexit(const Onexit&) = delete;
    Onexit& operator=(const Onexit&) = delete;

private:
    Action action_;
};

}  // namespace detailing
