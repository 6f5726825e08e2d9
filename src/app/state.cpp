#include "app/state.h"

#include <memory>

namespace app {

namespace {
std::unique_ptr<State> current = std::make_unique<State>();
}

State& state() { return *current; }

void resetstate() { current = std::make_unique<State>(); }

}  // namespace app
