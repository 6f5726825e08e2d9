// The hexagon and octagon slabs: a mat of straight bars both ways clipped
// to the polygon less its cover, then the edge bars along the inner sides,
// each side's two legs lapped in its middle. Every bar is one run handed
// to the stock-length drawer, laid in the polygon's own frame (x along its
// bottom edge) and turned by the structure's rotation about its base
// point, the left end of the bottom edge.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeoffparts.h"
#include "cad/takeoff/areatakeoffs.h"
#include "functioncodes/engine/stocksplits.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

constexpr double pi = 3.14159;  // as the structure's angles are formed

struct Split {
    int32_t fullbars = 0, lastbar = 0;
};

// A run of length units split into stock bars with laps.
Split split(int32_t run, double stock, double lap) {
    Split s;
    skipfailure([&] {
        int32_t shortbars = 0, overflow = 0;
        double feet = 0;
        functioncodes::splitrunstock(run, app::clng(stock), app::clng(lap), s.fullbars, shortbars, s.lastbar, feet, 0,
                                     0, overflow);
    });
    return s;
}

class Polygon {
public:
    Polygon(const std::string& code, const Areatakeoffline& at)
        : at(at), line(*at.line), in(at.line->dfinputs), u(at.units), octagon(code == "OCTA") {}

    void take(const Pickentity& structure) {
        const Structureplace place = structureplace(at.callno);
        rotation = place.rotation, bx = place.x, by = place.y;
        sizenumber = app::barsizenumber(line.szgr.raw());
        diameter = diameterof(sizenumber);
        if (!structureis(structure, islwpolyline)) return;

        const double theta = pi / (octagon ? 8 : 6);
        double r = in[1], s = in[2], w = in[11];
        if (w > 0) {
            r = (w / 2) / std::cos(theta);
            s = 0;
        }
        if (s > 0) {
            r = (s / 2) / std::sin(theta);
        } else {
            s = 2 * r * std::sin(theta);
        }
        const double a = std::sqrt(r * r - (s / 2) * (s / 2));
        if (w == 0) w = 2 * r * std::cos(theta);
        xc = bx + s / (2 * u);
        yc = by + w / (2 * u);
        inner = a - in[3];
        // A cover that reaches the centre leaves no room for any bar.
        if (!(inner > 0)) return;
        innerside = 2 * inner * std::tan(theta);
        innerradius = std::sqrt((innerside / 2) * (innerside / 2) + inner * inner);
        spacing = in[4];
        stock = in[5];
        lap = in[6];
        const auto& cs = cadsettings();
        most = std::floor((cs.cadopt040 > 0 ? cs.cadopt040 : 999999) / 2.0 + 0.5);

        // A spacing of 0 or less would stack every bar on the first spot.
        if (spacing > 0) {
            // A spacing typed too small asks before minutes of drawing.
            if (!drawmanyruns(octagon ? "OCTA" : "HEXA", matruns(), spacing)) return;
            if (octagon) {
                octagonmat();
            } else {
                hexagonmat();
            }
        }
        edgebars();
    }

private:
    // The mat runs the loops below lay: at most `most` positions a loop,
    // two runs a position (the octagon's sets four).
    double matruns() const {
        const auto positions = [&](double first, double last) {
            return last < first ? 0.0 : std::min(most, std::floor((last - first) / spacing) + 1);
        };
        if (octagon) return 4 * positions(in[13] == 1 ? 0 : spacing / 2, inner + spacing / 2);
        return 2 * (positions(spacing / 2, inner) + positions(spacing / 2, innerradius));
    }

    // One mat bar of length units, or none when it rounds to nothing.
    void matrun(double length, double x1, double y1, double x2, double y2) {
        const int32_t run = app::clng(length);
        if (run <= 0) return;
        const Split sp = split(run, stock, lap);
        drawrun(spacing / u, true, 0, x1, y1, x2, y2, run, stock, lap, sp, sizenumber, diameter);
    }

