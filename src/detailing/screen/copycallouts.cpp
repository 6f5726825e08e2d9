// The "Copy" button: callouts picked in the drawing copied, moved by a
// displacement or mirrored about a line, together with their bar lines,
// which go in before the highlighted line or at the end of the list. One
// press makes copy after copy of the same callouts while the user asks for
// another; the later copies reuse the first one's pick, choice and base
// point.
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/weights.h"
#include "cad/callouts/commands/calloutpicks.h"
#include "cad/callouts/commands/copiedcallouts.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/callouts/text/weighttext.h"
#include "cad/connection/cadcommands.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/pleasewait.h"
#include "cad/entities/cadnumbers.h"
#include "cad/picks/pointpicks.h"
#include "cad/picks/selectionscans.h"
#include "datafiles/records/recordarrays.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";
const std::string twobreaks = crlf + crlf;
constexpr const char* presstitle = "Copy/Mirror Callout(s) from Cad Screen selection";

std::string count(int32_t n) { return std::to_string(n); }

// ORTHOMODE and MIRRTEXT as a mirroring run sets them, put back however
// the run ends.
class Mirrorsettings {
public:
    Mirrorsettings() = default;
    // Not copyable, since a second object would put the settings back a second time.
    Mirrorsettings(const Mirrorsettings&) = delete;
    Mirrorsettings& operator=(const Mirrorsettings&) = delete;
    // Does nothing unless begin() ran, so a plain copy can hold the object without its settings
    // being touched.
    ~Mirrorsettings() {
        if (!active_) return;
        skipfailure([&] { cad::orthomode(ortho_, true); });
        if (haveMirrtext_) skipfailure([&] { cad::caddoc()->SetVariable("MIRRTEXT", mirrtext_); });
    }
    void begin() {
        // Set before the first CAD call, so the destructor restores even when a later step here
        // fails.
        active_ = true;
        skipfailure([&] { cad::orthomode(ortho_, false); });
        int16_t on = 1;
        skipfailure([&] { cad::orthomode(on, true); });
        // MIRRTEXT is changed only when its old value could be read; otherwise there would be
        // nothing to put back.
        haveMirrtext_ = skipfailure([&] { mirrtext_ = cad::caddoc()->GetVariable("MIRRTEXT"); });
        // 0: a mirrored text keeps reading forwards.
        if (haveMirrtext_) skipfailure([&] { cad::caddoc()->SetVariable("MIRRTEXT", 0); });
    }

private:
    bool active_ = false;
    int16_t ortho_ = 0;
    bool haveMirrtext_ = false;
    double mirrtext_ = 0;
};

// What the confirmation tells of the lines behind the picked callouts.
struct Copiedlines {
    // Line numbers start at 1, so 0 in first means that no line has been counted yet.
    int32_t lines = 0, first = 0, last = 0;
    double pounds = 0;
};

// Slot 0 of lines is not used, and numbers outside the list are passed over. The lines may come in
// any order: 7, 3, 5 gives lines = 3, first = 3 and last = 7.
Copiedlines countcopiedlines(const std::vector<datafiles::Barline>& list, const std::vector<int32_t>& lines) {
    Copiedlines c;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const int32_t i = lines[k];
        if (i < 1 || static_cast<std::size_t>(i) >= list.size()) continue;
        const datafiles::Barline& line = list[static_cast<std::size_t>(i)];
        ++c.lines;
        // A function line counts as a copied line but adds no weight; so does a line whose weight
        // cannot be worked out.
        if (!functioncodes::isfunctionline(line)) skipfailure([&] { c.pounds += bending::lineweightplain(line); });
        if (c.first == 0 || i < c.first) c.first = i;
        if (i > c.last) c.last = i;
    }
    return c;
}

std::string confirmation(int32_t callouts, const Copiedlines& c) {
    return count(callouts) + " = Total Callouts you selected to be Copied" + twobreaks + count(c.lines) +
           " = Total Barlist Lines which will be Copied" + twobreaks +
           "The Lines from which you are Copying fall into this range of Line Numbers:" + " " + count(c.first) +
           " thru" + " " + count(c.last) + twobreaks + cad::weighttextoneline(c.pounds) +
           " = Weight of All Lines to be Copied" + crlf;
}

