/*
 * Derives the production bar list (.DAT) from the detailing list (.DET) of the same path. A
 * release whose name ends in the suffix from the settings is refused with a message before
 * anything is read; otherwise the material lines are copied, reduced to one quantity each and
 * written out. The path parameter is only read.
 */
#include "datafiles/jobfiles/productionlist.h"

#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecounts.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "platform/forms/ui.h"

namespace datafiles {

void checkbarlistcreationallowed(std::string& path) {
    const std::string detailingpath = app::replacetext(path, ".DAT", ".DET");
    const std::string productionpath = app::replacetext(path, ".DET", ".DAT");

    const std::string suffix = app::uppercase(app::trimnulls(app::state().settings.opt554));
    const std::string release = app::replacetext(app::uppercase(filenameonly(detailingpath)), ".DET", "");
    const std::string name = app::uppercase(app::trimnulls(release));
    // The length test keeps the unsigned subtraction below from wrapping: for name "J100-X" and
    // suffix "-X" the comparison starts at 6 - 2 = 4.
    if (!suffix.empty() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        app::soundalert();
        platform::msgbox(suffix + "      (Specified by the ZORVA 97 Setup Preference on line 554)\r\n\r\n" +
                             "Barlist Creation NOT Allowed for any Release with the above suffix.\r\n\r\n" +
                             "Barlist Creation NOT allowed!",
                         platform::vbExclamation | platform::vbOKCancel, "Barlist Creation NOT ALLOWED!");
        return;
    }

    std::vector<Barline> lines(2);
    readbarlistlines(detailingpath, lines, false);

    std::vector<Barline> kept(1);
    const std::size_t last = lines.size() - 1;
    for (std::size_t n = 1; n <= last; ++n) {
        if (!bending::ismaterialline(lines[n])) continue;
        Barline copy = lines[n];
        // The test of n against last comes first, as it keeps lines[n + 1] inside the array.
        if (copy.noteonnextline != 0 && n < last && lines[n + 1].szgr.isblank())
            copy.comment = lines[n + 1].comment;
        kept.push_back(copy);
    }
    // Index 0 is a filler, so size 1 means no line was kept.
    if (kept.size() == 1) kept.emplace_back();

    for (std::size_t n = 1; n < kept.size(); ++n) {
        Barline& line = kept[n];
        // The count is taken from the whole line before the fields below are reset; a half goes to
        // the even number, 2.5 to 2 and 3.5 to 4.
        line.qty = app::clng(app::roundhalfeven(bending::linepiececount(line)));
        line.req = 1;
        line.times = 1;
        line.estmult = 0;
        line.commentexpanded = "";
    }

    // The whole-file writer replaces an earlier production file in one step,
    // so a failed write leaves it as it was rather than gone.
    writebarlist(productionpath, kept);
}

}  // namespace datafiles
