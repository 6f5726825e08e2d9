// The page header of the detailing list: the values every layout's header
// uses, the hand-over to the layout's own header, and the placing list's
// header (title, logo or company lines, release, date, job and material).
#include <cmath>
#include <string>

#include "app/language/arrays.h"
#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/names.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

// Sets the values the layout headers share, then hands over to one of them. The material lines
// read sactext and the company headings read headerlines, so both must be ready before the choice
// at the end.
void Detailinglistprintout::printpageheader() {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const std::string sac = st.core.currentrelease.relbiditem.raw();
    sactext = app::isblank(sac) ? "" : "SAC=" + app::trimnulls(sac);
    logocolumn = 0;
    if (p.dlportrait) {
        headercolumn = 30;
        headerwidth = 76;
        // Label lists are narrower: 36 columns without notes or 60 with them, plus the indent. An
        // indent of 4 gives 40 or 64.
        if (labellist())
            headerwidth = static_cast<int32_t>(app::roundhalfeven((p.dllabelnonotes ? 36 : 60) + p.dllabelindent));
    } else {
        headercolumn = 45;
        headerwidth = 105;
    }
    // These two layouts override the widths chosen by orientation, so the tests have to come after
    // it. The comma keeps both assignments under the if.
    if (legal()) headercolumn = 65, headerwidth = 135;
    if (tabloid()) headercolumn = 80, headerwidth = 165;
    // The headers read entries up to index 5, the 8.5x14 one with at(), which throws when the
    // entry is absent. The list is only ever lengthened here.
    if (headerlines.size() < 6) headerlines.resize(6);
    companyheader(headerlines, st.core.currentjob.companyindex);

    // The first match wins, so the order matters if a list answers to more than one test. The
    // bent-first setting counts only after the named layouts, and the placing list takes what is
    // left.
    if (cutsheet())
        printcutsheetheader();
    else if (legal())
        printlegalheader();
    else if (tabloid())
        printtabloidheader();
    else if (bendingdetails())
        printbendingdetailstitle();
    else if (labellist())
        printlabellisttitle();
    else if (varystraight())
        printvarystraighttitle();
    else if (p.dlbentfirst)
        printbentfirstheader();
    else
        printplacinglistheader();
}

void Detailinglistprintout::printplacinglistheader() {
    const app::State& st = app::state();
    const app::SettingsState& v = st.settings;
    platform::Printer& s = printsurface();
    int16_t left = 0, right = -1;

    s.setFontSize(18);
    printtextcentered(pagetitle, headerwidth / 2, 11, 18, 0);
    printfontcourier();

    // A missing or unreadable logo gives the company lines instead.
    std::string logo;
    if (logopicturedata(logo) && !logo.empty()) {
        const double width = v.opt195, height = v.opt196;
        // Centres the logo on 3.8 inches in portrait or 5.05 in landscape, at 1440 twips to the
        // inch. A portrait logo 2 inches wide runs from (3.8 - 1) * 1440 = 4032 to 6912.
        const double x = ((st.printing.dlportrait ? 3.8 : 5.05) - width / 2) * 1440;
        s.DrawPictureData(logo, x, 144, x + width * 1440, 144 + height * 1440);
    } else {
        for (std::size_t k = 1; k <= 5 && k < headerlines.size(); ++k)
            dlprintxy(headerlines[k], headercolumn, 1.4 * static_cast<double>(k), left);
    }

    std::string release = "Release Number " + datafiles::barlistname(releasenumbertext);
    dlprintxy(release, headerwidth, 1.4, right);
    std::string when = app::dbdatetext(platform::clock().now());
    // Without the time: the date alone, " hh:mm AM" taken off.
    if (!v.opt126 && when.size() > 9) when.resize(when.size() - 9);
    dlprintxy(when, headerwidth, 2.8, right);

    // The setting swaps the two lines, so that either the customer or the job comes first.
    std::string first = v.opt148 ? customertext : jobnametext;
    std::string second = v.opt148 ? jobnametext : customertext;
    dlprintxy(first, logocolumn, 1.4, left);
    dlprintxy(second, logocolumn, 2.8, left);
    // The weight in force is kept and put back, so just the material usage is forced to bold.
    const bool bold = s.FontBold();
    s.setFontBold(true);
    dlprintxy(materialusagetext, logocolumn, 4.2, left);
    s.setFontBold(bold);
    if (!app::isblank(dwgnotext)) {
        std::string drawing = "Drawing " + dwgnotext;
        dlprintxy(drawing, logocolumn, 5.6, left);
    }
    // Either value alone is enough to print the line, so the other part may be blank in it.
    if (!app::isblank(matcodetext) || !app::isblank(gradetext)) {
        std::string material = "Material " + app::coatingname(matcodetext) + " GR" + gradetext + "  " + sactext;
        dlprintxy(material, logocolumn, 7.0, left);
    }
    // A flag is tested rather than the text, because a list without threading may give an empty
    // text, which would otherwise be worked out again for each page.
    if (!threadingmade) {
        // The same on every page: made once a printout.
        threadingtext = tools::threadinglabortext(printlines, 1, app::ubound(printlines));
        threadingmade = true;
    }
    dlprintxy(threadingtext, logocolumn, 11.2, left);
}

}  // namespace printing
