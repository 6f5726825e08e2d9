// The detailing screen's tools over callouts selected in the drawing: the F
// column written into the lines behind them, and a report of their F
// values, call numbers, line numbers and weights.
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/coatings.h"
#include "bending/weights/weights.h"
#include "cad/callouts/drawing/calloutblink.h"
#include "cad/callouts/commands/calloutcommands.h"
#include "cad/callouts/commands/calloutpicks.h"
#include "cad/callouts/text/weighttext.h"
#include "cad/connection/cadcommands.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"

namespace detailing {

using platform::skipfailure;
using tools::ffieldcaption;
using tools::ffieldcolcaption;

namespace {

constexpr const char* crlf = "\r\n";
const std::string twobreaks = std::string(crlf) + crlf;
// A line of 80 underscores, then three breaks, so two empty lines part one section of a message
// from the next.
const std::string rule = std::string(80, '_') + crlf + crlf + crlf;

constexpr const char* canceled = "Procedure canceled";
constexpr const char* completed = "Procedure Successfully Completed";

void alert() { skipfailure([] { app::soundalert(); }); }

// The callouts the user selected and the lines behind them, in call number
// order (lines[0] unused).
struct Selection {
    bool picked = false;
    std::vector<int32_t> callnos;
    // Starts with the unused slot, so loops that begin at 1 find nothing when no callout was
    // selected.
    std::vector<int32_t> lines{0};
};

// Lets the user select callouts in the drawing and gathers their call numbers and bar lines. A
// failure while selecting is swallowed; if it comes before any line was stored, picked stays false
// and the callers treat it as nothing selected.
Selection selectondrawing(CADfrmBarlst& screen) {
    Selection s;
    std::vector<int32_t> lines;
    skipfailure([&] { cad::zonscreenselectcalloutbarlines(screen, screen.barlist(), lines, &s.callnos); });
    s.picked = !lines.empty();
    if (s.picked) s.lines = std::move(lines);
    return s;
}

// Black: uncoated by the line's own code, or by the release's when the
// line has none.
bool isblack(const datafiles::Barline& line) {
    // The line's own code decides whenever it has one: "B" is black and another code is not. Only
    // a line with a blank code falls through to the release's Matcode, where blank counts as black
    // just as "B" does.
    if (app::sametext(line.ep.raw(), "B")) return true;
    if (!line.ep.isblank()) return false;
    const auto& release = app::state().core.currentrelease.Matcode;
    return release.isblank() || app::sametext(release.raw(), "B");
}

bool isepoxyline(const datafiles::Barline& line) {
    return app::isepoxy(line.ep.raw()) || app::isepoxy(app::state().core.currentrelease.Matcode.raw());
}

struct Counts {
    // Over the lines counted, black and nonblack add up to total, while set is the part of total
    // whose F field is filled. The weights follow the same pattern: setweight and epoxyweight are
    // parts of totalweight, not additions to it.
    int32_t total = 0, set = 0, black = 0, nonblack = 0;
    double totalweight = 0, setweight = 0, epoxyweight = 0;
    // Lowest and highest line number counted; both stay 0 when no line was.
    int32_t first = 0, last = 0;
};

template <class Each>
Counts countlines(const std::vector<datafiles::Barline>& list, const std::vector<int32_t>& lines, Each each) {
    // Adds up the selected lines in one pass and calls each(j, line) for every line that counts,
    // in the order of the selection, so a caller can gather more without a loop of its own.
    Counts c;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const int32_t j = lines[k];
        // Numbers outside the bar list are passed over before anything is counted, so they reach
        // neither the totals nor the callback.
        if (j < 1 || static_cast<std::size_t>(j) >= list.size()) continue;
        const datafiles::Barline& line = list[static_cast<std::size_t>(j)];
        const bool function = functioncodes::isfunctionline(line);
        // A function line counts as a line but weighs nothing, so it raises total and perhaps set
        // without changing a weight.
        const double weight = function ? 0.0 : bending::lineweightplain(line);
        ++c.total;
        if (!tools::isffieldempty(line)) {
            ++c.set;
            c.setweight += weight;
        }
        ++(isblack(line) ? c.black : c.nonblack);
        c.totalweight += weight;
        if (!function && isepoxyline(line)) c.epoxyweight += weight;
        if (c.first == 0 || j < c.first) c.first = j;
        if (j > c.last) c.last = j;
        each(j, line);
    }
    return c;
}

std::string count(int32_t n) { return std::to_string(n); }

std::string rangeparagraph(const Counts& c) {
    return "The selected Lines fall into this range of Line Numbers: " + count(c.first) + " thru " + count(c.last) +
           twobreaks;
}

// Items each followed by two blanks; after an item takes the list past 80
// characters, " and others . . ." ends it.
struct Listtext {
    std::string text;
    bool full = false;
    // The length is tested after the item is in, so an item is never cut: with 78 characters
    // present, "120" and its two blanks make 83, the closing words follow, and later items are
    // ignored. With check false the item goes in whatever the length, and the list stays open.
    void add(const std::string& item, bool check = true) {
        if (full) return;
        text += item + "  ";
        if (check && text.size() > 80) {
            text += " and others . . .";
            full = true;
        }
    }
};

// Line numbers with runs of consecutive ones written first-last.
std::string linenumberlist(const std::vector<int32_t>& lines) {
    Listtext list;
    for (std::size_t k = 1; k < lines.size() && !list.full; ++k) {
        const int32_t j = lines[k];
        if (j < 1) continue;
        std::size_t end = k;
        while (end + 1 < lines.size() && lines[end + 1] == lines[end] + 1) ++end;
        // A range is added without the length check, so it does not end the list itself; the next
        // single number does if the text is then past 80 characters.
        if (end > k) {
            list.add(count(j) + "-" + count(lines[end]), false);
            // Moves to the last line of the run; the loop's own step then goes on to the line
            // after it.
            k = end;
        } else {
            list.add(count(j));
        }
    }
    return list.text;
}

// The characters for the F field, asked until they fit it; "" when the
// user leaves them empty.
std::string askffield(const std::string& title) {
    // Which of the two fields is in use decides both the wording and the test of the answer: up to
    // four characters for REL, judged by isrelfieldtext, and at most two for F.
    const bool rel = tools::relfieldinuse();
    const std::string prompt =
        (rel ? std::string("Enter from one to four characters to be set in the REL column.")
             : ffieldcolcaption("Enter one or two characters to be set in the F column.")) +
        twobreaks + "These characters will be set in all lines you selected." + twobreaks +
        "Enter characters below (or leave empty to cancel):" + twobreaks;
    for (;;) {
        const std::string answer = app::uppercase(app::trimnulls(platform::inputbox(prompt, title, "")));
        if (answer.empty()) return answer;
        if (rel ? tools::isrelfieldtext(answer) : answer.size() <= 2u) return answer;
        alert();
        platform::msgbox(answer +
                             (rel ? " is an Invalid REL column setting (1-4 characters required)"
                                  : " is an Invalid F column setting (1-2 characters required)") +
                             twobreaks + "Please try again",
                         platform::vbOKOnly, title);
    }
}

// 1 all lines, 2 black only, 3 coated only, 4 cancel.
int32_t askblackornot(const Counts& c) {
    const std::string prompt =
        std::string("Some of the Lines you selected are Black (uncoated) and some are Non-Black rebar") + twobreaks +
        count(c.black) + " = Lines you selected which are Black" + twobreaks + count(c.nonblack) +
        " = Lines you selected which are Non-Black" + twobreaks + crlf + "1) Select ALL bars" + twobreaks +
        "2) Select ONLY BLACK (uncoated) bars" + twobreaks + "3) Select ONLY NON-BLACK bars" + twobreaks +
        "4) CANCEL" + twobreaks + crlf + "Enter your choice 1-4 below" + twobreaks;
    for (;;) {
        // The range is tested after rounding, so 4.4 is taken as 4 and cancels, while 0.4 becomes
        // 0 and the question comes again.
        const double value = app::roundhalfeven(app::val(platform::inputbox(prompt, "Black OR Non-Black?", "1")));
        if (value >= 1 && value <= 4) return static_cast<int32_t>(value);
        alert();
    }
}

}  // namespace

