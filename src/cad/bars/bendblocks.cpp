#include "cad/bars/bendblocks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <utility>
#include <string>

#include "app/language/text.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materials.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/lengths/linelengths.h"
#include "bending/sequences/sequencerules.h"
#include "bending/weights/standardlengths.h"
#include "cad/bars/bardrawing.h"
#include "cad/bars/drawingstring.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/polylinevertices.h"
#include "platform/files/error.h"
#include "platform/files/paths.h"

namespace cad {

namespace {

// The bar keeps margin clear on every side for its leg letters and the
// name band at the top for the type's name; its width is drawn thin
// whatever the fit, so that sharp corners stay inside the frame.
constexpr double margin = 5, namearea = 5.5, nameheight = 3, letterheight = 2.2, letteroffset = 1.2,
                 barwidth = 0.5;

// Every letter's sample length in quarter inches: legs of a few feet that
// make the shapes read well side by side.
int32_t samplelength(char letter) {
    switch (letter) {
    case 'A': return 96;
    case 'B': return 48;
    case 'C': return 96;
    case 'D': return 48;
    case 'E': return 36;
    case 'F': return 36;
    case 'G': return 24;
    case 'J': return 12;
    case 'O': return 240;
    case 'H': return 24;
    case 'K': return 24;
    case 'R': return 48;
    default: return 0;
    }
}

// Types whose rule builds a bar only when some lengths stand in a relation
// the plain sample lengths miss: those letters take these lengths ("C24"
// is C = 24 quarter inches).
struct Samplerow {
    std::string_view type, lengths;
};
constexpr Samplerow samplerows[] = {
    {"25B", "C36 E48"},              // E longer than both H and C
    {"35A", "D96 H48 E48 R36"},      // the end slope R(E, R) no flatter than R(D, H)
    {"71", "D24 K72 E96"},           // K longer than D, E at least K - D
    {"S20", "B96 C24 D96 H96 K48"},  // the top C no wider than the foot K
    {"S21", "B96 C24 D96 H96 K48"},
    {"S24", "J24"},  // the slope of J on D steeper than that of K on C
    {"S26", "J24"},
    // The closed ties, of a #4 bar: drawn in section their B side loses a
    // bar diameter (13 mm), which B's extra half inch makes up, so that B
    // meets D, C meets E and the hooks, of the standard length, meet where
    // the tie starts.
    {"T1", "B50 C96 D48 E96"},
};

constexpr std::string_view closedtypes[] = {"T1"};

// The placeholder, as the chart draws a cell without a drawing: the frame
// and the name at a tenth of the width and eight tenths of the height.
void drawplaceholder(const std::string& type) {
    auto& space = caddoc()->modelspace();
    auto box = space.AddLightWeightPolyline(
        {0, 0, bendblockwidth, 0, bendblockwidth, bendblockheight, 0, bendblockheight});
    box.setClosed(true);
    space.AddText(app::uppercase(type), {bendblockwidth / 10, bendblockheight * 0.8, 0}, nameheight);
}

constexpr std::string_view noleg = "no leg rule in the bend geometry: a bar of it is not drawn either";
constexpr std::string_view endcode =
    "an end or coupler length code without legs: the bend geometry has no rule for it";
constexpr std::string_view refused =
    "the bend geometry refuses the type although the bending sequences give it legs: its bars are not drawn";

constexpr Undrawnbendtype undrawn[] = {
    {"111", endcode},
    {"112", endcode},
    {"26C", noleg},
    {"555", endcode},
    {"80", noleg},
    {"80A", noleg},
    {"CU", refused},
    {"CX", noleg},
    {"GU", refused},
    {"HJ", refused},
    {"LK9", endcode},
    {"LKX", endcode},
    {"LKY", endcode},
    {"LKZ", endcode},
    {"OL", noleg},
    {"SPR", "a rectangular spiral is built as 3D points only outside the CAD edition, flat only with settings "
            "line 439: drawn bars of it are empty"},
    {"SPS", noleg},
    {"SR", noleg},
    {"ST", refused},
    {"UX", refused},
};

}  // namespace

std::span<const Undrawnbendtype> undrawnbendtypes() { return undrawn; }

bool isundrawnbendtype(const std::string& type) {
    return std::any_of(std::begin(undrawn), std::end(undrawn), [&](const Undrawnbendtype& u) { return u.type == type; });
}

std::span<const std::string_view> closedbendtypes() { return closedtypes; }

std::vector<std::string> bendblocktypes() {
    std::vector<std::string> types;
    const auto add = [&](const std::string& code) {
        if (bending::bendtypeindex(code)) types.push_back(code);
    };
    for (int first : {1, 32, 41, 71})
        for (int n = first; n <= (first == 1 ? 27 : first == 32 ? 37 : first == 41 ? 48 : 72); ++n)
            add(std::to_string(n));
    for (std::string_view code : bending::listedbendcodes()) add(std::string(code));
    for (const char* code : {"3A", "3B", "3C", "3D", "3F", "37A", "37B", "37C"}) add(code);
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

datafiles::Barline bendblockbar(const std::string& type) {
    datafiles::Barline line;
    line.qty = 1;
    line.szgr = "#5";
    line.typ = type;
    const auto set = [&](char letter, int32_t length) {
        const int16_t slot = bending::dimletterindex(std::string(1, letter));
        if (slot >= 1 && slot <= 12) line.dim[static_cast<std::size_t>(slot)] = length;
    };
    for (char letter : bending::bendtypedimletters(type)) set(letter, samplelength(letter));
    for (const Samplerow& row : samplerows) {
        if (row.type != type) continue;
        std::size_t at = 0;
        while (at < row.lengths.size()) {
            std::size_t end = row.lengths.find(' ', at);
            if (end == std::string_view::npos) end = row.lengths.size();
            set(row.lengths[at], std::stoi(std::string(row.lengths.substr(at + 1, end - at - 1))));
            at = end + 1;
        }
    }
    if (std::find(std::begin(closedtypes), std::end(closedtypes), type) != std::end(closedtypes)) {
        line.szgr = "#4";
        const int32_t size = static_cast<int32_t>(app::barsizenumber(line.szgr.raw()));
        for (char hook : {'A', 'G'})
            set(hook, bending::standardlength(bending::dimletterindex(std::string(1, hook)), type, size, false));
    }
    int16_t failed = 0;
    platform::skipfailure([&] { bending::computetagandcutlengthsfor(line, failed, 0, 0, 0); });
    return line;
}

namespace {

struct Point2 {
    double x = 0, y = 0;
};

// One segment of the fitted bar: its leg letter from the drawing string
// ("*" an arc leg), its ends and its bulge.
struct Segment {
    char letter = ' ';
    Point2 a, b;
    double bulge = 0;
    double length() const { return std::hypot(b.x - a.x, b.y - a.y); }
    // The point halfway along it and the way out from the bar there.
    std::pair<Point2, Point2> middle(const Point2& centre) const {
        const double dx = b.x - a.x, dy = b.y - a.y, chord = std::max(length(), 1e-9);
        const Point2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (std::abs(bulge) > 1e-9) {
            // The arc's middle lies its sagitta (bulge x half the chord) to the right of a->b.
            const double sagitta = bulge * chord / 2;
            const Point2 p{m.x + dy / chord * sagitta, m.y - dx / chord * sagitta};
            const double out = std::max(std::hypot(p.x - m.x, p.y - m.y), 1e-9);
            return {p, {(p.x - m.x) / out, (p.y - m.y) / out}};
        }
        Point2 n{-dy / chord, dx / chord};
        if (n.x * (m.x - centre.x) + n.y * (m.y - centre.y) < 0) n = {-n.x, -n.y};
        return {m, n};
    }
};

bool islegletter(char c) { return c >= 'A' && c <= 'G'; }

// What the type's bending rule measures across its legs: each pair (U, V)
// of an angle r(U, V), the leg U rising by V (an offset's height, a hook's
// or a slope's run), from the first rule that takes the type.
std::vector<std::pair<char, char>> legoffsets(const std::string& type) {
    std::vector<std::pair<char, char>> pairs;
    for (auto group : {bending::rulesgroup1, bending::rulesgroup2, bending::rulesgroup3, bending::rulesgroup4,
                       bending::rulesgroup5, bending::rulesgroup6, bending::rulesgroup7, bending::rulesgroup8})
        for (const bending::SequenceRule& rule : group()) {
            if (!rule.takes(type)) continue;
            for (int i = 0; i < rule.anglecount; ++i) {
                const bending::Angleterm& term = rule.angles[static_cast<std::size_t>(i)];
                for (int j = 0; j < term.ratiocount; ++j) {
                    const auto& ratio = term.ratios[static_cast<std::size_t>(j)];
                    pairs.emplace_back(static_cast<char>(ratio.first), static_cast<char>(ratio.second));
                }
            }
            return pairs;
        }
    return pairs;
}

// A 3D bar (a 3D polyline) as a flat oblique view: its depth drawn up and
// to the right at 30 degrees, shortened, so that no leg is lost end-on.
void flattenbar(Entity& bar) {
    if (!is3dpolyline(bar.EntityType())) return;
    constexpr double depth = 0.6, slope = std::numbers::pi / 6;
    const std::vector<double> xyz = bar.Coordinates();
    std::vector<double> xy;
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
        xy.push_back(xyz[i] + xyz[i + 2] * depth * std::cos(slope));
        xy.push_back(xyz[i + 1] + xyz[i + 2] * depth * std::sin(slope));
    }
    Entity flat = caddoc()->modelspace().AddLightWeightPolyline(xy);
    bar.Delete();
    bar = flat;
}

// The bar of a type the bend geometry has no rule for, drawn from what the
// type means: its points (arcs as short chords, a 3D bar in the chart's
// oblique view) and each letter's place, a point and the way out from it.
struct Sketch {
    std::vector<Point2> points{{0, 0}};
    double heading = 0;  // radians
    struct Mark {
        char letter;
        Point2 at, out;
    };
    std::vector<Mark> marks;

    Point2 here() const { return points.back(); }
    void turn(double degrees) { heading += degrees * std::numbers::pi / 180; }
    // A straight leg; its letter beside its middle, left of the way it runs
    // (side 1) or right of it (side -1); no letter for ' '.
    void leg(char letter, double length, int side = 1) {
        const Point2 a = here(), b{a.x + length * std::cos(heading), a.y + length * std::sin(heading)};
        points.push_back(b);
        if (letter != ' ')
            mark(letter, {(a.x + b.x) / 2, (a.y + b.y) / 2}, {-side * std::sin(heading), side * std::cos(heading)});
    }
    // An arc of the radius turning by degrees (left when positive); its
    // letter outside its middle.
    void arc(char letter, double radius, double degrees, char radiusletter = ' ') {
        const double sweep = degrees * std::numbers::pi / 180, sign = sweep < 0 ? -1 : 1;
        const Point2 a = here();
        const Point2 centre{a.x - sign * radius * std::sin(heading), a.y + sign * radius * std::cos(heading)};
        const double start = std::atan2(a.y - centre.y, a.x - centre.x);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(degrees) / 10)));
        for (int n = 1; n <= steps; ++n) {
            const double t = start + sweep * n / steps;
            points.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
        }
        heading += sweep;
        if (letter != ' ') {
            const double t = start + sweep / 2;
            mark(letter, {centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)},
                 {std::cos(t), std::sin(t)});
        }
        // The radius halfway between the arc and its centre.
        if (radiusletter != ' ') {
            const double t = start + sweep / 2;
            mark(radiusletter, {centre.x + radius / 2 * std::cos(t), centre.y + radius / 2 * std::sin(t)}, {0, 0});
        }
    }
    void to(Point2 p) { points.push_back(p); }
    void mark(char letter, Point2 at, Point2 out) { marks.push_back({letter, at, out}); }
    std::pair<Point2, Point2> box() const {
        Point2 lo{1e300, 1e300}, hi{-1e300, -1e300};
        for (const Point2& p : points) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        return {lo, hi};
    }
};

