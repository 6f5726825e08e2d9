/*
 * Prints the tag list as a two-column shop listing by running the same body twice: with
 * printingpass off it only counts pages, with it on it prints, using that count. Shoplisting::body
 * totals the weights, has regroup rebuild the shared tag list, then places the rows and closes
 * pages through pageend. The page number and row count in app::state().printing advance in both
 * passes, so both passes must take the same path. The drawing routines at the end test
 * printingpass themselves and draw nothing outside the printing pass.
 */
#include "printing/shoplists/shoplisting.h"

#include <algorithm>
#include <array>
#include <exception>

#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/barlistextremes.h"
#include "bending/weights/weighttotals.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/core/printdocument.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "printing/landscape/receivedby.h"

namespace printing {

namespace {

using platform::skipfailure;
using Tagrow = std::array<std::string, 22>;

// The headings stand in this row; the first tag row of a page is two rows lower, at 27.
constexpr int16_t firstrow = 25;
constexpr int16_t rowspercolumn = 25;
constexpr int16_t rowsperpage = 2 * rowspercolumn;
// Right edges of the cells, measured from the left of their block; entry 0 is unused because cells
// count from 1.
constexpr std::array<double, 8> celloffsets{0, 4, 8, 13, 17, 21, 30, 36};
// The index is the bar class held in field 9 of a tag row, so the order matters. istyperow also
// recognises earlier type rows by these exact texts.
constexpr std::array<const char*, 5> typetexts{"", "Type: Straight", "Type: Heavy", "Type: Light", "Type: Other"};

// Off in the counting pass: nothing is drawn then.
bool printingpass = false;

// Not derived from std::exception, so run needs a handler of its own for it.
struct Shoplistingstopped {};

void setcursor(platform::Cursor cursor) {
    skipfailure([&] { platform::ui().setcursor(cursor); });
}

bool istyperow(const Tagrow& row) {
    // Field 1 must be blank, so a numbered tag whose field 5 happens to read like a type text
    // stays a tag.
    if (!app::isblank(row[1])) return false;
    for (std::size_t c = 1; c < typetexts.size(); ++c)
        if (row[5] == typetexts[c]) return true;
    return false;
}

std::string classtext(int c) { return app::strnumber(c); }

class Shoplisting {
public:
    Shoplisting(const std::vector<datafiles::Barline>& lines, const datafiles::Jobrecord& job,
                const datafiles::Releaserecord& release)
        : lines_(lines), job_(job), release_(release) {}
    bool run();

private:
    void body();
    void regroup();
    void pageend(bool rowsremain);
    void orderheading();
    void text(std::string t, double column, double row, bool right = false);

