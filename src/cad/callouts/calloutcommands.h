#pragma once
// The grid's callout commands on the drawing: moving a callout's objects,
// blinking the callouts of a range of lines, and colouring the callouts of
// a set of call numbers after asking for the colour. A move is made on the
// drawing; the blinks and colourings asked for are recorded
// (calloutcommands) for the drawing side to carry out; the colour question
// is asked in full.
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

struct Calloutcommands {
    struct Blink {
        int32_t first = 0, last = 0;
        bool textonly = false;
        bool operator==(const Blink&) const = default;
    };
    struct Colouring {
        std::vector<int32_t> callnos;  // the flagged call numbers, ascending
        int32_t colour = 0;            // 0: only updated
        bool operator==(const Colouring&) const = default;
    };
    std::vector<Blink> blinks;
    std::vector<Colouring> colourings;
};
Calloutcommands& calloutcommands();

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
// Makes the drawn callouts of lines first to last blink (only their text
// callouts with textonly).
void blinkcalloutsfromdrawingforlines(int32_t first, int32_t last, bool textonly);
// Asks for one of the seven standard drawing colours until the answer is
// 0 to 7; an empty, cancelled or unreadable answer is 0.
void zcolorask(int32_t& colour, const std::string& prompt, const std::string& title);
// Colours the drawn objects of every call number whose flag (indexes from
// 1) is above 0; colour 0 only updates them.
void zcolororjustupdatecallouts(const std::vector<int32_t>& flags, int32_t colour);

}  // namespace cad
