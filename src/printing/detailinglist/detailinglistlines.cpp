// The detailing list printout's page geometry and line selection: the one
// cut sheet column arrangement in force, the rows, right edge and offsets
// of the layout, and the printed lines with the changes each undergoes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/language/arrays.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "datafiles/records/recordarrays.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/forms/ui.h"
#include "printing/core/barlistsort.h"
#include "printing/detailinglist/detailinglist.h"

namespace printing {

namespace {

using datafiles::Barline;

constexpr const char* picturemarker = "@@ABCWXYZ@@";

// a x b x c, or nothing when the product leaves 32 bits (the statement is
// skipped, as an overflow always skipped it).
bool multiply(int32_t& result, int64_t a, int64_t b, int64_t c = 1) {
    // The product is tested in floating point before the integer multiplication. 3 x 4 stores 12;
    // 70000 x 70000 is above the 32-bit limit, so result stays as it was and false comes back. The
    // factors are taken by value, so result may be one of them.
    const long double product = static_cast<long double>(a) * b * c;
    if (product > INT32_MAX || product < INT32_MIN) return false;
    result = static_cast<int32_t>(a * b * c);
    return true;
}

// A comment line that may stand in a picture row: its long comment blank,
// the picture marker, or beginning with "@@@".
bool picturerowcandidate(const Barline& line) {
    // The marker matches in upper or lower case, but "@@@" must stand at the very start of the
    // text.
    if (!functioncodes::iscommentline(line)) return false;
    const std::string text = line.commentexpanded.raw();
    return app::isblank(text) || app::uppercase(app::trimnulls(text)) == picturemarker || text.starts_with("@@@");
}

// Cuts the lines after the last one that is not blank, keeping one.
void cutafterlastline(std::vector<Barline>& lines) {
    // Element 0 is the unused slot of a list counted from 1, so the size is last + 1. A list with
    // no used line still ends with two elements, 0 and a blank 1.
    const int32_t last = std::max<int32_t>(datafiles::lastusedline(lines), 1);
    lines.resize(static_cast<std::size_t>(last) + 1);
}

void sortaccumulate(std::vector<Barline>& lines) {
    int16_t mode = 99;
    sortbarlist(lines, mode);
}

}  // namespace

// Leaves at most one of the four arrangements on, and writes the result back into the settings. On
// a cut sheet opt142 beats opt141, that beats opt131, and that beats opt047: with opt142 and
// opt047 both on, only opt142 remains. The order of the statements makes this ranking.
void Detailinglistprintout::resolvecutsheetoptions() {
    app::SettingsState& v = app::state().settings;
    if (!cutsheet()) {
        v.opt141 = v.opt142 = v.opt047 = false;
        if (!labellist()) v.opt131 = false;
    }
    if (v.opt142) v.opt141 = v.opt131 = false;
    if (v.opt141 || v.opt142) v.opt131 = v.opt047 = false;
    if (v.opt131) v.opt047 = false;
    // This must come last, since the steps above can switch opt142 off for these sheets.
    if (tabloid() || legal()) {
        v.opt142 = true;
        v.opt141 = v.opt131 = v.opt047 = false;
    }
}

// Sets the row limit, note column and right edge that the line loop and the boxes work with. In
// the landscape part the general values come first and the special layouts overwrite them, so the
// order decides.
void Detailinglistprintout::pagegeometry() {
    app::PrintingState& p = app::state().printing;
    app::SettingsState& v = app::state().settings;
    if (p.dlportrait) {
        notecolumn = 60;
        pagerows = labellist() && v.opt336 >= 1 ? v.opt336 : 75;
        double right = 76;
        if (labellist()) {
            right = p.dllabelnonotes ? 36 : 60;
            // The indent also widens the page: a typed indent of 2 with the standard one gives
            // 23.25, and a list with notes ends at 60 + 23.25, rounded to column 83.
            p.dllabelindent = indentstandard ? labelindenttyped + 21.25 : labelindenttyped;
            right += p.dllabelindent;
        } else {
            // Inches to columns, ten to the inch: 0.5 moves the right edge from 76 to 81.
            p.dlleftoffset = v.opt394 * 10;
            right += p.dlleftoffset;
        }
        p.dlrightcolumn = static_cast<int32_t>(app::roundhalfeven(right));
        return;
    }
    notecolumn = 82;
    pagerows = 58;
    if (cutsheet()) pagerows = 50;
    if (tabloid()) pagerows = 66;
    if (p.dlbentfirst) pagerows = 56;
    p.dlrightcolumn = bendingdetails() ? 100 : 105;
    if (legal()) {
        // printlistlines uses this setting as the number of lines per page.
        v.detlistspacing2 = 24;
        p.dlrightcolumn = 135;
    }
    if (tabloid()) {
        // Zero and anything from 33 up become 32, so 40 gives 32 while 20 stays.
        if (v.detlistspacing == 0 || v.detlistspacing >= 33) v.detlistspacing = 32;
        p.dlrightcolumn = 165;
    }
}

// Builds printlines from the chosen range of detlines. Some changes are made in detlines itself
// through the reference, others only in the printed copy, so it matters on which side of the
// push_back a change stands. Sorting comes at the end, once each line has its final quantities.
void Detailinglistprintout::selectprintlines() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    const int32_t used = datafiles::lastusedline(detlines);
    if (used < p.detlastline) p.detlastline = used;
    // The dialog keeps the range inside the list; a range from elsewhere
    // is held to it all the same.
    const int32_t first = std::max<int32_t>(p.detfirstline, 1);
    const int32_t last = std::min<int32_t>(p.detlastline, app::ubound(detlines));

