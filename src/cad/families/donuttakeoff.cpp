// dnuttakeoff (declared in familytakeoffs.h): a DNUT line's rings drawn in
// plan about the donut's centre, from the lines it generated (they follow
// it in the bar list with its function group). Each piece is an arc over
// its ring or a full circle, turned round the ring piece after piece so
// that neighbours overlap by the lap, or laid inside a sector; each gets
// its mark (or length) as a label. A curved bar the engine left with a
// blank bend type and its radius in rcshoplen is drawn as an arc, and the
// radius is then dropped from the bar list.
#include <cmath>
#include <string>
#include <vector>

#include "app/language/numerictexts.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "bending/arcs/arcsolvers.h"
#include "bending/lengths/linelengths.h"
#include "cad/callouts/text/marklabels.h"
#include "cad/entities/circles.h"
#include "cad/entities/entityproperties.h"
#include "cad/entities/polylines.h"
#include "cad/entities/transforms.h"
#include "cad/families/familytakeoffs.h"
#include "cad/takeoff/structuredrawing.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

namespace {

constexpr double pi = 3.14159;
enum Dim { B = 2, O = 9, H = 10, R = 12 };

// A length along a ring of radius r as degrees of the ring.
double degreesalong(double length, double r) { return r == 0 ? 0 : length / r * 180 / pi; }

std::string handleof(const Entity& e) {
    std::string h;
    if (e) skipfailure([&] { h = e.Handle(); });
    return h;
}

// The label of one piece, beside the chord (ax1, ay)-(ax2, ay), turned with
// the piece.
void piecelabel(const Barline& line, int32_t callno, double ax1, double ax2, double ay, double room, double d,
                double rot, double cx, double cy) {
    std::string text = app::trimnulls(line.mark.raw());
    if (app::isblank(text))
        text = app::trimnulls(app::lengthtotext(line.taglen));
    else
        text = "MK " + text;
    if (app::isblank(text)) return;
    std::string handle;
    int16_t spare = 0;
    skipfailure([&] {
        marktextcallout(false, false, ax1, ay, ax2, ay, text, spare, callno, 0, true, room, d, 0, handle, 0, false, 0,
                        0, false);
    });
    if (rot != 0) skipfailure([&] { cadrotateentity(cx, cy, -rot, handle); });
}

// The group of the function line at lineindex: its generated lines, a
// blank-type curved bar made an arc (type 9) in the copy, its radius
// dropped from the bar list.
std::vector<Barline> donutgroup(int32_t lineindex, std::vector<Barline>& lines, int16_t group) {
    std::vector<Barline> found;
    // A line of no group has no generated lines: the plain lines after it
    // are not its bars.
    if (group <= 0 || lineindex < 0) return found;
    for (std::size_t i = static_cast<std::size_t>(lineindex) + 1; i < lines.size(); ++i) {
        Barline& l = lines[i];
        if (l.functiongroup != group) break;
        Barline copy = l;
        if (app::isblank(copy.typ.raw()) && copy.taglen > 0) {
            copy.typ = "9";
            int32_t length = copy.taglen, radius = copy.rcshoplen, chord = 0, height = 0;
            skipfailure([&] { bending::solvearclengths(length, radius, chord, height); });
            copy.dim[B] = copy.taglen;
            copy.dim[R] = copy.rcshoplen;
            copy.dim[O] = chord;
            copy.dim[H] = height;
            copy.rcshoplen = 0;
            l.rcshoplen = 0;
        }
        found.push_back(copy);
    }
    return found;
}

}  // namespace

