#pragma once
// The window's thread waiting on something outside the program (the print
// server) keeps the windows painted: a window uncovered or moved shows
// itself again, not what lay over it. Nothing else is taken meanwhile: no
// key, click or close (they wait for the program's next turn), no timer
// and no watched descriptor. A signal ends such a wait through
// platform::answeringdefaults(), which the waiter reads between slices.
#include <chrono>

namespace gui {

// How long such a wait goes without painting: a frame.
constexpr std::chrono::milliseconds paintslice{16};

// Paints what the windows owe (an expose, an update, a move's layout) and
// returns at once. Does nothing off the window's thread or inside itself.
void paintowed();

}  // namespace gui
