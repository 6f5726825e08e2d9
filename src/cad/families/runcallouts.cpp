/*
 * Lays out one straight run of bars as lapped pieces and draws each piece with its label.
 * drawruncallout gathers its arguments into a Runwork, settles the hook forms, may move the run
 * across its group, then walks the pieces from start to end. Each piece goes through geometry,
 * polyline, label and, if asked, a collected bar line; the extent line, the run ends and the 3D
 * form follow the loop. RANG labels pass through takeoffstate: labelpiece stores them and
 * stacklabels writes them after the loop, so the loop has to come first. Most drawing steps run
 * inside skipfailure, so a failed one does not stop the rest.
 */
#include "cad/families/runcallouts.h"

#include <algorithm>
#include <cmath>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "app/units/printedlengths.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/callouts/text/marklabels.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadnumbers.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/circles.h"
#include "cad/entities/planegeometry.h"
#include "cad/entities/polylines.h"
#include "cad/entities/transforms.h"
#include "cad/families/runends.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// Settles the turned hook forms and a RANG line's hook code (its input 25).
void settlehooks(Runwork& run, const datafiles::Barline* fcn) {
    // The mode packs a hook choice and a turned form into one number: 7 becomes 1 with all three
    // turns set, 4 becomes 1 with just turn2 set.
    if (run.hookmode >= 6) {
        run.hookmode -= 6;
        run.turn1 = run.turn2 = run.turn3 = true;
    } else if (run.hookmode >= 3) {
        run.hookmode -= 3;
        run.turn2 = true;
    }
    // A mode of 12 or more is still 6 or more here and is left alone, as is a line that is not
    // RANG.
    if (run.hookmode >= 6 || !fcn || run.code != "RANG") return;
    // Cleared before the lookup, so a RANG line whose code is not in the table loses turn1 but
    // keeps its hook modes as passed in.
    run.turn1 = false;
    struct Code {
        int32_t code, hook, endhook;
        bool differs, turn1;
    };
    // Each row gives the code, the start hook mode, the end hook mode, whether the ends differ,
    // and turn1. Code 18, for example, hooks the start with mode 1 and the end with mode 0, so its
    // ends differ.
    static constexpr Code codes[] = {{1, 1, 1, false, false}, {2, 0, 0, false, false}, {8, 0, 0, false, true},
                                     {17, 0, 0, false, false}, {18, 1, 0, true, true},  {20, 0, 0, false, true},
                                     {24, 1, 1, false, true}};
    const int32_t given = fcn->dfinputs[25];
    for (const Code& c : codes) {
        if (c.code != given) continue;
        run.hookmode = c.hook;
        run.endhookmode = c.endhook;
        run.endhookdiffers = c.differs;
        run.turn1 = c.turn1;
        run.rangehookcode = c.code;
    }
}

// The extent line across the group: whether it applies, the fraction of
// the group's width the run stands at, and near and far across the run.
struct Extent {
    // Near, far and cross are x values for a vertical run and y values for a horizontal one. At
    // most one of the two direction flags is set, and neither is set when applies is false, so
    // callers may test them alone.
    bool applies = false, vertical = false, horizontal = false;
    double near = 0, far = 0, cross = 0;
};

// Finds the crossing by going a fraction of the way from near to far. With the run at 0 and
// farcoord 100, a plain RANG stands at 50 and a quarter extent at 25. If the side input swaps the
// ends, the quarter is measured from the other side and gives 75, while the half stays at 50.
Extent extentof(const Runwork& run, const datafiles::Barline* fcn, double farcoord, bool quarterextent) {
    Extent e;
    const auto& c = cadsettings();
    const bool rang = run.code == "RANG";
    const bool linetype = run.code == "CMUV" || run.code == "LINE" || run.code == "GRID" || run.code == "GRIX";
    // A RANG line that is not drawn gets no extent, but the four line types do even then. Groups
    // of fewer than two bars have no width to show.
    if (!c.cadopt117 || takeoffstate().calloutbarcount < 2 || (rang && run.nodraw) || !(rang || linetype)) return e;
    const double t = rang && !quarterextent ? 0.5 : 0.25;
    const int32_t side = rang && fcn ? fcn->dfinputs[26] : 0;
    // Vertical is tested first, so a run whose two ends coincide counts as vertical. A slanted run
    // matches neither branch and gets no extent line.
    if (nearlyequal(run.x1, run.x2)) {
        e.vertical = true;
        e.near = run.x1, e.far = farcoord;
        if (side == 1 || side == 3) std::swap(e.near, e.far);
    } else if (nearlyequal(run.y1, run.y2)) {
        e.horizontal = true;
        e.near = run.y1, e.far = farcoord;
        if (side == 2 || side == 3) std::swap(e.near, e.far);
    } else {
        return e;
    }
    e.applies = true;
    e.cross = e.near + (e.far - e.near) * t;
    return e;
}

