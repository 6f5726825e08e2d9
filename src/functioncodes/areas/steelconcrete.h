#pragma once
// The calculations dialog of the detailing screen (CALC typed as a line's
// quantity): the share of a column's section taken by its vertical bars.
// It changes no bar line.

namespace functioncodes {

// The calculations menu: 1 asks for the bars and the column and shows the
// column area, the rebar area and their percentage; 2, Cancel or an empty
// answer leaves; any other answer sounds the alert and asks again.
void steelconcretepercent();

}  // namespace functioncodes
