/*
 * Owns the program's four shared state objects and lends them by reference; resetstate() replaces
 * all four, so references taken earlier then dangle.
 */
#include "app/state/state.h"

#include <memory>

#include "app/state/calloutstate.h"
#include "app/state/exchangestate.h"
#include "app/state/reportpicks.h"

namespace app {

namespace {
std::unique_ptr<State> current = std::make_unique<State>();
std::unique_ptr<Reportpicks> picks = std::make_unique<Reportpicks>();
std::unique_ptr<ExchangeState> exchange = std::make_unique<ExchangeState>();
std::unique_ptr<CalloutState> callouts = std::make_unique<CalloutState>();
}

// Must stay below current: globals here initialise in order, so above it this would be null.
State* detail::currentstate = current.get();

Reportpicks& reportpicks() { return *picks; }

ExchangeState& exchangestate() { return *exchange; }

CalloutState& calloutstate() { return *callouts; }

void resetstate() {
    current = std::make_unique<State>();
    // The assignment above destroyed the old State; until this line state() would dangle.
    detail::currentstate = current.get();
    picks = std::make_unique<Reportpicks>();
    exchange = std::make_unique<ExchangeState>();
    callouts = std::make_unique<CalloutState>();
}

}  // namespace app