// The run's labels stacked beside the crossing (xc, ym) of a vertical run
// (turned a quarter turn about it) or (xm, yc) of a horizontal one.
void stacklabels(const Runwork& run, bool vertical, double along, double across) {
    auto& ts = takeoffstate();
    const std::string& mode = cadsettings().cadopt119;
    // Mode "Y" stacks even a single label, whereas "A" needs at least two.
    if (!(mode == "Y" || (mode == "A" && ts.runlabelcount > 1))) return;
    double h = 0;
    if (!skipfailure([&] { h = activetextheight(); })) return;
    double w = 0, hh = 0;
    // The widest and tallest label are found first, so that all rows share one left edge and one
    // row height.
    for (const Runlabel& l : ts.runlabels) {
        double tw = 0, th = 0;
        skipfailure([&] { textextents(l.text, h, tw, th); });
        w = std::max(w, tw);
        hh = std::max(hh, th);
    }
    // Counting from 1 puts the first row below the crossing, not on it. With h 4, w 20 and hh 4,
    // the rows start 26 to the left of it and 5, 10, 15 below it.
    for (std::size_t k = 1; k <= ts.runlabels.size(); ++k) {
        const Runlabel& l = ts.runlabels[k - 1];
        std::string handle;
        skipfailure([&] {
            if (vertical) {
                // The text is placed as for a horizontal run and then turned about the crossing,
                // which brings the whole stack round together.
                cadaddtextforline(0, 0, across - 1.5 * h - w, along - static_cast<double>(k) * 1.25 * hh, l.text, h,
                                  run.callno, handle, 0, 0);
                cadrotateentity(across, along, 90, handle);
            } else {
                cadaddtextforline(0, 0, along - 1.5 * h - w, across - static_cast<double>(k) * 1.25 * hh, l.text, h,
                                  run.callno, handle, 0, 0);
            }
        });
        // The marklabel index counts from 1, and 0 means that no mark label belongs to this row.
        // Where there is one, it receives the handle of the stacked text.
        if (l.marklabel > 0 && static_cast<std::size_t>(l.marklabel) <= ts.marklabels.size())
            ts.marklabels[static_cast<std::size_t>(l.marklabel) - 1].labelschedhandle = handle;
    }
}

// Pass 2 of the extent line: dimensions to both sides of the group, the
// circle at the crossing and the ticks, then the stacked labels.
void drawextent(const Runwork& run, const Extent& e, double firstlength) {
    const double u = app::state().core.lengthimperial ? 1 : 25;
    // Uses half of the first piece's drawn length, or half of the whole run when the caller passes
    // 0, as it does for line types and for runs of a single piece.
    const double middle = firstlength > 0 ? firstlength / 2 : run.runlength / 2;
    const double m = (e.vertical ? run.y1 : run.x1) + middle;
    // (along, across) as a point of the drawing.
    const auto at = [&](double a, double c) { return e.vertical ? Leaderpoint{c, a} : Leaderpoint{a, c}; };
    // This option leaves out the dimensions, circle and ticks, but the labels are still stacked.
    if (!cadsettings().cadopt120) {
        double h = 0;
        skipfailure([&] { h = activetextheight(); });
        for (double side : {e.far, e.near}) {
            std::vector<Leaderpoint> points{at(m, side), at(m, e.cross)};
            if (e.horizontal) points.push_back(at(m + 0.001, e.cross));
            skipfailure([&] { cadadddimension(points, run.callno, 0, 0.75 * h, true, kindcallout); });
        }
        const Leaderpoint centre = at(m, e.cross);
        skipfailure([&] {
            Entity circle;
            cadaddcirclelinked(run.callno, centre.x, centre.y, 4 * run.diameter, circle, 0, 0, 0, kindcallout);
        });
        for (double side : {e.near, e.far}) {
            // Each tick lies along the run's direction and is 4 units long, which is 4 or 100
            // depending on the length system.
            const Leaderpoint a = at(m - 2 * u, side), b = at(m + 2 * u, side);
            bool status = false;
            skipfailure([&] { cadaddline(a.x, a.y, b.x, b.y, status, run.callno, 0, kindcallout); });
        }
    }
    stacklabels(run, e.vertical, m, e.cross);
}

