/*
 * Keeps a fixed number of fixed-width settings lines in program state, matched to one shared text
 * file. Reading fills the state and then calls the writer, which creates a missing file and brings
 * a short or long one to the full count. The writer compares before it writes, and reports a file
 * error by its result instead of throwing.
 */
#include "datafiles/backupsettings.h"

#include <algorithm>
#include <vector>

#include "app/arrays.h"
#include "app/files.h"
#include "app/state.h"
#include "datafiles/linefiles.h"
#include "datafiles/settings.h"
#include "platform/error.h"
#include "platform/filesystem.h"
#include "platform/textcodec.h"

namespace datafiles {

std::string backupsettingspath() { return parmsdrive() + "\\ZORVA97\\SYSTEM\\bupS.TXT"; }

void readbackupsettings() {
    auto& lines = app::state().datafiles.backupsettingslines;
    // Entry 0 is unused. After a failed read the entries stay empty strings, not padded ones.
    lines.assign(backupsettingscount + 1, std::string());
    std::string path;
    try {
        path = backupsettingspath();
        std::vector<std::string> file;
        if (app::fileexists(path)) file = readlinefile(path);
        for (int i = 1; i <= backupsettingscount; ++i) {
            std::string entry(backupsettingswidth, ' ');
            if (static_cast<std::size_t>(i) <= file.size()) {
                const std::string& text = file[i - 1];
                // As many blanks are replaced as characters copied, so the entry keeps its width:
                // a short line leaves blanks behind it, a long one is cut.
                entry.replace(0, std::min(text.size(), backupsettingswidth), text, 0, backupsettingswidth);
            }
            lines[i] = entry;
        }
    } catch (const platform::Error&) {
        // Unreadable: the file is kept as it is rather than rewritten blank.
        return;
    }
    writebackupsettings();
}

bool writebackupsettings() {
    const auto& table = app::state().datafiles.backupsettingslines;
    std::vector<std::string> lines;
    for (int i = 1; i <= backupsettingscount; ++i)
        lines.push_back(i <= app::ubound(table) ? table[i] : std::string());
    try {
        const std::string path = backupsettingspath();
        // Stations share the file: one already in shape is left alone.
        try {
            // If the comparison itself cannot read the file, the write below is still tried.
            if (app::fileexists(path) && platform::readwholefile(path) == platform::joinlines(lines))
                return true;
        } catch (const platform::Error&) {
        }
        writelinefile(path, lines);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

}  // namespace datafiles
