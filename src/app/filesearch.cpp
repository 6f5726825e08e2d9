#include "app/filesearch.h"

#include <utility>

namespace app {

namespace {
FileSearchHook& hook() {
    static FileSearchHook h;
    return h;
}
}  // namespace

std::string filesearchfolder(const std::string& caption, const std::string& drive,
                             const std::string& folder, const std::string& pattern) {
    if (hook()) return hook()(caption, drive, folder, pattern);
    // The dialog screen is not there yet: no folder chosen.
    return "";
}

void setfilesearchhook(FileSearchHook h) { hook() = std::move(h); }

}  // namespace app
