/*
 * Gathers the bend types of a range of lines into one shared handover record, shows the bend-type
 * sheet, which takes its input from there, and then puts the record back to its defaults.
 */
#include "printing/pictures/bendtypesforlines.h"

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendpictures.h"
#include "cad/bars/bendtypesheet.h"

namespace printing {

void printbendtypesforlines(int16_t printflag, const std::vector<datafiles::Barline>& lines, int32_t first,
                            int32_t last, const std::string& header, int16_t copies, int16_t tabloid,
                            int16_t legal) {
    if (!printflag) return;
    cad::Bendtypesheethandover& handover = cad::bendtypesheethandover();
    handover.bendtypes.assign(2, std::string());
    bending::collectbendtypes(lines, first, last, handover.bendtypes, true);
    // Element 1 tells whether a type was found; leaving here also resets the record, as bendtypes
    // is already filled.
    if (!app::state().settings.opt517 && app::isblank(handover.bendtypes[1])) {
        handover = cad::Bendtypesheethandover{};
        return;
    }
    handover.printing = true;
    handover.title = header;
    // Zero or negative copies become one.
    handover.copies = copies < 1 ? 1 : copies;
    handover.value1 = tabloid;
    handover.value2 = legal;
    cad::showbendtypesheet();
    handover = cad::Bendtypesheethandover{};
}

}  // namespace printing
