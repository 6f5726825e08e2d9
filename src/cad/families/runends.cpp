/*
 * Draws what a laid run gets at its ends and turns its results into solids and bar lines. The ends
 * are placed from the last piece's end point and shift flag in Runwork, so the pieces must be laid
 * before drawrunends is called. The hook entities it leaves there are read by drawrun3d, which
 * joins them to the first and last lengths and then empties them. Bar lines are built apart from
 * the drawing, from one piece's values and the takeoff state, whose first-run flags they use up.
 * Drawing steps are wrapped in skipfailure, so a refused entity does not stop the rest.
 */
#include "cad/families/runends.h"

#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/lengths/linelengths.h"
#include "cad/bars/bardrawing.h"
#include "cad/entities/cadnumbers.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/circles.h"
#include "cad/entities/entityproperties.h"
#include "cad/entities/planegeometry.h"
#include "cad/entities/polylines.h"
#include "cad/entities/polylinevertices.h"
#include "cad/entities/transforms.h"
#include "cad/families/runstock.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// A sloped run counts as not horizontal, so its symbols and half circles are placed as on a
// vertical one.
bool horizontalrun(const Runwork& run) { return nearlyequal(run.y1, run.y2); }

// Range runs whose bars turn into the drawing's plane end in a bar-end
// symbol instead of a hook.
bool endsymbols(const Runwork& run) {
    if (run.code != "RANG" || !run.barlist) return false;
    // The index is checked for a negative value before the cast, which would otherwise turn it
    // into a huge unsigned number.
    if (run.lineindex < 0 || static_cast<std::size_t>(run.lineindex) >= run.barlist->size()) return false;
    return (*run.barlist)[static_cast<std::size_t>(run.lineindex)].dfinputs[33] == 1;
}

// Hooks and symbols are drawn in the run's own frame; they are then turned
// with the lengths, so that they stay on the bar's ends.
void turnwithrun(const Runwork& run, const Entity& entity) {
    if (run.runangle == 0 || !entity) return;
    skipfailure([&] { cadrotateentity(run.basex, run.basey, run.runangle, entity.Handle()); });
}

// A circle of the bar's diameter with a cross through it, its centre the
// attach point moved along the run.
void endsymbol(const Runwork& run, double x, double y, double along) {
    // The step is signed and taken along +X or +Y, before the run angle is applied.
    double cx = x, cy = y;
    if (horizontalrun(run)) cx += along;
    else cy += along;
    const double d = run.diameter;
    Entity circle;
    skipfailure([&] { cadaddcirclelinked(run.callno, cx, cy, d / 2, circle, 0, 0, 0, kindrebar); });
    turnwithrun(run, circle);
    // Each stroke is a run of no full pieces and a last piece of d: the count is 0 + 1 = 1, and
    // that one length takes lastpiece, so the 9000 stock length is never used. The stroke is d / 8
    // wide. The run angle goes in with the call, so strokes must not pass through turnwithrun as
    // the circle does.
    std::vector<datafiles::Barline> none;
    const auto stroke = [&](double x1, double y1, double x2, double y2) {
        skipfailure([&] {
            drawrunstockpieces(0, false, 0, run.basex, run.basey, run.runangle, run.callno, run.scale, x1, y1, x2,
                               y2, d, 9000, 0, 0, d, run.sizenumber, d / 8, 0, none, false, run.salink);
        });
    };
    stroke(cx, cy - d / 2, cx, cy + d / 2);
    stroke(cx - d / 2, cy, cx + d / 2, cy);
}

// A square or 45-degree leg from (ax, ay) to (bx, by), turned by angle
// about the attach point.
Entity hookleg(const Runwork& run, double angle, double ax, double ay, double bx, double by) {
    // The leg is first laid along the bar and then swung about its first point, so (ax, ay) must
    // be the attach point. The run angle is handed to the polyline call; turning the leg again
    // afterwards would double it.
    Entity leg;
    skipfailure([&] {
        cadaddlwpolyline(run.salink ? 1 : 0, angle, run.basex, run.basey, run.callno,
                         Pointtable::points2d({{ax, ay}, {bx, by}}), run.runangle, leg, run.diameter, 0);
        if (leg) setentitycolor(leg, kindrebar);
    });
    return leg;
}

