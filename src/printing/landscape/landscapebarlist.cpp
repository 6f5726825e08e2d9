// One copy of the landscape bar list: its counting pass, the document it
// starts or continues, the drawing pass, the bend-type sheet and the
// document's end; the sections of a pass (bent bars, straight blocks,
// special-end and labour lines, mesh and accessories, notes and stamp) and
// the page start with the header, the D.O.T. block and the weight summary
// of page 1.
#include <string>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "tools/fields/linetexts.h"
#include "printing/core/printdocument.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

// A bent bar is a rebar size with a bend type filled in; a blank type means it is not bent.
bool bentrebar(const datafiles::Barline& line) {
    return app::isrebarsize(line.szgr.raw()) && !app::isblank(line.typ.raw());
}

}  // namespace

void printlandscapebarlist(const std::vector<datafiles::Barline>&, Barlistprintout& call, int16_t copies,
                           int16_t pass, const std::string& tagid, int16_t copynumber, bool suppressvarymessages) {
    // Leaves a trace of the call in the state. The line count is one less than the size because
    // lines start at index 1.
    page().barlistcalls.push_back("landscape copy" + app::strnumber(copynumber) + " of" + app::strnumber(copies) +
                                  " pass" + app::strnumber(pass) + " number" +
                                  app::strnumber(app::state().settings.opt037) + " lines" +
                                  app::strnumber(static_cast<double>(call.lines.size()) - 1));
    Landscapebarlistprintout copy(call, copies, pass, tagid, copynumber, suppressvarymessages);
    copy.print();
}

// Runs landscapepass twice, first to count pages and then to draw, so that the total is known
// before the first page is drawn. The document is opened between the two, which means a restart
// during counting leaves no half-drawn page behind.
void Landscapebarlistprintout::print() {
    app::PrintingState& p = page();
    app::SettingsState& settings = app::state().settings;
    linesoption = p.barliststyle == 4 && !p.elevenpoint && settings.opt591;
    if (settings.opt535) settings.opt077 = true;

    // The counting pass finds the page total; a straight section without
    // room starts the copy again once, with the summary alone on page 1.
    p.landscapedrawing = false;
    for (;;) {
        try {
            landscapepass();
            break;
        } catch (const Landscaperestart&) {
            // Nothing of the abandoned pass needs undoing here, as landscapepass resets its page
            // and section state when it begins.
            restarted = true;
            settings.opt077 = true;
        }
    }
    // A mesh page of its own is left out of the total, so 3 counted pages become 2. This has to
    // stand between the passes: the drawing pass neither resets nor raises totalpages.
    if (meshownpage && totalpages > 1) --totalpages;

    platform::Printer& surface = printsurface();
    const bool both = p.bllengthsboth != 0;
    if (both && pass == 2) {
        // The imperial copy left the document open.
    } else if (!p.everyreleaserun || p.firstreleaseprint) {
        surface.setPreview(settings.printpreview);
        surface.StartDoc();
        nameprintout("Bar List", p.everyreleaserun ? std::string() : call.releasenumber, call.jobnumber);
    } else {
        // In a run over several releases, the first opens the document, the later ones start on a
        // new page and the last closes it.
        surface.NewPage();
    }
    p.landscapedrawing = true;
    landscapepass();
    p.landscapedrawing = false;

    // Printed while the document is still open, so the bend types become part of it.
    call.printbendtypesforlines(p.blprintbendtypes, 1, static_cast<int32_t>(lines.size()) - 1,
                                "Bend Types in Release " + call.releasenumber + ", " +
                                    app::trimnulls(call.materialusage),
                                copies);

    // The first of the two unit copies ends with a fresh page and not with EndDoc, because the
    // second continues in the same document.
    if (both && pass == 1) {
        surface.NewPage();
    } else if (!p.everyreleaserun || p.lastreleaseprint) {
        surface.EndDoc();
        if (settings.printpreview) fvsp().Show(platform::vbModal);
    }
    keepprintsettings(false);
    // A failure to restore the cursor is ignored, since the printing is already done by then.
    platform::skipfailure([] { platform::ui().setcursor(platform::Cursor::Default); });
}

// Both passes have to break pages at the same places, so all page and section state is reset here.
// totalpages is cleared only when counting; the drawing pass needs the result.
void Landscapebarlistprintout::landscapepass() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    pagenumber = 0;
    if (!p.landscapedrawing) totalpages = 0;
    headingline = 0;
    sectionrows = 0;
    lastsizeprinted.clear();
    barrowprinted = false;
    instraightsection = inmeshsection = inclosingblocks = inspecialsection = false;
    lightbentsplit = 0;
    straightonnewpage = false;
    continued = false;
    meshownpage = false;
    p.lineonpage = 0;
    // Fills the section counts, so it must come before they are read.
    landscapeprescan();
    const int32_t bent = bentcount, straight = straightcount, special = specialcount;

    if (bent > 0) bentsection();
    if (straight > 0) straightsection();
    // Without opt145, special-end and labour lines are not held back from the bent section, and
    // this section is left out.
    if (settings.opt145 && special > 0) specialsection();
    if (othercount > 0) {
        inmeshsection = true;
        const bool nobars = straight == 0 && (!settings.opt145 || special == 0) && bentcount == 0;
        // Mesh starts a page when its rows do not fit, when no bar section has opened one, or when
        // opt078 asks for it. With 40 rows per page and 30 used, 12 mesh rows exceed the 10 left.
        if (othercount > rowsperpage - p.lineonpage || nobars || settings.opt078) {
            // Must be tested before the page start raises pagenumber: mesh on the first page does
            // not count as a page of its own.
            if (settings.opt078 && pagenumber > 0) meshownpage = true;
            landscapepagestart();
        }
        landscapemeshsection();
        if (lastnote > 0) ++p.lineonpage;
    }
    closingblocks();
}

