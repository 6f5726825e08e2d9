/*
 * Supplies the header lines that name a company on printouts. companyheader() copies them from the
 * table in the application state, or has loadcompheader() read them from "comp.TXT" when the index
 * is out of range, and cuts the remark off the last line either way. fillstar() puts the open
 * job's company index into a text.
 */
#include "printing/core/companyheaders.h"

#include "app/startup/files.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "printing/core/printsetup.h"

namespace printing {

void loadcompheader(std::vector<std::string>& lines) {
    const std::string path = app::state().settings.miscfolder + "comp.TXT";
    if (!app::fileexists(path)) return;
    std::vector<std::string> filelines;
    try {
        filelines = app::retryfilestep([&] { return platform::splitlines(platform::readwholefile(path)); });
    } catch (const platform::Error&) {
        // The caller's lines stay untouched, since nothing is copied before the whole file has
        // been read.
        return;
    }
    if (lines.size() < companylines + 1) lines.resize(companylines + 1);
    // File lines count from 0 and header lines from 1; a file of three lines fills 1 to 3 and
    // leaves 4 and 5 alone.
    for (std::size_t k = 0; k < filelines.size() && k < companylines; ++k) lines[k + 1] = filelines[k];
}

void companyheader(std::vector<std::string>& lines, int16_t companyindex) {
    if (lines.size() < companylines + 1) lines.resize(companylines + 1);
    const auto& table = app::state().printing.companyheaders;
    if (companyindex >= 1 && companyindex <= companycount) {
        // A table not loaded yet gives empty lines.
        const bool loaded = static_cast<std::size_t>(companyindex) < table.size();
        for (int line = 1; line <= companylines; ++line)
            lines[line] = loaded ? table[companyindex][line] : std::string();
    } else {
        loadcompheader(lines);
    }
    const std::size_t mark = lines[companylines].find('!');
    if (mark != std::string::npos) lines[companylines].erase(mark);
}

std::string fillstar(const std::string& text) {
    // to_string adds no leading blank, so the number fits inside a file name.
    const std::string index = std::to_string(app::state().core.currentjob.companyindex);
    std::string filled;
    for (char c : text) {
        if (c == '*')
            filled += index;
        else
            filled += c;
    }
    return filled;
}

}  // namespace printing
