// Right-clicks on the bar-list grid: the command of the clicked column,
// and the two searches (same bar size and tag length, same bar size and
// mark) that walk the list once, match by match, with a Yes/No/Cancel
// question. Cancel offers the total quantity of the matching bars and, for
// a mark, renaming the mark on all of them. The drawing commands of the
// same handler are in gridrightclickdrawing.cpp.
#include <cmath>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr int fcol = 1, cacol = 5, ccol = 6, codecol = 11, taglencol = 18, markcol = 20, typcol = 21, notecol = 23;
constexpr const char* crlf = "\r\n";

// A number as the original's Str: a leading blank when not negative.
std::string n(int32_t value) { return app::strnumber(value); }

}  // namespace

void CADfrmBarlst::zgrid_RightClick(int /*clicktype*/, int col, int row, double /*mousex*/, double /*mousey*/) {
    // A command that is still running, with its message boxes or drawing picks open, must not be
    // entered a second time.
    if (rightclickbusy || row < 1 || col < 1) return;
    bool reactivate = true;
    // In the other-unit view, or while the callout command waits for its lines, a right-click does
    // no more than activate the cell.
    if (!lengthmodeswitched && !calloutcommandrunning) {
        const int32_t line = lineforgridrow(row);
        switch (col) {
            case fcol: skipfailure([&] { rightclickcolourbyffield(line); }); break;
            case cacol: skipfailure([&] { rightclickblinkcallout(line); }); break;
            case ccol: skipfailure([&] { rightclickerasetextcallout(line); }); break;
            case codecol: skipfailure([&] { rightclickmovecallout(line); }); break;
            case taglencol:
            // Both columns share one search, and col tells it what to compare. It returns false
            // when the user chose to stay on a match, and the clicked cell is then not activated
            // again.
            case markcol: skipfailure([&] { reactivate = rightclicksearch(line, col); }); break;
            case typcol: skipfailure([&] { rightclickdrawbar(line); }); break;
            case notecol: skipfailure([&] { Findtextinnoteorcommentmaybereplace(); }); break;
            default: break;
        }
        // Whatever way a command ended, the next right-click is taken.
        rightclickbusy = false;
    }
    if (reactivate) skipfailure([&] { zactivaterowcol(row, col); });
}

bool CADfrmBarlst::rightclicksearch(int32_t i, int col) {
    if (i < 1 || i > lastline()) return true;
    // A copy, not a reference: size, length and mark must keep the clicked values while the rename
    // overwrites the marks in the list, or matches would stop finding the remaining lines.
    const datafiles::Barline clicked = barlist()[static_cast<std::size_t>(i)];
    const std::string size = clicked.szgr.raw();
    const int32_t taglen = clicked.taglen;
    const std::string mark = clicked.mark.raw();
    const bool bymark = col == markcol;
    // Whether line k is a line of the search (the clicked line included).
    auto matches = [&](int32_t k) {
        const datafiles::Barline& b = barlist()[static_cast<std::size_t>(k)];
        if (!app::sametext(b.szgr.raw(), size)) return false;
        return bymark ? app::sametext(b.mark.raw(), mark) : b.taglen == taglen;
    };

    std::string title;
    if (bymark) {
        title = "Search for matching Mark " + app::trimnulls(mark);
        // Lines without a mark would all match each other, so a blank mark ends the search before
        // it starts. The busy flag is not yet set here.
        if (app::isblank(mark)) {
            app::soundalert();
            zactivateindex(i, col);
            return true;
        }
    } else {
        title = "Search for matching bar size = " + app::trimnulls(size) +
                " and Length = " + app::trimnulls(app::lengthtotext(taglen));
    }

    rightclickbusy = true;
    bool found = false;
    for (int32_t j = 1; j <= lastline(); ++j) {
        if (j == i || !matches(j)) continue;
        found = true;
        app::beep();
        zactivateindex(j, col);
        const std::string text = "Match found on Line" + n(j) + crlf + crlf + crlf +
                                 "YES = CONTINUE searching for additional matches" + crlf + crlf +
                                 "NO = End this search, Highlighting this Matching LINE" + n(j) + crlf + crlf +
                                 "CANCEL = End this search, optionally total matching bars or change mark, then "
                                 "return to your ORIGINAL LINE" +
                                 n(i) + crlf + crlf;
        const int answer = platform::msgbox(text, platform::vbYesNoCancel, title);
        // The match has already been activated, so returning at once is enough to leave the cursor
        // on it.
        if (answer == platform::vbNo) {
            rightclickbusy = false;
            return false;
        }
        if (answer == platform::vbCancel) {
            // A failure inside the offers is skipped, so the return to the clicked line and the
            // release of the busy flag below still take place.
            skipfailure([&] { searchclosingoffers(title, j, bymark, matches); });
            break;
        }
    }
    if (!found) platform::msgbox("No Match Found", platform::vbOKOnly, title);
    zactivateindex(i, col);
    rightclickbusy = false;
    return true;
}

