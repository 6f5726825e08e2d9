/*
 * Spreads an edited bar line over the other lines with its mark, and settles which note such a
 * group keeps. matchingmarkschange walks the list with findnextmatchingmark, asks once at the
 * first hit, and then either overwrites each hit or renames the edited line.
 * matchingmarksnotechoice changes no line: it gathers the distinct notes and returns one, asking
 * only when the choice is open. Both work on a 1-based current line and return early when it is
 * out of range or the mark is blank.
 */
#include "bending/marks/matchingmarks.h"

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

using datafiles::Barline;

const std::string crlf = "\r\n";

bool validindex(const std::vector<Barline>& list, int32_t i) { return i >= 1 && i <= app::ubound(list); }

}  // namespace

int32_t findnextmatchingmark(const std::string& mark, int32_t current, const std::vector<Barline>& list,
                             int32_t startindex) {
    if (app::isblank(mark)) return 0;
    const std::string wanted = app::trimnulls(mark);
    // A negative start is raised to 0. The result 0 doubles as "none", which works because bar
    // lines are numbered from 1.
    for (int32_t i = startindex < 0 ? 0 : startindex; i <= app::ubound(list); ++i) {
        if (i != current && app::trimnulls(list[static_cast<std::size_t>(i)].mark.raw()) == wanted) return i;
    }
    return 0;
}

void matchingmarkschange(std::string& mark, int32_t current, std::vector<Barline>& list, int32_t& startindex,
                         std::string& copiedmark) {
    // Cleared before the early returns, so a filled copiedmark afterwards means that at least one
    // line was overwritten.
    copiedmark.clear();
    if (app::isblank(mark) || !validindex(list, current)) return;
    const std::string shown = app::trimnulls(mark);
    const std::string linetext = app::strnumber(current);
    bool accepted = false;
    for (;;) {
        // With no other line of this mark the method ends without a question. Once accepted, later
        // rounds skip the question and go on until no hit is left.
        const int32_t j = findnextmatchingmark(mark, current, list, startindex);
        if (j == 0) return;
        if (!accepted) {
            const bool matches = app::markmatchessize(list[static_cast<std::size_t>(current)]);
            const bool opt120 = app::state().settings.opt120;
            std::string question = "Change ALL data on EVERY OTHER LINE matching mark " + shown + " to match LINE" +
                                   linetext + "?";
            int buttons = platform::vbYesNo;
            if (!matches) {
                question += crlf + crlf + "Mark does Not Match the Size on Line" + linetext +
                            "! -- Suggest you CHOOSE NO!!";
                // The default moves to the second button, No, so pressing Enter declines when mark
                // and size disagree.
                buttons = platform::vbYesNo + platform::vbDefaultButton2;
            }
            // When the mark does not fit the size and the setting is off, nothing is asked:
            // accepted stays false and the current line is renamed without a message.
            if (matches || opt120) {
                const int answer = platform::msgbox("Note: This will alter ALL matching lines!" + crlf + crlf + question,
                                                    platform::vbExclamation + buttons,
                                                    "Change ALL Matching Mark Lines -- Mark " + shown);
                accepted = answer == platform::vbYes;
            }
            if (!accepted) {
                if (opt120) {
                    platform::msgbox("Other line(s) with Mark " + shown + " now have DIFFERENT DATA!" + crlf + crlf +
                                         "You must change the mark on LINE" + linetext + " NOW!!",
                                     platform::vbCritical + platform::vbOKOnly,
                                     "Line" + linetext + " -- You MUST Change Mark " + shown);
                }
                list[static_cast<std::size_t>(current)].mark = "Changeme";
                return;
            }
        }
        Barline& target = list[static_cast<std::size_t>(j)];
        // The whole record is saved because the next assignment replaces every field. A field
        // added to Barline is therefore copied from the current line unless it is also restored
        // below.
        const Barline kept = target;
        target = list[static_cast<std::size_t>(current)];
        target.line = kept.line;
        target.fab = kept.fab;
        target.relcode = kept.relcode;
        target.qty = kept.qty;
        target.req = kept.req;
        target.times = kept.times;
        target.estmult = kept.estmult;
        target.comment = kept.comment;
        target.callno = kept.callno;
        target.calloutondrawing = kept.calloutondrawing;
        target.cadentityhandle = kept.cadentityhandle;
        target.detlabel = kept.detlabel;
        copiedmark = mark;
        // Moving past the line just changed is what ends the loop, since that line may still match
        // the mark. The caller sees the new value too.
        startindex = j + 1;
    }
}

std::string matchingmarksnotechoice(int32_t current, const std::vector<Barline>& list, bool& notecleared) {
    notecleared = false;
    if (!validindex(list, current)) return std::string();
    const std::string mark = app::trimnulls(list[static_cast<std::size_t>(current)].mark.raw());
    // Unmarked lines are no group of one bar.
    if (mark.empty()) return std::string();

    // The list starts with one empty slot that the first real note fills. If the slot is still
    // blank after the scan, no line of the mark had a note.
    std::vector<std::string> notes{std::string()};
    bool blankseen = false;
    auto visit = [&](int32_t i) {
        const Barline& line = list[static_cast<std::size_t>(i)];
        if (!app::sametext(app::trimnulls(line.mark.raw()), mark)) return;
        const std::string note = app::trimnulls(line.comment.raw());
        if (app::isblank(note)) {
            blankseen = true;
            return;
        }
        // Notes differing only in case count as one, and the spelling met first is kept.
        for (const std::string& n : notes)
            if (app::sametext(n, note)) return;
        if (app::isblank(notes[0]))
            notes[0] = note;
        else
            notes.push_back(note);
    };
    for (int32_t i = current; i >= 1; --i) visit(i);
    for (int32_t i = current + 1; i <= app::ubound(list); ++i) visit(i);

    if (app::isblank(notes[0])) return std::string();
    int32_t choice = 0;
    // A single note is taken without asking if every line of the mark has it, or if the current
    // line does. When only other lines carry it, the user decides whether the current line's blank
    // should win.
    if (notes.size() == 1 && (!blankseen || !list[static_cast<std::size_t>(current)].comment.isblank())) {
        choice = 1;
    } else {
        std::string text;
        for (std::size_t i = 0; i < notes.size(); ++i)
            text += app::numbertext(static_cast<double>(i + 1)) + "    " + notes[i] + crlf;
        text += crlf + crlf + "Matching mark lines have different Notes" + crlf + crlf +
                "Press Enter to accept the default choice below." + crlf + "For No Note, enter 0 or click Cancel." +
                crlf + crlf + "Please Enter your choice of Note below:";
        app::waitseconds(0.35f);
        app::beep();
        const std::string answer = platform::inputbox(text, "Select Note for Matching Mark", "1");
        try {
            // An answer without a leading number converts to 0, which means no note.
            choice = app::clng(app::val(answer));
        } catch (const platform::Error&) {
            choice = 0;  // a number beyond any entry chooses none
        }
    }
    // notecleared separates a deliberate "no note" from the earlier empty returns, where there was
    // nothing to choose. An entry above the list counts as no note as well.
    if (choice < 1 || choice > static_cast<int32_t>(notes.size())) {
        notecleared = true;
        return std::string();
    }
    return notes[static_cast<std::size_t>(choice) - 1];
}

}  // namespace bending
