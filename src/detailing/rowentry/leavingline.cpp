// Leaving a line: when the cursor leaves a row for another row the line
// that was left is completed and checked again (call number, mark against
// size, long straight bars and arcs that must ship otherwise, validation,
// a conflicting mark, the next mark, the width of a bent bar), the weight
// total is refreshed on a timer, and the drawing callouts the edit made
// stale are offered for a redraw.
#include <algorithm>
#include <cmath>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/arcs/arcsplitting.h"
#include "bending/lengths/bentwidth.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/marks/markchecks.h"
#include "bending/validation/validation.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/text/calloutlines.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/picks/lengthcalculator.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

// Runs the checks on a left line as a chain of steps, each shielded so that a failure ends that
// step and the next still runs. Only a split ends the chain early, because the line the later
// steps would look at has been replaced. Split lines travel through dwork, whose slot 0 is a
// filler, and replacebysplit puts them in the list. Steps that make a callout stale leave its
// number in editedcallno, and leavinglineredocalloutmaybe takes it up as the last step, so it has
// to stay behind them.
constexpr const char* crlf = "\r\n";

std::string lineword(int32_t line) { return "Line" + app::strnumber(line); }

// The line gives way to the lines of dwork; the page of the line after it shows.
void replacebysplit(CADfrmBarlst& s, int32_t line) {
    // The old line goes first, so that the lines inserted at the same index stand exactly where it
    // stood.
    skipfailure([&] { s.deletearraylines(line, line); });
    skipfailure([&] { s.insertarraylines(line); });
    skipfailure([&] { s.showpageforline(line + 1); });
}

}  // namespace

