// The page headers of the detailing sheets: the cut sheet and shipping
// list (company line and title in large type, logos, material usage, the
// standing steel notes on the first sheet), the 8.5x14 sheet (a ruled grid
// of release and job fields with the sheet number, or the detail placing
// sheet of settings line 527) and the 11x17 sheet (the company heading,
// "Steel For:" and the logo).
#include <cmath>
#include <string>
#include <utility>

#include "app/language/arrays.h"
#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/names.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

// The picture file (a "*" standing for the company) drawn in the box of
// twips; a missing or unreadable file leaves the place empty.
void drawlogo(const std::string& name, double left, double top, double width, double height) {
    std::string data;
    // Both tests are needed, as a read may succeed and still bring no data. The drawing itself
    // runs inside skipfailure, so a picture that can't be drawn does not stop the rest of the
    // header.
    if (!picturefiledata(name, data) || data.empty()) return;
    platform::skipfailure([&] { printsurface().DrawPictureData(data, left, top, left + width, top + height); });
}

}  // namespace

// Prints the company line and title, then the logos and the material usage. The steel notes come
// last because the method returns before them on later sheets.
void Detailinglistprintout::printcutsheetheader() {
    const app::State& st = app::state();
    const app::SettingsState& v = st.settings;
    logocolumn = 0;
    headercolumn = 45;
    headerwidth = 105;
    const int32_t colour = colournumber(v.opt050);
    const double centre = headerwidth / 2;

    titlefont(22);
    // Entry 1 is the first company line; the size is tested so that a shorter list prints an empty
    // line instead of reading past its end.
    printtextcentered(headerlines.size() > 1 ? headerlines[1] : std::string(), centre, 1, 22, colour);
    titlefont(22);
    const std::string title = app::trimnulls(v.opt008);
    printtextcentered(title.empty() ? "REBAR CUT SHEET & SHIPPING LIST" : title, centre, 3.5, 22, colour);

    // Columns are a tenth of an inch, 144 twips. This logo is drawn at 67 percent of its set size:
    // a width of 2 inches gives 2 * 0.67 * 1440 = 1929.6 twips.
    drawlogo(v.opt194, logocolumn * 144.0, 144, v.opt195 * 0.67 * 1440, v.opt196 * 0.67 * 1440);
    if (v.opt154)
        printtextcentered(st.core.currentrelease.Materialusage.text() + "  " + sactext, centre, 6.2, 14, 0);
    drawlogo(v.opt169, logocolumn * 144.0, 0, v.opt170 * 1440, v.opt171 * 1440);
    printsymbolset();

    // The cut sheet's footer gives sheetnumber a value of at least 1 when it sets it, so 0 here
    // means that no sheet has been numbered yet. Anything that belongs on each sheet must be
    // printed above this return.
    if (sheetnumber != 0 || v.opt300 != 1) return;
    static const std::pair<double, const char*> notes[] = {
        {0, "Reinforcing Steel:"},
        {1.4, "To be ASTM 615 Grade 60"},
        {2.8, "#3 and Smaller to be Grade 40"},
        {4.2, "All steel to be Imported unless Noted"},
    };
    int16_t left = 0;
    for (const auto& [row, note] : notes) {
        std::string text = note;
        dlprintxy(text, headerwidth - 25, row, left);
    }
}

namespace {

void put(const std::string& text, double column, double row) {
    std::string copy = text;
    int16_t left = 0;
    dlprintxy(copy, column, row, left);
}

std::string todaytext8() { return app::datevaluetext8(platform::clock().now()); }

}  // namespace

// Relies on printpageheader having set sactext for the current release; without one the line ends
// in two blanks.
std::string Detailinglistprintout::materialline() const {
    return app::coatingname(matcodetext) + " GR" + gradetext + "  " + sactext;
}

