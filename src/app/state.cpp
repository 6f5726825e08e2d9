/*
 * Owns the program-wide state and the report picks; resetstate() replaces both objects, so
 * references fetched before it must not be used afterwards.
 */
#include "app/state.h"

#include <memory>

#include "app/reportpicks.h"

namespace app {

namespace {
std::unique_ptr<State> current = std::make_unique<State>();
std::unique_ptr<Reportpicks> picks = std::make_unique<Reportpicks>();
}

State& state() { return *current; }

Reportpicks& reportpicks() { return *picks; }

void resetstate() {
    current = std::make_unique<State>();
    picks = std::make_unique<Reportpicks>();
}

}  // namespace app