// The label of one piece, written beside it or kept for the stack.
void labelpiece(Runwork& run, const datafiles::Barline* fcn, Runpiece& piece, double ax, double ay, double ex,
                double ey) {
    auto& ts = takeoffstate();
    const auto& c = cadsettings();
    const auto& st = app::state();
    const bool rang = run.code == "RANG";
    const bool automark = st.settings.automarkfunctions;
    const bool hooked = piece.hookedstart || piece.hookedend;
    const int32_t size = app::clng(run.sizenumber);
    // The bar mark text comes first; the piece's length is the fallback when that text is blank.
    std::string label;
    if (run.barlist)
        label = runbarmarktext(*run.barlist, run.lineindex, run.scale, run.starthook, piece.length, run.endhook,
                               run.hookmode, run.endhookdiffers, run.endhookmode, piece.hookedstart, piece.hookedend,
                               std::to_string(size));
    if (app::isblank(label)) {
        // Piece is a reference, so this rounding also reaches the bar line that the caller
        // collects after labelling.
        if (!st.core.lengthimperial && st.settings.opt362)
            piece.length = app::rounddowntofive(app::clng(piece.length));
        label = app::lengthtotext(app::roundlength(app::clng(piece.length * run.scale)));
        if (st.core.lengthimperial) label = lengthwithfractions(label);
        // For size 5 this puts "#5x" in front of the length. Hooked pieces and automarked ones go
        // without it.
        if (c.cadopt073 && (ts.calloutbarcount < 1 || !c.cadopt084 || app::isblank(label)) && rang && !hooked &&
            !automark)
            label = "#" + std::to_string(size) + "x" + label;
    }
    // Making the mark text can use up the bar count. The earlier value decides whether the label
    // is kept for the stack, and a RANG line puts it back before the callout is written.
    const int32_t before = ts.calloutbarcount;
    label = calloutmarktext(label, size, rang, fcn ? fcn->ep.raw() : "", fcn ? fcn->times : 0);
    if (rang) {
        const std::string suffix = app::lengthunitsuffix();
        if (c.cadopt118)
            label += " @ " + app::trimnulls(app::lengthtoprinttext(app::clng(run.spacing * run.scale))) + suffix + " ";
        if (c.cadopt137 && run.last > 1) {
            // The spacing text ends in a space, which is dropped so that the comma follows
            // directly: "@ 12 " becomes "@ 12, Lap 24 " when there is no unit suffix.
            if (!label.empty() && label.back() == ' ') label.pop_back();
            label += ", Lap " + app::trimnulls(app::lengthtoprinttext(app::clng(run.runlap * run.scale))) + suffix + " ";
        }
        if (before > 1) {
            // Stored with index 0, meaning no mark label yet; a deferred callout fills it in at
            // the end.
            ts.runlabels.push_back({label, 0});
            ts.runlabelcount = static_cast<int32_t>(ts.runlabels.size());
        }
    }
    std::string handle;
    int16_t spare = 0;
    // A RADI label is written at once without deferring, then turned about the run's base point by
    // the run angle.
    if (run.code == "RADI") {
        marktextcallout(false, false, ax, ay, ex, ey, label, spare, run.callno, 0, true, run.spacing, run.diameter, 0,
                        handle, 0, false, run.runlap, run.last, false);
        if (run.runangle > 0) cadrotateentity(run.basex, run.basey, run.runangle, handle);
        return;
    }
    if (rang) ts.calloutbarcount = before;
    const bool defer = automark || hooked;
    const bool stacked = c.cadopt119 == "Y" && ts.calloutbarcount > 1 && rang;
    const bool lapflag = rang && fcn && fcn->dfinputs[34] == 1 && run.startpiece > 0;
    marktextcallout(defer, rang, ax, ay, ex, ey, label, spare, run.callno, 0, true, run.spacing, run.diameter, 0,
                    handle, 0, stacked, run.runlap, run.last, lapflag);
    // Has to follow marktextcallout, since the count is read as the index of this piece's mark
    // label. stacklabels later uses it to hand over the text handle.
    if (defer && !ts.runlabels.empty()) ts.runlabels.back().marklabel = ts.marklabelcount;
}

}  // namespace