void CADfrmBarlst::Leavingline(int32_t line) {
    auto& settings = app::state().settings;
    // 1. The weight total on a timer, measured on the clock's date and time.
    skipfailure([&] {
        const double minutes = cad::totalsrefreshminutes();
        // A setting of zero or less turns the timer off. With 5 minutes the refresh runs once more
        // than 300 seconds have passed.
        if (minutes > 0 && secondssince(lastweightrefresh) > 60.0 * minutes) {
            app::beep();
            cmdtotwtrefreshsub();
        }
    });
    // 2. A line index past the end (after a deletion) is left alone.
    if (line < 1 || line > lastline()) return;
    // The line is looked up afresh at each use instead of being held across steps, since a step
    // may change the list. An index that has gone out of range throws, which ends only the step
    // that asked.
    auto here = [&]() -> datafiles::Barline& {
        if (line < 1 || line > lastline()) throw platform::Error(platform::errSubscript, "Subscript out of range");
        return barlist()[static_cast<std::size_t>(line)];
    };

    // 3. The call number.
    skipfailure([&] {
        datafiles::Barline& b = here();
        if (cad::isfunctiongroupline(b) || b.callno != 0) return;
        const auto& lines = barlist();
        if (line > 1 && line < lastline()) {
            const auto& before = lines[static_cast<std::size_t>(line - 1)];
            const auto& after = lines[static_cast<std::size_t>(line + 1)];
            // A line put between two lines of one call joins them: with 12 above and 12 below it
            // takes 12 and the function group of the line above. Its number goes to editedcallno
            // so that callout 12 is redrawn in the last step. The first and last lines lack a
            // neighbour and skip this.
            if (before.callno > 0 && before.callno == after.callno) {
                b.callno = before.callno;
                b.functiongroup = before.functiongroup;
                editedcallno = b.callno;
            }
        }
        // A line that neither joined its neighbours nor is blank gets the highest number plus one,
        // but not while it has a mark and a piece count of zero. With 32766 as the highest it
        // takes 32767; after that it stays at 0.
        if (!bending::islineblank(b) && !(!b.mark.isblank() && bending::linepiececount(b) == 0) && b.callno == 0) {
            int32_t high = 0;
            cad::Callnohigh(lines, high);
            // Call numbers are 16-bit: past the last one the line keeps none.
            if (high < 32767) b.callno = static_cast<int16_t>(high + 1);
        }
        if (b.callno != 0) skipfailure([&] { arraytogrid1lineifonsamepage(line); });
    });

    // 4. Mark against size.
    skipfailure([&] {
        if (app::markmatchessize(here())) return;
        const int answer = platform::msgbox("WARNING: Mark does Not Match the Size on " + lineword(line) + "!!" + crlf +
                                                crlf + "Do you want to Turn Mark Checking Off?",
                                            platform::vbYesNo + platform::vbDefaultButton2, "Mark does not match size");
        // Yes changes the shared setting, not just the treatment of this line; No is the default
        // button.
        if (answer == platform::vbYes) settings.markstartswithsize = false;
    });

    // 5. A long straight bar split into stock bars.
    bool split = false;
    // The split flag is raised only at the very end of the call, so a failure halfway leaves it
    // false and the line stays whole.
    skipfailure([&] {
        int32_t at = line;
        longstraightbarmaybesplit(at, split);
    });
    if (split) {
        // The lines that replace this one get none of the later checks in this pass, and a pending
        // callout number stays pending.
        replacebysplit(*this, line);
        return;
    }

    // 6. Validation: typed lengths only, no empty-tag-length warning.
    skipfailure([&] {
        int16_t lineno = static_cast<int16_t>(line), show = -1, problem = 0, changed = 0;
        bending::barlinevalidationcheck(here(), lineno, show, problem, 0, 0, changed);
        if (changed != 0) arraytogrid1lineifonsamepage(line);
    });

    // 7. A mark whose copy was refused must change.
    skipfailure([&] {
        if (!markcopyrefused) return;
        // The flag drops before anything else can fail, so one refusal is handled once.
        markcopyrefused = false;
        app::soundalert();
        datafiles::Barline& b = here();
        const std::string mark = app::trimnulls(b.mark.raw());
        // The option governs the message alone. The sound and the forced change of the mark below
        // happen either way.
        if (settings.opt120)
            platform::msgbox("Other line(s) with Mark " + mark + " now have DIFFERENT DATA!" + crlf + crlf +
                                 "You must change the mark on " + app::uppercase(lineword(line)) + " NOW!!",
                             platform::vbOKOnly + platform::vbCritical,
                             lineword(line) + " -- You MUST Change Mark " + mark);
        b.mark = "changeme";
        arraytogrid1lineifonsamepage(line);
    });

    // 8. The next mark, unless the list is a range list.
    skipfailure([&] {
        const auto& first = barlist()[1];
        if (app::sametext(first.code.raw(), "RANG")) return;
        datafiles::Barline& b = here();
        // A blank mark is always looked at, a filled one only when opt186 is on.
        if (!b.mark.isblank() && !settings.opt186) return;
        bool changed = false;
        bending::checknewlinemark(line, barlist(), changed);
        if (!changed) return;
        // A changed mark makes a drawn callout stale, so its number is handed to the last step, in
        // place of any number noted earlier.
        if (here().calloutondrawing != 0) editedcallno = here().callno;
        arraytogrid1lineifonsamepage(line);
    });

    // 9. A type 9 arc shipped straight, or an arc split into pieces.
    bool arcsplit = false;
    skipfailure([&] {
        // The copy lets the end of this step tell whether the line was altered, and the grid row
        // is rewritten only then.
        datafiles::Barline kept = here();
        const std::string prefix = "LINE" + app::strnumber(line) + ": ";
        skipfailure([&] {
            // The straight check is passed over only when both hold: the type is 9 and opt450 is
            // on.
            if (!(app::trimnulls(here().typ.raw()) == "9" && settings.opt450)) bending::type9straight(here(), -1, prefix);
        });
        skipfailure([&] {
            int32_t lap = -1;
            int16_t generated = 0;
            std::vector<datafiles::Barline> pieces(1);
            bending::splitarcbar(here(), -1, lap, prefix, -1, generated, pieces);
            arcsplit = generated != 0;
            // The pieces reach dwork only when the arc was really split; otherwise dwork keeps the
            // lines it already had.
            if (arcsplit) dwork = std::move(pieces);
        });
        if (!arcsplit && !bending::samebarline(here(), kept)) arraytogrid1lineifonsamepage(line);
    });
    if (arcsplit) {
        replacebysplit(*this, line);
        return;
    }

    // 10. The width of a bent bar.
    skipfailure([&] {
        datafiles::Barline& b = here();
        if (!bending::linehasbend(b)) return;
        const int32_t width = bending::bentbarwidth(b);
        if (width <= settings.arcsplitlength) return;
        app::soundalert();
        // The width is in quarter inches and is compared as such; it is turned into millimetres
        // only for the message.
        const int32_t shown = app::state().core.lengthmetric ? app::quarterstomm(width) : width;
        platform::msgbox("Type " + app::trimnulls(b.typ.raw()) + ", Mark " + app::trimnulls(b.mark.raw()) +
                             " May be too wide, width = " + app::lengthtotext(shown),
                         platform::vbOKOnly + platform::vbExclamation, "Line " + app::strnumber(line) + " WARNING!");
    });

    // 11. The callouts the edit made stale.
    skipfailure([&] { leavinglineredocalloutmaybe(line); });
}

