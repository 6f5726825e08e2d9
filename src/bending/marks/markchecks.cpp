/*
 * Asks the user about marks shared by different bars, and about a new bar that has no mark or
 * another mark than an identical one. Both the duplicate scan and the new-line check blank the
 * fields that may differ, on copies, and leave the verdict to the linecompare functions; the list
 * itself is written only after a Yes or under a switch that replaces the question. The new-line
 * check looks for an identical bar first and turns to the next-mark prompt if the mark is still
 * empty. Session answers stay in shared state, so they decide what later calls ask.
 */
#include "bending/marks/markchecks.h"

#include <utility>

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/marks.h"
#include "bending/marks/matchingmarks.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

using datafiles::Barline;

const std::string crlf = "\r\n";
const std::string sessionprefix = "For the duration of this ZORVA 97 session (until you exit ZORVA 97):";

// A question about the rest of the run: Yes and No, No the default.
bool asksession(const std::string& question, const std::string& title) {
    return platform::msgbox(sessionprefix + crlf + crlf + question, platform::vbYesNo + platform::vbDefaultButton2,
                            title) == platform::vbYes;
}

using platform::Hourglass;

// The number a mark reads from its first digit on, -1 for no mark. Only
// lines with equal numbers are compared, which keeps the scan short.
int32_t quicknumber(const Barline& line) {
    if (line.mark.isblank()) return -1;
    try {
        return app::clng(app::val(functioncodes::fromfirstdigit(line.mark.raw())));
    } catch (const platform::Error&) {
        // A number that cannot be converted puts the line among those reading 0 instead of leaving
        // it out. That is harmless to the result, as the mark texts are compared before anything
        // is asked.
        return 0;
    }
}

// Blanks what may differ between two lines of the same bar: place in the list, counts, texts, mark
// and cut length. Size, bend type, dimensions and VARY group stay. The F field and REL value also
// stay, because samelineexceptfrel clears them on its own copies. Call it on copies only, since
// the values are lost.
void clearforsamebar(Barline& line) {
    line.adde = "";
    line.structure = "";
    line.plusminus = "";
    line.mark = "";
    line.comment = "";
    line.commentexpanded = "";
    line.detlabel = "";
    line.code = "";
    line.line = 0;
    line.req = 0;
    line.times = 0;
    line.qty = 0;
    line.cutlen = 0;
    line.noteonnextline = 0;
    line.estmult = 0.0f;
}

void emptymarkprompt(int32_t index, std::vector<Barline>& list, bool& changed) {
    app::BendingState::MarkCheckSwitches& sw = app::state().bending.markchecks;
    const std::string prompt = "The letter N means next Mark within this bar size," + crlf +
                               "for example 601 602 401 402 403 etc." + crlf + crlf +
                               "The letters NN means next Mark ignoring bar size," + crlf +
                               "for example 601 402 503 304" + crlf + crlf +
                               "If you want to generate the Next Mark for this line," + crlf + crlf +
                               "then type N or NN below:";
    // An empty answer from an earlier call would otherwise be offered as the default, so N takes
    // its place.
    if (sw.nextmarkanswer.empty()) sw.nextmarkanswer = "N";
    // In automatic mode the stored answer is used without a prompt. This function turns that mode
    // on only after N or NN was given, so the stored answer is one of the two by then.
    if (!sw.nextmarkauto) {
        const std::string answer =
            platform::inputbox(prompt, "Mark is EMPTY on line" + app::strnumber(index), sw.nextmarkanswer);
        sw.nextmarkanswer = app::uppercase(app::trimnulls(answer));
    }
    if (sw.nextmarkanswer == "N" || sw.nextmarkanswer == "NN") {
        changed = true;
        Barline& line = list[static_cast<std::size_t>(index)];
        line.mark = marknextnumber(list, index, sw.nextmarkanswer == "N");
        // The number is already stored in the list when lineautomark is called, and its result
        // then replaces that number. A blank number is left blank.
        if (app::state().settings.opt355 && !line.mark.isblank())
            line.mark = lineautomark(list, index, app::state().core.lengthimperial);
        if (!sw.nextmarkauto && !sw.nextmarkautoasked) {
            if (asksession("Do you want to set the Empty Mark of new lines WITHOUT ASKING",
                           "AUTOMATICALLY Replace Empty Marks with Next Mark?"))
                sw.nextmarkauto = true;
            // Set after either answer, so the question about automatic marks comes up once and a
            // No is remembered as well.
            sw.nextmarkautoasked = true;
        }
    } else if (asksession("Do you want to Turn OFF the setting of <Empty> Marks with the Next Mark?",
                          "Turn OFF Generate Next Mark?")) {
        sw.nextmarkoff = true;
    }
}

}  // namespace

