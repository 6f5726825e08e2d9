// The releases screen's reports: the release report (a fixed-width text of
// the releases with their weights and grand totals, shown, offered for
// export and printed), the shipper report, a release's weight by size and
// the bar lists of every release.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/weights/weightreports.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/jobfiles/renumberjob.h"
#include "datafiles/settings/smallsettings.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/frmrelselect.h"
#include "platform/files/clock.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/barlist/everyrelease.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfile.h"
#include "printing/core/viewfilebig.h"

namespace jobs {
namespace {

using datafiles::Releaserecord;

// Builds the release report from the form's release array and serves three smaller buttons beside
// it. cmdReport_Click() collects the answers in Choices, copies the releases into a separate
// entries list, and has writeheader(), releaseline() and totalsline() format the text from that
// list. RestoreReleases guards the shared array during this, since sorting and filling in numbers
// change it in place. The text goes to the report file, which is then viewed, copied on request
// and printed. The other handlers call on outside reports and then give the focus back to the
// grid.
constexpr int32_t reportwidth = 75;
// Counts releases, not lines of text: each release takes two lines, itself and a blank one, so a
// full page has 50 lines below its heading.
constexpr int32_t linesperpage = 25;
constexpr double kgperpound = 0.4536;
const char* const crlf = "\r\n";

// The order matters: writeheader() uses the value as an index into its list of column heads, so a
// new or moved entry needs the same change there.
enum class Weights { Tons, MetricTons, Pounds, Kilograms };

// The answers for one report. selected is set only when fewer than all releases were picked.
// sortbynote1 is asked only with notes on, and acts only on the range report.
struct Choices {
    bool selected = false;
    Weights weights = Weights::Tons;
    bool notes = false;
    bool sortbynote1 = false;
    bool linenumbers = false;
    bool revision = false;
};

std::string blankline() { return std::string(reportwidth, ' '); }

bool yes(const std::string& prompt, const std::string& title, bool defaultno = false) {
    const int style = platform::vbYesNo + (defaultno ? platform::vbDefaultButton2 : 0);
    return platform::msgbox(prompt, style, title) == platform::vbYes;
}

// An input box's answer as a whole number; 0 for no number.
int32_t wholenumber(const std::string& answer) {
    const double v = app::roundhalfeven(app::val(answer));
    // Tested before the cast, because casting a double outside the int32 range is undefined. An
    // answer of 3000000000 thus becomes 0, which the callers take as a reason to stop.
    if (v > INT32_MAX || v < INT32_MIN) return 0;
    return static_cast<int32_t>(v);
}

// Both read pounds from row 20 of the release's totals: columns 1 and 2 for shipped, 3 and 4 for
// unshipped. The cast makes the sum run in double.
double shipped(const Releaserecord& r) { return static_cast<double>(r.totals(20, 1)) + r.totals(20, 2); }
double unshipped(const Releaserecord& r) { return static_cast<double>(r.totals(20, 3)) + r.totals(20, 4); }

// The total and unshipped weights of a release line or the totals line.
void placeweights(std::string& line, Weights w, double s, double u, bool totals) {
    switch (w) {
        case Weights::Tons:
            // The 1000 added is half of the 2000 lbs in a ton, so 3,000 lbs hand 2.0 to fitnumber.
            // The metric case converts to kilograms first and adds 500, half of 1000.
            app::placetext(line, 63, app::fitnumber((s + u + 1000) / 2000, 6));
            app::placetext(line, 70, app::fitnumber((u + 1000) / 2000, 6));
            break;
        case Weights::MetricTons:
            app::placetext(line, 63, app::fitnumber(((s + u) * kgperpound + 500) / 1000, 6));
            app::placetext(line, 70, app::fitnumber((u * kgperpound + 500) / 1000, 6));
            break;
        case Weights::Pounds:
        case Weights::Kilograms: {
            const double f = w == Weights::Kilograms ? kgperpound : 1.0;
            // The totals get eight places instead of seven, as sums run longer than single
            // weights. Both layouts end the unshipped figure at column 75: 68 with eight places,
            // 69 with seven.
            if (totals) {
                app::placetext(line, 59, app::fitnumber((s + u) * f, 8));
                app::placetext(line, 68, app::fitnumber(u * f, 8));
            } else {
                app::placetext(line, 62, app::fitnumber((s + u) * f, 7));
                app::placetext(line, 69, app::fitnumber(u * f, 7));
            }
            break;
        }
    }
}

std::string todaytext() {
    const app::CalendarDate today = app::datefromvalue(platform::clock().now());
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month, today.day, today.year);
    return date;
}

void writeheader(std::string& report, const Choices& c, int page, const std::string& date) {
    const auto& s = app::state();
    const auto& job = s.core.currentjob;
    // The form feed has a line of its own before the title, and page 1 goes without one so that
    // the report doesn't open with an empty page.
    if (page > 1) report += std::string("\f") + crlf;
    std::string title = blankline();
    app::placetext(title, 2, "JOB " + job.Jobnumber.text() + (c.selected ? " Selected Releases: " : " RELEASES: ") +
                                 job.Jobname.text());
    app::placeending(title, reportwidth, date + "   PAGE " + std::to_string(page));
    std::string contractor = blankline();
    app::placetext(contractor, 2, "Contractor: " + job.customer.text());
    std::string headings = blankline();
    app::placetext(headings, 6, "REL #");
    app::placetext(headings, 15, c.notes ? "NOTES" : "RELEASES");
    app::placetext(headings, 46, "DWG");
    app::placetext(headings, 54, s.settings.opt231 ? "ORDER#  " : c.revision ? "REVISION" : "ORD.DATE");
    // Indexed by the Weights value, so these stand in the order of that enum: tons, metric tons,
    // pounds, kilograms.
    const char* const weightheads[] = {"  TONS", " MTONS", "   LBS", "    KG"};
    app::placetext(headings, 63, weightheads[static_cast<int>(c.weights)]);
    app::placetext(headings, 70, "  UNSH");
    report += title + crlf + contractor + crlf + crlf + headings + crlf + crlf;
}

// Starts from 75 blanks and places each field at a fixed column, from left to right. A long text
// is therefore overwritten where the next field begins, and the weights, placed last, stay whole.
std::string releaseline(const Releaserecord& r, int32_t linenumber, const Choices& c) {
    std::string line = blankline();
    // The line number is set to end at column 4, which leaves room for 9999, and the release
    // number moves from column 2 to 6 to make way.
    if (c.linenumbers) {
        app::placeending(line, 4, std::to_string(linenumber));
        app::placetext(line, 6, datafiles::fit8chars(r.Releasenumber.raw()));
    } else {
        app::placetext(line, 2, r.Releasenumber.text());
    }
    if (c.notes) {
        std::vector<std::string> filled;
        // Takes the first two notes that are filled in, whichever of the ten they are: with only
        // notes 3 and 7 filled, those two print at columns 15 and 31.
        for (std::size_t i = 1; i <= 10 && filled.size() < 2; ++i)
            if (!r.notes[i].isblank()) filled.push_back(r.notes[i].text());
        if (!filled.empty()) app::placetext(line, 15, filled[0]);
        if (filled.size() > 1) app::placetext(line, 31, filled[1]);
    } else {
        app::placetext(line, 15, r.Materialusage.text());
    }
    app::placetext(line, 46, r.dwgno.text());
    // opt231 wins over the revision choice, here and in the heading, and the revision question is
    // skipped when it is set.
    if (app::state().settings.opt231)
        app::placetext(line, 54, r.orderno.text());
    else
        app::placetext(line, 54, c.revision ? r.revision.text() : app::datetext8(r.dateordered.raw()));
    placeweights(line, c.weights, shipped(r), unshipped(r), false);
    return line;
}

// Sums only entries first to last, the same range the report prints, so the totals match the lines
// above them. It keeps pounds throughout and converts when placing the figures.
std::string totalsline(const std::vector<Releaserecord>& entries, int32_t first, int32_t last, const Choices& c) {
    double gs = 0, gu = 0, es = 0, eu = 0;
    for (int32_t i = first; i <= last; ++i) {
        const Releaserecord& r = entries[static_cast<std::size_t>(i)];
        if (!datafiles::isestimatefile(datafiles::releasesuffix(r.Releasenumber.raw()))) {
            gs += shipped(r);
            gu += unshipped(r);
        }
        es += r.epoxytotallbsshipp;
        eu += static_cast<double>(r.epoxytotallbs) - r.epoxytotallbsshipp;
    }
    std::string line = blankline();
    double factor = 1.0;
    switch (c.weights) {
        case Weights::Tons: factor = 1.0 / 2000; break;
        case Weights::MetricTons: factor = kgperpound / 1000; break;
        case Weights::Pounds: factor = 1.0; break;
        case Weights::Kilograms: factor = kgperpound; break;
    }
    const bool tons = c.weights == Weights::Tons || c.weights == Weights::MetricTons;
    app::placetext(line, tons ? 56 : 55, tons ? "TOTALS" : "TOT");
    placeweights(line, c.weights, gs, gu, true);
    // Plain conversion, without the half ton that placeweights() adds. BS and BU are the shipped
    // and unshipped weights less the epoxy parts ES and EU: 10,000 lbs shipped with 4,000 of it
    // epoxy gives, in tons, BS 3, ES 2 and TS 5.
    auto part = [&](double v) { return app::trimnulls(app::fitnumber(v * factor, 8)); };
    app::placetext(line, 2,
                   "BS=" + part(gs - es) + " BU=" + part(gu - eu) + " ES=" + part(es) + " EU=" + part(eu) +
                       " TS=" + part(gs));
    return line;
}

// Puts the release array back as it was before the report changed it
// (the note-1 order and the "-" numbers), however the report ends: a "-"
// left behind would be saved as a release number.
struct RestoreReleases {
    std::vector<Releaserecord>& releases;
    std::vector<bool>& relinfochanged;
    bool& releaseschanged;
    // The copies are taken by these initializers when the struct is built, from the references
    // above. Members are initialized in the order they are declared, so the references must stay
    // first.
    std::vector<Releaserecord> keptreleases = releases;
    std::vector<bool> keptflags = relinfochanged;
    // Kept as well, so that a sort made just for the report doesn't leave the releases marked as
    // changed.
    bool keptchanged = releaseschanged;
    ~RestoreReleases() {
        releases = std::move(keptreleases);
        relinfochanged = std::move(keptflags);
        releaseschanged = keptchanged;
    }
};

}  // namespace

