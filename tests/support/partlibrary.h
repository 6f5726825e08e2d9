#pragma once
// The drawings of a CAD program's part library as Debian ships it
// (librecad-data): other programs' files that no one here wrote.
#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

inline const std::string partlibrary = "/usr/share/librecad";

// The named files, the first file of every folder and every 40th of the
// whole, in name order: the same sample on every machine with the package.
// Names relative to partlibrary.
inline std::vector<std::string> partlibrarysample(std::span<const char* const> named) {
    std::vector<std::string> all;
    for (const auto& f : std::filesystem::recursive_directory_iterator(partlibrary))
        if (f.is_regular_file() && f.path().extension() == ".dxf")
            all.push_back(std::filesystem::relative(f.path(), partlibrary).string());
    std::sort(all.begin(), all.end());
    std::vector<std::string> chosen(named.begin(), named.end());
    std::string folder = "-";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string here = std::filesystem::path(all[i]).parent_path().string();
        if (here != folder || i % 40 == 0) chosen.push_back(all[i]);
        folder = here;
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

}  // namespace testsupport