void checkduplicatemarks(std::vector<Barline>& list, int32_t first, int32_t last, bool ignorenotes) {
    Hourglass cursor;
    const int32_t upper = app::ubound(list);
    std::vector<int32_t> marknumbers(static_cast<std::size_t>(upper) + 1, -1);
    // The numbers are read once and not refreshed when a mark is renamed during the scan; the text
    // comparison below works on the current marks and sorts out such lines.
    for (int32_t i = 1; i <= upper; ++i) marknumbers[static_cast<std::size_t>(i)] = quicknumber(list[static_cast<std::size_t>(i)]);

    bool acceptnotes = false;
    bool acceptcutlengths = false;
    for (int32_t k = first < 1 ? 1 : first; k <= last && k <= upper; ++k) {
        for (int32_t i = 1; i <= upper; ++i) {
            const int32_t nk = marknumbers[static_cast<std::size_t>(k)];
            const int32_t ni = marknumbers[static_cast<std::size_t>(i)];
            if (ni == -1 || nk == -1 || ni != nk) continue;
            Barline& linek = list[static_cast<std::size_t>(k)];
            const Barline& linei = list[static_cast<std::size_t>(i)];
            // Equal numbers are only a first filter: A601 and B601 both read 601 but are different
            // marks. Once line k has been renamed, this test also ends its comparisons with lines
            // of the old mark.
            if (linek.mark.isblank() || !app::sametext(linei.mark.raw(), linek.mark.raw())) continue;
            // Lines already renamed share this mark without being the same bar, so they must not
            // be reported against each other.
            if (app::uppercase(linei.mark.text()) == "CHANGEME" || app::uppercase(linek.mark.text()) == "CHANGEME")
                continue;

            // Copies are needed because fields are blanked here and comparelines itself may store
            // a multiplier of 1 back as 0. Line k also meets itself in this loop; its two copies
            // agree, so it drops out at the first comparison.
            Barline a = linei, b = linek;
            for (Barline* l : {&a, &b}) {
                l->req = 0;
                l->times = 0;
                l->estmult = 0.0f;
                l->qty = 0;
                l->fab = "";
                if (ignorenotes) l->comment = "";
            }
            std::string difference;
            if (comparelines(a, b, difference)) continue;

            const std::string m = linei.mark.text();
            const std::string head = "WARNING: Mark " + m + crlf + crlf + "appears on both of these Lines: " +
                                     app::numbertext(k) + " and " + app::numbertext(i);
            {
                // Agreement with both notes cleared proves that the note is the only difference.
                // On No the code runs on to the conflict question, where the mark can still be
                // changed.
                Barline c = a, d = b;
                c.comment = "";
                d.comment = "";
                if (comparelines(c, d, difference)) {
                    if (acceptnotes) continue;
                    if (platform::msgbox(head + crlf + crlf + crlf +
                                             "These lines are the Same except they have Different NOTES " + crlf +
                                             crlf + crlf + "Do you want to accept different NOTES without asking?" +
                                             crlf + crlf,
                                         platform::vbYesNo, "Notes Different " + m) == platform::vbYes) {
                        acceptnotes = true;
                        continue;
                    }
                }
            }
            difference.clear();
            {
                // The notes are back in these copies, so lines that differ in both note and cut
                // length pass neither test and go to the conflict question. The difference shown
                // there comes from this comparison, which means it does not name the cut length.
                Barline c = a, d = b;
                c.cutlen = 0;
                d.cutlen = 0;
                if (comparelines(c, d, difference)) {
                    if (acceptcutlengths) continue;
                    if (platform::msgbox(head + crlf + crlf + crlf +
                                             "These lines are the Same except they have Different CUTLENGTHS " + crlf +
                                             crlf + crlf + "Do you want to accept different CUTLENGTHS without asking?" +
                                             crlf + crlf,
                                         platform::vbYesNo, "CUTLENGTHS Different " + m) == platform::vbYes) {
                        acceptcutlengths = true;
                        continue;
                    }
                }
            }
            const int answer = platform::msgbox(
                head + crlf + crlf + "yet these lines have Different Data!! " + "(" + difference + ")" + crlf + crlf +
                    crlf + "Do you want to Change the mark on line" + app::strnumber(k) + crlf + crlf +
                    "to read 'Changeme'?" + crlf,
                platform::vbYesNoCancel + platform::vbCritical, "Mark Conflict " + m);
            if (answer == platform::vbYes) {
                linek.mark = "Changeme";
            } else if (answer == platform::vbCancel) {
                platform::msgbox("Cancelling Mark Conflict Scan", platform::vbOKOnly, "Mark Conflict Scan");
                // Marks renamed before the Cancel stay renamed.
                return;
            }
        }
    }
}

