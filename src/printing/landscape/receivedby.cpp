/*
 * Builds the signature text in one pass: the standard line is made first, then returned alone,
 * extended, or replaced, depending on which of two site files exists.
 */
#include "printing/landscape/receivedby.h"

#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"

namespace printing {

std::string receivedbyblock(int32_t& count) {
    count = 0;
    const app::State& s = app::state();
    std::string standard = "RECEIVED BY: " + std::string(20, '_') + "   DATE: " + std::string(10, '_');
    // RECEIVED and APPROVED both have eight letters, so the swap leaves the colon and the signing
    // lines in the same columns.
    if (s.settings.opt509) standard.replace(0, 8, "APPROVED");
    const std::string also = s.settings.miscfolder + "recdbyalso.txt";
    const std::string instead = s.settings.miscfolder + "recdby.txt";
    // When both files exist, recdbyalso.txt wins and recdby.txt is not read.
    const bool adding = app::fileexists(also);
    if (!adding && !app::fileexists(instead)) return standard;
    std::vector<std::string> filelines;
    try {
        const std::string path = adding ? also : instead;
        filelines = app::retryfilestep([&] { return platform::splitlines(platform::readwholefile(path)); });
    } catch (const platform::Error&) {
        // Lines are counted after the read has succeeded, so count is still 0 here.
        return standard;
    }
    std::string text = adding ? standard + "\r\n\r\n" : std::string();
    for (const std::string& line : filelines) {
        text += std::string(10, ' ') + line + "\r\n";
        if (adding) ++count;
    }
    return text;
}

}  // namespace printing
