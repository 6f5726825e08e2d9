/*
 * Prints a load list of the tags held in the shared printing state, one boxed row a tag with a
 * small bend picture, on portrait pages of 25 rows, or 20 when sign-off rows are wanted. The run
 * first works out the material text, the total weight and the page count, since the page headings
 * need them, then goes through the tags. A page gets its rows first and its heading block and
 * column headings when it is full or the tags run out. Most drawing steps are wrapped separately,
 * so a failing one loses its own item and the list goes on. The positioning, text and box
 * functions at the end are plain helpers that draw on the current print surface.
 */
#include "printing/shoplists/loadlist.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "geometry/barlineshapefields.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/pictures/bendpictureprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printdocument.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "printing/shoplists/scrapweights.h"

namespace printing {

namespace {

using platform::skipfailure;

// Texts and row boxes are placed in columns of a tenth of an inch (144 twips) and rows of a sixth
// (240 twips).
constexpr double columntwips = 144;
constexpr double rowtwips = 240;
// The row of the column headings; the tags follow at every second row below it.
constexpr int16_t firstrow = 11;
// The right-hand ends of cells 1 to 7, measured from the row's column. They do not rise with the
// index: from left to right the page shows tag, quantity, size, length, mark, type and weight.
// Element 0 is unused.
constexpr std::array<double, 8> celloffsets{0, 6, 13, 22, 56, 47, 34, 73};

// A page state that cannot be: reported, then the printout stops.
struct Loadliststopped {};

void setcursor(platform::Cursor cursor) {
    skipfailure([&] { platform::ui().setcursor(cursor); });
}

std::string withoutunderscores(const std::string& text) { return app::replacetext(text, "_", ""); }

// Fields 1 to 7 of a tag with "_" removed; then the bend type goes to cell
// 4 without "STR" and the length to cell 6. A tag short of fields gives
// blank cells.
std::vector<std::string> tagcells(const std::array<std::string, 22>& tag) {
    std::vector<std::string> cells(8);
    for (std::size_t k = 1; k <= 7; ++k) cells[k] = withoutunderscores(tag[k]);
    // A tag holds its length in field 4 and its bend type in field 6, while the headings and
    // offsets expect them the other way round.
    std::swap(cells[4], cells[6]);
    cells[4] = app::replacetext(cells[4], "STR", "");
    return cells;
}

// The size a tag's picture is drawn for; empty when it gets none.
std::string picturesize(const std::string& field3) {
    // Accessories have no bend picture, and the empty size tells the caller so.
    if (app::uppercase(app::leftchars(field3, 11)) == "ACCESSORIES") return "";
    std::string size = app::replacetext(field3, "#", "");
    // One closing character that is no digit is dropped when the text is not a rebar size as it
    // stands, so 5_ becomes 5. The length test keeps a single character from being emptied.
    if (!app::isrebarsize(size) && size.size() > 1 && !std::isdigit(static_cast<unsigned char>(size.back())))
        size.pop_back();
    // Dual display shows the imperial size before the "/"; a size without
    // one is the size itself.
    if (app::state().settings.opt018) {
        const std::size_t slash = size.find('/');
        if (slash != std::string::npos) size = size.substr(0, slash);
    }
    return size;
}

// One printout of the list. It holds references to the caller's lines, job and release, and may
// change the release's last tag number.
class Loadlist {
public:
    Loadlist(const std::vector<datafiles::Barline>& lines, datafiles::Jobrecord& job,
             datafiles::Releaserecord& release)
        : lines_(lines), job_(job), release_(release) {}
    bool run();

private:
    void materialline();
    void totalweight();
    void tagloop(int32_t count);
    void tagrow(int32_t tag);
    void signoffrow(const std::string& text);
    void bendpicture(const std::array<std::string, 22>& tag, const std::string& typecell);
    void pageend(bool lasttag);
    void headingblock();
    void leftcaption(const std::string& caption, const std::string& value, double row);