void dnuttakeoff(int32_t lineindex, std::vector<Barline>& lines, int32_t callno, double scale,
                 const Pickentity& /*structure*/, Barline& line) {
    const auto& st = app::state();
    const auto input = [&](int k) { return line.dfinputs[static_cast<std::size_t>(k)]; };
    if (scale <= 0) return;
    double sector = input(7);
    if (!(sector >= 5 && sector < 360)) sector = 0;
    const double inch = st.core.lengthimperial ? 4 / scale : 25;
    const double lap = input(5) / scale, clearance = input(8) / scale, room = input(3) / scale;

    const std::vector<Barline> group = donutgroup(lineindex, lines, line.functiongroup);
    double cx = 0, cy = 0;
    skipfailure([&] {
        cx = drawndouble(callno, drawnfield::placex);
        cy = drawndouble(callno, drawnfield::placey);
    });

    int32_t j = 0;
    double rot = 0, b = 0, r = 0, chord = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const Barline& l = group[i];
        if (l.qty <= 0) continue;
        const std::string type = app::trimnulls(l.typ.raw());
        const bool arcline = app::sametext(type, "9"), hoop = app::sametext(type, "37"),
                   tie = app::sametext(type, "T3");
        double d = 0;
        skipfailure([&] {
            d = functioncodes::lengthtocadunits(app::barsizenumber(l.szgr.raw()), st.core.lengthimperial,
                                                st.core.sizeimperial);
        });
        // Pieces of any other bend type have no arc to draw.
        for (int32_t piece = 1; (arcline || hoop || tie) && piece <= l.qty; ++piece) {
            ++j;
            bool full = tie;
            if (arcline) chord = l.dim[O] / scale;
            if (hoop) {
                const double opening = 2 * pi * l.dim[R] - l.dim[B];
                if (opening <= 10 * inch * scale) {
                    full = true;
                } else {
                    // The arc of the bar and the arc of its opening share their chord.
                    Barline gap = l;
                    gap.typ = "9";
                    gap.dim[B] = static_cast<int32_t>(std::lround(opening));
                    gap.dim[H] = 0;
                    gap.dim[O] = 0;
                    int16_t fail = 0;
                    skipfailure([&] { bending::computetagandcutlengthsfor(gap, fail, 0, 0, 0); });
                    chord = gap.dim[O] / scale;
                }
            }
            if (full) {
                const double dia = l.dim[O] / scale;
                if (dia <= 0) continue;
                skipfailure([&] { cadaddarcpolylinequiet(callno, cx - dia / 2, cy, cx + dia / 2, cy, d, 0); });
                skipfailure([&] { cadaddarcpolylinequiet(callno, cx + dia / 2, cy, cx - dia / 2, cy, d, 0); });
                r = dia / 2;
                piecelabel(l, callno, cx, cx, cy + r + inch, room, d, 0, cx, cy);
                continue;
            }
            r = l.dim[R] / scale;
            b = l.dim[B] / scale;
            if (r <= 0) continue;
            const double rise = (j % 2 == 0) ? 2 * d : 0;
            const double y = cy + r - l.dim[H] / scale + rise;
            const double px1 = cx + chord / 2, px2 = cx - chord / 2;
            Entity arc;
            skipfailure([&] {
                cadaddlwpolylineunrotated(callno, Pointtable::points2d({{px1, y}, {px2, y}}), 0, arc, d, 0);
                setentitycolor(arc, kindrebar);
            });
            const double bdeg = degreesalong(b, r), cdeg = degreesalong(clearance, r);
            if (sector > 0) {
                if (j == 1) {
                    rot = bdeg / 2 - sector / 2 + cdeg;
                } else {
                    const double h = bdeg / 2;
                    // Never past the clearance at the sector's far end.
                    if (sector / 2 - cdeg < h + rot) rot -= h + rot - sector / 2 + cdeg;
                }
            }
            if (rot != 0) skipfailure([&] { cadrotateentity(cx, cy, -rot, handleof(arc)); });
            if (arc) skipfailure([&] { arc.SetBulge(vertexindexbase(1), std::tan(b / r / 4)); });
            piecelabel(l, callno, px1, px2, cy + r + inch, room, d, rot, cx, cy);
            rot += degreesalong(b - lap, r);
        }
        if (i + 1 < group.size()) {
            const Barline& next = group[i + 1];
            if (next.dim[R] != l.dim[R]) {
                j = 0;
                rot = 0;
            } else if (next.dim[B] != l.dim[B] && r != 0) {
                // The next piece is centred on its own length: keep the lap.
                rot -= (l.dim[B] - next.dim[B]) / scale / r * 0.5 * 180 / pi;
            }
        }
    }
}

}  // namespace cad
