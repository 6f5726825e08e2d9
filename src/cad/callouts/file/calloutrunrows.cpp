// The one-cell rows of callout.TXT: detailing callouts (format 6), range
// bars grouped by runs and stock lengths (format 8) and vary groups
// (format 9).
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/callouts/text/calloutlinetext.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

namespace {

// Builds the bytes of callout.TXT for the formats whose rows are a single cell. calloutrunfile
// writes the box flag, then hands the schedule to one of three builders picked by the format. Each
// builder takes copies from element 1 of s.lines, has callnos record them in row order and returns
// its text for appending; nothing here touches the disk. The vary-group and range builders also
// change req in the copies, so the schedule is not the same afterwards.
const std::string crlf = "\r\n";
const std::string fifty(50, ' ');

// Cuts blanks and NUL bytes off the end only, leaving leading indents alone. The explicit length 2
// is what gets the NUL into the search set; without it the literal would end at the blank.
std::string rtrim(std::string text) {
    const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// The bar-list line of a copy after the marker, as a signed number
// converts to text (" 7").
std::string marker(const Barline& copy) { return "{{{" + app::strnumber(copy.rcshoplen); }

// The text starts empty and is set inside skipfailure, so a line whose text can't be made still
// gets its row, with a blank text.
std::string linetext(Calloutschedule& s, std::size_t position) {
    std::string text;
    skipfailure([&] {
        const auto at = static_cast<int32_t>(position);
        text = callouttext(s.lines[position], s.convert, allsinglequantity(s.lines, at),
                           linessamestructure(s.lines, at));
    });
    return text;
}

bool holds(const Barline& copy, const char* code) { return copy.structure.raw().find(code) != std::string::npos; }

std::string detailingfile(Calloutschedule& s, Calloutcallnumbers& callnos, const std::string& heading) {
    std::string out;
    // A blank heading gives one empty line and no spacer; a real one gives two lines, the heading
    // and a row of 50 blanks.
    if (app::isblank(heading)) out += crlf;
    else out += app::trimnulls(heading) + fifty + crlf + fifty + crlf;
    for (std::size_t i = 1; i < s.lines.size(); ++i) {
        std::string text = linetext(s, i);
        Barline& c = s.lines[i];
        if (bending::isaccsizeline(c)) text = accessoryrowtext(c, s.convert);
        callnos.record(c);
        // Trimming first and then adding 50 blanks leaves the same gap between text and marker in
        // every row, whatever padding the text came with.
        out += rtrim(text) + fifty + marker(c) + crlf;
    }
    return out;
}

std::string varygroupfile(Calloutschedule& s, Calloutcallnumbers& callnos) {
    auto& ch = app::state().cad;
    // The default is stored in the shared choices, not just used here, so it stays as the heading
    // after this call.
    if (app::isblank(ch.calloutheading)) ch.calloutheading = "Vary Group:";
    std::string line = app::trimnulls(ch.calloutheading) + " ";
    std::string out = crlf;
    const std::size_t copies = s.lines.size() - 1;
    // The step makes the loop visit just the first and the last copy: with 5 copies it is 4,
    // giving 1 and 5. The copies between them are neither written nor recorded in callnos.
    const std::size_t step = copies > 1 ? copies - 1 : 1;
    for (std::size_t i = 1; i <= copies; i += step) {
        Barline& c = s.lines[i];
        // Must come before linetext, which builds its text from this same copy.
        c.req = 1;
        const std::string text = linetext(s, i);
        callnos.record(c);
        if (i == 1) line += text;
        else out += app::trimnulls(line) + " thru " + app::trimnulls(text) + fifty + marker(c) + crlf;
    }
    return out;
}

// The piece count as a number converts to text, without blanks.
std::string count(double value) { return app::trimnulls(app::strnumber(value)); }

// One group of copies a to b, four pieces to a row.
std::string rangegroup(Calloutschedule& s, Calloutcallnumbers& callnos, std::size_t a, std::size_t b) {
    const auto& p = cadsettings();
    // The group's first copy alone decides whether the group is written as stock lengths.
    const bool stock = holds(s.lines[a], "ST");
    std::string out, row;
    int pieces = 0;
    for (std::size_t i = a; i <= b; ++i) {
        Barline& c = s.lines[i];
        callnos.record(c);
        double n = 0;
        skipfailure([&] { n = bending::linepiececount(c); });
        // Copies without pieces are left out of the row, though their call number has been
        // recorded above.
        if (n > 0) {
            ++pieces;
            if (!app::isblank(row)) row += ", ";
            std::string piece;
            if (i == a && stock) {
                // Keeps the division below from dividing by zero. With req 3 and 12 pieces the
                // cell begins "3x4x ", that is, sets times pieces per set; later copies of the
                // group show only their plain count.
                if (c.req < 1) c.req = 1;
                piece = count(c.req) + "x" + count(n / c.req) + "x ";
            } else {
                piece = count(n) + "x ";
            }
            if (p.cadopt051) piece = rtrim(piece) + "-";
            if (bending::linehasbend(c) || !c.mark.isblank())
                piece += std::string(p.cadopt055 || p.cadopt010 ? "MK" : "") + c.mark.text();
            else
                skipfailure([&] { piece += app::trimnulls(app::lengthtotext(c.taglen)); });
            row += piece;
        }
        // The row is closed at the fourth piece or at the group's end. Its indent is blank, so the
        // isblank test above puts no comma before the first piece of a continued row.
        if (i == b || pieces == 4) {
            // The ", " separators turn into backquotes too, which keeps the whole row one cell.
            out += commatotick("  " + rtrim(row) + fifty) + crlf;
            row = stock ? "   " : "";
            pieces = 0;
        }
    }
    return out;
}

std::string rangebarsfile(Calloutschedule& s, Calloutcallnumbers& callnos) {
    const auto& ch = app::state().cad;
    std::string out;
    if (s.endsplice) out += commatotick("End splice has been grouped, Adjust Laps as needed") + crlf;
    const std::size_t last = s.lines.size() - 1;
    // Zero means no FH line, which is unambiguous because copies count from 1.
    std::size_t fh = 0;
    for (std::size_t i = 1; i <= last && fh == 0; ++i)
        if (holds(s.lines[i], "FH")) fh = i;
    struct Block {
        std::size_t first, last;
    };
    std::vector<Block> blocks{{1, fh == 0 ? last : fh - 1}};
    if (fh != 0) blocks.push_back({fh, last});
    for (const Block& block : blocks) {
        out += std::string(51, ' ') + crlf;
        if (block.first > block.last) continue;
        const Barline& head = s.lines[block.first];
        std::string size;
        skipfailure([&] { size = callouttextsize(head.szgr.text()); });
        out += size + " " + app::trimnulls(ch.calloutheading) + " " + head.comment.text() + fifty + crlf;
        std::size_t j = block.first;
        while (j <= block.last) {
            std::size_t k = 0;
            // Looks for the next stock line with a quantity, from j on. Ordinary lines ahead of it
            // are written as a group of their own, and the loop then comes back with j on the
            // stock line.
            for (std::size_t i = j; i <= block.last && k == 0; ++i)
                if (holds(s.lines[i], "ST") && s.lines[i].qty > 0) k = i;
            if (k == 0) {
                out += rangegroup(s, callnos, j, block.last);
                break;
            }
            if (j < k) {
                out += rangegroup(s, callnos, j, k - 1);
                j = k;
                continue;
            }
            // A stock run goes on until a later piece number passes its own.
            const int32_t run = runnumberrh(s.lines[k]);
            // From here j equals k, and next is always past k, so the loop moves on. If the stock
            // line's number is 5 and the following lines give 5, 5 and 6, the group ends before
            // the 6.
            std::size_t next = 0;
            for (std::size_t i = k + 1; i <= block.last && next == 0; ++i)
                if (runnumberrn(s.lines[i]) > run) next = i;
            if (next == 0) {
                out += rangegroup(s, callnos, j, block.last);
                break;
            }
            out += rangegroup(s, callnos, j, next - 1);
            j = next;
        }
    }
    return out;
}

}  // namespace

std::string calloutrunfile(Calloutschedule& s, Calloutcallnumbers& callnos) {
    const auto& ch = app::state().cad;
    std::string out = std::string(ch.calloutdrawboxes ? "1" : "0") + crlf;
    // These formats reserve no entry for a heading, so the first call number recorded goes into
    // element 1.
    callnos.heading = false;
    switch (ch.calloutformat) {
        case 6: return out + detailingfile(s, callnos, ch.calloutheading);
        case 9: return out + varygroupfile(s, callnos);
        default: return out + rangebarsfile(s, callnos);
    }
}

}  // namespace cad
