// The detailing list printout's driver: the working copy, the presets and
// choices, settings line 32, the unit factors, the printer dialog, the
// document and its orientation, then the lines and totals in the order of
// the list kind.
#include "printing/detailinglist/detailinglist.h"

#include <exception>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailingchoices.h"
#include "printing/core/fvsp.h"
#include "printing/detailinglist/placementlists.h"
#include "printing/core/printchoices.h"
#include "printing/core/printdocument.h"
#include "printing/core/printerdialog.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"

namespace printing {

// One call prints one detailing list: the printout object is built on the caller's arguments, and
// run() takes it through its steps. The steps return nothing and pass their results on in the
// object's members and in app::state().printing, so each depends on what earlier ones left there.
// The questions about the list kind, such as legal() or cutsheet(), read the state afresh at each
// call and so follow the presets and the choices dialog. A step ends the run early by setting
// stopprinting or finished.
void darlstsu(std::vector<datafiles::Barline>& lines, const app::Variant&, std::string& jobnumber,
              std::string& releasenumber, std::string& customer, std::string& jobname, std::string& materialusage,
              std::string& drawingnumber, std::string&, std::string&, std::string& materialcode, std::string& grade,
              int16_t tfbendingdetailsnoask) {
    Detailinglistprintout printout(lines, jobnumber, releasenumber, customer, jobname, materialusage, drawingnumber,
                                   materialcode, grade, tfbendingdetailsnoask);
    printout.run();
}

// Lines and texts are held by reference, so the caller's objects must outlive the printout. The
// flag becomes a bool, so -1 and 1 both count as set.
Detailinglistprintout::Detailinglistprintout(std::vector<datafiles::Barline>& screenlines, std::string& jobnumbertext,
                                             std::string& releasenumbertext, std::string& customertext,
                                             std::string& jobnametext, std::string& materialusagetext,
                                             std::string& dwgnotext, std::string& matcodetext, std::string& gradetext,
                                             int16_t tfbendingdetailsnoask)
    : screenlines(screenlines),
      jobnumbertext(jobnumbertext),
      releasenumbertext(releasenumbertext),
      customertext(customertext),
      jobnametext(jobnametext),
      materialusagetext(materialusagetext),
      dwgnotext(dwgnotext),
      matcodetext(matcodetext),
      gradetext(gradetext),
      tfbendingdetailsnoask(tfbendingdetailsnoask != 0) {}

bool Detailinglistprintout::bendingdetails() const { return app::state().printing.detbendingdetails != 0; }
bool Detailinglistprintout::labellist() const { return app::state().printing.detlabellist != 0; }
bool Detailinglistprintout::varystraight() const { return app::state().printing.detvarystraight != 0; }
bool Detailinglistprintout::cutsheet() const { return app::state().settings.detcutsheet; }
bool Detailinglistprintout::tabloid() const { return app::state().settings.det11x17; }
bool Detailinglistprintout::legal() const { return app::state().settings.det85x14; }
bool Detailinglistprintout::landscapeplacing() const { return app::state().settings.detlandscape; }
bool Detailinglistprintout::pagetitlekinds() const { return bendingdetails() || labellist() || varystraight(); }
// The layout left over when no other is chosen; it has no flag of its own, so a new layout must be
// excluded here too.
bool Detailinglistprintout::portraitplacing() const {
    return !pagetitlekinds() && !cutsheet() && !tabloid() && !legal() && !landscapeplacing();
}

// What a step did before it threw stays done, including any flag it set. Steps also call this for
// their own parts, so that one failing part does not cost the rest of the step.
void Detailinglistprintout::runstep(void (Detailinglistprintout::*step)()) {
    try {
        (this->*step)();
    } catch (...) {
        // A failing step is skipped and the printout goes on, as it always has.
    }
}

void Detailinglistprintout::run() {
    // The guard's destructor calls endstep() on every way out of run(). An exception leaving a
    // destructor would end the program, so endstep() must catch its own.
    struct Endguard {
        Detailinglistprintout& printout;
        ~Endguard() { printout.endstep(); }
    } guard{*this};
    // The end step puts back the print settings as they were before the
    // printout, also when it stops before the printer dialog.
    runstep(&Detailinglistprintout::keepsettingsonentry);

    using D = Detailinglistprintout;
    // The order carries dependencies: copylines fills detlines before presetchoices counts it,
    // resetmodulestate clears the unit values before unitfactors sets them, unitfactors needs the
    // units chosen in the dialog, and firstrow needs dlbentfirst from bentfirstmode.
    static constexpr void (D::*steps[])() = {
        &D::clearcolumnflags, &D::copylines,         &D::sortaccumulatestep,   &D::resetmodulestate,
        &D::presetchoices,    &D::showchoices,       &D::keeplayout,           &D::unitfactors,
        &D::opentextcopy,     &D::prepareprinterdialog, &D::showprinter,       &D::keepsettings,
        &D::resolvecutsheetoptions, &D::setorientation, &D::bentfirstmode,     &D::questions,
        &D::startdocument,    &D::pagegeometry,      &D::selectprintlines,     &D::firstrow,
        &D::totalsfirst,      &D::totalsonly,        &D::pageonetotals,        &D::printbody,
        &D::totalsafter,
    };
    for (auto step : steps) {
        // The flags are looked at before each step, so the step that sets one still runs to its
        // own end.
        if (stopprinting || finished) break;
        runstep(step);
    }
}

void Detailinglistprintout::keepsettingsonentry() {
    keepprintsettings(true);
    // Set only after the call has returned; if keeping the settings throws, the flag stays false.
    printsettingskept = true;
}

void Detailinglistprintout::clearcolumnflags() {
    app::PrintingState& p = app::state().printing;
    p.dlprintshapes = p.dlprintrelfield = p.dlprintlineweight = 0;
}

void Detailinglistprintout::copylines() {
    detlines = screenlines;
    // An empty list still gets its unused element 0, so that the size less one gives 0 lines in
    // presetchoices and not -1.
    if (detlines.empty()) detlines.resize(1);
    for (std::size_t i = 1; i < detlines.size(); ++i) {
        // A zero quantity or multiplier counts as 1 in the working copy; the screen's line keeps
        // its zero.
        if (detlines[i].req == 0) detlines[i].req = 1;
        if (detlines[i].times == 0) detlines[i].times = 1;
    }
}

void Detailinglistprintout::sortaccumulatestep() {
    if (app::state().settings.opt550) sortaccumulateranges();
}

// These values live in the application state and outlast a printout, so whatever the last one left
// must be cleared. The weight table has a runstep of its own: if it fails, the values after it are
// still reset.
void Detailinglistprintout::resetmodulestate() {
    app::PrintingState& p = app::state().printing;
    p.dllabelindent = 0;
    p.dlleftoffset = 0;
    runstep(&Detailinglistprintout::resetweighttable);
    p.dlportrait = 0;
    p.dlpagenumber = 0;
    p.dlrowcount = 0;
    p.dlrow = 0;
    p.dlconvertunits = 0;
    p.dlpagestarted = 0;
    p.dllastline = 0;
    p.dlweightfactor = 0;
    p.dlrightcolumn = 0;
    p.dlvaryblock = 1;
}

void Detailinglistprintout::presetchoices() {
    detailingchoicedefaults(static_cast<int32_t>(detlines.size()) - 1);
}

void Detailinglistprintout::showchoices() {
    // Without the question the presets stand as the choices.
    if (tfbendingdetailsnoask) return;
    showdetailingchoices();
    app::PrintingState& p = app::state().printing;
    if (p.detcancelled) {
        p.detcancelled = -1;
        stopprinting = true;
    }
}

void Detailinglistprintout::keeplayout() { keepdetailinglayout(); }

// The factor turns the job's weight unit into the printed one. An imperial job printed in metric
// lengths gets dlconvertunits -1 and 0.4536 (pounds to kilograms); a metric job printed in
// imperial gets 2.2046. On the 8.5x14 sheet only the weight factor is replaced: an imperial job
// with imperial lengths and kilograms chosen keeps dlconvertunits 0 but gets 0.4536.
void Detailinglistprintout::unitfactors() {
    app::PrintingState& p = app::state().printing;
    const bool imperialjob = app::state().core.lengthimperial;
    const double otherfactor = imperialjob ? 0.4536 : 2.2046;
    if ((p.detlengthsimperial != 0) != imperialjob) {
        p.dlconvertunits = -1;
        p.dlweightfactor = otherfactor;
    } else {
        p.dlconvertunits = 0;
        p.dlweightfactor = 1.0;
    }
    // The 8.5x14 sheet has a weight choice of its own.
    if (legal()) p.dlweightfactor = (p.detweightslbs != 0) == imperialjob ? 1.0 : otherfactor;
}

void Detailinglistprintout::opentextcopy() {
    if (!app::state().settings.opt030) return;
    detlistopen = true;
    detlisttext.clear();
}

void Detailinglistprintout::prepareprinterdialog() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    p.dialogprintername = printsurface().PrinterName();
    p.dialogshoworientation = false;
    p.dialogshowcopies = true;
    // Cleared so that a cancel left from an earlier printout does not stop this one in
    // showprinter.
    p.printcancelled = false;
    p.printcopies = v.opt175;
    p.printtitle = "Detailing List";
    p.dialogshowfont = true;
    p.dialogfontline = portraitplacing() ? printedfontline(v.detfontname, v.detfontsize, 7.2)
                                         : dialogfontlinefor(app::trimnulls(v.barlistfontname), v.barlistfontsize);
}

