/*
 * Prints a table with one row for each master bundle and a closing total row, from the tag entries
 * in the shared bundlelist and the bar lines they point to. Checklist::run opens the document,
 * starts a page every twenty bundles and has bundlerow gather each bundle's entries, print them
 * and add them to the running totals. Headings and rows go through printcolumnsrow, which places
 * cells by one shared table of columns. The weight unit is set in the shared state before the
 * first heading, because headings and weights both read it.
 */
#include "printing/shoplists/bundlechecklist.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/language/dates.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/weights.h"
#include "datafiles/records/names.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/core/companyheaders.h"
#include "printing/core/fvsp.h"
#include "printing/core/printdocument.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"

namespace printing {

namespace {

using platform::skipfailure;

constexpr int32_t bundlesperpage = 20;

// Headings and rows have offsets of their own, since they are printed at different sizes and from
// different starting columns: 10 from column 3 and 12 from column 4.
struct Cellplace {
    const char* heading;
    double headingoffset;
    double rowoffset;
    bool right;
};
// Cells 1 to 11 (0 unused); the weight heading follows the weight unit.
constexpr std::array<Cellplace, 12> cellplaces{{{"", 0, 0, false},
                                                {"Master Bundle", 12, 10, true},
                                                {"Load", 15, 15, false},
                                                {"Color/Shape", 22, 22, false},
                                                {"Size", 34, 33, true},
                                                {"Grade", 42, 41, true},
                                                {"Coating", 45, 45, false},
                                                {"Bend", 56, 56, true},
                                                {"No. Of Tags", 67, 63, true},
                                                {"Pieces", 75, 74, true},
                                                {"Lbs", 84, 83, true},
                                                {"Longest", 94, 93, true}}};

void setcursor(platform::Cursor cursor) {
    skipfailure([&] { platform::ui().setcursor(cursor); });
}

// Rounds to a whole number before the picture is applied, with halves going to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
std::string formatted(double value, const char* picture) {
    return app::formatvalue(app::numbertext(app::roundhalfeven(value)), picture);
}

// The weight of a tag's pieces of its bar line, in the printed unit, and
// the bar's length in the job's length unit.
double tagweight(int32_t pieces, int32_t& length, const datafiles::Barline& line) {
    // Set before anything can return or fail, so a line without pieces or weight still counts
    // towards the longest bar.
    length = line.taglen;
    const double linepieces = bending::linepiececount(line);
    if (linepieces == 0) return 0;
    // A tag gets its share by pieces: 10 of a line's 40 pieces weighing 500 pounds give 125
    // pounds, or 56.7 in kilograms.
    const double pounds = bending::lineweightplain(line) / linepieces * pieces;
    return app::state().printing.blprintopt2 ? pounds : pounds * 0.4536;
}

// Serves one run: the totals and the page number start at zero only when the object is made. It
// refers to the caller's lines and records without copying them, so they must outlive it.
class Checklist {
public:
    Checklist(const std::vector<datafiles::Barline>& lines, const datafiles::Jobrecord& job,
              const datafiles::Releaserecord& release)
        : lines_(lines), job_(job), release_(release) {}
    bool run();

private:
    void bundlerow(int32_t bundle);
    void printrow(const std::vector<std::string>& cells);
    void pageheading();