bool findmarkconflict(const std::vector<Barline>& newlines, const std::vector<Barline>& list, int32_t current,
                      std::string& text) {
    for (int32_t e = 1; e <= app::ubound(newlines); ++e) {
        const Barline& added = newlines[static_cast<std::size_t>(e)];
        if (added.mark.isblank()) continue;
        for (int32_t j = 1; j <= app::ubound(list); ++j) {
            // The VARY line's own row and the two before it.
            if (j >= current - 2 && j <= current) continue;
            const Barline& listed = list[static_cast<std::size_t>(j)];
            if (!app::sametext(added.mark.raw(), listed.mark.raw())) continue;
            // Only bend type and dimensions are compared, so a listed line with the same mark and
            // shape but another size is no conflict here.
            if (!app::sametext(added.typ.raw(), listed.typ.raw()) || !samebenddims(added, listed)) {
                text = listed.mark.text() + " on line" + app::strnumber(j);
                return true;
            }
        }
    }
    return false;
}

void checknewlinemark(int32_t index, std::vector<Barline>& list, bool& changed) {
    if (index < 0 || index > app::ubound(list)) throw platform::Error(platform::errSubscript, "Subscript out of range");
    app::BendingState::MarkCheckSwitches& sw = app::state().bending.markchecks;
    app::SettingsState& settings = app::state().settings;

    Barline cur = list[static_cast<std::size_t>(index)];
    // Two separate switches apply: an empty mark is checked until the session switch turns that
    // off, a filled one only while opt186 is on.
    if (cur.mark.isblank()) {
        if (sw.emptymarksoff) return;
    } else if (!settings.opt186) {
        return;
    }
    // Kept aside because the loop may set cur.varygroup to 0, while each later line must still be
    // compared with the real group.
    const int32_t vg0 = cur.varygroup;
    if (!linehasbend(cur) && cur.mark.isblank()) return;
    // A mark already in use is the matching-marks rules' business.
    if (!cur.mark.isblank() && findnextmatchingmark(cur.mark.raw(), index, list, 1) != 0) return;

    for (int32_t i = 1; i <= app::ubound(list); ++i) {
        const Barline& listed = list[static_cast<std::size_t>(i)];
        if (i == index) continue;
        if (listed.varygroup != 0 && !settings.opt383) continue;
        // This test also guards the reversed match below, since matchesreversedbar looks at type
        // and dimensions and not at the size.
        if (!app::sametext(listed.szgr.raw(), cur.szgr.raw())) continue;
        if (listed.mark.isblank()) continue;

        Barline other = listed;
        // From here on cur has no mark or note, so the messages and changes below go back to the
        // line in the list.
        clearforsamebar(cur);
        clearforsamebar(other);
        int groupkind = 0;
        // Groups 3 and 5 give kind 1, groups 0 and 5 give kind 2, and equal groups leave it at 0.
        // It has to be worked out before the groups are cleared below.
        if (vg0 != other.varygroup) groupkind = (vg0 != 0 && other.varygroup != 0) ? 1 : 2;
        if (settings.opt383) {
            cur.varygroup = 0;
            other.varygroup = 0;
        }
        std::string unused;
        // Both reversed tests require the two end dimensions to differ, so a line that already
        // matches as entered is not turned round. They also accept different bend types, so at
        // most one of them is true.
        const bool r1 = matchesreversedtbar(cur, other, unused);
        const bool r2 = matchesreversedbar(cur, other);
        if (!samelineexceptfrel(cur, other) && !r1 && !r2) continue;

        std::string note;
        if (groupkind == 1) note = crlf + crlf + "Note: These 2 lines belong to different Varying Groups!" + crlf;
        if (groupkind == 2) note = crlf + crlf + "Note: One of these lines is in a Varying Group, the other is not!" + crlf;
        const std::string barword = linehasbend(listed) ? "Bent" : "Straight Marked";
        const std::string message = "Line " + app::strnumber(index) + " is Identical to the " + barword +
                                    " Bar on Line" + app::strnumber(i) + "." + note;
        Barline& line = list[static_cast<std::size_t>(index)];
        const bool wasempty = line.mark.isblank();
        const std::string cm = wasempty ? "<EMPTY>" : line.mark.text();
        const std::string om = listed.mark.text();

        // The session switch covers empty marks alone; opt457 also replaces a filled mark without
        // asking.
        bool yes = (wasempty && sw.emptytomatchingauto) || settings.opt457;
        if (!yes) {
            app::soundfinished();
            yes = platform::msgbox(message + crlf + crlf + "Do you want to Change the Mark on Line" +
                                       app::strnumber(index) + " From " + cm + " To " + om + "?",
                                   platform::vbYesNo + platform::vbDefaultButton2,
                                   "Identical Line found with Different Mark") == platform::vbYes;
        }
        if (yes) {
            if (settings.opt457) app::beep();
            changed = true;
            line.mark = listed.mark;
            // The dimensions are exchanged in the list's own line so that it reads the same way
            // round as the one whose mark it takes. With A 5 and G 7 against a listed A 7 and G 5,
            // slots 1 and 7 are swapped and the line becomes A 7, G 5.
            if (r1) {
                std::swap(line.dim[2], line.dim[3]);
                std::swap(line.dim[4], line.dim[5]);
            }
            if (r2) std::swap(line.dim[1], line.dim[7]);
            // The listed note is taken over only where the line has none, so a note just typed is
            // kept.
            if (line.comment.isblank()) line.comment = listed.comment;
            if (wasempty && !sw.emptytomatchingauto &&
                asksession("Do you want to set an Empty Mark to a matching mark WITHOUT ASKING",
                           "AUTOMATICALLY Replace Empty Marks with matching mark?"))
                sw.emptytomatchingauto = true;
        } else if (wasempty) {
            if (asksession("Do you want to Turn OFF the setting of <Empty> Marks for new lines?", "Replace Empty Marks"))
                sw.emptymarksoff = true;
        } else if (asksession("Do you want to Turn OFF checking of same bars with different marks",
                              "Same bar found, different Marks")) {
            settings.opt186 = false;
        }
        // Only the first identical line is offered, whatever the answer.
        if (!list[static_cast<std::size_t>(index)].mark.isblank()) return;
        break;
    }

    // Read again from the list, because cur has had its mark cleared if a candidate was compared.
    const Barline fresh = list[static_cast<std::size_t>(index)];
    if (settings.opt605 && !sw.nextmarkoff && fresh.mark.isblank() && linehasbend(fresh))
        emptymarkprompt(index, list, changed);
}

}  // namespace bending
