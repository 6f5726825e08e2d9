// The bend-type sheet after a bar list: the distinct bend types of the
// printed lines are handed to the sheet screen, which prints their sheets.
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendpictures.h"
#include "cad/bars/bendtypesheet.h"
#include "printing/barlist/printbarlist.h"

namespace printing {

void Barlistprintout::printbendtypesforlines(int16_t printflag, int32_t first, int32_t last,
                                             const std::string& sheettitle, int16_t sheetcopies, int16_t value1,
                                             int16_t value2) {
    // Noted before the flag is looked at, so a call that prints nothing is listed too.
    app::state().printing.barlistcalls.push_back("bend types" + app::strnumber(printflag) + app::strnumber(first) +
                                                 app::strnumber(last) + " " + sheettitle);
    if (!printflag) return;
    cad::Bendtypesheethandover& handover = cad::bendtypesheethandover();
    // Starts with blank entries 0 and 1; entry 1 still blank after the collecting means that no
    // bend type was found. Then no sheet is shown, unless opt517 asks for one all the same.
    handover.bendtypes.assign(2, std::string());
    bending::collectbendtypes(lines, first, last, handover.bendtypes, true);
    if (!app::state().settings.opt517 && app::isblank(handover.bendtypes[1])) {
        handover.bendtypes.assign(1, std::string());
        return;
    }
    handover.printing = true;
    handover.title = sheettitle;
    handover.copies = sheetcopies;
    handover.value1 = value1;
    handover.value2 = value2;
    cad::showbendtypesheet();
    // The handover is shared, so it is emptied once the sheet screen returns: a later use must not
    // find this printout's title, copies or printing flag.
    handover = cad::Bendtypesheethandover{};
}

}  // namespace printing
