// A change typed into the dimension grid goes to the line's dimension at
// once. Besides a length the cell takes a trailing H or K (a held
// dimension), P (pick it in the drawing), - (work it out from the others;
// + too when CAD preference line 132 asks), = (one side of a 45-degree
// leg) and an angle ending in "<" (a side of the type's leg triangle, a
// fixed leg's offset on the types with rules of their own, or an arc
// length on the arc types). The cell is rewritten with the length stored.
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendgroups.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimangles.h"
#include "bending/dimensions/dimletters.h"
#include "bending/lengths/hooks.h"
#include "bending/lengths/lengthentry.h"
#include "bending/lengths/linelengths.h"
#include "bending/catalogue/symmetric.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/pointpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr int valuecol = 2, radiusslot = 12;

}  // namespace

void CADfrmBarlst::Zgriddimschangesub(int col, int row) {
    platform::Grid& g = Zgriddims;
    const int32_t index = dimsline;
    if (index < 1 || index > lastline() || row < 1 || static_cast<std::size_t>(row) >= fpromptlabel.size()) return;
    datafiles::Barline& b = barlist()[static_cast<std::size_t>(index)];
    const int32_t d = bending::dimletterindex(fpromptlabel[static_cast<std::size_t>(row)]);
    if (d < 1) return;
    auto dim = [&](int32_t slot) -> int32_t& { return b.dim[static_cast<std::size_t>(slot)]; };
    // The cell as it holds now: each test reads it afresh.
    auto cell = [&] {
        std::string text;
        skipfailure([&] { text = g.GetText(col, row); });
        return text;
    };
    const std::string typ = app::uppercase(app::trimnulls(b.typ.raw()));

    std::string t = cell();
    skipfailure([&] {
        g.setRow(row);
        g.setCol(col);
    });
    // Refused as in the bar-list grid: the line keeps its value, the cell shows it again.
    std::string title, refusal;
    if (bending::negativedimension(bending::dimletter(d), t, title, refusal) ||
        bending::unreadabledimension(bending::dimletter(d), t, b, title, refusal)) {
        app::soundalert();
        platform::msgbox(refusal, platform::vbExclamation, title);
        skipfailure([&] { g.SetText(col, row, functioncodes::rightjustifyseven(app::lengthtotext(dim(d)))); });
        return;
    }
    const int16_t marksbefore = b.fbcrcode;
    skipfailure([&] { setorclearholddimension(t, index, d); });
    if (b.fbcrcode != marksbefore) skipfailure([&] { colorcellifholdthisdimension(row, valuecol, index, 1, d); });
    skipfailure([&] { t = bending::expandlengthentry(t, b, 1); });

    if (app::sametext(cell(), "P")) {
        int32_t picked = 0;
        bool ok = false;
        skipfailure([&] { cad::pickpointsforlength(*this, picked, ok); });
        if (ok) {
            t = app::lengthtotext(picked);
        } else {
            t.clear();
            app::soundalert();
        }
    }
    if (app::sametext(cell(), "-") || (app::sametext(cell(), "+") && cad::cadopt132())) {
        skipfailure([&] {
            if (bending::recomputeonedimension(static_cast<int16_t>(d), b)) return;
            if (bending::copysymmetricdim(d, b)) return;
            // A standard hook only where there is one: the old value stays otherwise.
            const int32_t old = dim(d);
            dim(d) = 0;
            bending::autofillhookdim(d, b);
            if (dim(d) == 0) dim(d) = old;
        });
        t = app::lengthtotext(dim(d));
    }
    if (app::sametext(cell(), "=")) {
        skipfailure([&] {
            bending::Triangle leg;
            if (!bending::finddimpair(typ, 1, d, leg))
                t.clear();
            else if (leg.hyp > 0 && dim(leg.hyp) != 0)
                t = app::lengthtotext(bending::fortyfiveside(dim(leg.hyp)));
        });
        if (bending::bendtypegroup3(typ)) skipfailure([&] { g.SetText(col, row, "45<"); });
    }

    const std::string angletext = app::trimnulls(cell());
    if (!angletext.empty() && angletext.back() == '<' &&
        (bending::bendtypegroup2(typ) || bending::bendtypegroup3(typ) || bending::findbendcode(typ) > 0)) {
        skipfailure([&] {
            int32_t ang = app::isinteger16(app::replacetext(angletext, "<", ""));
            // S31's arc is its C dimension, whichever row shows it.
            if (bending::is37or9A(typ) || bending::is37family(typ) || (typ == "S31" && d == 3)) {
                if (ang < 5 || ang >= 360) {
                    app::soundalert();
                    t.clear();
                }
                if (dim(radiusslot) > 0) t = app::lengthtotext(bending::arclengthofangle(dim(radiusslot), ang));
                return;
            }
            if (ang >= 90) {
                app::soundalert();
                t.clear();
            }
            if (ang >= 91 && ang <= 179) ang = 180 - ang;
            if (ang >= 90) {
                app::soundalert();
                t.clear();
            }
            if (ang < 1 || ang > 89) return;
            if (bending::bendtypegroup3(typ)) {
                const int32_t legslot = bending::fixedangleleg(typ, d);
                if (legslot >= 1) {
                    t = app::lengthtotext(bending::sineside(ang, dim(legslot)));
                } else {
                    // No leg for this angle (type 48): refused like any unusable angle.
                    app::soundalert();
                    t.clear();
                }
                return;
            }
            bending::Triangle leg;
            if (!bending::finddimpair(typ, 1, d, leg) || leg.hyp <= 0) return;
            if (dim(leg.hyp) != 0) {
                if (d == leg.leg1) t = app::lengthtotext(bending::sineside(ang, dim(leg.hyp)));
                else if (d == leg.leg2) t = app::lengthtotext(bending::cosineside(ang, dim(leg.hyp)));
            } else if (d == leg.leg1) {
                t = app::lengthtotext(dim(leg.leg2) > 0 ? bending::tangentside(ang, dim(leg.leg2)) : 0);
            } else if (d == leg.leg2) {
                t = app::lengthtotext(dim(leg.leg1) > 0 ? bending::cotangentside(ang, dim(leg.leg1)) : 0);
            }
        });
    }

    if (static_cast<std::size_t>(row) < fpromptypex.size() && fpromptypex[static_cast<std::size_t>(row)] == 0) {
        skipfailure([&] {
            std::string typed = t;
            t = functioncodes::rightjustifyseven(app::lengthtotext(cad::lengthcalculatorentry(*this, typed)));
        });
    }
    skipfailure([&] {
        g.SetActiveCell(col, row);
        g.SetText(col, row, t);
    });
    skipfailure([&] {
        std::string typed = t;
        dim(d) = cad::lengthcalculatorentry(*this, typed);
    });
    editedcallno = b.callno;
}

}  // namespace detailing
