// V typed in the Qty cell below two bar lines: the two lines become the
// first and last bars of a set whose lengths vary evenly between them, and
// the lines of the set take the place of the two lines and the V line.
#include <algorithm>
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/markchecks.h"
#include "cad/picks/lengthcalculator.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/varyinggroups.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "tools/groups/varymarks.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";
// Stands in for a blank mark on a straight first line while the set is built. It must not stay in
// the bar list: varylengths takes it off the typed line, and buildvaryset blanks the marks of the
// set's lines before they go in.
constexpr const char* placeholdermark = "!@1";
constexpr const char* title = "Varied Lengths Function";

// req and times of 0 and 1 both mean no multiplier.
bool samemultiplier(int32_t a, int32_t b) { return (a < 2 && b < 2) || a == b; }

// The two lines must agree in everything that the whole set will share, with the same nonzero qty
// and no function code on either. Marks, tag lengths and dimensions are not compared, since the
// ends of a set may differ in them. A times of 0 against 1 passes, 1 against 2 does not.
bool compatible(const datafiles::Barline& a, const datafiles::Barline& b) {
    return a.relcode == b.relcode && app::sametext(a.fab.raw(), b.fab.raw()) && app::sametext(a.lab.raw(), b.lab.raw()) &&
           app::sametext(a.ep.raw(), b.ep.raw()) && app::sametext(a.szgr.raw(), b.szgr.raw()) &&
           app::sametext(a.typ.raw(), b.typ.raw()) && samemultiplier(a.req, b.req) &&
           samemultiplier(a.times, b.times) && a.qty == b.qty && a.qty != 0 &&
           functioncodes::isblankornone(a.code.raw()) && functioncodes::isblankornone(b.code.raw());
}

std::string countprompt(bool imperial) {
    const std::string lf = "\n";
    if (!imperial)
        return "Including the 2 previous lines in total," + lf + "Enter total lines you expect from varying function" +
               lf + "Ex: with 2 previous lines, 3 more will be created, type: 5" + lf +
               "Also enter comma, optional variance for grouping lines" + lf +
               "example for 5 lines, 75 mm grouping variance, type:  5,75";
    return "Including the 2 previous lines in total," + lf + "Enter TOTAL LINES you expect from varying function" + lf +
           lf + "Example: along with the 2 previous lines, if you want 3 additional lines to be created, type: 5" + lf +
           lf + "Optionally, you can enter comma, variance for grouping lines" + lf + lf +
           "A grouping variance of 0-2, for example, gives you 3 inch 'gaps' in the taglength from one barline to "
           "the next" +
           lf + lf + "Example: for 5 total lines, 3 inch grouping variance, type:  5,0-3";
}

// Gives -1 for Yes and 0 for any other answer, the flag values that buildvaryset passes on. The
// buttons argument is added to the box style, for instance to make No the default.
int16_t yesno(const std::string& question, int buttons = 0) {
    const bool yes = platform::msgbox(question, platform::vbYesNo + platform::vbQuestion + buttons, "Varying Bars") ==
                     platform::vbYes;
    return yes ? int16_t{-1} : int16_t{0};
}

// One of the four fields is enough to count as a bar. A line with nothing but a mark still counts
// as empty, so it can be replaced by the set.
bool holdsbar(const datafiles::Barline& b) {
    return b.qty != 0 || !b.szgr.isblank() || b.taglen != 0 || b.cutlen != 0;
}

}  // namespace

