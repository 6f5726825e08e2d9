// The ties of a grade beam span and the beam's section (beamwork.h). In
// elevation a tie is a vertical bar over the tie height and two tie
// diameters beyond at each end; in the plan strip a bar across the tie
// width. The section, one beam depth and a half above the elevation's base,
// shows the beam's tie, stirrup and cap shapes as the beam's expansion
// makes them, each drawn as its bend type and moved into place, with the
// top, bottom and centre bars end-on inside.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "cad/bars/bardrawing.h"
#include "cad/entities/entityproperties.h"
#include "cad/entities/transforms.h"
#include "cad/families/barends.h"
#include "cad/families/beamwork.h"
#include "cad/families/familycontract.h"
#include "cad/families/runstock.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/members/gradebeamties.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// One unshifted length of the tie size between two points.
void tiepiece(const Beam& b, double x1, double y1, double x2, double y2, double length) {
    std::vector<datafiles::Barline> none;
    const int32_t size = b.s.tiesize;
    skipfailure([&] {
        drawrunstockpiecesplain(0, false, 0, b.callno, b.v, x1, y1, x2, y2, length, 0, 0, 1, length, size,
                                Beam::diameter(size), 0, none, false);
    });
}

std::string tietype(const Beam& b) {
    std::string type;
    skipfailure([&] { type = app::uppercase(app::trimnulls(functioncodes::beamtietypeb(*b.line))); });
    return type.empty() ? "T2" : type;
}

// The tie, stirrup and cap lines of the beam's expansion, each drawn once
// however many spans and groups repeat it.
void sectionshapes(const Beam& b, const std::string& tie) {
    const auto& s = b.s;
    std::string cap;
    skipfailure([&] { cap = app::uppercase(app::trimnulls(functioncodes::beamcaptypeb(*b.line))); });
    datafiles::Barline copy = *b.line;
    std::vector<datafiles::Barline> generated(2);
    double weight = 0;
    skipfailure([&] { functioncodes::fcncompute(copy, generated, weight); });
    std::vector<datafiles::Barline> drawn;
    for (std::size_t i = 1; i < generated.size(); ++i) {
        datafiles::Barline g = generated[i];
        const std::string comment = app::uppercase(g.comment.text());
        const std::string type = app::uppercase(app::trimnulls(g.typ.raw()));
        const bool iscap = comment.find("CAP") != std::string::npos;
        if (comment.find("TIE") == std::string::npos && comment.find("STIRRUP") == std::string::npos && !iscap)
            continue;
        if (type.empty() || (type != tie && type != cap)) continue;
        bool again = false;
        for (const datafiles::Barline& d : drawn)
            again = again || (d.typ.text() == g.typ.text() && d.dim == g.dim && d.szgr.text() == g.szgr.text());
        if (again) continue;
        drawn.push_back(g);
        g.callno = static_cast<int16_t>(b.callno);
        Entity shape;
        skipfailure([&] {
            std::string geometry, legs;
            barbendstring(g, geometry);
            // Drawn at the origin and moved: no label, which would stay behind.
            drawbarview(geometry, g, 0, 0, 1, 0, false, false, 0, true, shape, true, false, legs, false);
        });
        if (!shape) continue;
        // A bar of the section, whatever the rebar colour.
        skipfailure([&] { setentitylayer(shape, kindrebar); });
        if (iscap) skipfailure([&] { cadrotateentity(0, 0, 180, shape.Handle()); });
        skipfailure([&] {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            entitybounds(Pickentity(shape, 0, 0), x1, x2, y1, y2);
            if (type == "S1") x1 += g.dim[1] / b.v / 1.414;
            if (type == "S4") x1 += g.dim[1] / b.v;
            if (type == "S7") x1 += g.dim[8] / b.v;
            const double YS = b.Y0 + 1.5 * s.depth / b.v;
            // A tie stands on the bottom clearance, a cap hangs from the top one.
            const double y = iscap ? YS + (s.depth - s.tiecleartop) / b.v - (y2 - y1) : YS + s.tieclearbot / b.v;
            cadmoveentity(b.XS + s.tieclearleft / b.v - x1, y - y1, shape);
        });
    }
}

