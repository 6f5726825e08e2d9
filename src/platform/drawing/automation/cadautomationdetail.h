/*
 * Turns what an automation caller passes in into values the drawing code can use, and throws Error
 * when the input breaks a rule. Indexes counted from a base become offsets from 0, and flat number
 * lists become points. The helpers keep no state and undo nothing, so a check has to run before
 * the write it guards.
 */
#pragma once
// Helpers the automation interface's classes share: the entity-type table,
// index positions, argument checks and name tests.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/automation/cadautomation.h"

namespace platform::automation::detail {

constexpr int errObjectNotSet = 91;

// Entries 1-15 of the entity-type table: IntelliCAD, AutoCAD.
constexpr int typetable[typeentries][2] = {
    {21, 19}, {3, 4},  {22, 24}, {25, 23}, {2, 2},  {7, 8},   {15, 16}, {33, 32},
    {23, 21}, {16, 42}, {6, 7},  {20, 18}, {11, 5}, {1, 1},   {0, 0},
};

inline int column(Program p) { return p == Program::IntelliCAD ? 0 : 1; }

// Only the ASCII letters A to Z change, whatever the locale. Other bytes, such as those of an
// accented letter in UTF-8, pass through, so same() ignores case for ASCII letters alone.
inline std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

inline bool same(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

[[noreturn]] inline void pastend(const std::string& what, int index, int base, int count) {
    throw Error(errSubscript, what + " has no item " + std::to_string(index) + " (items are counted from " +
                                  std::to_string(base) + ", " + std::to_string(count) + " held)");
}

// The position from 0 of an index counted from the base; an error past the end.
inline std::size_t position(const std::string& what, int index, int base, int count) {
    // Testing the lower bound first keeps the subtraction from going negative before the cast to
    // an unsigned type. With base 1 and 3 items, index 3 gives 2, while index 4 throws because 4 -
    // 1 is not below 3.
    if (index < base || index - base >= count) pastend(what, index, base, count);
    return static_cast<std::size_t>(index - base);
}

inline bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline void needfinite(Point p) {
    if (!finite(p)) throw Error(errInvalidCall, "A point's coordinates must be numbers");
}

inline void needpositive(double v, const std::string& what) {
    // Written as !(v > 0) so that NaN, which fails each comparison, is refused along with zero and
    // negatives; isfinite then stops infinity.
    if (!(v > 0) || !std::isfinite(v)) throw Error(errInvalidCall, what + " must be above 0");
}

// Flat coordinates in groups of n (2 or 3); at least the minimum number of
// points, every one finite.
inline std::vector<Point> points(const std::vector<double>& flat, std::size_t n, std::size_t minimum) {
    // The loop below reads flat[i + 1] and flat[i + 2] without a bounds check, which holds only
    // because leftover numbers are refused here.
    if (flat.size() % n != 0)
        throw Error(errInvalidCall, "The coordinates must come in groups of " + std::to_string(n));
    if (flat.size() / n < minimum)
        throw Error(errInvalidCall, "At least " + std::to_string(minimum) + " points are needed");
    std::vector<Point> out;
    for (std::size_t i = 0; i < flat.size(); i += n) {
        // Pairs get z = 0, so six numbers with n = 2 make three flat points.
        Point p{flat[i], flat[i + 1], n == 3 ? flat[i + 2] : 0.0};
        needfinite(p);
        out.push_back(p);
    }
    return out;
}

inline bool haspolylinevertices(EntityKind k) {
    return k == EntityKind::LwPolyline || k == EntityKind::Polyline2d || k == EntityKind::Polyline3d;
}

inline std::string xdataappfilter(const std::vector<int>& codes, const std::vector<std::string>& values) {
    if (codes.size() != values.size())
        throw Error(errInvalidCall, "The filter's codes and values differ in number");
    std::string app;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != 1001)
            throw Error(errInvalidCall, "Selection filters take group code 1001 only, not " + std::to_string(codes[i]));
        app = values[i];
    }
    return app;
}

inline bool validname(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    // A name of spaces alone is refused, but spaces beside other characters are allowed.
    if (name.find_first_not_of(' ') == std::string::npos) return false;
    return name.find_first_of("<>/\\\":;?*|=`,") == std::string::npos;
}

inline std::string filenameof(const std::string& path) {
    // Both separators count, so "a/b\c" gives "c"; a path that ends in a separator gives an empty
    // name.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform::automation::detail
