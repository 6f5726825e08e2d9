#pragma once
// The inputs of a function line as the function input grid shows them and
// as its answers are stored back into the line.
//
// Prompt p of 1 to 49 lives in dfinputs(p). The structure codes keep more:
// BEAM's spans packed in pairs into dim(1..12) (high x 10000 + low), PANL's
// openings in dim, grades packed into dim(12), and text fields of fixed
// columns in the 50-character note field commentexpanded (the prompt pages
// of COLM, DRPR, FCON and PANL).
//
// The grid has two layouts: one row with prompt p in column p, or the
// structure layout of RANG and the structure codes, label and value columns
// in pairs of 25 rows (prompt p in value column 2, 4 or 6).
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace functioncodes {

// BEAM, PANL, DRPR, COLM and FCON: up to 75 prompts, three column pairs.
bool iswidestructure(int16_t zcode);
// The value cell of a prompt; false when the layout has none for it.
bool fcninputcell(bool structurelayout, bool wide, int16_t prompt, int& col, int& row);
// The prompt whose value cell a cell is; 0 for a label cell or none.
int16_t fcninputprompt(bool structurelayout, int col, int row);
// The prompt of a structure code that asks for the structure to be drawn
// (PANL 47, the others 49); 0 for any other code.
int16_t drawchoiceprompt(int16_t zcode);

// Prompt p asks for a bar size (kept as its size number): a structure's
// size prompts, GRIX's width size, OCTA's and HEXA's edge size and RANG's
// vertical size.
bool isbarsizeinput(int16_t zcode, const std::vector<int16_t>& fprompttype, int16_t p);

// The text prompt j (below the closing position) shows for the line. A
// whole number too large to show sounds the alert and shows empty; then
// unshown is set, so that leaving its cell untouched keeps the value.
std::string fcninputtext(platform::Form& screen, const datafiles::Barline& line, int16_t zcode,
                         const std::vector<int16_t>& fprompttype, int16_t j, bool& unshown);

// Stores the answer text of prompt p (below the closing position) in the
// line by the code's storing rules; a prompt no rule covers is not stored.
// A BEAM span that its half of the packed pair cannot hold is refused with
// a message and leaves the pair as it was.
void storefcninput(platform::Form& screen, datafiles::Barline& line, int16_t zcode,
                   const std::vector<int16_t>& fprompttype, const std::vector<std::string>& fpromptlabel, int16_t p,
                   const std::string& text);

}  // namespace functioncodes