    void drawrun(double spacingdrawn, bool labels, double turn, double x1, double y1, double x2, double y2,
              double runlength, double stocklength, double laplength, const Split& sp, double size, double d) {
        skipfailure([&] {
            takeoffdrawers().stockpieces(spacingdrawn, labels, turn, bx, by, rotation, at.callno, u, x1, y1, x2, y2,
                                         runlength, stocklength / u, laplength / u, sp.fullbars, sp.lastbar / u, size,
                                         d, 0, *at.dwork, false, false);
        });
    }

    void hexagonmat() {
        const double tan60 = std::tan(pi / 3);
        double y = spacing / 2;
        for (int count = 1; count <= most && y <= inner; ++count, y += spacing) {
            const double length = 2 * (innerradius - y / tan60);
            const double x1 = xc - length / (2 * u), x2 = xc + length / (2 * u);
            matrun(length, x1, yc + y / u, x2, yc + y / u);
            matrun(length, x1, yc - y / u, x2, yc - y / u);
        }
        const auto vertical = [&](double x, double length) {
            const double y1 = yc - length / (2 * u), y2 = yc + length / (2 * u);
            matrun(length, xc + x / u, y1, xc + x / u, y2);
            matrun(length, xc - x / u, y1, xc - x / u, y2);
        };
        int count = 0;
        const double full = std::floor((innerside / 2 - spacing / 2) / spacing) + 1;
        for (double i = 1; i <= full; ++i) {
            if (++count > most) return;
            vertical((i - 0.5) * spacing, 2 * inner);
        }
        for (double x = (std::max(full, 0.0) + 0.5) * spacing; x <= innerradius; x += spacing) {
            if (++count > most) return;
            vertical(x, 2 * (inner - (x - innerside / 2) * tan60));
        }
    }

    void octagonmat() {
        const bool centrebar = in[13] == 1;
        const double tan45 = std::tan(pi / 4);
        double scratch[4]{};
        const auto set = [&](double t, double length, bool centreonly) {
            const int32_t run = app::clng(length);
            if (run <= 0) return;
            const Split sp = split(run, stock, lap);
            drawfourruns(spacing / u, 0, xc, yc, t / u, length / (2 * u), bx, by, rotation, at.callno, u,
                         scratch[0], scratch[1], scratch[2], scratch[3], run, stock, lap, sp.fullbars, sp.lastbar,
                         sizenumber, diameter, centreonly);
        };
        const double half = innerside / 2;
        const double full = std::floor((centrebar ? half : half - spacing / 2) / spacing) + 1;
        int count = 0;
        for (double i = 1; i <= full; ++i) {
            if (++count > most) return;
            const double t = centrebar ? (i - 1) * spacing : (i - 0.5) * spacing;
            set(t, 2 * inner, t == 0);
        }
        for (double t = centrebar ? full * spacing : (full + 0.5) * spacing; t <= inner + spacing / 2; t += spacing) {
            // The last set lies on the inner flat sides.
            if (t > inner) t = inner;
            if (++count > most) return;
            set(t, 2 * (inner - (t - half) / tan45), false);
        }
    }

    struct Edge {
        double x, y;  // start, drawing units
        char along;   // laid along +x, -x, +y, -y: 'x', 'X', 'y', 'Y'
        double turn;
        bool full;  // a full side rather than a leg
    };

