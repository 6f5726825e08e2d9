// Row entry of the bend-type cell: a type chosen from the bend-type sheet
// ("?"), the two-digit shortcuts of the S and T types, "." for the type of
// the line above, which lengths stay, the warning before a type with bend
// dimensions is replaced, and the dimensions erased for the new type.
#include <string>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/bars/bendtypesheet.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsettings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/linedims.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";

// 51 to 59, 510 to 512 and 519 are S types; 61 to 69, 610 to 612 and 617
// to 627 are T types: the leading 5 or 6 becomes the letter.
std::string shortcuttype(const std::string& typ) {
    const int16_t n = app::isinteger16(functioncodes::uptolastdigit(typ));
    const bool s = (n >= 51 && n <= 59) || (n >= 510 && n <= 512) || n == 519;
    const bool t = (n >= 61 && n <= 69) || (n >= 610 && n <= 612) || (n >= 617 && n <= 627);
    if (!s && !t) return typ;
    return (s ? "S" : "T") + typ.substr(1);
}

}  // namespace

Rowstep RowEdit::bendtypeentry() {
    const auto& st = app::state();
    auto& l = line();

    if (app::sametext(l.typ.text(), "?")) {
        s.leavinglinebusy = true;
        l.typ = "";
        cad::chosenbendtype().clear();
        skipfailure([&] { cad::showbendtypesheet(); });
        if (app::isblank(cad::chosenbendtype())) return Rowstep::tail;
        l.typ = cad::chosenbendtype();
    }

    if (app::sametext(l.typ.text(), "FB") && st.settings.opt337) {
        l.taglenentered = 1;
        l.cutlenentered = 1;
    } else {
        s.markcheckpending = true;
        if (st.settings.opt181 && l.taglen != 0) {
            l.taglenentered = 1;
        } else {
            l.taglen = 0;
            l.taglenentered = 0;
        }
        l.cutlen = 0;
        l.cutlenentered = 0;
    }

    skipfailure([&] { l.typ = shortcuttype(app::trimnulls(l.typ.raw())); });

    if (app::sametext(l.typ.text(), ".") && arrayindex >= 2)
        l.typ = s.barlist()[static_cast<std::size_t>(arrayindex - 1)].typ;

    const bool warn = !st.core.modeestimating && cad::cadsettings().cadopt098 && arrayindex > 1 &&
                      arrayindex < s.lastline() && !app::isblank(typbefore) &&
                      !app::sametext(typbefore, l.typ.text()) && tools::hasanydims(l);
    if (warn) {
        app::soundalert();
        const std::string title = "Warning: You are about to change this bend type from " + app::trimnulls(typbefore) +
                                  " to " + app::trimnulls(l.typ.raw());
        const int answer =
            platform::msgbox(title + crlf + crlf +
                                 "Careful: If you answer Yes, the bend type will be changed and bend dimensions erased!",
                             platform::vbYesNo + platform::vbCritical + platform::vbDefaultButton2, title);
        if (answer != platform::vbYes) {
            line().typ = typbefore;
            app::waitseconds(0.2f);
            skipfailure([&] { s.linetogridrow(arrayindex); });
            app::waitseconds(0.2f);
            return Rowstep::tail;
        }
    }

    for (int i = 1; i <= 12; ++i) line().dim[static_cast<std::size_t>(i)] = 0;
    skipfailure([&] { line().typ = app::cleanfilename(line().typ.raw()); });
    return Rowstep::next;
}

}  // namespace detailing
