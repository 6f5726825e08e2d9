#include "bending/accessorylines.h"

#include "app/text.h"
#include "functioncodes/functionlines.h"

namespace bending {

bool isaccsizeline(const datafiles::Barline& line) {
    return !functioncodes::isfunctionline(line) && app::sametext(line.szgr.text(), "ACC");
}

}  // namespace bending