void frmRelmaster::cmdReport_Click() {
    auto& s = app::state();
    auto& js = s.jobs;
    skipactivate = true;
    std::string title = "Releases Report";
    const std::string job = s.core.currentjob.Jobnumber.text();
    Choices c;

    if (!yes("Include All releases (or a range of line numbers) for this report?", title)) {
        if (!pickjobreleases("Select Releases for Releases Report", job)) {
            app::soundalert();
            step([&] { zgrid.SetFocus(); });
            return;
        }
        const int32_t picked = app::ubound(js.relselected);
        // Picking every release leaves selected false, and the report goes on as the full one,
        // with the range questions.
        if (picked < app::ubound(releasearray())) {
            c.selected = true;
            title = "Releases report for job " + job + " - " + std::to_string(picked) + " Selected Releases";
        }
    }

    bool metric = false;
    if (s.core.lengthmetric) metric = yes("Show metric weight instead of imperial weight", title, true);
    if (metric)
        c.weights = yes("Show Metric Tons rather than Kg", title) ? Weights::MetricTons : Weights::Kilograms;
    else
        c.weights = yes("Show Tons rather than Lbs", title) ? Weights::Tons : Weights::Pounds;
    // Yes means material usage, so notes is the opposite of the answer.
    c.notes = !yes("Show Material Usage rather than 2 Notes", title);
    if (c.notes) c.sortbynote1 = yes("Sort by Note #1", title);
    c.linenumbers = yes("Show Line Numbers on report", title);
    if (!s.settings.opt231) c.revision = yes("Show 'Revision' in Heading instead of  'Ord. Date'", title, true);

    int32_t first = 1;
    int32_t last = 0;
    if (!c.selected) {
        const std::string rangetitle = "Job-Releases Report";
        first = wholenumber(platform::inputbox("FIRST LINE # of first release for this report", rangetitle, "1"));
        // An answer of 0 ends the report. A negative one gets past this and is raised to 1 below,
        // just as a last line beyond the count is lowered to it. These returns come before the
        // release array is touched.
        if (first == 0) return;
        const int32_t count = app::ubound(releasearray());
        last = wholenumber(platform::inputbox("LAST LINE # of last release for this report", rangetitle,
                                              std::to_string(count)));
        if (last == 0) return;
        if (first < 1) first = 1;
        if (last > count) last = count;
        if (last < first) return;
    }

    std::vector<Releaserecord> entries(1);
    bool written = false;
    {
        // Lives only to the end of this block, so the array is back to its former state before the
        // viewer, the export or the printer runs, and also when writing fails.
        RestoreReleases restore{releasearray(), relinfochanged, releaseschanged};
        auto& releases = releasearray();
        if (!c.selected) {
            // Sorting comes before the entries are built, so the line range asked for above picks
            // from the sorted order, not from the order on the screen.
            if (c.sortbynote1) sortnotenumber1sub(false);
            // The "-" lets unnumbered releases pass the blank test below, so in the range report
            // they print with their weights instead of as empty lines.
            for (std::size_t i = 1; i < releases.size(); ++i)
                if (releases[i].Releasenumber.isblank()) releases[i].Releasenumber = "-";
        }
        for (std::size_t i = 1; i < releases.size(); ++i) {
            const Releaserecord& r = releases[i];
            if (c.selected) {
                bool chosen = false;
                for (std::size_t k = 1; k < js.relselected.size(); ++k)
                    if (app::sametext(r.Releasenumber.raw(), js.relselected[k])) chosen = true;
                if (!chosen) continue;
            }
            // Unnumbered and estimate releases keep their line, with nothing on it.
            if (r.Releasenumber.isblank() ||
                datafiles::isestimatefile(datafiles::releasesuffix(r.Releasenumber.raw()))) {
                // The empty entry keeps each index equal to its release's line, on which the range
                // and the printed line numbers rely. With selected releases the list is closed up
                // instead, and the numbers run from 1 through the selection.
                entries.emplace_back();
            } else {
                entries.push_back(r);
            }
        }
        if (c.selected) last = app::ubound(entries);
        if (last > app::ubound(entries)) last = app::ubound(entries);

        std::string report;
        const std::string date = todaytext();
        int page = 0;
        for (int32_t i = first; i <= last; ++i) {
            if ((i - first) % linesperpage == 0) writeheader(report, c, ++page, date);
            report += releaseline(entries[static_cast<std::size_t>(i)], i, c) + crlf + crlf;
        }
        report += crlf + totalsline(entries, first, last, c) + crlf;
        // A failure is caught inside the block and leaves written false, so the viewer, export and
        // print steps are skipped and don't run on a file left from an earlier report.
        try {
            app::writereportfile(report);
            written = true;
        } catch (const std::exception& e) {
            platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, title);
        }
    }
    if (!written) {
        step([&] { zgrid.SetFocus(); });
        return;
    }

    step([&] {
        auto& v = s.printing;
        v.viewtitle = "Job-Release Report";
        v.viewfilename = s.settings.reportfile;
        v.viewwidth1 = 0;
        v.viewwidth2 = 0;
        printing::showviewfilebig();
    });
    if (platform::msgbox("Export Job-Releases Report to File",
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         "Job-Releases Report") == platform::vbYes) {
        const std::string name = platform::inputbox("Enter File Name to Export", "Export Job-Releases Report",
                                                    app::uppercase(s.settings.miscfolder) + job + ".TXT");
        // A blank name drops the export only; the printout still follows. The same holds when the
        // copy fails and its message is shown.
        if (!app::isblank(name)) {
            try {
                platform::copyfile(s.settings.reportfile, name, false);
            } catch (const std::exception& e) {
                platform::msgbox("The report could not be exported to " + name + "\r\n\r\n" + e.what(),
                                 platform::vbOKOnly + platform::vbExclamation, "Export Job-Releases Report");
            }
        }
    }
    step([&] {
        printing::printreportfile(true, s.settings.opt035 ? -1 : 0, 5, s.settings.reportfile,
                                  "Printout Report For This Job", 9999);
    });
    step([&] { zgrid.SetFocus(); });
}

