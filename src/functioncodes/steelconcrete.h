#pragma once
// The calculations dialog of the detailing screen (CALC typed as a line's
// quantity). It changes no bar line.

namespace functioncodes {

// The calculations menu. Only its exit is offered yet: any other answer
// sounds the alert and asks again; Cancel leaves.
void steelconcretepercent();

}  // namespace functioncodes
