// The detailing screen's bar list printout: the open list, perhaps only the
// lines of one F field value, each line's multipliers folded into its
// quantity, perhaps sorted and accumulated, goes to the bar list printout;
// the open list is put back exactly as it was, whatever happened.
#include <string>
#include <vector>

#include "app/materiallookups.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "bending/linecounts.h"
#include "detailing/cadfrmbarlst.h"
#include "platform/ui.h"
#include "printing/barlistsort.h"
#include "printing/printbarlist.h"
#include "tools/ffields.h"

namespace detailing {

namespace {

// The F field value whose lines print; "" for all lines.
std::string askselection() {
    // The option changes both the wording of the prompt and the longest answer taken: 4 characters
    // for a REL field, 2 for an F field.
    const bool rel = app::state().cad.relfieldoption;
    const std::string field = rel ? "REL Field" : "F field";
    const std::string crlf = "\r\n";
    const std::string prompt = "You can print a Barlist for All lines or" + crlf + crlf + "just for those lines matching an " +
                               field + " value." + crlf + crlf + crlf +
                               "If you want to print only particular lines, then" + crlf + crlf + "enter the " + field +
                               " value below:" + crlf + crlf;
    for (;;) {
        const std::string answer = app::uppercase(app::trimnulls(platform::inputbox(prompt, "Barlist Printout", "")));
        const std::size_t longest = rel ? 4 : 2;
        // An empty answer passes this test and selects all lines; one that is too long sounds the
        // alert and asks again.
        if (answer.size() <= longest) return answer;
        app::soundalert();
    }
}

}  // namespace

void CADfrmBarlst::barlistprintoutwrapper() {
    const app::State& s = app::state();
    const datafiles::Jobrecord& job = s.core.currentjob;
    const datafiles::Releaserecord& rel = s.core.currentrelease;
    std::string jobnumber = job.Jobnumber.text();
    std::string jobname = job.Jobname.text();
    std::string customer = job.customer.text();
    std::string materialusage = rel.Materialusage.text();
    std::string releasenumber = rel.Releasenumber.text();
    std::string drawingnumber = rel.dwgno.text();
    std::string grade = rel.grade.text();
    std::string materialcode = rel.Matcode.text();
    // Element 0 is a filler, so notes 1 to 10 keep the same index as in the release record.
    std::vector<std::string> notes(1);
    for (std::size_t i = 1; i <= 10; ++i)
        notes.push_back(s.settings.opt250 ? rel.notes[i].raw() : rel.notes[i].text());

    std::vector<datafiles::Barline>& lines = barlist();
    // A full copy, not a reference: the loop below reads from it while the open list is emptied
    // and refilled, and it is what gets put back at the end.
    const std::vector<datafiles::Barline> printcopy = lines;
    bool anyffield = false;
    // The question about a field value is asked only when at least one line has one; otherwise the
    // selection stays empty and no line is filtered out by it.
    for (std::size_t i = 1; i < printcopy.size(); ++i)
        if (!tools::isffieldempty(printcopy[i])) anyffield = true;
    try {
        const std::string selection = anyffield ? askselection() : "";
        // Bar lines count from 1, so the emptied list starts with a blank element 0.
        lines.assign(1, datafiles::Barline{});
        for (std::size_t i = 1; i < printcopy.size(); ++i) {
            const datafiles::Barline& line = printcopy[i];
            if (!selection.empty() && !app::sametext(tools::getffield(line), selection)) continue;
            // Lines whose size is not known are left out of the printout, even when all lines were
            // asked for.
            if (!app::isknownsize(line.szgr.text())) continue;
            datafiles::Barline folded = line;
            // The piece count becomes the quantity, rounded half to even (2.5 gives 2, 3.5 gives
            // 4). The multipliers req and times are then zeroed so that they are not applied a
            // second time.
            folded.qty = static_cast<int32_t>(app::roundhalfeven(bending::linepiececount(line)));
            folded.req = 0;
            folded.times = 0;
            lines.push_back(folded);
        }
        // Must run after the list is refilled, since it sorts the lines to be printed, and before
        // the test below, which reads the cancel flag it sets.
        Sortandaccumulatemaybe();
        if (!app::state().settings.sortopt10) {
            std::string spare1, spare2;
            printing::printbarlist(lines, app::Variant(), jobnumber, releasenumber, customer, jobname, materialusage,
                                   drawingnumber, spare1, spare2, materialcode, grade, notes, -1, 0,
                                   app::state().core.currentjob, app::state().core.currentrelease);
        }
    } catch (...) {
        // Covers a failure in the prompt, the sort or the printing alike; without it the user
        // would be left with the filtered, folded lines in place of the open list.
        lines = printcopy;
        throw;
    }
    lines = printcopy;
}

void CADfrmBarlst::Sortandaccumulatemaybe() {
    app::SettingsState& settings = app::state().settings;
    // Cleared first, because a cancel leaves the flag set and would otherwise suppress the next
    // printout too.
    settings.sortopt10 = false;
    const int answer = platform::msgbox(
        "Sorting is strongly recommended before Bar List Printing\r\nDo you want to Sort this Barlist?",
        platform::vbYesNoCancel + platform::vbQuestion, "Sort & Accumulate");
    // Cancel drops the printout, Yes sorts and prints, and No prints in the existing order.
    if (answer == platform::vbCancel) {
        settings.sortopt10 = true;
    } else if (answer == platform::vbYes) {
        int16_t mode = 1;
        // Sorts the open list in place; the caller relies on its own copy to bring the former
        // order back.
        printing::sortbarlist(barlist(), mode);
    }
}

}  // namespace detailing
