/*
 * Two scope guards save parts of the shared program state and put them back on destruction, and
 * free functions handle the dialogs, number texts and weight conversion around them. The dialog
 * functions hand the user's decision back through return values and reference parameters, or act
 * on it themselves. The conversion changes the caller's totals in place.
 */
#include "jobs/reports/reportsteps.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/reportjobs.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace jobs {

using W = bending::Weighttotalsarray;

Keepmodes::Keepmodes() {
    const auto& c = app::state().core;
    estimating_ = c.modeestimating;
    barlisting_ = c.modebarlisting;
    detailing_ = c.modedetailing;
}

// Runs on an early return and during stack unwinding too, so a report may switch modes freely
// while it holds this object.
Keepmodes::~Keepmodes() {
    auto& c = app::state().core;
    c.modeestimating = estimating_;
    c.modebarlisting = barlisting_;
    c.modedetailing = detailing_;
}

// reportmodeflag2 is not among the values kept here, so a change to it outlives the holder.
Keeptotalsflags::Keeptotalsflags() {
    const auto& s = app::state();
    opt397_ = s.settings.opt397;
    reportmodeflag1_ = s.printing.reportmodeflag1;
    reportmodeflag3_ = s.printing.reportmodeflag3;
}

Keeptotalsflags::~Keeptotalsflags() {
    auto& s = app::state();
    s.settings.opt397 = opt397_;
    s.printing.reportmodeflag1 = reportmodeflag1_;
    s.printing.reportmodeflag3 = reportmodeflag3_;
}

int32_t answernumber(const std::string& answer) {
    const double v = app::roundhalfeven(app::val(answer));
    // The range is tested after rounding and before the cast, because converting a double that
    // does not fit int32_t is undefined behaviour. So 2.5 gives 2, 3.5 gives 4, and 3000000000
    // gives 0.
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) return 0;
    return static_cast<int32_t>(v);
}

// 7 becomes " 7" and -7 stays "-7", so both take the same width.
std::string spacednumber(int64_t n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// Works in place and keeps no mark of having run, so a second call on the same totals would
// convert twice: 100 becomes 220.46, then about 486.
void kilogramstopounds(W& totals, bool feet) {
    for (int32_t item = 1; item <= totals.items(); ++item)
        for (int cls = 1; cls <= W::classes; ++cls)
            for (int kind = W::weight; kind <= (feet ? W::feet : W::weight); ++kind)
                for (int part = 1; part <= W::parts; ++part)
                    for (int coating = 1; coating <= totals.coatings(); ++coating) {
                        double& v = totals(item, cls, kind, part, coating);
                        if (v != 0) v *= 2.2046;
                    }
}

void offerreportexport(const std::string& report, const std::string& title, const std::string& defaultname) {
    if (platform::msgbox("Export " + report + " to File",
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         title) != platform::vbYes)
        return;
    const std::string name = platform::inputbox("Enter File Name to Export", "Export " + report, defaultname);
    // A blank name ends the offer without a copy or a message.
    if (app::isblank(name)) return;
    try {
        platform::copyfile(app::state().settings.reportfile, name, false);
    } catch (const std::exception&) {
        // The failure ends here and is not passed on, so the caller carries on as if the export
        // had been declined.
        app::soundalert();
        platform::msgbox(name + "\r\n\r\n Error - file or drive not available!",
                         platform::vbOKOnly + platform::vbCritical, report + ": Error during file export");
    }
}

bool askfirstjobline(const std::vector<datafiles::Jobrecord>& jobs, const std::string& title,
                     const std::string& offered, std::string& answer, bool& picked) {
    answer = platform::inputbox("Enter Starting Job Line #\r\n\r\nor, to select particular jobs, type: S", title,
                                offered);
    picked = app::sametext(answer, "S");
    // Any answer other than S is returned unchecked, an empty one included; the caller has to
    // interpret it.
    if (!picked) return true;
    app::pickreportjobs(jobs);
    if (!app::reportpicks().prodcancelled) return true;
    app::soundalert();
    // answer and picked are already set at this point, so picked is still true; the caller must
    // test the return value first.
    return false;
}

const char* const materialprompt =
    "Important Note: If you choose a particular material (not 'ALL'),\r\nand you mix material (e.g. epoxy and "
    "black) within one\r\nrelease, then this report will not be accurate!\r\n\r\nThis report matches with 'Mat' "
    "on the releases screen\r\n\r\nValid Material Codes follow:\r\n\r\nType B or leave blank for Black bar\r\n"
    "EP will match epoxy codes EP, E, 7, 10\r\nGA is galvanized\r\nSS is stainless steel\r\nother allowable "
    "codes: FS W PB FX FR\r\nALL will include all releases\r\n\r\nEnter your choice:";

}  // namespace jobs