// A half-circle hook from (ax, ay) to (bx, by).
Entity hookarc(const Runwork& run, double ax, double ay, double bx, double by) {
    Entity arc;
    skipfailure([&] { cadaddarcpolyline(run.callno, ax, ay, bx, by, run.diameter, 0, arc); });
    turnwithrun(run, arc);
    return arc;
}

// The attach point is the end of the last piece as laid, so it already includes any sideways
// shift. The end has its own hook kind only when endhookdiffers is set; otherwise it shares the
// start's.
void endhook(Runwork& run, bool symbols) {
    const int32_t kind = run.endhookdiffers ? run.endhookmode : run.hookmode;
    const double x = run.lastx2, y = run.lasty2;
    if (symbols) {
        endsymbol(run, x, y, 0.4 * run.diameter);
        return;
    }
    const double h = run.endhook;
    if (kind == 1) {
        // The half circle spans h / 2 across the run. Both point orders go down on a horizontal
        // run and toward +X on others, so only the side changes with the turn flags; the start
        // hook's orders go the opposite way.
        const bool turned = run.turn1 || run.turn3;
        if (horizontalrun(run))
            run.endhookentity = turned ? hookarc(run, x, y, x, y - h / 2) : hookarc(run, x, y + h / 2, x, y);
        else
            run.endhookentity = turned ? hookarc(run, x, y, x + h / 2, y) : hookarc(run, x - h / 2, y, x, y);
        return;
    }
    // The leg first points back along the bar. On a run toward +X that is 180 degrees, so 270
    // brings it to 450, or straight up, and 315 to 495, or 135: up and back over the bar. A square
    // leg turned by 90 ends at 270, straight down.
    double angle = kind == 2 ? (run.turn3 ? 45 : 315) : 270;
    if (run.turn1 || run.turn2 || run.turn3) angle = run.turn3 && kind == 2 ? 45 : 90;
    // Back along the last length's own line to the leg's length.
    double bx1 = run.x1, by1 = run.y1, bx2 = run.x2, by2 = run.y2;
    // A shifted last length lies 1.5 diameters beside the base line, so the leg's far point must
    // be measured on that same shifted line or the leg would come out skewed.
    if (run.lastshifted) offsetsegment(run.x1, run.y1, run.x2, run.y2, bx1, by1, bx2, by2, 1.5 * run.diameter);
    double ex = 0, ey = 0;
    // With a run of 100, diameter 1, hook offset 2.1 and a hook of 10, the far point lies at 100 -
    // 0.5 - 2.1 - 10 = 87.4.
    pointalongline(bx1, by1, bx2, by2, ex, ey, run.runlength - 0.5 * run.diameter - run.hookoffset - h);
    run.endhookentity = hookleg(run, angle, x, y, ex, ey);
}

void starthook(Runwork& run, bool symbols) {
    const int32_t kind = run.hookmode;
    // Half a diameter plus the hook offset in from the run's start: 0.5 + 2.1 = 2.6 for a bar of
    // diameter 1. The unshifted base line is used here, unlike at the end.
    const double at = 0.5 * run.diameter + run.hookoffset, h = run.starthook;
    double x = 0, y = 0;
    pointalongline(run.x1, run.y1, run.x2, run.y2, x, y, at);
    if (symbols) {
        endsymbol(run, x, y, -0.9 * run.diameter);
        return;
    }
    if (kind == 1) {
        if (horizontalrun(run))
            run.starthookentity = run.turn3 ? hookarc(run, x, y - h / 2, x, y) : hookarc(run, x, y, x, y + h / 2);
        else
            run.starthookentity = hookarc(run, x, y, x - h / 2, y);
        return;
    }
    // Here the leg first points forward, so on a run toward +X 90 stands it straight up and 45
    // leans it over the bar. For square legs turn1 alone leaves the start as it is and turns only
    // the end; turn2 and turn3 turn both.
    double angle = kind == 2 ? 45 : 90;
    if (run.turn2 || run.turn3) angle = run.turn3 && kind == 2 ? 315 : 270;
    double ex = 0, ey = 0;
    pointalongline(run.x1, run.y1, run.x2, run.y2, ex, ey, at + h);
    run.starthookentity = hookleg(run, angle, x, y, ex, ey);
}

bool threedcode(const std::string& code) {
    for (const char* c : {"RANG", "LINE", "GRID", "GRIX", "CIRC", "VARY", "CMUV"})
        if (code == c) return true;
    return false;
}