void Detailinglistprintout::printlegalheader() {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    const datafiles::Jobrecord& job = st.core.currentjob;
    const datafiles::Releaserecord& release = st.core.currentrelease;
    totalspagefooter = true;
    ++sheetnumber;
    logocolumn = 0;
    headercolumn = 65;
    headerwidth = 135;
    const int32_t lines = app::ubound(printlines);
    // The sheet holds 24 lines: 24 lines give 1 sheet, 25 give 2. Totals pages are added further
    // down, differently in each layout.
    int32_t sheets = static_cast<int32_t>(std::floor((lines - 1.0) / 24)) + 1;
    const std::string suffix = datafiles::releasesuffix(release.Releasenumber.text());
    // The lambda holds sheets by reference, so a totals page added to the count later is seen when
    // the text is made. Once page breaks have been counted the total is left out, and a page past
    // the total is named as the totals page.
    auto pagetext = [&] {
        if (pagebreakcount != 0) return "Page " + std::to_string(sheetnumber);
        if (sheetnumber <= sheets) return "Page " + std::to_string(sheetnumber) + " of " + std::to_string(sheets);
        return std::string("TOTALS PAGE");
    };

    if (v.opt527 == 2) {
        dlrowboxextra(2, 0, 30, 1169.28);
        for (int32_t r = 2; r <= 8; r += 2) dlrowbox(r, 30, p.dlrightcolumn, 0);
        std::string title = release.Releasenumber.text() + "           Release #: " + suffix;
        int16_t left = 0;
        printxybold(title, 85, 0, left, -1, 0);
        std::string logo;
        if (picturefiledata(v.opt194, logo) && !logo.empty()) {
            // Half a column in from the logo column, which is 0 here: 0.05 inch, or 72 twips. The
            // top at 360 twips is a quarter inch down.
            const double x = (logocolumn + 0.5) / 10 * 1440;
            platform::skipfailure([&] {
                printsurface().DrawPictureData(logo, x, 360, x + v.opt195 * 0.95 * 1440, 360 + v.opt196 * 0.9 * 1440);
            });
        }
        put("Date: " + todaytext8(), 32, 2);
        const std::pair<int32_t, std::string> bold[] = {{4, "CLIENT: " + job.customer.text()},
                                                        {6, "PROJECT: " + job.Jobname.text()},
                                                        {8, "PART OF STRUCTURE: " + release.Materialusage.text()}};
        for (const auto& [r, text] : bold) {
            std::string t = text, none;
            printxybold(t, 32, r, left, -1, 0);
            printxybold(none, 32, r, left, 0, 0);
        }
        // This layout adds one to the count without testing the totals settings, so 25 lines print
        // as "of 3". It writes the page text itself and does not use pagetext.
        ++sheets;
        put(pagebreakcount != 0 ? "Page " + std::to_string(sheetnumber)
                                : "Page " + std::to_string(sheetnumber) + " of " + std::to_string(sheets),
            85, 2);
        put("Job #: " + job.Jobnumber.text() + "           Release #: " + suffix, 85, 4);
        put("Refer to Drawings: " + release.dwgno.text(), 85, 6);
        put("Drawn By: " + release.inputby.text(), 85, 8);
        put(materialline(), 105, 8);
        return;
    }

    for (int32_t r = 2; r <= 8; r += 2) dlrowbox(r, 0, p.dlrightcolumn, 0);
    // A totals page of its own counts as a sheet. This has to come before pagetext is called
    // below.
    if (!hideweights && p.dettotalspage && !totalsonpageone) ++sheets;
    // The second and third columns start a third and two thirds across the 135 columns, 3 in:
    // 48.09 and 93.045. Only the first moves with its setting.
    const double c1 = 10 * v.opt315 + 3, c2 = 3 + 135 * 0.334, c3 = 3 + 135 * 0.667;

    put(materialline(), c2, 0);
    if (app::uppercase(job.mtrrequired.text()) == "D") put("DOMESTIC", c3, 0);

    std::string company;
    // The company lines serve only when both settings texts are blank. If one is filled, both are
    // taken from the settings and joined by a comma, even if the other is empty.
    if (app::isblank(v.detlisttexts1) && app::isblank(v.detlisttexts4))
        company = app::trimnulls(headerlines.at(1)) + "  " + app::trimnulls(headerlines.at(4)) + "  " +
                  app::trimnulls(headerlines.at(5));
    else
        company = app::trimnulls(v.detlisttexts1) + "," + app::trimnulls(v.detlisttexts4);
    std::string location = "Location: " + release.Materialusage.text();
    if (v.opt459) location += " " + release.fabinfo.text();
    put(company, c1, 2);
    put("Requested Delivery Date: " + app::datetextordefault(release.datetodeliver.raw()), c2, 2);
    put(location, c3, 2);

    put("Project: " + job.Jobname.text(), c1, 4);
    put("Requested Delivery Time: " + release.notes[1].text(), c2, 4);
    put(pagetext() + "           Release #: " + suffix, c3, 4);

    std::string jobline = "Job #: " + job.Jobnumber.text() + "   By: " + release.inputby.text() + "   Date: " + todaytext8();
    if (!release.dwgno.isblank()) jobline += "   Dwg#: " + release.dwgno.text();
    put("Address: " + job.location1.text(), c1, 6);
    put("Special Instruction #1: " + release.notes[2].text(), c2, 6);
    put(jobline, c3, 6);

    // Run before listweight is read for the "Total Wt" cell.
    listtotalweight();
    const std::string unit = p.detweightslbs ? "LBS" : "KG";
    // The weight is converted by the factor first and then cut down to a whole number, not
    // rounded: 12345.9 prints as 12,345.
    const std::string weight = app::formatvalue(
        std::to_string(static_cast<int64_t>(std::floor(listweight * p.dlweightfactor))), "#,###,###");
    put("Customer: " + job.customer.text(), c1, 8);
    put("Special Instruction #2: " + release.notes[3].text(), c2, 8);
    // In a fixed-pitch font the 55 blanks would push the weight off the
    // sheet: the cell is made smaller to end inside the page.
    std::string colour = "Colour: " + release.relcolor.text() + std::string(55, ' ') + "Total Wt " + unit + " " + weight;
    int16_t left = 0;
    // The room is what lies between the third column and the right edge; a right column of 135
    // would leave 135 - 93.045 = 41.955 columns.
    dlprintxyfit(colour, c3, 8, left, p.dlrightcolumn - c3);
}