std::string copyormirrorquestion() {
    std::string text;
    for (const char* part : {"You can COPY all objects,", "--OR--", "you can COPY and MIRROR all objects.",
                             "\r\nIf you choose to Copy objects, you will select a base pont and a displacement "
                             "point for the Copy.",
                             "If you choose to Mirror objects, you will select 2 points to define the Mirroring Line.",
                             "\r\nDo you want to Copy rather than Copy and Mirror all objects?"})
        text += std::string(part) + twobreaks;
    return text;
}

}  // namespace

// Runs one cmdCopycalloutsSUB per copy until one reports no copy made or the user declines
// another. The button stays disabled for the whole loop, so it cannot be pressed again while a
// copy waits for picks or answers.
void CADfrmBarlst::cmdCopycallouts_Click() {
    skipfailure([&] { cmdCopycallouts.setEnabled(false); });
    int32_t copycount = 0;
    for (;;) {
        ++copycount;
        // Starts false in each round, so a copy that throws before finishing ends the loop.
        bool made = false;
        skipfailure([&] { cmdCopycalloutsSUB(made, copycount); });
        if (!made) break;
        const std::string done = copycount == 1 ? "One copy of the original callout(s) has just been made."
                                                : count(copycount) + " copies of the original callout(s) have been made.";
        // No is preset, so a question that fails to show ends the loop instead of repeating it.
        int answer = platform::vbNo;
        skipfailure([&] {
            answer = platform::msgbox(done + twobreaks + "Would you like to make ANOTHER COPY of these same bars?",
                                      platform::vbYesNo + platform::vbDefaultButton2, presstitle);
        });
        if (answer != platform::vbYes) break;
    }
    skipfailure([&] { cmdCopycallouts.setEnabled(true); });
    focusgrid();
}

