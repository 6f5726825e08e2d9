// A block of lines deleted at once, after questions that grow more
// insistent with the number of lines; their callouts go with them.
#include "app/language/numbers.h"
#include "app/startup/waits.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* twobreaks = "\r\n\r\n";

// The second button, No, is the default, so pressing Enter by habit does not confirm.
bool sure(const std::string& prompt, int icon, const std::string& title) {
    return platform::msgbox(prompt, platform::vbYesNo + icon + platform::vbDefaultButton2, title) == platform::vbYes;
}

}  // namespace

// The range is cut to the list first, so the questions show the lines really meant. Each No ends
// it with nothing deleted: 50 lines ask once, 51 to 200 twice, 201 or more three times.
void CADfrmBarlst::deletearraylinesask(int32_t startline, int32_t endline) {
    if (startline < 1) startline = 1;
    if (endline > lastline()) endline = lastline();
    const std::string title = "Delete Lines " + app::strnumber(startline) + " thru" + app::strnumber(endline);
    if (!sure("Are you SURE", platform::vbQuestion, title)) return;
    const int32_t count = endline - startline + 1;
    const std::string lines = "You are about to Delete" + app::strnumber(count);
    if (count > 50) {
        app::soundalert();
        if (!sure(lines + " lines!" + twobreaks + "Are you SURE you are SURE", platform::vbCritical, title)) return;
    }
    if (count > 200) {
        app::soundalert();
        app::soundalert();
        if (!sure(lines + " lines!!!" + twobreaks + "Are you SURE you are SURE you are SURE", platform::vbCritical,
                  title))
            return;
    }
    // The callouts go first, while the line numbers still fit the list. A range left reversed by
    // the cutting is refused there.
    skipfailure([&] { deletearraylinesandcallouts(startline, endline); });
    // Reached even when the deletion failed, since skipfailure swallows the error.
    cursortoblockline(startline);
}

}  // namespace detailing
