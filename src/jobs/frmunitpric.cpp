#include "jobs/frmunitpric.h"

#include "app/state.h"
#include "app/text.h"

namespace jobs {

frmUnitPric::frmUnitPric() : platform::Form("frmUnitPric") {
    setCaption("Unit Pricing");
    Move(0, 0, 6000, 5400);
    lblFile.Move(240, 120, 5400, 285);
    File1.Move(240, 480, 5400, 3960);
    cmdExit.Move(240, 4560, 1335, 375);
    cmdExit.setCaption("Exit");
    cmdExit.setCancel(true);
    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void frmUnitPric::Form_Load() {
    pricingfile = handover;
    if (app::isblank(pricingfile)) {
        const std::string job = app::uppercase(app::trimnulls(app::state().jobs.unitpricejob));
        pricingfile = app::isblank(job) ? std::string("default") : job;
    }
    setCaption("Unit Pricing - " + pricingfile);
    lblFile.setCaption(pricingfile);
    // The reader makes a missing folder; a file it cannot read leaves the
    // prices empty and the screen open.
    try {
        app::initunitpricing(pricingfile, prices);
    } catch (...) {
    }
    try {
        File1.setPath(app::unitpricingfolder());
    } catch (...) {
    }
}

}  // namespace jobs
