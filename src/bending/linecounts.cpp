#include "bending/linecounts.h"

#include "app/materiallookups.h"
#include "functioncodes/functionlines.h"

namespace bending {

double linepiececount(const datafiles::Barline& line) {
    auto factor = [](double v) { return v == 0 ? 1.0 : v; };
    double count = factor(line.estmult) * factor(line.req) * factor(line.times) * line.qty;
    if (line.plusminus.text() == "-") count = -count;
    return count;
}

bool ismaterialline(const datafiles::Barline& line) {
    if (functioncodes::isfunctionline(line)) return false;
    if (linepiececount(line) == 0) return false;
    if (line.szgr.isblank()) return false;
    if (app::isrebarsize(line.szgr.text())) return line.taglen != 0 || line.cutlen != 0;
    return true;
}

}  // namespace bending
