// The bar list printout's choices and questions: the defaults its choices
// dialog starts from, each question with its texts and the condition it is
// asked under, and the gathering of a whole job's lines for the complete-
// job unit price report. An input box closed with Cancel answers "".
#include <algorithm>
#include <cmath>

#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/varygroups.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/core/barlistsort.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printchoices.h"
#include "printing/core/printerdialog.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/ffields.h"

namespace printing {

namespace {

// Makes No the default button, so pressing Enter at these questions does not turn the option on.
constexpr int yesnonodefault = platform::vbYesNo + platform::vbDefaultButton2;

std::string today() { return app::datevaluetext8(std::floor(platform::clock().now())); }

}  // namespace

void Barlistprintout::setchoicedefaults() {
    const app::PrintingState& p = app::state().printing;
    barlistchoicedefaults(p.barliststyle, releasenumber, p.everyreleaserun);
}

// pageheader reads the answer: No leaves the bend schedule with its title only, without release,
// customer, job and usage.
void Barlistprintout::askbendscheduleheading() {
    bendscheduleheading =
        platform::msgbox("Print Heading for this Bend Schedule", yesnonodefault, "Bend Schedule Heading") ==
        platform::vbYes;
}

// The answers are kept as typed, freight and tax included. An empty shipment number, which Cancel
// also gives, means no filter when mainsection picks the lines.
void Barlistprintout::askunitpricing() {
    const std::string caption = "Unit Pricing List";
    shipmentfilter = platform::inputbox(
        tools::ffieldcaption("Enter Shipment Number to match F Field (empty=all lines)"), caption, "");
    freight = platform::inputbox("Enter Freight Price per Ton", caption, "");
    tax = platform::inputbox("Enter Tax, example: 15% VAT", caption, "");
    // Asks until the name is blank or names a file in the unit pricing folder, so a name that
    // survives the loop existed when it was entered. Cancel counts as blank and ends the loop.
    for (;;) {
        specialpricingfile = platform::inputbox(
            "Enter Special Pricing File name (or leave empty)\r\nExamples:  CASH  CONTRACT  GROUP1", caption, "");
        if (app::isblank(specialpricingfile)) break;
        if (app::fileexists(app::unitpricingfolder() + app::trimnulls(specialpricingfile))) break;
        app::soundalert();
        platform::msgbox(specialpricingfile + ": Special Pricing File NOT FOUND", platform::vbOKOnly, "");
    }
}

// The date is today's unless a style 4 list outside unit pricing has setting 266 on; then today's
// date is only the suggestion.
void Barlistprintout::setbarlistdate() {
    app::PrintingState& p = app::state().printing;
    p.barlistdate = today();
    if (p.barliststyle == 4 && !unitpricingrun() && app::state().settings.opt266) {
        p.barlistdate = platform::inputbox("Enter Landscape Barlist Date", "Landscape Bar List", p.barlistdate);
        // A text that is no date leaves no date.
        if (!app::isblank(p.barlistdate)) p.barlistdate = app::datetext8(p.barlistdate);
    }
}

// Declining the report gives true and leaves the lines alone. False comes back only for an
// unusable date, and by then completejob is set and the lines are emptied, so the caller must not
// go on with the old list.
bool Barlistprintout::askcompletejob() {
    if (platform::msgbox("Unit Price Report for the Complete Job", yesnonodefault, "") != platform::vbYes)
        return true;
    completejob = true;
    // The list counts from 1, so an empty list still holds its placeholder at index 0.
    lines.assign(1, datafiles::Barline{});
    std::string start = platform::inputbox("Enter Starting tag Date", "", "ALL");
    // Only a date is converted, so that "ALL" stays as typed for the comparison below. Cancel
    // gives an empty text, which is neither, and the date check after the next question ends the
    // report.
    if (app::isdate(start)) start = app::datetext8(start);
    std::string end;
    const bool alldates = app::sametext(start, "ALL");
    if (alldates) {
        tagdateheading = "For All Tag Dates";
    } else {
        end = app::datetext8(platform::inputbox("Enter Ending Tag Date", "", today()));
        if (!app::isdate(start) || !app::isdate(end)) return false;
        // sectiontitle takes this wording apart to build the page title, so the two must change
        // together.
        tagdateheading = "For Tag Dates " + start + " thru " + end;
    }

    std::vector<datafiles::Releaserecord> releases;
    datafiles::readrelease(app::trimnulls(jobnumber), releases);
    // Entry 0 is a placeholder, as in the line list; a size above 1 therefore means that at least
    // one release was chosen.
    std::vector<std::string> names(1);
    for (std::size_t i = 1; i < releases.size(); ++i) {
        const datafiles::Releaserecord& r = releases[i];
        if (r.Releasenumber.isblank()) continue;
        // With all dates chosen the tag date is not looked at, so a release without one is
        // gathered too.
        if (!alldates && !app::isdateinrange(r.datetagged.text(), start, end)) continue;
        names.push_back(app::uppercase(r.Releasenumber.text()));
    }
    if (names.size() > 1) {
        int32_t count = 0;
        datafiles::gatherbarlistlines(names, lines, count);
        // When the releases hold no lines, the list goes back to its lone placeholder and the
        // answer is still true: an empty report is not a failure.
        if (count >= 1) {
            int16_t mode = 99;
            sortbarlist(lines, mode);
        } else {
            lines.assign(1, datafiles::Barline{});
        }
    }
    return true;
}

// The order of the tests matters. A run over every release includes the lines without asking, even
// when questions are off; with questions off the answer is otherwise no; and without zero-quantity
// lines there is nothing to ask, so it is yes.
bool Barlistprintout::askzeroquantity() {
    if (app::state().printing.everyreleaserun) return true;
    if (!askquestions) return false;
    if (!zeroquantity) return true;
    return platform::msgbox("Include lines with QTY=0 ?", yesnonodefault + platform::vbQuestion,
                            "Check List Printout") == platform::vbYes;
}

// Fills the fields the printer dialog starts from. The saved printer is selected on the surface
// first, because without a saved name or after a successful selection the dialog shows the
// surface's own printer name.
void Barlistprintout::prepareprinterdialog() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& surface = printsurface();
    std::string saved;
    // An empty result means the saved printer could not be selected, and the surface keeps the one
    // it had.
    if (!app::isblank(settings.opt609)) saved = selectprinter(settings.opt609);
    if (!saved.empty()) surface.setPrinterName(saved);
    // A saved printer that is no longer there is offered by its name, which
    // the dialog names as not installed unless another is picked.
    p.dialogprintername =
        saved.empty() && !app::isblank(settings.opt609) ? app::trimnulls(settings.opt609) : surface.PrinterName();
    p.printtitle = "Bar List Printout";
    p.printcancelled = false;
    // A setting of 0 or less still offers one copy.
    p.printcopies = std::max<int16_t>(settings.opt174, 1);
    p.dialogshowfont = true;
    p.dialogshowcopies = true;
    p.dialogshoworientation = false;
    p.dialogportrait = true;
    // The font shown follows the kind of list: 11 point for unit pricing whatever the size setting
    // says, the bar list font for style 4, and the detail font for the rest.
    if (unitpricingrun())
        p.dialogfontline = printedfontline(settings.detfontname, 11, 11);
    else if (p.barliststyle == 4)
        p.dialogfontline = dialogfontlinefor(app::trimnulls(settings.barlistfontname), settings.barlistfontsize);
    else
        p.dialogfontline = printedfontline(settings.detfontname, settings.detfontsize, 7.2);
}

