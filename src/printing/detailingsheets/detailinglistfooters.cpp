// The footers of the detailing sheets: the dimension notes under each
// 8.5x14 sheet, the title block across the bottom of each 11x17 sheet and
// the cut sheet's footer. Both blocks carry the job and release fields,
// the sheet's weight by size and the sheet number; a totals page prints
// the same block without the size table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/clock.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

// dlprintxy is handed named variables rather than the caller's own arguments, so literals and
// temporaries can be passed here. An alignment of -1 sets the text right, 0 sets it left.
void put(const std::string& text, double column, double row, bool right = false) {
    std::string copy = text;
    int16_t align = right ? -1 : 0;
    dlprintxy(copy, column, row, align);
}

std::string drline() {
    return "DR: " + app::state().core.currentrelease.inputby.text() + "   DATE: " + drdate();
}

// The LOCATION value: the release's material usage for a job that
// switches it in.
std::string locationvalue() {
    // A blank switch gives the job's first location line, a filled one the release's material
    // usage. Both footers take the value from here, so they agree.
    const app::CoreState& core = app::state().core;
    return core.currentjob.muswitch.isblank() ? core.currentjob.location1.text()
                                              : core.currentrelease.Materialusage.text();
}

std::string telvalue() {
    const datafiles::Jobrecord& job = app::state().core.currentjob;
    return job.phoneno.text() + " " + job.contact.text();
}

// Whole sheets before the line, counted from 1; short lists are sheet 1.
int32_t sheetof(int32_t sheetline, int32_t linespersheet) {
    // A list without a usable sheet length counts as one sheet, which also keeps the division
    // below from a zero divisor.
    if (linespersheet <= 0) return 1;
    const int32_t sheet = static_cast<int32_t>(std::floor((sheetline - 2.0) / linespersheet)) + 1;
    return sheet < 1 ? 1 : sheet;
}

int32_t sheetsfor(int32_t lines, int32_t linespersheet) {
    if (linespersheet <= 0) return 1;
    // A full last sheet adds no further one: 30 lines at 30 a sheet give 1, 31 give 2. An empty
    // list gives floor(-1 / 30) + 1 = 0, which is not raised to 1 as it is in sheetof.
    return static_cast<int32_t>(std::floor((lines - 1.0) / linespersheet)) + 1;
}

}  // namespace

// The order date of the DR line; without one today's date, a 1990s year
// in two digits as it always printed.
std::string drdate() {
    const std::string ordered = app::state().core.currentrelease.dateordered.text();
    if (!ordered.empty()) return ordered;
    const app::CalendarDate today = app::datefromvalue(platform::clock().now());
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", today.month, today.day, today.year);
    // 03-05-1997 becomes 03-05-97, while 03-05-2024 holds no "-199" and keeps its four digits.
    return app::replacetext(text, "-199", "-9");
}

// The footers must set sheetcounter and totalsheets before they call this. With 3 sheets in total,
// counter 3 gives "SHEET 3 OF 3" and counter 4 gives "TOTALS PAGE", unless the totals stand on
// page one. The setting for no page numbers is tested first, so it leaves the total to be filled
// in by hand on a totals page too.
std::string Detailinglistprintout::sheettext() const {
    const app::PrintingState& p = app::state().printing;
    const std::string counter = " " + std::to_string(sheetcounter);
    if (p.detnopagenumbers) return "SHEET" + counter + " OF_____";
    if (sheetcounter <= totalsheets || totalsonpageone) return "SHEET" + counter + " OF " + std::to_string(totalsheets);
    return "TOTALS PAGE";
}

// Layouts that are neither legal nor tabloid get the cut sheet's footer.
void Detailinglistprintout::printpagefooter() {
    if (legal())
        printlegalnotes();
    else if (tabloid())
        printtabloidtitleblock();
    else
        printcutsheetfooter();
}

void Detailinglistprintout::printlegalnotes() {
    app::SettingsState& v = app::state().settings;
    const double row = 61;
    dlrowboxclosed(61, 0, app::state().printing.dlrightcolumn);
    // The notes print small; the list's own size and the chart's offset
    // come back whatever happens.
    struct Restore {
        double& size;
        double savedsize;
        double& left;
        double savedleft;
        ~Restore() {
            size = savedsize;
            left = savedleft;
        }
    } restore{v.barlistfontsize, v.barlistfontsize, chartleft, chartleft};
    // This has to follow the guard above, which copies the old size when it is built; set earlier,
    // 8 would be the size put back.
    v.barlistfontsize = 8;
    if (totalsonpageone) chartleft = 0;
    const std::string quote = "\"";
    put("All Dimensions are out to out of bars", chartleft + 8, row);
    put(quote + "O" + quote + " Dimensions (over all) only shown where critical", chartleft + 32.5, row);
    put("Standard hooks used unless " + quote + "J" + quote + " Dimension shown", chartleft + 65, row);
    put("Slopes on shear bars are 45 degrees unless otherwise shown", chartleft + 100, row);
}

