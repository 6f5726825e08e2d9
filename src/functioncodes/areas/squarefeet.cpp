/*
 * Works out face areas in square inches and reports them in whole square feet. A panel starts as
 * its rectangle plus a triangle, loses the openings not listed as knockouts, and is then
 * multiplied by the pieces its line counts for. The total walks the lines and leaves grids to a
 * routine of their own. A measurement that fails is skipped, so it costs one opening or one line
 * and not the whole total.
 */
#include "functioncodes/areas/squarefeet.h"

#include <cmath>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "bending/catalogue/meshunits.h"
#include "functioncodes/inputs/panelparameters.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

using platform::skipfailure;

constexpr double pi = 3.14159;

// Floor, not rounding: 199.9 is reported as 199.
std::string wholesquarefeet(double total) {
    return app::formatvalue(std::to_string(static_cast<long long>(std::floor(total))), "##,###,###");
}

}  // namespace

double panelsquarefeet(datafiles::Barline& line) {
    const auto& core = app::state().core;
    // Quarter inches become inches; metric input stays in millimetres until the area is divided by
    // 25.4 squared below.
    const double d = core.lengthimperial ? 4 : 1;
    const auto& in = line.dfinputs;
    const double W = in[1] / d, H = in[2] / d, P = in[48] / d;
    double A = 0;
    if (H == 0) {
        if (P > 0) A = W * P / 2;
    } else {
        A = W * H;
        if (P > 0) A += W * P / 2;
        bool zones = false;
        skipfailure([&] {
            Panelzones table;
            panelzonestable(line, zones, table);
        });
        const std::string knockouts = panelknockoutfield(line);
        static constexpr std::size_t base[] = {0, 13, 17, 38, 42};
        for (int i = 1; i <= 6; ++i) {
            if (i >= 5 && zones) break;
            // A digit in the knockout text names an opening that is not deducted: 25 skips
            // openings 2 and 5.
            if (knockouts.find(static_cast<char>('0' + i)) != std::string::npos) continue;
            skipfailure([&] {
                double w = 0, h = 0;
                if (i <= 4) {
                    // A radius in input 46 makes opening 4 round, and its width and height are
                    // then not read.
                    if (i == 4 && in[46] > 0) {
                        const double r = in[46] / d;
                        A -= pi * r * r;
                        return;
                    }
                    w = in[base[i]] / d;
                    h = in[base[i] + 1] / d;
                } else {
                    int32_t width = 0, height = 0, frombottom = 0, fromleft = 0;
                    bool ignored = false;
                    openingdims(line, i, width, height, frombottom, fromleft, ignored);
                    w = width / d;
                    h = height / d;
                }
                if (w != 0 && h != 0) A -= w * h;
            });
        }
    }
    if (!core.lengthimperial) A /= 25.4 * 25.4;
    // Set first, because linepiececount works from this line.
    line.qty = 1;
    if (!core.modeestimating) {
        line.estmult = 1;
        line.plusminus = " ";
    }
    return bending::linepiececount(line) * A / 144;
}

std::string panelsandgridstotalsquarefeet(std::vector<datafiles::Barline>& lines) {
    double panels = 0, grids = 0;
    for (auto& line : lines) {
        const std::string code = app::uppercase(app::trimnulls(line.code.raw()));
        if (code == "PANL")
            skipfailure([&] { panels += panelsquarefeet(line); });
        else if (code == "GRID" || code == "GRIX")
            skipfailure([&] { grids += bending::meshsquarefeet(line); });
    }
    std::string text;
    if (panels != 0) text = "Panels Total Square Feet = " + wholesquarefeet(panels);
    if (grids != 0) {
        if (panels != 0) text += "\r\n\r\n";
        text += "Grid/Grix Total Square Feet = " + wholesquarefeet(grids);
    }
    return text;
}

}  // namespace functioncodes
