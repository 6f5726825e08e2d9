// The weight per size report ("Job Weight"): the stored weight totals of
// the job on the grid's row, then of all jobs together, each shown and
// offered for printing; in estimating mode the estimate's weight chart.
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/weights/weightcharts.h"
#include "bending/weights/weightreports.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "jobs/screens/editionhooks.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/reportstate.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfile.h"

namespace jobs {

// The row clicked on the grid picks the job. In estimating mode only the weight chart of that
// job's bar list follows; otherwise the same display and print steps run twice, for the job's
// stored totals and then for the sums over the job array.
void frmRadazudiv::cmdJobweight_Click() {
    auto& s = app::state();
    const int row = zgrid.activeRow();
    if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
    auto& jobs = jobarray();
    const int32_t count = app::ubound(jobs);
    int32_t line = jobforgridrow(row);
    // A row past the last job takes the last one. With no jobs at all count is 0, so line becomes
    // 0 and the next test leaves.
    if (line > count) line = count;
    if (line < 1) return;
    Keepprogramstate keep;
    s.core.currentjob = jobs[static_cast<std::size_t>(line)];
    const datafiles::Jobrecord& job = s.core.currentjob;
    if (job.Jobnumber.isblank()) {
        platform::msgbox("No Job selected -- Please click on a job");
        return;
    }
    app::setunitmodes();
    const std::string number = job.Jobnumber.text();

    if (s.core.modeestimating) {
        std::vector<datafiles::Barline> lines(2);
        // Reading and charting are guarded apart, so the chart call still runs after a failed
        // read, with whatever lines holds by then.
        platform::skipfailure([&] { datafiles::readbarlistlines(datafiles::barlistpath(number), lines, false); });
        platform::skipfailure([&] { bending::printweightchart(lines, false); });
        editionhook6();
        step([&] { zgrid.SetFocus(); });
        return;
    }

    bool kilograms = false;
    if (!app::sametext(job.szish.raw(), "I"))
        kilograms = platform::msgbox("Show Kg rather than Lbs", platform::vbYesNo, "Job Weight Report") == platform::vbYes;
    const bool hardmetric = app::sametext(job.szish.raw(), "H") && app::usehardmetricsizes();
    auto showandprint = [&](const std::string& title) {
        step([&] { printing::frmviewfile().totals20displaytoscreen(); });
        step([&] { printing::printreportfile(false, 0, 3, s.settings.reportfile, title, 9999); });
    };
    bool written = platform::skipfailure([&] {
        bending::jobweightbysize(job.totals, "Job " + number + "  " + job.Jobname.text(), !kilograms, hardmetric);
    });
    // A report that failed to build is neither shown nor printed, but the totals of all jobs are
    // still tried.
    if (written) showandprint("Printout 'Wt Per Size' Report For Job " + number);

    // The sums of every job line, blank ones too, in 64 bits: a company's
    // total passes the range of one job's cells.
    bool allhard = true;
    bending::Widetotals all;
    for (int32_t i = 1; i <= count; ++i) {
        const datafiles::Jobrecord& each = jobs[static_cast<std::size_t>(i)];
        if (app::uppercase(each.szish.raw()) != "H") allhard = false;
        for (int r = 1; r <= datafiles::WeightTotals::rows; ++r)
            for (int c = 1; c <= datafiles::WeightTotals::columns; ++c) all(r, c) += each.totals(r, c);
    }
    // This waits until the first report has been shown and offered, since both printouts are read
    // from the same report file path.
    written = platform::skipfailure([&] {
        bending::jobweightbysize(all, "**** ALL JOBS **** TOTALS FOLLOW", !kilograms,
                                 app::usehardmetricsizes() && allhard);
    });
    if (written) showandprint("Printout 'Wt Per Size' Report For ALL Jobs");
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