    void edgebars() {
        const int32_t edgesize = in[8];
        if (edgesize == 0) return;
        const double edgelap = in[10];
        // The copy now names the edge bar's size.
        skipfailure([&] { line.szgr = std::to_string(edgesize); });
        const double size = edgesize, d = diameterof(size);
        const int32_t sidelength = app::clng(innerside), leglength = app::clng(edgelap / 2 + innerside / 2);
        const Split fullsplit = split(sidelength, stock, edgelap), legsplit = split(leglength, stock, edgelap);
        const double e = (innerside / u - d) / 2, ap = inner / u, half = sidelength / (2 * u);

        std::vector<Edge> edges;
        if (octagon) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            skipfailure([&] {
                drawfourruns(spacing / u, 0, xc, yc, ap, half, bx, by, rotation, at.callno, u, x1, y1, x2, y2,
                             sidelength, stock, edgelap, fullsplit.fullbars, fullsplit.lastbar, size, d);
            });
            const bool typ14 = in[12] == 1;
            edges = {{xc - e, yc + ap, 'x', 225, false},  {xc + e, yc + ap, 'X', 135, false},
                     {xc - e, yc - ap, 'x', 135, false},  {xc + e, yc - ap, 'X', -135, false},
                     {xc + ap, yc - e, 'y', 133, false},  {xc + ap, yc + e, 'Y', typ14 ? 225.0 : 227.0, false},
                     {xc - ap, yc - e, 'y', typ14 ? -135.0 : -133.0, false}, {xc - ap, yc + e, 'Y', 133, false}};
        } else {
            const double rr = innerradius / u;
            edges = {{xc - half, yc + ap, 'x', 0, true},    {xc - half, yc - ap, 'x', 120, true},
                     {xc + half, yc - ap, 'X', -120, true}, {xc - e, yc + ap, 'x', 240, false},
                     {xc + e, yc + ap, 'X', 120, false},    {xc - half, yc - ap, 'x', 3, false},
                     {xc - rr, yc, 'x', 57, false},         {xc + half, yc - ap, 'X', 0, false},
                     {xc + rr, yc, 'X', -57, false}};
        }
        for (const Edge& edge : edges) {
            const int32_t length = edge.full ? sidelength : leglength;
            const double drawn = length / u;
            double x2 = edge.x, y2 = edge.y;
            if (edge.along == 'x') x2 += drawn;
            if (edge.along == 'X') x2 -= drawn;
            if (edge.along == 'y') y2 += drawn;
            if (edge.along == 'Y') y2 -= drawn;
            drawrun(0, false, edge.turn, edge.x, edge.y, x2, y2, length, stock, edgelap,
                    edge.full ? fullsplit : legsplit, size, d);
        }
    }

    const Areatakeoffline& at;
    datafiles::Barline& line;
    std::array<int32_t, 50>& in;
    double u;
    bool octagon;
    double rotation = 0, bx = 0, by = 0, sizenumber = 0, diameter = 0;
    // Centre (drawing units); inner apothem, side and corner radius, spacing,
    // stock and mat lap (length units); the most pairs or sets a direction.
    double xc = 0, yc = 0, inner = 0, innerside = 0, innerradius = 0, spacing = 0, stock = 0, lap = 0, most = 0;
};

}  // namespace

void drawfourruns(double spacing, double turn, double cx, double cy, double t, double h, double basex,
                  double basey, double rotation, int32_t callno, double units, double& x1, double& y1, double& x2,
                  double& y2, double runlength, double stock, double lap, int32_t fullbars, int32_t lastbar,
                  double sizenumber, double diameter, bool centreonly) {
    std::vector<datafiles::Barline> scratch(1);
    const auto draw = [&] {
        skipfailure([&] {
            takeoffdrawers().stockpieces(spacing, true, turn, basex, basey, rotation, callno, units, x1, y1, x2, y2,
                                         runlength, stock / units, lap / units, fullbars, lastbar / units,
                                         sizenumber, diameter, 0, scratch, false, false);
        });
    };
    x1 = cx - h, x2 = cx + h, y1 = y2 = cy + t;
    draw();
    if (!centreonly) {
        y1 = y2 = cy - t;
        draw();
    }
    x1 = x2 = cx + t, y1 = cy - h, y2 = cy + h;
    draw();
    if (!centreonly) {
        x1 = x2 = cx - t;
        draw();
    }
}

void polygontakeoff(const Pickentity& structure, const std::string& code, const Areatakeoffline& at) {
    Polygon(code, at).take(structure);
}

}  // namespace cad
