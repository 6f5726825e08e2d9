#pragma once
// The colours of the bar-list grid. They depend only on the grid colour
// setting (settings line 597: "Y" a white grid with black text, "B" a black
// background); the layout, the paging and the cell colouring all take
// their colours from here so the three never disagree.
#include "platform/forms/forms.h"

namespace tools {

// The normal background: white with the white grid, else black with the
// black grid, else blue.
platform::Color gridcolorselected();
// The normal text: black with the white grid, else white.
platform::Color gridcolorwhite();
// Locked text and highlighted texts: blue with the white grid, else cyan.
platform::Color gridcolorcyan();
// The system button face with the white grid, else black.
platform::Color gridcolorsystem();
// The critical-dimension mark of the dimension grid: green, or dark
// turquoise with the white grid.
platform::Color gridcolorrgb();

}  // namespace tools
