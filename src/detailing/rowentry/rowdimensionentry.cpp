// Row entry of a bend-dimension column (A to R): besides a length the
// user may type P (pick it in the drawing), - (work it out from the other
// dimensions), = (a 45-degree leg) or an angle ending in "<" (offsets of
// a sloped leg, or an arc length on the arc types). The tag and cut
// lengths are then cleared for the common tail to compute again, and a
// bent line still missing a dimension is pointed out.
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendgroups.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimangles.h"
#include "bending/lengths/hooks.h"
#include "bending/lengths/lengthentry.h"
#include "bending/lengths/linelengths.h"
#include "bending/dimensions/missingdims.h"
#include "bending/catalogue/symmetric.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/pointpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr int beforedims = 24, dimCcol = 27, radiusslot = 12, wholeline = 999;

bool endswithangle(const std::string& text) {
    const std::string t = app::trimnulls(text);
    return !t.empty() && t.back() == '<';
}

}  // namespace

Rowstep RowEdit::dimensionentry() {
    const int32_t d = workcol - beforedims;
    datafiles::Barline& b = line();
    auto dim = [&](int32_t slot) -> int32_t& { return b.dim[static_cast<std::size_t>(slot)]; };
    const std::string typ = app::uppercase(app::trimnulls(b.typ.raw()));
    // The whole-line call reads the A dimension's own text (celltext), never
    // the text of whichever grid cell is current, so A keeps its value.
    std::string& t = celltext;

    if (app::sametext(t, "P")) {
        int32_t picked = 0;
        bool ok = false;
        skipfailure([&] { cad::pickpointsforlength(s, picked, ok); });
        if (ok) {
            t = app::lengthtotext(picked);
        } else {
            t.clear();
            app::soundalert();
        }
    }
    if (xcol != wholeline) skipfailure([&] { s.setorclearholddimension(t, arrayindex, d); });
    skipfailure([&] {
        std::string text = bending::expandlengthentry(t, b, 1);
        dim(d) = cad::lengthcalculatorentry(s, text);
    });

    if (app::sametext(t, "-")) {
        skipfailure([&] {
            if (bending::recomputeonedimension(static_cast<int16_t>(d), b)) return;
            if (bending::copysymmetricdim(d, b)) return;
            bending::autofillhookdim(d, b);
        });
    }
    if (app::sametext(t, "=")) {
        skipfailure([&] {
            bending::Triangle leg;
            bending::finddimpair(typ, 1, d, leg);
            if (leg.hyp >= 1 && dim(leg.hyp) != 0) {
                dim(leg.leg1) = bending::fortyfiveside(dim(leg.hyp));
                dim(leg.leg2) = dim(leg.leg1);
            }
        });
        if (bending::bendtypegroup3(typ)) t = "45<";
    }
    if (endswithangle(t) &&
        (bending::bendtypegroup2(typ) || bending::bendtypegroup3(typ) || bending::findbendcode(typ) > 0)) {
        skipfailure([&] {
            int32_t ang = app::isinteger16(app::replacetext(app::trimnulls(t), "<", ""));
            if (bending::is37or9A(typ) || bending::is37family(typ) || (workcol == dimCcol && typ == "S31")) {
                if (ang < 5 || ang >= 360) app::soundalert();
                if (dim(radiusslot) > 0) dim(typ == "S31" ? 3 : 2) = bending::arclengthofangle(dim(radiusslot), ang);
                return;
            }
            if (ang >= 91 && ang <= 179) ang = 180 - ang;
            if (ang >= 90) {
                app::soundalert();
                dim(d) = 0;
                return;
            }
            if (ang < 1) return;
            if (bending::bendtypegroup3(typ)) {
                const int32_t legslot = bending::fixedangleleg(typ, d);
                if (legslot >= 1) {
                    dim(d) = bending::sineside(ang, dim(legslot));
                } else {
                    // No fixed leg for this type (48): the angle is no length.
                    app::soundalert();
                    dim(d) = 0;
                }
                return;
            }
            bending::Triangle leg;
            bending::finddimpair(typ, 1, d, leg);
            if (leg.hyp < 1) return;
            if (dim(leg.hyp) != 0) {
                dim(leg.leg1) = bending::sineside(ang, dim(leg.hyp));
                dim(leg.leg2) = bending::cosineside(ang, dim(leg.hyp));
            } else if (d == leg.leg1) {
                dim(leg.leg1) = dim(leg.leg2) > 0 ? bending::tangentside(ang, dim(leg.leg2)) : 0;
            } else if (d == leg.leg2) {
                dim(leg.leg2) = dim(leg.leg1) > 0 ? bending::cotangentside(ang, dim(leg.leg1)) : 0;
            }
        });
    }

    s.markcheckpending = true;
    if (!app::state().settings.opt181) {
        b.taglen = 0;
        b.taglenentered = 0;
    }
    b.cutlen = 0;
    b.cutlenentered = 0;
    skipfailure([&] { s.linetogridrow(arrayindex); });
    skipfailure([&] {
        if (!bending::bendshapedims(b)) return;
        // Row entry stands aside from the screen's other events meanwhile.
        s.leavinglinebusy = true;
        app::soundalert();
        skipfailure([&] {
            platform::msgbox("There is a MISSING BEND DIMENSION in this bent bar line!",
                             platform::vbOKOnly + platform::vbCritical,
                             "Bent Bar Entry - Line # " + app::strnumber(b.line));
        });
        s.leavinglinebusy = false;
    });
    return Rowstep::tail;
}

}  // namespace detailing
