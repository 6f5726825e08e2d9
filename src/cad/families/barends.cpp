/*
 * Draws a cut bar as a circle and then either cross strokes or a label, both placed from the
 * centre chosen for the circle at the start. Each drawing step is guarded on its own, so a refused
 * circle still leaves its strokes or label. The circle is turned afterwards through its handle,
 * while the strokes are handed the same base point and angle as they are drawn.
 */
#include "cad/families/barends.h"

#include <vector>

#include "app/language/text.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/circles.h"
#include "cad/entities/transforms.h"
#include "cad/families/runstock.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

// The marker is compared exactly: -99999 gives no value, 0 gives false and any other number true.
std::optional<bool> enlargedargument(double value) {
    if (value == -99999) return std::nullopt;
    return value != 0;
}

void drawbarsectiondot(std::optional<bool> enlarged, const std::string& dotlabel, int32_t strokes, int32_t linkno,
                       double x, double y, double diameter, double sizenumber, double scale, bool keepcentre,
                       bool salink, double basex, double basey, double angle) {
    const bool given = enlarged.has_value();
    // For a diameter of 1 a normal dot has radius 0.5 and its centre raised by 0.4; an enlarged
    // one has radius 4 and stays on y.
    double r = diameter / 2, cy = y;
    if (given && *enlarged) r = 4 * diameter;
    else if (!keepcentre) cy = y + 0.8 * r;

    Entity circle;
    skipfailure([&] { cadaddcirclelinked(linkno, x, cy, r, circle, 0, 0, salink ? 1 : 0, kindrebar); });
    if (circle) {
        std::string handle;
        skipfailure([&] { handle = circle.Handle(); });
        // Scaling comes before turning because the two use different base points, and swapping
        // them would in general put the circle elsewhere.
        if (!given) skipfailure([&] { applystructurescale(handle); });
        if (angle != 0) skipfailure([&] { cadrotateentity(basex, basey, angle, handle); });
    }

    if (app::isblank(dotlabel)) {
        std::vector<datafiles::Barline> none;
        // A stroke is one diameter long whatever the circle's radius, so in an enlarged circle of
        // 4 diameters the cross stays at the bar's own size.
        const auto stroke = [&](double x1, double y1, double x2, double y2) {
            skipfailure([&] {
                drawrunstockpieces(0, false, 0, basex, basey, angle, linkno, scale, x1, y1, x2, y2, diameter, 9000, 0,
                                   0, diameter, sizenumber, diameter / 8, 0, none, false, salink);
            });
        };
        if (strokes == 0 || strokes == 1) stroke(x, cy - diameter / 2, x, cy + diameter / 2);
        if (strokes == 0 || strokes == 2) stroke(x - diameter / 2, cy, x + diameter / 2, cy);
        return;
    }
    // The letter height follows the radius: a diameter of 1 gives 0.375 in a normal dot and 3 in
    // an enlarged one. The insertion point lies left of and below the centre in proportion, to
    // bring the text near the middle.
    const double h = 0.75 * r;
    std::string handle;
    skipfailure([&] { cadaddtextforline(0, 0, x - 0.3 * h, cy - 0.5 * h, dotlabel, h, linkno, handle, 0, 0); });
    if (!given) skipfailure([&] { applystructurescale(handle); });
}

void drawbarendinsection(std::optional<bool> enlarged, const std::string& dotlabel, int32_t strokes,
                         int32_t linkno, double x, double y, double diameter, double sizenumber, double scale,
                         bool keepcentre, bool salink) {
    skipfailure([&] {
        drawbarsectiondot(enlarged, dotlabel, strokes, linkno, x, y, diameter, sizenumber, scale, keepcentre, salink,
                          0, 0, 0);
    });
}

}  // namespace cad