// Offers the total first and, for a mark search only, the rename after it, whatever the answer to
// the total was. The title arrives as a copy and is reworded for each step by replacing its
// opening words, so the three wordings must stay in step: if one is changed alone, the next
// replacement finds nothing.
void CADfrmBarlst::searchclosingoffers(std::string title, int32_t j, bool bymark,
                                       const std::function<bool(int32_t)>& matches) {
    title = app::replacetext(title, "Search for matching", "Add total Quantity of bars with");
    if (platform::msgbox(title, platform::vbYesNo + platform::vbDefaultButton2, title) == platform::vbYes) {
        int32_t total = 0;
        // The clicked line satisfies matches too, so its pieces are in the total although the
        // search itself skipped it. The sum is rounded after each line, not once at the end.
        for (int32_t k = 1; k <= lastline(); ++k)
            if (matches(k))
                total = static_cast<int32_t>(
                    app::roundhalfeven(total + bending::linepiececount(barlist()[static_cast<std::size_t>(k)])));
        // Dropping the first four characters removes "Add ", so the message reads "The total
        // Quantity of bars with ... follows:".
        platform::msgbox("The " + title.substr(4) + " follows:" + crlf + crlf + "Total Quantity =" + n(total),
                         platform::vbOKOnly, title);
    }
    // A tag length search has no mark to rename and ends here.
    if (!bymark) return;

    title = app::replacetext(title, "Add total Quantity of bars with",
                             "For all matching mark lines, Rename the following mark: ");
    if (platform::msgbox(title, platform::vbYesNo + platform::vbDefaultButton2, title) != platform::vbYes) return;
    auto& lines = barlist();
    // Copied because line j is itself among the lines renamed below, while the comparison needs
    // its values as they were.
    const datafiles::Barline shown = lines[static_cast<std::size_t>(j)];
    const std::string oldmark = app::trimnulls(shown.mark.raw());
    const std::string caption = "Rename mark " + oldmark + ": Enter new mark below";
    const std::string prompt = caption + crlf + crlf + "Careful! This will rename ALL occurrences of this mark" +
                               crlf + "throughout this barlist" + crlf + crlf + "Click Cancel if you're not sure!";
    // The new mark is upper-cased and trimmed. A blank answer changes nothing, and the closing
    // message then reports 0 lines.
    const std::string newmark = app::trimnulls(app::uppercase(platform::inputbox(prompt, caption, "")));
    int32_t count = 0;
    if (!app::isblank(newmark)) {
        // A bar already carrying the new mark must be the same bar, or the
        // rename would give two different bars one mark.
        auto working = [](datafiles::Barline b) {
            // Quantities and comment may differ between two lines of the same bar, and the marks
            // differ by definition here, so all of them are cleared before the comparison.
            b.req = 0;
            b.times = 0;
            b.qty = 0;
            b.comment.clear();
            b.mark.clear();
            return b;
        };
        bool refused = false;
        for (int32_t k = 1; k <= lastline() && !refused; ++k) {
            if (!app::sametext(lines[static_cast<std::size_t>(k)].mark.raw(), newmark)) continue;
            datafiles::Barline a = working(lines[static_cast<std::size_t>(k)]), b = working(shown);
            if (bending::samebarline(a, b)) continue;
            refused = true;
            app::soundalert();
            platform::msgbox("Renaming Canceled!" + std::string(crlf) + crlf + "On line " + std::to_string(k) +
                                 ", Mark " + newmark + " was found, but the barline is different from Mark " + oldmark,
                             platform::vbCritical, title);
        }
        if (!refused) {
            for (int32_t k = 1; k <= lastline(); ++k) {
                if (!matches(k)) continue;
                // Overwriting the mark does not disturb the test for the next line, as matches
                // compares with the values copied from the clicked line.
                lines[static_cast<std::size_t>(k)].mark = newmark;
                ++count;
            }
        }
    }
    platform::msgbox("Total Lines with Mark Renamed to " + newmark + " = " + std::to_string(count),
                     platform::vbOKOnly, title);
    // The visible page is drawn again only when a mark has changed.
    if (count > 0) showpageforline(vsbCurrenttopindex.value());
}

}  // namespace detailing
