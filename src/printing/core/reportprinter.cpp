/*
 * Prints a report text file line by line on a character grid. Both printers ask first if required,
 * show the dialog, read the whole file, keep the surface's settings, set up the page, start the
 * document, hand the lines to printlines and finish in enddocument. The dialog's inputs and
 * answers, such as copies and cancellation, travel through the shared printing state rather than
 * through arguments. The kept settings must be saved before printsetup changes the copies, and
 * enddocument puts them back.
 */
#include "printing/core/reportprinter.h"

#include <algorithm>
#include <vector>

#include "app/startup/files.h"
#include "app/startup/keyboard.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/recutrowbox.h"
#include "platform/printing/documentname.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"

namespace printing {

namespace {

using platform::skipfailure;

constexpr double rowtwips = 1440.0 / 6;
constexpr double portraitheight = 15840;   // letter, 11 inches
constexpr double landscapeheight = 12240;  // letter on its side, 8.5 inches

// Where a printer lays its lines.
struct Layout {
    double x0;          // start of every line, twips from the margin
    int16_t cells;      // columns
    float width;        // inches the columns span
    double overflow;    // a text below this ends the page
    double ruleright;   // right end of the rule boxes, tenths of an inch
};

// The file's lines, or none with the reason shown when it cannot be read.
bool readreport(const std::string& filename, const std::string& title, std::vector<std::string>& lines) {
    // The whole file is read before any printing starts, so a failure here leaves no half-printed
    // document.
    try {
        lines = platform::splitlines(app::retryfilestep([&] { return platform::readwholefile(filename); }));
        return true;
    } catch (const std::exception& e) {
        platform::msgbox("The report file " + filename + " cannot be printed." + "\r\n" + e.what(),
                         platform::vbExclamation, title);
        return false;
    }
}

// The printer dialog's inputs common to both printers.
void setdialoginputs(const std::string& dialogtitle, const std::string& fontline) {
    app::PrintingState& p = app::state().printing;
    skipfailure([&] { p.dialogprintername = printsurface().PrinterName(); });
    p.dialogshoworientation = false;
    // Cleared before the dialog opens, so that a value of true afterwards can only come from this
    // run.
    p.printcancelled = false;
    p.dialogportrait = false;
    p.dialogshowcopies = true;
    // Each dialog starts from one copy, whatever the last printout used.
    p.printcopies = 1;
    p.printtitle = dialogtitle;
    p.dialogshowfont = true;
    p.dialogfontline = fontline;
}

// Walks the lines with a row counter for the page and a pending flag for a page break that is due.
// The break is carried out only when a line with text arrives, so blank lines at the end of a
// report never open a page.
void printlines(const std::vector<std::string>& lines, const Layout& layout, bool ruleeveryline, bool ruled,
                int16_t firstrulerow, int16_t maxpages) {
    platform::Printer& surface = printsurface();
    int32_t pagebreaks = 0;
    int32_t row = 0;
    bool pending = false;
    for (const std::string& raw : lines) {
        // Skipped before the row is counted, so such a line leaves no gap.
        if (raw.find("~~LLLC") != std::string::npos) continue;
        const bool formfeed = raw.find('\f') != std::string::npos;
        // The form feed is taken out before the blank test, so a line holding nothing else counts
        // as blank.
        const std::string line = formfeed ? app::replacetext(raw, "\f", "") : raw;
        const bool hastext = !app::isblank(line);
        if (hastext && pending) {
            pending = false;
            // Tested before the new page is made: with maxpages = 3 two breaks pass and the third
            // ends the printing. A maxpages of 1 or less gives one page.
            if (++pagebreaks >= maxpages) break;
            skipfailure([&] {
                surface.NewPage();
                surface.setCurrentX(0);
                // Without this the limit test below could still see the position from the foot of
                // the old page and ask for another break at once.
                surface.setCurrentY(0);
            });
            row = 0;
        }
        // The position is the one left by the text before, so the current line still prints on
        // this page and only the next line with text moves on.
        if (surface.CurrentY() > layout.overflow || formfeed) pending = true;
        ++row;
        // Rows are counted from two above the first line: row 1 becomes 3 and prints at 3 * 240 =
        // 720 twips, half an inch down.
        const int32_t printrow = row + 2;
        if (hastext) {
            int32_t y = static_cast<int32_t>(printrow * rowtwips);
            skipfailure([&] {
                surface.setCurrentX(layout.x0);
                surface.setCurrentY(y);
                printtextfixedpitch(app::rtrimnulls(line), static_cast<int32_t>(layout.x0), y, layout.cells,
                                    layout.width);
            });
        }
        // firstrulerow is compared with the shifted row, so 3 means the first line of a page.
        // Without ruleeveryline the boxes fall on 4, 6, 8 and so on.
        if (ruled && ((ruleeveryline && hastext) || (!ruleeveryline && printrow % 2 == 0)) &&
            printrow >= firstrulerow) {
            // Blank lines go on counting rows without a page break, so the row is capped before
            // narrowing; a plain cast could turn a very large one negative.
            int16_t boxrow = static_cast<int16_t>(std::min<int32_t>(printrow, INT16_MAX));
            double left = 0, right = layout.ruleright;
            skipfailure([&] { datafiles::printrowline(ruleeveryline, boxrow, left, right, false); });
        }
    }
}

// Ends the document, shows it when previewing, and puts the kept settings back.
void enddocument(bool leaveopen) {
    if (!leaveopen) {
        // The document is ended before the preview appears, and the modal Show holds the restore
        // below back until the screen is closed.
        skipfailure([] { printsurface().EndDoc(); });
        if (app::state().settings.printpreview) skipfailure([] { fvsp().Show(platform::vbModal); });
    }
    keepprintsettings(false);
}

}  // namespace

void printreportfile(bool ruleeveryline, int16_t ruled, int16_t firstrulerow, const std::string& filename,
                     const std::string& title, int16_t maxpages) {
    printtextfile(ruleeveryline, ruled, firstrulerow, true, filename, title, maxpages, false);
}

void printtextfile(bool ruleeveryline, int16_t ruled, int16_t firstrulerow, bool askfirst,
                   const std::string& filename, const std::string& title, int16_t maxpages, bool leaveopen) {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& settings = app::state().settings;
    if (p.printcopies == 0) p.printcopies = 1;
    if (askfirst) {
        if (!app::askcontinue(title)) {
            p.printcancelled = true;
            return;
        }
        setdialoginputs("Portrait Printout", dialogfontlinefor(settings.barlistfontname, settings.barlistfontsize));
        showprinterdialog();
        if (p.printcancelled) return;
    }
    std::vector<std::string> lines;
    if (!readreport(filename, title, lines)) return;
    if (askfirst) {
        // Kept before printsetup, because the copies it changes are among the settings put back at
        // the end.
        keepprintsettings(true);
        skipfailure([&] { printsetup(p.printcopies); });
    }

    platform::Printer& surface = printsurface();
    skipfailure([&] { surface.setOrientation(platform::orientPortrait); });
    skipfailure([&] { surface.setMarginTop(0); });
    skipfailure([&] { surface.setMarginRight(0); });
    skipfailure([&] { surface.setMarginBottom(0); });
    skipfailure([&] { surface.setMarginLeft(360); });
    applydeviceoption();
    // A blank name (settings not read) keeps the surface's font.
    if (!app::isblank(settings.barlistfontname))
        skipfailure([&] { surface.setFontName(app::trimnulls(settings.barlistfontname)); });
    skipfailure([&] { surface.setFontSize(settings.barlistfontsize); });
    setletterpaper();
    skipfailure([&] { surface.setPreview(settings.printpreview); });
    skipfailure([&] { surface.StartDoc(); });
    // A report may cover many jobs: its own title names it.
    platform::setdocumentname(app::trimnulls(title));

    // The limit of 13608 twips lies between shifted rows 56 (13440) and 57 (13680).
    printlines(lines, Layout{0, 80, 8.0f, 13608, 78}, ruleeveryline, ruled != 0, firstrulerow, maxpages);
    enddocument(leaveopen);
}

void printjobreport(const std::string& filename, const std::string& title, int16_t maxpages, int16_t columns,
                    float fontsize, bool portrait, float widthinches, bool ruled, int16_t firstrulerow,
                    bool ruleeveryline) {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& settings = app::state().settings;
    if (p.printcopies == 0) p.printcopies = 1;
    if (!app::askcontinue(title)) return;
    // A size of 0 stands for the default; the same value is used for the dialog's font line and
    // for the printing.
    const float size = fontsize == 0 ? 9.75f : fontsize;
    platform::Printer& surface = printsurface();
    surface.setFontSize(size);
    // The size becomes a double by way of its text, because widening a float directly shows its
    // rounding: 8.1f would turn into 8.1000003815.
    setdialoginputs(portrait ? "Portrait Printout" : "Landscape Printout",
                    dialogfontlinefor(surface.FontName(), app::val(app::singletext(size))));
    showprinterdialog();
    if (p.printcancelled) return;
    std::vector<std::string> lines;
    if (!readreport(filename, title, lines)) return;
    keepprintsettings(true);
    printsetup(p.printcopies);

    const double margin = portrait ? 0 : 288;
    surface.setOrientation(portrait ? platform::orientPortrait : platform::orientLandscape);
    surface.setMarginTop(0);
    surface.setMarginRight(0);
    surface.setMarginBottom(0);
    surface.setMarginLeft(margin);
    applydeviceoption();
    surface.setFontSize(size);
    setletterpaper();
    surface.setPreview(settings.printpreview);
    surface.StartDoc();
    platform::setdocumentname(app::trimnulls(title));

    // A landscape page ends as far above its bottom as a portrait one does;
    // the portrait limit would run its last lines off the paper.
    const double overflow = portrait ? 13680 : 13680 - (portraitheight - landscapeheight);
    // The landscape limit works out at 13680 - 3600 = 10080 twips, 7 inches or 42 rows down,
    // against 9.5 inches or 57 rows in portrait.
    printlines(lines, Layout{margin, columns, widthinches, overflow, 103}, ruleeveryline, ruled, firstrulerow,
               maxpages);
    enddocument(false);
}

}  // namespace printing