    const std::vector<datafiles::Barline>& lines_;
    datafiles::Jobrecord& job_;
    datafiles::Releaserecord& release_;
    // Rows used on the current page, counting sign-off rows; tagloop and signoffrow raise it and
    // pageend clears it.
    int16_t loadlinecount_ = 0;
    int16_t rowsperpage_ = 25;
    // Pages finished so far, so the page being filled is one higher.
    int32_t page_ = 0;
    int32_t pagecount_ = 0;
    std::string material_;
    std::string weighttext_;
    bool scanned_ = false;
};

bool Loadlist::run() {
    app::State& s = app::state();
    const auto& tags = s.printing.tagnumbers;
    // Element 0 of the tag list is unused. With no tag behind it the run stops here, before a
    // document is started or a setting changed.
    const int32_t count = tags.empty() ? 0 : static_cast<int32_t>(tags.size()) - 1;
    if (count < 1) return false;

    platform::Printer& surface = printsurface();
    skipfailure([&] { surface.setOrientation(platform::orientPortrait); });
    setcursor(platform::Cursor::Hourglass);
    s.printing.blprintopt1 = s.printing.blprintopt2 = s.core.lengthimperial ? -1 : 0;
    // Preview is chosen before the document starts, as the surface must know where its pages go.
    skipfailure([&] { surface.setPreview(s.settings.printpreview); });
    skipfailure([&] { surface.StartDoc(); });
    nameprintout("Load List");

    skipfailure([&] { materialline(); });
    // A third note beginning with SCN:, in capitals or not, adds the line with the customer's
    // release number to the heading.
    scanned_ = app::uppercase(app::trimnulls(release_.notes[2].raw())).rfind("SCN:", 0) == 0;
    skipfailure([&] { totalweight(); });

    // The page count follows the tags a page holds.
    rowsperpage_ = s.settings.opt440 ? 20 : 25;
    // Rounds up: 25 tags on pages of 25 give one page and 26 give two. Sign-off rows are left out
    // because they go on the last tag's page.
    pagecount_ = (count - 1) / rowsperpage_ + 1;
    if (s.settings.jtmusing) {
        // The field has 16 bits, so a larger count is held at its maximum. A failed write is
        // passed over and the list still prints.
        release_.lasttagnumber = static_cast<int16_t>(std::min<int32_t>(count, INT16_MAX));
        skipfailure([&] {
            datafiles::writebarlistheads(datafiles::barlistpath(release_.Releasenumber.text()), job_, release_);
        });
    }

    bool completed = true;
    try {
        // Only the impossible page state comes out of the loop as a stop. The steps after it run
        // either way, so the document is ended and the cursor put back even when the result is
        // false.
        tagloop(count);
    } catch (const Loadliststopped&) {
        completed = false;
    }
    skipfailure([] { printenddoc(); });
    keepprintsettings(false);
    setcursor(platform::Cursor::Default);
    return completed;
}

void Loadlist::materialline() {
    material_.clear();
    // When the lines do not match the release the material stays empty, and the heading leaves it
    // out.
    if (!app::linesmatchrelease(release_, lines_)) return;
    const std::string coating = app::trimnulls(app::coatingname(release_.Matcode.raw()));
    material_ = "Material: " + coating;
    if (!release_.grade.isblank()) {
        // The comma is only for a grade after a coating, as in "Material: Epoxy, GRADE 60";
        // without a coating the grade follows the caption directly.
        if (!coating.empty()) material_ += ", ";
        material_ += "GRADE " + release_.grade.text();
    }
}

void Loadlist::totalweight() {
    const app::State& s = app::state();
    bending::Weighttotalsarray totals;
    bending::weighttotalsall(lines_, totals, false);
    addscraptoweights(totals);
    const std::string unit = s.core.lengthimperial ? "LBS" : "KG";
    using W = bending::Weighttotalsarray;
    const int32_t last = std::min<int32_t>(s.core.materialcount, totals.items());
    for (int32_t m = 1; m <= last; ++m) {
        const bool rebar = static_cast<std::size_t>(m) < s.core.materialtable.size() &&
                           app::sametext(s.core.materialtable[static_cast<std::size_t>(m)].category.raw(), "R");
        // Rebar items count only when they have pieces, but the last item is let through whatever
        // its category. Each weight above zero replaces the one before, so the text ends up with
        // that of the last item that has one.
        if (m != last && !(rebar && totals(m, W::allclasses, W::pieces, W::alllines, W::allcoatings) > 0)) continue;
        const double weight = app::roundhalfeven(totals(m, W::allclasses, W::weight, W::alllines, W::allcoatings));
        if (weight > 0) weighttext_ = app::trimnulls(app::fitnumber(weight, 7)) + " " + unit;
    }
}

void Loadlist::tagloop(int32_t count) {
    const bool signoffs = app::state().settings.opt440;
    page_ = 0;
    loadlinecount_ = 0;
    for (int32_t i = 1; i <= count; ++i) {
        ++loadlinecount_;
        tagrow(i);
        // The blank row and the two sign-off rows follow the last tag without a page test. After
        // 20 tags they take the page to row 23, still within the 25 rows a page has room for.
        if (i == count && signoffs) {
            signoffrow("");
            signoffrow(" LOADER:                           CHECKER:__  ");
            signoffrow(" RECEIVED BY:                           DATE:__  ");
        }
        // Tested for equality, so sign-off rows that run past the limit do not end the page here;
        // the call after the loop does. When the last row fills the page exactly, the count is
        // already 0 there and no second heading is drawn.
        if (loadlinecount_ == rowsperpage_) pageend(i == count);
    }
    if (loadlinecount_ > 0) pageend(true);
}

void Loadlist::tagrow(int32_t tag) {
    // The count is raised by the caller, so here it must lie between 1 and the rows of a page. The
    // throw stands outside the skipped steps and so reaches run.
    if (loadlinecount_ > rowsperpage_ || loadlinecount_ < 1) {
        platform::msgbox("problem with 'nostr' - call programmer", platform::vbOKOnly);
        throw Loadliststopped{};
    }
    const auto& entry = app::state().printing.tagnumbers[static_cast<std::size_t>(tag)];
    const std::vector<std::string> cells = tagcells(entry);
    int16_t column = 0, row = 0;
    loadlistrowposition(loadlinecount_, column, row, firstrow, rowsperpage_);
    skipfailure([&] { printloadlistrow(cells, column, row); });
    // Text, box and picture are skipped one by one, so a tag whose picture fails still has its
    // row.
    skipfailure([&] { loadlistrowbox(row, column); });
    skipfailure([&] { bendpicture(entry, cells[4]); });
}

// The sign-off texts start inside their row box, left-aligned.
void Loadlist::signoffrow(const std::string& text) {
    // Takes the next row itself, unlike tagrow. A blank text still uses up a row and gets its box.
    ++loadlinecount_;
    int16_t column = 0, row = 0;
    loadlistrowposition(loadlinecount_, column, row, firstrow, rowsperpage_);
    std::string line = app::rtrimnulls(text);
    if (!app::isblank(line)) skipfailure([&] { loadlistprintxy(line, column + 1, row, 0); });
    skipfailure([&] { loadlistrowbox(row, column); });
}

void Loadlist::bendpicture(const std::array<std::string, 22>& tag, const std::string& typecell) {
    std::string type = app::trimnulls(typecell);
    // A type with a note in brackets is drawn as the type before them.
    if (!type.empty() && type.back() == ')') {
        // So 17(A) is drawn as 17. A closing bracket without an opening one gives an empty type,
        // which is then drawn as straight.
        const std::size_t open = type.find('(');
        type = open == std::string::npos ? std::string() : app::trimnulls(type.substr(0, open));
    }
    const std::string size = picturesize(tag[3]);
    if (size.empty() || !app::isrebarsize(size)) return;
    if (type.empty()) type = "STR";
    // A type missing from the bend type catalogue gets no picture; STR is accepted without being
    // looked up.
    if (!bending::bendtypeindex(type) && type != "STR") return;

    // The bar is made up for the picture: quantity 1, size 4, and a length of 1 for each dimension
    // whose tag field, 10 to 21, is filled. The tag's real lengths play no part in the shape.
    datafiles::Barline bar;
    bar.qty = 1;
    bar.szgr = "4";
    bar.typ = type;
    for (std::size_t k = 1; k <= 12; ++k)
        if (!app::isblank(tag[9 + k])) bar.dim[k] = 1;
    bending::Dimvalues lengths{};
    geometry::Shapefields fields;
    std::string typetext;
    geometry::Picturelabels labels, unused;
    bending::dimstoarray(bar, lengths, true);
    geometry::barlinetoshapefields(app::state().core.lengthimperial, 1, "", lengths, bar, fields, typetext, labels,
                                   unused);
    // Picture tops move down a third of an inch a tag, the same 480 twips as the two rows between
    // tags. The first comes to 2971 twips, just above its box at 3000. The 3.0 keeps the division
    // from dropping the fraction.
    const double top = (2.063 + (loadlinecount_ - 1) / 3.0) * 1440;
    printbendpicture(labels, 8928, static_cast<int32_t>(app::roundhalfeven(top)), 0.25, 0);
}

void Loadlist::pageend(bool lasttag) {
    // The heading prints the page number as finished pages plus one, so it must be drawn before
    // the count goes up.
    skipfailure([&] { headingblock(); });
    skipfailure([&] { printloadlistheadings(3, firstrow); });
    loadlinecount_ = 0;
    ++page_;
    // No new page after the last tag, which would leave an empty one at the end.
    if (!lasttag) skipfailure([&] { printnewpage(static_cast<int16_t>(page_)); });
}

void Loadlist::leftcaption(const std::string& caption, const std::string& value, double row) {
    // The print functions take their text by reference to a changeable string, so they are given
    // copies.
    std::string c = caption, v = value;
    skipfailure([&] { loadlistprintxy(c, 4, row, 0); });
    skipfailure([&] { loadlistprintxy(v, 16.5, row, 0); });
}

void Loadlist::headingblock() {
    const app::State& s = app::state();
    const auto& r = release_;
    const auto& j = job_;
    std::string orderline;
    if (!r.orderno.isblank()) orderline += "   PO " + r.orderno.text() + "   ";
    if (!r.dwgno.isblank()) orderline += "   Dwg " + r.dwgno.text();
    // The material is added even when empty, so the line may hold only blanks; hence the blank
    // test that decides whether it is shown.
    orderline += "   " + material_;
    const bool orderlineshown = !app::isblank(orderline);
    // Five header rows when a fifth line prints under them.
    double R[6] = {0, 4, 5.5, 7, 8.5, 0};
    // A fifth line pulls the four above it closer together, from 1.5 to 1.25 rows apart, so that
    // all stay inside the heading box.
    if (scanned_ || !material_.empty() || orderlineshown) {
        const double five[6] = {0, 3.7, 4.95, 6.2, 7.45, 8.7};
        std::copy(std::begin(five), std::end(five), R);
    }

    skipfailure([] { printloadcode(50, 1.75); });
    skipfailure([] { loadlistbox(2, 3, 78, 11); });
    // The whole part of the clock value is the day; the time is cut off.
    std::string text = app::datevaluetext8(std::floor(platform::clock().now()));
    skipfailure([&] { loadlistprintxy(text, 4, 2, 0); });
    text = app::isblank(s.printing.loadcodetext) ? "LOAD LIST FOR RECENTLY PRINTED TAGS" : "LOAD LIST FOR RECENT TAGS";
    skipfailure([&] { loadlistprintxy(text, 19.5, 2, 0); });
    text = "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pagecount_);
    skipfailure([&] { loadlistprintxy(text, 75, 2, -1); });

    leftcaption("Contractor", ": " + j.customer.text(), R[1]);
    leftcaption("Project Name", ": " + j.Jobname.text(), R[2]);
    leftcaption("Material For", ": " + r.Materialusage.text(), R[3]);

    const std::string location =
        app::leftchars(j.location1.text() + "  " + j.location2.text() + "  " + j.Citystzip.text(), 75);
    if (!r.relbiditem.isblank()) {
        std::string caption = "SAC";
        std::string value = ": " + app::leftchars(r.relbiditem.raw(), 75);
        double size = 10;
        // Two lines share the fourth row here, one slightly above it and one below, at 10 points
        // or less.
        skipfailure([&] { loadlistprintxysize(caption, 4, R[4] - 0.15, 0, 10); });
        skipfailure([&] { size = fitloadlisttext(value, 10, r); });
        skipfailure([&] { loadlistprintxysize(value, 16.5, R[4] - 0.15, 0, size); });
        caption = "Location";
        skipfailure([&] { loadlistprintxysize(caption, 4, R[4] + 0.55, 0, size); });
        value = ":" + location;
        skipfailure([&] { size = fitloadlisttext(value, 10, r); });
        skipfailure([&] { loadlistprintxysize(value, 16.5, R[4] + 0.55, 0, size); });
    } else {
        std::string caption = "Location";
        std::string value = ": " + location;
        double size = 16.5;
        skipfailure([&] { loadlistprintxy(caption, 4, R[4], 0); });
        // If the fitting fails, the size stays at its starting value and the location is still
        // printed.
        skipfailure([&] { size = fitloadlisttext(value, 16.5, r); });
        skipfailure([&] { loadlistprintxysize(value, 16.5, R[4], 0, size); });
    }

    std::string delivery = r.relcolor.text();
    if (!r.datetodeliver.isblank())
        delivery = "Deliver: " + r.datetodeliver.text() + "  " + r.relcolor.text();
    // Right-aligned at the box's edge. On a scanned release it moves from the location's row to
    // the fifth.
    if (!app::isblank(delivery)) skipfailure([&] { loadlistprintxy(delivery, 77.5, scanned_ ? R[5] : R[4], -1); });
    if (scanned_)
        leftcaption(j.customer.text() + " Rel. #", ": " + r.notes[1].text() + std::string(10, ' ') + r.notes[2].text(),
                    R[5]);
    if (orderlineshown)
        skipfailure([&] { loadlistprintxy(orderline, 40 - 0.5 * static_cast<double>(orderline.size()), R[5], 0); });

    auto captionrow = [&](const std::string& caption, double c, std::string value, double row) {
        std::string t = caption, colon = ":";
        skipfailure([&] { loadlistprintxy(t, c, row, 0); });
        skipfailure([&] { loadlistprintxy(colon, c + 7.5, row, 0); });
        skipfailure([&] { loadlistprintxy(value, 75, row, -1); });
    };
    captionrow("Job #", 55, j.Jobnumber.text(), R[1]);
    const std::string releasenumber = r.Releasenumber.text();
    // A number of more than nine characters pushes the caption and colon left to make room, since
    // the value ends at column 75: twelve characters put the caption at 52.
    captionrow("Release", releasenumber.size() > 9 ? 64 - static_cast<double>(releasenumber.size()) : 55,
               releasenumber, R[2]);
    // The heading always states pounds.
    std::string weight = weighttext_;
    // A text without LBS is in kilograms: 1000 KG comes to 2204.6 and prints as 2204 LBS.
    if (weight.find("LBS") == std::string::npos)
        weight = app::numbertext(app::vbint(app::val(weight) * 2.2046)) + " LBS";
    captionrow("Total Wt", 55, weight, R[3]);
}

}  // namespace

bool printloadlistreport(const std::vector<datafiles::Barline>& lines, datafiles::Jobrecord& job,
                         datafiles::Releaserecord& release, int16_t runflag, int32_t runweight) {
    Loadlist list(lines, job, release);
    return list.run();
}

void loadlistprintxysize(std::string& text, double column, double row, int16_t rightalign, double size) {
    // A size of 0 or less stands for the list's usual 14 points, and any rightalign other than 0
    // means the text ends at the column.
    printboldxy(text, column, row, rightalign != 0, size > 0 ? size : 14);
}

void loadlistprintxy(std::string& text, double column, double row, int16_t rightalign) {
    loadlistprintxysize(text, column, row, rightalign, 0);
}

void printloadlistrow(const std::vector<std::string>& cells, double column, double row) {
    // Cells beyond the known offsets are left out, and a short row prints what it has.
    const std::size_t last = std::min(cells.size(), celloffsets.size());
    for (std::size_t k = 1; k < last; ++k) {
        if (app::isblank(cells[k])) continue;
        std::string text = app::rtrimnulls(cells[k]);
        loadlistprintxy(text, column + celloffsets[k], row, -1);
    }
}

void printloadlistheadings(double column, double row) {
    const std::vector<std::string> cells{"", "TAG", "QTY", "SIZE", "TYPE", "MARK", "LENGTH", "LBS"};
    // The headings go through the same function as the tag rows, so both end at the same columns.
    printloadlistrow(cells, column, row);
    loadlistrowbox(static_cast<int16_t>(row), column);
}

void loadlistrowbox(int16_t row, double column, int16_t flag) {
    platform::Printer& s = printsurface();
    // The fill is transparent because boxes are drawn after their texts and would otherwise cover
    // them.
    s.setBrushStyle(platform::brushTransparent);
    // Half a row above to one and a half below makes 480 twips, the distance between tags, so
    // neighbouring boxes share an edge: row 13 spans 3000 to 3480 and row 15 starts at 3480.
    s.DrawRectangle(column * columntwips, row * rowtwips - 120, (column + 75) * columntwips, row * rowtwips + 360);
}

void loadlistrowposition(int16_t count, int16_t& column, int16_t& row, int16_t first, int16_t rowsperpage) {
    column = 3;
    // The first tag falls on row 13 and the 25th on row 61, which leaves row 11 to the headings.
    row = static_cast<int16_t>(first + 2 * count);
}

void loadlistbox(int16_t row, double left, double right, double rows) {
    platform::Printer& s = printsurface();
    s.setBrushStyle(platform::brushTransparent);
    // The rows here are eighths of an inch, not the sixths of the texts. The heading box runs from
    // 270 to 2430 twips and so ends just above the column headings' box at 2520.
    s.DrawRectangle(left * columntwips, row * 180.0 - 90, right * columntwips, row * 180.0 + rows * 180 + 90);
}

void printloadcode(double column, double row) {
    const app::State& st = app::state();
    const std::string code = app::trimnulls(st.printing.loadcodetext);
    if (code.empty()) return;
    platform::Printer& s = printsurface();
    const std::string name = s.FontName();
    const double size = s.FontSize();
    // A code of three or more characters prints in one piece at 24 points, unless the coating
    // option is 38, which keeps the large coloured form.
    if (code.size() > 2 && st.settings.coatingoption != 38) {
        printtextatsize(code, column, row, 24, 0);
        return;
    }
    const std::string c1 = app::trimnulls(st.printing.loadcodecolor1);
    const std::string c2 = app::trimnulls(st.printing.loadcodecolor2);
    const std::string c3 = app::trimnulls(st.printing.loadcodecolor3);
    const double y = row - 0.75;
    if (c1.empty() && c2.empty() && c3.empty()) {
        printtextatsize(code, column + 4, y, 42, 0);
    } else if (code.size() == 1 || (app::sametext(c2, c1) && app::sametext(c3, c1))) {
        printtextatsize(code, column + 4, y, 42, app::printcolorfromname(c1));
    } else {
        printtextatsize(code.substr(0, 1), column + 2, y, 42, app::printcolorfromname(c1));
        printtextatsize(code.substr(1, 1), column + 7, y, 42, app::printcolorfromname(c2));
        if (code.size() > 2) printtextatsize(code.substr(code.size() - 1), column + 11, y, 42,
                                             app::printcolorfromname(c3));
    }
    printfontcourier();
    skipfailure([&] { s.setFontName(name); });
    skipfailure([&] { s.setFontSize(size); });
}

double fitloadlisttext(const std::string& text, double size, const datafiles::Releaserecord& release) {
    // A delivery date is printed to the right of the text, so 1.9 of the 6.2 inches are kept free
    // for it and the text must be narrower than 4.3.
    const double reserve = release.datetodeliver.isblank() ? 0 : 1.9;
    platform::Printer& s = printsurface();
    for (;;) {
        // The width is measured in the surface's current font, so the size must be set before each
        // measurement. The surface is left at the size returned.
        printfont(static_cast<float>(size), 0);
        // Steps down half a point at a time and stops at 1 point even if the text is still too
        // wide, so the loop ends for any text.
        if (s.TextWidth(text) / 1440 + reserve < 6.2 || size <= 1) return size;
        size -= 0.5;
    }
}

}  // namespace printing