void frmRelmaster::cmdReportbyshipper_Click() {
    skipactivate = true;
    step([&] { cmdreportbyshippersub(); });
    step([&] {
        // Reads the releases again after the shipper report, and sets up the total lines only if
        // that read succeeds. The first page is then shown in either case.
        if (datafiles::readrelease(jobnumber(), releasearray())) {
            int32_t count = app::ubound(releasearray());
            resetarraytotallines(count);
        }
    });
    step([&] { showpageforrel(1); });
    step([&] { zgrid.SetFocus(); });
}

void frmRelmaster::cmdTotalweight_Click() {
    auto& s = app::state();
    const int row = zgrid.activeRow();
    if (row < 1 || row > pagesize) return;
    const int32_t index = relforgridrow(row);
    const auto& releases = releasearray();
    // Makes the clicked release the program's current release, and it stays so after the report.
    // With an index out of range the old one remains, which is why the test below checks the index
    // and not just the release number.
    if (index >= 1 && index <= app::ubound(releases)) s.core.currentrelease = releases[static_cast<std::size_t>(index)];
    // A row past the last release shows no release (not the last one).
    const bool pastlast = topindex() + row - 1 > app::ubound(releases);
    if (pastlast || index < 1 || s.core.currentrelease.Releasenumber.isblank()) {
        platform::msgbox("No Release selected -- Please click on a release");
        return;
    }
    skipactivate = true;
    const auto& r = s.core.currentrelease;
    const std::string title = "Rel " + r.Releasenumber.text() + "  " + r.Materialusage.text();
    // Hard metric sizes need both the job's szish to be H, in either case, and the program-wide
    // choice to use them.
    const bool hardmetric = app::uppercase(s.core.currentjob.szish.text()) == "H" && app::usehardmetricsizes();
    // The weight report must be made before the viewer is called to display it; on an error the
    // message is shown and the viewer stays closed.
    try {
        bending::reltotalweightreport(r.totals, title, hardmetric);
    } catch (const std::exception& e) {
        platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, "Release Wt");
        return;
    }
    step([&] { printing::frmviewfile().totals20displaytoscreen(); });
    step([&] { zgrid.SetFocus(); });
}

void frmRelmaster::cmdPrintbarlistforeveryrelease_Click() {
    step([&] {
        printing::Releaselistparam param;
        std::string job = jobnumber();
        printing::printbarlistforeveryrelease(param, job);
    });
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
