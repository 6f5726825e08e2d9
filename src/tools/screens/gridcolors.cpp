/*
 * Chooses each grid colour from the settings at the moment of the call and stores none, so a
 * changed setting counts from the next call on.
 */
#include "tools/screens/gridcolors.h"

#include "app/state/state.h"

namespace tools {

namespace {
bool whitegrid() { return app::state().settings.whitegrid; }
}  // namespace

platform::Color gridcolorselected() {
    if (whitegrid()) return platform::rgb(255, 255, 255);
    // The colour choice matters only while the white grid is off; with it on, the line above has
    // already answered.
    return app::state().settings.gridcolorchoice ? platform::rgb(0, 0, 0) : platform::rgb(0, 0, 255);
}

platform::Color gridcolorwhite() { return whitegrid() ? platform::rgb(0, 0, 0) : platform::rgb(255, 255, 255); }

platform::Color gridcolorcyan() { return whitegrid() ? platform::rgb(0, 0, 255) : platform::rgb(0, 255, 255); }

platform::Color gridcolorsystem() { return whitegrid() ? platform::vbButtonFace : platform::rgb(0, 0, 0); }

platform::Color gridcolorrgb() { return whitegrid() ? platform::rgb(0, 206, 209) : platform::rgb(0, 255, 0); }

}  // namespace tools
