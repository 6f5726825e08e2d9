/*
 * Looks through dimensions 1 to 12, leaving out element 0, until one is positive.
 */
#include "tools/fields/linedims.h"

namespace tools {

bool hasanydims(const datafiles::Barline& line) {
    for (int i = 1; i <= 12; ++i)
        if (line.dim[static_cast<std::size_t>(i)] > 0) return true;
    return false;
}

}  // namespace tools
