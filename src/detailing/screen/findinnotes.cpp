// Find and replace in the notes and comments of the open bar list: each
// line holding the text is offered in turn, replaced after its own
// question, and can be jumped to; the search then goes on after it. The
// callouts of changed lines that are on the drawing can be redrawn at the
// end.
#include <set>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/connection/pleasewait.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";

}  // namespace

// Walks the bar list once from the starting line, asking at each hit, and gathers the call numbers
// to redraw on the way. The drawing is touched only after the walk, so a callout with several
// changed lines is redrawn once.
void CADfrmBarlst::Findtextinnoteorcommentmaybereplace() {
    std::set<int32_t> redraw;  // call numbers of changed lines whose callouts are on the drawing
    auto endsearch = [&] {
        findlastline = 0;
        findlastsearchtext.clear();
    };

    std::string search;
    skipfailure([&] {
        // Put in capitals because the notes are compared in capitals too, which makes the search
        // ignore case. The text is kept and offered as the default next time.
        search = app::uppercase(app::trimnulls(platform::inputbox(
            std::string("Find text in Note or Comment, example: ties") + crlf + "Enter text to search for:",
            "Find text in Note or Comment", findsearchtext)));
        findsearchtext = search;
    });
    if (!search.empty()) {
        std::string replacement;
        skipfailure([&] {
            const std::string prompt =
                std::string("Enter text to Replace With") + crlf + "(empty means no text replacements will be made):";
            replacement = app::trimnulls(platform::inputbox(prompt, prompt, findreplacetext));
            // Kept in the case it was typed, unlike the search text.
            findreplacetext = replacement;
        });

        int32_t hits = 0;
        int32_t from = 1;
        // A remembered place counts only for the same text: with 14 remembered the search starts
        // at 15, with another text at 1.
        if (findlastline > 0 && app::sametext(search, findlastsearchtext)) from = findlastline + 1;
        bool cancelled = false;
        for (int32_t i = from; i <= lastline() && !cancelled; ++i) {
            auto& lines = barlist();
            const datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
            if (app::uppercase(b.comment.raw()).find(search) == std::string::npos &&
                app::uppercase(b.commentexpanded.raw()).find(search) == std::string::npos)
                continue;
            // Used only for wording, "also" from the second hit on and "additional" in the last
            // message.
            ++hits;
            skipfailure([] { app::beep(); });
            const std::string n = app::strnumber(i);
            const std::string goquestion = "Do you want to go directly to Line" + n + " ?";
            // No is the answer if a question fails, so the search simply goes on to the next line.
            int answer = platform::vbNo;
            skipfailure([&] {
                if (replacement.empty()) {
                    answer = platform::msgbox(search + " is " + (hits > 1 ? "also " : "") + "found on Line" + n +
                                                  crlf + crlf + goquestion + crlf,
                                              platform::vbYesNoCancel, goquestion);
                    return;
                }
                const std::string replacequestion =
                    "Replace " + search + " with " + replacement + " on Line" + n + " ?";
                if (platform::msgbox(replacequestion, platform::vbYesNo + platform::vbDefaultButton2,
                                     replacequestion) == platform::vbYes) {
                    datafiles::Barline& line = barlist()[static_cast<std::size_t>(i)];
                    // A comment line is changed in commentexpanded, other lines in comment. The
                    // field is put in capitals first so the search text matches: "ties at ends"
                    // with TIES replaced by Hoops becomes "Hoops AT ENDS".
                    if (functioncodes::iscommentline(line))
                        line.commentexpanded =
                            app::replacetext(app::uppercase(line.commentexpanded.raw()), search, replacement);
                    else
                        line.comment = app::replacetext(app::uppercase(line.comment.raw()), search, replacement);
                    // Only a line whose callout is already on the drawing needs redrawing.
                    if (line.callno > 0 && line.calloutondrawing != 0) redraw.insert(line.callno);
                    // Repaints only when the changed line is on the page now showing.
                    if (samescreen(topline(), i)) showpageforline(topline());
                }
                // Asked whether or not the text was replaced, since jumping to the line is a
                // separate choice.
                answer = platform::msgbox(goquestion, platform::vbYesNoCancel, goquestion);
            });
            // Cancel stops the walk and skips the closing "No occurrences" message, but
            // replacements already made stay and their callouts are still offered for redrawing.
            if (answer == platform::vbCancel) {
                endsearch();
                cancelled = true;
            } else if (answer == platform::vbYes) {
                skipfailure([&] {
                    zgrid.SetFocus();
                    zactivateindex(i, Leftmostcolpermode());
                });
                findlastline = i;
                findlastsearchtext = search;
                // A pause on the line just jumped to before the search goes on.
                skipfailure([] { app::waitseconds(0.5f); });
            }
        }
        if (!cancelled) {
            skipfailure([&] {
                platform::msgbox(std::string("Text search: No") + (hits > 0 ? " additional" : "") +
                                     " occurrences of " + search + " were found.",
                                 platform::vbOKOnly, search);
            });
            endsearch();
        }
    }

    if (redraw.empty()) {
        skipfailure([] { app::soundfinished(); });
    } else {
        const std::string question = "Do you want to automatically update these text callouts in the drawing?";
        int answer = platform::vbNo;
        skipfailure([&] {
            answer = platform::msgbox(std::string("You have just changed Text Callout(s) which are already in the "
                                                  "drawing.") +
                                          crlf + crlf + question + crlf,
                                      platform::vbYesNo, question);
        });
        if (answer == platform::vbYes) {
            skipfailure([] { cad::showpleasewait(); });
            platform::ui().setcursor(platform::Cursor::Hourglass);
            for (int32_t callno : redraw) {
                // Each callout is guarded by itself, so one that fails does not keep the others
                // from being redrawn.
                skipfailure([&] {
                    // Must be set before the redraw and afresh for each callout, as it depends on
                    // the format in which that callout was drawn.
                    redoeachlinetext = cad::drawnitem(callno).drawnformat == cad::detailingcalloutstate;
                    CADeraseandredocallout(callno, 0, 0, true, true);
                });
            }
            // Cleared so that the last callout's setting does not carry over to later redraws.
            redoeachlinetext = false;
            platform::ui().setcursor(platform::Cursor::Default);
            skipfailure([] { app::soundfinished(); });
        }
    }
    // Reached on every path, with an empty search text too, so the keyboard returns to the grid.
    focusgrid();
}

}  // namespace detailing
