// A bar line's row of the detailing list: the line's values, the texts of
// its fields in every list kind, and their printing with the label ovals,
// the sideways line numbers, the right-hand note, the per-line extra
// column and the held note on a row of its own.
#include <cmath>
#include <string>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/weights.h"
#include "datafiles/records/records.h"
#include "functioncodes/engine/functionlines.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/detailinglist/detailinglisttexts.h"
#include "printing/core/printxyfont.h"
#include "tools/fields/fbcrmarker.h"
#include "tools/fields/ffields.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

// The width is exact, so a longer text is cut: at width 8 a ten-character mark loses its last two
// characters.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A count no wider than 32 bits: the product is taken in 64 bits.
std::string fitcount(int64_t value, int16_t width) { return app::fitnumber(static_cast<double>(value), width); }

}  // namespace

void Detailinglistprintout::computelinevalues() {
    // The lines are counted from 1. An index outside the list returns early and leaves the values
    // of the previous line in place.
    if (lineindex < 1 || lineindex > app::ubound(printlines)) return;
    const app::PrintingState& p = app::state().printing;
    const datafiles::Barline& line = printlines[static_cast<std::size_t>(lineindex)];
    linemark = line.mark.raw();
    linetype = line.typ.raw();
    const double pieces = app::roundhalfeven(bending::linepiececount(line));
    // The portrait list with opt542 prints the whole piece count, and barlinefieldtexts blanks the
    // REQ field to match. The other lists print the count per set.
    if (p.dlportrait && app::state().settings.opt542 && !labellist()) {
        linevalues[1] = static_cast<int32_t>(pieces);
    } else {
        // Example: 24 pieces with REQ 2 and TIMES 3 give 24 / 2 / 3 = 4 per set. The divisions are
        // whole-number ones, so a remainder is dropped.
        auto perset = static_cast<int64_t>(pieces);
        // A REQ of 0 or a TIMES below 1 skips its division.
        if (line.req != 0) perset /= line.req;
        if (line.times >= 1) perset /= line.times;
        linevalues[1] = static_cast<int32_t>(perset);
    }
    linevalues[2] = static_cast<int32_t>(app::roundhalfeven(app::val(line.szgr.raw())));
    linevalues[5] = line.taglen;
    linevalues[3] = line.cutlen;
    // Marks whether the line has a bend type; a line without one is straight and keeps all its
    // dimensions at zero.
    linevalues[4] = line.typ.isblank() ? 0 : 1;
    // Outside an imperial job the weight is scaled by 0.4536, so 100 becomes 45.36 before
    // dlweightfactor is applied.
    printedlineweight = bending::lineweight(line) * (app::state().core.lengthimperial ? 1.0 : 0.4536) * p.dlweightfactor;
    // Cleared for each line, otherwise a straight bar would show the dimensions of the bent bar
    // before it.
    linedims.fill(0);
    if (linevalues[4] == 1) {
        for (int k = 1; k <= 12; ++k) linedims[static_cast<std::size_t>(k)] = line.dim[static_cast<std::size_t>(k)];
        // Only dimensions 1 to 11 have a field in the row, so a non-zero twelfth takes the place
        // of the sixth.
        if (line.dim[12] != 0) linedims[6] = line.dim[12];
    }
}

