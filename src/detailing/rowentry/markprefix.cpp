// Mark prefixes over a range of lines (in front of the mark, or right
// after its size digits: 501 becomes A501 or 5A01, and back), and the short
// text describing a line that the mark copy question shows.
#include <map>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/markchecks.h"
#include "bending/marks/marks.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/text/calloutlines.h"
#include "cad/sidefiles/drawnitems.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

// Rewrites the marks of a span of bar lines after a confirmation, then brings the rest of the
// screen into step. markprefixask tidies the prefix, clamps the span, edits the marks and collects
// the callouts that show them. The duplicate check, the callout redraws and the grid refresh
// follow, since they work from the finished marks; they run under skipfailure, so a failure in one
// does not stop the next. The other members build the text for a line or hand a question on to
// cad.
constexpr const char* crlf = "\r\n";
constexpr std::size_t markwidth = 8;

std::string signednumber(int32_t n) { return app::strnumber(n); }

bool yesno(const std::string& prompt, const std::string& title) {
    return platform::msgbox(prompt, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2, title) ==
           platform::vbYes;
}

}  // namespace

void CADfrmBarlst::markprefixask(int32_t startline, int32_t endline, std::string& prefix, bool& add,
                                 bool lettertorightofsize) {
    prefix = app::uppercase(app::trimnulls(app::replacetext(prefix, " ", "")));
    if (prefix.empty() || prefix.size() > markwidth) {
        platform::msgbox(prefix + " is an Invalid Prefix. Must cancel.");
        return;
    }
    // Line numbers count from 1 and index the list directly. In a list of 40 lines a span of 0 to
    // 99 becomes 1 to 40; a start past the end leaves both loops with nothing to do.
    const int32_t last = lastline();
    if (startline < 1) startline = 1;
    if (endline > last) endline = last;
    if (!yesno("Are you SURE", " Lines " + signednumber(startline) + " thru" + signednumber(endline) +
                                   (add ? ", Add" : ", Remove") + " prefix " + prefix)) {
        redoeachlinetext = false;
        return;
    }

    auto& lines = barlist();
    std::map<int32_t, bool> redraw;  // call numbers whose callouts show a changed mark
    // Both directions change a mark through here. Keying by call number means several lines of one
    // callout cost one redraw.
    auto changed = [&](datafiles::Barline& b, const std::string& mark) {
        b.mark = mark;
        if (b.calloutondrawing != 0) redraw[b.callno] = true;
    };
    const std::size_t n = prefix.size();
    if (add) {
        for (int32_t i = startline; i <= endline; ++i) {
            datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
            const std::string m = app::trimnulls(b.mark.raw());
            // With prefix AB a seven-character mark would come to 9, over the limit. The loop is
            // left with break, not return, so lines already prefixed still get the duplicate check
            // and their redraw.
            if (m.size() + n > markwidth) {
                platform::msgbox("Line" + signednumber(i) +
                                 " Mark with prefix would be longer than 8 characters. Must cancel.");
                break;
            }
            if (m.empty()) continue;
            // True means skip the line: its text starts with the prefix and the user declined to
            // add it again. A Yes gives false, and the prefix goes on twice.
            auto hasprefix = [&](const std::string& part) {
                if (!app::sametext(app::leftchars(part, static_cast<int32_t>(n)), prefix)) return false;
                return !yesno(m + " This mark already has the prefix " + prefix + crlf +
                                  "Do you still want to add the prefix to this line?",
                              "Line" + signednumber(i) + " Mark Prefix already on line");
            };
            if (lettertorightofsize) {
                // For 501 the rest is 01, so the size is the 5 cut off in front and the new mark
                // is 5A01. Equal lengths mean no size was found, and the line is left alone.
                const std::string rest = bending::markwithoutsize(m);
                if (rest.size() == m.size()) continue;
                const std::string size = m.substr(0, m.size() - rest.size());
                if (hasprefix(rest)) continue;
                changed(b, size + prefix + rest);
            } else {
                if (hasprefix(m)) continue;
                changed(b, prefix + m);
            }
        }
    } else {
        for (int32_t i = startline; i <= endline; ++i) {
            datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
            const std::string m = app::replacetext(app::trimnulls(b.mark.raw()), " ", "");
            if (lettertorightofsize) {
                const std::string rest = bending::markwithoutsize(m);
                const std::size_t p = app::uppercase(m).find(prefix);
                if (app::sametext(app::leftchars(rest, 1), prefix) && p != std::string::npos && p + 1 < m.size())
                    changed(b, m.substr(0, p) + m.substr(p + 1));
            } else if (m.compare(0, n, prefix) == 0 && m.size() >= n) {
                // A101 without its A is 101; a mark that is nothing but the prefix becomes empty.
                changed(b, m.substr(n));
            }
        }
    }

    skipfailure([&] { bending::checkduplicatemarks(lines, startline, endline, false); });

    if (!redraw.empty()) {
        platform::ui().setcursor(platform::Cursor::Hourglass);
        for (const auto& [callno, marked] : redraw) {
            if (!marked || callno < 1) continue;  // a call number of 0 has no callout
            skipfailure([&] {
                redoeachlinetext = cad::drawnitem(callno).drawnformat == cad::detailingcalloutstate;
                CADeraseandredocallout(callno, 0, 0, true, true);
            });
        }
        platform::ui().setcursor(platform::Cursor::Default);
    }

    skipfailure([&] {
        zgrid.setCol(9);
        if (startline > lastline()) startline = lastline();
        if (samescreen(topline(), startline))
            showpageforline(topline());
        else
            settopline(pagetopforline(startline));
        zactivaterowcol(gridrowforline(startline), 9);
    });
    redoeachlinetext = false;
}

std::string CADfrmBarlst::Markdata(int32_t line) {
    const std::string twobreaks = std::string(crlf) + crlf;
    std::string text = std::string(crlf) + "LEN     " + linecelltext(line, 18) + twobreaks;
    // Codes 25 to 36 are the twelve bend dimensions, so 27 gives dimletter(3). Codes 22 to 24 go
    // in without a label, and blank cells are left out.
    for (int code = 21; code <= 36; ++code) {
        const std::string cell = linecelltext(line, code);
        if (app::isblank(cell)) continue;
        if (code == 21)
            text += "TYPE    ";
        else if (code >= 25)
            text += "Dim " + bending::dimletter(code - 24) + "   ";
        text += cell + twobreaks;
    }
    return text;
}

// The cad:: qualifier is needed: the bare name would find this member and call itself.
std::string CADfrmBarlst::MKmarkprefixmaybe(const std::string& mark) const { return cad::MKmarkprefixmaybe(mark); }

bool CADfrmBarlst::calloutreverseorderoflines(const std::string& code) const {
    return cad::calloutreverseorderoflines(code);
}

}  // namespace detailing