// Writes one F value into the lines behind the selected callouts. Every question is asked before
// the first line is changed, so cancelling at the totals, the black or non-black choice or the
// characters leaves the bar list untouched.
void CADfrmBarlst::zsetfcolfromcadscreen() {
    const std::string title = ffieldcolcaption("Set F column from Cad Screen selection");
    const Selection picked = selectondrawing(*this);
    if (!picked.picked) {
        alert();
        platform::msgbox("No Bars Selected!", platform::vbOKOnly, title);
        return;
    }
    platform::Hourglass hourglass;
    std::vector<datafiles::Barline>& list = barlist();
    const Counts c = countlines(list, picked.lines, [](int32_t, const datafiles::Barline&) {});

    const std::string message = [&] {
        std::string text;
        if (c.set > 0)
            text += ffieldcolcaption("Warning: Some of the Lines you selected have the F column set already!") +
                    twobreaks + count(c.set) +
                    ffieldcolcaption(" = Lines you selected with the F column set already") + twobreaks +
                    cad::weighttextoneline(c.setweight) +
                    ffieldcolcaption(" = Weight of Lines you selected with F column set already") + twobreaks + rule;
        return text + count(c.total) + " = Total Lines you selected" + twobreaks + rangeparagraph(c) +
               cad::weighttextoneline(c.totalweight) + " = Weight of All Lines you selected" + crlf;
    }();
    // Each way out of these steps returns its closing text, so cancelled and completed runs end in
    // the same single message box below.
    const std::string closing = [&]() -> std::string {
        if (platform::msgbox(message, platform::vbOKCancel + (c.set > 0 ? platform::vbExclamation : 0), title) !=
            platform::vbOK)
            return canceled;
        // The choice is asked only for a mixed selection. Otherwise mode stays 0, which, like 1,
        // leaves no line out in the loop below.
        const int32_t mode = c.black > 0 && c.nonblack > 0 ? askblackornot(c) : 0;
        if (mode == 4) return canceled;
        const std::string answer = askffield(title);
        if (answer.empty()) return canceled;
        // Stays false unless the user agrees, and No is the default button, so fields already
        // filled are kept and only empty ones are written.
        bool replace = false;
        if (c.set > 0)
            replace = platform::msgbox(
                          ffieldcolcaption("Since some of the Lines you selected have the F column set already,") +
                              twobreaks +
                              ffieldcolcaption("do you want to change the F col in those lines, resetting it to: ") +
                              answer + twobreaks,
                          platform::vbYesNo + platform::vbDefaultButton2, title) == platform::vbYes;
        // If asking for the colour fails, the run still goes on to set the F fields.
        int32_t colour = 0;
        skipfailure([&] {
            cad::zcolorask(colour,
                           ffieldcolcaption("You can Color the drawing objects for every Callout referenced by any "
                                            "of the lines of which you're setting the F Col."),
                           title);
        });

        // Indexed by call number and grown as needed: setting a line with call number 7 makes the
        // list 8 long and puts 1 in slot 7. Only callouts of lines really written are flagged.
        std::vector<int32_t> colourflags(1, 0);
        for (std::size_t k = 1; k < picked.lines.size(); ++k) {
            const int32_t j = picked.lines[k];
            // The same test as in countlines, so the lines written are among those the user was
            // shown in the totals.
            if (j < 1 || static_cast<std::size_t>(j) >= list.size()) continue;
            datafiles::Barline& line = list[static_cast<std::size_t>(j)];
            const bool black = isblack(line);
            // Choice 3 leaves out black lines and choice 2 leaves out the coated ones.
            if ((black && mode == 3) || (!black && mode == 2)) continue;
            if (!replace && !tools::isffieldempty(line)) continue;
            tools::setffield(line, answer);
            // A line without a call number still gets its F value, but has no callout to flag.
            if (line.callno > 0) {
                const auto callno = static_cast<std::size_t>(line.callno);
                if (colourflags.size() <= callno) colourflags.resize(callno + 1, 0);
                colourflags[callno] = 1;
            }
        }
        // The F values are already in the bar list here, so a failure in updating the callouts
        // does not undo them.
        skipfailure([&] { cad::zcolororjustupdatecallouts(colourflags, colour); });
        cad::cadregen();
        skipfailure([&] { showpageforline(topline()); });
        return completed;
    }();
    platform::msgbox(closing, platform::vbOKOnly, title);
}

