/*
 * Reads lengths and areas from drawn entities. pickedlength fetches the already picked entity
 * again by its handle and chooses the measure by entity type and CAD program. qtycalcpickarea runs
 * its own pick, subtracts the areas found inside the outline's box, and turns the net area into
 * the side of an equal square. Failed reads are skipped and leave their starting values, which is
 * why results start at 0.
 */
#include "cad/picks/picklengths.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/units/lengths.h"
#include "cad/entities/polylinevertices.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/pointpicks.h"
#include "cad/picks/selectionscans.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

namespace automation = platform::automation;
using platform::skipfailure;

// The one segment of a two-vertex lightweight polyline: its chord, or the
// arc over it when the segment bulges (the bar is as long as the arc).
double firstsegmentlength(const Entity& polyline) {
    const double chord =
        bending::distance(lwpolyx(polyline, 1), lwpolyy(polyline, 1), lwpolyx(polyline, 2), lwpolyy(polyline, 2));
    double bulge = 0;
    skipfailure([&] { bulge = polyline.GetBulge(vertexindexbase(1)); });
    // A straight segment has angle 0, and the arc formula would divide by its sine.
    if (bulge == 0 || chord == 0) return chord;
    // A bulge is the tangent of a quarter of the arc's angle; its sign only gives the direction.
    // With chord 10 and bulge 1 the angle is pi, the radius 10 / 2 / 1 = 5 and the length about
    // 15.71.
    const double angle = 4 * std::atan(std::fabs(bulge));  // the arc's angle
    return chord / 2 / std::sin(angle / 2) * angle;
}

}  // namespace

double pickedlength() {
    const auto& picked = app::state().cad.pickedentity;
    if (!picked) return 0.0;
    Entity entity;
    skipfailure([&] { entityfromhandle(picked->Handle(), entity); });
    if (!entity) return 0.0;
    double length = 0.0;
    int32_t type = -1;
    skipfailure([&] { type = entity.EntityType(); });
    const Cadsettings& c = cadsettings();
    // The circle is tested before the program, so its circumference is used in IntelliCAD too.
    if (type == c.entcodecircle) {
        skipfailure([&] { length = entity.Circumference(); });
    } else if (app::state().cad.intellicad) {
        skipfailure([&] { length = entity.Length(); });
    } else if (type == c.entcodearc) {
        skipfailure([&] { length = entity.ArcLength(); });
    } else if (islwpolyline(type) && lwpolyvertexcount(entity) == 2) {
        skipfailure([&] { length = firstsegmentlength(entity); });
    } else {
        if (islwpolyline(type))
            platform::msgbox("Note: This may be the Polyline PERIMETER instead of a segment length!",
                             platform::vbExclamation, "Picked Length may be PERIMETER");
        skipfailure([&] { length = entity.Length(); });
    }
    return length;
}

void qtycalcpickarea(platform::Form& screen, int32_t& length, int32_t& width, bool& ok) {
    length = 0;
    width = 0;
    ok = false;
    Entity picked;
    {
        // The block ends with the pick, so aside is gone before any message appears.
        Screenaside aside(screen);
        double x = 0, y = 0;
        pickentity(picked, x, y, ok, "");
    }
    if (!ok || !picked) return;

    automation::Point lower, upper;
    double outer = 0;
    std::string handle;
    if (!skipfailure([&] { picked.GetBoundingBox(lower, upper); })) return;
    skipfailure([&] { outer = picked.Area(); });
    skipfailure([&] { handle = app::uppercase(app::trimnulls(picked.Handle())); });

    // Index 0 is a placeholder; the loop below reads results from 1.
    std::vector<std::shared_ptr<Pickentity>> inside(1);
    int32_t found = 0;
    skipfailure([&] { readcalloutsfromdwg(Pickentity{}, inside, found, lower.x, lower.y, upper.x, upper.y, false, false); });
    double enclosed = 0;
    int32_t openings = 0;
    for (std::size_t i = 1; i < inside.size(); ++i) {
        if (!inside[i]) continue;
        std::string other;
        double area = 0;
        // The outline lies in its own box and must not be subtracted from itself. Entities whose
        // area cannot be read are passed over as no openings.
        if (!skipfailure([&] { other = inside[i]->Handle(); }) || app::sametext(other, handle)) continue;
        if (!skipfailure([&] { area = inside[i]->Area(); })) continue;
        enclosed += area;
        ++openings;
    }
    // Past this point the net area is above 0, so the square root has a valid input.
    if (outer <= 0 || outer <= enclosed) return;

    const bool imperial = app::state().core.lengthimperial;
    const double divisor = imperial ? 144.0 : 1000000.0;
    const std::string unit = imperial ? "sq ft" : "sq meters";
    const double net = outer - enclosed;
    const auto picture = [](double value, const char* format) {
        return app::trimnulls(app::formatvalue(app::numbertext(value), format));
    };
    // The side of a square of the net area: feet to quarter inches, or
    // millimetres as they are.
    const double side = imperial ? std::sqrt(net / divisor) * 48 : std::sqrt(net);
    // 100 square feet give a side of 10 feet, and 10 * 48 = 480 quarter inches. If the conversion
    // fails the text stays blank, and both results remain 0.
    std::string sidetext;
    skipfailure([&] {
        sidetext = app::replacetext(
            app::lengthtotext(app::roundlength(static_cast<int32_t>(app::roundhalfeven(side)))), " ", "");
    });
    const std::string crlf = "\r\n";
    const std::string report = "Outer Polyline Total " + unit + " = " + picture(outer / divisor, "########.##") +
                               crlf + std::to_string(openings) + " Enclosed Polylines, Total " + unit + " = " +
                               picture(enclosed / divisor, "#######0.00") + crlf + crlf + "Net Total " + unit +
                               " = " + picture(net / divisor, "########.##") + crlf + crlf +
                               "Suggested Length and Width Inputs are:" + sidetext;
    platform::msgbox(report, platform::vbOKOnly, "Polyline was Picked");
    if (app::isblank(sidetext)) return;
    // Reading the shown text back makes the returned sizes follow the suggestion the user saw,
    // rounding included.
    length = lengthcalculatorentry(screen, sidetext);
    width = length;
}

}  // namespace cad