void Landscapebarlistprintout::bentsection() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    landscapepagestart();
    lightbentsplit = 0;
    if (settings.opt393 > 0) {
        // Light bars (imperial sizes 1 to N) start on a new page: the split
        // is the last bent row printed before the first of them.
        int32_t previous = 0;
        for (int32_t i = 1; i <= lastbent; ++i) {
            const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            if (!bentrebar(line) || (settings.opt145 && tools::hasspecialendorlabor(line))) continue;
            // Sizes are compared on the imperial scale, so metric bars fall under the same limit.
            const int16_t size = app::sizeasimperial(static_cast<double>(app::barsizenumber(line.szgr.raw())));
            if (size >= 1 && size <= settings.opt393) {
                lightbentsplit = previous;
                break;
            }
            previous = i;
        }
    }
    for (int32_t i = 1; i <= lastbent; ++i) {
        const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        // Runs for each line, including those skipped just below.
        landscapelinevalues(i);
        if (settings.opt145 && tools::hasspecialendorlabor(line)) continue;
        if (!isaccessoryormaterialline(line) || !bentrebar(line)) continue;
        landscapebarrow(i);
    }
    p.lineonpage = static_cast<int16_t>(p.lineonpage + 2);
}

void Landscapebarlistprintout::specialsection() {
    app::PrintingState& p = page();
    const int32_t keptsplit = lightbentsplit;
    const bool keptstraight = instraightsection;
    // The straight flag must be down before the page start, or the bar headings would be left out.
    // It and the split are put back at the end, so the sections that follow find them as they
    // were.
    lightbentsplit = 0;
    instraightsection = false;
    lastsizeprinted.clear();
    inspecialsection = true;
    landscapepagestart();
    for (int32_t i = 1; i <= lastspecial; ++i) {
        const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        landscapelinevalues(i);
        if (!isaccessoryormaterialline(line) || !tools::hasspecialendorlabor(line)) continue;
        landscapebarrow(i);
    }
    p.lineonpage = static_cast<int16_t>(p.lineonpage + 2);
    inspecialsection = false;
    lightbentsplit = keptsplit;
    instraightsection = keptstraight;
}

void Landscapebarlistprintout::closingblocks() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    int32_t notes = settings.opt250 ? 2 : lastnote;
    // Settings line 305 at 20 promises the FAB DATE row even without notes.
    if (notes == 0 && settings.opt305 == 20 && !settings.opt576) notes = 1;
    const int32_t stamp = settings.opt071 ? 2 + receivedbylines : 0;
    if (notes <= 0 && stamp <= 0) return;
    inclosingblocks = true;
    // Reads lineonpage anew at each call, so it can be asked again after a page start. With 40
    // rows per page and 35 used, 6 rows still fit and 7 do not.
    const auto noroom = [&] { return notes + stamp > rowsperpage - p.lineonpage + 1; };
    if (pagenumber == 0) landscapepagestart();
    if (!anyother && noroom()) landscapepagestart();
    // Asked a second time because a page just started may itself be partly filled, as page 1 is by
    // the weight summary.
    if (noroom()) landscapepagestart();
    if (notes > 0 || settings.opt305 == 20) landscapenotesblock();
    landscapestamp();
}

// Begins a page in either pass; only the drawing pass asks for a new sheet. The first page needs
// none, as print() has already opened the document or moved to a new page.
void Landscapebarlistprintout::landscapepagestart() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    p.lineonpage = 0;
    if (pagenumber > 0 && p.landscapedrawing) printnewpage(pagenumber);
    ++pagenumber;
    // The overflow page takes a number of its own, so this page moves on by two.
    if (continued) {
        // The summary ran onto a page of its own.
        ++pagenumber;
        continued = false;
    }
    if (!p.landscapedrawing && pagenumber > totalpages) totalpages = pagenumber;
    landscapeheader();
    if (pagenumber == 1) {
        landscapedotblock();
        p.lineonpage = 2;
        landscapeweighttotals();
        landscapeweightsummary();
        if (settings.opt077) {
            // Page 1 keeps the summary alone and the list begins on page 2. The return is needed
            // because the inner call has already set headingline and printed any headings.
            landscapepagestart();
            return;
        }
    }
    headingline = p.lineonpage;
    // Only the bent and special sections get the bar headings here.
    if (!instraightsection && !inmeshsection && !inclosingblocks) landscapebarheadings();
}

}  // namespace printing
