/*
 * Expands lap codes and bar-diameter multiples typed into the function input grid through
 * bending::expandlengthentry, hands other entries back unchanged, and shows a macro's usage note.
 */
#include "functioncodes/fcninputentries.h"

#include "app/text.h"
#include "bending/lengthentry.h"
#include "functioncodes/functionlines.h"
#include "functioncodes/macroexpansion.h"
#include "platform/ui.h"

namespace functioncodes {

void checkfcninputcell(std::string& /*text*/, const datafiles::Barline& /*line*/, int /*col*/, int /*row*/) {}

std::string expandfcninputentry(datafiles::Barline& line, platform::Grid& /*grid*/, bool expression,
                                const std::string& text, bool lapcode, bool /*epoxy*/, bool /*formula*/) {
    // A lap code gives its splice length at the line's size and coating.
    if (lapcode) return bending::expandlengthentry(text, line, 1);
    // A copy, so the lookup cannot alter the line's own code.
    std::string code = line.code.raw();
    int16_t zcode = 0;
    findfunctioncode(code, zcode);
    if (expression && !isstructureorrang(zcode)) {
        // The scratch line carries the size/grade and nothing else, so the expansion cannot depend
        // on or change the rest of the real line.
        datafiles::Barline work;
        work.szgr = line.szgr.raw();
        return app::trimnulls(bending::expandlengthentry(text, work, 0));
    }
    return text;
}

std::string spacingforbarcount(datafiles::Barline& /*line*/, platform::Grid& /*grid*/, const std::string& text) {
    return text;
}

void macronote(platform::Grid& grid, const datafiles::Barline& line, int& keycode) {
    // Compared trimmed and in upper case, so a padded or lower-case code also matches.
    if (app::uppercase(app::trimnulls(line.code.raw())) != "MACR") return;
    if (grid.activeCol() != 5 || grid.activeRow() != 1) return;
    keycode = 0;
    grid.setCol(4);
    const std::string id = app::trimnulls(grid.GetText(4, 1));
    platform::msgbox(macrousagenote(line, id), platform::vbOKOnly, "Formula and Usage Note for Macro ID = " + id);
}

}  // namespace functioncodes
