#include "functioncodes/taskbaredge.h"

#include "platform/error.h"
#include "platform/ui.h"

namespace functioncodes {

std::string taskbaredge() {
    std::string edge;
    platform::skipfailure([&] { edge = platform::ui().taskbaredge(); });
    // Callers place windows by these four letters only.
    if (edge == "L" || edge == "T" || edge == "R" || edge == "B") return edge;
    return "";
}

}  // namespace functioncodes