void Detailinglistprintout::printtabloidheader() {
    const app::State& st = app::state();
    const app::SettingsState& v = st.settings;
    platform::Printer& s = printsurface();
    logocolumn = 0;
    headercolumn = 80;
    headerwidth = 165;
    if (headerlines.size() < 6) headerlines.resize(6);
    companyheader(headerlines, st.core.currentjob.companyindex);
    platform::skipfailure([&] { s.setFontSize(14); });
    const double centre = headerwidth / 2;
    // The empty first entry makes the indexes match those of headerlines, which lets heading use
    // one k for both.
    const std::string texts[] = {"", v.detlisttexts1, v.detlisttexts2, v.detlisttexts3, v.detlisttexts4};
    // One filled text is enough to choose the settings layout; heading then fills each blank one
    // from the company line of the same index.
    const bool settingstexts = !app::isblank(texts[1]) || !app::isblank(texts[2]) || !app::isblank(texts[3]) ||
                               !app::isblank(texts[4]);
    if (settingstexts) {
        auto heading = [&](int k) {
            return app::isblank(texts[k]) ? headerlines[static_cast<std::size_t>(k)] : app::trimnulls(texts[k]);
        };
        for (int k = 1; k <= 2; ++k) printtextcentered(heading(k), centre, (k - 1) * 2 + 0.5, 14, 0);
        for (int k = 3; k <= 4; ++k) printtextcentered(heading(k), centre, k * 1.5 + 0.2, 10, 0);
    } else {
        platform::skipfailure([&] { s.setFontSize(18); });
        printtextcentered(app::trimnulls(headerlines[1]), centre, 0.25, 18, 0);
        // The four smaller lines fall at rows 2.8, 4.1, 5.4 and 6.7, under the large company name.
        for (int k = 2; k <= 5; ++k)
            printtextcentered(app::trimnulls(headerlines[static_cast<std::size_t>(k)]), centre, k * 1.3 + 0.2, 9, 0);
    }
    printfontcourier();
    put("Steel For:", headerwidth - 40, 1.4);
    put(app::trimnulls(jobnametext), headerwidth - 40, 2.8);
    put(app::trimnulls(materialusagetext) + "  " + sactext, headerwidth - 40, 4.2);
    // The height is cut to 80 percent while the width stays full, so the picture's box is flatter
    // than the settings give.
    drawlogo(v.opt194, logocolumn * 144.0, 0, v.opt195 * 1440, v.opt196 * 0.8 * 1440);
}

}  // namespace printing
