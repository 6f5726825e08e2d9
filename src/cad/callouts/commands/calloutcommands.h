#pragma once
// The grid's callout commands on the drawing: moving a callout's objects
// and asking for the colour to give callouts (the blink and the colouring
// itself are in calloutblink.h).
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// Moves the drawn objects of a callout (its entities in the drawing-extras
// table, each once) by dx, dy: only its text callout with textonly, all
// but the text callout with allbuttext. With an angle (degrees) they are
// turned about (dx, dy) instead and nothing is recorded. With rightalign
// each is moved by width less its own width (an over-wide text is trimmed
// first), so that right ends line up. A move keeps the call number's
// drawn-item record in step (placement, first text forgotten, structure
// origin) and, for a range line, moves its recorded outline too; then
// waits 1.5 seconds unless nopause. Gone entities are skipped; nothing for
// a call number below 1.
void movecallouttext(int32_t callno, double dx, double dy, bool textonly, bool nopause, double angle,
                     bool allbuttext, bool rangeline, bool rightalign, double& width);
// Asks for one of the seven standard drawing colours until the answer is
// 0 to 7; an empty, cancelled or unreadable answer is 0.
void zcolorask(int32_t& colour, const std::string& prompt, const std::string& title);

}  // namespace cad
