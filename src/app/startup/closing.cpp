#include "app/startup/closing.h"

#include <cstdlib>
#include <vector>

#include "platform/forms/forms.h"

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

void endprogram() {
    unloadallforms();
    std::exit(0);
}

}  // namespace app
