// The page headers of two portrait layouts that replace the standard one:
// layout 2 (the job-number layout) with its large customer, job and
// drawing texts, and style 3, which fills the fields of a form printed in
// advance with bare values on a grid of sixths of an inch.
#include <cmath>
#include <string>

#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

constexpr double step = 1.4;

void at(const std::string& text, double column, double row, bool right = false) {
    printbarlistat(text, column, row, right);
}

std::string field(const std::string& raw) { return app::trimnulls(raw); }

// "Saturday, Dec 12 2026".
std::string todaytext() {
    const std::string text = app::dbdatetext(std::floor(platform::clock().now()));
    return text.size() > 9 ? text.substr(0, text.size() - 9) : text;
}

// The width of the text in the 14-point heading font, in tenths of an inch.
double headingwidth(const std::string& text) {
    printfont(14, 0);
    return printsurface().TextWidth(text) / 144;
}

}  // namespace

void Barlistprintout::companylines() {
    companyheaderlines.assign(6, std::string());
    companyheader(companyheaderlines, job.companyindex);
}

void Barlistprintout::layout2header() {
    app::PrintingState& p = app::state().printing;
    if (p.countingpass) return;
    constexpr double left = 0, middle = 30, right = 75;
    companylines();
    printtextcentered(field(companyheaderlines[1]), 40, 0.5, 18, 0);

    const std::string customertext = field(customer);
    printtextatsize(customertext, left + p.pageleftoffset, 2.2 * step, headingwidth(customertext) > 25 ? 12 : 14,
                    0);

    at(scheduletitle, middle, p.toprows - 3);
    at(field(jobname), left, 3 * step);
    if (!app::isblank(field(job.location1.raw()))) at(field(job.location1.raw()), left, 4 * step);
    if (!app::isblank(field(job.Citystzip.raw()))) at(field(job.Citystzip.raw()), left, 5 * step);
    at(field(materialusage), left, 6 * step);
    at(todaytext(), right, 2 * step, true);

    const std::string jobtext = "Job#: " + field(job.Jobnumber.raw());
    printtextatsize(jobtext, right - headingwidth(jobtext), 3.6 * step, 14, 0);
    if (!app::isblank(field(drawingnumber))) {
        const std::string drawingtext = "Drawing#: " + field(drawingnumber);
        printtextatsize(drawingtext, right - headingwidth(drawingtext), 5.1 * step, 14, 0);
    }
    at("Material: " + app::coatingname(field(materialcode)) + " " + "GR" + field(grade), right, 5.5 * step, true);

    const std::string deliver = field(release.datetodeliver.raw());
    if (!app::isblank(deliver)) at("DELIVERY DATE: " + deliver, middle, 4 * step);
    const std::string fabinfo = field(release.fabinfo.raw());
    if (!app::isblank(fabinfo)) at("FAB INFO: " + fabinfo, middle, 5 * step);
    at("Complete: " + field(release.inputby.raw()), middle, 6 * step);
    tagidblock();
}

void Barlistprintout::formheader() {
    // Rows are sixths of an inch on the form.
    auto sixths = [](std::string text, double column, int row) { at(std::move(text), column, row * 8.0 / 6.0); };
    sixths(field(job.Jobnumber.raw()), 46, 3);
    sixths(field(release.Releasenumber.raw()) + " " + field(release.reldescriptor.raw()), 62, 3);
    sixths(field(job.Jobname.raw()), 46, 5);
    sixths(field(job.customer.raw()), 46, 7);
    sixths(field(release.inputby.raw()), 74, 7);
    sixths(field(release.dateordered.raw()), 1, 9);
    sixths(field(release.grade.raw()), 14, 9);
    sixths(field(release.datetodeliver.raw()), 23, 9);
    sixths(field(release.dwgno.raw()), 38, 9);
    sixths(field(release.Materialusage.raw()), 50, 9);
}

}  // namespace printing