// Only style 2 with setting 413 asks. A blank answer leaves title as it was, and sectiontitle
// falls back to the same default heading when title is blank.
void Barlistprintout::asktitle() {
    const app::PrintingState& p = app::state().printing;
    if (!app::state().settings.opt413 || p.barliststyle != 2 || anyschedule() || unitpricingrun()) return;
    const std::string answer = platform::inputbox("Enter Barlist Title", "Bar List Heading", "**** BAR SCHEDULE ****");
    if (!app::isblank(answer)) title = app::trimnulls(answer);
}

// The text is cut to 75 characters. portraitbody copies it for each pass and copy, so noteline
// itself must stay unchanged during printing; an empty answer means no note row.
void Barlistprintout::asknoteline() {
    const app::PrintingState& p = app::state().printing;
    if (!askquestions || (p.barliststyle != 1 && p.barliststyle != 2) || anyschedule() || unitpricingrun() ||
        p.layout2 || p.everyreleaserun)
        return;
    noteline = app::leftchars(
        platform::inputbox("If you want a note line at the top of page 1,\r\nEnter it now", "Enter Note Line", ""), 75);
}

void Barlistprintout::asktagid() {
    const app::PrintingState& p = app::state().printing;
    if (!askquestions || anyschedule() || unitpricingrun() || p.barliststyle != 4 ||
        app::state().settings.opt305 != 20)
        return;
    const std::string prompt = datafiles::barlistname(releasenumber) + "\r\n" + app::trimnulls(jobname) + "\r\n" +
                               app::trimnulls(customer) + "\r\n" + app::trimnulls(materialusage) + "\r\n" +
                               "\r\nFor Barlist Heading, Enter Tag ID# below:\r\n";
    // The suggestion is the first character of the job name and of the customer: "Airport" for
    // "Baker" gives "AB".
    tagid = platform::inputbox(prompt, "Enter from 1 to 4 Characters to print on the Barlist Heading",
                               app::leftchars(jobname, 1) + app::leftchars(customer, 1));
}

// The question comes up only for a job tally with setting 379, when lengths are converted and not
// imperial. In other cases printeighths keeps the value it had.
void Barlistprintout::askeighths() {
    const app::PrintingState& p = app::state().printing;
    const app::SettingsState& settings = app::state().settings;
    if (!settings.jobtallyavailable || !settings.opt379 || app::state().core.lengthimperial || !p.convertlengths)
        return;
    app::state().printing.printeighths =
        platform::msgbox("Print eighths in this barlist", yesnonodefault, "Barlist - Use Eighths") == platform::vbYes;
}

// Settles two flags. varymessages first follows whether the vary groups stand together, which is
// what holds when nothing is asked; an answer then replaces it and sets suppressvarymessages to
// the opposite.
void Barlistprintout::askvarymessages() {
    const app::PrintingState& p = app::state().printing;
    const int16_t style = p.barliststyle;
    bool anyvary = false;
    const bool intact = bending::varygroupsintact(lines, anyvary);
    // Unasked, the portrait rows head vary groups that stand together.
    varymessages = intact;
    if ((style != 1 && style != 2 && style != 4) || anyschedule() || unitpricingrun() ||
        app::state().settings.sortopt08)
        return;
    // Scattered groups rule the messages out for styles 1 and 2, so the question is skipped there;
    // style 4 is asked even then.
    if (!anyvary || (!intact && style != 4)) return;
    bool answer = true;
    // A run over every release does not stop to ask and takes yes for the answer.
    if (!p.everyreleaserun)
        answer = platform::msgbox("Print 'Vary Group Follows' messages?", platform::vbYesNo,
                                  "Print 'Vary Group Follows' messages") == platform::vbYes;
    suppressvarymessages = !answer;
    varymessages = answer;
}

}  // namespace printing
