// The detailing screen's printout entry points. The bar list printout: the
// open list, perhaps only the lines of one F field value, each line's
// multipliers folded into its quantity, perhaps sorted and accumulated,
// goes to the bar list printout; the open list is put back exactly as it
// was, whatever happened. The placement and detailing lists get the open
// list itself; "Bent" prints its bending details with the detailing
// choices set for that one run.
#include <algorithm>
#include <string>
#include <vector>

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecounts.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/onexit.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/barlistsort.h"
#include "printing/detailinglist/placementlists.h"
#include "printing/barlist/printbarlist.h"
#include "tools/fields/ffields.h"

namespace detailing {

namespace {

using platform::skipfailure;

// The header texts of the current job and release.
struct Releaseheader {
    // Text copies taken once at construction, so a print call gets one consistent set of values.
    // The two spare texts are never filled and go to the printouts empty.
    std::string jobnumber, jobname, customer, materialusage, releasenumber, drawingnumber, grade, materialcode;
    std::string spare1, spare2;
    Releaseheader() {
        const app::State& s = app::state();
        const datafiles::Jobrecord& job = s.core.currentjob;
        const datafiles::Releaserecord& rel = s.core.currentrelease;
        jobnumber = job.Jobnumber.text();
        jobname = job.Jobname.text();
        customer = job.customer.text();
        materialusage = rel.Materialusage.text();
        releasenumber = rel.Releasenumber.text();
        drawingnumber = rel.dwgno.text();
        grade = rel.grade.text();
        materialcode = rel.Matcode.text();
    }
};

// The F field value whose lines print; "" for all lines.
std::string askselection() {
    const bool rel = app::state().cad.relfieldoption;
    const std::string field = rel ? "REL Field" : "F field";
    const std::string crlf = "\r\n";
    const std::string prompt = "You can print a Barlist for All lines or" + crlf + crlf + "just for those lines matching an " +
                               field + " value." + crlf + crlf + crlf +
                               "If you want to print only particular lines, then" + crlf + crlf + "enter the " + field +
                               " value below:" + crlf + crlf;
    // Asks until the answer fits the field: at most 4 characters for REL, 2 for F. A three-letter
    // F value beeps and asks again. An empty answer passes, and the caller then prints all lines.
    for (;;) {
        const std::string answer = app::uppercase(app::trimnulls(platform::inputbox(prompt, "Barlist Printout", "")));
        const std::size_t longest = rel ? 4 : 2;
        if (answer.size() <= longest) return answer;
        app::soundalert();
    }
}

}  // namespace

// Replaces the contents of the open list with the lines to print, because the sort step works on
// barlist() itself. The printed lines are altered copies, so nothing done to them may reach the
// open list; the restore step sees to that.
void CADfrmBarlst::barlistprintoutwrapper() {
    Releaseheader header;
    // Starts with one empty element so that notes[1] to notes[10] keep the release's own
    // numbering.
    std::vector<std::string> notes(1);
    {
        const app::State& s = app::state();
        for (std::size_t i = 1; i <= 10; ++i)
            notes.push_back(s.settings.opt250 ? s.core.currentrelease.notes[i].raw()
                                              : s.core.currentrelease.notes[i].text());
    }

    std::vector<datafiles::Barline>& lines = barlist();
    const std::vector<datafiles::Barline> printcopy = lines;
    // The open list comes back whole, after a printout, a cancel or a failure.
    listbeforeprintout = &printcopy;
    // Declared after printcopy and so destroyed before it: the copy still exists when the list is
    // put back, and listbeforeprintout is null before its target goes away. Moving this above
    // printcopy would break both.
    Onexit restore([&] {
        lines = printcopy;
        listbeforeprintout = nullptr;
    });
    bool anyffield = false;
    for (std::size_t i = 1; i < printcopy.size(); ++i)
        if (!tools::isffieldempty(printcopy[i])) anyffield = true;

    // With no F field value on any line there is nothing to choose by, so the question is skipped
    // and all lines are taken.
    const std::string selection = anyffield ? askselection() : "";
    // Element 0 is kept as an empty line, since the lines that print count from 1.
    lines.assign(1, datafiles::Barline{});
    for (std::size_t i = 1; i < printcopy.size(); ++i) {
        const datafiles::Barline& line = printcopy[i];
        if (!selection.empty() && !app::sametext(tools::getffield(line), selection)) continue;
        // Lines without a known bar size are dropped from the printout, whatever their F field
        // holds.
        if (!app::isknownsize(line.szgr.text())) continue;
        datafiles::Barline folded = line;
        // A piece count that ends in exactly one half goes to the even number: 2.5 becomes 2 and
        // 3.5 becomes 4. The multipliers are already in this count, so req and times are set to 0
        // below; left in place they could be applied a second time.
        folded.qty = static_cast<int32_t>(app::roundhalfeven(bending::linepiececount(line)));
        folded.req = 0;
        folded.times = 0;
        lines.push_back(folded);
    }
    Sortandaccumulatemaybe();
    // Cancel in the sort question ends the whole printout; the open list still comes back through
    // restore.
    if (app::state().settings.sortopt10) return;
    app::State& s = app::state();
    printing::printbarlist(lines, app::Variant(), header.jobnumber, header.releasenumber, header.customer,
                           header.jobname, header.materialusage, header.drawingnumber, header.spare1, header.spare2,
                           header.materialcode, header.grade, notes, -1, 0, s.core.currentjob,
                           s.core.currentrelease);
}

// Reports its result through settings.sortopt10, which is true after Cancel. The flag is cleared
// first, or a Cancel from an earlier printout would stop this one. Yes sorts the list in place,
// and No leaves its order as it is.
void CADfrmBarlst::Sortandaccumulatemaybe() {
    app::SettingsState& settings = app::state().settings;
    settings.sortopt10 = false;
    const int answer = platform::msgbox(
        "Sorting is strongly recommended before Bar List Printing\r\nDo you want to Sort this Barlist?",
        platform::vbYesNoCancel + platform::vbQuestion, "Sort & Accumulate");
    if (answer == platform::vbCancel) {
        settings.sortopt10 = true;
    } else if (answer == platform::vbYes) {
        int16_t mode = 1;
        printing::sortbarlist(barlist(), mode);
    }
}

// Hands over the open list as it stands, without filtering, folding or sorting. The argument is
// passed on as -1 or 0.
void CADfrmBarlst::wrapdarlstsu(bool tfbendingdetailsnoask) {
    Releaseheader header;
    printing::darlstsu(barlist(), app::Variant(), header.jobnumber, header.releasenumber, header.customer,
                       header.jobname, header.materialusage, header.drawingnumber, header.spare1, header.spare2,
                       header.materialcode, header.grade, tfbendingdetailsnoask ? -1 : 0);
}

// Saves the dialog's choices, sets its own, prints, and lets restore put the saved ones back. The
// saved values are locals declared before restore, so they still exist when it runs at the end or
// on a failure.
void CADfrmBarlst::cmdzBendingdetails_Click() {
    app::SettingsState& settings = app::state().settings;
    app::PrintingState& p = app::state().printing;
    const bool landscape = settings.detlandscape, tabloid = settings.det11x17, legal = settings.det85x14,
               cutsheet = settings.detcutsheet;
    const int16_t bendingdetails = p.detbendingdetails, labellist = p.detlabellist,
                  varystraight = p.detvarystraight, nopagenumbers = p.detnopagenumbers;
    const int32_t firstline = p.detfirstline, lastline = p.detlastline;
    // The choices of the choices dialog are the user's: this run borrows them.
    Onexit restore([&] {
        settings.detlandscape = landscape;
        settings.det11x17 = tabloid;
        settings.det85x14 = legal;
        settings.detcutsheet = cutsheet;
        p.detbendingdetails = bendingdetails;
        p.detlabellist = labellist;
        p.detvarystraight = varystraight;
        p.detnopagenumbers = nopagenumbers;
        p.detfirstline = firstline;
        p.detlastline = lastline;
        // Not a saved value: the picture choice belongs to this run and always goes back to 0.
        p.detbendpictures = 0;
        focusgrid();
    });
    // Clears what the user's last choices may have left on, so the run starts from the same page
    // settings each time.
    settings.detlandscape = settings.det11x17 = settings.det85x14 = settings.detcutsheet = false;
    p.detlabellist = p.detvarystraight = p.detnopagenumbers = 0;
    p.detbendingdetails = -1;
    p.detfirstline = 1;
    p.detlastline = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(barlist().size()) - 1, 0));
    const int answer = platform::msgbox("Print Bend Shapes with Bend Dimensions Overlaid",
                                        platform::vbYesNo + platform::vbDefaultButton2, "Bending Details Printout");
    // Set before the print call below, which takes no argument for it.
    p.detbendpictures = answer == platform::vbYes ? -1 : 0;
    wrapdarlstsu(true);
}

}  // namespace detailing
