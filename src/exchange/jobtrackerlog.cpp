/*
 * Keeps a text log of refused records and decides whether a name from outside can serve as a file
 * name. jtmnameable joins the two: a good name passes silently, a bad one is logged and turned
 * down. An entry is added by reading the whole log, appending to it in memory and writing it back,
 * so the size limit also bounds the work per line.
 */
#include "exchange/jobtrackerlog.h"

#include <cstdint>
#include <string_view>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/generaldate.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"

namespace exchange {

namespace {

// A log past this size starts again, its older lines kept in JTMLOG.OLD.
constexpr std::int64_t maxlogbytes = std::int64_t{1} << 20;

// Control characters of a number from outside would break the line.
std::string printable(const std::string& text) {
    std::string out;
    // The cast keeps accented Windows-1252 letters, which a signed char would make negative and so
    // turn into "?".
    for (char c : text) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return out;
}

}  // namespace

bool isplainfilename(const std::string& name) {
    const std::string trimmed = app::trimnulls(name);
    if (trimmed.empty() || trimmed == "." || trimmed == "..") return false;
    for (const char c : trimmed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

std::string jtmlogpath() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\JOBTRACKER\\JTMLOG.TXT"; }

void jtmlog(const std::string& text) {
    platform::skipfailure([&] {
        const std::string path = jtmlogpath();
        const std::string folder = path.substr(0, path.find_last_of('\\'));
        if (!app::folderexists(folder)) app::makefolder(folder);
        std::string log;
        if (app::fileexists(path)) {
            log = platform::readwholefile(path, maxlogbytes * 2);
            // The size is tested before the new line is added, so a log may end slightly above the
            // limit and is moved at the next entry.
            if (static_cast<std::int64_t>(log.size()) > maxlogbytes) {
                // Copied before the text is cleared: an error thrown here leaves the current log
                // as it was.
                platform::writewholefile(path.substr(0, path.size() - 4) + ".OLD", log);
                log.clear();
            }
        }
        log += app::nowdatetime() + "  " + printable(text) + "\r\n";
        platform::writewholefile(path, log);
    });
}

bool jtmnameable(const std::string& number, const std::string& what, const std::string& from) {
    if (isplainfilename(number)) return true;
    jtmlog(what + " \"" + number + "\" from " + from + " is no plain file name; its record was left out.");
    return false;
}

}  // namespace exchange
