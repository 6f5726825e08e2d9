// Where each field of a detailing list row stands: one column and
// alignment per field for every list kind, paper and arrangement, shared
// by the heading row and the bar rows of a layout.
#include <array>
#include <initializer_list>

#include "app/state/state.h"
#include "printing/detailinglist/detailinglist.h"

namespace printing {

namespace {

constexpr int16_t R = -1;  // right-aligned at the column
constexpr int16_t L = 0;
constexpr int16_t keep = 1;  // the alignment an earlier step gave

struct Place {
    int field;
    double column;
    int16_t align;
};

// Slot of bend dimension k (1 to 11, letters A B C D E F G J O H K) on the
// wide sheets, which print H J K O after G.
constexpr std::array<int, 12> sheetslot = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 8, 10};

}  // namespace

void Detailinglistprintout::setrowcolumns() {
    const app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    rowfieldcol.assign(21, 0);
    rowfieldright.assign(21, 0);
    auto place = [&](std::initializer_list<Place> places) {
        for (const Place& at : places) {
            rowfieldcol[static_cast<std::size_t>(at.field)] = at.column;
            if (at.align != keep) rowfieldright[static_cast<std::size_t>(at.field)] = at.align;
        }
    };
    auto col = [&](int field) -> double& { return rowfieldcol[static_cast<std::size_t>(field)]; };
    auto dimensions = [&](auto column) {
        for (int k = 1; k <= 11; ++k) place({{5 + k, column(k), R}});
    };

    if (p.dlbentfirst) {
        place({{0, 74.5, L}, {2, 82.5, L}, {3, 89.5, L}, {1, 103.5, R}});
        return;
    }
    if (p.dlportrait) {
        if (varystraight()) {
            const double block = 24.0 * (p.dlvaryblock - 1);
            place({{1, 1 + block, L}, {2, 12 + block, R}, {3, 15 + block, L}});
        } else if (labellist() && v.opt501) {
            place({{1, 1, L}, {7, 10, R}, {2, 14.5, R}, {3, 18.5, R}, {4, 21, L}, {5, 27, L}, {6, 37, L}});
        } else if (labellist()) {
            place({{1, 1, L}, {2, 12, R}, {3, 18, R}, {4, 21, L}, {5, 27, L}, {6, 37, L}});
        } else {
            place({{0, 3, R}, {1, 7, R}, {2, 9, L}, {3, 20, R}, {4, 21, L}, {5, 28, L}});
            dimensions([](int k) { return 35.1 + 4 * (k - 1); });
        }
        return;
    }

    const bool anyextra = p.dlprintshapes || p.dlprintrelfield || p.dlprintlineweight;
    place({{0, 3.5, R}, {1, 8, R}, {2, 10, L}, {3, 24, R}});
    if (cutsheet() || tabloid() || legal()) place({{1, 5, keep}, {2, 8, keep}, {3, 23, keep}});
    if (v.opt047) place({{0, 3.5, keep}, {1, 7.5, keep}, {17, 12.5, R}, {2, 14, keep}});
    if (v.opt131) place({{0, 5.5, keep}, {1, 10, keep}, {2, 12.5, keep}});
    if (v.opt142) place({{0, 3.5, keep}, {1, 11, keep}, {2, 13, keep}, {17, 7, R}});
    if (v.opt141) place({{1, 9.5, keep}, {2, 12.5, keep}, {17, 4.5, R}});
    place({{4, 26, L}, {5, 34, L}});
    if (anyextra && cutsheet()) {
        col(4) -= 2;
        col(5) += 2;
    }
    if (bendingdetails()) {
        place({{2, 1, keep}, {3, 13, keep}, {4, 15.5, keep}, {5, 24, keep}});
        dimensions([](int k) { return 34.4 + 6.5 * (k - 1); });
        return;
    }
    dimensions([](int k) { return 44.4 + 6 * (k - 1); });
    if (legal()) {
        place({{18, 10 * v.opt315 + 4, R}, {19, 111, L}, {0, 3 * v.opt315 + 10, keep}, {4, 12, keep},
               {17, 23, R}, {20, 29, R}, {2, 32, keep}, {3, 45, keep}, {1, col(1), R}, {5, 48, keep}});
        if (anyextra) {
            col(3) -= 3;
            col(5) += 1;
        }
        if (p.dlprintlineweight) col(1) = col(5) - 2;
        dimensions([](int k) { return 109.75 - 5.3 * (11 - sheetslot[static_cast<std::size_t>(k)]); });
    }
    if (tabloid()) {
        place({{18, 10 * v.opt249 + 5, R}, {19, 10 * v.opt249 + 8, L}, {0, 42, keep}});
        if (v.opt308)
            place({{17, 50, R}, {1, 54.5, keep}, {20, 58.5, R}});
        else
            place({{17, 50, R}, {1, 57, keep}});
        place({{2, 62, keep}, {3, 75, keep}, {1, col(1), R}, {4, 78, keep}, {5, 86, keep}});
        dimensions([](int k) { return 160 - 6.3 * (11 - sheetslot[static_cast<std::size_t>(k)]); });
    }
}

}  // namespace printing