// Builds on linevalues and linedims, so computelinevalues has to run first for the same lineindex.
// Several options write the same field, and the later assignment wins, which makes the order of
// the blocks part of the result.
void Detailinglistprintout::barlinefieldtexts() {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    const datafiles::Barline& line = printlines.at(static_cast<std::size_t>(lineindex));
    if (rowfields.size() < 18) rowfields.resize(18);
    // Grows the row when a field past its end is asked for, such as 20. Growth can move the
    // strings, so a returned reference is used at once and not kept.
    auto f = [&](std::size_t i) -> std::string& {
        if (rowfields.size() <= i) rowfields.resize(i + 1);
        return rowfields[i];
    };
    const int64_t req = line.req, times = line.times, pieces = linevalues[1];

    if (v.opt047) f(17) = fitcount(times * req * pieces, 4);
    // Here field 17 becomes the number of sets, blank below 2, and field 20 the pieces per set;
    // this replaces the total that opt047 may just have put into field 17. Fields 0 and 1 are not
    // written in this branch.
    if (v.opt544 && legal()) {
        f(17) = times * req >= 2 ? fitcount(times * req, 4) : "";
        f(20) = fitcount(pieces, 4);
    } else {
        // A REQ below 1 is left out of the product so that it cannot zero the total: TIMES 2, REQ
        // 0 and 5 pieces give 10.
        if ((tabloid() || legal()) && (v.opt308 || legal()))
            f(20) = fitcount(req < 1 ? times * pieces : times * req * pieces, 4);
        std::string reqtext = req != 0 ? cutsheetqtytext(fitcount(req, 3)) : "";
        if (labellist()) {
            f(2) = cutsheetqtytext(req >= 2 ? reqtext : "");
            f(7) = "";
            if (v.opt501 && times >= 2) f(7) = fitcount(times, 3);
        }
        if (v.opt141 || v.opt142) f(17) = cutsheetqtytext(req >= 2 ? reqtext : "1");
        // Comes after the REQ options on purpose of the result: on legal the piece count replaces
        // whatever they or opt047 put into field 17.
        if (legal()) {
            f(17) = fitcount(pieces, 5);
            f(20) = fitcount(req < 1 ? times * pieces : times * req * pieces, 5);
        }
        if (v.opt142 || v.opt131) reqtext = line.detlabel.text();
        if (!v.opt141) {
            // opt142 puts the detail label into field 0 even on the label list, where this text
            // otherwise goes to field 1. With opt141 neither field is written.
            if (v.opt142)
                f(0) = reqtext;
            else
                f(labellist() ? 1 : 0) = reqtext;
        }
        // The portrait list's quantity is already the whole count under opt542, so a REQ beside it
        // would invite counting it twice.
        if (p.dlportrait && v.opt542 && !labellist()) f(0) = "";
        // On the label list quantity, size and length sit in fields 3, 4 and 5 instead of 1, 2 and
        // 3.
        f(labellist() ? 3 : 1) = fitcount(pieces, 5);
    }

    std::string sizename, longname, gradename;
    app::sizedescriptions(line.szgr.raw(), gradetext, sizename, longname, gradename);
    std::string size;
    if (app::linematerialindex(line)) {
        const bool metric = app::linehasmetricsize(line);
        if (!tabloid() && !legal() && (v.opt047 || v.opt131 || v.opt141 || v.opt142)) {
            size = app::sizetoprinttext(sizename);
            const std::size_t slash = size.find('/');
            // Cuts a non-metric size at its slash and makes sure it carries the number sign:
            // "5/60" becomes "#5". A slash in first place is left alone, since the cut would leave
            // nothing.
            if (!metric && v.opt131 && v.opt376 && slash != std::string::npos && slash >= 1) {
                size = size.substr(0, slash);
                if (size.find('#') == std::string::npos) size = "#" + size;
            }
            if (metric) size = app::replacetext(size, "#", "");
        } else if (metric) {
            size = v.opt270 ? sizename : sizename + " SM";
        } else {
            size = app::isblank(gradetext) ? app::sizegradetext(app::sizelabel(sizename), gradename)
                                           : app::sizetoprinttext(sizename);
        }
        size = app::coatingdescription(size, line);
    } else {
        // A size without a material index prints its long name, and no coating text is added.
        size = longname;
    }
    f(labellist() ? 4 : 2) = detsizetext(size, line.szgr.raw());

    const bool convert = p.dlconvertunits != 0;
    const std::string length = st.core.lengthmetric && convert && app::wholeinchoption()
                                   ? app::mmtofeetinchestext(linevalues[5])
                                   : wholeinchlength(app::lengthinothermode(linevalues[5], convert));
    if (labellist()) {
        // The label list shows the length only for a line without a mark.
        f(5) = line.mark.isblank() ? length : line.mark.text();
        f(6) = app::rtrimnulls(line.comment.raw());
        return;
    }
    f(3) = v.opt136 ? app::quarterfractions(length) : length;
    f(4) = padded(app::ltrimnulls(app::rtrimnulls(line.mark.raw())), 8);
    // Size, length and mark each move one field to the left and the quantity is overwritten. The
    // copies run in rising order, so each field is read before it is replaced.
    if (varystraight()) {
        f(1) = f(2);
        f(2) = f(3);
        f(3) = f(4);
        f(0) = f(4) = "";
        return;
    }
    f(5) = padded(app::rtrimnulls(line.typ.raw()), 3) + tools::parenfieldtext(line);
    // True for an imperial job printed as it is and for a metric job printed converted. Only then
    // may opt136 rewrite the fractions of the dimensions.
    const bool imperialprinted = st.core.lengthimperial != convert;
    for (int k = 1; k <= 11; ++k) {
        const int32_t value = linedims[static_cast<std::size_t>(k)];
        if (value == 0) continue;
        std::string text = app::lengthinothermode(value, convert);
        text = tools::bentlinecallout(text, linedims, static_cast<int16_t>(k), line.typ.text());
        tools::appendfbcrmarker(text, k, line.fbcrcode, true);
        if (app::trimnulls(text).size() >= 5) text = app::trimnulls(text);
        if (imperialprinted && v.opt136) text = app::quarterfractions(text);
        // Dimension 1 goes to field 6 and dimension 11 to field 16. A zero dimension was skipped
        // above, so its field keeps what it held.
        f(static_cast<std::size_t>(k) + 5) = wholeinchlength(app::trimnulls(text));
    }
}

