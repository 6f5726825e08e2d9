/*
 * Hands callers a line array of at least two elements with a zero weight, and copies a source
 * line's shared fields onto one element of such an array.
 */
#include "functioncodes/engine.h"

namespace functioncodes {

void fcncompute(datafiles::Barline&, std::vector<datafiles::Barline>& lines, double& weight) {
    if (lines.size() < 2) lines.resize(2);
    weight = 0;
}

void fcnsetlinefields(std::vector<datafiles::Barline>& lines, int32_t index, const datafiles::Barline& source,
                      int32_t quantity, int16_t setquantity) {
    if (index < 0 || index >= static_cast<int32_t>(lines.size())) return;
    datafiles::Barline& line = lines[index];
    line.fab = source.fab;
    line.lab = source.lab;
    line.ep = source.ep;
    line.req = source.req;
    line.plusminus = source.plusminus;
    line.times = source.times;
    line.szgr = source.szgr;
    line.relcode = source.relcode;
    line.estmult = source.estmult;
    // With setquantity 0 the line keeps its own quantity and the argument is ignored.
    if (setquantity) line.qty = quantity;
}

}  // namespace functioncodes