// Reports on the selected callouts without changing the bar list. The one thing it leaves behind
// is gotoline, which is cleared first, so giving up the selection leaves it at 0.
void CADfrmBarlst::Dwgselshowcallnoslinenosfnos() {
    auto& gotoline = app::state().detailing.gotoline;
    gotoline = 0;
    const std::string title =
        ffieldcaption("Show all call numbers, line numbers and F field values for a Cad Screen selection");
    Selection picked;
    for (;;) {
        picked = selectondrawing(*this);
        if (picked.picked) break;
        // When asking again is not allowed, the loop ends at once with no message.
        if (!platform::askagain()) return;
        alert();
        if (platform::msgbox(std::string("No Bars Selected!") + twobreaks + "Try to select Again?",
                             platform::vbYesNo, title) != platform::vbYes)
            return;
    }
    platform::Hourglass hourglass;
    std::vector<std::string> fvalues;
    const Counts c = countlines(barlist(), picked.lines, [&](int32_t j, const datafiles::Barline& line) {
        if (gotoline == 0) gotoline = j;
        if (tools::isffieldempty(line)) return;
        const std::string value = tools::getffield(line);
        // Keeps each F value once, in the order first met. The return leaves only this line's
        // callback; the counting goes on.
        for (const std::string& known : fvalues)
            if (app::sametext(known, value)) return;
        fvalues.push_back(value);
    });

    // These lists may be cut short, but the totals further down still cover the whole selection.
    Listtext flist, calllist;
    for (const std::string& value : fvalues)
        if (!app::isblank(value)) flist.add(app::trimnulls(value));
    for (int32_t callno : picked.callnos) calllist.add(count(callno));

    std::string report = ffieldcaption("F field values are:   ") + flist.text + twobreaks +
                         "Call numbers are :   " + calllist.text + twobreaks +
                         "Line numbers are:   " + linenumberlist(picked.lines) + twobreaks + rule;
    if (c.set > 0)
        report += count(c.set) + ffieldcolcaption(" = Lines you selected with the F column set") + twobreaks +
                  cad::weighttextoneline(c.setweight) +
                  ffieldcolcaption(" = Weight of Lines you selected with F column set") + twobreaks + rule;
    report += count(c.total) + " = Total Lines you selected" + twobreaks + rangeparagraph(c) +
              cad::weighttextoneline(c.totalweight) + " = Weight of All Lines in these call numbers" + crlf;
    // This weight is already contained in the total above it.
    if (c.epoxyweight > 0) report += crlf + std::string("EPOXY = ") + cad::weighttextoneline(c.epoxyweight) + crlf;
    platform::msgbox(report, platform::vbOKOnly, title);
}

}  // namespace detailing
