/*
 * Lays out callout.TXT in the drawing and, for a point just picked, takes the user through turning
 * and moving the result and adding a leader or lap schedule. The file becomes a Callouttable,
 * whose rows and cells feed the later steps: column widths first, then the frame, then the texts
 * row by row. Positions hang on x and y, which are the caller's own point and shift as the layout
 * goes. New text handles go back into the bar list and on to the kept bars' records. Text style
 * and coating pass through shared state, so both are reset after use.
 */
#include "cad/callouts/drawing/calloutdrawing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/state/calloutstate.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "cad/bars/drawnrecording.h"
#include "cad/callouts/commands/calloutcommands.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/drawing/calloutredo.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/connection/cadcommands.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/circles.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/pointpicks.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

using platform::skipfailure;

namespace {

// The callout text file taken apart: rows and cells from 1.
struct Callouttable {
    bool boxes = false;
    std::string heading;
    // Counted from the third line of the file. It may exceed calloutmaxcolumns, and then no rows
    // have been read.
    int32_t columns = 1;
    // Index 0 is a filler in cells, longrow and barline alike, so the three must grow together and
    // rows() leaves it out.
    std::vector<std::vector<std::string>> cells{{}};  // [row][column]
    // True where the first cell has more than 40 characters; such a row is kept out of the column
    // widths and gets no column separators.
    std::vector<bool> longrow{false};
    std::vector<int32_t> barline{0};  // the line after "{{{", 0 for none
    double widestlong = 0;
    int32_t rows() const { return static_cast<int32_t>(cells.size()) - 1; }
};

// A failure to measure is passed over, so the layout goes on with whatever width was set, 0 at the
// start.
double widthof(const std::string& text, double height) {
    double w = 0, h = 0;
    skipfailure([&] { textextents(text, height, w, h); });
    return w;
}

// Blank lines inside the file are kept, because the table reader goes by line position; a line
// break at the very end adds no extra line. "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> filelinesof(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// Up to calloutmaxcolumns cells split at commas, the last holding the rest.
std::vector<std::string> splitcells(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = row.find(',', at);
        if (comma == std::string::npos || cells.size() + 1 == static_cast<std::size_t>(calloutmaxcolumns)) {
            // Reached even for an empty row, so the result has at least one cell and split[0] can
            // be read without a test.
            cells.push_back(row.substr(at));
            return cells;
        }
        cells.push_back(row.substr(at, comma - at));
        at = comma + 1;
    }
}

Callouttable readcallouttable(const std::vector<std::string>& lines, double th) {
    Callouttable t;
    // n counts from 1 and must not be 0; a line past the end reads as empty, so a short file still
    // gives a flag and a heading.
    const auto line = [&](std::size_t n) { return n <= lines.size() ? lines[n - 1] : std::string(); };
    t.boxes = app::val(line(1)) == 1;
    t.heading = line(2);
    if (lines.size() < 3) return t;
    // Every row is made as wide as the heading row: a wider one than a
    // table holds is left to the caller to refuse.
    const auto columns = std::count(lines[2].begin(), lines[2].end(), ',') + 1;
    if (columns > calloutmaxcolumns) {
        t.columns = static_cast<int32_t>(std::min<std::int64_t>(columns, 2147483647));
        return t;
    }
    t.columns = static_cast<int32_t>(columns);
    for (std::size_t n = app::isblank(t.heading) ? 3 : 4; n <= lines.size(); ++n) {
        std::string row = lines[n - 1];
        int32_t bar = 0;
        if (const std::size_t marker = row.find("{{{"); marker != std::string::npos) {
            bar = app::clng(app::roundhalfeven(app::val(row.substr(marker + 3))));
            row.erase(marker);
        }
        // Sized by the table and not by the row: missing cells stay empty and cells beyond
        // t.columns are dropped, so later loops can index every column.
        std::vector<std::string> cells(static_cast<std::size_t>(t.columns) + 1);
        bool islong = false;
        if (!app::isblank(row)) {
            const std::vector<std::string> split = splitcells(row);
            if (split[0].size() > 40) {
                islong = true;
                t.widestlong = std::max(t.widestlong, widthof(app::rtrimnulls(split[0]) + "X", th));
            }
            for (std::size_t c = 1; c <= static_cast<std::size_t>(t.columns) && c <= split.size(); ++c)
                cells[c] = split[c - 1];
        }
        t.cells.push_back(std::move(cells));
        t.longrow.push_back(islong);
        t.barline.push_back(bar);
    }
    return t;
}