void Detailinglistprintout::rowoutput() {
    app::PrintingState& p = app::state().printing;
    // Each printed line takes two rows: dlrow 10 with a count of 3 gives 10 + 2 + 6 = 18.
    rowat = static_cast<int32_t>(app::roundhalfeven(p.dlrow + 2 + 2.0 * p.dlrowcount));
    // A comment line on legal prints through field 18 alone and gets no box.
    if (legal() && functioncodes::iscommentline(printlines.at(static_cast<std::size_t>(lineindex)))) {
        singlefield = 18;
        printrowfields();
    } else {
        singlefield = 0;
        printrowfields();
        int16_t shortrow = noteonrow ? -1 : 0;
        dllinebox(rowat, 0, p.dlrightcolumn, shortrow);
    }
    nextrow();
    if (noteheld && !tabloid() && !legal() && !cutsheet()) {
        noteheld = false;
        // Worked out again because nextrow has moved on since the line was printed; the held note
        // has a row of its own.
        rowat = static_cast<int32_t>(app::roundhalfeven(p.dlrow + 2 + 2.0 * p.dlrowcount));
        dlrowboxclosed(rowat, 0, p.dlrightcolumn);
        int16_t left = 0, right = -1;
        // The right edge of the row, the page offsets taken off again.
        const double rightedge = p.dlrightcolumn - p.dllabelindent - p.dlleftoffset;
        // A note of 21 characters or more ends at the right edge, while a shorter one starts at
        // the note column.
        if (heldnote.size() >= 21)
            dlprintxy(heldnote, rightedge, rowat, right);
        else
            dlprintxy(heldnote, notecolumn, rowat, left);
        detlistline(heldnote, 13, true);
        nextrow();
    }
}

void Detailinglistprintout::printrowfields() {
    const app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    setrowcolumns();
    // Runs after setrowcolumns so that every field has a column and an alignment. Fields added
    // here get column 0 and left alignment.
    if (rowfieldcol.size() < rowfields.size()) {
        rowfieldcol.resize(rowfields.size(), 0);
        rowfieldright.resize(rowfields.size(), 0);
    }
    auto field = [&](std::size_t i) -> std::string& {
        if (rowfields.size() <= i) rowfields.resize(i + 1);
        return rowfields[i];
    };
    // The bent-first list keeps fields 0 to 3 and shows no quantity of "0".
    if (p.dlbentfirst) {
        for (std::size_t i = 4; i < rowfields.size(); ++i) rowfields[i].clear();
        if (app::uppercase(app::trimnulls(field(1))) == "0") field(1).clear();
    }
    if (bendingdetails()) field(0).clear(), field(1).clear();
    if (legal() && !(field(1) == "Wt" && p.dlprintlineweight)) field(1).clear();
    int16_t left = 0;
    // Heading texts pass through here too: a row with "QTY" in field 1 gets no line number.
    if (v.opt590 && p.dlportrait && !labellist() && app::trimnulls(field(1)) != "QTY") {
        std::string number = std::to_string(lineindex);
        printxyfont(number, 0.1, rowat + 1.2, left, -1, 0, 900, 6.5, -1);
    }
    if (cutsheet() && v.opt360 && rowfields.size() > 18) {
        std::string number = app::trimnulls(rowfields[18]);
        printxyfont(number, 0.1, rowat + 1.2, left, -1, 0, 900, 6.5, -1);
        // Cleared once printed sideways, otherwise the loop below would print the number a second
        // time.
        rowfields[18].clear();
    }
    const bool sheet = cutsheet() || tabloid() || legal();
    for (std::size_t i = 0; i < rowfields.size(); ++i) {
        std::string& text = rowfields[i];
        if (legal() && singlefield >= 1 && i != static_cast<std::size_t>(singlefield) && i != 18) continue;
        // Leaves the whole method, not just the loop, so neither the note nor the extra column
        // follows for this list.
        if (varystraight() && i == 4) return;
        if (labellist()) {
            // With opt501 field 7 holds TIMES, so a suppressed note in field 6 is stepped over and
            // printing ends at field 8. Without it nothing follows the note, and printing ends at
            // field 7, or already at 6 when notes are left out.
            if (v.opt501) {
                if (i == 8) return;
                if (i == 6 && p.dllabelnonotes) continue;
            } else if (i == 7 || (i == 6 && p.dllabelnonotes)) {
                return;
            }
        }
        if (app::isblank(text)) continue;
        if (v.opt192 && ((i == 0 && sheet) || (i == 1 && labellist()))) {
            if (sheet) {
                double width = 0.4, shift = 0;
                // A label of more than three characters gets a wider oval that starts further
                // left, twice as far on legal. Rows up to 7, or 11 on legal, get none;
                // printrowextra uses the same limits.
                if (text.size() > 3) {
                    width = 0.6;
                    shift = legal() ? -0.2 : -0.1;
                }
                if (rowat > (legal() ? 11 : 7)) dloval(rowat, width, shift);
            } else if (text != "LABEL") {
                dloval(rowat, 0.55, 0);
            }
        }
        double column = rowfieldcol[i];
        const std::size_t chars = app::trimnulls(text).size();
        // The shorter the label, the further left it goes: a two-character label set for column 3
        // prints at 2.3. Four characters or more stay where they are.
        const double shift = chars == 3 ? 0.3 : chars == 2 ? 0.7 : chars == 1 ? 1.1 : 0;
        if (i == 0 && ((cutsheet() && text.size() <= 3 && v.opt192) || tabloid())) column -= shift;
        int16_t right = rowfieldright[i];
        dlprintxy(text, column, rowat, right);
        detlistline(text, static_cast<int32_t>(i), false);
    }
    if (singlefield >= 1) rownote.clear();
    double column = notecolumn, width = p.dlrightcolumn - notecolumn;
    if (tabloid() || legal()) {
        setrowcolumns();
        column = rowfieldcol[19];
        // On tabloid the note has to end 10 columns before field 17: with field 19 at 60 and field
        // 17 at 90 it gets 20 columns. A width of 0 or less switches the fitting off.
        width = tabloid() ? rowfieldcol[17] - rowfieldcol[19] - 10 : p.dlrightcolumn - rowfieldcol[19];
    }
    dlprintxyfit(rownote, column, rowat, left, width);
    detlistline(rownote, 13, true);
    // Emptied after use so that the note does not appear again on the next row.
    rownote.clear();
    singlefield = 0;
    printrowextra();
}

