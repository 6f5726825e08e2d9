// The notes under the portrait weight summary: the longest bar, the widest
// bent bar and any non-standard bend type, the release notes and the
// received-by block.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/barlistextremes.h"
#include "bending/catalogue/bendtypes.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"
#include "printing/landscape/receivedby.h"

namespace printing {

namespace {

void noteat(std::string text, int16_t row) {
    int16_t left = 0;
    printxybarlist(text, 1, row, left);
}

// A text of several lines (CR LF between them): the page model draws one
// line a text, so each goes on its own line, a font's height apart.
void printblocklines(const std::string& block, double row) {
    const double step = std::max(1.0, barlistfontsize() * 1.2 / 9);  // a print row is 9 points
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = block.find("\r\n", from);
        std::string line = block.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!line.empty()) {
            int16_t left = 0;
            printxybarlist(line, 1, row, left);
        }
        if (end == std::string::npos) break;
        from = end + 2;
        row += step;
    }
}

}  // namespace

bool hasnonstandardbendtype(const std::vector<datafiles::Barline>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string type = app::trimnulls(lines[i].typ.raw());
        if (!app::isblank(type) && !bending::bendtypeindex(type)) return true;
    }
    return false;
}

void Barlistprintout::closingnotes(int16_t& r) {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    const bool softmetricjob = s.core.lengthmetric && s.core.sizesoftmetric;
    const std::string jobfield = job.Jobnumber.raw();
    r = static_cast<int16_t>(r + 3);
    noteat(s.settings.opt144 && p.convertlengths && softmetricjob
               ? bending::longbarcheck(lines, true, true, jobfield, true)
               : bending::longestbar(lines, jobfield, true),
           static_cast<int16_t>(r + p.toprows));

    r = static_cast<int16_t>(r + 2);
    // Read without a copy of the list: the printed types stay as they are.
    std::string widest = bending::widestbentbar(std::as_const(lines), p.convertlengths && s.core.lengthmetric);
    if (hasnonstandardbendtype(lines)) {
        if (!app::isblank(widest)) widest += std::string(7, ' ');
        widest += "Note: Barlist Includes Non-standard Bend Type(s)";
    }
    noteat(widest, static_cast<int16_t>(r + p.toprows));

    r = static_cast<int16_t>(r + 2);
    for (std::size_t i = 1; i < releasenotes.size() && i <= 10; ++i) {
        if (app::isblank(releasenotes[i])) continue;
        r = static_cast<int16_t>(r + 1);
        noteat(app::trimnulls(releasenotes[i]), static_cast<int16_t>(r + p.toprows));
    }

    if (s.settings.opt071 || s.settings.opt509) {
        r = static_cast<int16_t>(r + 3);
        int32_t count = 0;
        printblocklines(receivedbyblock(count), r + p.toprows);
    }
}

}  // namespace printing
