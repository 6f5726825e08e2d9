/*
 * Copies the current job and release, the unit modes, jobqtrflag and three report mode flags out
 * of the shared program state on construction, and writes them back on destruction.
 */
#include "jobs/reports/reportstate.h"

#include "app/state/state.h"

namespace jobs {

Keepprogramstate::Keepprogramstate() {
    const auto& s = app::state();
    currentjob_ = s.core.currentjob;
    currentrelease_ = s.core.currentrelease;
    sizeimperial_ = s.core.sizeimperial;
    sizesoftmetric_ = s.core.sizesoftmetric;
    sizehardmetric_ = s.core.sizehardmetric;
    lengthimperial_ = s.core.lengthimperial;
    lengthmetric_ = s.core.lengthmetric;
    jobqtrflag_ = s.core.jobqtrflag;
    reportmodeflag1_ = s.printing.reportmodeflag1;
    reportmodeflag2_ = s.printing.reportmodeflag2;
    reportmodeflag3_ = s.printing.reportmodeflag3;
}

Keepprogramstate::~Keepprogramstate() {
    auto& s = app::state();
    // This list must match the constructor's: a flag read there but not written here stays as the
    // report left it, and one written here but not read there would be restored from an
    // uninitialised member.
    s.core.currentjob = currentjob_;
    s.core.currentrelease = currentrelease_;
    s.core.sizeimperial = sizeimperial_;
    s.core.sizesoftmetric = sizesoftmetric_;
    s.core.sizehardmetric = sizehardmetric_;
    s.core.lengthimperial = lengthimperial_;
    s.core.lengthmetric = lengthmetric_;
    s.core.jobqtrflag = jobqtrflag_;
    s.printing.reportmodeflag1 = reportmodeflag1_;
    s.printing.reportmodeflag2 = reportmodeflag2_;
    s.printing.reportmodeflag3 = reportmodeflag3_;
}

}  // namespace jobs