void Detailinglistprintout::printtabloidtitleblock() {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    const datafiles::Jobrecord& job = st.core.currentjob;
    const datafiles::Releaserecord& release = st.core.currentrelease;
    // A spacing of zero or less counts as 30 lines, so the divisions by it further down stay
    // valid.
    const int32_t lines = v.detlistspacing > 0 ? v.detlistspacing : 30;
    const double x = 10 * v.opt249;
    chartleft = x;
    // The whole block moves up two rows for each list line fewer than 32. With 30 lines the shift
    // is 4 and the base 16, so the box starts at row 71 and r(54) = 16 + 1 + 54 = 71 puts the
    // first text row there too.
    const double shift = 2.0 * (32 - lines);
    const double base = 20 - shift;
    // Each step of k moves 1.2 rows down, so r(55) is 72.2 when r(54) is 71.
    auto r = [&](int k) { return base + 1 + k + 0.2 * (k - 54); };

    dlrowboxextra(static_cast<int32_t>(std::lround(75 - shift)), 75, 125, 1728);
    put("Note:", 76, r(54));
    // The number comes from the list line reached. The numbering step below may replace it, and
    // that must happen before the size table is printed at the end.
    sheetnumber = sheetof(sheetline, lines);
    const bool sizetable = !hideweights && !totalspagefooter;
    if (sizetable) printsizetablelabels(x, r(54));

    if (v.opt333) {
        // Counted afresh for each footer, so the increment below does not pile up from page to
        // page. 61 lines at 30 a sheet give 3, and 4 with a totals page of its own.
        totalsheets = sheetsfor(app::ubound(printlines), lines);
        bool printsheet = true;
        if (p.dettotalspage && !hideweights) {
            if (totalsonpageone)
                sheetnumber = 1;
            else
                ++totalsheets;
        }
        // With the weights hidden the totals page is not counted. Once the last number has reached
        // the total, this footer prints no sheet number and leaves the counters as they are.
        if (p.dettotalspage && hideweights && lastsheetnumber >= totalsheets) printsheet = false;
        if (printsheet) {
            // On the totals page the list line still points to the last list sheet, so one is
            // added: after sheet 3 of 4 the totals page becomes 4.
            if (totalspagefooter && p.dettotalspage && !hideweights && lastsheetnumber == totalsheets - 1)
                sheetnumber = totalsonpageone ? 1 : sheetnumber + 1;
            lastsheetnumber = sheetnumber;
            // sheettext prints this running count, not sheetnumber. It must be raised before the
            // call, and it stays 1 when the totals share page one.
            sheetcounter = totalsonpageone ? 1 : sheetcounter + 1;
            put(sheettext(), headerwidth - 40, 0);
        }
    }

    // The job fields move by half of the chart's offset, with the values 12 columns right of the
    // labels: an offset of 20 puts them at 44 and 56.
    const double labels = x / 2 + 34, values = x / 2 + 46;
    const std::pair<const char*, std::string> jobrows[] = {
        {"CUSTOMER:", job.customer.text()}, {"JOB:", job.Jobname.text()}, {"LOCATION:", locationvalue()},
        {"", job.location2.text()},         {"CITY:", job.Citystzip.text()}, {"PO/JOB NO:", job.pojobno.text()},
        {"TEL NO.", telvalue()},
    };
    for (int i = 0; i < 7; ++i) {
        // The second location line has an empty label, so its value stands alone under the first.
        if (*jobrows[i].first) put(jobrows[i].first, labels, r(54 + i));
        put(jobrows[i].second, values, r(54 + i));
    }

    // Labels and values are paired by position. The DR entry holds its whole text as a label, so
    // its value is empty; a row added to one array needs its partner in the other.
    const std::string releaselabels[] = {"MATERIALS:", "SHIP:",    "JOB NO:", drline(),
                                         "REVISED:",   "REF. SH:", release.relcolor.isblank() ? "" : "REL COLOR: "};
    for (int i = 0; i < 7; ++i)
        if (!releaselabels[i].empty()) put(releaselabels[i], 130, r(54 + i));
    // Grade text "615" prints as "ASTM A615 GR. 60", while "75" prints as "GR75".
    const std::string grade = app::uppercase(app::trimnulls(gradetext)) == "615" ? "ASTM A615 GR. 60" : "GR" + gradetext;
    const std::string releasevalues[] = {app::coatingname(matcodetext) + " " + grade,
                                         release.datetodeliver.text(),
                                         release.Releasenumber.text(),
                                         "",
                                         release.revision.text(),
                                         release.dwgno.text(),
                                         release.relcolor.text()};
    for (int i = 0; i < 7; ++i)
        if (!app::isblank(releasevalues[i])) put(releasevalues[i], p.dlrightcolumn - 22, r(54 + i));

    if (sizetable) printsheetsizetable(x, r(54));
}