// The oblique view's depth: up and to the right at 30 degrees, shortened,
// as flattenbar draws a 3D bar.
constexpr double depthscale = 0.6, depthslope = std::numbers::pi / 6;
Point2 indepth(Point2 p, double depth) {
    return {p.x + depth * depthscale * std::cos(depthslope), p.y + depth * depthscale * std::sin(depthslope)};
}

// The sketch of each type the bend geometry draws no bar for: the sample
// lengths' proportions where the type's legs have them.
bool sketchof(const std::string& type, Sketch& s) {
    const auto length = [](char letter) { return static_cast<double>(samplelength(letter)); };
    if (type == "80" || type == "80A") {
        // A hook (A, or G in its place), the straight B and the arc C on the
        // radius R, then for 80A the leg D: O overall, H the arc's rise.
        s.turn(-90);
        s.leg('A', length('A'), -1);
        s.turn(90);
        s.leg('B', length('B'), -1);
        s.arc('C', length('R'), type == "80" ? 100 : 60, 'R');
        if (type == "80A") {
            s.turn(30);
            s.leg('D', length('D'));
        }
        const auto [lo, hi] = s.box();
        s.mark('G', {0, -length('A') / 2}, {1, 0});
        s.mark('O', {(lo.x + hi.x) / 2, lo.y}, {0, -1});
        s.mark('H', {hi.x, (lo.y + hi.y) / 2}, {1, 0});
        return true;
    }
    if (type == "26C") {
        // Type 26's U of C, D and E with its end hooks A and G turned out
        // of its plane, drawn in depth.
        const double c = length('C'), d = length('D'), e = length('E'), hook = length('G');
        s.points = {indepth({0, 0}, hook), {0, 0}, {0, c}, {d, c}, {d, c - e}, indepth({d, c - e}, hook)};
        s.mark('A', indepth({0, 0}, hook / 2), {0.5, -0.87});
        s.mark('C', {0, c / 2}, {-1, 0});
        s.mark('D', {d / 2, c}, {0, 1});
        s.mark('E', {d, c - e / 2}, {1, 0});
        s.mark('G', indepth({d, c - e}, hook / 2), {0.5, -0.87});
        s.mark('J', {0, 0}, {-0.7, -0.7});
        return true;
    }
    if (type == "CU" || type == "UX" || type == "GU" || type == "HJ") {
        // Legs at right angles, each bend the same way.
        const std::string_view legs = type == "CU" ? "BCD" : type == "UX" ? "AAB" : type == "GU" ? "BCEF" : "ABCD";
        s.turn(-90);
        std::string placed;
        for (std::size_t n = 0; n < legs.size(); ++n) {
            if (n > 0) s.turn(90);
            const char letter = placed.find(legs[n]) == std::string::npos ? legs[n] : ' ';
            s.leg(letter, length(legs[n]) * (n % 2 ? 1.5 : 1), -1);
            placed += legs[n];
        }
        return true;
    }
    if (type == "ST") {
        // Hooks A and G, the leg D leaning off B's line by the offset K.
        const double lean = std::asin(static_cast<double>(samplelength('K')) / length('B')) * 180 / std::numbers::pi;
        s.turn(-90);
        s.leg('A', length('A'), -1);
        s.turn(-90);
        s.leg('B', length('B'), -1);
        s.turn(-90);
        s.leg('C', length('C') / 2, -1);
        s.turn(-lean);
        s.leg('D', length('D'), -1);
        s.turn(-(90 - lean));
        s.leg('E', length('E'), -1);
        s.turn(-90);
        s.leg('G', length('G'), -1);
        return true;
    }
    if (type == "OL") {
        // A closed tie H wide and K high, its ends lapped along the bottom:
        // lap A at one end, B at the other.
        const double h = length('H') * 3, k = length('K') * 2, lap = h * 0.4, gap = k * 0.06;
        s.points = {{lap, gap}, {0, gap}, {0, k}, {h, k}, {h, 0}, {h - lap, 0}};
        s.mark('A', {lap / 2, gap}, {0, 1});
        s.mark('B', {h - lap / 2, 0}, {0, -1});
        s.mark('H', {h / 2, k}, {0, 1});
        s.mark('K', {h, k / 2}, {1, 0});
        return true;
    }
    if (type == "CX") {
        // A circle of diameter B, its length round C, lapped by A.
        const double r = length('B') / 2;
        s.points = {{0, -r}};
        s.heading = 0;
        s.arc('C', r, 360);
        s.arc(' ', r, 50);
        // The lap just outside the circle, so that it shows.
        const Point2 end = s.here();
        s.points.back() = {end.x * 1.06, end.y * 1.06};
        s.mark('A', {r * 0.6, -r * 0.8}, {0.6, -0.8});
        s.mark('B', {0, 0}, {0, 0});
        return true;
    }
    if (type == "SPR") {
        // A rectangular spiral H by K seen in depth, its turns stacked: the
        // closed turns A and J at the ends, B, D and F turns at the pitches
        // C, E and G between; O its height.
        const double h = length('H') * 2, k = length('K') * 2, pitch = k * 0.35;
        const int loops = 5;
        for (int n = 0; n < loops; ++n) {
            const double y = n * pitch;
            const Point2 front{0, y};
            if (n > 0) s.to(front);
            s.to({h, y + pitch * 0.25});
            s.to(indepth({h, y + pitch * 0.5}, k));
            s.to(indepth({0, y + pitch * 0.75}, k));
        }
        s.to({0, loops * pitch});
        s.mark('H', {h / 2, 0}, {0, -1});
        s.mark('K', indepth({h, pitch * 0.5}, k / 2), {1, -0.3});
        const char sides[] = {'A', 'B', 'D', 'F', 'J'};
        const char pitches[] = {'C', 'E', 'G'};
        for (int n = 0; n < loops; ++n) s.mark(sides[n], {0, n * pitch + pitch * 0.4}, {-1, 0});
        for (int n = 0; n < 3; ++n) s.mark(pitches[n], indepth({h, (n + 1.5) * pitch}, k), {1, 0});
        const auto [lo, hi] = s.box();
        s.mark('O', {hi.x, hi.y}, {0.7, 0.7});
        return true;
    }
    if (type == "SPS" || type == "SR") {
        // A round spiral of diameter B and pitch C, D turns, seen from the
        // side in depth; SPS with its straight ends E and F.
        const double r = length('B') / 2, pitch = length('C') / 2;
        const int turns = 4;
        if (type == "SPS") {
            s.points = {{-length('E') / 2, -r}};
            s.to({0, -r});
        } else s.points = {{0, -r}};
        for (int n = 1; n <= turns * 18; ++n) {
            const double t = n * std::numbers::pi / 9;
            s.to({pitch * t / (2 * std::numbers::pi) + r * 0.45 * std::sin(t), -r * std::cos(t)});
        }
        const Point2 end = s.here();
        if (type == "SPS") s.to({end.x + length('F') / 2, end.y});
        const auto [lo, hi] = s.box();
        s.mark('A', {(lo.x + hi.x) / 2, hi.y}, {0, 1});
        s.mark('B', {lo.x, 0}, {-1, 0});
        s.mark('C', {pitch * 1.5, lo.y}, {0, -1});
        s.mark('D', {pitch * 3, lo.y}, {0, -1});
        if (type == "SPS") {
            s.mark('E', {-length('E') / 4, -r}, {0, -1});
            s.mark('F', {end.x + length('F') / 4, end.y}, {0, -1});
        }
        return true;
    }
    if (type == "111" || type == "112" || type == "555" || type.starts_with("LK")) {
        // An end or coupler code: the straight bar A with its fitting B (a
        // box on its end) where the type has one.
        const double a = length('A') * 2;
        s.leg('A', a, -1);
        const bool fitting = bending::bendtypedimletters(type).find('B') != std::string::npos;
        const double w = fitting ? length('B') / 2 : length('A') / 8, t = length('A') / 12;
        s.points.insert(s.points.end(), {{a, t}, {a + w, t}, {a + w, -t}, {a, -t}, {a, 0}});
        if (fitting) s.mark('B', {a + w / 2, t}, {0, 1});
        s.mark('J', {a + w, 0}, {1, 0});
        return true;
    }
    return false;
}

}  // namespace

