/*
 * Takes one bar list printout from its lines to the end of its document. run wraps mainflow, which
 * filters the lines, takes the choices, derives page and unit settings from them and then branches
 * to a check list, a tag printout, a recut list, or the landscape or portrait bar list. Many
 * results go into app::state().printing, which later steps and the next release of a run read, so
 * the order of the assignments matters. The Exit value that mainflow returns tells run whether
 * exitfinish is still needed before exitcleanup.
 */
#include "printing/barlist/printbarlist.h"

#include <algorithm>
#include <exception>

#include "app/language/conversions.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistchoices.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"

namespace printing {

namespace {

bool portraitstyle(int16_t style) { return style == 1 || style == 2 || style == 5; }

}  // namespace

void printbarlist(std::vector<datafiles::Barline>& lines, const app::Variant& sparevalue, std::string& jobnumber,
                  std::string& releasenumber, std::string& customer, std::string& jobname,
                  std::string& materialusage, std::string& drawingnumber, std::string& sparetext1,
                  std::string& sparetext2, std::string& materialcode, std::string& grade,
                  std::vector<std::string>& releasenotes, int16_t askquestions, int16_t keepdocumentopen,
                  datafiles::Jobrecord& job, datafiles::Releaserecord& release) {
    // The object keeps references to these arguments, so it must not outlive this call.
    Barlistprintout call(lines, sparevalue, jobnumber, releasenumber, customer, jobname, materialusage,
                         drawingnumber, sparetext1, sparetext2, materialcode, grade, releasenotes, askquestions,
                         keepdocumentopen, job, release);
    call.run();
}

Barlistprintout::Barlistprintout(std::vector<datafiles::Barline>& lines, const app::Variant& sparevalue,
                                 std::string& jobnumber, std::string& releasenumber, std::string& customer,
                                 std::string& jobname, std::string& materialusage, std::string& drawingnumber,
                                 std::string& sparetext1, std::string& sparetext2, std::string& materialcode,
                                 std::string& grade, std::vector<std::string>& releasenotes, int16_t askquestions,
                                 int16_t keepdocumentopen, datafiles::Jobrecord& job,
                                 datafiles::Releaserecord& release)
    : argumentlines(lines),
      sparevalue(sparevalue),
      jobnumber(jobnumber),
      releasenumber(releasenumber),
      customer(customer),
      jobname(jobname),
      materialusage(materialusage),
      drawingnumber(drawingnumber),
      sparetext1(sparetext1),
      sparetext2(sparetext2),
      materialcode(materialcode),
      grade(grade),
      releasenotes(releasenotes),
      askquestions(askquestions != 0),
      keepdocumentopen(keepdocumentopen != 0),
      job(job),
      release(release) {}

// Gives false until mainflow has copied blunitpricing into elevenpoint, so it can't be used to
// decide anything before the choices are in.
bool Barlistprintout::unitpricingrun() const { return app::state().printing.elevenpoint; }

bool Barlistprintout::anyschedule() const {
    const app::PrintingState& p = app::state().printing;
    return p.bldotschedule || p.blbendschedule;
}

// Both exits end in exitcleanup, while an exception from either step goes to abandon instead; a
// Printoutstopped passes an empty reason because the message has already been shown.
void Barlistprintout::run() {
    app::PrintingState& p = app::state().printing;
    app::SettingsState& settings = app::state().settings;
    scrapsaved_ = settings.scrappercent;
    opt037onentry = settings.opt037;
    // A schedule leaves barliststyle at -1, so zero and negative values fall back to style 1.
    chosenstyle = p.barliststyle > 0 ? p.barliststyle : 1;
    try {
        if (mainflow() == Exit::finish) exitfinish();
        exitcleanup();
    } catch (const Printoutstopped&) {
        abandon("");
    } catch (const std::exception& e) {
        abandon(e.what());
    }
    // The job's scrap percentage served this printout only.
    settings.scrappercent = scrapsaved_;
}

Barlistprintout::Exit Barlistprintout::mainflow() {
    app::PrintingState& p = app::state().printing;
    app::SettingsState& settings = app::state().settings;

    app::setjobqtrflag(job);
    p.pageleftoffset = 0;
    if (settings.opt252) settings.scrappercent = app::val(job.jobscrap.text());
    p.elevenpoint = false;
    pagelength = 72;

    pickprintablelines();
    const auto nobars = [&] {
        if (askquestions) platform::msgbox("No Bars For Printout", platform::vbOKOnly, "Barlisting Printout");
        return Exit::finish;
    };
    if (lines.size() <= 1) return nobars();

    // Later releases of a run ask nothing either, so askquestions alone would give them piece
    // counts and the first release none. Testing everyreleaserun as well keeps all the releases of
    // one run alike.
    piececounts = (!askquestions && !p.everyreleaserun) || settings.sortopt09;
    if (piececounts)
        for (std::size_t i = 1; i < lines.size(); ++i)
            lines[i].qty = static_cast<int32_t>(app::roundhalfeven(bending::linepiececount(lines[i])));

    if (askquestions) {
        setchoicedefaults();
        showbarlistchoices();
        // blcancelled stays set on this way out, which is how printbarlistforeveryrelease learns
        // to stop.
        if (p.blcancelled) return Exit::finish;
    }
    if (p.blstyle >= 1 && p.blstyle <= 5) chosenstyle = p.blstyle;

    // Changes the copies in lines, not the caller's argumentlines; a line without a positive cut
    // length keeps its tag length.
    if (settings.opt546 && p.blcutlengths)
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].cutlen > 0) lines[i].taglen = lines[i].cutlen;

    p.elevenpoint = p.blunitpricing != 0;
    p.style5leftoffset = chosenstyle == 5 && !anyschedule() ? 2.5 : 0;
    p.style1option157 = settings.opt157 && chosenstyle == 1;
    p.pagenumber = 0;
    p.toprows = 13;
    p.barliststyle = chosenstyle;
    // Unit pricing wins over a schedule: the page gets 65 rows and toprows stays 13.
    if (unitpricingrun()) {
        pagelength = 65;
    } else if (anyschedule()) {
        p.toprows = 5;
        pagelength = p.blpagelength;
    }
    p.dotschedule = p.bldotschedule != 0;
    p.bendschedule = p.blbendschedule != 0;

    // Of a run of lines with one mark only the last keeps its bend type.
    if (p.bendschedule)
        for (std::size_t i = 2; i < lines.size(); ++i)
            if (!lines[i].mark.isblank() && app::sametext(lines[i].mark, lines[i - 1].mark))
                lines[i - 1].typ = "";

    if (anyschedule()) {
        // With -1 the style tests below all fail, so a schedule gets letter paper and takes the
        // portrait passes. chosenstyle still holds the real style.
        p.barliststyle = -1;
        if (p.bendschedule) askbendscheduleheading();
    }
    // Has to follow the style assignments, since unitsetup reads barliststyle to decide whether
    // the weight unit is shown.
    unitsetup();

    bool bent = false, straight = false, other = false;
    bending::countmaterialitems(lines, bent, straight, other);
    if ((p.bendschedule && !bent) || (!bent && !straight && !other)) return nobars();

    if (askquestions) {
        prepareprinterdialog();
        if (const std::string title = tagprintouttitle(); !title.empty()) p.printtitle = title;
        if (unitpricingrun()) askunitpricing();
        setbarlistdate();
    }
    if (unitpricingrun() && !askcompletejob()) return Exit::finish;

    if (p.blchecklist) {
        // argumentlines also holds the lines pickprintablelines left out, so the check list can
        // cover them.
        const bool all = askzeroquantity();
        printchecklist(all ? argumentlines : lines, askquestions, releasenumber);
        // In a run over every release the choice stays on, because the later releases ask nothing
        // and would otherwise print bar lists.
        if (!p.everyreleaserun) p.blchecklist = 0;
        return Exit::cleanup;
    }

    if (askquestions) {
        showprinterdialog();
        if (p.printcancelled) {
            p.blcancelled = -1;
            return Exit::finish;
        }
    }

    platform::Printer& surface = printsurface();
    keepprintsettings(true);
    // copies is what the program itself must repeat. For 3 copies, a printer that reports 3 after
    // printsetup brings it back to 1; one that still reports 1 leaves it at 3, and the body is
    // produced three times.
    copies = settings.printpreview ? 1 : (p.printcopies < 1 ? 1 : p.printcopies);
    if (copies > 1) {
        printsetup(copies);
        if (surface.Copies() >= copies) copies = 1;
    }
    if (tagprintout() != Tagprintout::none) {
        runtagprintout();
        return Exit::cleanup;
    }

    asktitle();

    applydeviceoption();
    // Comes after the page lengths set above, so legal paper's 102 rows replace them.
    if (settings.opt299 && portraitstyle(p.barliststyle)) {
        setlegalpaper();
        pagelength = 102;
    } else {
        setletterpaper();
    }

    p.layout2 = settings.opt288 == 2 && portraitstyle(p.barliststyle) && !anyschedule() && !unitpricingrun();

    const bool landscape = p.blunionrecutlist || (p.barliststyle == 4 && !unitpricingrun());
    surface.setOrientation(landscape ? platform::orientLandscape : platform::orientPortrait);
    surface.setMarginLeft(0);
    surface.setMarginTop(0);
    surface.setMarginRight(0);
    surface.setMarginBottom(0);

    if (p.blunionrecutlist) {
        // The recut list ends and shows its own document.
        printrecutlist(lines, *this);
        return Exit::cleanup;
    }

    asknoteline();
    asktagid();

    const bool both = p.bllengthsboth && !unitpricingrun();
    for (pass = 1; pass <= (both ? 2 : 1); ++pass) {
        // Pass 1 prints inches and pounds, pass 2 metric. unitsetup must run again after this, as
        // the conversions depend on both options.
        if (both) p.blprintopt1 = p.blprintopt2 = pass == 1 ? -1 : 0;
        unitsetup();
        askeighths();
        askvarymessages();
        if (p.barliststyle == 4 && !unitpricingrun())
            landscapecopies();
        else
            portraitpasses();
    }
    // The landscape list skips exitfinish; the portrait passes still need it to end the document.
    return p.barliststyle == 4 && !unitpricingrun() ? Exit::cleanup : Exit::finish;
}