void Detailinglistprintout::printcutsheetfooter() {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    const datafiles::Jobrecord& job = st.core.currentjob;
    const datafiles::Releaserecord& release = st.core.currentrelease;
    constexpr int32_t lines = 22;
    auto r = [](int k) { return k + 1 + 0.2 * (k - 54); };
    // The job block with the description has eight rows instead of seven, so they stand 1.175
    // apart instead of 1.2. The last one falls at 62 + 0.175 * 7 = 63.225 rather than 63.4.
    auto r39 = [](int k) { return k + 1 + 0.175 * (k - 54); };
    const bool sizetable = v.opt464 != 1 && !hideweights && !totalspagefooter;

    if (sizetable) {
        sheetnumber = sheetof(sheetline, lines);
        // The range is cut at the end of the list: with 50 lines, sheet 3 covers 45 to 50 instead
        // of 45 to 66.
        const int32_t last = std::min(sheetnumber * lines, app::ubound(printlines));
        const int32_t first = sheetnumber * lines - 21;
        // When the sheet starts past the end of the list, the range would run backwards, so the
        // text is left empty without a call.
        const std::string threading = first <= last ? tools::threadinglabortext(printlines, first, last) : "";
        if (!app::isblank(threading)) put(threading, 0, 53.2);
        put(app::coatingname(matcodetext) + " GR" + gradetext, 0, 53.8);
        printsizetablelabels(0, r(54));
    }

    std::vector<std::pair<std::string, std::string>> jobrows;
    if (v.opt039)
        jobrows = {{"CUSTOMER:", job.customer.text()},
                   {"JOB:", job.Jobname.text()},
                   {"DESCRIPTION:", release.Materialusage.text()},
                   {"LOCATION:", locationvalue()},
                   {"", job.location2.text()},
                   {"CITY:", job.Citystzip.text()},
                   {"PO/JOB NO:", job.pojobno.text()},
                   {"TEL NO.", telvalue()}};
    else
        jobrows = {{"CUSTOMER:", job.customer.text()},  {"JOB:", job.Jobname.text()},
                   {"LOCATION:", locationvalue()},      {"", job.location2.text()},
                   {"CITY:", job.Citystzip.text()},     {"PO/JOB NO:", job.pojobno.text()},
                   {"TEL NO.", telvalue()}};
    for (std::size_t i = 0; i < jobrows.size(); ++i) {
        const int k = 54 + static_cast<int>(i);
        const double row = v.opt039 ? r39(k) : r(k);
        if (!jobrows[i].first.empty()) put(jobrows[i].first, 34, row);
        put(jobrows[i].second, 46, row);
    }

    const std::string releaselabels[] = {"SHIP:", "", "JOB NO:", drline(), "REVISED:", "REF. SH:"};
    for (int i = 0; i < 6; ++i)
        if (!releaselabels[i].empty()) put(releaselabels[i], 80, r(54 + i));
    // Rows 58 and 59 are those of "REVISED:" and "REF. SH:", the fifth and sixth labels above;
    // moving a label means moving its value here.
    put(release.revision.text(), p.dlrightcolumn - 12, r(58));
    put(release.dwgno.text(), p.dlrightcolumn - 12, r(59));
    put("", p.dlrightcolumn - 12, r(60));

    const std::string ship = release.datetodeliver.text();
    // The delivery date is left out when empty, but the release number below is printed without
    // such a test.
    if (!ship.empty()) printtextcentered(ship, headerwidth - 10, 67.75, 18, 0);
    printtextcentered(release.Releasenumber.text(), headerwidth - 10, 70.75, 18, 0);

    if (!p.dettotalspageonly) {
        // The totals page takes the number after the last list sheet, since the list line no
        // longer advances for it.
        sheetnumber = sheetof(sheetline, lines) + (totalspagefooter ? 1 : 0);
        totalsheets = sheetsfor(app::ubound(printlines), lines);
        // The total was set anew just above, so a separate totals page adds one for this footer
        // alone.
        if (p.dettotalspage && !hideweights && !totalsonpageone) ++totalsheets;
        sheetcounter = totalsonpageone ? 1 : sheetcounter + 1;
        put(sheettext(), 80, r(60));
    }

    if (sizetable) printsheetsizetable(0, r(54));
}

}  // namespace printing