bool drawbendblock(const std::string& type) {
    auto& space = caddoc()->modelspace();
    Entity bar;
    std::string legs;
    bool threed = false;
    Sketch sketch;
    const bool sketched = isundrawnbendtype(type);
    if (sketched) {
        if (!sketchof(type, sketch)) return false;
        std::vector<double> xy;
        for (const Point2& p : sketch.points) xy.insert(xy.end(), {p.x, p.y});
        bar = space.AddLightWeightPolyline(xy);
    } else {
        datafiles::Barline line = bendblockbar(type);
        std::string geometry;
        barbendstring(line, geometry);
        if (geometry.size() <= 5) return false;
        datafiles::Barline walked = line;
        drawbarview(geometry, walked, 0, 0, 10, 0, false, false, 0, true, bar, false, false, legs, false);
        if (!bar) return false;
        walked = line;
        Entity none;
        drawbarview(geometry, walked, 0, 0, 10, 0, false, false, 0, true, none, false, true, legs, false);
        threed = is3dpolyline(bar.EntityType());
        flattenbar(bar);
    }

    // Fitted evenly into the frame below the name, centred.
    platform::automation::Point lo{}, hi{};
    bar.GetBoundingBox(lo, hi);
    const Point2 origin{lo.x, lo.y};
    const double areaw = bendblockwidth - 2 * margin, areah = bendblockheight - 2 * margin - namearea;
    const double w = std::max(hi.x - lo.x, 1e-6), h = std::max(hi.y - lo.y, 1e-6);
    const double k = std::min(areaw / w, areah / h);
    bar.ScaleEntity(lo, k);
    const int32_t segments = polyvertexcount(bar) - 1;
    for (int32_t j = 0; j < segments; ++j) bar.SetWidth(j, barwidth, barwidth);
    bar.GetBoundingBox(lo, hi);
    const double cx = margin + areaw / 2, cy = margin + areah / 2;
    const Point2 shift{cx - (lo.x + hi.x) / 2, cy - (lo.y + hi.y) / 2};
    bar.Move({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0}, {cx, cy, 0});
    bar.GetBoundingBox(lo, hi);

    space.AddText(app::uppercase(type), {2, bendblockheight - 2 - nameheight, 0}, nameheight);

    // Every letter the type uses, once. The legs of a 3D bar carry no
    // letters: they take the type's leg letters in order.
    const std::string uses = bending::bendtypedimletters(type);
    std::string legletters;
    for (char c : uses)
        if (islegletter(c)) legletters += c;
    std::vector<Segment> bars;
    for (int32_t j = 1; j <= segments && !sketched; ++j) {
        Segment s;
        s.letter = drawinglegletter(legs, j);
        if (threed) s.letter = static_cast<std::size_t>(j) <= legletters.size() ? legletters[j - 1] : ' ';
        s.a = {polyvertexx(bar, j), polyvertexy(bar, j)};
        s.b = {polyvertexx(bar, j + 1), polyvertexy(bar, j + 1)};
        s.bulge = bar.GetBulge(j - 1);
        if (s.length() > 1e-9) bars.push_back(s);
    }
    std::string placed;
    std::vector<Point2> spots;
    const Point2 centre{cx, cy};
    const auto add = [&](char letter, Point2 at, Point2 out) {
        // The letter's box centred on the offset point, kept in the frame.
        double tx = at.x + out.x * (letteroffset + letterheight / 2) - letterheight * 0.4;
        double ty = at.y + out.y * (letteroffset + letterheight / 2) - letterheight / 2;
        tx = std::clamp(tx, 1.0, bendblockwidth - 1 - letterheight);
        ty = std::clamp(ty, 1.5, bendblockheight - namearea - letterheight);
        space.AddText(std::string(1, letter), {tx, ty, 0}, letterheight);
        placed += letter;
        spots.push_back({tx + letterheight * 0.4, ty + letterheight / 2});
    };
    const auto unplaced = [&](char c) { return uses.find(c) != std::string::npos && placed.find(c) == std::string::npos; };

    // A sketched bar's letters where its type puts them.
    for (const Sketch::Mark& m : sketch.marks) {
        if (!unplaced(m.letter)) continue;
        const double length = std::hypot(m.out.x, m.out.y);
        const Point2 at{origin.x + (m.at.x - origin.x) * k + shift.x, origin.y + (m.at.y - origin.y) * k + shift.y};
        if (length < 1e-9) {
            // On the point itself (a radius or diameter inside its circle).
            add(m.letter, {at.x, at.y - letteroffset - letterheight / 2}, {0, 1});
            continue;
        }
        add(m.letter, at, {m.out.x / length, m.out.y / length});
    }

    // Each leg letter beside the middle of its longest leg, on the side
    // away from the shape's centre.
    for (char letter : uses) {
        const Segment* longest = nullptr;
        for (const Segment& s : bars)
            if (s.letter == letter && std::abs(s.bulge) < 1e-9 && (!longest || s.length() > longest->length()))
                longest = &s;
        if (longest) {
            const auto [at, out] = longest->middle(centre);
            add(letter, at, out);
        }
    }
    // An arc leg takes the letter that falls between its neighbours' (the
    // arc of A, arc, C is B), or the first leg letter not yet placed;
    // outside the arc's middle.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (std::abs(bars[i].bulge) < 1e-9 || islegletter(bars[i].letter)) continue;
        char before = 'A' - 1, after = 'G' + 1;
        for (std::size_t j = i; j-- > 0;)
            if (islegletter(bars[j].letter)) {
                before = bars[j].letter;
                break;
            }
        for (std::size_t j = i + 1; j < bars.size(); ++j)
            if (islegletter(bars[j].letter)) {
                after = bars[j].letter;
                break;
            }
        for (char c : legletters)
            if (c > before && c < after && unplaced(c)) {
                const auto [at, out] = bars[i].middle(centre);
                add(c, at, out);
                break;
            }
    }
    // A letter the bending rule measures across a leg (r(U, V): the leg U
    // rises by V) beside that rise: halfway up the side of the right
    // triangle whose slope is the leg, the other side along the leg before
    // it (after it for the first), outside the triangle.
    for (const auto& [leg, across] : legoffsets(type)) {
        if (!unplaced(across) || islegletter(across)) continue;
        std::size_t at = bars.size();
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (bars[i].letter == leg && std::abs(bars[i].bulge) < 1e-9 &&
                (at == bars.size() || bars[i].length() > bars[at].length()))
                at = i;
        if (at == bars.size()) continue;
        const Segment& u = bars[at];
        const Segment* along = nullptr;
        for (std::size_t i = at; i-- > 0 && !along;)
            if (std::abs(bars[i].bulge) < 1e-9 && bars[i].length() > 1e-6) along = &bars[i];
        for (std::size_t i = at + 1; i < bars.size() && !along; ++i)
            if (std::abs(bars[i].bulge) < 1e-9 && bars[i].length() > 1e-6) along = &bars[i];
        if (!along) continue;
        const double dl = along->length();
        const Point2 d{(along->b.x - along->a.x) / dl, (along->b.y - along->a.y) / dl};
        const Point2 ab{u.b.x - u.a.x, u.b.y - u.a.y};
        const double run = ab.x * d.x + ab.y * d.y;
        const double rise = ab.x * -d.y + ab.y * d.x;
        // A leg along the other, or square to it, has no triangle.
        if (std::abs(run) < 0.05 * u.length() || std::abs(rise) < 0.05 * u.length()) continue;
        const Point2 foot{u.a.x + run * d.x, u.a.y + run * d.y};
        const Point2 middle{(foot.x + u.b.x) / 2, (foot.y + u.b.y) / 2};
        const double sign = run > 0 ? 1 : -1;
        add(across, middle, {d.x * sign, d.y * sign});
    }
    // The rest (overall sizes, offsets, radius, pin) round the bar: O
    // under it, H beside it, K over it, the others in the first place
    // free.
    const double off = barwidth / 2;
    // At a corner a letter steps out the full gap both ways, so that its
    // box keeps clear of the corner as a side's letter keeps clear of it.
    const std::vector<std::pair<Point2, Point2>> around = {
        {{cx, lo.y - off}, {0, -1}},       {{hi.x + off, cy}, {1, 0}},        {{cx, hi.y + off}, {0, 1}},
        {{lo.x - off, cy}, {-1, 0}},       {{hi.x + off, lo.y - off}, {1, -1}},
        {{lo.x - off, lo.y - off}, {-1, -1}}, {{hi.x + off, hi.y + off}, {1, 1}},
        {{lo.x - off, hi.y + off}, {-1, 1}},
    };
    const auto freeplace = [&](std::size_t first) {
        for (std::size_t n = 0; n < around.size(); ++n) {
            const auto& [at, out] = around[(first + n) % around.size()];
            const Point2 c{at.x + out.x * (letteroffset + letterheight / 2), at.y + out.y * (letteroffset + letterheight / 2)};
            const bool taken = std::any_of(spots.begin(), spots.end(), [&](const Point2& p) {
                return std::abs(p.x - c.x) < 2 * letterheight && std::abs(p.y - c.y) < 1.5 * letterheight;
            });
            // A place the frame would push back against the bar is no place
            // (a nudge of less than half the gap is).
            const double tx = c.x - letterheight * 0.4, ty = c.y - letterheight / 2, nudge = letteroffset / 2;
            const bool inframe = tx >= 1.0 - nudge && tx <= bendblockwidth - 1 - letterheight + nudge &&
                                 ty >= 1.5 - nudge && ty <= bendblockheight - namearea - letterheight + nudge;
            if (!taken && inframe) return around[(first + n) % around.size()];
        }
        return around[first];
    };
    for (char letter : uses) {
        if (!unplaced(letter)) continue;
        const std::size_t first = letter == 'O' ? 0 : letter == 'H' ? 1 : letter == 'K' ? 2 : 4;
        const auto [at, out] = freeplace(first);
        add(letter, at, out);
    }
    return true;
}

