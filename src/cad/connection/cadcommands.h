#pragma once
// The CAD program's command side on the open release drawing: command
// text, regeneration, the command-line prompt and the BLIPMODE and
// ORTHOMODE variables. A call the CAD program refuses changes nothing and
// reports nothing.
#include <cstdint>
#include <string>

namespace cad {

// Hands the text to the CAD program as typed command input (the engine
// takes Escapes only: other text is refused and ignored).
void sendcadcommand(const std::string& text);
// Regenerates the drawing's view, unless CAD preference line 85 is "Y".
void cadregen();
// Shows the text on the CAD program's command line.
void cadprompt(const std::string& text);
// With set, gives the variable the value; without, reads it into value
// (a failed read keeps what value held).
void blipmode(int16_t& value, bool set);
void orthomode(int16_t& value, bool set);

}  // namespace cad