// Size number as the bar list writes it: a blank for the sign, then digits.
std::string signedsize(double size) {
    const int32_t n = app::clng(size);
    return (n < 0 ? "" : " ") + std::to_string(n);
}

}  // namespace

void drawrunends(Runwork& run) {
    const bool symbols = endsymbols(run);
    // Each end has its own guard, so a failed end hook still lets the start hook be drawn. A hook
    // length of 0 or less draws neither hook nor symbol.
    if (run.endhook > 0) skipfailure([&] { endhook(run, symbols); });
    if (run.starthook > 0) skipfailure([&] { starthook(run, symbols); });
}

void drawrun3d(Runwork& run) {
    if (!app::state().detailing.threedview || endsymbols(run) || !threedcode(run.code)) return;
    // A blank line stands in when the index is outside the bar list, so the solid can still be
    // attempted.
    datafiles::Barline blank;
    const datafiles::Barline* fcn = &blank;
    if (run.barlist && run.lineindex >= 0 && static_cast<std::size_t>(run.lineindex) < run.barlist->size())
        fcn = &(*run.barlist)[static_cast<std::size_t>(run.lineindex)];
    bool lastdrawn = false;
    for (int32_t i = run.first; i <= run.last; ++i) {
        const auto at = static_cast<std::size_t>(i - run.first);
        // Slots reach only to the last piece drawn, so they are widened before the reference is
        // taken; a resize after it would leave the reference dangling.
        if (run.slots.size() <= at) run.slots.resize(at + 1);
        Entity& piece = run.slots[at];
        // A run of one length can have both hooks, as it is first and last at once.
        const bool withstart = i == run.first && run.starthookentity;
        const bool withend = i == run.last && run.endhookentity;
        // A skipped length leaves nothing to make solid: the pass ends there.
        if (!withstart && !withend && !piece) return;
        double angle = 0, bx = 0, by = 0;
        skipfailure([&] {
            double lx = 0, ly = 0;
            polylineextents(piece, lx, ly, angle);
            bx = lwpolyx(piece, 1);
            by = lwpolyy(piece, 1);
        });
        Entity path = piece;
        if (withstart || withend) {
            // Hook, length and hook become one path, so that the solid bends through the joints
            // instead of being made of separate bars.
            Entity joined;
            skipfailure([&] {
                copypolylinewithbulges(withstart ? run.starthookentity : Entity{}, piece,
                                       withend ? run.endhookentity : Entity{}, joined);
            });
            path = joined;
            if (withstart) {
                skipfailure([&] {
                    // With a start hook the path begins at the hook, so the base point is taken
                    // from it and replaces the one read from the length.
                    bx = polyvertexx(run.starthookentity, 2);
                    by = polyvertexy(run.starthookentity, 2);
                });
            }
        }
        lastdrawn = false;
        if (!path) continue;
        skipfailure([&] { lastdrawn = drawbar3d(path, *fcn, bx, by, angle); });
        if (!lastdrawn) continue;
        // The flat length is deleted only after its solid exists. piece refers to the slot itself,
        // so clearing it also empties the slot.
        if (piece) skipfailure([&] { piece.Delete(); });
        piece = Entity{};
        if (run.callno > 0) skipfailure([&] { linkentitytoline(path, linelinktext(run.callno), -1); });
    }
    // The flag holds the outcome of the last length alone; unless that one became solid, the flat
    // hooks stay.
    if (!lastdrawn) return;
    for (Entity* hook : {&run.starthookentity, &run.endhookentity}) {
        if (*hook) skipfailure([&] { hook->Delete(); });
        *hook = Entity{};
    }
}

