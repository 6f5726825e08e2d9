// The take-off chart: the weight of every release of the open job, from
// its detailing file (.DET) and its production bar list (.DAT), with
// totals, written into the report file, shown and offered to the printer.
#include <string>
#include <vector>

#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weights.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/takeoffchart.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"
#include "tools/calculators/weekdaydate.h"

namespace detailing {

namespace {

using platform::skipfailure;

// The chart is built in three stages: gathering, laying out and publishing. takeoffchartsub saves
// the open work, reads the job's releases and pairs each with the weights of its two files.
// takeoffchartreport turns those two parallel lists into fixed-width text without reading a file,
// and publishreport writes the text to disk before the viewer and the printer use it from there.
// The lists must stay in step, as entry i of one belongs to entry i of the other.
constexpr std::size_t reportwidth = 78;
constexpr std::size_t pagelines = 25;

// Puts text into the line from column (1-based), never past its end.
void place(std::string& line, std::size_t column, const std::string& text) {
    for (std::size_t i = 0; i < text.size() && column - 1 + i < line.size(); ++i) line[column - 1 + i] = text[i];
}

// Right-aligns text so that its last character falls on lastcolumn: "1,234" ending at 68 starts at
// 64. Text too long for that keeps its end and loses its beginning.
void placeending(std::string& line, std::size_t lastcolumn, const std::string& text) {
    const std::size_t first = text.size() >= lastcolumn ? 1 : lastcolumn - text.size() + 1;
    place(line, first, text.size() >= lastcolumn ? text.substr(text.size() - lastcolumn) : text);
}

std::string blankline() { return std::string(reportwidth, ' '); }

// The whole weight of a bar-list file: the silent weight text without its
// unit and commas; 0 when missing, unreadable or below 1.
int32_t fileweight(const std::string& path) {
    // A platform error in the reading or the weighing counts as weight 0, so one bad file leaves
    // its release out of that section and the chart still appears.
    try {
        if (!app::fileexists(path)) return 0;
        std::vector<datafiles::Barline> lines;
        datafiles::readbarlistlines(path, lines, false);
        std::string weight;
        bending::totalweightdialog(true, lines, weight, "");
        return takeoffweight(weight);
    } catch (const platform::Error&) {
        return 0;
    }
}

std::string weighttext(int32_t weight) { return app::formatvalue(std::to_string(weight), "#,###,###"); }

}  // namespace

void showreportfile(const std::string& filename, const std::string& title) {
    // The viewer takes no arguments. It gets the title, file name and widths through the shared
    // printing state, so these must be set before it is called.
    app::PrintingState& v = app::state().printing;
    v.viewtitle = title;
    v.viewfilename = filename;
    v.viewwidth1 = 0;
    v.viewwidth2 = 0;
    printing::showviewfilebig();
}

void publishreport(const std::string& report, const std::string& title) {
    const app::SettingsState& settings = app::state().settings;
    bool written = false;
    skipfailure([&] {
        app::retryfilestep([&] { platform::writewholefile(settings.reportfile, report); });
        // Reached only if the write did not throw, which is how the code below tells success from
        // a failure that skipfailure passed over.
        written = true;
    });
    platform::ui().setcursor(platform::Cursor::Default);
    if (!written) {
        platform::msgbox("The report file " + settings.reportfile + " could not be written.", platform::vbExclamation,
                         title);
        return;
    }
    skipfailure([&] { showreportfile(settings.reportfile, title); });
    // Guarded apart from the viewer, so printing is still offered when showing the report fails.
    skipfailure([&] {
        printing::printreportfile(true, settings.opt035 ? -1 : 0, 5, settings.reportfile, title, 9999);
    });
}

int32_t takeoffweight(const std::string& weighttext) {
    // Capitals come first, so that "lbs" and "kg" match the unit names removed next.
    std::string weight = app::uppercase(weighttext);
    weight = app::replacetext(app::replacetext(weight, "KG", ""), "LBS", "");
    weight = app::trimnulls(app::replacetext(app::trimnulls(weight), ",", ""));
    const double value = app::val(weight);
    // The test looks at the unrounded value, so 0.9 gives 0 however clng would round it.
    return value < 1 ? 0 : app::clng(value);
}

// weights needs an entry for every release in list, because it is read by the same index without a
// check.
std::string takeoffchartreport(const datafiles::Jobrecord& job, const std::vector<datafiles::Releaserecord>& list,
                               const std::vector<std::pair<int32_t, int32_t>>& weights) {
    const std::string crlf = "\r\n";
    const std::string jobnumber = app::trimnulls(job.Jobnumber.raw());
    const std::string today = app::datevaluetext8(platform::clock().now());
    std::string report;
    int page = 0;
    auto pagehead = [&] {
        // The form feed goes in front of each page but the first, so the report neither starts nor
        // ends with an empty page.
        if (page > 0) report += '\f';
        ++page;
        std::string title = blankline();
        place(title, 1, "DorozAZU Take Off");
        placeending(title, 76, "Report Printed " + tools::weekdaydatetext(today, true) + "      PAGE " +
                                   std::to_string(page));
        report += title + crlf;
        std::string jobline = blankline();
        place(jobline, 1, jobnumber + " " + app::trimnulls(job.Jobname.raw()) + " " + app::trimnulls(job.customer.raw()));
        report += jobline + crlf;
        report += crlf + crlf;
        report += "Only releases with weight from this job's Releases screen are on this report." + crlf;
        report += "DET indicates Detailing file(s). DAT indicates Production Barlists." + crlf;
        report += crlf + crlf;
        std::string heads = blankline();
        place(heads, 1, "Release");
        place(heads, 14, "Material Usage");
        // Each heading is ten characters long, so they end at columns 68 and 78, the columns where
        // the weights and totals end. Moving one means moving the others.
        place(heads, 59, "   --DET--");
        place(heads, 69, "   --DAT--");
        report += heads + crlf;
    };
    auto sectionhead = [&](int section) {
        const std::string stars(reportwidth, '*');
        if (section == 1) {
            // The stars are a full line long and the joined text is cut to 78, so the heading
            // fills the line whatever its wording.
            report += ("DET - Detailing File(s) Follow " + stars).substr(0, reportwidth) + crlf;
        } else {
            report += crlf + ("DAT - Production Barlist File(s) Follow " + stars).substr(0, reportwidth) + crlf;
        }
    };
    // Indexed by section, 1 for DET and 2 for DAT; slot 0 is not used.
    int32_t totals[3] = {0, 0, 0};
    for (int section = 1; section <= 2; ++section) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Pages are counted by position in the list, before weightless releases are skipped,
            // so a page can hold fewer than 25 lines. The DAT section gets no new page at its
            // start, as it follows on the page where DET ended. With 30 releases, heads come at
            // DET 0 and 25 and at DAT 25, which makes three pages.
            if (i % pagelines == 0 && (section == 1 || i > 0)) {
                pagehead();
                sectionhead(section);
            }
            const int32_t weight = section == 1 ? weights[i].first : weights[i].second;
            if (weight <= 0) continue;
            std::string line = blankline();
            place(line, 1, app::trimnulls(list[i].Releasenumber.raw()));
            place(line, 14, app::trimnulls(list[i].Materialusage.raw()));
            // Placed last, so the weight overwrites a material usage long enough to reach its
            // columns.
            placeending(line, section == 1 ? 68 : 78, weighttext(weight));
            report += line + crlf;
            totals[section] += weight;
        }
        if (section == 1) sectionhead(2);
    }
    report += crlf;
    std::string line = blankline();
    place(line, 52, "TOTALS");
    placeending(line, 68, weighttext(totals[1]));
    placeending(line, 78, weighttext(totals[2]));
    report += line + crlf;
    return report;
}

