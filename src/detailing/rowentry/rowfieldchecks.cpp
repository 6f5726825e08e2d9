// Row entry of the labor, coating and size cells: the codes must be known,
// a size followed by P takes the tag length (and for an arc its bend type,
// B and R) from what is picked in the drawing, a size may come from the
// materials list, a key code becomes its material's name, and a changed
// size clears the lengths and inputs that depended on the old one.
#include <cmath>
#include <string>

#include "app/units/materiallookups.h"
#include "app/units/coatings.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecounts.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/picks/picklengths.h"
#include "cad/picks/picksource.h"
#include "cad/picks/pointpicks.h"
#include "cad/picks/polylinequeries.h"
#include "cad/picks/structurepick.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";

// Quarter inches or millimetres per drawing unit.
double lengthfactor() { return app::state().core.lengthmetric ? 1.0 : 4.0; }

// Type 9 is the arc under half its circle, 37 the larger one, as the arc
// rules of the bend types tell them apart by the line's B and R.
const char* arcbendtype(const datafiles::Barline& l) { return l.dim[12] * 3.14159 > l.dim[2] ? "9" : "37"; }

}  // namespace

void RowEdit::refusefield(const std::string& message, int style, const std::string& title) {
    s.cancelnextleave = true;
    app::soundalert();
    platform::msgbox(message, style, title);
}

Rowstep RowEdit::laborcheck() {
    std::string lab = line().lab.raw();
    line().lab = app::normalizesizename(lab);
    const std::string code = line().lab.raw();
    if (app::isblank(code) || app::isknownsize(code)) return Rowstep::next;
    // Named as typed: the field holds only its first two characters.
    refusefield("Labor Code " + app::uppercase(app::trimnulls(celltext)) + " Not Found");
    line().lab = "";
    return Rowstep::tail;
}

Rowstep RowEdit::coatingcheck() {
    const std::string code = line().ep.raw();
    if (app::isvalidcoatingcode(code)) return Rowstep::next;
    const std::string trimmed = app::trimnulls(code);
    refusefield(trimmed + " is Not a Valid EP Field entry" + crlf + crlf + "Please correct this entry!",
                platform::vbExclamation, trimmed + " is Invalid");
    line().ep = "";
    return Rowstep::tail;
}

void RowEdit::picksizelength() {
    auto& st = app::state();
    st.detailing.pickedstructure = "P";
    st.cad.pickedentity = nullptr;
    skipfailure([&] { cad::pickstructure(s.barlist(), s, arrayindex, "", true, false, ""); });
    const auto entity = st.cad.pickedentity;
    if (!entity) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool first = false, second = false;
        skipfailure([&] { s.Hide(); });
        skipfailure([&] { cad::pickpoint(x1, y1, first, "Pick the First of your 2 points"); });
        if (first) skipfailure([&] { cad::pickpointfrom(x2, y2, second, "Pick the Second of your 2 points", x1, y1); });
        skipfailure([&] { s.Show(); });
        if (first && second) line().taglen = cad::lengthtounitsround(bending::distance(x1, y1, x2, y2));
        return;
    }
    const std::string type = entity->EntityType();
    const bool arc = cad::isarc(type);
    const bool polyline = cad::islwpolyline(type) || cad::ispolyline(type);
    if (!arc && !polyline && !cad::isline(type) && !cad::iscircle(type)) return;
    datafiles::Barline& l = line();
    l.taglen = cad::lengthtounitsround(cad::pickedlength());
    if (arc) {
        l.dim[2] = l.taglen;
        l.dim[12] = app::clng(lengthfactor() * entity->Radius());
        l.typ = arcbendtype(l);
    } else if (polyline) {
        const double bulge = entity->GetBulge(cad::vertexindexbase(1));
        if (bulge == 0) return;
        l.dim[2] = l.taglen;
        const cad::Pickentity* e = entity.get();
        const double chord =
            bending::distance(cad::lwpolyx(e, 1), cad::lwpolyy(e, 1), cad::lwpolyx(e, 2), cad::lwpolyy(e, 2));
        const double radius = std::fabs(chord * 0.5 / std::sin(2 * std::atan(bulge)));
        l.dim[12] = app::clng(lengthfactor() * radius);
        l.typ = arcbendtype(l);
    }
}

Rowstep RowEdit::sizeentry() {
    auto& st = app::state();
    std::string t = app::uppercase(app::trimnulls(celltext));
    if (t.size() >= 2 && t.back() == 'P') {
        t.pop_back();
        line().szgr = app::normalizesizename(t);
        skipfailure([&] { picksizelength(); });
    }

    if (st.settings.opt162) {
        celltext = app::trimnulls(celltext);
        if (s.lstMats.listCount() >= 1) {
            const std::string m = s.lstMats.text();
            if (app::isblank(celltext) && s.matlistclicked) celltext = app::trimnulls(m);
            if (!app::isblank(celltext) &&
                app::sametext(app::leftchars(m, static_cast<int32_t>(celltext.size())), celltext))
                line().szgr = app::trimnulls(app::leftchars(m, 6));
        } else {
            const auto& table = st.core.sizetable;
            const std::string wanted = app::uppercase(app::trimnulls(celltext));
            for (std::size_t i = 1; i < table.size(); ++i) {
                if (table[i].size() > 1 && table[i][1] == wanted) {
                    line().szgr = table[i][1];
                    break;
                }
            }
        }
        s.matlistclicked = false;
    }

    std::string size = line().szgr.raw();
    line().szgr = app::normalizesizename(size);
    std::string text = line().szgr.raw(), shortname;
    int32_t number = 0;
    if (!app::resolvesizeorkeycode(text, shortname)) {
        // A size number written with or without the mark of the job's
        // series ("#5", "5", "16mm", "15m") is the table's own bar.
        if (!app::readbarsize(text, number) || number == 0) {
            refusefield("Material Code " + line().szgr.raw() + " Not Found");
            line().szgr = "";
            return Rowstep::tail;
        }
        shortname = app::barsizename(number);
    }
    if (!app::isblank(shortname)) {
        line().szgr = app::normalizesizename(shortname);
        skipfailure([&] { s.linetogridrow(arrayindex); });
    }

    markbefore = line().mark.text();
    datafiles::Barline& l = line();
    const bool fcnline = functioncodes::isfunctionline(l);
    if (!fcnline && l.typ.isblank() && l.mark.isblank()) return Rowstep::tail;
    if (!l.typ.isblank()) {
        // A cut length typed for the old size no longer fits: computed again.
        l.cutlen = 0;
        l.cutlenentered = 0;
        s.markcheckpending = true;
    }
    std::string code = l.code.raw();
    if (fcnline && !functioncodes::isstructureorrang(bending::functioncodeindex(code))) {
        const int16_t stock = s.Zgridfcncodestockorlapptr(arrayindex, true);
        if (stock != 0) line().dfinputs[static_cast<std::size_t>(stock)] = 0;
        const int16_t lap = s.Zgridfcncodestockorlapptr(arrayindex, false);
        if (lap != 0) line().dfinputs[static_cast<std::size_t>(lap)] = 0;
        s.rowentryline = line();
        s.rowentryindex = arrayindex;
        skipfailure([&] { s.zgridfcnfunctioninputsgetmodifyandcompute(arrayindex, true); });
        return Rowstep::finish;
    }
    return Rowstep::next;
}

}  // namespace detailing
