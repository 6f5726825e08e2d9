#pragma once
// The grid's callout commands on the drawing: moving a callout's objects,
// blinking the callouts of a range of lines, and colouring the callouts of
// a set of call numbers after asking for the colour. The drawing engine
// does not keep a callout's objects together yet, so the moves, blinks and
// colourings asked for are recorded (calloutcommands) for the drawing side
// to carry out; the colour question is asked in full.
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

struct Calloutcommands {
    struct Move {
        int32_t callno = 0;
        double dx = 0, dy = 0;
        bool textonly = false;
        bool allbuttext = false;
        bool rangebars = false;
        bool operator==(const Move&) const = default;
    };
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
    std::vector<Move> moves;
    std::vector<Blink> blinks;
    std::vector<Colouring> colourings;
};
Calloutcommands& calloutcommands();

// Moves the drawn objects of a callout by dx, dy: only its text callout
// with textonly, all but the text callout with allbuttext; rangebars for a
// RANG line's callout. The three zero values, the no-pause flag and the
// rotation of the original call are always zero from the grid and are not
// taken.
void movecallouttext(int32_t callno, double dx, double dy, bool textonly, bool allbuttext, bool rangebars);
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
