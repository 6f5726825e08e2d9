/*
 * Names the grid layout files and fills a caller's table from one of them in a single pass, taking
 * seven lines to a row in file order.
 */
#include "datafiles/settings/columnlayouts.h"

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/linefiles.h"
#include "platform/files/error.h"

namespace datafiles {

namespace {

constexpr int estcomparerow = 39;

void setestcomparecolumn(Columnlayout& row) {
    const char* const values[columnlayoutfields] = {"EstCompar", "39", "8", "ON", "39", "8", "ON"};
    for (int f = 1; f <= columnlayoutfields; ++f) row[f] = values[f - 1];
}

}  // namespace

std::string jobcolumnlayoutpath() {
    const auto& s = app::state();
    return s.settings.miscfolder + (s.core.modeestimating ? "rmejob.dat" : "rmjob.dat");
}

std::string releasecolumnlayoutpath() { return app::state().settings.miscfolder + "rmrel.dat"; }

void estcompareoptions(const std::string& path, std::vector<Columnlayout>& columnlayouttable,
                       std::string& firstline) {
    firstline.clear();
    const std::vector<std::string> lines = readoptionallinefile(path);
    if (lines.empty()) return;
    firstline = lines[0];
    std::size_t next = 1;
    // Field f of row r comes from lines[(r - 1) * 7 + f], so row 39 starts at lines[267]. A file
    // of 267 lines ends just before it and row 39 gets the fixed values, which also replace a
    // partly read row 39. A file ending in an earlier row leaves row 39 untouched.
    for (int32_t row = 1; row <= app::ubound(columnlayouttable); ++row) {
        for (int field = 1; field <= columnlayoutfields; ++field) {
            if (next >= lines.size()) {
                if (row == estcomparerow) setestcomparecolumn(columnlayouttable[row]);
                return;
            }
            columnlayouttable[row][field] = lines[next++];
        }
    }
}

}  // namespace datafiles
