/*
 * Prints the weight summary from the printer dialog to the finished document. The shared state is
 * reset first, then the dialog runs, the weight unit and heading date are settled, the printer is
 * set up, and the heading, column headings and table are drawn in that order. The order matters
 * because the page heading sets the running row to 0 and the column headings advance it. The unit
 * choice must also come before the heading, whose title names the unit. Most printing steps run
 * inside skipfailure, so one that fails does not stop those after it.
 */
#include "exchange/estimatinglist.h"

#include <cmath>
#include <vector>

#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/state/exchangestate.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weighttotals.h"
#include "exchange/estimatinglistrun.h"
#include "exchange/estimatingprint.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "printing/core/printdocument.h"

namespace exchange {

namespace {

using platform::skipfailure;

// Both arrays are indexed by class group from 0, while the loops that draw them count from 1.
constexpr const char* classheadings[5] = {"-------- TOTAL ---------", "------ STRAIGHT ------",
                                          "------ LIGHT BENT ------", "------ HEAVY BENT ------",
                                          "------ STOCK/MILL ------"};
// Check-mark places of the tracking report's per-job pages.
constexpr const char* classmarkers[5] = {"", "C", "C B", "C B", ""};

// Today as "dddd, mmm d yyyy", with " hh:mm AMPM" unless the settings
// leave the time out.
std::string headingdate() {
    std::string text = app::dbdatetext(platform::clock().now());
    // The time takes the last nine characters. A text of nine or fewer is left alone, which also
    // keeps the new size from going below zero.
    if (app::state().settings.opt529 && text.size() > 9) text.resize(text.size() - 9);
    return text;
}

// Draws the picture (inches); nothing for one that could not be read.
void drawlogo(const std::string& picture, double left, double top, double width, double height) {
    if (picture.empty()) return;
    // There are 1440 units to the inch, and the call takes the right and bottom edges, not a width
    // and height: left 1.7 and width 2 give edges at 2448 and 5328.
    printing::printsurface().DrawPictureData(picture, left * 1440, top * 1440, (left + width) * 1440,
                                             (top + height) * 1440);
}

}  // namespace

// Returns a reference into the shared state, so a caller switches the flag by assigning to the
// result. It stays set until it is assigned again.
int16_t& summarypieces() { return app::exchangestate().summarypieces; }

void estlistunload() {}

void Estimatinglistrun::totalspageheading() {
    const bool imperial = app::state().core.lengthimperial;
    const bool converted = app::exchangestate().estlistweightsconverted;
    // Conversion flips the job's own unit: an imperial job shows pounds unless converted, a metric
    // job kilograms unless converted.
    const char* label = imperial != converted ? "(LBS)" : "(KG)";
    estlistpagetitle = std::string("** TOTALS PAGE ") + label + " **";
    estlistpageheading();
}

// Draws the heading block and sets the running row back to 0. Each text is drawn under its own
// skipfailure, so one bad line leaves the rest of the heading in place.
void Estimatinglistrun::estlistpageheading() {
    const app::SettingsState& settings = app::state().settings;
    const datafiles::Jobrecord& job = app::state().core.currentjob;
    const auto text = [](const std::string& t, double column, double r, bool right = false) {
        skipfailure([&] { estlisttextat(t, column, r, right); });
    };
    Headingparts& parts = headingparts;
    if (!parts.ready) {
        // Set before the lookups, so that one that fails is not tried again on every page.
        parts.ready = true;
        skipfailure([&] { parts.largelogo = printing::picturefiledata(settings.opt194, parts.largepicture); });
        skipfailure([&] { parts.smalllogo = printing::picturefiledata(settings.opt169, parts.smallpicture); });
        parts.company.assign(6, std::string());
        skipfailure([&] { printing::companyheader(parts.company, job.companyindex); });
        // The company lines are read at indexes 1 to 5, so the list is brought back to six entries
        // whatever the lookup did to its size.
        parts.company.resize(6);
    }
    row = 0;
    const double left = app::roundhalfeven(estimatingleftmargin());

    if (!parts.largelogo && parts.smalllogo)
        skipfailure([&] { drawlogo(parts.smallpicture, 1.7, 0, settings.opt170, settings.opt171); });

    text(estlistpagetitle, 30, app::exchangestate().estlisttoprow - 4);

    // The large logo replaces the company lines, even when its file exists but its picture could
    // not be read; then neither is drawn. It is centred 3.7 inches from the left: a width of 2
    // runs from 2.7 to 4.7.
    if (parts.largelogo) {
        skipfailure([&] {
            drawlogo(parts.largepicture, 3.7 - settings.opt195 / 2, 0.1, settings.opt195, settings.opt196);
        });
    } else {
        for (int k = 1; k <= 5; ++k) text(parts.company[static_cast<std::size_t>(k)], 30, k);
    }

    text(reporttitle, 75, 5, true);
    text(headingline1, left, 1);
    text(app::ltrimnulls(headingline2), left, 5);
    text(settings.opt404 ? estlistlistdate : headingdate(), 75, 2, true);

    // These texts share rows with the two heading lines above: row 1 and, for the material line,
    // row 5. Filling both sets would print one over the other. The setting swaps the first two
    // texts between rows 1 and 2.
    text(headingtext2, left, settings.opt451 ? 2 : 1);
    text(headingtext1, left, settings.opt451 ? 1 : 2);
    text(headingtext3, left, 3);
    if (!app::isblank(drawingtext)) text("Drawing " + drawingtext, left, 4);
    if (!app::isblank(headingcoating) || !app::isblank(gradetext))
        text("Material " + app::coatingname(headingcoating) + " GR" + gradetext, left, 5);
    if (!app::isblank(job.biddate.raw())) text("Bid Date " + job.biddate.raw(), left, 6);
    if (settings.opt358)
        for (int k = 1; k <= 4; ++k) text(app::trimnulls(job.enotes[static_cast<std::size_t>(k)].raw()), left, 6 + k);
}

// Lays out five groups 13 columns apart, with right edges at columns 23, 36, 49, 62 and 75. A
// change to this spacing has to be made in the class names, quantities, marks and weights alike.
void Estimatinglistrun::classcolumnheadings() {
    const int16_t top = app::exchangestate().estlisttoprow;
    const auto cell = [](const std::string& t, double column, double r, bool right) {
        skipfailure([&] { printtextatcell(t, column, r, right); });
    };
    for (int k = 1; k <= 5; ++k) cell(classheadings[k - 1], (k - 1) * 13 + 23, row + top, true);
    // The row moves on before r is taken, so the column row is drawn two rows below the class
    // names.
    row = static_cast<int16_t>(row + 2);
    const double r = row + top;
    const bool markers = seventyrowpages && !grandtotalscall;
    cell("SIZE", 1, r, false);
    for (int k = 1; k <= 5; ++k) {
        cell(summarypieces() ? "Qty" : "%", (k - 1) * 13 + 15, r, true);
        if (markers && *classmarkers[k - 1]) cell(classmarkers[k - 1], (k - 1) * 13 + 16, r, false);
        cell("Weight", (k - 1) * 13 + 23, r, true);
    }
}

void Estimatinglistrun::tablepagebreak() {
    skipfailure([] { estlistendpage(); });
    totalspageheading();
    classcolumnheadings();
    // The page heading left the row at 0 and the column headings moved it to 2, where they were
    // drawn. Starting at 4 keeps one row free under them.
    row = 4;
}

void printestimatinglist(const std::string& headingtext1, const std::string& headingtext2,
                         const std::string& headingtext3, const std::string& drawingtext,
                         const std::string& headingcoating, const std::string& gradetext, bool weightsummary,
                         const std::string& reporttitle, const bending::Weighttotalsarray& weighttotals,
                         const std::string& headingline1, const std::string& headingline2,
                         bool seventyrowpages, bool grandtotalscall) {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    const app::SettingsState& settings = s.settings;
    app::ExchangeState& e = app::exchangestate();
    // The members are filled by position, and most are strings, so changing their order in the
    // struct would mix up texts without a compile error. The totals are held by reference and must
    // outlive the run.
    Estimatinglistrun run{headingtext1, headingtext2, headingtext3, drawingtext, headingcoating, gradetext,
                          reporttitle,  headingline1, headingline2, weighttotals, seventyrowpages, grandtotalscall,
                          {},           {},           0,            {}};

    e.estlistpageno = 0;
    e.estlisttoprow = 0;
    // Only one branch below sets this flag, so a value left from an earlier run would give the
    // wrong unit in the title.
    e.estlistweightsconverted = false;
    e.estlistpagehascontent = false;
    e.estlistweightfactor = 0.0;

    platform::Printer& surface = printing::printsurface();
    skipfailure([&] { p.dialogprintername = surface.PrinterName(); });
    p.printcancelled = false;
    p.dialogshoworientation = false;
    p.dialogportrait = false;
    p.dialogshowcopies = true;
    p.printcopies = 1;
    p.dialogshowfont = true;
    const double size = settings.detfontsize;
    // A size is used only when it lies strictly between 4 and 10; otherwise 8.5 is taken, so a
    // setting of 10 prints at 8.5.
    p.dialogfontline = printing::printedfontline(settings.detfontname, size > 4 && size < 10 ? size : 8.5, 8.5);
    p.printtitle = reporttitle;

    const bool reportinkg = s.datafiles.altsizeset;
    e.estlistpagelength = seventyrowpages ? 70 : settings.opt066;

    printing::showprinterdialog();
    if (!p.printcancelled) {
        printing::keepprintsettings(true);
        const bool jobinlbs = s.core.lengthimperial;
        // The two flags name opposite units, so when they differ the job is already in the
        // report's unit and the factor is 1. When they are equal the weights are converted: 1000
        // pounds become 453.6 kilograms, and 1000 kilograms become 2204.6 pounds.
        if (reportinkg != jobinlbs) {
            e.estlistweightfactor = 1.0;
        } else {
            e.estlistweightsconverted = true;
            e.estlistweightfactor = jobinlbs ? 0.4536 : 2.2046;
        }
        if (settings.opt404) {
            std::string answer;
            skipfailure([&] {
                answer = platform::inputbox("For heading, Enter Estimate List Date", "Estimate List Date",
                                            headingdate());
            });
            run.estlistlistdate = answer;
            // An answer of up to eight characters, an empty one included, goes through the short
            // date conversion. A longer one is printed as typed.
            if (app::trimnulls(answer).size() <= 8) run.estlistlistdate = app::datetext8(app::trimnulls(answer));
        }

        skipfailure([&] { printing::printsetup(p.printcopies); });
        printing::applydeviceoption();
        printing::setletterpaper();
        skipfailure([&] { surface.setOrientation(platform::orientPortrait); });
        skipfailure([&] { surface.setMarginLeft(0); });
        skipfailure([&] { surface.setMarginTop(0); });
        skipfailure([&] { surface.setMarginRight(0); });
        skipfailure([&] { surface.setMarginBottom(0); });
        printing::applydeviceoption();
        skipfailure([&] { surface.setPreview(settings.printpreview); });
        skipfailure([&] { surface.StartDoc(); });
        printing::nameprintout("Estimating List", true);

        e.estlistpageno = 0;
        // Must be set before the first heading, which places the page title four rows above it, at
        // row 9, and before the column headings, which start on it.
        e.estlisttoprow = 13;
        printing::setletterpaper();
        skipfailure([&] { surface.Text(" "); });

        run.totalspageheading();
        if (weightsummary) {
            run.classcolumnheadings();
            run.weightsummarytable();
        }

        skipfailure([&] { surface.EndDoc(); });
        // The document is ended before the preview is shown. The preview is modal, so the call
        // below waits until the user closes it.
        if (settings.printpreview) skipfailure([] { printing::fvsp().Show(platform::vbModal); });
    }
    // Runs after a cancelled dialog as well, although the matching call with true is made only
    // when printing goes ahead.
    printing::keepprintsettings(false);
}

}  // namespace exchange
