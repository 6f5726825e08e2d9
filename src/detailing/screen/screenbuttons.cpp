// The detailing screen's small buttons: the take-off chart offer, a new
// release, Save, the instructions for setting a release up in the
// stand-alone program, and the totals chart the misc menu asks for.
#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weightcharts.h"
#include "cad/connection/cadconnection.h"
#include "datafiles/records/names.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "app/startup/waits.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";

// Where the stand-alone program was installed beside this one.
constexpr const char* siblingprogram = "c:\\zorva97\\zorva97.exe";

}  // namespace

void CADfrmBarlst::cmdTakeoff_Click() {
    const std::string relname =
        app::trimnulls(app::replacetext(app::uppercase(datafiles::filenameonly(detfilename)), ".DET", ""));
    const std::string question = std::string("Would you like to see the Takeoff Chart for this release?") + crlf + crlf;
    if (platform::msgbox(question, platform::vbYesNo, "Takeoff Chart for Release " + relname) == platform::vbYes)
        takeoffchartsub();
}

void CADfrmBarlst::cmdNewrelease_Click() {
    // The release change waits on its own questions: a click arriving
    // meanwhile must not start a second one.
    if (newreleasebusy) return;
    newreleasebusy = true;
    skipfailure([&] { newreleasesub(false); });
    newreleasebusy = false;
}

void CADfrmBarlst::cmdSavefile_Click() { cmdsavefilesub(); }

void CADfrmBarlst::cmdZorva97_Click() {
    std::string jobtext, reltext;
    if (establishrelname.find('-') != std::string::npos) {
        jobtext = "(" + datafiles::barlistjobpart(establishrelname) + ") ";
        reltext = "(" + establishrelname + ") ";
    }
    const std::string br = crlf, gap = std::string(crlf) + crlf;
    const std::string text =
        gap + "Please Read and Follow these steps now to Establish this Job and/or Release information in ZORVA 97:" +
        gap + br + "1) After ZORVA 97 starts, click on 'DETAILING Standalone - no CAD required'" + gap +
        "2) If this job " + jobtext + "is a NEW job, enter the job info into the Radazudiv Screen:" + br +
        "    At least, enter: Job # " + jobtext + ", Job Name, Contractor, Sz (size mode), Ln (length mode)" + gap +
        "3) Double click on this Job, and the (turquoise) Releases Screen is displayed for this Job " + jobtext + gap +
        "4) For this new Release " + reltext + ", enter the basic Release info into the Releases Screen:" + br +
        "    At least enter these: Release # " + reltext + ", Material Usage, Mat (material code), Grd (Grade)" +
        gap + "5) Double click on this Release, and you'll start to go to the (dark-blue) Detailing Mode Screen" + br +
        "    If this isn't the only release in this job, you can pull in all bent marks using the 'Master Mark' "
        "screen" +
        br + "    You now see the Detailing Mode Screen" + gap + "6) YOU MUST EXIT ZORVA 97 NOW!!" + br +
        "    To do so, Press ESC key 4 times (click NO when asked: Update Production Barlist?)" + gap +
        "7) Proceed with DorozAZU." + br;
    const std::string caption = "Running ZORVA 97 to Establish Detailing file " + establishrelname;
    platform::msgbox(text, platform::vbExclamation, caption);
    if (platform::activatewindow("ZORVA97")) return;
    // The stand-alone program is a Windows program: it cannot be started
    // here.
    platform::msgbox(std::string("ZORVA 97 (") + siblingprogram + ") can not be started on this system." + crlf +
                         crlf + "Please follow the steps above on a computer where ZORVA 97 is installed.",
                     platform::vbExclamation, caption);
}

bool CADfrmBarlst::zcadsetfocus() {
    // The CAD program's caption: the drawing window's.
    std::string title;
    skipfailure([&] {
        if (const auto& application = cad::cadapp()) title = application->Caption();
    });
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) app::waitseconds(0.05f);
        if (platform::activatewindow(title)) return true;
    }
    return false;
}

void CADfrmBarlst::charttofile() {
    bool linearfeet = false;
    if (!app::state().core.lengthmetric)
        linearfeet = platform::msgbox("Show Quantity rather than Linear Feet (rebar)", platform::vbYesNo,
                                      "Totals Chart") != platform::vbYes;
    bending::printweightchart(barlist(), linearfeet);
}

}  // namespace detailing
