// The rows of the table formats 1, 2, 3, 4, 5 and 7 of callout.TXT, and
// the pieces they share with the one-cell formats.
#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "bending/marks/accessorylines.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weights.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/callouts/text/calloutlines.h"
#include "cad/callouts/text/calloutlinetext.h"
#include "cad/callouts/text/calloutnotes.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "tools/fields/fbcrmarker.h"
#include "tools/fields/linetexts.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

namespace {

// Builds callout.TXT for the table formats as one string: box flag, heading lines, a row per copy
// and, when boxes and weights are on, a total row. For each copy callouttablefile takes the
// format's cells from datacells, appends note, weight and line position, and fits the row to
// s.columns cells. Comment and accessory lines then replace their cells with one long text.
// datacells may change req and qty in the copy, and the weight is taken after it, from the changed
// copy. title and datacells must list their columns in the same order. Call number recording and
// accessory text also serve the one-cell formats.
const std::string crlf = "\r\n";

std::string fit(double value, int16_t width) { return app::trimnulls(app::fitnumber(value, width)); }
// Zero gives an empty cell here, which celltext later writes as one blank.
std::string fitorempty(int32_t value, int16_t width) { return value == 0 ? "" : fit(value, width); }
// Values below least are shown as a blank; with least 2, a multiplier of 1 is not printed.
std::string fitorblank(int32_t value, int16_t width, int32_t least) { return value < least ? " " : fit(value, width); }

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string rtrim(std::string text) {
    const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// A dimension letter's position in the line: A B C D E F G J O H K R.
constexpr int dimF = 6, dimR = 12;

// A size that can't be made into text leaves the cell empty and the rest of the row intact.
std::string sizecell(const Barline& c) {
    std::string text;
    skipfailure([&] { text = callouttextsize(app::trimnulls(sizetextwithgrade(c.ep.raw(), c.szgr.text()))); });
    return text;
}

// A bend schedule's size under its display mode: the imperial, metric or
// both names of a rebar size when lengths are converted.
std::string bendschedulesize(const Barline& c, const Calloutschedule& s) {
    const auto& core = app::state().core;
    // The display mode counts only when lengths are converted, a mode was chosen and the line has
    // a material index; otherwise the size is written as in the other formats.
    if (s.lengthmodeswitched || !s.convert || s.sizemode.empty() || !app::linematerialindex(c)) return sizecell(c);
    const std::string stored = c.szgr.text();
    const std::string dual = app::sizedisplaytext(stored, true);
    const std::size_t slash = dual.find('/');
    std::string size = stored;
    // The dual text holds the imperial name before the slash and the metric one after it, so "a/b"
    // gives a for "I" and b for "M". The stored size is kept when the program already works in the
    // wanted system, when there is no slash or when the wanted half is empty.
    if (s.sizemode == "I") {
        if (!core.sizeimperial && slash != std::string::npos && slash > 0) size = dual.substr(0, slash);
    } else if (s.sizemode == "M") {
        if (core.sizeimperial && slash != std::string::npos && slash + 1 < dual.size()) size = dual.substr(slash + 1);
    } else {
        size = dual;
    }
    if (app::isblank(size)) return "";
    return callouttextsize(app::trimnulls(sizetextwithgrade(c.ep.raw(), app::trimnulls(size))));
}

std::string tagcell(const Barline& c, const Calloutschedule& s) {
    return app::trimnulls(app::lengthtextdual(c.taglen, s.convert));
}

std::string markcell(const Barline& c) { return MKmarkprefixmaybe(c.mark.text()); }

// For the MK/LEN column: a line without a mark is identified by its length.
std::string markorlength(const Barline& c, const Calloutschedule& s) {
    const std::string mark = markcell(c);
    return app::isblank(mark) ? tagcell(c, s) : mark;
}

// The order matters: the length is converted first, then adapted to the bend type, and the marker
// goes on the end of the finished text.
std::string dimensioncell(const Barline& c, const Calloutschedule& s, int d) {
    std::string text = app::trimnulls(app::lengthinothermode(c.dim[static_cast<std::size_t>(d)], s.convert));
    text = tools::bentlinecallout(text, c.dim, static_cast<int16_t>(d), c.typ.text());
    tools::appendfbcrmarker(text, d, c.fbcrcode, false);
    return text;
}

// A to K with F/R combined (F, or R when F is 0), or A to R.
void adddimensions(std::vector<std::string>& cells, const Barline& c, const Calloutschedule& s, bool split) {
    // Positions 1 to 11 run from A to K, and R, position 12, gets a cell of its own only when
    // split. Unsplit, an F of 0 and an R of 24 put R's text in the F/R cell.
    for (int d = 1; d <= 11; ++d) {
        const int shown = !split && d == dimF && c.dim[dimF] == 0 ? dimR : d;
        cells.push_back(dimensioncell(c, s, shown));
    }
    if (split) cells.push_back(dimensioncell(c, s, dimR));
}

// The names must match the cells of datacells in number and order, including the swap of TIMES and
// REQ under cadopt065. Format 5 with times has 17 names here; note, weight and line number bring
// it to the 20 of calloutmaxcolumns.
std::string title(int32_t format, const Calloutschedule& s) {
    const auto& ch = app::state().cad;
    const bool line65 = cadsettings().cadopt065;
    switch (format) {
        case 1: return "QTY,SIZE,MK/LEN";
        case 2:
            return std::string(s.preparation ? "PREP," : "") +
                   (s.splitfr ? "SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,_F_,_G_,_J_,_O_,_H_,_K_,_R_"
                              : "SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,F/R,_G_,_J_,_O_,_H_,_K_");
        case 3:
            if (!ch.callouttimes) return "REQ,QTY,SIZE,LENGTH,MARK";
            return line65 ? "REQ,TIMES,QTY,SIZE,LENGTH,MARK" : "TIMES,REQ,QTY,SIZE,LENGTH,MARK";
        case 4:
            if (s.noreq) return "LABEL,QTY,SIZE,MK/LEN";
            if (!ch.callouttimes) return "LABEL,NO. REQ.,QTY,SIZE,MK/LEN";
            return line65 ? "LABEL,NO. REQ.,TIMES,QTY,SIZE,MK/LEN" : "LABEL,TIMES,NO. REQ.,QTY,SIZE,MK/LEN";
        case 5:
            return std::string(ch.callouttimes ? "TIMES," : "") +
                   "QTY,SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,F/R,_G_,_J_,_O_,_H_,_K_";
        default: return "SIZE,LENGTH,MARK";
    }
}

// The data cells of a row, before its note, weight and line position.
std::vector<std::string> datacells(int32_t format, Barline& c, const Calloutschedule& s) {
    const auto& ch = app::state().cad;
    const bool line65 = cadsettings().cadopt065;
    std::vector<std::string> cells;
    switch (format) {
        case 1:
            cells = {fitorempty(c.qty, 5), sizecell(c), markorlength(c, s)};
            break;
        case 2:
            if (s.preparation) cells.push_back(c.lab.text());
            cells.insert(cells.end(), {bendschedulesize(c, s), tagcell(c, s), markcell(c), c.typ.text()});
            adddimensions(cells, c, s, s.splitfr);
            break;
        case 3: {
            const std::string times = fitorblank(c.times, 3, 1);
            const std::string req = c.req == 0 ? " " : fit(c.req, 3);
            if (ch.callouttimes) cells = line65 ? std::vector<std::string>{req, times} : std::vector<std::string>{times, req};
            else cells = {req};
            cells.insert(cells.end(), {fitorempty(c.qty, 5), sizecell(c), tagcell(c, s), markcell(c)});
            break;
        }
        case 4: {
            cells.push_back(app::leftchars(c.detlabel.text(), 5));
            // Done even when the REQ column is left out, so the copy carries a req of at least 1
            // into the weight whenever it was 0.
            if (c.req == 0) c.req = 1;
            if (!s.noreq) {
                const std::string times = fitorblank(c.times, 3, 1);
                const std::string req = fit(c.req, 5);
                if (!ch.callouttimes) cells.push_back(req);
                else if (line65) cells.insert(cells.end(), {req, times});
                else cells.insert(cells.end(), {times, req});
            }
            cells.insert(cells.end(), {fitorempty(c.qty, 5), sizecell(c), markorlength(c, s)});
            break;
        }
        case 5: {
            if (ch.callouttimes) {
                // A times of 0 counts as 1. With times 2, req 3 and qty 10, the TIMES cell becomes
                // 6 and QTY stays 10; under cadopt115 QTY becomes 30 and TIMES stays 2. Setting
                // req to 1 there keeps qty times req at 30, so the factor isn't applied twice.
                int32_t count = c.times == 0 ? 1 : c.times;
                if (c.req > 0) {
                    if (cadsettings().cadopt115) {
                        c.qty *= c.req;
                        c.req = 1;
                    } else {
                        count *= c.req;
                    }
                }
                // A count of 1 is left blank.
                cells.push_back(fitorblank(count, 4, 2));
            }
            cells.insert(cells.end(), {fitorempty(c.qty, 5), c.szgr.isblank() ? "" : sizecell(c), tagcell(c, s),
                                       markcell(c), c.typ.text()});
            adddimensions(cells, c, s, false);
            break;
        }
        default:
            cells = {sizecell(c), tagcell(c, s), markcell(c)};
    }
    return cells;
}

}  // namespace

// Fills the list from element 1. With a heading, the first call puts 0 into element 1 to stand for
// it, so a first call number of 17 lands in element 2; without one it lands in element 1. Copies
// with no positive call number add nothing, so entries can be fewer than rows. The resize also
// drops entries left beyond count from earlier use.
void Calloutcallnumbers::record(const Barline& copy) {
    if (heading && count == 0) {
        list.assign(2, 0);
        count = 1;
    }
    if (copy.callno <= 0) return;
    ++count;
    list.resize(static_cast<std::size_t>(count) + 1);
    list[static_cast<std::size_t>(count)] = copy.callno;
}

// Texts of 40 characters or more keep their padding, which is why comment and accessory texts are
// filled up to 50 first. A cell is never written empty.
std::string celltext(const std::string& text) {
    std::string cell = text.size() < 40 ? app::trimnulls(text) : text;
    return cell.empty() ? " " : cell;
}

std::string accessoryrowtext(const Barline& copy, bool convert) {
    const auto& ch = app::state().cad;
    // The summary is made for a single set, with times and req at 1, because both factors are put
    // in front of the text afterwards. With times 2 and req 3 the text begins "3x2x"; times shows
    // only when its column was chosen.
    Barline once = copy;
    once.times = 1;
    once.req = 1;
    std::string text;
    skipfailure([&] { text = commatotick(bending::accessoryweightsummary(once, !convert, true, false)); });
    text = app::trimnulls(app::replacetext(text, "Accessories: ", ""));
    if (ch.callouttimes && copy.times > 1) text = fit(copy.times, 5) + "x" + text;
    if (copy.req > 1) text = fit(copy.req, 5) + "x" + text;
    const std::string note = app::trimnulls(copy.comment.raw());
    // The note is added only if the summary doesn't already contain it.
    if (ch.calloutnotes && !note.empty() && text.find(note) == std::string::npos)
        text += " " + rtrim(copy.comment.raw());
    if (ch.calloutformat == 4 && !copy.detlabel.isblank()) text = "_" + copy.detlabel.text() + blanks(6) + text;
    // The padding takes the text past the 40-character limit of celltext, so it isn't trimmed
    // there.
    if (text.size() < 50) text += blanks(50 - text.size());
    return text;
}

std::string callouttablefile(Calloutschedule& s, Calloutcallnumbers& callnos) {
    auto& ch = app::state().cad;
    const int32_t format = ch.calloutformat;
    // Rows are forced to this many cells but the title row is not, so s.columns must agree with
    // title and the added columns.
    const auto n = static_cast<std::size_t>(s.columns);
    const bool metric = !ch.cadlengthimperial;
    const bool linecolumn = format == 5 && cadsettings().cadopt095;

    std::string out = std::string(ch.calloutdrawboxes ? "1" : "0") + crlf;
    const bool heading = !app::isblank(ch.calloutheading);
    // Must be set before the first row is recorded, since record reserves the heading's entry only
    // while count is 0.
    callnos.heading = heading;
    if (!heading) {
        out += crlf;
    } else {
        out += app::trimnulls(ch.calloutheading) + crlf;
        // Writes a spacer row of n blank cells; for n = 3 it is " , , ".
        for (std::size_t k = 1; k < n; ++k) out += " ,";
        out += " " + crlf;
        std::string row = title(format, s);
        if (ch.calloutnotes) row += ",NOTE";
        if (ch.calloutweight) row += metric ? ",KG" : ",LBS";
        if (linecolumn) row += ",LINE#";
        out += row + crlf;
    }

    int64_t total = 0;
    // Element 0 is only a placeholder, which makes position the line number shown in the LINE#
    // column.
    for (std::size_t position = 1; position < s.lines.size(); ++position) {
        Barline& c = s.lines[position];
        std::vector<std::string> cells;
        skipfailure([&] { cells = datacells(format, c, s); });
        std::size_t notecolumn = 0;  // none
        if (ch.calloutnotes) {
            std::string note;
            skipfailure([&] { note = convertnotesmaybe(s.convert, app::trimnulls(commatotick(c.comment.raw()))); });
            cells.push_back(note);
            // Counted from 1, so that 0 can mean there is no note column; the row loop compares it
            // with k + 1.
            notecolumn = cells.size();
        }
        double whole = 0;
        if (ch.calloutweight) {
            double weight = 0;
            skipfailure([&] { weight = bending::lineweight(c); });
            // Pounds to kilograms, matching the KG title.
            if (metric) weight *= 0.4536;
            // Fractions are cut off, not rounded, and the total adds the cut values: two rows of
            // 45.36 show 45 each and total 90.
            whole = std::trunc(weight);
            cells.push_back(app::trimnulls(app::strnumber(whole)));
        }
        if (linecolumn) cells.push_back(fit(static_cast<double>(position), 4));
        // Pads a short row with empty cells and cuts a long one, so each row has as many cells as
        // the table has columns.
        cells.resize(n);

        const bool commentrow = ch.calloutcomments && functioncodes::iscommentline(c);
        if (commentrow) {
            std::string text = commatotick(c.commentexpanded.raw());
            // NUL bytes of the raw field become blanks, so that they don't get into the file.
            for (char& ch0 : text)
                if (ch0 == '\0') ch0 = ' ';
            if (text.size() < 50) text += blanks(50 - text.size());
            // The comment takes over the first cell and clears the others, its note, weight and
            // line number included.
            cells.assign(n, "");
            if (n > 0) cells[0] = text;
        }
        // Tested after the comment case, so an accessory line ends up with its accessory text
        // either way. Its weight cell is cleared, and its weight stays out of the total.
        if (bending::isaccsizeline(c)) {
            cells.assign(n, "");
            if (n > 0) cells[0] = accessoryrowtext(c, s.convert);
        }
        // The total adds up the weight cells as they stand in the rows.
        else if (!commentrow && ch.calloutweight) total += static_cast<int64_t>(whole);

        std::string row;
        for (std::size_t k = 0; k < n; ++k) {
            // A bend schedule belongs to no callout of its own lines.
            if (k == 0 && format != 2) callnos.record(c);
            std::string cell = celltext(cells[k]);
            // Without a title row, an empty note cell is widened to 20 blanks in place of the
            // single blank from celltext.
            if (k + 1 == notecolumn && !heading && app::isblank(cell)) cell = blanks(20);
            row += cell;
            row += k + 1 < n ? "," : crlf;
        }
        out += row;
    }

    // Needs two columns, one for the word and one for the number. A total under 1 writes no row.
    if (ch.calloutdrawboxes && ch.calloutweight && total >= 1 && n >= 2) {
        std::vector<std::string> cells(n, " ");
        // Finds the weight column, which is last unless LINE# follows it. With 20 columns and
        // LINE#, the number goes into cells[18] and "Total" into cells[17].
        const std::size_t last = linecolumn && n >= 3 ? n - 2 : n - 1;
        cells[last - 1] = "Total";
        cells[last] = std::to_string(total);
        std::string row;
        for (std::size_t k = 0; k < n; ++k) row += cells[k] + (k + 1 < n ? "," : crlf);
        out += row;
    }
    return out;
}

// The folder and the name are joined as they are, so calloutfolder has to end in its separator.
std::string callouttxtpath() { return app::state().settings.calloutfolder + "callout.TXT"; }

}  // namespace cad