// Bars of one layer end-on: n bars from the right column to the left one
// and evenly between, the right column at xr.
void barrow(const Beam& b, int32_t size, int32_t n, double y, double xr, double across, bool keepcentre) {
    n = std::min(n, Beam::mostbars);
    if (size <= 0 || n < 1) return;
    const double d = Beam::diameter(size), dt = Beam::diameter(b.s.tiesize);
    const double a = b.XS + b.s.tieclearleft / b.v + dt + d / 2;
    const auto end = [&](double x) {
        skipfailure([&] { drawbarendinsection(false, "", 0, b.callno, x, y, d, size, b.v, keepcentre, false); });
    };
    end(xr);
    if (n >= 2) end(a);
    if (n < 3) return;
    const double spacing = (across - d - 2 * dt) / (n - 1);
    for (int32_t i = 1; i <= n - 2; ++i) end(a + i * spacing);
}

void sectionbarends(const Beam& b, const std::string& tie) {
    const auto& s = b.s;
    const double v = b.v, YS = b.Y0 + 1.5 * s.depth / v;
    const double TW = static_cast<double>(s.width) - s.tieclearleft - s.tieclearright;
    const double TH = static_cast<double>(s.depth) - s.tiecleartop - s.tieclearbot;
    const double dt = Beam::diameter(s.tiesize);
    const bool halved = tie == "T7" || tie == "T8";
    const auto right = [&](int32_t size) {
        return b.XS + (s.tieclearleft + TW) / v - dt - Beam::diameter(size) / 2;
    };
    const double db = Beam::diameter(s.botsize), dtop = Beam::diameter(s.topsize);
    barrow(b, s.botsize, s.botqty, YS + s.tieclearbot / v + dt + db / 2, right(s.botsize), TW / v, true);
    const double topright = halved ? b.XS + (s.tieclearleft + TW / 2) / v - dt - dtop / 2 : right(s.topsize);
    barrow(b, s.topsize, s.topqty, YS + (s.depth - s.tiecleartop) / v - dt - dtop / 2, topright,
           halved ? TW / 2 / v : TW / v, true);

    const int32_t n = std::min(s.centreqty, Beam::mostbars), size = s.centresize;
    if (n < 1 || size <= 0) return;
    const double d = Beam::diameter(size);
    const int32_t m = n % 2 == 0 ? n / 2 : (n + 1) / 2;
    const double a = b.XS + s.tieclearleft / v + dt + d / 2;
    const auto end = [&](double x, double y) {
        skipfailure([&] { drawbarendinsection(false, "", 0, b.callno, x, y, d, size, v, false, false); });
    };
    const double top = s.depth - s.tiecleartop;
    for (int32_t h = 1; h <= m; ++h) end(a, YS + (top - static_cast<double>(h) / (m + 1) * TH) / v);
    for (int32_t k = 1; k <= n - m; ++k) {
        const double x = halved ? b.XS + (s.tieclearleft + TW / 2) / v +
                                      static_cast<double>(k) / (n - m + 1) * (TW / 2) / v - dt - d / 2
                                : right(size);
        end(x, YS + (top - static_cast<double>(k) / (n - m + 1) * TH) / v);
    }
}

}  // namespace

void beamspanties(Beam& b) {
    const auto& s = b.s;
    setgroupsize(*b.line, s.tiesize);
    if (s.tiesize <= 0) return;
    int32_t count = 0;
    functioncodes::Beamtiegroups groups{};
    std::vector<double> positions(1);
    skipfailure([&] {
        int32_t z = b.z, n = b.n;
        functioncodes::gradebeamgeometry(1, z, n, *b.line, count, groups, positions);
    });
    const double dt = Beam::diameter(s.tiesize), v = b.v;
    const double TW = static_cast<double>(s.width) - s.tieclearleft - s.tieclearright;
    const double TH = static_cast<double>(s.depth) - s.tiecleartop - s.tieclearbot;
    for (int32_t i = 1; i <= count && static_cast<std::size_t>(i) < positions.size(); ++i) {
        const double x = b.X0 + positions[static_cast<std::size_t>(i)] / v;
        const double y = b.Y0 + s.tieclearbot / v - 2 * dt;
        tiepiece(b, x, y, x, y + TH / v + 4 * dt, TH / v + 4 * dt);
        if (!b.planstrips()) continue;
        const double yp = b.Y0 + 3.0 * s.depth / v + s.tieclearright / v;
        tiepiece(b, x, yp, x, yp + TW / v, TW / v);
    }
}

void beamsection(Beam& b) {
    const std::string tie = tietype(b);
    sectionshapes(b, tie);
    if (tie == "T4") return;
    sectionbarends(b, tie);
}

}  // namespace cad