void runpieceline(Runwork& run, const Runpiece& piece) {
    if (!run.runlines) return;
    auto& lines = *run.runlines;
    auto& ts = takeoffstate();
    const auto& st = app::state();
    // Lines count from 1, as the takeoff's work array does; a filled line 1
    // means this length's line goes after the others.
    if (lines.size() < 2) lines.resize(2);
    if (!lines[1].szgr.isblank()) lines.emplace_back();
    datafiles::Barline& line = lines.back();

    const datafiles::Barline* fcn = nullptr;
    if (run.barlist && run.lineindex >= 0 && static_cast<std::size_t>(run.lineindex) < run.barlist->size())
        fcn = &(*run.barlist)[static_cast<std::size_t>(run.lineindex)];
    const bool rang = run.code == "RANG";
    const bool hooked = piece.hookedstart || piece.hookedend;
    // Straight lengths take the mark count only with automarkfunctions on, hooked ones whatever
    // that setting is.
    if (!run.nodraw && rang && (st.settings.automarkfunctions || hooked)) line.k9 = ts.marklabelcount;
    line.qty = 1;
    line.szgr = signedsize(run.sizenumber);
    line.taglen = app::clng(piece.length * run.scale);

    if (hooked) {
        // The straight length is not the tag length of a bent bar, so it is cleared and worked out
        // below from the type and leg dimensions.
        line.taglen = 0;
        const int32_t h = run.rangehookcode;
        std::string type;
        if (h > 0) {
            type = std::to_string(h);
        } else if (run.starthook > 0 || run.endhook <= 0) {
            static const char* single[] = {"2", "1", "T17"};
            if (run.hookmode >= 0 && run.hookmode <= 2) type = single[run.hookmode];
            if (run.starthook > 0 && run.endhook > 0 && run.endhookdiffers && run.hookmode != run.endhookmode) {
                // Start kind times ten plus end kind: a square start and half-circle end give 0 x
                // 10 + 1 = 1, and the reverse gives 10, so both orders map to T5.
                const int32_t pair = run.hookmode * 10 + run.endhookmode;
                if (pair == 10 || pair == 1) type = "T5";
                if (pair == 20 || pair == 2) type = "T9";
                if (pair == 21 || pair == 12) type = "T17";
            }
        } else {
            const int32_t kind = run.endhookdiffers ? run.endhookmode : run.hookmode;
            type = kind == 1 ? "1" : kind == 2 ? "T17" : "2";
        }
        line.typ = type;
        // Start leg, straight part and end leg, by the range hook code.
        int32_t slots[3] = {1, 2, 7};
        // Codes 17 and 20 put the start leg in dim 2, the straight part in 3 and the end leg in 4.
        // Codes not named here, 0 included, keep 1, 2 and 7.
        if (h == 17 || h == 20) slots[0] = 2, slots[1] = 3, slots[2] = 4;
        if (h == 18) slots[0] = 1, slots[1] = 2, slots[2] = 3;
        line.dim[static_cast<std::size_t>(slots[1])] = app::clng(piece.length * run.scale);
        if (piece.hookedstart) line.dim[static_cast<std::size_t>(slots[0])] = app::clng(run.starthook * run.scale);
        if (piece.hookedend) line.dim[static_cast<std::size_t>(slots[2])] = app::clng(run.endhook * run.scale);
        int16_t failed = 0;
        skipfailure([&] { bending::computetagandcutlengths(line, failed, 0, 0); });
    }

    // The placing comment of the first run of each direction.
    const int32_t side = fcn ? fcn->dfinputs[26] : 0;
    std::string comment;
    if (ts.rangfirstvertical) {
        comment = std::string(side == 1 || side == 3 ? "Plc R-L @" : "Plc L-R @") + app::trimnulls(ts.rangvertspacingtext);
        if (ts.rangvertneedslaps && app::val(ts.rangvertlaptext) > 0)
            comment += ",Lap" + app::trimnulls(ts.rangvertlaptext);
    } else if (ts.rangfirsthorizontal) {
        comment = std::string(side == 2 || side == 3 ? "Plc T-B @" : "Plc B-T @") + app::trimnulls(ts.ranghorzspacingtext);
        if (ts.ranghorzneedslaps && app::val(ts.ranghorzlaptext) > 0)
            comment += ",Lap" + app::trimnulls(ts.ranghorzlaptext);
    }
    if (!comment.empty()) line.comment = comment;

    std::string markers;
    if (ts.rangfirstvertical) {
        markers += "FV";
        // Clearing the flag keeps the placing comment and the FV marker off the lines that follow.
        ts.rangfirstvertical = false;
    }
    if (ts.rangfirsthorizontal) {
        markers += "FH";
        ts.rangfirsthorizontal = false;
    }
    markers += ts.ranghorizontalruns ? "HH" : "VV";
    if (line.typ.isblank() && piece.full) markers += "ST";
    markers += "RN" + std::to_string(ts.rangpiecenumber) + "#" + std::to_string(ts.rangrunindex);
    // Piece 2 of run 3, full, straight and the first vertical one, gives "FVVVSTRN2#3". Past 15
    // characters the tail is cut, so the run index suffers first.
    line.structure = markers.substr(0, 15);
}

}  // namespace cad
