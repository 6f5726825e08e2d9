// The job master screen's "Archive Jobs", "Copy Job to" and "Unit Pricing"
// buttons. This edition neither archives nor copies jobs; "Unit Pricing"
// opens the unit pricing file of the job in the active row.
#include <memory>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "jobs/screens/editionhooks.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/tables/frmunitpric.h"

namespace jobs {

void frmRadazudiv::cmdArchivejobstoorfromdatadrive_Click() {
    step([&] { commandnotavailable(13); });
    step([&] { showpageforjob(1); });
    step([&] { zactivaterowcol(1, Leftmostcolpermode()); });
    step([&] { zgrid.SetFocus(); });
}

void frmRadazudiv::cmdJobandrelstofromfloppyorzip_Click() {
    step([&] { commandnotavailable(12); });
    step([&] { zgrid.SetFocus(); });
}

void frmRadazudiv::cmdDeletejobs_Click() {
    auto& js = app::state().jobs;
    js.unitpricejob.clear();
    step([&] {
        const int row = zgrid.activeRow();
        if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
        const int32_t i = jobforgridrow(row);
        if (i < 1 || i > app::ubound(jobarray())) return;
        const datafiles::Jobrecord& job = jobarray()[static_cast<std::size_t>(i)];
        app::state().core.currentjob = job;
        if (!job.Jobnumber.isblank()) js.unitpricejob = app::uppercase(app::trimnulls(job.Jobnumber.raw()));
    });
    step([&] {
        auto screen = std::make_unique<frmUnitPric>();
        screen->Show(platform::vbModal);
        if (screen->loaded()) screen->Unload();
    });
    js.unitpricejob.clear();
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
