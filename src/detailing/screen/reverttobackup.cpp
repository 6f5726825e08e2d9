// Reverting the open release to one of its detailing backups: the .DEK
// beside the detailing file or one of the three tagged copies in DETBACK
// (the fourth together with the drawing's opening copy). The in-memory list
// is not saved first: choices 1 to 3 reload the reverted files, choice 4
// leaves the release and opens it anew.
#include <string>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/variant.h"
#include "app/startup/waits.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "tools/calculators/weekdaydate.h"

namespace detailing {

namespace {

using platform::Cursor;
using platform::skipfailure;

const std::string crlf = "\r\n";

// The text stays empty when the date cannot be read, so the menu still lists a backup whose file
// is missing.
std::string filedate(const std::string& path) {
    std::string text;
    skipfailure([&] { text = tools::weekdaydatetext(platform::filedatetime(path), true); });
    return text;
}

// Copies when both names are filled in and the source exists; otherwise the target stays as it
// was. The wait runs in either case, and a copy that fails does not stop the steps that follow.
void copyover(const std::string& source, const std::string& target, float wait) {
    skipfailure([&] {
        if (!source.empty() && !target.empty() && app::fileexists(source))
            app::retryfilestep([&] { platform::copyfile(source, target, false); });
    });
    app::waitseconds(wait);
}

// The typed choice: a whole number, 0 for anything else.
int16_t choiceof(const std::string& answer) {
    // Starting at 0 means that a conversion which fails counts as a cancel in the caller.
    int16_t choice = 0;
    skipfailure([&] {
        if (app::isnumeric(app::Variant(answer))) choice = app::cint(app::val(answer));
    });
    return choice;
}

}  // namespace

// Nothing on disk is touched until both confirmations have been answered with Yes; each return
// before the hourglass leaves the release as it is.
void CADfrmBarlst::reverttobackupfile() {
    auto& s = app::state();
    const std::string det = app::trimnulls(detfilename);
    if (det.empty()) return;
    const std::string relno = s.core.currentrelease.Releasenumber.text();

    // The tagged copies are named by the routine that writes them.
    std::string candidates[5];
    // Slot 0 stays empty so that the number typed in the menu is the index. The last letter of the
    // name is swapped, so 12-A.DET gives 12-A.DEK.
    candidates[1] = det.substr(0, det.size() - 1) + "K";
    // Tags 1 to 3 land in slots 2 to 4, one above the tag; the copying below takes the same 1 off
    // again.
    for (int tag = 1; tag <= 3; ++tag) candidates[tag + 1] = detbackcopy(det, std::to_string(tag));

    std::string menu;
    for (int i = 1; i <= 4; ++i) {
        int32_t count = 0;
        // An unreadable or missing backup shows 0 lines instead of ending the menu.
        skipfailure([&] { count = datafiles::barlistlinecount(candidates[i]); });
        menu += crlf + crlf + app::strnumber(i) + ") " + candidates[i] + crlf + std::string(8, ' ') +
                "File date: " + filedate(candidates[i]) + "  " + app::strnumber(count) + " Lines";
    }
    // The date and size of this drawing copy are shown so that the user can weigh choice 4, which
    // brings the drawing into the revert.
    const std::string dwy = cad::caddrawingfolder() + "BACKDWG\\" + relno + ".DWY";
    int64_t dwysize = 0;
    skipfailure([&] {
        if (app::fileexists(dwy)) dwysize = platform::filesize(dwy);
    });
    // The size is divided by 1000 in whole numbers: 1234567 bytes shows as 1234 K.
    menu += crlf + crlf + "        DWG FILE: " + filedate(dwy) + " Size: " + std::to_string(dwysize / 1000) + " K";
    menu += crlf + crlf + std::string(8, ' ') + "** Choice 4 also copies the DRAWING BACKUP **";
    menu += crlf + crlf + " 5)  CANCEL - take no action";

    int16_t choice = 0;
    // A number outside 0 to 5 sounds the alert and asks again, so 7 brings the box back. Text that
    // is not numeric has already become 0 and leaves the loop as a cancel, the same as 5.
    for (;;) {
        const std::string answer =
            platform::inputbox(menu + crlf + crlf + "Please enter your choice below (1-5)" + crlf + crlf,
                               "Choose the detailing Backup file to Revert to", "1");
        choice = choiceof(answer);
        if (choice >= 0 && choice <= 5) break;
        app::soundalert();
    }
    if (choice == 0 || choice == 5) return;

    const std::string candidate = candidates[choice];
    // The menu also offers backups that do not exist, so the chosen one has to be checked before
    // the confirmations.
    if (!app::fileexists(candidate)) {
        platform::msgbox(candidate + ": Backup File Not Found", platform::vbOKOnly, "");
        app::soundalert();
        return;
    }
    int32_t count = 0;
    skipfailure([&] { count = datafiles::barlistlinecount(candidate); });
    const std::string title = std::string(choice == 4 ? "Revert to Drawing .dwg file and Backup File with"
                                                      : "Revert to Backup File with") +
                              app::strnumber(count) + " Lines - Careful!";
    // Both questions need a Yes. The second button, No, is the default, so pressing Enter out of
    // habit declines.
    for (const char* question : {"Are you SURE", "Are you SURE you are SURE"})
        if (platform::msgbox(question, platform::vbYesNo + platform::vbDefaultButton2, title) != platform::vbYes)
            return;
    if (choice == 4)
        platform::msgbox("Click OKAY and you'll be able to return to this same release in a few seconds . . .",
                         platform::vbOKOnly, title);

    platform::ui().setcursor(Cursor::Hourglass);
    // The drawing is saved, and perhaps closed, before its file is copied, with a short wait after
    // each step. A failure in either step is skipped, and the detailing files below are still
    // reverted.
    if (choice == 4) {
        skipfailure([] { cad::ddsaveandmaybeclose(true, false); });
        app::waitseconds(0.05f);
        skipfailure([&] { cad::zcopydwgfiletodwy(relno, false); });
        app::waitseconds(0.1f);
    }
    const std::string dee = sidefile(det, ".DEE"), dec = sidefile(det, ".DEC");
    // Choice 4 gives tag 3, matching the slot filled above. Choice 1 gives 0, which goes unused
    // because that choice takes its side files from .DEZ and .DEX.
    const std::string tag = std::to_string(choice - 1);
    copyover(choice == 1 ? sidefile(det, ".DEZ") : detbackcopy(det, tag, ".DEE"), dee, 0.01f);
    copyover(choice == 1 ? sidefile(det, ".DEX") : detbackcopy(det, tag, ".DEC"), dec, 0.01f);
    copyover(candidate, det, 0.02f);

    if (choice == 4) {
        // The CAD connection and the active document are set up again before the release is opened
        // anew further down.
        skipfailure([] { cad::cadconnectifneeded(); });
        skipfailure([&] { cad::setDDtoactivedocument(relno); });
        platform::ui().setcursor(Cursor::Default);
        // The release is left unsaved: its lock and its changes go with it,
        // or the road would find its own job "In Use".
        givebackjoblock();
        releasechanged = false;
        bentmarkschanged = false;
        detfilename.clear();
        // This opens the release again from its files, so the reload below is left to choices 1 to
        // 3.
        newreleasesub(false);
        return;
    }
    skipfailure([&] { filenamegetallfilesdetdecdee(false); });
    app::waitseconds(0.02f);
    // Redraws from the line that heads the page, now showing the reloaded list.
    skipfailure([&] { showpageforline(topline()); });
    app::waitseconds(0.1f);
    app::soundfinished();
    platform::ui().setcursor(Cursor::Default);
}

}  // namespace detailing