// Makes one copy: scan and confirm (first copy only), check that the numbers fit, pick the points,
// copy the drawing entities, build the bar lines in dwork and insert them. The pick, the copy or
// mirror choice and the base point live in members (copypicked, selcount, copymirror, copybasex,
// copybasey), which is how later copies find them. tfcopymade turns true only at the end, so every
// early return stops the caller's loop.
void CADfrmBarlst::cmdCopycalloutsSUB(bool& tfcopymade, int32_t& copycount) {
    tfcopymade = false;
    const std::string title = std::string(presstitle) + ". Copy # " + count(copycount);
    const bool firstcopy = copycount == 1;
    int32_t insertline = 0;
    // Looked up afresh for each copy; if the lookup fails, 0 remains and copiedlinesinsert falls
    // back to the last line.
    skipfailure([&] { insertline = lineforgridrow(zgrid.activeRow()); });

    if (firstcopy) {
        hideforpicks();
        // Slot 0 is a placeholder: the loops below read the picked entities from 1 to selcount.
        copypicked.assign(1, platform::automation::Entity{});
        selcount = 0;
        std::vector<std::string> texts(1);
        cad::Scancounts counts{};
        int32_t total = 0, textmatches = 0, blockmatches = 0;
        skipfailure([&] { cad::selectionscan("", copypicked, texts, counts, total, textmatches, blockmatches, 0); });
        selcount = total;
        showafterpicks();
    }
    if (selcount < 1) {
        skipfailure([] { app::soundalert(); });
        platform::msgbox("No Callouts Selected!", platform::vbOKOnly, title);
        focusgrid();
        skipfailure([&] { showpageforline(lastline()); });
        return;
    }

    platform::Hourglass hourglass;
    // Declared ahead of the returns below, so its destructor puts the CAD settings back on each of
    // them, after closing() has run.
    Mirrorsettings mirrorsettings;
    int32_t inserted = 0;  // lines put into the list, before line insertline
    // The closing steps, whichever way the copy ends.
    auto closing = [&] {
        focusgrid();
        skipfailure([&] {
            int32_t last = lastline();
            resetarraytotallines(last);
        });
        if (inserted > 0) {
            // The running weight takes in the copied lines.
            skipfailure([&] {
                std::string text;
                bending::totalweightdialog(true, barlist(), text, "");
                txtWtrunningtotal.setText(text);
            });
            // The line that was highlighted has moved down by the number of lines put in before
            // it: with insertline 12 and 3 inserted, the copies take 12 to 14 and the cursor goes
            // to 15.
            const int32_t after = insertline + inserted;
            skipfailure([&] { showpageforline(after); });
            skipfailure([&] { zactivateindex(after, Leftmostcolpermode()); });
        }
        // Cleared only now, because copiedlinesinsert takes its line count from dwork.
        dwork.clear();
    };

    std::vector<std::string> handles;
    for (int32_t i = 1; i <= selcount && static_cast<std::size_t>(i) < copypicked.size(); ++i) {
        std::string handle;
        // An entity whose handle cannot be read, or is blank, is left out.
        if (skipfailure([&] { handle = copypicked[static_cast<std::size_t>(i)].Handle(); }) && !app::isblank(handle))
            handles.push_back(handle);
    }
    const std::vector<int32_t> callnos = cad::callnumbersofhandles(handles);
    const int32_t callouts = static_cast<int32_t>(callnos.size());
    // Worked out again for each copy, since lines inserted by the copy before may have shifted the
    // line numbers.
    const Copiedlines copied = countcopiedlines(barlist(), cad::linesofcallnumbers(barlist(), callnos));

    if (firstcopy) {
        const int answer = platform::msgbox(confirmation(callouts, copied), platform::vbOKCancel, title);
        // OK is not enough when none of the picked entities led to a call number.
        if (answer != platform::vbOK || callouts == 0) {
            platform::msgbox("Procedure canceled", platform::vbOKOnly, title);
            closing();
            return;
        }
        copymirror = false;
        // Yes means a plain copy and No means a mirrored one; the answer holds for the later
        // copies too.
        if (platform::msgbox(copyormirrorquestion(), platform::vbYesNo, "Copy --OR-- Copy and Mirror?") ==
            platform::vbNo)
            copymirror = true;
    }
    // The 16-bit call number or function group field would overflow: nothing is copied.
    if (!cad::callnumbersfree(barlist(), cad::copiedcallnumbers(callnos)) ||
        !cad::copiedfunctiongroupsfree(barlist(), callnos)) {
        closing();
        return;
    }
    // Ahead of the picks, because ORTHOMODE has to be on when the second point is asked for to
    // hold the mirror line horizontal or vertical.
    if (copymirror) mirrorsettings.begin();

    cad::Copyplacement placement;
    placement.mirror = copymirror;
    bool picked = false;
    hideforpicks();
    if (copymirror) {
        skipfailure([&] { cad::pickpoint(placement.x1, placement.y1, picked, "Mirror Copy - Pick first of 2 Points"); });
        if (picked) {
            // Reset so that a cancelled or failed second pick is not taken for the success of the
            // first.
            picked = false;
            skipfailure([&] {
                cad::pickpointfrom(placement.x2, placement.y2, picked, "Mirror Copy - Pick second of 2 Points",
                                   placement.x1, placement.y1);
            });
        }
        // Two points on one spot give no mirror line: nothing could be mirrored.
        if (picked && cad::nearlyequal(placement.x1, placement.x2) && cad::nearlyequal(placement.y1, placement.y2))
            picked = false;
    } else {
        if (firstcopy) {
            double x = 0, y = 0;
            skipfailure([&] { cad::pickpoint(x, y, picked, "Copy Bars - Pick a BASE POINT"); });
            if (picked) {
                copybasex = x;
                copybasey = y;
            }
        } else {
            // The base point of the first copy still stands, so only a displacement point is asked
            // for.
            picked = true;
        }
        if (picked) {
            picked = false;
            double x = 0, y = 0;
            skipfailure([&] {
                cad::pickpointfrom(x, y, picked, "Copy Bars - Pick a DISPLACEMENT POINT", copybasex, copybasey);
            });
            // Measured from the original base point for every copy, not from the copy before: with
            // base (10, 5), picking (30, 5) gives dx 20, and picking (50, 5) for the next copy
            // gives dx 40.
            placement.dx = x - copybasex;
            placement.dy = y - copybasey;
        }
    }
    // Runs whether or not the points were picked, so that a cancelled pick also brings the screen
    // back.
    showafterpicks();
    if (!picked) {
        platform::msgbox("Points not picked; Procedure canceled.", platform::vbOKOnly, title);
        closing();
        return;
    }

    skipfailure([] { cad::showpleasewait(); });
    // Taken from the list as it stands now, so call numbers brought in by earlier copies are
    // counted.
    int32_t highest = 0;
    cad::Callnohigh(barlist(), highest);
    cad::Copiedcallouts run(highest, placement);
    for (int32_t c : callnos) run.select(c);
    // The order matters: the entities are copied first, the same run then builds the matching bar
    // lines in dwork, and only after that are those put into the list.
    skipfailure([&] { cad::copyselectedcallouts(copypicked, run, barlist(), app::state().cad.intellicad); });
    skipfailure([&] { run.makenewbarlines(barlist(), dwork); });
    skipfailure([&] { copiedlinesinsert(insertline, copied.lines, title, inserted); });

    for (int32_t i = 1; i <= selcount && static_cast<std::size_t>(i) < copypicked.size(); ++i)
        skipfailure([&] { copypicked[static_cast<std::size_t>(i)].Update(); });
    tfcopymade = true;
    platform::msgbox("Procedure Successfully Completed", platform::vbOKOnly, title);
    closing();
}

