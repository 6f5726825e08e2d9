/*
 * Turns a bar line into drawing entities in two stages. barbendstring builds a geometry string
 * from the line's dimensions; drawbarview takes such a string, chooses a view, adapts or replaces
 * the string for it, walks it into vertices and draws them as a polyline, with a label and, in
 * view 3, a solid in the polyline's place. Steps that touch the drawing mostly run inside
 * skipfailure, so one that is refused does not stop those after it.
 */
#include "cad/bars/bardrawing.h"

#include <cmath>
#include <cstdio>

#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/units/materiallookups.h"
#include "app/units/barsizes.h"
#include "bending/dimensions/dimletters.h"
#include "cad/bars/barlabel.h"
#include "cad/bars/barviews.h"
#include "cad/bars/barwalk.h"
#include "cad/bars/drawingstring.h"
#include "cad/bars/drawnrecording.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/polylines.h"
#include "cad/families/barends.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"
#include "geometry/barlineshapefields.h"
#include "geometry/geometrystrings.h"

namespace cad {

namespace {

using platform::skipfailure;

// Pads with zeros to the five-digit length field of a geometry string: 974 becomes 00974, and a
// negative length becomes 00000.
std::string fivedigits(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%05d", v < 0 ? 0 : v);
    return buf;
}

}  // namespace

void barbendstring(const datafiles::Barline& line, std::string& geometry) {
    geometry.clear();
    // A line without a material entry leaves the geometry empty, which the caller can test for.
    if (!app::linematerialindex(line)) {
        app::soundalert();
        return;
    }
    // The drawing's own settings, for this call only: the bending data built
    // later still reads the user's.
    geometry::Geometryoptions options = geometry::currentgeometryoptions();
    options.opt377 = false;
    options.opt327 = true;
    options.opt328 = true;
    options.opt438 = false;
    options.opt439 = false;
    const bool imperial = app::state().core.lengthimperial;
    // This one is shared state and stays set after the call, unlike the local options above.
    app::state().cad.dimlengthmode = imperial;

    bending::Dimvalues lengths{};
    bending::dimstoarray(line, lengths, true);
    geometry::Shapefields fields;
    std::string type;
    geometry::Picturelabels first, second;
    {
        // A straight bar is drawn along its tag length: line 328 on while
        // its fields are filled, as the user's again afterwards.
        bool& opt328 = app::state().settings.opt328;
        const bool user328 = opt328;
        opt328 = true;
        try {
            geometry::barlinetoshapefields(imperial, 1, std::string(), lengths, line, fields, type, first, second);
        } catch (...) {
            // The setting is shared, so a failure must put the user's value back too before it
            // goes on to the caller.
            opt328 = user328;
            throw;
        }
        opt328 = user328;
    }
    // Set after the fields are filled, so that the size text is the line's own.
    fields.field(3) = line.szgr.raw();
    double straight = 0;
    const geometry::Dimtextform form = imperial ? geometry::Dimtextform::feetinches : geometry::Dimtextform::metric;
    geometry = geometry::bargeometrystring(fields, straight, 0, form, options);
    // Only a string that ends in the end mark and check field loses them: a
    // spiral's group form has neither, and its last group must stay.
    if (!geometry::bendtype3dtest(line.typ.raw(), options) && geometry.size() > 5 &&
        geometry[geometry.size() - 5] == '<')
        geometry.resize(geometry.size() - 5);
}

// With leglist the call ends once the legs are walked and hands back the string in legs; result is
// then left untouched, as it is when a spiral yields no vertices.
void drawbarview(std::string geometry, datafiles::Barline& line, double x, double y, double x2, double y2,
                 bool record, bool reuse, double storedangle, bool nolabel, Entity& result, bool link,
                 bool leglist, std::string& legs, bool ask) {
    const bool imperial = app::state().core.lengthimperial;
    // Callout number 0 marks a bar that is neither recorded nor linked; the linking at the end
    // tests for it.
    const int32_t callno = (record || link) ? line.callno : 0;
    growdrawnitems(callno);
    const std::string type = app::uppercase(line.typ.text());
    // The uppercase type is written back into the caller's line, so the helpers that take the line
    // see the same type as the comparisons here.
    line.typ = type;
    const double d = functioncodes::lengthtocadunits(app::barsizenumber(line.szgr.raw()), imperial,
                                                     app::state().core.sizeimperial);

    const Barview chosen = choosebarview(line, ask, record, reuse);
    const int32_t view = chosen.view;
    const bool threedtype = geometry::bendtype3dtest(type, geometry::currentgeometryoptions());
    const bool solid = threedtype && (view == 0 || view == 3);
    // Kept because preparing changes the string, while startangle needs it as it came in.
    const std::string unprepared = geometry;
    if (!solid) preparedrawingstring(geometry, line, view, d);

    // A recorded bar drawn again keeps its stored angle and is not recorded anew; otherwise the
    // angle comes from the two points.
    const double angle = (record && reuse) ? storedangle : segmentangle(x, y, x2, y2);
    if (record && !reuse) recorddrawnbar(callno, angle, x, y, view);

    // Plan view: the bar runs straight, its hooks seen end-on.
    double xoff = 0;
    if (view == 1 || view == 2) {
        const double dmm = imperial ? d * 25.4 : d;
        int32_t lp = chosen.planlength;
        const bool firsthooked = chosen.firsthook > 0, secondhooked = chosen.secondhook > 0;
        if (firsthooked && !threedtype) {
            lp = static_cast<int32_t>(std::nearbyint(lp - 0.5 * dmm));
            xoff = 0.95 * d;
        }
        // With d = 1 inch (25.4 mm) and a plan length of 1000, a 2D bar hooked at both ends goes
        // to 987 and then 974; hooked at the second end only, it loses the whole diameter at once
        // and goes to 975.
        if (secondhooked) lp = static_cast<int32_t>(std::nearbyint(firsthooked ? lp - 0.5 * dmm : lp - dmm));
        // Other types leave this empty and so take the straight string as well: a length of 974
        // gives A009740000@.
        std::string plan = threedtype ? planviewstring(line, view, lp) : std::string();
        // A 3D type without a plan string is drawn as its straight plan length.
        if (plan.empty()) plan = "A" + fivedigits(lp) + "0000@";
        geometry = plan;
        // The plan length is in millimetres in either mode, so an imperial drawing needs it in
        // inches: 974 becomes about 38.35.
        const double lpunits = imperial ? lp * 0.03937 : lp;
        // Views 1 and 2 look from opposite sides: indicator 2 gives 1 in view 1 and 0 in view 2,
        // and other values give the reverse.
        const auto side = [view](int32_t indicator) {
            const int32_t plus = indicator == 2 ? 1 : 0;
            return view == 1 ? plus : 1 - plus;
        };
        const double sizenumber = app::barsizenumber(line.szgr.raw());
        const double scale = imperial ? 4 : 1;
        if (firsthooked) {
            const int32_t strokes = threedtype ? (view == 1 ? 0 : 1) : side(chosen.firsthook);
            skipfailure([&] {
                drawbarsectiondot(false, "", strokes, callno, threedtype ? x - 0.5 * d : x + 0.5 * d, y, d,
                                  sizenumber, scale, true, true, x, y, angle);
            });
        }
        if (secondhooked) {
            const double xc = threedtype ? x + d + lpunits + 0.45 * d : x + lpunits + 0.45 * d;
            skipfailure([&] {
                drawbarsectiondot(false, "", side(chosen.secondhook), callno, xc, y, d, sizenumber, scale, true,
                                  true, x, y, angle);
            });
        }
    }

    Barvertices vertices;
    if (solid) {
        vertices = solidvertices(geometry, x, y, imperial);
    } else {
        // A plan view starts along the x axis; its direction comes from angle when the polyline is
        // added.
        const double start = (view == 1 || view == 2) ? 0 : startangle(type, unprepared);
        vertices = walklegs(geometry, type, x, y, start, xoff, imperial);
    }
    if (leglist) {
        legs = geometry;
        return;
    }
    // These types take their vertices from the line itself, in place of those walked from the
    // string.
    if (type == "T99" || type == "SP") {
        if (!spiralvertices(line, x, y, d, imperial, vertices)) {
            app::soundalert();
            return;
        }
    }

    std::vector<std::array<double, 3>> points = vertices.points;
    // The leading 0.0 fills element 0, so the first vertex's bulge sits at index 1.
    Bulgetable bulges = {0.0};
    bulges.insert(bulges.end(), vertices.bulges.begin(), vertices.bulges.end());
    const Pointtable table = Pointtable::points3d(points);
    Entity polyline;
    skipfailure([&] {
        if (xoff > 0)
            cadaddpolyline(0, points[0][0] - xoff, points[0][1], points[0][2], callno, table, bulges, angle, polyline,
                           d, 0, 0, record ? 1 : 0);
        else
            cadaddpolylinefrompoints(callno, table, bulges, angle, polyline, d, 0, 0, record ? 1 : 0);
    });
    if (polyline && cadsettings().cadopt081 > 0) {
        skipfailure([&] { setentitycolor(polyline, kindrebar); });
        skipfailure([&] { polyline.Update(); });
    }
    // Set before the label test, so the caller gets the polyline even when the call ends there; it
    // is empty if drawing failed.
    result = polyline;

    // Leaving here also skips the solid, so a view 3 bar without a label stays a polyline.
    if (nolabel || !(cadsettings().cadopt071 || record)) return;
    skipfailure([&] { drawbarlabel(line, vertices, x, y, angle, record, callno); });
    // drawbar3d deletes the polyline and puts the solid in result, so the link and the stored
    // handle must be made afterwards, from the new entity.
    if (view == 3 && polyline && drawbar3d(result, line, x, y, angle) && callno > 0) {
        skipfailure([&] { linkentitytoline(result, linelinktext(callno), -1); });
        skipfailure([&] { line.cadentityhandle = result.Handle(); });
    }
}

}  // namespace cad
