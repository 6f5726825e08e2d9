// The recut list: a landscape printout of the printable lines telling the
// shop which lines are recut from longer shop bars (how many of which shop
// length, recut to how many pieces of which length) and which are cut from
// remnants. Each page holds two tables side by side, a row a line and an
// empty framed row between sizes; page 1 starts with the job block and the
// weight summary, every page carries the header with "Sheet No.:" n of N.
// A counting pass finds N, then the drawing pass prints the same pages.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/language/dates.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/weights.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/records/names.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "tools/fields/linetexts.h"
#include "printing/core/printdocument.h"

namespace printing {

namespace {

using Totals = bending::Weighttotalsarray;

app::PrintingState& page() { return app::state().printing; }

void textat(std::string text, double column, double row, bool right = false) {
    int16_t align = right ? -1 : 0;
    printxy(text, column, row, align);
}

std::string field(const std::string& raw) { return app::trimnulls(raw); }

// One object makes one printout. Its methods share the row count, page number, top row and unit
// choices in the app's printing state, and keep the page layout in the members below. Columns are
// tenths of an inch (x 144 twips) and rows eighths (x 180).
class Recutlist {
public:
    Recutlist(const std::vector<datafiles::Barline>& lines, Barlistprintout& call) : lines_(lines), call_(call) {}
    void run();

    // The cells of a row (1 to 7) at the table's column offset.
    void printrecutcells(const std::array<std::string, 8>& cells, int16_t offset, int16_t row) const;
    void printrecutheading(int16_t offset, int16_t row) const;
    void printrecutframe(int16_t row, int16_t offset, bool separators) const;
    void recutpageheader() const;
    void recutjobblock() const;
    void recutweighttotals();
    void recutweightsummary();

private:
    void pass();
    void geometry();
    void place(int32_t i);
    void endpage(int32_t i, bool breakrow);
    void countrow();
    std::array<std::string, 8> rowcells(const datafiles::Barline& line) const;
    std::string lengthtext(int32_t v) const;
    // Number of the last line. Lines are counted from 1 and entry 0 is skipped, so a vector of
    // size 1 holds no line to print and the loop in pass does not run.
    int32_t n() const { return static_cast<int32_t>(lines_.size()) - 1; }

    // Held by reference, as is call_, so both must outlive run.
    const std::vector<datafiles::Barline>& lines_;
    Barlistprintout& call_;
    Totals totals_;
    // Still 0 during the counting pass; run sets it before the drawing pass, which hands it to the
    // page label.
    int16_t totalpages_ = 0;
    int16_t maxrows_ = 0;
    double rowstart_ = 0;
    // Rows from toprows down to the table heading on page 1. recutweightsummary sets it from the
    // number of sizes it shows, so it must run before geometry.
    int16_t firstoffset_ = 0;
    // pagehasrows_ means that rows have been placed on a page not yet ended, pastfirst_ that page
    // 1 is finished, and redo_ that place ended the page without printing its line, which must be
    // placed again.
    bool pagehasrows_ = false, pastfirst_ = false, redo_ = false;
    std::string previoussize_;
};

// Runs the same pass twice, with recutdrawing off and then on. The first run comes before
// StartDoc, so code that draws straight on the surface has to test recutdrawing first.
void Recutlist::run() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    platform::skipfailure([] { platform::ui().setcursor(platform::Cursor::Hourglass); });
    p.toprows = 0;
    p.pagenumber = 0;
    p.nostr = 0;
    p.lineonpage = 0;

    p.recutdrawing = false;
    pass();
    totalpages_ = p.pagenumber;

    platform::Printer& surface = printsurface();
    // In a run over several releases all lists share one document: the first release starts it,
    // later ones begin a new page in it, and the last one ends and shows it. A single printout
    // does all of this itself.
    if (!p.everyreleaserun || p.firstreleaseprint) {
        surface.setPreview(settings.printpreview);
        surface.StartDoc();
        nameprintout("Recut List", p.everyreleaserun);
    } else {
        surface.NewPage();
    }
    p.recutdrawing = true;
    pass();
    p.recutdrawing = false;

