#include "cad/cadsetup.h"

#include <array>
#include <string>

#include "app/files.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "cad/cadprefs.h"
#include "datafiles/damagedfiles.h"
#include "platform/error.h"
#include "platform/filesystem.h"
#include "platform/textcodec.h"

namespace cad {

namespace {

constexpr int cadprefslines = 400;
constexpr std::size_t promptwidth = 40;
constexpr std::size_t linewidth = 100;

std::string value(int line) {
    const auto& lines = app::state().cad.parmscadlines;
    if (line < 1 || line >= static_cast<int>(lines.size()) || lines[line].size() <= promptwidth) return "";
    return app::trimnulls(lines[line].substr(promptwidth));
}

bool yes(int line) { return app::uppercase(app::leftchars(value(line), 1)) == "Y"; }

int32_t number(int line) {
    const double v = app::val(value(line));
    if (v < -2147483648.0 || v > 2147483647.0) return 0;
    return static_cast<int32_t>(app::roundhalfeven(v));
}

}  // namespace

void loadcadprefs() {
    auto& cad = app::state().cad;
    std::vector<std::string> lines(cadprefslines + 1);
    try {
        const std::string path = cadprefsfile();
        if (app::fileexists(path)) {
            std::string bytes;
            try {
                bytes = datafiles::readtablefile(path, datafiles::maxlinefilebytes);
                datafiles::notereadable(path);
                // Saved preferences are 400 lines of 100 characters: what a
                // save would cut or drop is kept first.
                const std::string problem = datafiles::linefileproblem(bytes, linewidth, cadprefslines);
                if (!problem.empty()) datafiles::keepdamagedfile(path, "CAD preferences file", problem);
            } catch (const platform::Error& e) {
                // Read as blank lines; savecadprefs leaves the file alone.
                datafiles::noteunreadablefile(path, "CAD preferences file", e);
            }
            const auto filelines = platform::splitlines(bytes);
            for (std::size_t i = 0; i < filelines.size() && i < cadprefslines; ++i) lines[i + 1] = filelines[i];
        }
    } catch (const platform::Error&) {
        // A setup folder that cannot be found reads as blank lines.
    }
    cad.parmscadlines = std::move(lines);

    cad.intellicad = yes(24);
    cad.askreadonly = yes(92);
    cad.relfieldoption = yes(94);
    cad.hidecutlen = yes(134);
    cad.cadopt139 = yes(139);
    cad.mainpagesize = number(104);
    if (cad.mainpagesize < 25 || cad.mainpagesize > 50) cad.mainpagesize = 25;
    cad.popuppagesize = number(37);
    if (cad.popuppagesize < 2 || cad.popuppagesize > 10) cad.popuppagesize = 5;
    cad.reqcolumn = yes(12);
    cad.cadopt029 = static_cast<float>(app::val(value(29)));
    if (cad.cadopt029 == 0.0f) cad.cadopt029 = 12.0f;
    // "Y" then the margin in inches: "Y -0.25".
    cad.screenwiden = yes(102);
    cad.screenwidenmargin = app::val(value(102).substr(value(102).empty() ? 0 : 1));
    if (cad.screenwidenmargin > 0) cad.screenwidenmargin = 0;
    setentitytypecodes();
}

void setentitytypecodes() {
    static constexpr std::array<int, 15> autocad{19, 4, 24, 23, 2, 8, 16, 32, 21, 42, 7, 18, 5, 1, 0};
    static constexpr std::array<int, 15> intellicad{21, 3, 22, 25, 2, 7, 15, 33, 23, 16, 6, 20, 11, 1, 0};
    const auto& codes = app::state().cad.intellicad ? intellicad : autocad;
    auto& table = app::state().cad.entitytypecodes;
    table.assign(1, "");
    for (int code : codes) table.push_back(std::to_string(code));
}

void featurenotices() {}

}  // namespace cad
