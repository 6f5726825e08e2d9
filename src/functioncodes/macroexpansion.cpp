/*
 * Stands in for macro expansion with an alert and builds the text that describes a stored macro.
 * The description looks the macro up by ID in the shared formula list and cuts its fixed columns
 * apart.
 */
#include "functioncodes/macroexpansion.h"

#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "functioncodes/barlinesupport.h"
#include "platform/error.h"

namespace functioncodes {

void macroexpand(datafiles::Barline&, std::vector<datafiles::Barline>&, int16_t&) { app::soundalert(); }

std::string macrousagenote(const datafiles::Barline& /*line*/, const std::string& id) {
    const auto& macros = app::state().datafiles.macroformulas;
    // Columns 1 to 35 hold the usage note, 41 to 80 the formula.
    auto columns = [](const std::string& entry, std::size_t first, std::size_t count) {
        // Columns count from 1, hence first - 1; an entry too short to reach the first column
        // gives an empty text instead of a failing substr.
        return first - 1 < entry.size() ? app::uppercase(app::trimnulls(entry.substr(first - 1, count))) : std::string();
    };
    std::string formula, note;
    platform::skipfailure([&] {
        const int32_t index = findmacroformula(id);
        if (index < 1 || static_cast<std::size_t>(index) >= macros.size()) return;
        formula = columns(macros[static_cast<std::size_t>(index)], 41, 40);
        note = columns(macros[static_cast<std::size_t>(index)], 1, 35);
    });
    // An unknown ID, an index outside the list and a failed lookup all leave formula empty, so
    // they end here too.
    if (app::isblank(formula)) {
        app::soundalert();
        return "The Macro Usage Note for this macro is currently empty";
    }
    const std::string breaks = "\r\n\r\n";
    return "Current Macros File Name = " + app::state().datafiles.macrofolder + breaks + "Macro ID = " + id + breaks +
           "Formula = " + formula + breaks + "Usage Note = " + note;
}

}  // namespace functioncodes
