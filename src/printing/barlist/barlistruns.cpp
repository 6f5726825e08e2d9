// The bar list printout's runs and documents: the landscape copies, the
// portrait passes (the counting pass of layout 2, then the drawing one),
// the portrait print with its copies, and the two ways out every run
// takes: finish (the document ended and shown) and clean-up.
#include <string>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/unitpricing.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/settings/settings.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "printing/core/printdocument.h"

namespace printing {

namespace {

using platform::skipfailure;

void setcursor(platform::Cursor cursor) {
    skipfailure([&] { platform::ui().setcursor(cursor); });
}

// A number as the release's drawing number: a blank before it unless negative.
std::string numbertext(int16_t number) { return app::strnumber(number); }

}  // namespace

// Prints the copies one after another and, outside an every-release run, then stores the style in
// the settings.
void Barlistprintout::landscapecopies() {
    app::PrintingState& p = app::state().printing;
    app::SettingsState& settings = app::state().settings;
    setcursor(platform::Cursor::Hourglass);
    platform::Printer& surface = printsurface();
    surface.setMarginLeft(0);
    surface.setMarginTop(0);
    surface.setMarginRight(0);
    surface.setMarginBottom(0);
    for (copynumber = 1; copynumber <= copies; ++copynumber) {
        // Restoring the value held on entry gives each copy the same start, whatever a previous
        // copy did to it. Zero leaves the release's drawing number as it stands.
        settings.opt037 = opt037onentry;
        if (settings.opt037 != 0) release.dwgno = numbertext(settings.opt037);
        printlandscapebarlist(lines, *this, copies, pass, tagid, copynumber, suppressvarymessages);
    }
    if (!p.everyreleaserun && settings.parmslines.size() > 28) {
        // The chosen style becomes the setting, the line keeping its length.
        std::string& line = settings.parmslines[28];
        const std::string style = numbertext(p.barliststyle);
        // The style goes in at offset 40, and replace throws if that lies past the end. For style
        // 5 the text is a blank and the digit, so a 30-character line is first padded to 42.
        if (line.size() < 40 + style.size()) line.resize(40 + style.size(), ' ');
        line.replace(40, style.size(), style);
        datafiles::saveparms();
        datafiles::initsettings();
    }
    setcursor(platform::Cursor::Default);
}

// With layout2 the whole print runs twice, first to learn the number of pages and then to draw.
// The other layouts draw straight away.
void Barlistprintout::portraitpasses() {
    app::PrintingState& p = app::state().printing;
    const bool offset = (p.barliststyle == 1 || p.barliststyle == 2) && !anyschedule() && !unitpricingrun();
    p.pageleftoffset = offset ? 10 * app::state().settings.opt547 : 0;
    if (p.layout2) {
        p.countingpass = true;
        portraitprint();
        // portraitprint restarts pagenumber for each copy, so this is the count of the last copy
        // and not the sum over the copies.
        p.pagecount = p.pagenumber;
        // The totals-only path of portraitprint does not restart the numbering itself, so it has
        // to be done before the drawing pass.
        p.pagenumber = 0;
        p.countingpass = false;
    }
    portraitprint();
}

// Opens a document or adds a page, then prints either the weight summary alone or the body for
// each copy. It does not end the document; finishdocument does.
void Barlistprintout::portraitprint() {
    app::PrintingState& p = app::state().printing;
    app::SettingsState& settings = app::state().settings;
    std::string name = app::trimnulls(specialpricingfile);
    // The price file is looked for in three steps: the special pricing file, then one named after
    // the job, then "default" when the chosen one does not exist.
    if (name.empty()) name = app::trimnulls(jobnumber);
    if (!app::fileexists(app::unitpricingfolder() + name)) name = "default";
    if (unitpricingrun()) app::initunitpricing(app::unitpricingfolder() + name, unitprices);

    setcursor(platform::Cursor::Hourglass);
    platform::Printer& surface = printsurface();
    surface.setPreview(settings.printpreview);
    // The counting pass neither opens a document nor starts a page here.
    if (!p.countingpass) {
        // The second pass of a run in both lengths continues the document that the first pass
        // opened.
        if (p.bllengthsboth && pass == 2) {
            surface.NewPage();
        } else if (anyschedule() || unitpricingrun() || !p.everyreleaserun || p.firstreleaseprint) {
            surface.setPreview(settings.printpreview);
            surface.StartDoc();
            nameprintout("Bar List", p.everyreleaserun ? std::string() : releasenumber, jobnumber);
        } else {
            surface.NewPage();
        }
    }

    // Returns ahead of the copy loop, so the totals page is printed once whatever the number of
    // copies.
    if (p.bltotalspageonly && !anyschedule() && !unitpricingrun()) {
        weightsummary();
        return;
    }
    for (copynumber = 1; copynumber <= copies; ++copynumber) {
        settings.opt037 = opt037onentry;
        p.pagenumber = 0;
        if (!anyschedule() && !unitpricingrun() && settings.opt037 != 0)
            release.dwgno = numbertext(settings.opt037);
        portraitbody();
        if (!anyschedule() && !unitpricingrun()) {
            weightsummary();
            printpagelabel();
        }
        // Bend types belong to the drawing pass of a single release. Bar lines start at index 1,
        // hence the range up to size - 1.
        if (!p.bldotschedule && !unitpricingrun() && !p.countingpass && !p.everyreleaserun)
            printbendtypesforlines(p.blprintbendtypes, 1, static_cast<int32_t>(lines.size()) - 1,
                                   "Bend Types in Release " + releasenumber + ", " + materialusage, copies, 0, 0);
    }
}

// Closes the document unless more is to be added: keepdocumentopen holds it for the caller, and an
// every-release run holds it until its last release. Schedules and unit price runs do not wait for
// that last release.
void Barlistprintout::finishdocument() {
    const app::PrintingState& p = app::state().printing;
    if (keepdocumentopen) return;
    if (!anyschedule() && !unitpricingrun() && p.everyreleaserun && !p.lastreleaseprint) return;
    platform::Printer& surface = printsurface();
    // With no document of its own the preview shows an empty page, never
    // the pages of an earlier printout.
    if (!surface.documentopen() && app::state().settings.printpreview) {
        surface.setPreview(true);
        surface.StartDoc();
    }
    // The document is ended before the preview opens; the modal form then holds the run until it
    // is closed.
    surface.EndDoc();
    if (app::state().settings.printpreview) fvsp().Show(platform::vbModal);
}

void Barlistprintout::exitfinish() {
    finishdocument();
    keepprintsettings(false);
    setcursor(platform::Cursor::Default);
}

// Leaves the one unused entry at index 0, so loops over the bar lines from 1 find nothing. A
// negative style is replaced by chosenstyle; any other is kept.
void Barlistprintout::exitcleanup() {
    lines.assign(1, datafiles::Barline{});
    app::PrintingState& p = app::state().printing;
    if (p.barliststyle < 0) p.barliststyle = chosenstyle;
}

// The way out after a failure. Each risky step has its own skipfailure block, so that one failing
// does not keep the later ones from running.
void Barlistprintout::abandon(const std::string& reason) {
    app::PrintingState& p = app::state().printing;
    // The failure may have come in the middle of the counting pass, where portraitpasses no longer
    // gets to clear this flag.
    p.countingpass = false;
    skipfailure([] {
        platform::Printer& surface = printsurface();
        // Ended unshown: a half-built document is neither previewed nor printed.
        surface.setPreview(true);
        surface.EndDoc();
    });
    skipfailure([] { keepprintsettings(false); });
    lines.assign(1, datafiles::Barline{});
    if (p.barliststyle < 0) p.barliststyle = chosenstyle;
    setcursor(platform::Cursor::Default);
    // An empty reason ends the run without a message. The box comes last, when lines, style and
    // cursor are already back in order.
    if (reason.empty()) return;
    skipfailure([&] {
        platform::msgbox("The bar list could not be printed: " + reason, platform::vbExclamation,
                         "Barlisting Printout");
    });
}

}  // namespace printing
