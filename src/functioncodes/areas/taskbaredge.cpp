#include "functioncodes/areas/taskbaredge.h"

#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace functioncodes {

std::string taskbaredge() {
    std::string edge;
    platform::skipfailure([&] { edge = platform::ui().taskbaredge(); });
    // Callers place windows by these four letters only.
    if (edge == "L" || edge == "T" || edge == "R" || edge == "B") return edge;
    return "";
}

}  // namespace functioncodes
