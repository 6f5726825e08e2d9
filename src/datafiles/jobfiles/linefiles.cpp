/*
 * Moves whole text files to and from vectors of lines, with the file access run through the retry
 * wrapper; the optional read turns a missing or still failing file into an empty vector, which its
 * caller cannot tell from an empty file.
 */
#include "datafiles/jobfiles/linefiles.h"

#include "app/startup/files.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"

namespace datafiles {

std::vector<std::string> readlinefile(const std::string& path) {
    return platform::splitlines(app::retryfilestep([&] { return platform::readwholefile(path); }));
}

std::vector<std::string> readoptionallinefile(const std::string& path) {
    if (!app::fileexists(path)) return {};
    try {
        return readlinefile(path);
    } catch (const platform::Error&) {
        return {};
    }
}

void writelinefile(const std::string& path, const std::vector<std::string>& lines) {
    const std::string bytes = platform::joinlines(lines);
    app::retryfilestep([&] { platform::writewholefile(path, bytes); });
}

}  // namespace datafiles
