// The page titles of the bending details, the label list and the varying
// straight bars list, printed in place of the placing list's page header.
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

// Italic is switched on after the text is out, so it does not shape this title. The callers follow
// their titles with printsymbolset before they print anything else.
void printtitle(const std::string& text, double column, double row, float size) {
    titlefont(size);
    printtextcentered(text, column, row, size, 0);
    platform::skipfailure([] { printsurface().setFontItalic(true); });
}

}  // namespace

void Detailinglistprintout::printbendingdetailstitle() {
    app::PrintingState& p = app::state().printing;
    logocolumn = 0;
    headercolumn = 45;
    headerwidth = 105;
    // The first page, number 0, gets the title in any case. Later pages without a heading start
    // their content at row 0. The header position is set before this test, so it holds on those
    // pages too.
    if (!headingeverypage && p.dlpagenumber != 0) {
        p.dlrow = 0;
        return;
    }
    printtitle("BENDING DETAILS", p.dlrightcolumn / 2, 1, 22);
    printsymbolset();
    dlrowboxextra(1, 0, p.dlrightcolumn, 288);
}

void Detailinglistprintout::printlabellisttitle() {
    app::PrintingState& p = app::state().printing;
    const bool small = app::state().settings.opt161;
    if (!headingeverypage && p.dlpagenumber != 0) {
        p.dlrow = 0;
        return;
    }
    const double indent = p.dllabelindent;
    const double width = headerwidth;
    // Centres the title between the indent and the header width, halving in whole columns: width
    // 105 and indent 5 give 100 / 2 = 50, so column 55.
    const double column = indent + static_cast<double>(app::clng(width - indent) / 2);
    printtitle(labeltitle, column, small && indent <= 0 ? 2 : 1, small ? 15 : 22);
    printsymbolset();
    if (!app::isblank(releaseheading)) {
        int16_t right = -1;
        dlprintxy(releaseheading, width - indent - 1, 2, right);
    }
    // Without a title no box is drawn, though the release heading above has already been printed.
    if (app::isblank(labeltitle)) return;
    if (small)
        dlrowboxclosed(2, 0, p.dlrightcolumn);
    else
        dlrowboxextra(1, 0, p.dlrightcolumn, 288);
}

void Detailinglistprintout::printvarystraighttitle() {
    // The titles stand at one, three and five sixths of the width, the middles of three equal
    // parts, moved left by 0.75 for each k. A width of 120 gives columns 19.25, 57.75 and 96.25.
    for (int32_t k = 1; k <= 5; k += 2)
        printtitle("VARY STR BARS", static_cast<double>((k * headerwidth) / 6) - 0.75 * k, 2, 15);
    printsymbolset();
    for (int32_t j = 1; j <= 3; ++j) {
        const double x = static_cast<double>((j * headerwidth) / 6 - 3);
        dlrowboxclosed(2, x, x + 23);
    }
}

}  // namespace printing