void Detailinglistprintout::showprinter() {
    // A run without questions skips the printer dialog too, unless bend pictures are wanted.
    if (tfbendingdetailsnoask && !app::state().printing.detbendpictures) return;
    showprinterdialog();
    if (app::state().printing.printcancelled) stopprinting = true;
}

void Detailinglistprintout::keepsettings() {
    keepprintsettings(true);
    printsettingskept = true;
    // The copies are read from the state after showprinter has run, not from the preset.
    printsetup(app::state().printing.printcopies);
}

void Detailinglistprintout::setorientation() {
    // Label lists, varying straight bars lists and the plain placing list are left as portrait.
    const bool landscape = tabloid() || legal() || landscapeplacing() || cutsheet() || bendingdetails();
    app::state().printing.dlportrait = landscape ? 0 : -1;
    printsurface().setOrientation(landscape ? platform::orientLandscape : platform::orientPortrait);
}

void Detailinglistprintout::bentfirstmode() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    // Option 302 has two meanings: with the landscape layout it gives the bent-first list, with
    // any other the tag pages. The two are never on together.
    p.dlbentfirst = v.opt302 && v.detlandscape ? -1 : 0;
    tagpages = v.opt302 && !v.detlandscape;
}

void Detailinglistprintout::questions() {
    if (pagetitlekinds()) {
        // These kinds have no totals page, so the choice is dropped before anything later reads
        // it.
        app::state().printing.dettotalspage = 0;
        askkindquestions();
    } else {
        askplacementquestions();
    }
}

