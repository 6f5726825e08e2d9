/*
 * Carries the macro formula table between the application state and the text files of the macro
 * folder. A load builds a complete table of its own and then puts it into the state together with
 * the name of the chosen file; a write takes entries out of that same table, from the first to the
 * last one with a formula. File errors leave blank entries on a load and give false on a write,
 * while the routine for the blank default file passes them on.
 */
#include "datafiles/jobfiles/macrofiles.h"

#include <vector>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/linefiles.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"

namespace datafiles {

namespace {

const std::string blankentry(macrowidth, ' ');

// The entry as a 100-column text: cut after column 100, blanks after a
// shorter text.
std::string fitentry(const std::string& text) {
    std::string entry = blankentry;
    // A text of 120 characters gives its first 100, and one of 30 overwrites 30 blanks and leaves
    // 70, so the length stays 100 either way.
    entry.replace(0, text.size() < macrowidth ? text.size() : macrowidth, text, 0, macrowidth);
    return entry;
}

// The entry as the table holds it; past the table's end, blank.
const std::string& entryat(int32_t i) {
    const auto& table = app::state().datafiles.macroformulas;
    return i <= app::ubound(table) ? table[i] : blankentry;
}

std::vector<std::string> blanklines() { return std::vector<std::string>(macroentries, blankentry); }

}  // namespace

std::string macrofilefolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\MACROS\\"; }

void loadmacrofile(const std::string& jobnumber) {
    auto& d = app::state().datafiles;
    const std::string folder = macrofilefolder();
    try {
        if (!app::folderexists(folder)) app::makefolder(folder);
    } catch (const platform::Error&) {
    }
    std::string path = folder + "DEFAULT";
    if (!app::isblank(jobnumber)) {
        const std::string own = folder + app::uppercase(app::trimnulls(jobnumber));
        if (app::fileexists(own)) path = own;
    }

    std::vector<std::string> table(macroentries + 1, blankentry);
    if (app::fileexists(path)) {
        try {
            const std::vector<std::string> lines = readlinefile(path);
            for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(macroentries); ++i)
                table[i + 1] = fitentry(lines[i]);
        } catch (const platform::Error&) {
        }
    } else if (!app::state().core.readonlysession) {
        // Only the shared file can be missing here: lay it down blank.
        try {
            writelinefile(path, blanklines());
        } catch (const platform::Error&) {
        }
    }
    // Reached after a failed read too, so entries of a job loaded earlier do not stay in the
    // table.
    d.macroformulas = std::move(table);
    d.macrofolder = filenameonly(path);
}

int32_t macrolist() {
    // The search from the end keeps gaps: with formulas in entries 3 and 12 only, the result is
    // 12, and the entries between are written as well, so that line i stays entry i.
    for (int32_t i = macroentries; i >= 1; --i) {
        const std::string& entry = entryat(i);
        // Offset 40 is column 41; the length is tested first because substr throws when its start
        // lies beyond the text.
        if (entry.size() > 40 && !app::isblank(entry.substr(40, 40))) return i;
    }
    return macroentries;
}

bool writemacrofile(const std::string& filename) {
    const std::string path = app::uppercase(app::trimnulls(filename));
    const std::size_t cut = path.find_last_of("\\:");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // A bare folder names no file.
    if (app::isblank(name)) return false;
    const std::string folder = macrofilefolder();
    std::vector<std::string> lines;
    const int32_t count = macrolist();
    for (int32_t i = 1; i <= count; ++i) lines.push_back(entryat(i));
    try {
        if (!app::folderexists(folder)) app::makefolder(folder);
        writelinefile(folder + name, lines);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

bool writedefaultmacrofile() {
    const std::string folder = macrofilefolder();
    const std::string path = folder + "DEFAULT";
    if (app::installedfileexists(path)) return false;
    app::makefolder(folder);
    writelinefile(path, blanklines());
    return true;
}

}  // namespace datafiles