// Decides where the lines waiting in dwork go and inserts them. The position used goes back in
// insertline and the number of lines in inserted, which closing() needs to place the cursor;
// inserted stays 0 when nothing goes in.
void CADfrmBarlst::copiedlinesinsert(int32_t& insertline, int32_t linescounted, const std::string& title,
                                     int32_t& inserted) {
    inserted = 0;
    // Slot 0 of dwork holds no line, so a size of 4 means 3 lines; an empty dwork gives -1 and is
    // caught by the test below.
    const int32_t newlines = static_cast<int32_t>(dwork.size()) - 1;
    // Callouts whose lines are gone bring no lines: a blank one is not put in.
    if (newlines < 1 || (newlines == 1 && bending::islineblank(dwork[1]))) return;
    int32_t p = insertline;
    const int32_t used = datafiles::lastusedline(barlist());
    // The question comes up only when a used line is highlighted and the user has not turned it
    // off; otherwise the lines go in before p unasked.
    if (!addtoendquit && p >= 1 && p <= used) {
        const std::string question = "Currently, the DorozAZU screen has highlighted Line" + std::string(" ") +
                                     count(p) + " of" + " " + count(used) + " Total Lines" + twobreaks + "These" +
                                     " " + count(linescounted) + " new lines you're adding would be inserted BEFORE line" +
                                     " " + count(p) + twobreaks +
                                     "Instead, would you prefer that these new Lines be added at the END of the file?" +
                                     twobreaks;
        if (platform::msgbox(question, platform::vbYesNo, title) == platform::vbYes) {
            if (used == lastline()) {
                int32_t grown = lastline() + 1;
                resetarraytotallines(grown);
                bending::clearbarline(barlist()[static_cast<std::size_t>(grown)]);
            }
            p = lastline();
        } else {
            // Offered once, after the first No; addtoendasked is set whatever the answer, while
            // addtoendquit needs a Yes.
            if (!addtoendasked &&
                platform::msgbox("For the duration of this DorozAZU session (until you exit DorozAZU):" + twobreaks +
                                     "Do you want to quit being asked 'Add lines to End of File'?",
                                 platform::vbYesNo + platform::vbDefaultButton2,
                                 "'Add lines to End of File' - Quit asking?") == platform::vbYes)
                addtoendquit = true;
            addtoendasked = true;
        }
    }
    // No highlighted line was found, so the last line serves as the position.
    if (p < 1) p = lastline();
    insertline = p;
    insertarraylines(p);
    // Set after the insertion, so that if it throws, closing() neither moves the page nor
    // refreshes the running weight.
    inserted = newlines;
}

}  // namespace detailing
