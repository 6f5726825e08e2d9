#include "cad/bars/bendblocks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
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

bool isdimletter(char c) { return c != 0 && bending::dimletterorder.find(c) != std::string_view::npos; }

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

    auto& space = caddoc()->modelspace();
    space.AddText(app::uppercase(type), {2, bendblockheight - 2 - nameheight, 0}, nameheight);

    // Each straight leg's letter beside its middle, on the side away from
    // the shape's centre.
    const int32_t vertices = polyvertexcount(bar);
    for (int32_t j = 1; j < vertices; ++j) {
        const char letter = drawinglegletter(legs, j);
        if (!isdimletter(letter)) continue;
        const double x1 = polyvertexx(bar, j), y1 = polyvertexy(bar, j);
        const double x2 = polyvertexx(bar, j + 1), y2 = polyvertexy(bar, j + 1);
        const double length = std::hypot(x2 - x1, y2 - y1);
        if (length < 1e-9) continue;
        const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        double nx = -(y2 - y1) / length, ny = (x2 - x1) / length;
        if (nx * (mx - cx) + ny * (my - cy) < 0) {
            nx = -nx;
            ny = -ny;
        }
        // The letter's box centred on the offset point, kept in the frame.
        double tx = mx + nx * (letteroffset + letterheight / 2) - letterheight * 0.4;
        double ty = my + ny * (letteroffset + letterheight / 2) - letterheight / 2;
        tx = std::clamp(tx, 1.0, bendblockwidth - 1 - letterheight);
        ty = std::clamp(ty, 1.5, bendblockheight - namearea - letterheight);
        space.AddText(std::string(1, letter), {tx, ty, 0}, letterheight);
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
