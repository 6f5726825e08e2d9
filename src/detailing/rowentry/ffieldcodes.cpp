// F field codes set on or removed from a block of lines, so that the lines
// can be taken off together; and the cursor put back after a block
// operation.
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"

namespace detailing {

using platform::skipfailure;

namespace {

// Changes the field codes of a run of bar lines behind two gates: the code must have an accepted
// width, and the user must answer Yes to a prompt whose default is No. SorTask then writes
// straight into the bar list and hands the first line of the block to cursortoblockline, which
// shows its page and places the cursor. A path that returns early leaves the list as it was.
constexpr const char* crlf = "\r\n";

}  // namespace

void CADfrmBarlst::SorTask(int32_t startline, int32_t endline, std::string& prefix, bool& add) {
    prefix = app::trimnulls(app::replacetext(prefix, " ", ""));
    // Blanks are gone before the width is measured, so "A 1" counts as two characters and passes
    // under either limit.
    const std::size_t widest = tools::relfieldinuse() ? 4 : 2;
    if (prefix.empty() || prefix.size() > widest) {
        skipfailure([&] { platform::msgbox(prefix + " is an Invalid Fab Code. Must cancel."); });
        return;
    }
    const int32_t last = lastline();
    if (startline < 1) startline = 1;
    // A block that starts past the last line ends up with startline above endline, and the loops
    // below then make no pass.
    if (endline > last) endline = last;
    const std::string lines = " Lines " + app::strnumber(startline) + " thru" + app::strnumber(endline);
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         lines + (add ? ", Add" : ", Remove") + " digit(s) " + prefix) != platform::vbYes)
        return;

    auto& list = barlist();
    if (add) {
        bool replace = false;
        // The first filled line is enough to ask, and the one answer serves the whole block. With
        // no filled line, replace stays false and the next loop sets every line.
        for (int32_t i = startline; i <= endline; ++i) {
            if (tools::isffieldempty(list[static_cast<std::size_t>(i)])) continue;
            const std::string twobreaks = std::string(crlf) + crlf;
            const int answer = platform::msgbox(
                tools::ffieldcaption("WARNING: some of these line(s) already have an F field code" + twobreaks + crlf +
                                     "YES = Replace any pre-existing F field codes with new code " + prefix +
                                     twobreaks + "NO = Skip over existing codes, set only empty F field codes with " +
                                     prefix + twobreaks + "CANCEL = Take no action at this point" + twobreaks),
                platform::vbYesNoCancel + platform::vbExclamation + platform::vbDefaultButton2,
                lines + ", Add letter " + prefix);
            if (answer == platform::vbCancel) {
                skipfailure([] {
                    platform::msgbox("Operation Cancelled: No Action Taken", platform::vbOKOnly, "F code replacement");
                });
                return;
            }
            replace = answer == platform::vbYes;
            break;
        }
        for (int32_t i = startline; i <= endline; ++i) {
            datafiles::Barline& b = list[static_cast<std::size_t>(i)];
            if (replace || tools::isffieldempty(b)) tools::setffield(b, prefix);
        }
    } else {
        for (int32_t i = startline; i <= endline; ++i) {
            datafiles::Barline& b = list[static_cast<std::size_t>(i)];
            // Lines with a different code keep it; on a match fab and relcode are cleared
            // together.
            if (!app::sametext(tools::getffield(b), prefix)) continue;
            b.fab = "";
            b.relcode = 0;
        }
    }
    cursortoblockline(startline);
}

void CADfrmBarlst::cursortoblockline(int32_t line) {
    skipfailure([&] {
        zgrid.setCol(9);
        if (line > lastline()) line = lastline();
        // A line already on the page shown keeps that page, so the view does not jump.
        if (samescreen(topline(), line))
            showpageforline(topline());
        else
            settopline(pagetopforline(line));
        zactivaterowcol(gridrowforline(line), 9);
    });
}

}  // namespace detailing
