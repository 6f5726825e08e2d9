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

}  // namespace

bool drawbendblock(const std::string& type) {
    datafiles::Barline line = bendblockbar(type);
    std::string geometry;
    barbendstring(line, geometry);
    if (geometry.size() <= 5) return false;
    Entity bar;
    std::string legs;
    datafiles::Barline walked = line;
    drawbarview(geometry, walked, 0, 0, 10, 0, false, false, 0, true, bar, false, false, legs, false);
    if (!bar) return false;
    walked = line;
    Entity none;
    drawbarview(geometry, walked, 0, 0, 10, 0, false, false, 0, true, none, false, true, legs, false);
    const bool threed = is3dpolyline(bar.EntityType());
    flattenbar(bar);

    // Fitted evenly into the frame below the name, centred.
    platform::automation::Point lo{}, hi{};
    bar.GetBoundingBox(lo, hi);
    const double areaw = bendblockwidth - 2 * margin, areah = bendblockheight - 2 * margin - namearea;
    const double w = std::max(hi.x - lo.x, 1e-6), h = std::max(hi.y - lo.y, 1e-6);
    const double k = std::min(areaw / w, areah / h);
    bar.ScaleEntity(lo, k);
    const int32_t segments = polyvertexcount(bar) - 1;
    for (int32_t j = 0; j < segments; ++j) bar.SetWidth(j, barwidth, barwidth);
    bar.GetBoundingBox(lo, hi);
    const double cx = margin + areaw / 2, cy = margin + areah / 2;
    bar.Move({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0}, {cx, cy, 0});
    bar.GetBoundingBox(lo, hi);

    auto& space = caddoc()->modelspace();
    space.AddText(app::uppercase(type), {2, bendblockheight - 2 - nameheight, 0}, nameheight);

    // Every letter the type uses, once. The legs of a 3D bar carry no
    // letters: they take the type's leg letters in order.
    const std::string uses = bending::bendtypedimletters(type);
    std::string legletters;
    for (char c : uses)
        if (islegletter(c)) legletters += c;
    std::vector<Segment> bars;
    for (int32_t j = 1; j <= segments; ++j) {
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
    // The rest (overall sizes, offsets, radius, pin) round the bar: O
    // under it, H beside it, K over it, the others in the first place
    // free.
    const double off = barwidth / 2;
    const std::vector<std::pair<Point2, Point2>> around = {
        {{cx, lo.y - off}, {0, -1}},       {{hi.x + off, cy}, {1, 0}},        {{cx, hi.y + off}, {0, 1}},
        {{lo.x - off, cy}, {-1, 0}},       {{hi.x + off, lo.y - off}, {0.7, -0.7}},
        {{lo.x - off, lo.y - off}, {-0.7, -0.7}}, {{hi.x + off, hi.y + off}, {0.7, 0.7}},
        {{lo.x - off, hi.y + off}, {-0.7, 0.7}},
    };
    const auto freeplace = [&](std::size_t first) {
        for (std::size_t n = 0; n < around.size(); ++n) {
            const auto& [at, out] = around[(first + n) % around.size()];
            const Point2 c{at.x + out.x * (letteroffset + letterheight / 2), at.y + out.y * (letteroffset + letterheight / 2)};
            const bool taken = std::any_of(spots.begin(), spots.end(), [&](const Point2& p) {
                return std::abs(p.x - c.x) < 2 * letterheight && std::abs(p.y - c.y) < 1.5 * letterheight;
            });
            if (!taken) return around[(first + n) % around.size()];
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
