#include "functioncodes/areas/structurelines.h"

#include <vector>

#include "functioncodes/engine/checkedmath.h"

namespace functioncodes {

void panelbreakpositions(datafiles::Barline& stif, const datafiles::Barline& panl, int32_t stiffenerwidth) {
    const auto& in = panl.dfinputs;
    const int32_t a = stiffenerwidth, c = in[3];
    const int32_t room = addlong(a, c);
    std::vector<int32_t> positions;
    if (in[14] > 0 && in[13] > 0) {
        const int32_t left = in[15];
        if (room <= left) positions.push_back(sublong(left, room));
        positions.push_back(addlong(addlong(left, in[13]), c));
    }
    if (in[18] > 0 && in[17] > 0) {
        const int32_t right = sublong(in[1], in[19]);
        // The room right of the opening is what lies between it and the
        // panel's right edge, as the room left of opening 1 is measured.
        if (room <= sublong(in[1], right)) positions.push_back(addlong(right, c));
        positions.push_back(sublong(sublong(right, in[17]), room));
    }
    const int32_t height = sublong(in[2], mullong(2, c));
    for (std::size_t k = 1; k <= positions.size() && k <= 4; ++k) {
        stif.dfinputs[6 * k - 4] = a;
        stif.dfinputs[6 * k - 3] = height;
        stif.dfinputs[6 * k - 2] = positions[k - 1];
        stif.dfinputs[6 * k - 1] = c;
    }
}

}  // namespace functioncodes