void CADfrmBarlst::takeoffchartsub() {
    auto& s = app::state();
    releasechanged = false;
    // The weights are read from the files, so the work on screen has to be saved first to be
    // counted. If the save fails, the chart goes by what the files hold.
    skipfailure([&] { cmdsavefilesub(); });
    const std::string job = app::trimnulls(s.core.currentjob.Jobnumber.raw());
    if (app::isblank(job) || s.core.readonlysession) {
        platform::msgbox("Take Off Chart can not be shown", platform::vbOKOnly, "");
    } else {
        platform::ui().setcursor(platform::Cursor::Hourglass);
        std::vector<datafiles::Releaserecord> releases, list;
        std::vector<std::pair<int32_t, int32_t>> weights;
        skipfailure([&] { datafiles::readrelease(job, releases); });
        // Records count from 1 here, while list and weights are filled from 0. If the releases
        // could not be read and the vector is empty, the loop does not run.
        for (std::size_t i = 1; i < releases.size(); ++i) {
            const std::string relno = app::trimnulls(releases[i].Releasenumber.raw());
            if (relno.empty()) continue;
            std::string det;
            skipfailure([&] { det = datafiles::barlistpath(relno); });
            // The production list's path is the detailing file's path with the extension
            // exchanged, so both are looked for in the same folder.
            const std::string dat = app::replacetext(det, ".DET", ".DAT");
            // Both lists grow together, after the blank release numbers are skipped, which keeps
            // their indexes matched for the report.
            list.push_back(releases[i]);
            weights.emplace_back(fileweight(det), fileweight(dat));
        }
        const std::string title = "Take Off Chart Job: " + job;
        const std::string report = takeoffchartreport(s.core.currentjob, list, weights);
        publishreport(report, title);
    }
    // Also covers a run in which publishreport has already set the cursor back; setting it twice
    // does no harm.
    platform::ui().setcursor(platform::Cursor::Default);
    skipfailure([&] { zgrid.SetFocus(); });
}

}  // namespace detailing