// The coating code of a size text: E for an epoxy letter, none for B or a
// plain size, X for any other letter.
std::string coatingofsize(const std::string& size) {
    // The last character decides: "#5E" loses its "#" and gives E, while "#5" ends in a digit and
    // gives none. A text that barsizenumber turns into 0 counts as uncoated.
    const std::string s = app::trimnulls(app::replacetext(size, "#", ""));
    if (s.empty() || app::barsizenumber(s) == 0) return "";
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(s.back())));
    if (std::isdigit(static_cast<unsigned char>(last))) return "";
    if (last == 'E') return "E";
    if (last == 'B') return "";
    return std::isalpha(static_cast<unsigned char>(last)) ? "X" : "";
}

// A boxed heading with such letters is lifted a little, to keep their tails off the bottom line of
// its box.
bool hasdescender(const std::string& text) { return text.find_first_of("gjpqy") != std::string::npos; }

}  // namespace

// Drawing steps are wrapped one by one in skipfailure, so a text or box that fails leaves a gap
// and the rest is still drawn. The early returns come before the point is shifted or the file
// deleted, so both are then as they were.
void inserttextcallout(Calloutscreen& on, double& zptx, double& zpty, std::vector<int32_t>& mcallnos,
                       bool firstplacement, bool& newpickpt, bool zoomit, double totalwidth, bool lapschedule,
                       std::vector<std::array<std::string, 2>>& lapsarray) {
    auto& st = app::state();
    const std::string path = st.settings.calloutfolder + "callout.TXT";
    if (!app::fileexists(path)) return;
    std::string bytes;
    if (!skipfailure([&] { bytes = app::readtextfile(path); })) return;
    // x below is a reference to zptx and is shifted several times; this copy lets the caller have
    // its value back at the end.
    const double zptxin = zptx;
    auto& cs = cadsettings();
    const auto& cad = st.cad;
    const int32_t format = cad.calloutformat;
    const bool doconly = cad.calloutdoconly;
    const bool narrow = format == 6 || format == 11;  // no columns measured

    double th = 0;
    skipfailure([&] { th = activetextheight(); });
    Callouttable t = readcallouttable(filelinesof(bytes), th);
    if (t.columns > calloutmaxcolumns) {
        app::soundalert();
        platform::msgbox("The callout file " + path + " has " + std::to_string(t.columns) +
                             " columns in its heading row; a callout table holds at most " +
                             std::to_string(calloutmaxcolumns) + ".\r\n\r\nThe callout was not drawn.",
                         platform::vbExclamation, "DorozAZU Callout");
        return;
    }
    const int32_t rows = t.rows();

    // The callout's own call number and the call number of each row.
    int32_t own = 0;
    const auto& list = on.barlist;
    const auto lineexists = [&](int32_t n) { return n >= 1 && static_cast<std::size_t>(n) < list.size(); };
    if (lineexists(on.calloutstartline) && list[static_cast<std::size_t>(on.calloutstartline)].callno >= 1 &&
        !doconly)
        own = list[static_cast<std::size_t>(on.calloutstartline)].callno;
    const auto rowcallno = [&](int32_t r) {
        const int32_t n = static_cast<std::size_t>(r) < mcallnos.size() ? mcallnos[static_cast<std::size_t>(r)] : 0;
        return n == 0 ? own : n;
    };
    // Zeros are ignored here: rows 5, 0, 5 count as single, rows 5, 0, 7 do not.
    bool single = true;
    int32_t seen = 0;
    for (std::size_t r = 1; r < mcallnos.size(); ++r) {
        if (mcallnos[r] == 0) continue;
        if (seen != 0 && mcallnos[r] != seen) single = false;
        seen = mcallnos[r];
    }
    // Call numbers in the order of their first row, without repeats or zeros; the later turning,
    // moving and showing run once for each.
    std::vector<int32_t> distinct;
    for (int32_t r = 1; r <= rows; ++r) {
        const int32_t n = rowcallno(r);
        if (n >= 1 && std::find(distinct.begin(), distinct.end(), n) == distinct.end()) distinct.push_back(n);
    }

    // Line spacing, and the text style of bend schedules.
    double lsp = 1.0 / 6;
    // lsp is a share of the row height. In an unboxed table it is added between rows: with th = 1
    // a row is 1.5, so cadopt026 = 3 gives lsp 0.5 and a pitch of 1.5 + 0.75 = 2.25.
    if (!t.boxes && cs.cadopt026 <= 6) lsp = cs.cadopt026 / 6.0;
    const std::string oldstyle = cs.cadtextstyle, oldfont = cs.cadfontfile;
    bool styled = false;
    const bool bothfilled = !app::isblank(cs.cadopt053) && !app::isblank(cs.cadopt054);
    // The shared settings are changed for the length of this callout, before the columns are
    // measured and the texts drawn. Both replacement names must be filled to be used; otherwise
    // RomanS stands in.
    if ((format == 2 || format == 5) && (cs.cadopt047 || bothfilled)) {
        cs.cadtextstyle = bothfilled ? cs.cadopt053 : "RomanS";
        cs.cadfontfile = bothfilled ? cs.cadopt054 : "RomanS.shx";
        styled = true;
        skipfailure([&] { ensuretextstyle(); });
    }

    // Column widths and the gap.
    std::vector<double> widths(static_cast<std::size_t>(t.columns) + 1, 0.0);
    double g = 0;
    if (!narrow) {
        // cadopt135 is a percentage added to each column: 10 gives 1.1. Values outside 0 to 50,
        // and 0 itself, fall back to 5 percent.
        const double factor = cs.cadopt135 > 0 && cs.cadopt135 <= 50 ? 1 + cs.cadopt135 * 0.01 : 1.05;
        for (int32_t c = 1; c <= t.columns; ++c) {
            // Width is reckoned in X's, one more than the longest cell and at least three: a
            // longest cell of 4 characters gives five X's times the factor.
            std::size_t longest = 2;
            for (int32_t r = 1; r <= rows; ++r)
                if (!t.longrow[static_cast<std::size_t>(r)])
                    longest = std::max(longest, app::trimnulls(t.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]).size());
            widths[static_cast<std::size_t>(c)] = widthof(std::string(longest + 1, 'X'), th) * factor;
        }
        g = widthof("X", th);
    }
    // Offset of column c from x. Passing t.columns + 1 gives the full width, and in the narrow
    // formats the result is 0 for every column.
    const auto columnsbefore = [&](int32_t c) {
        double sum = 0;
        for (int32_t k = 1; k < c; ++k) sum += widths[static_cast<std::size_t>(k)];
        return sum;
    };

    // The frame.
    double& x = zptx;
    double& y = zpty;
    // Boxes start at x - g, so this shift puts the left edge of the frame on the given point.
    if (t.boxes) x += g;
    const double rp = th * 1.5;
    if (cs.cadopt063 > 0 && !t.boxes && format == 6 && firstplacement) {
        // Format 6 measures no columns, so g is still 0 here and the shift would vanish without
        // this.
        if (g == 0) g = widthof("X", th);
        x += g * cs.cadopt063;
    }
    const bool heading = !app::isblank(t.heading);
    const double hth = heading ? th * 1.5 : 0;
    double headingwidth = 0;
    if (t.boxes && heading)
        headingwidth = std::max(widthof(std::string(t.heading.size() + 1, 'X'), hth), t.widestlong);
    double w = 0;
    if (!narrow) {
        w = columnsbefore(t.columns + 1);
        const double wanted = std::max(headingwidth, totalwidth);
        if (wanted > w) {
            // The last column takes up the whole difference, so the other separators stay put:
            // columns adding up to 10 with 14 wanted widen the last one by 4.
            widths[static_cast<std::size_t>(t.columns)] += wanted - w;
            w = wanted;
        }
    }
    const double hp = hth * 1.5;
    double hw = 0;
    if (t.boxes && heading) hw = widthof(t.heading, hth);
    if (!t.boxes && heading) y += hth;
    // The point recorded for the callout and its texts' offsets, without the
    // frame's shifts that every drawing applies: a redraw from it lands
    // where this one does.
    const double placedx = t.boxes ? x - g : x;
    // Worked out at each call, because y may still be raised below for a first placement without
    // heading, and the texts must record the raised value.
    const auto placedy = [&] { return !t.boxes && heading ? y - hth : y; };
    if (heading) {
        // With th = 1 the heading is 1.5 high in a band of 2.25; at lsp 1/6 its baseline lies
        // 0.375 + 1.5 = 1.875 below y, which leaves 0.375 above the bottom of the band.
        double hb = y - (hp * lsp + hth);
        const double hx = t.boxes ? x + w / 2 - hw / 2 : x;
        if (t.boxes && hasdescender(t.heading)) hb += 0.15 * hth;
        std::string handle;
        skipfailure([&] { cadaddtextat(placedx, placedy(), hx, hb, t.heading, hth, own, handle); });
    }
    bool status = false;
    if (t.boxes && heading)
        skipfailure([&] { cadaddbox(x - g, y, x - g + w + g, y - hp, status, own, 1, kindcallout); });
    // Long schedules break into blocks side by side, blockrows rows to a block. block[r] tells
    // which block a row falls in, 0 being the one at the given point.
    const int32_t blockrows = app::calloutstate().schedulerowsmax;
    std::vector<int32_t> block(static_cast<std::size_t>(rows) + 1, 0);
    for (int32_t r = 1; r <= rows; ++r) block[static_cast<std::size_t>(r)] = inserttextcalloutschedbreaknumber(r);
    const auto boxcallno = [&](int32_t r) {
        return single || static_cast<std::size_t>(r) >= mcallnos.size() || mcallnos[static_cast<std::size_t>(r)] == 0
                   ? own
                   : mcallnos[static_cast<std::size_t>(r)];
    };
    if (t.boxes) {
        for (int32_t r = 1; r <= rows; ++r) {
            const int32_t k = block[static_cast<std::size_t>(r)];
            // Each block lies w + 2 * g right of the one before. Block 0 ends at x + w and block 1
            // starts at x + w + g, so a gap of g stays between them.
            const double left = k > 0 ? x + (w + g) * k + (k - 1) * g : x - g;
            // Rows of a later block climb back to the top: with blockrows 20, row 21 in block 1
            // gives 21 - 1 - 20 = 0 and sits just under the heading band.
            const double top = y - hp - (r - 1 - k * blockrows) * rp;
            skipfailure([&] { cadaddbox(left, top, left + w + g, top - rp, status, boxcallno(r), 1, kindcallout); });
        }
        // Column separators over each run of rows that are not long.
        for (int32_t first = 1; first <= rows;) {
            // The text of a long row runs across the columns, so a separator would cut through it.
            if (t.longrow[static_cast<std::size_t>(first)]) {
                ++first;
                continue;
            }
            int32_t last = first;
            while (last < rows && !t.longrow[static_cast<std::size_t>(last + 1)]) ++last;
            for (int32_t c = 1; c < t.columns; ++c) {
                const double sx = x + columnsbefore(c + 1) - g / 2;
                // One line can serve the whole run when a single callout owns it and no block
                // breaks it. Otherwise each row gets its own piece, tied to its call number and
                // moved with its block.
                if (single && blockrows == 0) {
                    const double top = y - hp - (first - 1) * rp, bottom = y - hp - last * rp;
                    skipfailure([&] { cadaddline(sx, top, sx, bottom, status, own, 1, kindcallout); });
                    continue;
                }
                for (int32_t r = first; r <= last; ++r) {
                    const int32_t k = block[static_cast<std::size_t>(r)];
                    // The same block offset as for the boxes, k * (w + 2 * g), so the separators
                    // stay inside their frames.
                    const double dx = (w + g) * k + k * g, up = k * blockrows * rp;
                    const double top = y - hp - (r - 1) * rp + up;
                    skipfailure([&] {
                        cadaddline(sx + dx, top, sx + dx, top - rp, status, boxcallno(r), 1, kindcallout);
                    });
                }
            }
            first = last + 1;
        }
    }
    // Applied at first placement only, and kept in zpty; a redraw from the recorded point must not
    // raise the callout a second time.
    if (!t.boxes && !heading && firstplacement) y += cs.cadopt088 > 0 && format == 6 ? cs.cadopt088 * th : th;

    // The size column of the first row gives each row's coating.
    int32_t sizecolumn = 0;
    for (int32_t c = 1; rows >= 1 && c <= t.columns && sizecolumn == 0; ++c)
        if (t.cells[1][static_cast<std::size_t>(c)].find("SIZE") != std::string::npos) sizecolumn = c;

    // Boxed rows have a pitch of rp, with the text lifted rp * lsp off the bottom line; unboxed
    // rows have a pitch of rp * (1 + lsp). It is also called with r - 1, so r = 0 must give a
    // usable position above row 1.
    const auto baselineof = [&](int32_t r) {
        return t.boxes ? y - hp - rp * r + rp * lsp : y - hp - rp * r - (r - 1) * lsp * rp;
    };
    std::unordered_map<int32_t, int32_t> firstbarline;  // call number: bar line of its first row
    bool firsttext = true;
    int32_t previousbar = 0, lastbar = 0;
    double lastx = x, lasty = y;
    // The kept bars follow their lines' new handles in one pass once the
    // rows are drawn (or left by what one throws).
    struct Pendingrekeys {
        std::vector<std::pair<std::string, std::string>> steps;
        // The exchange empties steps before the call, so if the call throws, the destructor finds
        // nothing left and does not run the steps twice.
        void make() { rekeykeptdrawnbars(std::exchange(steps, {})); }
        // Runs when something throws between the rows; a failure is swallowed because a destructor
        // must not throw.
        ~Pendingrekeys() {
            if (!steps.empty()) skipfailure([&] { make(); });
        }
    } rekeys;
    for (int32_t r = 1; r <= rows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        const int32_t k = block[ri];
        const double baseline = k > 0 ? y - hp - rp * (r - k * blockrows) : baselineof(r);
        const double shift = k > 0 ? (w + g) * (k - 1) + k * g : 0;
        // Equals the offset of the row's box, k * (w + 2 * g).
        const double circleshift = k > 0 ? (w + g) * k + k * g : 0;
        std::string coating;
        if (sizecolumn > 0) coating = coatingofsize(t.cells[ri][static_cast<std::size_t>(sizecolumn)]);
        const int32_t callno = rowcallno(r);
        int32_t bar = t.barline[ri];
        // In format 6 a row without a marker takes the line after the previous row's: a row marked
        // 12 followed by two unmarked ones gives 12, 13, 14.
        if (format == 6 && bar == 0 && r > 1) bar = previousbar + 1;
        previousbar = bar;
        const bool named = lineexists(bar);
        if (named) {
            // The bar line's own coating overrides the one read from the size text.
            coating = app::trimnulls(list[static_cast<std::size_t>(bar)].ep.raw());
            lastbar = bar;
        }
        st.cad.calloutcoating = coating;
        // True for the first row of a call number, and in format 6 for any later row of it that
        // names the same bar line as that first row.
        bool firstrow = false;
        if (auto it = firstbarline.find(callno); it == firstbarline.end()) {
            firstbarline.emplace(callno, bar);
            firstrow = true;
        } else {
            firstrow = format == 6 && it->second == bar;
        }
        for (int32_t c = 1; c <= t.columns; ++c) {
            const auto ci = static_cast<std::size_t>(c);
            std::string text = t.cells[ri][ci];
            if (!st.core.lengthmetric) text = lengthtextformat(lengthwithfractions(text));
            double tx = x + shift + columnsbefore(c) + 0.15 * g;
            bool circled = false;
            // Column 3 is tested for existence first, since the table may have fewer columns.
            if (format == 4 && !st.settings.opt210 && c == 1 && !app::isblank(text) && text != "LABEL" &&
                (!app::isblank(t.cells[ri].size() > 3 ? t.cells[ri][3] : "") || t.cells[ri][1].starts_with("_"))) {
                circled = true;
                // Slightly under half the column, so that the circle stays off the separators: a
                // column of 10 gives 4.95. Without a column width it falls back to 4 * g.
                const double r0 = widths[1] > 0 ? widths[1] / 2 * 0.99 : 4 * g;
                skipfailure([&] {
                    Entity ellipse;
                    cadaddellipse(own, x + circleshift - 0.75 * g + r0, baseline + th / 2, r0, ellipse, 0, 1,
                                  kindcallout);
                });
                if (!t.cells[ri][1].starts_with("_"))
                    tx = x + circleshift + (widths[1] - widthof(text, th)) / 2 - 0.9 * g;
            }
            if (!circled && k > 0) tx += w + 2 * g;
            // These texts carry no call number and leave no record, so the bar list and the drawn
            // items stay as they are.
            if (doconly) {
                skipfailure([&] {
                    Entity entity;
                    cadaddtext(tx, baseline, text, th, entity);
                });
            } else {
                if (text == "NOTE") tx += widths[ci] / 2 - 3 * g;
                skipfailure([&] {
                    // A single callout records the placed point with every cell. With several call
                    // numbers only the first row of the callout's own number does so; the first
                    // row of another number records the baseline of the row above it, and further
                    // rows their own baseline. The placement flag is then passed on with the first
                    // text alone.
                    if (single) {
                        recorddrawnitem(callno, firstplacement, placedx, placedy(), true, false, 0, 0);
                    } else {
                        const bool again = firsttext && firstplacement;
                        if (firstrow && callno == own)
                            recorddrawnitem(callno, again, placedx, placedy(), true, false, 0, 0);
                        else if (firstrow)
                            recorddrawnitem(callno, again, placedx, baselineof(r - 1), false, true, -lsp * rp, w);
                        else
                            recorddrawnitem(callno, again, placedx, baseline, false, false, 0, 0);
                    }
                });
                firsttext = false;
                std::string handle;
                skipfailure([&] { cadaddtextat(placedx, placedy(), tx, baseline, text, th, callno, handle); });
                if (named && !handle.empty()) {
                    // The old handle must be noted before it is overwritten. Every cell of the row
                    // replaces it, so a row with three cells yields the steps old to h1, h1 to h2,
                    // h2 to h3, and the line ends up with h3. Their order matters to
                    // rekeykeptdrawnbars.
                    auto& owner = on.barlist[static_cast<std::size_t>(bar)].cadentityhandle;
                    rekeys.steps.emplace_back(owner.raw(), handle);
                    owner = handle;
                }
            }
            if (!app::isblank(text)) lastx = tx, lasty = baseline;
        }
    }
    // Not wrapped, unlike the drawing steps: a failure here goes to the caller, with the callout
    // already drawn.
    rekeys.make();
    if (!doconly)
        for (int32_t n : distinct) skipfailure([&] { showthiscalltobeondrawing(on.barlist, n); });
    st.cad.calloutcoating.clear();

    if (newpickpt) {
        const int32_t lastrowcallno = rows >= 1 ? rowcallno(rows) : own;
        // The call number of the last bar line named by a row, which may differ from that of the
        // last row itself.
        const int32_t barcallno = lineexists(lastbar) ? list[static_cast<std::size_t>(lastbar)].callno : own;
        const bool rang = lineexists(lastbar) && app::sametext(list[static_cast<std::size_t>(lastbar)].code.raw(), "RANG");
        Screenaside aside(on.screen);
        bool rotated = false;
        if ((format == 6 || format == 9) && cs.cadopt046 && !doconly) {
            auto& state = app::calloutstate();
            const std::string offered = state.lastcalloutrotationset ? app::numbertext(state.lastcalloutrotation) : "";
            std::string answer;
            skipfailure([&] {
                answer = platform::inputbox(
                    "Enter the Rotation Angle for this Callout: \r\n(Must be between 0 and (+ or -) 359.99)",
                    "Rotation", offered);
            });
            // Negative angles are turned into their positive equal, -90 into 270. An answer that
            // reads as 0 turns nothing but is still remembered and offered next time; one of 360
            // or more is ignored.
            double angle = app::val(answer);
            if (std::fabs(angle) < 360) {
                state.lastcalloutrotation = angle;
                state.lastcalloutrotationset = true;
                if (angle < 0) angle += 360;
                if (angle != 0) {
                    rotated = true;
                    if (single)
                        movecallouttext(barcallno, x, y, true, true, angle, false, rang, false, w);
                    else
                        for (int32_t n : distinct) movecallouttext(n, x, y, true, true, angle, false, false, false, w);
                }
            }
        }
        // Together with the next test, picking displacement points needs cadopt042 and a callout
        // that is not doconly; format 8 also needs cadopt112 and a single call number.
        const bool adjust = (format == 6 && (cs.cadopt041 || (cs.cadopt042 && !doconly))) ||
                            (format == 8 && single && cs.cadopt112 && !doconly);
        if (adjust && cs.cadopt042 && !doconly) {
            // The base point follows each move, so every pick is measured from where the callout
            // now stands and not from its first place.
            double bx = x, by = y;
            const std::string prompt =
                rotated ? "Adjust Callout - Pick a DISPLACEMENT POINT (Rt-click if done): "
                : st.cad.intellicad
                    ? "Adjust Callout - Pick a DISPLACEMENT POINT, Rt-click if done. (To Right Align/Adjust Callout, "
                      "enter 1,1 or 2,2): "
                    : "Adjust Callout - Pick a DISPLACEMENT POINT, Rt-click if done. (To Right Align/Adjust Callout, "
                      "enter 1,1 or 2,2 in the command line, or #1,1 or #2,2 dynamic input): ";
            for (;;) {
                double px = 0, py = 0;
                bool picked = false;
                skipfailure([&] { pickpointfrom(px, py, picked, prompt, bx, by); });
                if (!picked) break;
                bool rightalign = false;
                double tx = px, ty = py;
                // Typed as commands, not as places, hence the exact comparison. After a rotation
                // they are taken as ordinary points, since the shift below runs only along x.
                if (!rotated && ((px == 1 && py == 1) || (px == 2 && py == 2))) {
                    double widest = 0;
                    for (int32_t r = 1; r <= rows; ++r)
                        widest = std::max(widest, widthof(app::trimnulls(t.cells[static_cast<std::size_t>(r)][1]), th));
                    // w is replaced on purpose: the moves and the lap schedule below go by the
                    // width of the first column from here on. With a widest text of 3 and bx = 10
                    // the target is 7, a move of 3 to the left.
                    w = widest;
                    tx = bx - widest, ty = by;
                    rightalign = format == 6 && px == 2;
                }
                const double dx = tx - bx, dy = ty - by;
                if (single && format == 6)
                    movecallouttext(barcallno, dx, dy, true, true, 0, false, rang, rightalign, w);
                else if (single && format == 8)
                    movecallouttext(lastrowcallno, dx, dy, true, true, 0, false, false, false, w);
                else
                    for (int32_t n : distinct)
                        movecallouttext(n, dx, dy, true, true, 0, false, false, format == 6 && rightalign, w);
                bx = tx, by = ty;
            }
        }
        if (cs.cadopt041 || format == 8) {
            std::vector<Leaderpoint> points;
            double px = 0, py = 0;
            bool picked = false;
            skipfailure([&] { pickpoint(px, py, picked, "Pick STARTING Leader Point (Rt-click if none): "); });
            while (picked) {
                points.push_back({px, py});
                // Cleared before each pick, so a failed or declined one ends the loop. Fewer than
                // two points draw no leader.
                picked = false;
                skipfailure([&] {
                    pickpointfrom(px, py, picked, "Pick Next Leader Point (Rt-click if done): ", points.back().x,
                                  points.back().y);
                });
            }
            if (points.size() >= 2)
                skipfailure([&] { cadadddimension(points, lastrowcallno, 1, th * 0.75, false, kindcallout); });
        }
        aside.back();

        if (lapschedule) {
            // A detailing callout measures no columns: the gap and its
            // width are taken now, so that the schedule stands clear of it.
            if (g == 0) g = widthof("X", th);
            if (w == 0)
                for (int32_t r = 1; r <= rows; ++r)
                    w = std::max(w, widthof(app::trimnulls(t.cells[static_cast<std::size_t>(r)][1]), th));
            x += w + 5 * g;
            // Row 0 of lapsarray is a filler, so this is the number of the last row and not the
            // size.
            const std::size_t lastrow = lapsarray.empty() ? 0 : lapsarray.size() - 1;
            for (int col = 0; col < 2; ++col) {
                const double cx = x + col * 8 * g;
                if (hp > 0) skipfailure([&] { cadaddbox(cx - g, y, cx - g + 8 * g, y - hp, status, 0, 0, kindcallout); });
                // Text r stands above the line at top while box r hangs below it, so box r holds
                // text r + 1: the heading text sits in the heading band, and the last row needs no
                // box of its own.
                for (std::size_t r = 1; r <= lastrow; ++r) {
                    const double top = y - hp - static_cast<double>(r - 1) * rp;
                    if (r < lastrow)
                        skipfailure([&] { cadaddbox(cx - g, top, cx - g + 8 * g, top - rp, status, 0, 0, kindcallout); });
                    const std::string text = r == 1 ? (col == 0 ? "BAR" : "LAP") : lapsarray[r][static_cast<std::size_t>(col)];
                    skipfailure([&] {
                        Entity entity;
                        cadaddtext(cx, top + rp * lsp, text, r == 1 ? th * 1.5 : th, entity);
                    });
                }
            }
        }
    }

    // Without call numbers there is nothing to look the texts up by, so the zoom goes by the
    // corner and the last text that was not blank.
    if (doconly)
        skipfailure([&] { zoomcalloutbypts(on.screen, x, y, lastx, lasty, cs.cadopt003); });
    else if (zoomit)
        skipfailure([&] { zoomcallout(on.screen, own, cs.cadopt003); });
    // The settings outlive this call, so later texts would take on the schedule's style if it were
    // not put back.
    if (styled) {
        if (!app::isblank(oldstyle)) cs.cadtextstyle = oldstyle;
        if (!app::isblank(oldfont)) cs.cadfontfile = oldfont;
        skipfailure([&] { ensuretextstyle(); });
    }
    skipfailure([&] { app::deletefile(path); });
    cadregen();
    zptx = zptxin;
}

}  // namespace cad
