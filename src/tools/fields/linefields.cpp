/*
 * Turns one field of a bar line into trimmed text, chosen by column code. Numbers and lengths go
 * through the two local helpers, text fields are taken raw, and column 1 uses getffield. The
 * estimating mode decides what columns 7 and 13 hold.
 */
#include "tools/fields/linefields.h"

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "functioncodes/engine/functionlines.h"
#include "tools/fields/ffields.h"

namespace tools {

namespace {

std::string number(double value) { return app::trimnulls(app::strnumber(value)); }
std::string length(int32_t value) { return app::trimnulls(app::lengthtotext(value)); }

}  // namespace

bool linefieldsmatch(std::string& text, const datafiles::Barline& line, int32_t col) {
    const bool estimating = app::state().core.modeestimating;
    std::string field;
    switch (col) {
        // The selection code as the column shows it, REL value included.
        case 1: field = getffield(line); break;
        case 2: field = line.lab.raw(); break;
        case 3: field = line.ep.raw(); break;
        // When estimating, this column shows the multiplier and times moves to column 13;
        // otherwise times stands here and column 13 holds nothing.
        case 7: field = estimating ? app::singletext(line.estmult) : number(line.times); break;
        case 8: field = number(line.req); break;
        // A function line shows its code in this column, other lines their detail label.
        case 11: field = functioncodes::isfunctionline(line) ? line.code.raw() : line.detlabel.raw(); break;
        case 13:
            if (!estimating) return false;
            field = number(line.times);
            break;
        case 15: field = number(line.qty); break;
        case 16: field = line.szgr.raw(); break;
        case 18: field = length(line.taglen); break;
        case 19: field = length(line.cutlen); break;
        case 20: field = line.mark.raw(); break;
        case 21: field = line.typ.raw(); break;
        case 23: field = line.comment.raw(); break;
        default:
            // Columns 25 to 36 map to dimensions 1 to 12, so column 27 reads dim[3].
            if (col < 25 || col > 36) return false;
            field = length(line.dim[static_cast<std::size_t>(col - 24)]);
            break;
    }
    // The caller's text is written only here, which leaves it untouched on each false return
    // above.
    text = app::trimnulls(field);
    return true;
}

}  // namespace tools
