/*
 * Turns a range of the bar list into the callout file from which the drawing step takes its text.
 * Range, format and choices come from the shared app::state().cad fields, and some of them are
 * adjusted on the way. Wanted lines are copied first; the copies then have their quantities
 * folded, are sorted, counted into columns, perhaps reversed, and handed to the table or run
 * writer, whose bytes are written in one go. The steps depend on this order, since later ones read
 * what earlier ones set or cleared. result.tfsuccess is set once the file has been written, so
 * callers must test it before inserting anything.
 */
#include "cad/callouts/file/calloutfile.h"

#include <algorithm>

#include "app/language/numbers.h"
#include "app/language/sorting.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/marks/marks.h"
#include "cad/callouts/text/calloutlines.h"
#include "cad/callouts/commands/calloutpicks.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"
#include "printing/core/barlistsort.h"
#include "tools/fields/ffields.h"
#include "tools/fields/linetexts.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";
const std::string title = "DorozAZU Callout";

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The size display of a bend schedule whose lengths are converted: asked
// until the answer is I, M, B or blank.
std::string asksizemode() {
    // Offers the opposite of the current length mode. Just the first letter of the answer counts,
    // so "metric" is taken as M, and a wrong letter comes back as the next offer.
    std::string offer = app::state().core.lengthimperial ? "M" : "I";
    for (;;) {
        std::string answer = app::uppercase(app::leftchars(
            app::trimnulls(platform::inputbox("Rebar Sizes, show as: I=Imperial, M=Metric, B=Both" + crlf +
                                                  "Now enter one of I/M/B : ",
                                              "Bend Schedule Display Sizes Mode", offer)),
            1));
        if (answer.empty() || answer == "I" || answer == "M" || answer == "B") return answer;
        offer = answer;
    }
}

// The F value a bend schedule is limited to when the range holds more than
// one: blank for all; false when the user gave no answer.
bool askffield(const std::vector<Barline>& barlist, int32_t first, int32_t last, std::string& value) {
    bool differ = false;
    std::string seen;
    // Tells "nothing read yet" from a first line whose F value is blank; blank beside a filled
    // value counts as a difference.
    bool any = false;
    for (int32_t i = std::max(first, 1); i <= last && !differ; ++i) {
        const std::string f = tools::getffield(barlist[static_cast<std::size_t>(i)]);
        if (!any) seen = f, any = true;
        else if (!app::sametext(f, seen)) differ = true;
    }
    if (!differ) return true;
    const std::string two = crlf + crlf;
    const std::string prompt = tools::ffieldcaption("In this range of lines is more than one F field value") + two +
                               "If you want this Bend Schedule to include" + two +
                               tools::ffieldcaption("only those lines with a particular F field value,") + two +
                               tools::ffieldcaption("then enter that F field value below:") + two;
    const std::string answer = platform::inputbox(
        prompt, tools::ffieldcaption("Bend Schedule for a particular F field value?"), "ALL");
    // Clearing the box counts as giving up and is not the same as ALL: the caller then beeps and
    // writes no file.
    if (app::isblank(answer)) return false;
    // ALL becomes an empty string, which takelines reads as no limit.
    value = app::sametext(answer, "ALL") ? "" : app::trimnulls(answer);
    return true;
}

// Nulls become spaces and short text is filled up to 50: 12 characters get 38 spaces. Longer text
// is not cut.
std::string padded50(const std::string& text) {
    std::string t = text;
    for (char& c : t)
        if (c == '\0') c = ' ';
    if (t.size() < 50) t += std::string(50 - t.size(), ' ');
    return t;
}

// Code C makes the record a comment line; with an empty text it stands for a blank row.
Barline commentrecord(const std::string& comment50) {
    Barline b;
    b.code = "C";
    b.commentexpanded = padded50(comment50);
    return b;
}