void CADfrmBarlst::leavinglineredocalloutmaybe(int32_t line) {
    using platform::Cursor;
    const auto& lines = barlist();
    const int32_t a = editedcallno, b = secondeditedcallno;
    // The number the second part passes over: the second edited one if there is one, else the
    // first. With 5 and 7 it is 7, with 5 alone it is 5.
    const int32_t leftout = b >= 1 ? b : (a > 0 ? a : 0);
    if (a > 0 || b >= 1) {
        // Both numbers are copied and cleared before the redraw, so the same edit is not redrawn
        // when the next line is left.
        editedcallno = 0;
        secondeditedcallno = 0;
        const bool aon = cad::Iscalloutondrawing(lines, a);
        const bool bon = cad::Iscalloutondrawing(lines, b);
        // A lone first number is redrawn only if its callout is on the drawing; a second number
        // brings on the redraw by itself.
        if (aon || b > 0 || bon) {
            platform::ui().setcursor(Cursor::Hourglass);
            CADeraseandredocallout(a, b, line, b < 1, b == 0);
            if (line > 0) skipfailure([&] { showpageforline(line); });
            platform::ui().setcursor(Cursor::Default);
        }
    }
    // The other lines of a changed bent mark whose callouts show the mark.
    if (line >= 1 && line <= lastline()) {
        const datafiles::Barline& here = lines[static_cast<std::size_t>(line)];
        const std::string mark = app::trimnulls(here.mark.raw());
        // This part runs only for a bent line with a mark, and only while changedmarktext holds
        // something.
        if (bending::linehasbend(here) && !mark.empty() && !app::isblank(changedmarktext)) {
            std::vector<int32_t> callnos;
            for (int32_t i = 1; i <= lastline(); ++i) {
                const datafiles::Barline& other = lines[static_cast<std::size_t>(i)];
                if (i == line || other.calloutondrawing == 0 || other.callno == leftout) continue;
                if (!app::sametext(other.mark.raw(), mark)) continue;
                if (cad::drawnitem(other.callno).drawnformat == cad::detailingcalloutstate) continue;
                // Lines can share a call number. Each number is listed once, so the count in the
                // question is one of callouts and each is redrawn once.
                if (std::find(callnos.begin(), callnos.end(), other.callno) == callnos.end())
                    callnos.push_back(other.callno);
            }
            if (!callnos.empty()) {
                platform::ui().setcursor(Cursor::Default);
                const int answer = platform::msgbox(
                    "Mark = " + mark + crlf + crlf + "There are" + app::strnumber(static_cast<double>(callnos.size())) +
                        " (non-detailing format) Callouts on the Drawing with this Mark" + crlf + crlf +
                        "Do you want to Re-generate all of these cad Drawing text callouts?" + crlf + crlf,
                    platform::vbYesNo, "Mark = " + mark + " Change Matching Mark Callouts on Drawing?");
                if (answer == platform::vbYes) {
                    platform::ui().setcursor(Cursor::Hourglass);
                    for (int32_t callno : callnos) CADeraseandredocallout(callno, 0, 0, true, true);
                }
            }
        }
    }
    // Cleared after a No as well, so the question does not come back for the same edit.
    changedmarktext.clear();
    platform::ui().setcursor(Cursor::Default);
}

