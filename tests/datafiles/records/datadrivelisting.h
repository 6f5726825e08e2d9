#pragma once
// The files below a folder of a test root, as sorted relative paths with
// forward slashes: what a test compares against its expected listing.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temproot.h"

namespace testsupport {

inline std::vector<std::string> listing(const TempRoot& root, const std::string& relative) {
    std::vector<std::string> out;
    const std::filesystem::path base(root.host(relative));
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) out.push_back(std::filesystem::relative(it->path(), base).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testsupport