void Barlistprintout::pickprintablelines() {
    const app::PrintingState& p = app::state().printing;
    // Room for every line at once: the list grown by doubling would touch
    // about twice its size in fresh memory, a cost a new process feels.
    lines.reserve(std::max<std::size_t>(argumentlines.size(), 1));
    lines.assign(1, datafiles::Barline{});
    zeroquantity = false;
    // Styles 2 and 5 may print mesh and accessories before the rebar.
    const bool othersfirst = (p.barliststyle == 2 || p.barliststyle == 5) && app::state().settings.opt271;
    // Round 0 takes all the lines in their own order. Otherwise round 1 takes those where
    // linematerialindex gives 0 and round 2 those where it gives 1, each group keeping its order.
    for (int round = othersfirst ? 1 : 0; round <= (othersfirst ? 2 : 0); ++round) {
        for (std::size_t i = 1; i < argumentlines.size(); ++i) {
            const datafiles::Barline& line = argumentlines[i];
            // Tested before the filter, so a sized line that won't print counts too; round 2 would
            // only repeat the check.
            if (round <= 1 && !line.szgr.isblank() && bending::linepiececount(line) == 0) zeroquantity = true;
            if (!isaccessoryormaterialline(line)) continue;
            if (round != 0 && app::linematerialindex(line) != (round == 2)) continue;
            lines.push_back(line);
        }
    }
}

// Lengths and weights convert independently, each when its print option differs from the job's own
// unit. An imperial job printed in metric turns 100 pounds into 45.36 KG; a metric job printed in
// pounds turns 100 kilograms into 220.46 LB.
void Barlistprintout::unitsetup() {
    app::PrintingState& p = app::state().printing;
    const bool imperialjob = app::state().core.lengthimperial;
    const bool inches = p.blprintopt1 != 0;
    const bool pounds = p.blprintopt2 != 0;
    p.convertlengths = inches != imperialjob;
    p.convertweights = pounds != imperialjob;
    p.weightfactor = !p.convertweights ? 1.0 : imperialjob ? 0.4536 : 2.2046;
    p.weightunit = pounds ? "LB" : "KG";
    // Only the unit text goes; the weight factor stays in force. A schedule's -1 is below 4 and is
    // included.
    if (p.barliststyle < 4 && (app::state().settings.opt134 || p.blhideweights)) p.weightunit.clear();
}

}  // namespace printing
