/*
 * Turns a picked panel outline and the shapes inside it into the inputs of one bar line.
 * panlfromdrawing first reads the outline's box, scans that box for circles and rectangles and
 * refuses what does not fit; only then does it clear the old inputs and write new ones through
 * Slots, which scales each distance and chooses between the function inputs and the bend
 * dimensions. Distances are taken from the edges of the box, so the outline's place in the drawing
 * does not matter.
 */
#include "cad/picks/panelinputs.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/printedlengths.h"
#include "cad/entities/polylinevertices.h"
#include "cad/picks/polylinequeries.h"
#include "cad/picks/selectionscans.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

const std::string refusedtitle = "PANL: Invalid Polyline or Openings was picked";
const std::string crlf = "\r\n";

// The panel's inputs: slots 1 to 49 are the function inputs, 51 to 58 the
// bend dimensions 1 to 8.
class Slots {
public:
    Slots(datafiles::Barline& line, double scale) : line_(line), scale_(scale) {}
    // A drawing distance, scaled and rounded down; a value past 32 bits is
    // skipped.
    void put(int slot, double distance) {
        skipfailure([&] {
            // In quarter inches 120.3 inches becomes 481.2 and is stored as 481. Slot 51 lands in
            // dim[1] and slot 58 in dim[8].
            const int32_t value = app::clng(std::floor(distance * scale_));
            if (slot >= 51)
                line_.dim.at(static_cast<std::size_t>(slot - 50)) = value;
            else
                line_.dfinputs.at(static_cast<std::size_t>(slot)) = value;
        });
    }

private:
    datafiles::Barline& line_;
    double scale_;
};

// A rectangle's width, height and lower left corner: the corner is its
// lowest vertex (the leftmost of equally low ones); the width runs to the
// first vertex lying to its right, the height to the first lying above it.
struct Opening {
    double width = 0, height = 0, x = 0, y = 0;
};

Opening measured(const Pickentity& rectangle) {
    Opening o;
    double angle = 0;
    polylineextents(rectangle.object, o.x, o.y, angle);
    bool right = false, above = false;
    // The flags keep the first match, so later vertices cannot overwrite it. For corners (10,20),
    // (40,20), (40,60), (10,60) the corner is (10,20), vertex 2 gives width 30 and vertex 3 gives
    // height 40.
    for (int32_t v = 1; v <= 4; ++v) {
        const double vx = lwpolyx(&rectangle, v), vy = lwpolyy(&rectangle, v);
        if (!right && vx > o.x) {
            o.width = vx - o.x;
            right = true;
        }
        if (!above && vy > o.y) {
            o.height = vy - o.y;
            above = true;
        }
    }
    return o;
}

std::string counttext(int32_t n) { return app::strnumber(n); }

}  // namespace

