/*
 * Turns an insert's kept groups into counts and spacings fit for arithmetic, from which a column
 * and row, counted from 0, give a copy's shift.
 */
#include "platform/drawing/insertgrid.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/entitytransformsdetail.h"
#include "platform/drawing/ocs.h"

namespace platform {

namespace {

// Counts past this are taken as written by mistake: no drawing has them.
constexpr int mostcount = 32767;

}  // namespace

InsertGrid insertgrid(const Entity& e) {
    InsertGrid g;
    if (e.kind != EntityKind::Insert) return g;
    const Keptgroups& raw = e.raw();
    if (raw.empty()) return g;
    for (const Group& x : raw) {
        switch (x.code) {
        // A count of 0 or less becomes 1, so the first copy always remains.
        case 70: g.columns = std::clamp(transformdetail::groupinteger(x), 1, mostcount); break;
        case 71: g.rows = std::clamp(transformdetail::groupinteger(x), 1, mostcount); break;
        case 44: g.columnspacing = transformdetail::groupnumber(x); break;
        case 45: g.rowspacing = transformdetail::groupnumber(x); break;
        default: break;
        }
    }
    // An infinite spacing times column 0 is NaN, which would spoil even the first copy's offset.
    if (!std::isfinite(g.columnspacing)) g.columnspacing = 0;
    if (!std::isfinite(g.rowspacing)) g.rowspacing = 0;
    return g;
}

Point3 gridoffset(const Entity& e, const InsertGrid& g, int column, int row) {
    const double x = column * g.columnspacing, y = row * g.rowspacing;
    // Turned within the insert's plane before the normal applies: at a quarter turn, column 1, row
    // 0 with spacing 10 gives (0, 10).
    const double c = std::cos(e.rotation), s = std::sin(e.rotation);
    return ocs::toworld({x * c - y * s, x * s + y * c, 0}, e.normal);
}

}  // namespace platform