// What the comment rule makes of a line that is not taken as a bar: a copy
// of a comment line, a blank comment line for a blank line, a function
// line's note; nothing for other lines.
bool commentcopy(const Barline& line, Barline& copy) {
    // Tested first because a comment line can also count as a function line and would otherwise
    // give its note instead of its text.
    if (functioncodes::iscommentline(line)) {
        copy = line;
        copy.commentexpanded = padded50(line.commentexpanded.raw());
        return true;
    }
    if (bending::islineblank(line)) {
        copy = commentrecord("");
        return true;
    }
    if (functioncodes::isfunctionline(line)) {
        if (line.comment.isblank()) {
            copy = commentrecord("");
        } else {
            // Starts from an empty record so that the note comes without the function line's other
            // fields.
            copy = Barline{};
            copy.comment = line.comment.raw();
        }
        return true;
    }
    return false;
}

// What takelines hands back. preparation makes the bend schedule one column wider; endsplice is
// passed on to the file writer.
struct Selection {
    // Slot 0 is a filler so that lines count from 1. A size of 1 therefore means nothing was
    // taken, which the caller tests.
    std::vector<Barline> taken{1};
    bool preparation = false;
    bool endsplice = false;
};

// The copies the range gives, in bar-list order.
Selection takelines(std::vector<Barline>& barlist, int32_t first, int32_t last, const std::string& bendfvalue,
                    bool marklist, const std::vector<int32_t>* picked) {
    const auto& ch = app::state().cad;
    const int32_t format = ch.calloutformat;
    const auto upper = static_cast<int32_t>(barlist.size()) - 1;
    Selection sel;
    int32_t skipline = 0;
    std::vector<char> pickedline;
    // One flag for each line makes the result follow the bar list and not the order of the clicks;
    // a line picked twice is taken once, and numbers outside the list are ignored.
    if (picked) {
        pickedline.assign(barlist.size(), 0);
        for (std::size_t k = 1; k < picked->size(); ++k)
            if ((*picked)[k] >= 1 && static_cast<std::size_t>((*picked)[k]) < barlist.size())
                pickedline[static_cast<std::size_t>((*picked)[k])] = 1;
    }
    for (int32_t i = std::max(first, 1); i <= last && i <= upper; ++i) {
        if (picked && !pickedline[static_cast<std::size_t>(i)]) continue;
        Barline& line = barlist[static_cast<std::size_t>(i)];
        // This format leaves out the first line, and the one below it if that is the grouped
        // splice note. With first at 10 and the note on 11, taking starts at 12.
        if (format == 8) {
            if (i == first) {
                if (i < last && i < upper &&
                    holds(barlist[static_cast<std::size_t>(i) + 1].commentexpanded.raw(), "splice has been grouped")) {
                    skipline = i + 1;
                    sel.endsplice = true;
                }
                continue;
            }
            if (i == skipline) continue;
        }
        const bool function = functioncodes::isfunctionline(line);
        const bool comment = functioncodes::iscommentline(line);
        if (function && !comment && line.comment.isblank()) continue;
        auto take = [&](const Barline& copy) {
            sel.taken.push_back(copy);
            // From here on the copy's rcshoplen holds its line number in the bar list, so a copy
            // can still be matched to its line after sorting.
            sel.taken.back().rcshoplen = i;
        };
        if (ch.calloutnotes && (bending::isnoteonlyline(line) || (function && !comment && !line.comment.isblank()))) {
            take(line);
            continue;
        }
        if (bending::islineblank(line)) {
            if (!ch.calloutcomments) continue;
            // line is a reference, so the blank line becomes a comment line in the caller's bar
            // list too and not just in the copy.
            line.code = "C";
            line.commentexpanded = std::string(50, ' ');
        }
        // Lines about to be deleted are marked with -1 before their callout is drawn again, which
        // leaves them out of it.
        if (line.qty == -1) continue;
        if (!app::isblank(ch.calloutfvalue)) {
            // A star asks for lines without an F value; other values must match the line's own.
            const bool pass = ch.calloutfvalue == "*" ? tools::isffieldempty(line)
                                                      : app::sametext(tools::getffield(line), ch.calloutfvalue);
            if (!pass) continue;
        }
        const bool bent = bending::linehasbend(line);
        if (format == 2) {
            if (!bendfvalue.empty() && !app::sametext(tools::getffield(line), bendfvalue)) continue;
            // In an ordinary bend schedule a marked line without pieces is left out. A mark list
            // consists of such lines, so there they stay.
            if (!marklist && !line.mark.isblank() && bending::linepiececount(line) == 0) continue;
        }
        bool taken = false;
        if ((bent && marklist) || bending::ismaterialline(line)) {
            // For a material line one fitting choice is enough: a straight bar with a mark is
            // taken with calloutmarklines on even if calloutstraight is off.
            if ((bent && marklist) || (!line.mark.isblank() && ch.calloutmarklines) || (bent && ch.calloutbent) ||
                (!bent && ch.calloutstraight)) {
                Barline copy = line;
                // Bent lines of a mark list have no pieces, so the copy gets 1 to keep its row
                // from showing zero.
                if (bent && marklist) copy.qty = 1;
                if (tools::hasspecialendorlabor(line)) sel.preparation = true;
                // A note kept on the following line is brought into the bar's own row if that row
                // has none. The test against upper keeps the read inside the list.
                if (line.noteonnextline != 0 && line.comment.isblank() && i < upper)
                    copy.comment = barlist[static_cast<std::size_t>(i) + 1].comment.raw();
                take(copy);
                taken = true;
            }
        }
        if (!taken && ch.calloutcomments) {
            Barline copy;
            if (commentcopy(line, copy)) take(copy);
        }
    }
    return sel;
}