    const std::vector<datafiles::Barline>& lines_;
    const datafiles::Jobrecord& job_;
    const datafiles::Releaserecord& release_;
    int32_t page_ = 0;
    int32_t pagecount_ = 0;
    // Rows on the current page, from which printrow works out the height; the total row counts as
    // well.
    int32_t rowcount_ = 0;
    double totaltags_ = 0, totalpieces_ = 0, totalweight_ = 0;
    int32_t overalllongest_ = 0;
};

bool Checklist::run() {
    app::State& s = app::state();
    const auto& entries = s.printing.bundlelist;
    // Entry 0 is unused, so a list of one entry holds no tags. Returning false here leaves the
    // printer untouched and tells the caller that there is nothing to show.
    if (entries.size() < 2) return false;
    // The last entry's bundle number is taken as the number of bundles, so the highest number has
    // to stand last.
    const int32_t bundles = entries.back()[1];
    if (bundles < 1) return false;

    setcursor(platform::Cursor::Hourglass);
    platform::Printer& surface = printsurface();
    skipfailure([&] { surface.setPreview(s.settings.printpreview); });
    skipfailure([&] { surface.StartDoc(); });
    nameprintout("Bundle Check List");
    // Nonzero means pounds. This must come before the heading, which picks Lbs or Kg by it, and
    // before tagweight.
    s.printing.blprintopt1 = s.printing.blprintopt2 = s.core.lengthimperial ? -1 : 0;
    // 20 bundles give 1 page and 21 give 2, in step with the test below, which starts pages at
    // bundles 1, 21 and 41.
    pagecount_ = (bundles - 1) / bundlesperpage + 1;

    for (int32_t i = 1; i <= bundles; ++i) {
        if (i % bundlesperpage == 1) {
            ++page_;
            // The first page comes with StartDoc; only later ones are asked for.
            if (page_ > 1) skipfailure([&] { printnewpage(static_cast<int16_t>(page_)); });
            skipfailure([&] { pageheading(); });
            skipfailure([] { printmasterbundleheader(3, 11); });
            rowcount_ = 0;
        }
        bundlerow(i);
    }

    // The total row follows the last bundle row, on a full page too.
    std::vector<std::string> cells(12);
    cells[7] = "Control Code " + app::trimnulls(s.printing.bundlecontrolcode) + " Total:";
    cells[8] = formatted(totaltags_, "#,###");
    cells[9] = formatted(totalpieces_, "###,###");
    cells[10] = formatted(totalweight_, "###,###");
    cells[11] = app::trimnulls(app::lengthtotext(overalllongest_));
    printrow(cells);

    skipfailure([] { printenddoc(); });
    // Puts back the preview font that was last kept.
    keepprintsettings(false);
    setcursor(platform::Cursor::Default);
    return true;
}

// Goes through the whole list for each bundle, so a bundle's entries need not stand together. A
// number without entries still gets a row, with zero counts.
void Checklist::bundlerow(int32_t bundle) {
    const auto& entries = app::state().printing.bundlelist;
    double tags = 0, pieces = 0, weight = 0;
    int32_t longest = 0;
    const datafiles::Barline* line = nullptr;
    for (std::size_t e = 1; e < entries.size(); ++e) {
        if (entries[e][1] != bundle) continue;
        tags += 1;
        pieces += entries[e][4];
        const int32_t index = entries[e][3];
        // Bar lines count from 1. A tag pointing outside them is still counted with its pieces,
        // but adds no weight or length.
        if (index < 1 || static_cast<std::size_t>(index) >= lines_.size()) continue;
        // The last valid entry wins: size, grade, coating and bend of the row are taken from its
        // line alone.
        line = &lines_[static_cast<std::size_t>(index)];
        int32_t length = 0;
        skipfailure([&] { weight += tagweight(entries[e][4], length, *line); });
        longest = std::max(longest, length);
    }
    overalllongest_ = std::max(overalllongest_, longest);
    totaltags_ += tags;
    totalpieces_ += pieces;
    // Totals add unrounded weights, so they can differ from the sum of the printed rows: 10.4 and
    // 10.4 print as 10 and 10 but total 21.
    totalweight_ += weight;

    // Cells 2 and 3, Load and Color/Shape, are left empty in every bundle row.
    std::vector<std::string> cells(12);
    cells[1] = app::trimnulls(std::to_string(bundle)) + app::state().printing.bundlenumbersuffix;
    // Without a bar line the bundle's material is not known.
    if (line) {
        cells[4] = line->szgr.text();
        std::string t1, t2, t3;
        skipfailure([&] { app::sizedescriptions(line->szgr.raw(), release_.grade.raw(), t1, t2, t3); });
        cells[5] = app::trimnulls(t3);
        const std::string coating = app::uppercase(line->ep.text());
        // An empty coating and "B" both print as "Blk"; other codes print in capitals.
        cells[6] = coating.empty() || coating == "B" ? "Blk" : coating;
        cells[7] = bending::linehasbend(*line) ? "BENT" : "STR";
    }
    cells[8] = formatted(tags, "#,###");
    cells[9] = formatted(pieces, "###,###");
    cells[10] = formatted(weight, "###,###");
    cells[11] = app::trimnulls(app::lengthtotext(longest));
    printrow(cells);
}

void Checklist::printrow(const std::vector<std::string>& cells) {
    ++rowcount_;
    const double n = rowcount_;
    // Boxes move down by 2 rows of 180, which is also their height, so neighbours share an edge.
    // The text below steps by 1.5 in the row unit of printboldxy; change both steps together.
    skipfailure([&] { drawboxatlines(2 * n + 14.5, 3, 103, 1); });
    skipfailure([&] { printcolumnsrow(cells, 4, 1.5 * n + 11 - 0.1, 12, false); });
}

void Checklist::pageheading() {
    const app::State& s = app::state();
    std::vector<std::string> company(6);
    skipfailure([&] { loadcompheader(company); });
    // loadcompheader may leave the vector shorter, and elements 1 and 3 are read below.
    company.resize(std::max<std::size_t>(company.size(), 6));
    auto text = [](const std::string& t, double column, double row, double size) {
        skipfailure([&] { printtextatsize(t, column, row, static_cast<float>(size), 0); });
    };
    text(company[1], 4, 1, 10);
    const std::string line3 = app::trimnulls(company[3]);
    // Prints the third company line without its last six characters.
    text(app::leftchars(line3, static_cast<int32_t>(line3.size()) - 6), 92, 1, 10);
    text("Master Bundle Check List", 4, 4, 18);
    text("Run: " + app::datevaluetext8(std::floor(platform::clock().now())), 42, 5, 8);
    text("Fab Shop: " + release_.fablocation.text(), 62, 5, 8);
    text("Fab Date: " + release_.datetofab.text(), 82, 5, 8);
    skipfailure([] { drawboxatlines(7, 3, 103, 4); });
    const std::string code = app::trimnulls(s.printing.bundlecontrolcode);
    // Control codes of four or more characters get the smaller size.
    text(code, 5, 7.25, code.size() >= 4 ? 40 : 52);
    const std::string jobname = "Job Name: " + app::uppercase(job_.Jobname.text());
    const std::string customer = "Customer: " + app::uppercase(job_.customer.text());
    // The length includes the ten characters of the label, so a name of more than 20 characters
    // brings both texts down to size 10.
    const double size = jobname.size() > 30 || customer.size() > 30 ? 10 : 11;
    text(jobname, 22, 9, size);
    text(customer, 22, 12, size);
    text("Job: " + app::uppercase(job_.Jobnumber.text()), 52, 9, 11);
    std::string suffix;
    // If this fails the suffix stays empty and the label is printed alone.
    skipfailure([&] { suffix = datafiles::releasesuffix(release_.Releasenumber.raw()); });
    text("Rel: " + app::uppercase(app::trimnulls(suffix)), 52, 12, 11);
    text("Description: " + app::uppercase(release_.Materialusage.text()), 65, 9, 11);
    text("Ship Date: " + app::uppercase(release_.datetodeliver.text()), 65, 12, 11);
    skipfailure([] { drawboxatlines(14, 3, 103, 1.5); });
    text("Page " + std::to_string(page_) + " of " + std::to_string(pagecount_), 95, 78, 10);
}

}  // namespace

bool bundlechecklist(const std::vector<datafiles::Barline>& lines, const datafiles::Jobrecord& job,
                     const datafiles::Releaserecord& release) {
    Checklist list(lines, job, release);
    return list.run();
}

// Takes the weight unit from blprintopt2, so a caller has to set that first.
void printmasterbundleheader(double column, double row) {
    std::vector<std::string> cells(12);
    for (std::size_t k = 1; k < cells.size(); ++k) cells[k] = cellplaces[k].heading;
    if (!app::state().printing.blprintopt2) cells[10] = "Kg";
    printcolumnsrow(cells, column, row, 10, true);
}

void printcolumnsrow(const std::vector<std::string>& cells, double column, double row, double size, bool heading) {
    const std::size_t last = std::min(cells.size(), cellplaces.size());
    // Stops at the shorter of the two lists, and cell 0 is never printed.
    for (std::size_t k = 1; k < last; ++k) {
        if (app::isblank(cells[k])) continue;
        // A copy, because bundleprintxy takes a string it may change.
        std::string text = app::rtrimnulls(cells[k]);
        const Cellplace& place = cellplaces[k];
        bundleprintxy(text, column + (heading ? place.headingoffset : place.rowoffset), row, place.right, size);
    }
}

void bundleprintxy(std::string& text, double column, double row, bool rightalign, double size) {
    printboldxy(text, column, row, rightalign, size);
}

// Rows are 180 units and columns 144, and the box reaches half a row beyond each end. Row 14 with
// count 1.5 runs from 2430 to 2880, just where the first bundle's box at row 16.5 begins.
void drawboxatlines(double row, double left, double right, double count) {
    platform::Printer& s = printsurface();
    s.setBrushStyle(platform::brushTransparent);
    s.DrawRectangle(left * 144, row * 180 - 90, right * 144, row * 180 + count * 180 + 90);
}

}  // namespace printing
