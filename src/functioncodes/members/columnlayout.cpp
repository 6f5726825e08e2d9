// Where a column's perimeter bars stand, which of them are bars #2, the
// order they are visited in and the faces they lie on.
#include <algorithm>
#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "functioncodes/members/columnbars.h"

namespace functioncodes {

namespace {

// The numbers of each face in a table of count bars with nx bars along each
// x face: face f runs first[f] to last[f], empty when first > last.
struct Faceranges {
    std::array<int64_t, 5> first{};
    std::array<int64_t, 5> last{};
    int64_t v = 0;  // bars on face 3
    int64_t t = 0;  // bars on face 4
};

Faceranges faceranges(int64_t count, int64_t nx) {
    Faceranges f;
    f.t = static_cast<int64_t>(app::roundhalfeven(static_cast<double>(count - 2 * nx) / 2));
    f.v = count - 2 * nx - f.t;
    const int64_t bounds[5][2] = {{0, -1}, {1, nx}, {nx + 1, 2 * nx}, {2 * nx + 1, 2 * nx + f.v}, {2 * nx + f.v + 1, count}};
    for (std::size_t k = 1; k <= 4; ++k) {
        f.first[k] = std::max<int64_t>(bounds[k][0], 1);
        f.last[k] = std::min<int64_t>(bounds[k][1], count);
    }
    return f;
}

// Spread evenly: the j-th of a face's places, span split in `parts`.
double spread(double inset, double span, double j, double parts) { return parts > 0 ? inset + span * j / parts : inset; }

// Packed from both corners: a face's first half stands at `fromstart`
// clear distances from its start, the rest at `fromend` from its end.
double packed(double inset, double span, bool firsthalf, int64_t fromstart, int64_t fromend, double clear) {
    return firsthalf ? inset + static_cast<double>(fromstart) * clear
                     : inset + span - static_cast<double>(fromend) * clear;
}

}  // namespace

void colmbarpositions(std::vector<Colbarrecord>& table, bool imperial, int32_t dimx, int32_t dimy,
                      int32_t clearance, int32_t& bar2qty, int32_t /*bar1size*/, int32_t /*bar2size*/, int32_t n,
                      int32_t /*m*/, int32_t tiesize, const std::string& wbeam, int32_t wbeamclear,
                      int32_t /*bottomhook*/, bool /*nocrank*/, int32_t /*zonetiespacing*/) {
    const int64_t count = table.empty() ? 0 : static_cast<int64_t>(table.size()) - 1;
    const int64_t nx = n;
    const Faceranges f = faceranges(count, nx);
    // The bar centres lie on the tie's centre line.
    const double inset = clearance + (imperial ? tiesize / 4.0 : tiesize * 0.5);
    const double wx = dimx - 2 * inset;
    const double wy = dimy - 2 * inset;
    const bool pack = !app::isblank(wbeam) && wbeamclear != 0;
    const double clear = wbeamclear;

    for (int64_t i = 1; i <= count; ++i) {
        Colbarrecord& bar = table[static_cast<std::size_t>(i)];
        bar.iscorner = 0;
        bar.isbar2 = 0;
        if (i <= 2 * nx) {
            const bool face1 = i <= nx;
            const int64_t j = face1 ? i : i - nx;
            bar.posy = face1 ? inset : dimy - inset;
            bar.posx = pack ? packed(inset, wx, j <= nx / 2, j - 1, nx - j, clear)
                            : spread(inset, wx, static_cast<double>(j - 1), static_cast<double>(nx - 1));
            bar.iscorner = datafiles::flagvalue(j == 1 || j == nx);
        } else {
            const bool face3 = i <= 2 * nx + f.v;
            const int64_t j = face3 ? i - 2 * nx : i - 2 * nx - f.v;
            const int64_t places = face3 ? f.v : f.t;
            bar.posx = face3 ? inset : dimx - inset;
            // The y faces hold no corners: their bars start one place in.
            bar.posy = pack ? packed(inset, wy, j <= places / 2, j, places + 1 - j, clear)
                            : spread(inset, wy, static_cast<double>(j), static_cast<double>(places + 1));
        }
    }

    // Bars #2 take the inner positions, shared among the faces.
    int64_t q = bar2qty;
    if (q > count - 4) {
        q = std::max<int64_t>(count - 4, 0);
        bar2qty = static_cast<int32_t>(q);
    }
    if (q <= 0) return;
    const int64_t inner = count - 4;
    std::array<int64_t, 5> marks{};
    std::array<int64_t, 5> places{0, nx - 2, nx - 2, f.v, f.t};
    auto share = [&](int64_t h) {
        if (q >= 4) return std::max<int64_t>(static_cast<int64_t>(std::floor(static_cast<double>(h) / inner * q)), h > 0 ? 1 : 0);
        return int64_t{0};
    };
    if (f.v <= nx - 2) {
        marks[3] = marks[4] = share(f.v);
        if (q == 3) marks[3] = 1;
        const int64_t r = q - marks[3] - marks[4];
        marks[2] = r / 2;
        marks[1] = r - marks[2];
    } else {
        marks[1] = marks[2] = share(nx - 2);
        if (q == 3) marks[1] = 1;
        const int64_t r = q - marks[1] - marks[2];
        marks[4] = r / 2;
        marks[3] = r - marks[4];
    }
    for (std::size_t face = 1; face <= 4; ++face) {
        const int64_t h = places[face];
        if (marks[face] <= 0 || h <= 0) continue;
        const int64_t step = std::max<int64_t>(h / marks[face], 1);
        for (int64_t k = 1; k <= marks[face]; ++k) {
            const int64_t s = (k - 1) * step;
            const int64_t number = face == 1   ? 2 + s
                                   : face == 2 ? 2 * nx - 1 - s
                                   : face == 3 ? 2 * nx + f.v - s
                                               : 2 * nx + f.v + 1 + s;
            if (number >= 1 && number <= count) table[static_cast<std::size_t>(number)].isbar2 = -1;
        }
    }
}

std::vector<int32_t> colmvisitingorder(int32_t count, int32_t nx) {
    std::vector<int32_t> order(1, 0);
    if (count < 1) return order;
    order.reserve(static_cast<std::size_t>(count) + 1);
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
    auto visit = [&](int64_t number) {
        if (number < 1 || number > count || seen[static_cast<std::size_t>(number)]) return;
        seen[static_cast<std::size_t>(number)] = true;
        order.push_back(static_cast<int32_t>(number));
    };
    const int64_t n = nx;
    for (int64_t corner : {int64_t{1}, n, n + 1, 2 * n}) visit(corner);
    const Faceranges f = faceranges(count, n);
    for (std::size_t face = 1; face <= 4; ++face)
        for (int64_t lo = f.first[face], hi = f.last[face]; lo <= hi; ++lo, --hi) {
            visit(lo);
            visit(hi);
        }
    return order;
}

int32_t colmperimeterorder(int32_t n, int32_t count, int32_t nx) {
    const std::vector<int32_t> order = colmvisitingorder(count, nx);
    return n >= 1 && static_cast<std::size_t>(n) < order.size() ? order[static_cast<std::size_t>(n)] : 0;
}

bool colmbarpositionclass(int32_t face, int32_t number, int32_t count, int32_t nx) {
    const int64_t n = nx;
    const int64_t v = faceranges(count, n).v;
    switch (face) {
        case 1: return number >= 1 && number <= n;
        case 2: return number >= n + 1 && number <= 2 * n;
        case 3: return (number >= 2 * n + 1 && number <= 2 * n + v) || number == 1 || number == n + 1;
        case 4: return number > 2 * n + v || number == n || number == 2 * n;
        default: return false;
    }
}

}  // namespace functioncodes