void panlfromdrawing(datafiles::Barline& line, const Pickentity& outline) {
    // Everything is measured and checked before the line changes.
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    if (!skipfailure([&] { outline.GetBoundingBox(xmin, ymin, xmax, ymax); })) {
        platform::msgbox("The extents of the picked panel outline cannot be read.", platform::vbOKOnly, refusedtitle);
        return;
    }
    const bool rectangle = isrectangle(&outline);
    int32_t vertices = 0;
    // If the count cannot be read it stays 0, and an outline that is no rectangle is then refused
    // below.
    skipfailure([&] { vertices = polyvertexcount(outline.object); });
    if (!rectangle && vertices != 4 && vertices != 5) {
        platform::msgbox("The panel outline must be a rectangle or a polyline of 4 or 5 vertices.",
                         platform::vbOKOnly, refusedtitle);
        return;
    }

    std::vector<std::shared_ptr<Pickentity>> found;
    int32_t count = 0;
    skipfailure([&] { readcalloutsfromdwg(outline, found, count, xmin, ymin, xmax, ymax, false, false); });
    std::string outlinehandle;
    skipfailure([&] { outlinehandle = outline.Handle(); });
    std::vector<std::shared_ptr<Pickentity>> openings;
    int32_t rectangles = 0, circles = 0;
    // Results are read from index 1, and both the reported count and the real size bound the loop.
    for (int32_t i = 1; i <= count && static_cast<std::size_t>(i) < found.size(); ++i) {
        const std::shared_ptr<Pickentity>& e = found[static_cast<std::size_t>(i)];
        if (!e) continue;
        std::string handle, type;
        skipfailure([&] { handle = e->Handle(); });
        // The scan covers the outline's own box, so it can return the outline itself, which must
        // not count as an opening.
        if (handle == outlinehandle) continue;
        skipfailure([&] { type = e->EntityType(); });
        if (iscircle(type)) {
            ++circles;
            openings.push_back(e);
        } else if (isrectangle(e.get())) {
            ++rectangles;
            openings.push_back(e);
        }
    }
    // Once the first two checks pass, the third can only catch one circle with six rectangles,
    // seven openings in all.
    std::string refused;
    if (circles > 1)
        refused = "Too many Enclosed circles =" + counttext(circles);
    else if (rectangles > 6)
        refused = "Too many Enclosed rectangles =" + counttext(rectangles);
    else if (circles + rectangles > 6)
        refused = "Too many Enclosed openings =" + counttext(circles + rectangles);
    if (!refused.empty()) {
        platform::msgbox(refused, platform::vbOKOnly, refusedtitle);
        return;
    }

    const double scale = app::state().core.lengthimperial ? 4 : 1;
    Slots slots(line, scale);
    // Cleared so that openings or a slope from an earlier pick do not linger where this outline
    // has none.
    for (int slot : {13, 14, 15, 16, 17, 18, 19, 20}) line.dfinputs[static_cast<std::size_t>(slot)] = 0;
    for (int slot = 38; slot <= 49; ++slot) line.dfinputs[static_cast<std::size_t>(slot)] = 0;
    for (std::size_t d = 1; d <= 12; ++d) line.dim[d] = 0;

    slots.put(1, xmax - xmin);
    // A sloped or gabled top: the height at the low side, the rise above it
    // and where the top is highest. Without a vertex between the bottom and
    // the top the panel is as high as its extents.
    slots.put(2, ymax - ymin);
    if (!rectangle) {
        for (int32_t v = 1; v <= vertices; ++v) {
            double x = 0, y = 0;
            skipfailure([&] {
                x = polyvertexx(outline.object, v);
                y = polyvertexy(outline.object, v);
            });
            // For imperial vertices (0,0), (240,0), (240,120), (120,144), (0,120) the side
            // vertices store height 480 and rise 96, and the peak stores its place as 480. Height
            // 480 replaces the 576 put from the extents. Where several vertices match, the last
            // one counts.
            if (y > ymin && y < ymax) {
                slots.put(2, y - ymin);
                slots.put(48, ymax - y);
            } else if (y == ymax) {
                slots.put(49, x - xmin);
            }
        }
    }

    int32_t r = 0;
    for (const auto& e : openings) {
        std::string type;
        skipfailure([&] { type = e->EntityType(); });
        if (iscircle(type)) {
            skipfailure([&] {
                double cx = 0, cy = 0;
                e->Center(cx, cy);
                slots.put(46, e->Radius());
                slots.put(44, xmax - cx);
                slots.put(45, cy - ymin);
            });
            continue;
        }
        ++r;
        static const int withcircle[] = {0, 13, 17, 38, 51, 55, 0};
        static const int withoutcircle[] = {0, 13, 17, 38, 42, 51, 55};
        // Each rectangle takes four slots in a row from its base. The circle uses 44 to 46, which
        // would collide with the block at 42, so with a circle the fourth rectangle moves on to
        // 51. The leading 0 is there because r starts at 1.
        const int base = (circles > 0 ? withcircle : withoutcircle)[r];
        if (base == 0) continue;
        Opening o;
        skipfailure([&] { o = measured(*e); });
        // Openings 2, 4 and 6 are placed from the right edge.
        const bool fromright = base == 17 || base == 42 || base == 55;
        slots.put(base, o.width);
        slots.put(base + 1, o.height);
        // From the right the gap runs between the two right sides: with xmax 240, x 180 and width
        // 30 it is 30, stored as 120 quarter inches.
        slots.put(base + 2, fromright ? xmax - o.x - o.width : o.x - xmin);
        slots.put(base + 3, o.y - ymin);
    }

    std::string report = "PANL successfully initialized" + crlf + crlf;
    if (circles > 0) report += "Circular openings =" + counttext(circles) + crlf + crlf;
    if (rectangles > 0) report += "Rectangular openings =" + counttext(rectangles) + crlf + crlf;
    if (line.dfinputs[48] > 0)
        report += "Slope at top of panel, height = " + app::lengthtoprinttext(line.dfinputs[48]) + crlf + crlf;
    app::beep();
    platform::msgbox(report, platform::vbOKOnly, "PANL successfully initialized");
}

}  // namespace cad
