// The piece-mark tags printed in place of a portrait list: one page for
// each line whose note begins "PM,", with four copies of its tag. A note
// "PM,12-B5,3" gives the count 12, the mark B5 and the number 3; the
// release number is split after its third character.
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/tagdimtext.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

bool istagline(const datafiles::Barline& line) {
    return app::uppercase(app::trimnulls(line.comment.raw())).starts_with("PM,");
}

// Tag rows are eighths of an inch; the print call takes tenths.
double tagvertical(double row) { return row * 10 / 8; }

}  // namespace

void Detailinglistprintout::printtagpages() {
    const app::SettingsState& v = app::state().settings;
    std::size_t lasttag = 0;
    for (std::size_t i = printlines.size(); i-- > 1;)
        if (istagline(printlines[i])) {
            lasttag = i;
            break;
        }

    const std::string prefix = bending::striptrailingunderscores(app::trimnulls(app::leftchars(releasenumbertext, 3)));
    const std::string rest =
        releasenumbertext.size() > 3 ? app::trimnulls(releasenumbertext.substr(3)) : std::string();
    const double offset = -8 * v.opt318;

    for (std::size_t i = 1; i < printlines.size(); ++i) {
        const datafiles::Barline& line = printlines[i];
        if (!istagline(line)) continue;
        const std::string note = app::trimnulls(line.comment.raw());
        std::string tagmark = tools::textafterdash(line);
        const std::string tagcount = bending::digitsbeforedash(note);
        // Each tag has its own number or none; it never takes the one
        // before it.
        std::string tagnumber;
        std::string after = note.size() > 3 ? note.substr(3) : "";
        const std::size_t dash = after.find('-');
        after = dash != std::string::npos && dash >= 1 ? after.substr(dash + 1) : "";
        const std::size_t comma = after.find(',');
        if (comma != std::string::npos && comma >= 1) {
            const std::string number = app::trimnulls(after.substr(comma + 1));
            if (number.find_first_of("0123456789") != std::string::npos)
                tagnumber = app::trimnulls(app::numbertext(app::roundhalfeven(app::val(number))));
            tagmark = after.substr(0, comma);
        }
        const std::string accdesc = app::trimnulls(line.accdesc.raw());

        for (int k = 1; k <= 4; ++k) {
            const double upper = (k - 1) * 10 + 1 + offset, lower = (k - 1) * 10 + 4 + offset;
            printtextatfont(tagcount, 3, tagvertical(upper), 13, 0);
            printtextatfont(prefix, 16, tagvertical(upper), 13, 0);
            printtextatfont(tagnumber, 28, tagvertical(upper), 13, 0);
            printtextatfont(tagmark, 3, tagvertical(lower), 13, 0);
            printtextatfont(rest, 16, tagvertical(lower), 13, 0);
            printtextatfont(accdesc, 28, tagvertical(lower), 13, 0);
        }
        if (i != lasttag) printsurface().NewPage();
    }
}

}  // namespace printing
