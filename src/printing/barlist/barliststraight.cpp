// The straight bar and mesh sections of the portrait bar list. Straight
// bars take one small five-cell entry each, 33 entries a column and three
// columns a page; a page's title, header and column headings are printed
// once its entries are known. Mesh, accessories and other materials follow
// as compact rows under the short headings.
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "functioncodes/engine/varygroupheadings.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"
#include "tools/fields/linetexts.h"
#include "bending/weights/weighttotals.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

// Must stay three times entriespercolumn, since straightpageend prints headings for three columns.
constexpr int16_t entriesperpage = 99;
constexpr int16_t entriespercolumn = 33;

// Zero is excluded because 0 % 99 is also 0 and an empty page would count as full. 99 gives true,
// 98 false.
bool entriesfull(int16_t entries) { return entries > 0 && entries % entriesperpage == 0; }

}  // namespace

// Prints the entry at position p.nostr, which the caller has already advanced. The texts come from
// linevalues, so portraitlinevalues must have run for the same line. With emptyblock set just the
// box is drawn and the line is not read.
void Barlistprintout::straightcells(int32_t i, bool emptyblock) {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    const app::CoreState& core = app::state().core;
    if (p.nostr < 1 || p.nostr > entriesperpage) {
        platform::msgbox("problem with 'nostr' - call programmer", platform::vbOKOnly);
        // The printout stops here; the open release and its lines are kept.
        throw Printoutstopped{};
    }
    int16_t column = 0, row = 0;
    // Turns the running entry number into the column and row used by both the text and the box.
    columnlistposition(p.nostr, column, row);
    if (emptyblock) {
        straightblankblock(column, row);
        return;
    }
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    const Linevalues& v = linevalues;
    std::vector<std::string> cells(6);
    // A vary-group heading fills cell 1 alone and has its box drawn with 0 instead of -1.
    if (p.varyrow) {
        cells[1] = functioncodes::varygrouptext(lines, i);
    } else {
        cells[1] = app::fitnumber(v.quantity, 5);
        std::string rebar, metric, gradetext;
        app::sizedescriptions(line.szgr.raw(), grade, rebar, metric, gradetext);
        std::string size = metric;
        // Other sizes keep the metric description. For bars the last assignment wins: the "#" form
        // replaces both others when opt144, length conversion and a soft metric job come together.
        if (app::isrebarsize(line.szgr.raw())) {
            size = app::linehasmetricsize(line) ? rebar : app::stripmmsuffix(app::sizetoprinttext(rebar));
            if (settings.opt144 && p.convertlengths && core.lengthmetric && core.sizesoftmetric)
                size = "#" + app::trimnulls(app::strnumber(
                                 app::sizeasimperial(static_cast<double>(app::barsizenumber(rebar)))));
        }
        cells[2] = app::coatingdescription(size, line);
        cells[3] = lengthcelltext();
        // The 16 added blanks make the text long enough for the cut, so a two-character mark with
        // no field text still fills 12 characters.
        if (!app::isblank(line.mark.raw()))
            cells[4] = app::leftchars(app::ltrimnulls(line.mark.raw()) + tools::parenfieldtext(line) + std::string(16, ' '),
                                      12);
        // The cast cuts the fraction off, so 12.9 prints as 12. The weight summary rounds instead,
        // and its figures can differ from a sum of these.
        cells[5] = app::fitnumber(static_cast<double>(static_cast<int64_t>(v.weight)), 6);
        const int16_t style = p.barliststyle;
        if (style >= 1 && style <= 3 && (settings.opt134 || p.blhideweights)) cells[5].clear();
    }
    printcellrow(cells, column, row);
    printcolumnbox(row, column, p.varyrow ? 0 : -1);
}

void Barlistprintout::straightblankblock(int16_t column, int16_t row) { printcolumnbox(row, column, -1); }

// Picks the lines that have a size, are bars and have no bend, and prints each as an entry. Pages
// that fill up on the way are closed by straightline; the last one is closed here.
void Barlistprintout::straightsection() {
    app::PrintingState& p = page();
    p.pagelabelpending = false;
    p.lineonpage = 0;
    runningsize.clear();
    for (int32_t i = 1; static_cast<std::size_t>(i) < lines.size(); ++i) {
        portraitlinevalues(i);
        const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        if (linevalues.size == 0 || !app::isrebarsize(line.szgr.raw()) || bending::linehasbend(line)) continue;
        p.pagelabelpending = true;
        straightline(i);
    }
    if (p.pagelabelpending) straightpageend();
}