    includeqty0 = false;
    if (bendingdetails()) {
        // Looks for the first bent line that only its zero quantity keeps out, asks once and
        // stops. Without such a line there is no question and includeqty0 stays false.
        for (int32_t i = first; i <= last; ++i) {
            const Barline& line = detlines[static_cast<std::size_t>(i)];
            if (!bending::linehasbend(line) || bending::linepiececount(line) != 0) continue;
            Barline one = line;
            one.qty = 1;
            if (!bending::ismaterialline(one)) continue;
            includeqty0 = platform::msgbox("Also Include those bent lines with QTY=0 ?",
                                           platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                                           "Bending Details") == platform::vbYes;
            break;
        }
    }

    // Slot 0 is a dummy, as the line loop and endstep count from 1.
    printlines.assign(1, Barline{});
    anydetlabel = false;
    for (int32_t i = first; i <= last; ++i) {
        Barline& line = detlines[static_cast<std::size_t>(i)];
        if (line.times < 1) line.times = 1;
        // Folds times into req: 3 and 4 become 12 and 1, so a second run over the same list
        // changes nothing. If the product overflows, both stay. The label list with opt501 keeps
        // them apart.
        if (!(labellist() && v.opt501)) {
            if (multiply(line.req, line.req, line.times)) line.times = 1;
        }
        // Lines dropped here do not count for anydetlabel; those dropped by the tests further down
        // still do.
        if (p.dlbentfirst && line.comment.raw().find("XR") != std::string::npos) continue;
        if (!line.detlabel.isblank()) anydetlabel = true;
        if (varystraight() &&
            (!app::linematerialindex(line) || bending::linehasbend(line) || line.varygroup == 0))
            continue;
        if (bendingdetails()) {
            if (!bending::linehasbend(line)) continue;
            Barline one = line;
            one.qty = 1;
            if (!bending::ismaterialline(line) && !(bending::ismaterialline(one) && includeqty0)) continue;
        }
        if (labellist() && !bending::ismaterialline(line) && !functioncodes::iscommentline(line)) continue;
        if (line.code.raw() == "NONE") line.code = "";
        // A blank line is not dropped here but goes on as an empty line with code C, in detlines
        // too.
        if (bending::islineblank(line)) {
            line = Barline{};
            line.code = "C";
        }

        printlines.push_back(line);
        // From here the changes go to the copy and leave detlines alone.
        Barline& added = printlines.back();
        if (bendingdetails()) {
            added.qty = 1;
            added.fab = "";
            added.relcode = 0;
        }
        if (labellist() && line.noteonnextline && added.comment.isblank() && i + 1 <= app::ubound(detlines))
            added.comment = detlines[static_cast<std::size_t>(i) + 1].comment;
        if (cutsheet() || p.dlbentfirst) {
            // Without one of these three options there is no separate field for the multiplier, so
            // it goes into the quantity: qty 5 with req 3 and times 1 gives 15, and req and times
            // become 0. On overflow all three stay.
            if (!v.opt047 && !v.opt141 && !v.opt142) {
                if (added.req >= 2 && multiply(added.qty, added.qty, added.req, added.times))
                    added.req = added.times = 0;
            } else if (added.req < 1) {
                added.req = 1;
            }
        }
        if (cutsheet() && !added.comment.isblank() && bending::anyoffourset(added)) {
            // The note goes on a row of its own under the bar.
            Barline note;
            note.comment = added.comment;
            added.comment = "";
            // This push_back can move the vector's storage, so added must not be used after it.
            printlines.push_back(note);
        }
    }

    if (legal()) {
        const int32_t count = app::ubound(printlines);
        for (int32_t i = 1; i <= count - 2; ++i) {
            Barline& a = printlines[static_cast<std::size_t>(i)];
            Barline& b = printlines[static_cast<std::size_t>(i) + 1];
            if (!picturerowcandidate(a) || !picturerowcandidate(b)) continue;
            // b becomes a candidate for the next turn, so a run of such lines is marked one after
            // another. "@@@X" followed by a blank line gives the marker plus X, then the bare
            // marker.
            b.commentexpanded = picturemarker;
            const std::string text = a.commentexpanded.raw();
            a.commentexpanded =
                text.starts_with("@@@") ? picturemarker + app::trimnulls(text.substr(3)) : std::string(picturemarker);
        }
    }

    if (p.dlbentfirst) {
        // Lines without a material are blanked rather than erased; after the sort the blank lines
        // at the end are cut off. The lines appended afterwards come from all of detlines, not
        // just the chosen range.
        for (std::size_t i = 1; i < printlines.size(); ++i)
            if (!app::linematerialindex(printlines[i])) printlines[i] = Barline{};
        sortaccumulate(printlines);
        cutafterlastline(printlines);
        // The comment and other lines of the whole list follow the bars.
        for (std::size_t i = 1; i < detlines.size(); ++i)
            if (!app::linematerialindex(detlines[i])) printlines.push_back(detlines[i]);
    }

    if (bendingdetails()) {
        sortaccumulate(printlines);
        cutafterlastline(printlines);
    }
}

}  // namespace printing
