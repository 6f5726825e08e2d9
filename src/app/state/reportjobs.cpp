/*
 * Fills the shared selection state, shows the picking screen on it and tests job numbers against
 * the kept picks.
 */
#include "app/state/reportjobs.h"

#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "jobs/reports/frmproductionreport.h"
#include "platform/forms/forms.h"

namespace app {

void prepareprodjobs(const std::vector<datafiles::Jobrecord>& jobs) {
    auto& js = reportpicks();
    // Index 0 is a placeholder, so size 1 below means no job was offered.
    std::vector<Reportpicks::Prodjob> offered(1);
    for (std::size_t i = 1; i < jobs.size(); ++i) {
        const datafiles::Jobrecord& job = jobs[i];
        if (job.Jobnumber.isblank()) continue;
        offered.push_back({uppercase(trimnulls(job.Jobnumber.raw())), uppercase(trimnulls(job.Jobname.raw())),
                           uppercase(trimnulls(job.customer.raw()))});
    }
    if (offered.size() > 1) js.prodjobs = std::move(offered);
    js.prodcancelled = false;
    // Zero marks the first use; the 1 set here keeps later calls from wiping the picks.
    if (js.prodopt3 == 0) {
        js.prodlist2.assign(2, "");
        js.prodlist3 = {"", "10-00", "20-00"};
        js.prodlist4.assign(3, "");
        js.prodopt1 = -1;
        js.prodopt2 = 1;
        js.prodopt3 = 1;
    }
}

void pickreportjobs(const std::vector<datafiles::Jobrecord>& jobs) {
    auto& js = reportpicks();
    prepareprodjobs(jobs);
    js.prodopt4 = true;
    // Declared before the screen, so the mode is cleared after the screen is destroyed, even on an
    // exception.
    struct Modeback {
        ~Modeback() { reportpicks().prodopt4 = false; }
    } modeback;
    // A fresh screen each time: it starts from the kept picks.
    jobs::frmProductionreport screen;
    screen.Show(platform::vbModal);
    if (screen.loaded()) screen.Unload();
}

bool isjobpicked(const std::string& jobnumber) {
    // Blank elements such as index 0 must not match a blank number.
    for (const std::string& pick : reportpicks().prodlist2)
        if (!isblank(pick) && sametext(pick, jobnumber)) return true;
    return false;
}

}  // namespace app