// Quantities as the format shows them: piece counts, with TIMES and REQ
// folded in or kept apart as the choices say.
void setquantities(std::vector<Barline>& list, bool noreq) {
    const auto& ch = app::state().cad;
    const auto& p = cadsettings();
    const int32_t f = ch.calloutformat;
    // These formats show quantity and REQ as entered, so an unsorted callout keeps them untouched.
    // With sorting on, the folding below is done for them as well.
    const bool kept = f == 3 || f == 8 || (f == 4 && !noreq) || (f == 5 && ch.callouttimes);
    if (!ch.calloutsort && kept) return;
    for (std::size_t k = 1; k < list.size(); ++k) {
        Barline& c = list[k];
        // Cleared before linepiececount is called, so that the count is made without it. A bend
        // schedule with weights keeps TIMES until its total has been counted.
        if (!ch.callouttimes && !ch.callouttimesinqty && !(f == 2 && ch.calloutweight)) c.times = 0;
        if (f != 9 && !(f == 6 && (ch.reqcolumn || p.cadopt011))) {
            c.qty = static_cast<int32_t>(app::roundhalfeven(bending::linepiececount(c)));
            if (f == 2 && ch.calloutweight) {
                c.times = 0;
                c.req = 0;
            } else {
                // With a TIMES column of its own the count is divided again: 24 pieces with TIMES
                // 2 show as 12 and 2. The test for above 0 prevents a division by zero.
                if (ch.callouttimes && c.times > 0)
                    c.qty = static_cast<int32_t>(app::roundhalfeven(static_cast<double>(c.qty) / c.times));
                c.req = 0;
                if (ch.callouttimesinqty && !ch.callouttimes) c.times = 0;
            }
        }
        if (f == 2) {
            c.fab = "";
            c.relcode = 0;
            // A bend schedule row shows at least one piece.
            if (c.qty == 0) c.qty = 1;
        }
    }
}

void sortpart(std::vector<Barline>& part, int16_t mode) {
    // A size of 1 is the filler slot alone.
    if (part.size() <= 1) return;
    skipfailure([&] { printing::sortbarlist(part, mode); });
}

