#pragma once
// The private CUPS scheduler the test run starts (scripts/test-cups.sh), as
// its information file names it.
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

struct Scheduler {
    std::filesystem::path folder, socket;
    std::string notrunning;  // why the scheduler could not run, else ""
};

inline Scheduler scheduler() {
    std::ifstream in(CUPS_INFO);
    std::string folder, socket;
    std::getline(in, folder);
    std::getline(in, socket);
    if (folder.starts_with("not running: ")) return {{}, {}, folder.substr(13)};
    return {folder, socket, {}};
}

}  // namespace testsupport
