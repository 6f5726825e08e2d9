#include "app/startup/closing.h"

#include <cstdlib>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/endsignals.h"

namespace app {

void unloadallforms() {
    const std::vector<platform::Form*> forms = platform::loadedforms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        try {
            (*it)->Unload();
        } catch (...) {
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