// Marks made with the next-mark feature (5A1, 4A2, 6A3) put in the order
// of their numbers, after asking.
void numericmarksort(std::vector<Barline>& list) {
    if (list.size() <= 2) return;
    int ones = 0;
    for (std::size_t k = 1; k < list.size(); ++k) {
        const Barline& c = list[k];
        if (c.mark.isblank()) return;
        const int32_t number = bending::marknumber(c.mark.text());
        if (number == 0) return;
        if (number == 1) ++ones;
    }
    // Next marks count on across the sizes, so number 1 occurs once. Two of them, as in 4A1 and
    // 5A1, mean that the count restarts.
    if (ones > 1) return;
    const std::string text = "The Marks in this list seem to have been created using the 'NN' next mark feature" +
                             crlf + crlf + "Do you want to sort the Marks numerically (ignoring size) Y/N: ";
    if (platform::msgbox(text, platform::vbYesNo + platform::vbDefaultButton2, "Ascending Sort by Mark Value") !=
        platform::vbYes)
        return;
    std::vector<std::string> keys(list.size());
    std::vector<int32_t> order(list.size());
    for (std::size_t k = 1; k < list.size(); ++k) {
        const Barline& c = list[k];
        const std::string mark = app::trimnulls(c.mark.raw());
        // The part behind a dash counts for lines of a vary group alone; other marks give just
        // their number.
        const std::size_t dash = mark.find('-');
        std::string key;
        if (dash != std::string::npos && dash > 0 && dash + 1 < mark.size() && c.varygroup != 0)
            key = std::to_string(bending::marknumber(app::uppercase(app::trimnulls(mark.substr(0, dash))))) + "." +
                  app::trimnulls(mark.substr(dash + 1));
        else
            key = std::to_string(bending::marknumber(app::uppercase(mark)));
        // Leading zeros make the text order follow the numbers: 2 becomes 00000002 and sorts
        // before 00000010, while plain "10" would come before "2".
        key = "00000000" + key;
        keys[k] = key.substr(key.size() - 8);
        order[k] = static_cast<int32_t>(k);
    }
    app::sortstrings(keys, order, true);
    std::vector<Barline> sorted{list[0]};
    // order was moved along with the keys, so order[k] names the slot where the line now due at k
    // stood before.
    for (std::size_t k = 1; k < list.size(); ++k) sorted.push_back(list[static_cast<std::size_t>(order[k])]);
    list = std::move(sorted);
}

// Format 6 keeps the order of the bar list, while formats 5 and 8 sort by another mode than the
// rest.
void sortschedule(std::vector<Barline>& list) {
    const int32_t f = app::state().cad.calloutformat;
    if (f == 8) {
        // The list is cut at the first line whose structure contains FH, and the two parts are
        // sorted apart so that no line crosses the cut. Without such a line the second part holds
        // its filler alone and is skipped.
        std::size_t fh = 0;
        for (std::size_t k = 1; k < list.size() && fh == 0; ++k)
            if (holds(list[k].structure.raw(), "FH")) fh = k;
        std::vector<Barline> first{list[0]}, second{list[0]};
        for (std::size_t k = 1; k < list.size(); ++k) (fh != 0 && k >= fh ? second : first).push_back(list[k]);
        for (auto* part : {&first, &second}) {
            if (part->size() <= 1) continue;
            // Comment and structure of the part's top row are put back on whichever row the sort
            // brings to the top, so they stay at its head.
            const Barline head = (*part)[1];
            sortpart(*part, 99);
            (*part)[1].comment = head.comment;
            (*part)[1].structure = head.structure;
        }
        list = first;
        // Starts at 1 to leave out the second part's filler, which would otherwise appear as a
        // blank row.
        list.insert(list.end(), second.begin() + 1, second.end());
        return;
    }
    if (f == 5) {
        sortpart(list, 99);
        return;
    }
    if (f == 6) return;
    sortpart(list, 97);
    if (f == 2 && list.size() > 2) numericmarksort(list);
}