    // Refers to the caller's vector, which must outlive this object; the job and release are
    // copies.
    const std::vector<datafiles::Barline>& lines_;
    const datafiles::Jobrecord job_;
    const datafiles::Releaserecord release_;
    int16_t pagecount_ = 0;
    double highesttag_ = 0;
    bending::Weighttotalsarray totals_;
};

bool Shoplisting::run() {
    app::State& s = app::state();
    // Row 0 is a placeholder, so fewer than two rows means there is nothing to list.
    if (s.printing.tagnumbers.size() < 2) return false;
    setcursor(platform::Cursor::Hourglass);
    bool completed = true;
    try {
        printingpass = false;
        body();
        // The page number left by the counting pass becomes the m in "Page n of m".
        pagecount_ = s.printing.pagenumber;
        s.printing.pagenumber = 0;
        platform::Printer& surface = printsurface();
        skipfailure([&] { surface.setPreview(s.settings.printpreview); });
        printingpass = true;
        skipfailure([&] { surface.StartDoc(); });
        nameprintout("Shop Listing");
        // regroup drops the type and summary rows of the first pass and makes them again, so this
        // pass lays out the same rows.
        body();
    } catch (const Shoplistingstopped&) {
        completed = false;
    } catch (const std::exception&) {
        completed = false;
    }
    // The flag is still on only if the printing pass was reached, so a stop while counting does
    // not end a document that was never started.
    const bool started = printingpass;
    printingpass = false;
    if (started) skipfailure([] { printenddoc(); });
    keepprintsettings(false);
    setcursor(platform::Cursor::Default);
    return completed;
}

void Shoplisting::body() {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    p.pagenumber = 0;
    p.nostr = 0;
    // -1 stands for weights in pounds; printshoplistheadings reads blprintopt2 to choose LBS or
    // KG.
    p.blprintopt1 = p.blprintopt2 = s.core.lengthimperial ? -1 : 0;
    // The totals must be filled before regroup, which builds the summary rows from them.
    skipfailure([&] { bending::weighttotalsall(lines_, totals_, false); });
    regroup();

    const auto& tags = p.tagnumbers;
    const std::size_t last = tags.size() - 1;
    for (std::size_t i = 1; i <= last; ++i) {
        ++p.nostr;
        // pageend sets the count back to 0 after row 50, so this loop by itself stays within 1 to
        // 50.
        if (p.nostr > rowsperpage || p.nostr < 1) {
            platform::msgbox("problem with 'nostr' - call programmer", platform::vbOKOnly);
            throw Shoplistingstopped{};
        }
        std::vector<std::string> cells(8);
        for (std::size_t k = 1; k <= 7; ++k) cells[k] = app::replacetext(tags[i][k], "_", "");
        // Fields 4 and 6 trade places so that Bend prints fourth and Length sixth, as in the
        // headings. Summary rows go through the same swap, which is why regroup puts Light in
        // field 4: it then prints to the right of Heavy.
        std::swap(cells[4], cells[6]);
        cells[4] = app::replacetext(cells[4], "STR", "");
        int16_t column = 0, row = 0;
        shoplistrowposition(p.nostr, column, row, firstrow, rowspercolumn);
        skipfailure([&] { printshoplistrow(cells, column, row); });
        skipfailure([&] { shoplistrowbox(row, column, p.blruledrows); });
        // A last row that fills the page closes it here and leaves nostr at 0, so the call after
        // the loop adds no empty page: 100 rows make two pages, 101 make three.
        if (p.nostr == rowsperpage) pageend(i < last);
    }
    if (p.nostr > 0) pageend(false);
}

// Classes 1 to 4 in that order, each under its type row; rows of other
// classes are dropped. Type rows already in the list are made again, so a
// list printed twice still has one type row a class.
void Shoplisting::regroup() {
    app::State& s = app::state();
    auto& tags = s.printing.tagnumbers;
    // Starts with one empty row because the list is read from index 1.
    std::vector<Tagrow> grouped(1);
    for (int c = 1; c <= 4; ++c) {
        bool typerow = false;
        for (std::size_t i = 1; i < tags.size(); ++i) {
            // Class 5 matches none of the four classes, so summary rows of an earlier pass drop
            // out here.
            if (app::val(tags[i][9]) != c || istyperow(tags[i])) continue;
            if (!typerow) {
                Tagrow heading{};
                heading[5] = typetexts[static_cast<std::size_t>(c)];
                heading[9] = classtext(c);
                grouped.push_back(heading);
                typerow = true;
            }
            grouped.push_back(tags[i]);
        }
    }

    Tagrow row{};
    row[9] = classtext(5);
    grouped.push_back(row);
    row[1] = "Size", row[3] = "Str", row[5] = "Heavy", row[4] = "Light", row[7] = "Total";
    grouped.push_back(row);
    using W = bending::Weighttotalsarray;
    const int32_t count = std::min<int32_t>(s.core.materialcount, totals_.items());
    for (int32_t m = 1; m <= count; ++m) {
        const auto& material = s.core.materialtable[static_cast<std::size_t>(m)];
        const bool rebar = app::sametext(material.category.raw(), "R") &&
                           totals_(m, W::allclasses, W::pieces, W::alllines, W::allcoatings) > 0;
        // The row at count is the grand total, listed as TOT whatever its category or pieces; the
        // others need category R and at least one piece.
        if (m != count && !rebar) continue;
        Tagrow summary{};
        summary[9] = classtext(5);
        summary[1] = m == count ? "TOT" : material.mat6.text();
        const std::array<std::pair<int, std::size_t>, 4> places{
            {{W::straight, 3}, {W::heavybent, 5}, {W::lightbent, 4}, {W::allclasses, 7}}};
        for (const auto& [cls, field] : places) {
            const double weight = app::roundhalfeven(totals_(m, cls, W::weight, W::alllines, W::allcoatings));
            // A weight that rounds to 0 leaves its field blank, and printshoplistrow skips blank
            // cells.
            if (weight > 0) summary[field] = app::fitnumber(weight, 7);
        }
        grouped.push_back(summary);
    }
    tags = std::move(grouped);

    highesttag_ = 0;
    for (std::size_t i = 1; i < tags.size(); ++i) highesttag_ = std::max(highesttag_, app::val(tags[i][1]));
}

void Shoplisting::pageend(bool rowsremain) {
    app::PrintingState& p = app::state().printing;
    // Must come before the page is counted below, since orderheading takes page number 0 as the
    // sign of the first page.
    skipfailure([&] { orderheading(); });
    skipfailure([] { printshoplistheadings(3, firstrow); });
    // Tests the row count before it is reset: the right-hand block gets headings only when row 26
    // or later was used.
    if (p.nostr > rowspercolumn) skipfailure([] { printshoplistheadings(41, firstrow); });
    p.nostr = 0;
    skipfailure([&] { printshoplistpagenumber(pagecount_); });
    if (printingpass && rowsremain) skipfailure([&] { printnewpage(p.pagenumber); });
}

void Shoplisting::text(std::string t, double column, double row, bool right) {
    skipfailure([&] { shoplistprintxy(t, column, row, right ? -1 : 0); });
}

void Shoplisting::orderheading() {
    const app::PrintingState& p = app::state().printing;
    if (printingpass)
        for (double rows : {21.0, 5.5, 12.0, 16.5}) skipfailure([&] { printboxrowsabs(2, 3, 78, rows); });
    if (p.pagenumber == 0) {
        int32_t count = 0;
        std::string block;
        skipfailure([&] { block = receivedbyblock(count); });
        // One text a line, going down from row 80.
        double row = 80;
        // Blank lines print nothing but still take their 1.4 rows. When no further line break is
        // found, end is the block's size and the step past it ends the loop.
        for (std::size_t from = 0; from <= block.size();) {
            const std::size_t end = std::min(block.find("\r\n", from), block.size());
            const std::string line = block.substr(from, end - from);
            if (!app::isblank(line)) text(line, 76, row, true);
            from = end + 2;
            row += 1.4;
        }
        text("Report Printed " + app::dbdatetext(platform::clock().now()), 4, 83);
        std::string longest;
        skipfailure([&] { longest = bending::longestbar(lines_, job_.Jobnumber.raw(), false); });
        // Only the part before the word Stock is shown; without that word the text stays empty.
        const std::size_t stock = longest.find("Stock");
        text(stock == std::string::npos ? std::string() : app::trimnulls(longest.substr(0, stock)), 76, 20, true);
        text("# Tags: " + app::numbertext(highesttag_), 76, 22, true);
    }
    const auto& r = release_;
    const auto& j = job_;
    text("BID: " + r.reldescriptor.text(), 40, 2);
    text("AC: " + app::rtrimnulls(r.reldescriptor.raw()), 40, 4);
    text("SAC: " + r.relbiditem.text(), 40, 6);
    text("DET: " + r.inputby.text(), 50, 4);
    text("LAB: " + app::rtrimnulls(j.inspectedby.raw()), 50, 6);
    text("MTR? " + j.mtrrequired.text(), 60, 6);
    text("JOB DESC", 5, 8);
    text(j.Jobname.text(), 8, 9.5);
    text(j.location1.text(), 8, 11);
    text(j.location2.text(), 8, 12.5);
    text("CUSTOMER", 35, 8);
    text(j.customer.text(), 38, 9.5);
    text(j.phoneno.text(), 38, 11);
    text("DATE WANTED " + r.datetodeliver.text(), 38, 12.5);
    text("TIME WANTED ", 58, 12.5);
    text("ORDER DATE", 5, 15);
    text("SHIP VIA " + r.notes[10].text(), 21, 15);
    text("DWG# ", 38, 15);
    text("JOB-REL ", 62, 15);
    text(r.dateordered.text(), 8, 16.5);
    text(r.dwgno.text(), 41, 16.5);
    text(r.Releasenumber.text(), 65, 16.5);
    text(r.Materialusage.text(), 8, 20.5);
}

}  // namespace

bool printshoplistingbytype(const std::vector<datafiles::Barline>& lines, const datafiles::Jobrecord& job,
                            const datafiles::Releaserecord& release) {
    Shoplisting listing(lines, job, release);
    return listing.run();
}

void shoplistprintxy(std::string& text, double column, double row, int16_t rightalign) {
    if (!printingpass) return;
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& s = printsurface();
    if (!app::isblank(settings.detfontname)) s.setFontName(app::trimnulls(settings.detfontname));
    s.setFontSize(10.5);
    s.setFontBold(false);
    double x = column * 144;
    // The width depends on the font, so it is measured after the font is set. Column 76 is 10944
    // twips, and a right-aligned text starts its own width to the left of that.
    if (rightalign) x -= s.TextWidth(text);
    s.setCurrentY(row * 180);
    s.setCurrentX(x);
    s.Text(text);
}

void printshoplistrow(const std::vector<std::string>& cells, double column, double row) {
    const std::size_t last = std::min(cells.size(), celloffsets.size());
    for (std::size_t k = 1; k < last; ++k) {
        if (app::isblank(cells[k])) continue;
        std::string text = app::rtrimnulls(cells[k]);
        shoplistprintxy(text, column + celloffsets[k], row, -1);
    }
}

void printshoplistheadings(double column, double row) {
    const std::vector<std::string> cells{
        "", "Item", "Qty", "Size", "Bend", "Mark", "Length", app::state().printing.blprintopt2 ? "LBS" : "KG"};
    printshoplistrow(cells, column, row);
    shoplistrowbox(static_cast<int16_t>(row), column, true);
}

void shoplistrowbox(int16_t row, double column, bool rules) {
    if (!printingpass) return;
    platform::Printer& s = printsurface();
    // The box is 360 twips high, the distance between neighbouring tag rows, so boxes touch: row
    // 27 spans 4770 to 5130 and row 29 starts at 5130.
    const double top = row * 180.0 - 90, bottom = row * 180.0 + 270;
    // body prints a row's text before its box, so the box must not be filled.
    s.setBrushStyle(platform::brushTransparent);
    s.DrawRectangle(column * 144, top, (column + 37) * 144, bottom);
    if (!rules) return;
    for (double at : {4.25, 8.25, 13.5, 17.25, 24.5, 31.5}) printvline(column + at, top, bottom);
    if (column < 20) printvline(column + 37, top, bottom);
}

void shoplistrowposition(int16_t count, int16_t& column, int16_t& row, int16_t first, int16_t percolumn) {
    int16_t d = count;
    column = 3;
    if (count > percolumn) {
        column = 41;
        // With 25 rows a column, count 25 lands at column 3, row 75, and count 26 at column 41,
        // row 27.
        d = static_cast<int16_t>(count - percolumn);
    }
    row = static_cast<int16_t>(first + 2 * d);
}

void printshoplistpagenumber(int16_t pagecount) {
    app::PrintingState& p = app::state().printing;
    // Counted in both passes, which is how run learns the number of pages; only the drawing
    // depends on the pass.
    ++p.pagenumber;
    std::string text = "Page " + std::to_string(p.pagenumber) + " of " + std::to_string(pagecount);
    shoplistprintxy(text, 76, 1.8, -1);
}

}  // namespace printing
