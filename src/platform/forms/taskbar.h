#pragma once
// Which edge of the screen the desktop's taskbar (or panel) holds, told from
// the screen's whole area and the part of it left to windows: the strip
// missing from the available area is where the bar sits.
#include <string>

namespace platform {

// A rectangle on the screen in pixels.
struct Screenrect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// "L", "T", "R" or "B" for the edge whose strip is missing from available;
// where several are missing, the thickest (the first of L, T, R, B on a
// tie). "" when none is missing or either rectangle is empty.
std::string taskbaredgeof(const Screenrect& screen, const Screenrect& available);

}  // namespace platform
