// stiftakeoff (declared in familytakeoffs.h): the stiffener cages of a
// STIF line drawn in elevation at the panel outline. Up to four cages,
// inputs 1-5, 7-11, 13-17 and 19-23 (bars per layer, width, height, offset
// from the left, offset from the bottom); input 26 the bar size, 27 the
// layers (2 gives the labels " EF"), 28 the size of a layer's first and
// last bar. Each vertical is a bar run from the cage bottom up; each tie a
// single piece across the cage at the heights the tie zones give. The bar
// list is left as it is.
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "cad/families/familycontract.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/runstock.h"
#include "cad/takeoff/takeoffstate.h"
#include "functioncodes/inputs/structuresizes.h"
#include "functioncodes/members/stiffeners.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

void stiftakeoff(int32_t /*lineindex*/, std::vector<datafiles::Barline>& /*lines*/, int32_t callno, double scale,
                 const Pickentity& structure, datafiles::Barline& line) {
    double x0 = 0, y0 = 0;
    if (!structureorigin(structure, x0, y0)) return;
    const auto& st = app::state();
    auto& ts = takeoffstate();
    const auto input = [&](int k) { return line.dfinputs[static_cast<std::size_t>(k)]; };
    const int32_t size = input(26), edgesize = input(28);
    // Bars of no size are no bars: neither verticals nor ties.
    if (size <= 0) return;
    const double diameter = functioncodes::lengthtocadunits(static_cast<int16_t>(size), st.core.lengthimperial,
                                                            st.core.sizeimperial);
    for (int cage = 0; cage < 4; ++cage) {
        const int base = 1 + 6 * cage;
        const int32_t n = input(base), width = input(base + 1), height = input(base + 2), bottom = input(base + 4);
        const double xl = x0 + todrawing(input(base + 3), scale), yb = y0 + todrawing(bottom, scale);
        const double w = todrawing(width, scale);
        setgroupsize(line, size);
        for (int32_t j = 1; j <= n; ++j) {
            setgroupsize(line, size);
            if (edgesize != 0 && n >= 3 && edgesize != size && (j == 1 || j == n)) setgroupsize(line, edgesize);
            // A single bar stands at the cage's left edge, as the first
            // bar of a larger cage does.
            const double x = n >= 2 ? xl + (j - 1) * w / (n - 1) : xl;
            if (j == 1) {
                ts.calloutbarcount = n;
                if (input(27) == 2) ts.calloutfacetext = " EF";
            }
            const bool labelflag = j == 1;
            skipfailure([&] {
                drawstructurebarrun(99999, labelflag, callno, scale, line, n, height, x, yb, x,
                                    yb + todrawing(height, scale));
            });
        }
        int32_t ties = 0;
        functioncodes::Zonecounts zones{};
        std::vector<double> positions;
        if (!skipfailure([&] { functioncodes::stiffenergeometry(line, ties, zones, positions, height); })) continue;
        std::vector<datafiles::Barline> none;
        for (int32_t t = 1; t <= ties && static_cast<std::size_t>(t) < positions.size(); ++t) {
            skipfailure([&] {
                const double yt = y0 + todrawing(app::clng(positions[static_cast<std::size_t>(t)] + bottom), scale);
                drawrunstockpiecesplain(0, false, 0, callno, scale, xl, yt, xl + w, yt, w, 0, 0, 1, w, size,
                                        diameter, 0, none, false);
            });
        }
    }
}

}  // namespace cad