std::vector<std::string> writebendblocks(const std::string& hostfolder) {
    std::vector<std::string> written;
    auto& application = cadapp();
    auto& document = caddoc();
    const auto appbefore = application;
    const auto before = document;
    for (const std::string& type : bendblocktypes()) {
        application = std::make_shared<Application>(platform::automation::Program::AutoCAD);
        document = application->documents().Add();
        bool drawn = false;
        platform::skipfailure([&] { drawn = drawbendblock(type); });
        if (!drawn && isundrawnbendtype(type)) {
            platform::skipfailure([&] { drawplaceholder(type); });
            drawn = true;
        }
        if (!drawn) continue;
        const std::string name = app::uppercase(type) + app::uppercase(drawingextension);
        document->drawing().save(hostfolder + "/" + name);
        written.push_back(app::uppercase(type));
    }
    document = before;
    application = appbefore;
    return written;
}

std::vector<std::string> makebendblocks(const std::string& hostfolder) {
    app::ensuredefaultinstallation();
    app::resetstate();
    datafiles::readparms();
    loadcadprefs();
    app::loadmaterialfile();
    auto& core = app::state().core;
    core.cadedition = true;
    core.currentjob.szish = "I";
    core.currentjob.lenim = "I";
    app::setunitmodes();
    core.lengthimperial = true;
    core.sizeimperial = true;
    setentitytypecodes();
    return writebendblocks(hostfolder);
}

}  // namespace cad
