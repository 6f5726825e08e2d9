/*
 * Reads a whole report file, then walks its lines once, placing text by row number and opening a
 * new page only when there is more text to put on it. The page break is held in a flag between
 * lines, so a form feed or blank lines at the end of a file give no empty page.
 */
#include "printing/reportprinter.h"

#include "app/files.h"
#include "app/keyboard.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/error.h"
#include "platform/filesystem.h"
#include "platform/printer.h"
#include "platform/textcodec.h"
#include "platform/ui.h"
#include "printing/fvsp.h"

namespace printing {

namespace {

constexpr double leftmargin = 360;        // a quarter inch
constexpr double rowheight = 1440.0 / 6;  // six rows to the inch
constexpr double overflowlimit = 13608;   // 9.45 inches down the page

}  // namespace

void printreportfile(bool ruleeveryline, int16_t ruled, int16_t firstrulerow, const std::string& filename,
                     const std::string& title, int16_t maxpages) {
    printtextfile(ruleeveryline, ruled, firstrulerow, true, filename, title, maxpages, false);
}

// Rule boxes (ruleeveryline, ruled, firstrulerow) are drawn by the row
// ruling of the printing layer, which this printer does not draw yet.
void printtextfile([[maybe_unused]] bool ruleeveryline, [[maybe_unused]] int16_t ruled,
                   [[maybe_unused]] int16_t firstrulerow, bool askfirst, const std::string& filename,
                   const std::string& title, int16_t maxpages, bool leaveopen) {
    if (askfirst && !app::askcontinue(title)) return;

    std::string bytes;
    // Read before StartDoc, so an unreadable file leaves no document begun.
    try {
        bytes = app::retryfilestep([&] { return platform::readwholefile(filename); });
    } catch (const platform::Error&) {
        platform::msgbox("The report file " + filename + " cannot be read.", platform::vbExclamation, title);
        return;
    }

    const app::SettingsState& settings = app::state().settings;
    platform::Printer& printer = printsurface();
    printer.StartDoc();
    printer.setFontName(app::isblank(settings.barlistfontname) ? "Courier" : app::trimnulls(settings.barlistfontname));
    printer.setFontSize(settings.barlistfontsize > 0 ? settings.barlistfontsize : 9.75);

    int32_t pagebreaks = 0;
    int32_t row = 0;
    bool pending = false;
    for (const std::string& raw : platform::splitlines(bytes)) {
        // Such a line takes no row, and a form feed in it is ignored too.
        if (raw.find("~~LLLC") != std::string::npos) continue;
        const bool formfeed = raw.find('\f') != std::string::npos;
        const std::string line = app::rtrimnulls(app::replacetext(raw, "\f", ""));
        const bool hastext = !app::isblank(line);
        if (hastext && pending) {
            pending = false;
            // With maxpages 3 the third break stops the printing after three pages. The first page
            // is printed even with 0.
            if (++pagebreaks >= maxpages) break;
            printer.NewPage();
            row = 0;
        }
        // Tested before this line is printed, so the line itself still goes on the current page.
        // In solid text, row 54 leaves CurrentY at 57 * 240 = 13680, above 13608; row 55 is then
        // the last of the page.
        if (printer.CurrentY() > overflowlimit || formfeed) pending = true;
        ++row;
        if (hastext) {
            printer.setCurrentX(leftmargin);
            // Row 1 lands at 3 * 240 = 720, half an inch. Blank lines raise the row but leave
            // CurrentY where the last text put it.
            printer.setCurrentY((row + 2) * rowheight);
            printer.Text(line);
            // As a printed line leaves it: at the next row.
            printer.setCurrentY((row + 3) * rowheight);
        }
    }
    // Also reached after the page limit; with leaveopen the caller has to end the document.
    if (!leaveopen) printer.EndDoc();
}

}  // namespace printing
