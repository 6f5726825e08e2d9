#include "datafiles/settings/backupsettings.h"

#include <algorithm>
#include <vector>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/jobfiles/linefiles.h"
#include "datafiles/settings/settings.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"

namespace datafiles {

std::string backupsettingspath() { return parmsdrive() + "\\ZORVA97\\SYSTEM\\bupS.TXT"; }

void readbackupsettings() {
    auto& lines = app::state().datafiles.backupsettingslines;
    lines.assign(backupsettingscount + 1, std::string());
    std::string path;
    try {
        path = backupsettingspath();
        std::vector<std::string> file;
        if (app::fileexists(path)) {
            std::string bytes;
            try {
                bytes = readtablefile(path, maxlinefilebytes);
                notereadable(path);
            } catch (const platform::Error& e) {
                // Unreadable: the file is kept as it is rather than rewritten blank.
                noteunreadablefile(path, "backup settings file", e);
                return;
            }
            // The rewrite below cuts long lines and drops what is past line
            // 200: a file that loses anything that way is kept first. The
            // program never writes it empty either.
            const std::string problem = bytes.empty() ? "it is empty"
                                                      : linefileproblem(bytes, backupsettingswidth,
                                                                        backupsettingscount);
            if (!problem.empty()) keepdamagedfile(path, "backup settings file", problem);
            file = platform::splitlines(bytes);
        }
        for (int i = 1; i <= backupsettingscount; ++i) {
            std::string entry(backupsettingswidth, ' ');
            if (static_cast<std::size_t>(i) <= file.size()) {
                const std::string& text = file[i - 1];
                entry.replace(0, std::min(text.size(), backupsettingswidth), text, 0, backupsettingswidth);
            }
            lines[i] = entry;
        }
    } catch (const platform::Error&) {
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
        // A file that could not be read, or whose damaged copy could not be
        // kept, is left alone.
        if (wasunreadable(path)) return false;
        // Stations share the file: one already in shape is left alone.
        try {
            if (app::fileexists(path) && platform::readwholefile(path, maxlinefilebytes) == platform::joinlines(lines))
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