void Detailinglistprintout::startdocument() {
    platform::Printer& surface = printsurface();
    printenddoc();
    if (legal())
        setlegalpaper();
    else if (tabloid())
        settabloidpaper();
    else
        printstartdoc();
    surface.setMarginTop(0);
    surface.setMarginRight(0);
    surface.setMarginBottom(0);
    surface.setMarginLeft(0);
    surface.setPreview(app::state().settings.printpreview);
    // Paper, margins and preview are set before the document starts, so that its first page
    // already has them.
    surface.StartDoc();
    nameprintout("Detailing List");
    // Read back from the surface, replacing the value of setorientation, so that the rows are
    // ruled for the orientation the document really has.
    app::state().printing.dlportrait = surface.Orientation() == platform::orientPortrait ? -1 : 0;
}

// The first match wins. The bent-first list must be tested first, as it is also a landscape
// placing list and would otherwise start at row 13. Rows are 180 twips high, so row 13 stands at
// 2340 twips.
void Detailinglistprintout::firstrow() {
    app::PrintingState& p = app::state().printing;
    p.dlpagenumber = 0;
    if (p.dlbentfirst)
        p.dlrow = 23;
    else if (pagetitlekinds())
        p.dlrow = 4;
    else if (legal())
        p.dlrow = 11;
    else if (cutsheet() || tabloid())
        p.dlrow = 7;
    else
        p.dlrow = 13;
}

void Detailinglistprintout::totalsfirst() {
    // A cut sheet with option 39 has its totals on a page before the lines; totalsafter leaves out
    // the same case, so they are not printed twice.
    if (app::state().printing.dettotalspageonly || !cutsheet() || !app::state().settings.opt039) return;
    runstep(&Detailinglistprintout::computetotals);
    runstep(&Detailinglistprintout::printtotalsoutput);
    runstep(&Detailinglistprintout::pageend);
}

void Detailinglistprintout::totalsonly() {
    if (!app::state().printing.dettotalspageonly) return;
    runstep(&Detailinglistprintout::computetotals);
    runstep(&Detailinglistprintout::printtotalsoutput);
    // Keeps printbody and totalsafter from running, even if the totals failed.
    finished = true;
}

void Detailinglistprintout::pageonetotals() {
    const app::PrintingState& p = app::state().printing;
    hideweights = app::state().settings.dethideweights;
    // The bent-first list goes without the chart even when a totals page was chosen.
    nototalschart = !p.dettotalspage || p.dlbentfirst;
    askpageonetotals();
}

void Detailinglistprintout::printbody() {
    if (tagpages) {
        runstep(&Detailinglistprintout::printtagpages);
        // Set even when the tag pages failed, since runstep swallows the error; the list's lines
        // are not printed in their place.
        finished = true;
        return;
    }
    lineloop();
}

void Detailinglistprintout::totalsafter() {
    if (!pagetitlekinds() && !(cutsheet() && app::state().settings.opt039)) {
        runstep(&Detailinglistprintout::computetotals);
        runstep(&Detailinglistprintout::printtotalsoutput);
    }
    // Outside the test, so it is also reached by the kinds that print no totals here.
    runstep(&Detailinglistprintout::printlastpagenumber);
}

}  // namespace printing
