// The printouts the bar list printout runs instead of the bar list when
// its choices ask for them: the master bundle check list (landscape), the
// load list (for a control code, or of the recently printed tags, whose
// tag-number list then goes to the job tracker) and the shop listing by
// bar type. Each prints a document of its own; a previewed one is shown.
#include "app/state/state.h"
#include "app/language/text.h"
#include "exchange/tagnumberslist.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/shoplists/bundlechecklist.h"
#include "printing/core/fvsp.h"
#include "printing/shoplists/loadlist.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printprimitives.h"
#include "printing/shoplists/shoplisting.h"

namespace printing {

Barlistprintout::Tagprintout Barlistprintout::tagprintout() const {
    const app::PrintingState& p = app::state().printing;
    if (p.bundlechecklistchoice && !p.loadlistchoice) return Tagprintout::bundlechecklist;
    if (p.bundlechecklistchoice && p.loadlistchoice) return Tagprintout::loadlistforcode;
    if (p.loadlistchoice) return Tagprintout::loadlist;
    if (p.shoplistingchoice) return Tagprintout::shoplisting;
    return Tagprintout::none;
}

std::string Barlistprintout::tagprintouttitle() const {
    const std::string code = app::state().printing.bundlecontrolcode;
    switch (tagprintout()) {
        case Tagprintout::bundlechecklist: return "Master Bundle Check List Printout for control code " + code;
        case Tagprintout::loadlistforcode: return "Load List Printout for control code " + code;
        case Tagprintout::loadlist: return "Load List Printout";
        default: return "";
    }
}

void Barlistprintout::runtagprintout() {
    app::PrintingState& p = app::state().printing;
    platform::Printer& surface = printsurface();
    const Tagprintout which = tagprintout();
    if (const std::string title = tagprintouttitle(); !title.empty()) p.printtitle = title;
    platform::skipfailure([&] { applydeviceoption(); });
    setletterpaper();
    const bool landscape = which == Tagprintout::bundlechecklist;
    surface.setOrientation(landscape ? platform::orientLandscape : platform::orientPortrait);

    bool printed = false;
    switch (which) {
        case Tagprintout::bundlechecklist: printed = bundlechecklist(lines, job, release); break;
        case Tagprintout::loadlistforcode: printed = printloadlistreport(lines, job, release, 0, 0); break;
        case Tagprintout::loadlist:
            printed = printloadlistreport(lines, job, release, 0, 0);
            exchange::savetagnumberslist(release.Releasenumber.text());
            break;
        case Tagprintout::shoplisting: printed = printshoplistingbytype(lines, job, release); break;
        case Tagprintout::none: break;
    }
    if (printed && app::state().settings.printpreview && !keepdocumentopen) fvsp().Show(platform::vbModal);
}

}  // namespace printing