void drawruncallout(std::vector<datafiles::Barline>& barlist, int32_t lineindex, double pieceangle, double basex,
                    double basey, double runangle, int32_t callno, double scale, double x1, double y1, double x2,
                    double y2, double runlength, double stocklength, double runlap, double fullpieces,
                    double lastpiece, double sizenumber, double diameter, bool collectlines,
                    std::vector<datafiles::Barline>& runlines, bool nodraw, double startpiece, double starthook,
                    double endhook, double spacing, double startextra, double lastextension, double endsplice,
                    int32_t hookmode, bool endhookdiffers, int32_t endhookmode, double farcoord,
                    bool quarterextent, bool salink) {
    auto& ts = takeoffstate();
    // The list is shared state, so labels of an earlier run would otherwise be stacked again with
    // this one.
    ts.runlabels.clear();
    ts.runlabelcount = 0;
    Runwork run;
    run.barlist = &barlist;
    run.lineindex = lineindex, run.callno = callno;
    run.pieceangle = pieceangle, run.basex = basex, run.basey = basey, run.runangle = runangle, run.scale = scale;
    run.x1 = x1, run.y1 = y1, run.x2 = x2, run.y2 = y2;
    run.runlength = runlength, run.stocklength = stocklength, run.runlap = runlap, run.fullpieces = fullpieces;
    run.lastpiece = lastpiece, run.sizenumber = sizenumber, run.diameter = diameter;
    run.collectlines = collectlines, run.runlines = &runlines, run.nodraw = nodraw, run.salink = salink;
    run.startpiece = startpiece, run.starthook = starthook, run.endhook = endhook, run.spacing = spacing;
    run.startextra = startextra, run.lastextension = lastextension, run.endsplice = endsplice;
    run.hookmode = hookmode, run.endhookdiffers = endhookdiffers, run.endhookmode = endhookmode;
    // Stays null when the index is outside the bar list. The code is then blank, which turns off
    // the RANG, RADI and extent handling while the pieces are still laid out.
    const datafiles::Barline* fcn = nullptr;
    if (lineindex >= 0 && static_cast<std::size_t>(lineindex) < barlist.size()) {
        fcn = &barlist[static_cast<std::size_t>(lineindex)];
        run.code = app::uppercase(app::trimnulls(fcn->code.raw()));
    }
    settlehooks(run, fcn);

    // Pass 1 of the extent line moves the run across the group. Whether
    // pass 2 draws it is settled here too, so that a label that uses up the
    // bar count cannot leave a moved run without its extent line.
    const Extent extent = extentof(run, fcn, farcoord, quarterextent);
    // Both ends take the same coordinate, so the run stays parallel to itself. This has to come
    // before the loop, which places each piece from these ends.
    if (extent.vertical) run.x1 = run.x2 = extent.cross;
    if (extent.horizontal) run.y1 = run.y2 = extent.cross;

    // The straight line is cut back by this much at a hooked end, while the piece length used for
    // the label stays whole.
    run.hookoffset = 2.1 * diameter;
    // A negative end splice carries a lap instead: -24 means a lap of 24 and no splice piece. It
    // must be resolved before the step and the last index are worked out.
    if (run.endsplice < 0) {
        run.runlap = std::fabs(run.endsplice);
        run.endsplice = 0;
    }
    int32_t last = 0;
    // A piece count that cannot be converted ends the call before anything is drawn.
    if (!skipfailure([&] { last = app::clng(run.endsplice > 0 ? fullpieces + 2 : fullpieces + 1); })) return;
    // Index 0 is the start piece, 1 to fullpieces are stock lengths, then comes the splice piece
    // if there is one, and the last piece closes the run.
    run.first = startpiece > 0 ? 0 : 1;
    run.last = last;
    // With stock 240, lap 24 and a start piece of 100, the step is 216 and p is 76. Full pieces
    // then begin at 76 and 292, each 24 before the previous one ends.
    const double step = run.stocklength - run.runlap;
    const double p = startpiece > 0 ? startpiece - run.runlap : 0;
    double firstlength = 0;

    for (int32_t i = run.first; i <= run.last; ++i) {
        double s = 0;
        Runpiece piece;
        if (i == 0) {
            // The extra length only stretches this piece; p does not count it, so the overlap with
            // the next piece grows by the same amount.
            piece.length = startpiece + startextra;
        } else if (i == run.last) {
            // Continuing with two full pieces, the last piece begins at 76 + 2 * 216 = 508. With a
            // splice piece of 120 it begins at 76 + 120 - 24 + 2 * 216 = 604, which is 24 before
            // the splice piece ends at 628.
            s = run.endsplice > 0 ? p + run.endsplice - run.runlap + (i - 2) * step : p + (i - 1) * step;
            if (run.endsplice > 0 && endhook > 0) run.lastpiece = run.runlap;
            piece.length = run.lastpiece;
            // Start and length change together, so the far end stays put: an extension of 30 moves
            // the start from 508 to 478.
            if (lastextension != 0) {
                piece.length += lastextension;
                s -= lastextension;
            }
        } else {
            s = p + (i - 1) * step;
            piece.length = i <= fullpieces ? run.stocklength : run.endsplice;
        }
        // An empty piece is passed over without flipping the shift, so the pieces on either side
        // of it still alternate. Its slot number is not reused.
        if (piece.length == 0) continue;
        piece.full = piece.length == run.stocklength;
        // A run of one piece is both first and last and can be hooked at both ends.
        piece.hookedstart = i == run.first && starthook > 0;
        piece.hookedend = i == run.last && endhook > 0;
        // With diameter 1 and a start hook, a piece of 100 at 0 is drawn from 2.1 with length
        // 97.9.
        double drawn = piece.length, from = s;
        if (piece.hookedstart) {
            drawn -= run.hookoffset;
            from += run.hookoffset;
        }
        if (piece.hookedend) drawn -= run.hookoffset;
        if (i == run.first && run.first < run.last) firstlength = drawn;

        double bx1 = run.x1, by1 = run.y1, bx2 = run.x2, by2 = run.y2;
        // Every second piece is set off by 1.5 diameters, so that lapped ends show as two lines
        // instead of one on top of the other.
        if (run.shifted) offsetsegment(run.x1, run.y1, run.x2, run.y2, bx1, by1, bx2, by2, 1.5 * diameter);
        double ax = 0, ay = 0, ex = 0, ey = 0;
        pointalongline(bx1, by1, bx2, by2, ax, ay, from);
        pointalongline(bx1, by1, bx2, by2, ex, ey, from + drawn);
        // Recorded for undrawn pieces too, so after the loop these hold the last piece that had
        // any length.
        run.lastx1 = ax, run.lasty1 = ay, run.lastx2 = ex, run.lasty2 = ey;
        run.lastshifted = run.shifted;
        if (!nodraw) {
            // Slots grow with the pieces drawn, so that a count no drawing
            // could hold is never set aside at once.
            const auto at = static_cast<std::size_t>(i - run.first);
            if (run.slots.size() <= at) run.slots.resize(at + 1);
            Entity& slot = run.slots[at];
            skipfailure([&] {
                cadaddlwpolyline(salink ? 1 : 0, pieceangle, basex, basey, callno,
                                 Pointtable::points2d({{ax, ay}, {ex, ey}}), runangle, slot, diameter, 0);
                if (slot) setentitycolor(slot, kindrebar);
            });
            // Kept apart from the polyline step, so a piece that failed to draw can still get its
            // label.
            skipfailure([&] { labelpiece(run, fcn, piece, ax, ay, ex, ey); });
        }
        // Comes after labelling because the label may round the piece length. An undrawn run has
        // no labels, so its lengths arrive here unrounded.
        if (collectlines) skipfailure([&] { runpieceline(run, piece); });
        run.shifted = !run.shifted;
    }

    // Not tied to nodraw: line types keep their extent line when the bars are not drawn. It needs
    // the finished loop for the first length and the stored labels.
    if (extent.applies) skipfailure([&] { drawextent(run, extent, run.code == "RANG" ? firstlength : 0); });
    if (!nodraw) {
        skipfailure([&] { drawrunends(run); });
        skipfailure([&] { drawrun3d(run); });
    }
}