// Also changes the shared choices: formats 6 and 9 set notes, weight and boxes to what they need
// and return 1 at once. Otherwise the extras add up: format 2 with preparation, splitfr and notes
// gives 16 + 1 + 1 = 18.
int32_t columncount(const Calloutschedule& s) {
    auto& ch = app::state().cad;
    int32_t n = 0;
    switch (ch.calloutformat) {
        case 1: n = 3; break;
        case 2: n = (s.preparation ? 16 : 15) + (s.splitfr ? 1 : 0); break;
        case 3: n = ch.callouttimes ? 6 : 5; break;
        case 4: n = s.noreq ? 4 : ch.callouttimes ? 6 : 5; break;
        case 5: n = 16; break;
        case 7: n = 3; break;
        case 6:
            ch.calloutnotes = true;
            ch.calloutweight = false;
            ch.calloutdrawboxes = false;
            return 1;
        case 9:
            ch.calloutnotes = false;
            ch.calloutweight = false;
            ch.calloutdrawboxes = false;
            return 1;
        default: return 1;
    }
    if (ch.calloutnotes) ++n;
    if (ch.calloutweight) ++n;
    if (ch.calloutformat == 5) {
        if (ch.callouttimes) ++n;
        if (cadsettings().cadopt095) ++n;
    }
    return n;
}

// The file written whole; a failure leaves no file and names it to the user.
bool writecalloutfile(const std::string& bytes) {
    const std::string path = callouttxtpath();
    try {
        // The bytes are complete before the file is touched. On false the caller returns before it
        // sets tfsuccess, so redraw inserts nothing.
        platform::writewholefile(path, bytes);
        return true;
    } catch (const std::exception& e) {
        skipfailure([&] {
            if (app::fileexists(path)) platform::removefile(path);
        });
        platform::msgbox("The callout file " + path + " could not be written:" + crlf + crlf + e.what() + crlf + crlf +
                             "Nothing has been drawn.",
                         platform::vbExclamation, title);
        return false;
    }
}

}  // namespace