Rowstep RowEdit::varylengths() {
    if (arrayindex < 3) return Rowstep::end;
    auto& lines = s.barlist();
    const auto at = [&](int32_t i) -> datafiles::Barline& { return lines.at(static_cast<std::size_t>(i)); };
    // The V line is replaced by the set: one that holds a bar is kept.
    if (holdsbar(line())) {
        app::soundalert();
        platform::msgbox("Line" + app::strnumber(arrayindex) + " already holds a bar." + crlf + crlf +
                             "Type V in the Qty of an empty line right below the two lines to vary.",
                         platform::vbOKOnly + platform::vbExclamation, title);
        // The line is shown again as it was, not recomputed.
        skipfailure([&] { s.linetogridcell(arrayindex, xcol); });
        return Rowstep::finish;
    }
    const int32_t firstindex = arrayindex - 2;
    if (!compatible(at(firstindex), at(firstindex + 1))) {
        platform::msgbox("These 2 lines are incompatible for Varied Lengths Function", platform::vbOKOnly, title);
        return Rowstep::tail;
    }
    bool placeholder = false;
    if (at(firstindex).mark.isblank()) {
        // A bent first line needs a real mark and is refused without one; a straight one gets the
        // placeholder instead. The second line's mark is not looked at here.
        if (bending::linehasbend(at(firstindex))) {
            platform::msgbox("Mark On First Line Can Not Be Empty", platform::vbOKOnly, title);
            return Rowstep::tail;
        }
        at(firstindex).mark = placeholdermark;
        placeholder = true;
    }
    // Finds the line by its index on each call, because buildvaryset deletes and inserts lines.
    // After a build that index holds the first line of the set, so the mark is compared before it
    // is cleared and a real mark stays.
    const auto dropplaceholder = [&] {
        if (placeholder && at(firstindex).mark.text() == placeholdermark) at(firstindex).mark = "";
    };

    const bool imperial = app::state().core.lengthimperial;
    std::string typed;
    for (;;) {
        // The last typed text is offered again, so a refused count can be corrected without
        // retyping the variance.
        typed = platform::inputbox(countprompt(imperial), title, typed);
        std::string answer = typed;
        // A count alone gets a variance of 0: "5" is read as "5,0", and "5,75" as total 5 with
        // variance 75. "5," has its comma as the last character and ends the loop below without a
        // set.
        if (!app::isblank(answer) && answer.find(',') == std::string::npos) answer += ",0";
        const std::size_t comma = answer.find(',');
        // A cancelled box, a comma first or nothing after it: no set.
        if (comma == std::string::npos || comma == 0 || comma + 1 >= answer.size()) break;

        const datafiles::Barline& second = at(firstindex + 1);
        const bool bent = bending::linehasbend(second);
        int16_t evenlyh = 0, longestfirst = 0, wholeinch = 0;
        if (bent) {
            // The choice between H and K has a meaning only for a bend type that uses both
            // letters; otherwise evenlyh stays 0.
            const std::string letters = app::uppercase(bending::bendtypedimletters(second.typ.raw()));
            if (letters.find('H') != std::string::npos && letters.find('K') != std::string::npos)
                evenlyh = yesno("Evenly space H (not K)");
        }
        // The question asks for the opposite of the flag: Yes gives 0, No gives -1.
        longestfirst = yesno("Shortest bars first") ? 0 : -1;
        if (bent && imperial) wholeinch = yesno("Round dimensions to whole inch", platform::vbDefaultButton2);

        int16_t total = app::isinteger16(answer.substr(0, comma));
        int16_t variance = 0;
        // The variance is read as a length entry, not as a plain number. If that fails it stays 0,
        // which also skips the grouping question below.
        skipfailure([&] {
            std::string text = answer.substr(comma + 1);
            variance = app::cint(cad::lengthcalculatorentry(s, text));
        });
        int16_t towardshorter = -1;
        if (variance >= 1) towardshorter = yesno("When grouping bars, group towards SHORTER bar");

        // The total includes the two typed lines, so 2 is the least that can hold both ends.
        if (total < 2) {
            app::soundalert();
            platform::msgbox(std::string("Your bar count must be at least 2!") + crlf + crlf + "Please try again!",
                             platform::vbExclamation, "Varying Bars");
            dropplaceholder();
            if (!platform::askagain()) break;
            continue;
        }
        buildvaryset(total, variance, evenlyh, longestfirst, wholeinch, towardshorter, placeholder);
        break;
    }
    dropplaceholder();
    pagerefresh = true;
    return Rowstep::tail;
}

// Builds the set in s.dwork and touches the bar list only after the expansion and the mark check
// have both succeeded. Each return inside the block leaves just that block, so the cursor is still
// set back at the end.
void RowEdit::buildvaryset(int16_t total, int16_t variance, int16_t evenlyh, int16_t longestfirst, int16_t wholeinch,
                           int16_t towardshorter, bool placeholder) {
    const int32_t firstindex = arrayindex - 2;
    auto& dwork = s.dwork;
    platform::ui().setcursor(platform::Cursor::Hourglass);
    skipfailure([&] {
        // Lines count from 1 here as well, so a total of 5 needs 6 elements. Fresh elements also
        // remove what an earlier use of dwork left behind.
        dwork.assign(static_cast<std::size_t>(total) + 1, datafiles::Barline{});
        dwork[1] = s.barlist().at(static_cast<std::size_t>(firstindex));
        dwork[2] = s.barlist().at(static_cast<std::size_t>(firstindex) + 1);
        int16_t count = 0;
        try {
            functioncodes::varyexpand(wholeinch, longestfirst, evenlyh, total, variance, dwork, count, towardshorter);
        } catch (const tools::Marknumbertoolarge& e) {
            // Caught here and not left to skipfailure, so that the user learns why no bars were
            // added.
            platform::msgbox(std::string(e.what()) + crlf + crlf + "The varying bars were not added.",
                             platform::vbExclamation, "Varying Bars Failed");
            return;
        }
        // No line came out: the typed lines stay.
        if (count < 1) return;
        // From here on dwork holds exactly the count lines that came out, plus element 0; the loop
        // over the marks relies on this size.
        dwork.resize(static_cast<std::size_t>(count) + 1);
        std::string conflict;
        // Has to run before the deletion: on a conflict the two typed lines and the V line are all
        // still in place.
        if (bending::findmarkconflict(dwork, s.barlist(), arrayindex, conflict)) {
            platform::msgbox("Mark =  " + conflict + crlf + crlf + "Conflicting Mark found elsewhere in bar list",
                             platform::vbCritical, "Varying Bars Failed");
            return;
        }
        s.deletearraylines(firstindex, arrayindex);
        if (placeholder)
            for (std::size_t i = 1; i < dwork.size(); ++i) dwork[i].mark = "";
        s.insertarraylines(firstindex);
        if (app::state().settings.opt383)
            for (int32_t i = firstindex; i <= firstindex + count - 1; ++i) {
                bool changed = false;
                // Each new line has its own skipfailure, so a failure on one mark does not keep
                // the others from being checked.
                skipfailure([&] { bending::checknewlinemark(i, s.barlist(), changed); });
            }
        arrayindex = std::min(firstindex + count, s.lastline());
        s.zactivateindex(arrayindex, s.Leftmostcolpermode());
    });
    platform::ui().setcursor(platform::Cursor::Default);
}

}  // namespace detailing