// Prints one line, preceded where needed by an empty entry that separates groups or sizes and by a
// vary-group heading. Any of these can fill the page, so the count is tested after each step.
void Barlistprintout::straightline(int32_t i) {
    app::PrintingState& p = page();
    portraitlinevalues(i);
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    const bool groupheading = functioncodes::startsvarygroup(lines, i) && varymessages;
    if (!piececounts && p.lineonpage > 0) {
        // The group is compared with the line just before in the list, printed or not; the size is
        // compared with the last entry printed.
        const bool groupchanged = i > 1 && line.varygroup != lines[static_cast<std::size_t>(i) - 1].varygroup;
        const bool sizechanged = i > 1 && !bending::samesizeentry(line.szgr.view(), runningsize);
        if (groupchanged || sizechanged || groupheading) {
            if (entriesfull(p.nostr)) {
                straightpageend();
            } else {
                // A column never starts with an empty entry.
                if (p.nostr % entriespercolumn != 0) {
                    // After entry 40 the empty one becomes 41. After entry 33 or 66 none is added,
                    // because the next entry opens a new column anyway.
                    ++p.nostr;
                    straightcells(i, true);
                }
                if (entriesfull(p.nostr)) straightpageend();
            }
        }
    }
    if (groupheading) {
        // A vary-group text never takes the last entry of a column or page.
        for (;;) {
            ++p.nostr;
            // From entry 97 the heading would take 98, leaving room for one line at most, so a new
            // page begins. The loop ends only when nostr is below 98, so the page change must
            // restart the count, in the counting pass too.
            if (p.nostr >= entriesperpage - 1) {
                straightpageend();
                continue;
            }
            // At 33 or 66 the heading moves on to 34 or 67 and stands at the top of the next
            // column, above its first line.
            if (p.nostr == entriespercolumn || p.nostr == 2 * entriespercolumn) ++p.nostr;
            break;
        }
        // The flag is up for this one call; left on, straightcells would print the line itself as
        // a heading.
        p.varyrow = true;
        straightcells(i, false);
        p.varyrow = false;
    }
    ++p.nostr;
    straightcells(i, false);
    if (entriesfull(p.nostr)) straightpageend();
    // Recorded after printing, so that the next line is compared with this one.
    runningsize = line.szgr.raw();
    ++p.lineonpage;
}

void Barlistprintout::straightpageend() {
    app::PrintingState& p = page();
    scheduletitle = "** STRAIGHT BAR SCHEDULE **";
    pageheader();
    std::vector<std::string> headings;
    printcolumnheadings(headings, 0);
    // Headings are drawn for the columns in use: 33 entries give one set, 34 give two and 67 give
    // three.
    if (p.nostr > entriespercolumn) printcolumnheadings(headings, 25);
    if (p.nostr > 2 * entriespercolumn) printcolumnheadings(headings, 50);
    printpagelabel();
    newpageunlesscounting(p.pagenumber);
}

// The first line that is not a bar opens the section, and pagelabelpending doubles as the sign
// that it is open. Later pages start when cellrow has reached pagelength.
void Barlistprintout::meshsection() {
    app::PrintingState& p = page();
    p.pagelabelpending = false;
    for (int32_t i = 1; static_cast<std::size_t>(i) < lines.size(); ++i) {
        if (app::isrebarsize(lines[static_cast<std::size_t>(i)].szgr.raw())) continue;
        portraitlinevalues(i);
        if (!p.pagelabelpending) {
            p.pagelabelpending = true;
            scheduletitle = "** MESH AND ACCESSORIES SCHEDULE **";
            pageheader();
            shortheadings();
        } else if (cellrow >= pagelength) {
            // The label belongs to the page being left, so it is printed before the page change.
            printpagelabel();
            newpageunlesscounting(p.pagenumber);
            p.pagelabelpending = true;
            cellrow = 0;
            pageheader();
            shortheadings();
        }
        currentline = i;
        compactrow(i);
    }
    // Without a single such line, neither a label nor a page is produced.
    if (!p.pagelabelpending) return;
    printpagelabel();
    newpageunlesscounting(p.pagenumber);
}

}  // namespace printing
