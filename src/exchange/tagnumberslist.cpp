/*
 * Writes the tag numbers held in the application state to a comma-separated text file for one
 * release, with one line for each single tag number. A range such as 5-8 is spread over several
 * lines that differ only in their number. The size and bend type columns are cleaned on the way,
 * and what is split off them, an epoxy letter and a bracketed note, goes into two extra columns at
 * the end. The whole text is built in memory first and written in one step, and a failure of that
 * step is not reported to the caller.
 */
#include "exchange/tagnumberslist.h"

#include <cctype>

#include "app/startup/files.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"

namespace exchange {

namespace {

// The size without its trailing coating letter when the rest names a
// rebar size; letter gets "E" for an epoxy letter.
std::string splitsize(const std::string& value, std::string& letter) {
    // Cleared first because most returns leave it that way: a size ending in a digit, or one whose
    // rest is no rebar size, comes back unchanged with no letter.
    letter.clear();
    if (value.empty() || std::isdigit(static_cast<unsigned char>(value.back()))) return value;
    // The "#" is dropped only when a letter is split off: "#5E" gives "5" and "E", but "#5" keeps
    // its sign.
    const std::string rest = app::replacetext(value.substr(0, value.size() - 1), "#", "");
    if (!app::isrebarsize(rest)) return value;
    // Another letter is removed from the size too, but then letter stays empty.
    if (value.back() == 'E' || value.back() == 'e') letter = "E";
    return rest;
}

// The bend type without a note in brackets, which goes to note.
std::string splittype(const std::string& value, std::string& note) {
    note.clear();
    std::string type = value;
    const std::size_t open = type.find('(');
    // A bracket at the very start is not taken as a note, since no type would remain, and one that
    // is never closed leaves the text whole. "T3(TOP)" gives type "T3" and note "TOP".
    if (open != std::string::npos && open > 0) {
        const std::size_t close = type.find(')', open + 1);
        if (close != std::string::npos) {
            note = type.substr(open + 1, close - open - 1);
            type = app::trimnulls(type.substr(0, open));
        }
    }
    return app::replacetext(type, "STR", "");
}

}  // namespace

std::string tagnumberslistfolder() {
    return app::state().settings.datadrive + "\\ZORVA97\\DATA\\JOBTRACKER\\PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\";
}

void savetagnumberslist(const std::string& release) {
    const app::State& s = app::state();
    if (!s.settings.jtmusing || app::isblank(release)) return;
    std::string contents;
    const auto& tags = s.printing.tagnumbers;
    for (std::size_t i = 1; i < tags.size(); ++i) {
        // Commas go before the number is read, so "1,200" counts as 1200. Entries whose value is
        // then 0, such as blank ones, are skipped.
        const std::string t = app::replacetext(tags[i][1], ",", "");
        if (app::val(t) == 0) continue;
        double first = 0, last = 0;
        const std::size_t dash = t.find('-');
        // A dash at the start does not make a range. "5-8" gives 5 and 8 and so four lines; "5" or
        // "5-" leaves last at 0, and the lines below make it equal to first.
        if (dash != std::string::npos && dash > 0) {
            first = app::roundhalfeven(app::val(t.substr(0, dash)));
            last = app::roundhalfeven(app::val(t.substr(dash + 1)));
        }
        if (first == 0) first = app::roundhalfeven(app::val(t));
        if (last == 0) last = first;
        for (double n = first; n <= last; ++n) {
            std::string line, letter, note;
            // Columns 1 to 21 are read without a check, so each entry must reach index 21. Columns
            // 3 and 6 also fill letter and note, which are added after the loop as columns 22 and
            // 23.
            for (std::size_t j = 1; j <= 21; ++j) {
                // A comma inside a field would shift every column after it, so it is removed.
                std::string v = app::replacetext(tags[i][j], ",", "");
                if (j == 1) v = app::numbertext(n);
                else if (j == 3) v = splitsize(v, letter);
                else if (j == 4) v = app::replacetext(v, "_", "");
                else if (j == 6) v = splittype(v, note);
                line += app::trimnulls(v) + ",";
            }
            line += app::trimnulls(letter) + "," + app::trimnulls(note);
            contents += line + "\r\n";
        }
    }
    // Runs even when no tag qualified, in which case the release's file is written empty.
    platform::skipfailure([&] {
        const std::string folder = tagnumberslistfolder();
        if (!app::folderexists(folder)) app::makefolder(folder);
        app::retryfilestep([&] { platform::writewholefile(folder + release + ".txt", contents); });
    });
}

}  // namespace exchange
