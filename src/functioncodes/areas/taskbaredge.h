#pragma once
// The screen edge the taskbar holds, so that small screens opening near an
// edge keep clear of it.
#include <string>

namespace functioncodes {

// "L", "T", "R" or "B" for the taskbar at the left, top, right or bottom
// edge; "" when there is none or the system cannot tell.
std::string taskbaredge();

}  // namespace functioncodes
