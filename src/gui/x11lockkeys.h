#pragma once
// The lock keys of an X11 display, through the X keyboard extension of the
// system's X library, loaded when first needed so that the program neither
// links it nor needs it elsewhere. Without X11 (Wayland, offscreen, no
// library) reading gives off and toggling does nothing.

namespace gui {

// The key's state byte (bit 0 on) for Caps Lock 20, Num Lock 144 and
// Scroll Lock 145; 0 for other codes and when the display cannot tell.
int x11lockkeystate(int keycode);
// Toggles the key; true when the display took the change.
bool x11togglelockkey(int keycode);

}  // namespace gui