void Detailinglistprintout::printrowextra() {
    app::PrintingState& p = app::state().printing;
    // Taken before the nextrow calls below, so the weight or REL text stays on this line's row
    // whatever they change.
    const double extrarow = rowat;
    if (!p.dlprintshapes && !p.dlprintrelfield && !p.dlprintlineweight && !p.detbendpictures) return;
    // A height of 0 doubles as the sign that this row has no extra column; only the layouts and
    // rows tested below set it.
    double extray = 0, extracol = 0;
    // Rows are eighths of an inch and the picture's height is in tenths, hence the 1.25: row 16 is
    // 20 tenths, and the picture starts one tenth higher, at 19.
    if (cutsheet() && rowat > 7) extray = rowat * 1.25 - 1, extracol = 30;
    if (tabloid() && rowat > 7) extray = rowat * 1.25 - 1, extracol = anydetlabel ? 30 : 39;
    if (legal() && rowat > 11) extray = rowat * 1.25 - 1, extracol = 43;
    if (p.detbendpictures && rowat > 5) {
        // Half a tenth of an inch under the row's next line: the row's box
        // reaches 90 twips below it, and the picture's caption, in its
        // first row, would be cut by the box's foot.
        extray = rowat * 1.25 + 1.75;
        extracol = 15;
        // Sets aside four more lines for the picture, which stands under the row and not beside
        // it.
        for (int i = 0; i < 4; ++i) nextrow();
    }
    if (extray <= 0) return;
    const bool online = lineindex >= 1 && lineindex <= app::ubound(printlines);
    // One extra per row, in a fixed order: weight, then the REL field, then the picture. An index
    // outside the list prints none of them.
    if (p.dlprintlineweight) {
        if (!online) return;
        // The weight is cut down to a whole number, not rounded: 412.9 prints as 412.
        std::string text = std::to_string(static_cast<int64_t>(std::floor(printedlineweight)));
        int16_t right = -1;
        dlprintxy(text, extracol + 4, extrarow, right);
    } else if (p.dlprintrelfield) {
        if (!online) return;
        std::string text = tools::getffield(printlines[static_cast<std::size_t>(lineindex)]);
        int16_t left = 0;
        dlprintxy(text, extracol + 1, extrarow, left);
    } else if (online) {
        printlinebendpicture(printlines[static_cast<std::size_t>(lineindex)], extracol, extray, p.detbendpictures);
    }
}

}  // namespace printing