// Calls drawruncallout with a piece angle of 0 and the run's first point as its base. The splice
// is a whole number here, and a failure that escapes the inner steps ends at this call instead of
// reaching the caller.
void drawruncalloutplain(std::vector<datafiles::Barline>& barlist, int32_t lineindex, double runangle,
                         int32_t callno, double scale, double x1, double y1, double x2, double y2,
                         double runlength, double stocklength, double runlap, double fullpieces, double lastpiece,
                         double sizenumber, double diameter, bool collectlines,
                         std::vector<datafiles::Barline>& runlines, bool nodraw, double startpiece,
                         double starthook, double endhook, double spacing, double startextra,
                         double lastextension, int32_t endsplice, int32_t hookmode, bool endhookdiffers,
                         int32_t endhookmode, double farcoord, bool quarterextent, bool salink) {
    skipfailure([&] {
        drawruncallout(barlist, lineindex, 0, x1, y1, runangle, callno, scale, x1, y1, x2, y2, runlength,
                       stocklength, runlap, fullpieces, lastpiece, sizenumber, diameter, collectlines, runlines,
                       nodraw, startpiece, starthook, endhook, spacing, startextra, lastextension, endsplice,
                       hookmode, endhookdiffers, endhookmode, farcoord, quarterextent, salink);
    });
}

}  // namespace cad