void CADcreatecallouttxtfile(platform::Form& screen, std::vector<Barline>& barlist, bool lengthmodeswitched,
                             Calloutfileresult& result, std::vector<int32_t>& mcallnos,
                             std::vector<int32_t>& pickedschedulelines) {
    auto& s = app::state();
    auto& ch = s.cad;
    const auto upper = static_cast<int32_t>(barlist.size()) - 1;
    std::string firstcode;
    // Stays blank when the first line is outside the list; it is used near the end to decide on
    // the line order.
    if (ch.calloutfirstline >= 1 && ch.calloutfirstline <= upper)
        firstcode = barlist[static_cast<std::size_t>(ch.calloutfirstline)].code.raw();
    platform::Hourglass hourglass;
    result = Calloutfileresult{};
    const std::string path = callouttxtpath();
    // The previous file goes first, so that an early return below does not leave an older callout
    // behind to be taken for this one.
    skipfailure([&] {
        if (app::fileexists(path)) platform::removefile(path);
    });
    // The destructor runs on every return from here on, so a choice to pick lines on the drawing
    // holds for one callout.
    struct Ending {
        ~Ending() { app::state().cad.calloutselectondwg = false; }
    } ending;
    const int32_t format = ch.calloutformat;
    if (format < 1 || format > 9) return;

    Calloutschedule schedule;
    schedule.lengthmodeswitched = lengthmodeswitched;
    // Lengths need converting if the drawing's mode differs from the program's or if the screen's
    // mode is reversed.
    schedule.convert = ch.cadlengthimperial != s.core.lengthimperial || lengthmodeswitched;
    if (format == 2 && schedule.convert) schedule.sizemode = asksizemode();

    std::string bendfvalue;
    // The question is left out if an F value is already chosen or the lines are picked on the
    // drawing. The end is capped here because the shared last line is not yet cut to the list.
    if (format == 2 && app::isblank(ch.calloutfvalue) && !ch.calloutselectondwg &&
        !askffield(barlist, ch.calloutfirstline, std::min(ch.calloutlastline, upper), bendfvalue)) {
        app::beep();
        return;
    }

    // Zero is no line number, so if the picking adds nothing takelines finds no line and the
    // callout ends as empty.
    std::vector<int32_t> picked{0, 0};
    if (ch.calloutselectondwg) {
        zonscreenselectcalloutbarlines(screen, barlist, picked);
        pickedschedulelines = picked;
    }

    // Written back to the shared state too. The loop below indexes up to last without a check and
    // depends on this.
    if (ch.calloutlastline > upper) ch.calloutlastline = upper;
    const int32_t first = ch.calloutfirstline, last = ch.calloutlastline;

    // True if bent lines exist and each has a mark but no pieces. Three such lines make a mark
    // list; a single bent line with pieces makes it an ordinary schedule. Straight lines have no
    // say.
    bool marklist = false;
    if (format == 2) {
        int32_t marks = 0, others = 0;
        for (int32_t i = std::max(first, 1); i <= last; ++i) {
            const Barline& line = barlist[static_cast<std::size_t>(i)];
            if (!bending::linehasbend(line)) continue;
            if (!line.mark.isblank() && bending::linepiececount(line) == 0) ++marks;
            else ++others;
        }
        marklist = marks >= 1 && others == 0;
    }

    Selection sel = takelines(barlist, first, last, bendfvalue, marklist, ch.calloutselectondwg ? &picked : nullptr);
    // Just the filler is there. The bend schedule tells the user; other formats return without a
    // word.
    if (sel.taken.size() <= 1) {
        if (format == 2) platform::msgbox("No Bent Bars For Bend Schedule", platform::vbOKOnly, title);
        return;
    }
    schedule.lines = std::move(sel.taken);
    schedule.preparation = sel.preparation;
    schedule.endsplice = sel.endsplice;
    for (std::size_t k = 1; k < schedule.lines.size(); ++k) {
        Barline& c = schedule.lines[k];
        c.comment = fractionglyphs(c.comment.raw());
        c.commentexpanded = fractionglyphs(c.commentexpanded.raw());
    }

    // The REQ column is dropped if no copy has REQ above 1, which makes format 4 four columns wide
    // instead of five. It must be settled before setquantities, which takes it as an argument and
    // clears REQ.
    if (format == 4 && !ch.callouttimes && cadsettings().cadopt127)
        schedule.noreq = std::none_of(schedule.lines.begin() + 1, schedule.lines.end(),
                                      [](const Barline& c) { return c.req > 1; });
    setquantities(schedule.lines, schedule.noreq);
    if (ch.calloutsort) sortschedule(schedule.lines);

    // One line with both dimensions above 0 is enough to give the whole schedule the extra column,
    // so this must precede columncount.
    if (format == 2)
        schedule.splitfr = std::any_of(schedule.lines.begin() + 1, schedule.lines.end(),
                                       [](const Barline& c) { return c.dim[6] > 0 && c.dim[12] > 0; });
    schedule.columns = columncount(schedule);

    bool reverse = false;
    skipfailure([&] { reverse = calloutreverseorderoflines(firstcode); });
    if (reverse) {
        // A comment at the top stays there as a heading: comment, A, B, C becomes comment, C, B,
        // A.
        auto from = schedule.lines.begin() + 1;
        if (functioncodes::iscommentline(*from)) ++from;
        std::reverse(from, schedule.lines.end());
    }

    Calloutcallnumbers callnos{mcallnos};
    std::string bytes;
    const bool table = format != 6 && format != 8 && format != 9;
    // If the building fails, the function returns before a file is opened.
    if (!skipfailure([&] { bytes = table ? callouttablefile(schedule, callnos) : calloutrunfile(schedule, callnos); }))
        return;
    if (!writecalloutfile(bytes)) return;
    // The callout counts as done from here; what follows records and reports it, and a failure
    // there does not take this back.
    result.tfsuccess = true;

    if (format == 2 && cadsettings().cadopt097) {
        auto& items = ch.calloutitems;
        // Slot 3 needs four entries, so a shorter vector is lengthened before it is written.
        if (items.size() < 4) items.resize(4);
        items[3] = "Bend Schedule has been done";
        skipfailure([&] { putdwgsettings(ch.currentdwgrelno); });
        result.bendschedulerecorded = true;
    }

    skipfailure([&] {
        if (format == 2) cadstatusmessage("Bend Schedule");
        else cadstatusmessage("Create Call #" + app::strnumber(mcallnos.size() > 1 ? mcallnos[1] : 0));
    });
    // The drawing window is this program's own: its title is what the
    // caller raises.
    skipfailure([&] {
        if (const auto& application = cadapp()) result.activatethisafter = application->Caption();
    });
}

}  // namespace cad
