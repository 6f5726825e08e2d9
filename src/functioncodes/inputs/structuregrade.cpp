/*
 * Turns the plain sizes of a structure's generated material lines into table names that carry its
 * grade. Each line's size and the grade are joined in several spellings and looked up; when none
 * is known, the printed grades of the material table are searched. All lines share one working
 * copy of the grade, so dropping its leading "G" sends the pass back to element 1.
 */
#include "functioncodes/inputs/structuregrade.h"

#include <string>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

std::string upper(const std::string& text) { return app::uppercase(app::trimnulls(text)); }

// The first entry of the size's bar number whose printed grade is the
// grade and that the size lookup finds as itself; "" when none.
std::string gradedentry(const std::string& size, const std::string& grade) {
    const auto& table = app::state().core.materialtable;
    const int16_t number = app::barsizenumber(size);
    const int32_t last = app::lastmaterialindex();
    for (int32_t j = 1; j <= last && j < static_cast<int32_t>(table.size()); ++j) {
        const auto& entry = table[static_cast<std::size_t>(j)];
        if (app::barsizenumber(entry.mat6.text()) != number) continue;
        if (!app::sametext(entry.Taggradetoprint.raw(), grade)) continue;
        const std::string name = app::trimnulls(entry.mat6.raw());
        // The table may repeat a short name, so the name counts only if looking it up leads back
        // to this entry; otherwise the line would point at a different material.
        if (app::findsize(name) == j) return name;
    }
    return "";
}

// Size & "G" names an entry whose long name holds 40.
bool plaingforty(const std::string& size) {
    const int32_t j = app::findsize(size + "G");
    if (j < 1) return false;
    const auto& table = app::state().core.materialtable;
    return j < static_cast<int32_t>(table.size()) &&
           table[static_cast<std::size_t>(j)].mat12.text().find("40") != std::string::npos;
}

}  // namespace

void applystructuregrade(const std::string& grade, std::vector<datafiles::Barline>& lines) {
    std::string g = upper(grade);
    if (g.empty()) return;
    for (bool again = true; again;) {
        again = false;
        for (int32_t i = 1; i <= app::ubound(lines) && !again; ++i) {
            platform::skipfailure([&] {
                datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
                if (!bending::ismaterialline(line)) return;
                const std::string s = upper(line.szgr.raw());
                // Order decides when several spellings exist: size "5" with grade "60" tries
                // "560", "5G60", "5GR60", "5A60" and "5-60", and the first one found ends the work
                // on this line.
                for (const char* form : {"", "G", "GR", "A", "-"}) {
                    const std::string candidate = s + form + g;
                    if (app::findsize(candidate) != 0) {
                        line.szgr = candidate;
                        return;
                    }
                }
                if ((g == "40" || g == "G40") && plaingforty(s)) line.szgr = s + "G";
                if (g.size() > 1 && g[0] == 'G') {
                    g.erase(0, 1);
                    // Each restart follows the loss of one character, so the outer loop must end.
                    again = true;
                    return;
                }
                // The later lines of the structure still take the grade.
                const std::string found = gradedentry(s, g);
                if (!found.empty()) line.szgr = found;
            });
        }
    }
}

}  // namespace functioncodes
