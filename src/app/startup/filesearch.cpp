#include "app/startup/filesearch.h"

#include <memory>
#include <utility>

#include "app/state/state.h"
#include "app/startup/winseek.h"
#include "platform/forms/ui.h"

namespace app {

namespace {
FileSearchHook& hook() {
    static FileSearchHook h;
    return h;
}
}  // namespace

void showwinseek() {
    // Every showing starts from the screen's design state.
    auto screen = std::make_unique<winseek>();
    screen->Show(platform::vbModal);
    // Hidden rather than closed: closing is what hands the results back.
    if (screen->loaded()) screen->Unload();
}

std::string filesearchfolder(const std::string& caption, const std::string& drive,
                             const std::string& folder, const std::string& pattern) {
    if (hook()) return hook()(caption, drive, folder, pattern);
    CoreState& core = state().core;
    core.seekresult1 = caption;
    core.seekresult2 = drive;
    core.seekresult3 = folder;
    core.seekresult4 = pattern;
    showwinseek();
    return core.seekresult6;
}

void setfilesearchhook(FileSearchHook h) { hook() = std::move(h); }

}  // namespace app