    if (!p.everyreleaserun || p.lastreleaseprint) {
        surface.EndDoc();
        if (settings.printpreview) fvsp().Show(platform::vbModal);
    }
    if (!p.everyreleaserun) {
        keepprintsettings(false);
        platform::skipfailure([] { platform::ui().setcursor(platform::Cursor::Default); });
    }
}

// Both passes must start from the same values, because the drawn pages have to break where the
// counted ones did. The job block and the weight summary come before the loop, since the summary's
// height decides how many rows page 1 can take.
void Recutlist::pass() {
    app::PrintingState& p = page();
    const bool imperialjob = app::state().core.lengthimperial;
    p.pagenumber = 0;
    p.toprows = 13;
    const bool inches = p.blprintopt1 != 0, pounds = p.blprintopt2 != 0;
    // Lengths and weights are converted separately, each when the chosen print unit differs from
    // the job's own, so a metric job can print inches together with kilograms.
    p.convertlengths = inches != imperialjob;
    p.convertweights = pounds != imperialjob;
    // The factor goes from the job's unit to the printed one: 1000 pounds of an imperial job print
    // as 453.6 kilograms, while a metric job's kilograms are multiplied by 2.2046.
    p.weightfactor = !p.convertweights ? 1.0 : imperialjob ? 0.4536 : 2.2046;
    p.weightunit = pounds ? "LB" : "KG";

    recutjobblock();
    recutweighttotals();
    recutweightsummary();

    previoussize_.clear();
    p.nostr = 0;
    pastfirst_ = false;
    pagehasrows_ = false;
    redo_ = false;
    // A line is placed a second time when the empty row before it filled the page. The second try
    // starts on a fresh page with nostr 0, where no empty row is added, so the inner loop ends.
    for (int32_t i = 1; i <= n(); ++i) {
        do {
            redo_ = false;
            pagehasrows_ = true;
            geometry();
            place(i);
        } while (redo_);
    }
    // Ends a partly filled last page. When the last line filled its page exactly, place has
    // already ended it and cleared pagehasrows_, so no extra page is counted or drawn.
    if (pagehasrows_) endpage(n(), false);
}

// Sets the heading row and the rows per table for the page being filled. Later pages have no job
// block or summary, so their tables start at row 11, where the job block stands on page 1.
void Recutlist::geometry() {
    const app::PrintingState& p = page();
    if (pastfirst_) {
        rowstart_ = p.toprows - 2;
        maxrows_ = 23;
    } else {
        rowstart_ = p.toprows + firstoffset_;
        // A table row is a quarter inch high, so four fit in an inch down to 7.5 inches, less one
        // for the heading. With four summary rows rowstart_ is 13 + 20 = 33, and (7.5 - 4.125) x 4
        // = 13.5 gives 13 - 1 = 12 rows. Row 11 gives the 23 of later pages.
        maxrows_ = static_cast<int16_t>(std::floor((7.5 - rowstart_ / 8) * 4) - 1);
        // A long summary can leave no room: from 16 summary rows on the formula gives 0 or less.
        // One row per table keeps countrow from stopping the printout at its first row.
        if (maxrows_ < 1) maxrows_ = 1;
    }
}

// nostr runs through both tables of a page: 1 to maxrows_ is the left one, maxrows_ + 1 to 2 x
// maxrows_ the right one. place ends the page at the upper limit, which sets the count back to 0,
// so a count outside the range means the layout state is broken.
void Recutlist::countrow() {
    app::PrintingState& p = page();
    ++p.nostr;
    if (p.nostr > 2 * maxrows_ || p.nostr < 1) {
        platform::msgbox("problem with 'nostr' - call programmer", platform::vbOKOnly, "Recut List");
        // The printout is abandoned; the program goes on.
        throw Printoutstopped{};
    }
}

void Recutlist::place(int32_t i) {
    app::PrintingState& p = page();
    const datafiles::Barline& line = lines_[static_cast<std::size_t>(i)];
    const bool sizechanged = i > 1 && !app::sametext(line.szgr.raw(), previoussize_);
    int16_t offset = 0, row = 0;
    // No empty row is needed at the top of a page (nostr 0) or of the right table (nostr equal to
    // maxrows_), as the new size already starts a table there.
    if (sizechanged && p.nostr != 0 && p.nostr != maxrows_) {
        countrow();
        recutlistposition(p.nostr, offset, row, rowstart_, maxrows_);
        printrecutframe(row, offset, true);
        if (p.nostr == 2 * maxrows_) {
            // The current line is still unprinted, so breakrow asks for a new page even when this
            // is the last line. previoussize_ stays as it was; the retry adds no empty row because
            // nostr is 0 by then.
            endpage(i, true);
            geometry();
            redo_ = true;
            return;
        }
    }
    countrow();
    recutlistposition(p.nostr, offset, row, rowstart_, maxrows_);
    printrecutcells(rowcells(line), offset, row);
    printrecutframe(row, offset, true);
    if (p.nostr == 2 * maxrows_) endpage(i, false);
    previoussize_ = line.szgr.raw();
}

// The header and the headings are printed after the rows, because the count then tells whether the
// right table was used and needs a heading. That test must come before nostr is reset, and
// rowstart_ must still belong to this page.
void Recutlist::endpage(int32_t i, bool breakrow) {
    app::PrintingState& p = page();
    recutpageheader();
    printrecutheading(0, static_cast<int16_t>(rowstart_));
    if (p.nostr > maxrows_) printrecutheading(50, static_cast<int16_t>(rowstart_));
    pagehasrows_ = false;
    pastfirst_ = true;
    p.nostr = 0;
    printrecutpagelabel(totalpages_);
    // A new page is begun when lines remain or the current one must be retried, so the document
    // does not end with a blank sheet.
    if ((i < n() || breakrow) && p.recutdrawing) printnewpage(p.pagenumber);
}

std::string Recutlist::lengthtext(int32_t v) const {
    const app::PrintingState& p = page();
    if (app::state().core.lengthmetric && p.convertlengths) {
        // Millimetres to quarter inches: 3000 x 0.03937 x 4 = 472.44, which becomes 472 quarters,
        // or 118 inches.
        const int32_t quarters = app::clng(v * 0.03937 * 4);
        return app::lengthtotextmode(app::roundtoinch(quarters, true, false), true);
    }
    return app::lengthinothermode(v, p.convertlengths);
}

// Builds the texts for printrecutcells; entry 0 is unused and entry 7, the recut text, stays empty
// for a line that is not recut. A recut line shows the shop bars in quantity and length and its
// own pieces in entry 7.
std::array<std::string, 8> Recutlist::rowcells(const datafiles::Barline& line) const {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    const bool recut = bending::linehasrecutdata(line);
    const bool remnant = recut && app::sametext(line.rccode.raw(), "R");
    const int32_t length = app::wholeinchoption() ? app::roundinch(line.taglen) : line.taglen;

    double weight = 0;
    // Material from remnants counts no weight. For other recut lines the weight is that of the
    // shop bars used, so a copy of the line gets their number and length; the caller's line stays
    // unchanged.
    if (!remnant) {
        datafiles::Barline shop = line;
        if (recut) {
            shop.qty = line.k9;
            shop.taglen = line.rcshoplen;
        }
        weight = bending::lineweightwithwaste(shop);
        // Brings the weight to the job's unit first, because weightfactor starts from there. For a
        // metric job printed in pounds, 1000 becomes 453.6 and then about 1000 again.
        if (!s.core.lengthimperial) weight *= 0.4536;
    }
    weight *= p.weightfactor;

    std::array<std::string, 8> cells;
    std::string d1, d2, d3;
    app::sizedescriptions(line.szgr.raw(), "", d1, d2, d3);
    cells[2] = d1;
    cells[4] = app::ltrimnulls(line.mark.raw()) + tools::parenfieldtext(line);
    // Row weights are cut to whole units while the summary rounds its totals, so the printed rows
    // need not add up to the summary.
    cells[5] = app::fitnumber(std::trunc(weight), 6);
    cells[6] = app::trimnulls(line.typ.raw());
    if (!recut) {
        cells[1] = app::fitnumber(line.qty, 5);
        cells[3] = lengthtext(length);
    } else {
        if (remnant) {
            cells[1] = "USE";
            cells[3] = "REMS";
        } else {
            cells[1] = app::fitnumber(line.k9, 5);
            cells[3] = lengthtext(line.rcshoplen);
            if (s.core.lengthmetric && p.convertlengths && line.rcshoplen > 0 && line.taglen > 0) {
                // Rounding the shop length by itself could break its match with the pieces. For
                // 12000 cut into 3000, the shop length alone gives 1890 quarter inches, but four
                // pieces of 472 give 1888. A ratio up to 0.01 above a whole number is treated as
                // whole.
                const double ratio = static_cast<double>(line.rcshoplen) / line.taglen;
                if (std::abs(ratio - std::trunc(ratio)) <= 0.01) {
                    // A shop length holding whole pieces prints as those pieces rounded.
                    const auto k = static_cast<int32_t>(std::trunc((line.rcshoplen + 0.02) / line.taglen));
                    const int32_t tag = app::roundtoinch(app::clng(line.taglen * 0.03937 * 4), true, false);
                    cells[3] = app::lengthtotextmode(k * tag, true);
                }
            }
        }
        cells[7] = app::fitnumber(line.qty, 5) + "  @  " + (length < 480 ? " " : "") + lengthtext(length);
    }
    if (s.settings.opt143 && cells[3] != "REMS") cells[3] = app::quarterfractions(cells[3]);
    return cells;
}

void Recutlist::printrecutcells(const std::array<std::string, 8>& cells, int16_t offset, int16_t row) const {
    // The mark (entry 4) starts at its column; the other texts end at theirs, so numbers line up
    // on the right. Entry 0 only keeps the indexes equal to the cell numbers.
    const double columns[] = {0, 4, 9, 15, 17, 29, 33, 46};
    for (std::size_t c = 1; c <= 7; ++c) {
        const std::string text = app::rtrimnulls(cells[c]);
        if (app::isblank(text)) continue;
        textat(text, offset + columns[c], row, c != 4);
    }
}

// Goes through printrecutcells like a line, so the headings keep the same columns and alignment as
// the texts below them.
void Recutlist::printrecutheading(int16_t offset, int16_t row) const {
    std::array<std::string, 8> cells = {"", "QTY", "SIZE", "LNGTH", "MARK",
                                        page().blprintopt2 != 0 ? "LBS" : "KG", "TYP", "----RECUT TO----"};
    printrecutcells(cells, offset, row);
    printrecutframe(row, offset, true);
}

void Recutlist::printrecutframe(int16_t row, int16_t offset, bool separators) const {
    if (!page().recutdrawing) return;
    platform::Printer& s = printsurface();
    const double y = row * 180.0;
    // The frame is drawn after the row's texts, so it must not be filled or it would cover them.
    s.setBrushStyle(platform::brushTransparent);
    // From half a row above to one and a half below, 360 twips in all, which is the step of a
    // quarter inch between table rows, so neighbouring frames share an edge.
    s.DrawRectangle(offset * 144.0, y - 90, (offset + 50) * 144.0, y + 270);
    if (!separators) return;
    for (double column : {4.5, 10.0, 16.0, 24.0, 30.0, 34.0}) printvline(offset + column, y - 90, y + 270);
    // The left table gets a second line just inside its right edge, which sets it apart from the
    // table beginning at column 50.
    if (offset < 20) printvline(offset + 49.75, y - 90, y + 270);
}

void Recutlist::recutpageheader() const {
    const app::PrintingState& p = page();
    const datafiles::Jobrecord& job = call_.job;
    const datafiles::Releaserecord& release = call_.release;
    std::vector<std::string> company(6);
    companyheader(company, job.companyindex);
    for (std::size_t k = 1; k <= 5; ++k) textat(company[k], 42, static_cast<double>(k) * 1.4);

    std::string location = field(job.location1.raw());
    // A job without a location line shows its Citystzip field instead.
    if (app::isblank(location)) location = field(job.Citystzip.raw());
    const std::string grade = field(release.grade.raw());
    std::string material = app::coatingname(field(release.Matcode.raw()));
    if (!app::isblank(grade)) material += (app::isblank(material) ? "" : ", ") + ("GRADE " + grade);
    material = app::trimnulls(material);
    const std::string captions[] = {"Contractor:", "Project:", "Location:", "Material For:", "Material:"};
    const std::string values[] = {field(job.customer.raw()), field(job.Jobname.raw()), location,
                                  field(release.Materialusage.raw()), material};
    platform::Printer& s = printsurface();
    for (int k = 1; k <= 5; ++k) {
        const double row = k * 1.4;
        // The captions end just before the values at column 10, made small
        // enough to start on the page.
        if (p.recutdrawing) {
            s.setFontSize(10.5);
            const double width = s.TextWidth(captions[k - 1]);
            const double room = 9.8 * 144;
            // Scales the font by the width measured at 10.5 points: a caption 1680 twips wide in a
            // room of 1411.2 gets 8.82 points. The width is measured again afterwards, as the
            // start position depends on the final size.
            const double size = width > room ? 10.5 * room / width : 10.5;
            s.setFontSize(size);
            s.setCurrentX(room - s.TextWidth(captions[k - 1]));
            s.setCurrentY(row * 180);
            s.Text(captions[k - 1]);
        }
        textat(app::uppercase(values[k - 1]), 10, row);
    }

    // The date is the day of printing, not one stored with the release. The sheet number has no
    // value here because endpage prints the page label separately.
    const std::string right[][2] = {{"Order No.:", field(release.orderno.raw())},
                                    {"Bar List No.:", datafiles::barlistname(field(release.Releasenumber.raw()))},
                                    {"Bar List Date:", app::datevaluetext8(std::floor(platform::clock().now()))},
                                    {"Job No.:", field(job.Jobnumber.raw())},
                                    {"Drawing No.:", field(release.dwgno.raw())},
                                    {"Sheet No.:", ""}};
    for (int k = 1; k <= 6; ++k) {
        textat(right[k - 1][0], 90, k * 1.4, true);
        textat(right[k - 1][1], 91, k * 1.4);
    }
}

void Recutlist::recutjobblock() const {
    const app::PrintingState& p = page();
    const datafiles::Jobrecord& job = call_.job;
    const datafiles::Releaserecord& release = call_.release;
    const auto top = static_cast<int16_t>(p.toprows - 2);
    if (p.recutdrawing) printboxrowsabs(top, 0, 100, 4);
    struct Group {
        double caption, value;
        std::string texts[3][2];
    };
    const Group groups[] = {
        {12, 12, {{"Project Notes:", ""}, {"D.O.T.:", field(job.dot.raw())}, {"ID#:", field(job.idno.raw())}}},
        {42,
         43,
         {{"Inspector:", field(job.inspectedby.raw())},
          {"Contact:", field(job.contact.raw())},
          {"Fab Info:", field(release.fabinfo.raw())}}},
        {90,
         91,
         {{"Delivery Date:", field(release.datetodeliver.raw())},
          {"Input By:", field(release.inputby.raw())},
          {"Fab Location:", field(release.fablocation.raw())}}}};
    for (const Group& g : groups)
        for (int i = 0; i < 3; ++i) {
            // Three lines share the four rows of the box, hence steps of 4/3: with top at 11 they
            // stand at 11, 12.33 and 13.67.
            const double row = top + i * 1.333;
            textat(g.texts[i][0], g.caption, row, true);
            textat(g.texts[i][1], g.value, row);
        }
}

// Must run before recutweightsummary, which reads its rows and the index of the grand total from
// totals_.
void Recutlist::recutweighttotals() { bending::weighttotalsall(lines_, totals_, false); }

void Recutlist::recutweightsummary() {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    const int16_t r = p.toprows;
    if (p.recutdrawing) {
        double left = 0, right = 100;
        printrowgrid(static_cast<int16_t>(r + 4), left, right, 0);
    }
    // Kilograms result when a metric job is not converted or an imperial one is; in the other two
    // cases the weights are pounds.
    const bool kilograms = s.core.lengthmetric != p.convertweights;
    textat(kilograms ? "METRIC WEIGHT SUMMARY (KG)" : "WEIGHT SUMMARY (LBS)", 37, r + 4);
    const char* classheadings[] = {"   TOTAL", "  STRAIGHT", " LIGHT BENT", "HEAVY BENT"};
    for (int k = 0; k < 4; ++k) textat(classheadings[k], 13 + 23 * k, r + 6);
    printrecutrowgrid(static_cast<int16_t>(r + 6), 0, 100);
    textat("SIZE", 1, r + 8);
    for (int k = 0; k < 4; ++k) {
        textat("Qty", 15 + 23 * k, r + 8, true);
        textat("Weight", 23 + 23 * k, r + 8, true);
    }
    printrecutrowgrid(static_cast<int16_t>(r + 8), 0, 100);

    // Same order as the class headings above, since k picks both the heading and the column pair.
    const int classes[] = {Totals::allclasses, Totals::straight, Totals::lightbent, Totals::heavybent};
    const int32_t items = totals_.grandtotal();
    int shown = 0;
    // The last index is the grand total, printed as TOTALS without the tests for the others. Sizes
    // that are not rebar or have no pieces are left out and take up no row, which is why shown is
    // counted apart from m.
    for (int32_t m = 1; m <= items; ++m) {
        std::string label = "TOTALS";
        if (m != items) {
            const app::Materialrecord& material = s.core.materialtable[static_cast<std::size_t>(m)];
            if (!app::isrebarsize(material.mat6.raw()) ||
                totals_(m, Totals::allclasses, Totals::pieces, 1, 1) <= 0)
                continue;
            std::string d1, d2, d3;
            app::sizedescriptions(material.mat6.raw(), "", d1, d2, d3);
            label = app::sametext(material.category.raw(), "R") && app::uppercase(d2).find('G') != std::string::npos
                        ? app::trimnulls(app::sizetoprinttext(d1)) + " Gr " + app::trimnulls(d3)
                        : app::trimnulls(d2);
        }
        ++shown;
        const auto row = static_cast<int16_t>(r + 8 + 2 * shown);
        textat(label, 1, row);
        for (int k = 0; k < 4; ++k) {
            const double qty = app::roundhalfeven(totals_(m, classes[k], Totals::pieces, 1, 1));
            const double weight = app::roundhalfeven(p.weightfactor * totals_(m, classes[k], Totals::weight, 1, 1));
            if (qty > 0) textat(app::fitnumber(qty, 7), 15 + 23 * k, row, true);
            if (weight > 0) textat(app::fitnumber(weight, 7), 23 + 23 * k, row, true);
        }
        printrecutrowgrid(row, 0, 100);
    }
    // The last summary row stands at r + 8 + 2 x shown, so the table heading comes four rows below
    // it: with four rows shown, at 33 after a last row at 29.
    firstoffset_ = static_cast<int16_t>(12 + 2 * shown);
}

}  // namespace

// The logged count leaves out the unused entry 0. A stop thrown by countrow is not caught here and
// reaches the caller.
void printrecutlist(const std::vector<datafiles::Barline>& lines, Barlistprintout& call) {
    page().barlistcalls.push_back("recut list lines" + app::strnumber(static_cast<double>(lines.size()) - 1));
    Recutlist(lines, call).run();
}

}  // namespace printing