void CADfrmBarlst::longstraightbarmaybesplit(int32_t& line, bool& split) {
    split = false;
    if (line < 1 || line > lastline()) return;
    // A copy, because the new lines are built from it while the list itself stays untouched; the
    // caller does the replacing.
    const datafiles::Barline l = barlist()[static_cast<std::size_t>(line)];
    if (!app::linematerialindex(l) || bending::linehasbend(l) || functioncodes::isfunctionline(l)) return;

    const auto& settings = app::state().settings;
    const double limitfeet = settings.opt183;
    const double length = app::state().core.lengthmetric ? app::mmtoquarters(l.taglen) : l.taglen;
    // Lengths are compared in quarter inches, 48 to the foot: 2880 is 60 feet and 1920 is 40 feet.
    // A limit of 50 feet gives 2400, so a bar of 2401 is long and one of 2400 is not.
    const bool longbar = (limitfeet == 0 && length > 2880) || (settings.opt156 && length > 1920) ||
                         (limitfeet > 0 && length > limitfeet * 48);
    if (!longbar) return;

    // dwork is taken only for a bar that may be split: the lines of the last
    // function-code expansion stay until then.
    dwork.assign(1, datafiles::Barline{});
    app::soundalert();
    std::string warning;
    if (limitfeet > 0)
        warning = "Warning: Tag length is over" + app::strnumber(std::floor(limitfeet)) + " feet!";
    else if (settings.opt156)
        warning = "Warning: Tag length is over 40 feet!";
    else
        warning = "Warning: Tag length is over 60 feet!";

    int32_t tablelap = 0, tablestock = 0;
    // The table's stock and lap are only the proposed answer; if the lookup fails the box still
    // opens.
    skipfailure([&] { app::linestocklap(l, tablelap, tablestock); });
    const std::string answer = platform::inputbox(warning + "\r\nsplit line?", lineword(line),
                                                  app::lengthtotext(tablestock) + " , " +
                                                      app::lengthtotext(tablelap));
    // Stock and lap on either side of a comma that is neither first nor last.
    int32_t stock = 0, lap = 0;
    const std::size_t comma = answer.find(',');
    if (comma != std::string::npos && comma > 0 && comma + 1 < answer.size()) {
        std::string stocktext = answer.substr(0, comma), laptext = answer.substr(comma + 1);
        // Each half is worked out on its own. One that fails stays 0, and the test below then
        // refuses the split.
        skipfailure([&] { stock = cad::lengthcalculatorentry(*this, stocktext); });
        skipfailure([&] { lap = cad::lengthcalculatorentry(*this, laptext); });
    }
    // A lap as long as the stock bar would add no length per bar, so nothing is made. An answer
    // without a usable comma leaves both at 0 and ends here too.
    if (lap < 1 || lap >= stock) return;

    int32_t full = 0, shortcount = 0, shortlength = 0, overflow = 0;
    double runfeet = 0;
    functioncodes::splitrunstock(l.taglen, stock, lap, full, shortcount, shortlength, runfeet, 0, 0, overflow);

    // Slot 0 is the filler, slot 1 the full bars, slot 2 the short ones, which exist only if a run
    // needs both. Each starts as a copy of the line, so whatever is not set below carries over.
    dwork.assign(full > 0 && shortcount > 0 ? 3 : 2, l);
    dwork[0] = datafiles::Barline{};
    datafiles::Barline& first = dwork[1];
    if (full > 0) {
        // The line's quantity counts runs. Three runs of two full bars and one short bar give 6
        // stock bars here and 3 short bars in the second line.
        first.qty = l.qty * full;
        first.taglen = stock;
    }
    std::string note = app::trimnulls(app::strnumber(l.qty)) + " run" + (l.qty > 1 ? "s" : "");
    // A lap is noted only where bars meet: two or more full bars, or one full bar and a short one.
    if (full > 1 || (full == 1 && shortlength > 0)) {
        const std::string laptext = app::lengthtoprinttext(lap);
        // The spaced form is used while the two texts stay under 18 characters together. "3 runs"
        // has 6, so a lap text of up to 11 still gets it.
        note += (note.size() + laptext.size() < 18 ? ", Lap " : ",Lap") + laptext;
    }
    // A comment already on the line wins over the run note, and opt530 keeps the notes out
    // altogether.
    if (l.comment.isblank() && !settings.opt530) first.comment = note;
    if (shortcount >= 1 && dwork.size() > 2) {
        datafiles::Barline& second = dwork[2];
        second.qty = l.qty * shortcount;
        second.taglen = shortlength;
        if (!settings.opt530)
            second.comment = "1 run=" + app::trimnulls(app::strnumber(static_cast<double>(full) / shortcount)) +
                             functioncodes::stocklengthtext(stock) + "+ 1 short";
    }
    if (cad::cadopt045())
        for (std::size_t i = 1; i < dwork.size(); ++i) dwork[i].comment = app::uppercase(dwork[i].comment.raw());
    split = true;
}

}  // namespace detailing
