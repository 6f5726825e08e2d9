#include "app/startup/closing.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/endsignals.h"

namespace app {

void unloadallforms() {
    const std::vector<platform::Form*> forms = platform::loadedforms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        // A screen whose unloading throws (a save that failed, say) must not
        // stop the others; it leaves a line for whoever reads the log.
        try {
            (*it)->Unload();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zorva97: unloading %s failed: %s\n", (*it)->name().c_str(), e.what());
        } catch (...) {
            std::fprintf(stderr, "zorva97: unloading %s failed: an unknown error\n", (*it)->name().c_str());
        }
    }
}

void endbysignal() {
    platform::setanswerdefaults(true);
    unloadallforms();
    // A close refused for something showing that it closes first (the
    // popup layout) goes ahead the second time.
    if (!platform::loadedforms().empty()) unloadallforms();
}

void endprogram() {
    unloadallforms();
    std::exit(0);
}

}  // namespace app
