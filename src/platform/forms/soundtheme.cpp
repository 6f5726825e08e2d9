/*
 * Finds a named sound by trying each data folder in turn, the user's own before the system's, and
 * returns the first file this process can read.
 */
#include "platform/forms/soundtheme.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> datafolders() {
    std::vector<std::string> folders;
    std::string home = variable("XDG_DATA_HOME");
    if (home.empty() && !variable("HOME").empty()) home = variable("HOME") + "/.local/share";
    if (!home.empty()) folders.push_back(home);
    std::string dirs = variable("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::size_t from = 0;
    // Empty parts are skipped: "/a::/b" gives /a and /b. After the last part, from is one past the
    // size, which ends the loop.
    while (from <= dirs.size()) {
        std::size_t end = dirs.find(':', from);
        if (end == std::string::npos) end = dirs.size();
        if (end > from) folders.push_back(dirs.substr(from, end - from));
        from = end + 1;
    }
    return folders;
}

}  // namespace

std::string themesoundfile(const std::string& name) {
    // Folder order outranks the extension: a .wav in an earlier folder wins over an .oga in a
    // later one.
    for (const std::string& folder : datafolders())
        for (const char* extension : {".oga", ".ogg", ".wav"}) {
            const std::string file = folder + "/sounds/freedesktop/stereo/" + name + extension;
            if (::access(file.c_str(), R_OK) == 0) return file;
        }
    return "";
}

}  // namespace platform
