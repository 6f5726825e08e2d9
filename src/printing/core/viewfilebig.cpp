/*
 * Shows a text file in a locked grid, one line to a row, cut at fixed character positions into as
 * many as three columns. The title, file name, cut positions and flags come from the shared
 * printing state, and showreport fills in some of them for its callers. Loading places the window
 * and fills the grid, which can change the window's height, and activation then places the buttons
 * against the resulting size. Many steps have a skipfailure of their own, so that one failing
 * setting is kept apart from the next.
 */
#include "printing/core/viewfilebig.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "tools/screens/printscreen.h"

namespace printing {

namespace {

using platform::skipfailure;

int twips(double value) { return static_cast<int>(std::lround(value)); }

// Characters from position first (from 1) on, at most count of them; empty
// beyond the end of the text.
std::string midchars(const std::string& text, int32_t first, int32_t count = INT32_MAX) {
    // substr throws when the start lies beyond the end, so short lines are caught here first.
    // Position 3 of "abc" gives "c" and position 4 gives an empty text; a count that runs past the
    // end is cut by substr itself.
    if (first < 1 || count <= 0 || static_cast<std::size_t>(first) > text.size()) return "";
    return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

}  // namespace

frmViewfilebig::frmViewfilebig() : Form("frmViewfilebig") {
    setCaption("View File - Click on X to Exit");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 12015 + 2 * framewidth(), 8535 + titleheight() + framewidth());
    zgrid.setFontName("Swis721 Lt BT");
    zgrid.setFontSize(8.25);
    zgrid.Move(240, 120, 11535, 8295);
    cmdExit.setCaption("cmdExit");
    cmdExit.Move(3480, 2640, 1215, 495);
    cmdPrintscreen.setCaption("Print Screen");
    cmdPrintscreen.Move(3480, 3480, 1215, 495);

    // The caption is read now, so messages from these handlers carry the design caption and not
    // the title that Form_Load sets later.
    cmdExit.onClick = platform::guardedhandler([this] { cmdExit_Click(); }, caption());
    cmdPrintscreen.onClick = platform::guardedhandler([this] { cmdPrintscreen_Click(); }, caption());
    zgrid.onClick = [this](int, int) { skipfailure([this] { zgrid_Click(); }); };
}

void frmViewfilebig::Form_Load() {
    const app::PrintingState& v = app::state().printing;
    platform::UserInterface& ui = platform::ui();
    skipfailure([&] {
        setCaption(v.viewtitle + (v.viewflag2 ? "  --  View File, then Press ENTER KEY to Exit"
                                              : "  --  View File, then Click on X to Exit"));
    });
    // The second view value is the left edge and the first is the top. The window starts at full
    // screen size, and the next step narrows it only for a width above 0 and no wider than the
    // screen.
    skipfailure([&] { Move(twips(v.viewvalue2), twips(v.viewvalue1), ui.screenwidth(), ui.screenheight()); });
    skipfailure([&] {
        if (v.viewvalue3 > 0 && v.viewvalue3 <= ui.screenwidth()) setWidth(twips(v.viewvalue3));
    });
    skipfailure([&] { Gridpopulate(); });
    // This must come after the grid is filled, because setupgrid may widen the grid. A window more
    // than twice as wide as its grid shrinks to 1.3 times the grid: for a grid of 10000, a window
    // of 24000 becomes 13000.
    skipfailure([&] {
        if (width() / 2.0 > zgrid.width()) setWidth(twips(zgrid.width() * 1.3));
    });
}

void frmViewfilebig::Gridpopulate() {
    const app::PrintingState& v = app::state().printing;
    if (!app::fileexists(v.viewfilename)) {
        platform::msgbox("file missing", platform::vbOKOnly);
        return;
    }
    std::vector<std::string> lines;
    try {
        lines = platform::splitlines(app::retryfilestep([&] { return platform::readwholefile(v.viewfilename); }));
    } catch (const std::exception& e) {
        platform::msgbox("The file " + v.viewfilename + " cannot be shown." + "\r\n" + e.what(),
                         platform::vbExclamation, v.viewtitle);
        return;
    }
    // A form feed starts a printed page; on screen it shows nothing.
    for (std::string& line : lines) line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
    // Taking out form feeds removes no line, so a line that held nothing else still counts and
    // shows as an empty row.
    const auto n = static_cast<int32_t>(lines.size());
    // 1.98 tenths of an inch a line and 6.5 tenths besides.
    if (v.viewflag1) setHeight(twips((n * 1.98 + 6.5) * 144));
    // The grid takes its height from the window, so any change of window height has to come first.
    // For 50 lines the fitted height is (99 + 6.5) * 144 = 15192 twips, and the grid gets 14472.
    setupgrid(n);

    const int32_t w1 = v.viewwidth1, w2 = v.viewwidth2;
    // Redrawing is held back during the fill and must be switched on again after the loop for the
    // rows to appear.
    zgrid.setReDraw(false);
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        if (w1 <= 0) {
            zgrid.SetText(1, i, line);
            continue;
        }
        zgrid.SetText(1, i, app::leftchars(line, w1));
        if (w2 <= 0) {
            zgrid.SetText(2, i, midchars(line, w1 + 1));
        } else {
            // Both settings are positions counted from the start of the line, not column widths.
            // With 10 and 30, column 1 takes characters 1 to 10, column 2 takes 11 to 30 and
            // column 3 the rest.
            zgrid.SetText(2, i, midchars(line, w1 + 1, w2 - w1));
            zgrid.SetText(3, i, midchars(line, w2 + 1));
        }
    }
    zgrid.setReDraw(true);
}

void frmViewfilebig::setupgrid(int32_t rows) {
    const app::PrintingState& v = app::state().printing;
    skipfailure([&] {
        if (v.viewwidth1 != 0 || v.viewcolwidth > 80) {
            // 0.02 inch in from the window's left; 0.85 or 0.15 inch narrower.
            zgrid.setLeft(twips(left() + 28.8));
            zgrid.setWidth(width() - (v.viewcolwidth >= 1 ? 1224 : 216));
        }
    });
    skipfailure([&] { zgrid.setHeight(height() - 720); });
    skipfailure([&] {
        zgrid.setFontName("Courier");
        zgrid.setFontSize(10);
        zgrid.setFontBold(false);
    });
    skipfailure([&] { zgrid.setScrollBars(platform::ScrollBarsBoth); });
    int columns = 1;
    if (v.viewwidth1 != 0) columns = 2;
    if (v.viewwidth2 != 0) columns = 3;
    skipfailure([&] { zgrid.setMaxCols(columns); });
    skipfailure([&] { zgrid.setMaxRows(rows); });
    skipfailure([&] { zgrid.setDisplayColHeaders(false); });
    skipfailure([&] {
        // Row and column -1 stand for all rows and columns, so a single lock covers the whole
        // grid. The column count and row count are set before this.
        zgrid.setRow(-1);
        zgrid.setCol(-1);
        zgrid.setLock(true);
    });
    // Sets the width of one column and the longest text its cells take; row -1 applies the length
    // to the whole column.
    auto setcolumn = [&](int col, double width, int maxlength) {
        skipfailure([&] { zgrid.setColWidth(col, width); });
        skipfailure([&] {
            zgrid.setCol(col);
            zgrid.setRow(-1);
            zgrid.setTypeMaxEditLen(maxlength);
        });
    };
    // Each column first gets the general width, and the cut positions then override it where they
    // are set. Cuts at 10 and 30 give widths 10, 20 and 80. Without cuts, a general width of 100
    // allows texts of 98 characters, and no general width gives 81 and 80.
    for (int i = 1; i <= columns; ++i) {
        if (v.viewcolwidth >= 1) setcolumn(i, v.viewcolwidth, v.viewcolwidth - 2);
        else setcolumn(i, 81, 80);
        if (i == 1 && v.viewwidth1 != 0) setcolumn(1, v.viewwidth1, v.viewwidth1);
        if (v.viewwidth2 != 0) {
            if (i == 2) setcolumn(2, v.viewwidth2 - v.viewwidth1, v.viewwidth2 - v.viewwidth1);
            if (i == 3) setcolumn(3, 80, 80);
        }
    }
}

void frmViewfilebig::Form_Activate() {
    const app::PrintingState& v = app::state().printing;
    skipfailure([&] { cmdExit.setVisible(v.viewflag2); });
    skipfailure([&] { cmdPrintscreen.setVisible(v.viewflag3); });
    // The button is moved and given the focus only when it is showing, since a hidden control
    // cannot take the focus.
    if (cmdExit.visible()) {
        skipfailure([&] { cmdExit.setCaption("Press Enter"); });
        skipfailure([&] { cmdExit.Move(width() - cmdExit.width() - 360, 0); });
        skipfailure([&] { cmdExit.SetFocus(); });
    }
    if (cmdPrintscreen.visible()) {
        skipfailure([&] { cmdPrintscreen.setCaption("Print Screen"); });
        skipfailure([&] {
            // The place is reckoned from the Exit button's height even when that button is hidden:
            // 495 + 360 puts this one 855 twips down.
            cmdPrintscreen.Move(width() - cmdPrintscreen.width() - 360, cmdExit.height() + 360);
        });
    }
}

void frmViewfilebig::cmdExit_Click() { Unload(); }

void frmViewfilebig::cmdPrintscreen_Click() { tools::printscreen(); }

void frmViewfilebig::zgrid_Click() {
    // A click in the grid can take the focus from the button, so the caption stops naming the
    // Enter key until the form is next activated.
    if (cmdExit.visible()) cmdExit.setCaption("EXIT");
}

void showviewfilebig() {
    // This is a reference to the slot in the program state, so the open viewer can be reached
    // there; the reset after the modal Show gives it up.
    auto& viewer = app::state().printing.viewfilebig;
    viewer = std::make_shared<frmViewfilebig>();
    viewer->Show(platform::vbModal);
    viewer.reset();
}

void showreport(const std::string& report, const std::string& title, int16_t width1) {
    try {
        // Writing comes before any view setting is touched, so a failed write leaves the settings
        // of the previous showing unchanged.
        app::writereportfile(report);
    } catch (const std::exception& e) {
        platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, title);
        return;
    }
    app::PrintingState& v = app::state().printing;
    v.viewtitle = title;
    v.viewfilename = app::state().settings.reportfile;
    v.viewwidth1 = width1;
    // Cleared because a second cut left by an earlier caller would add a third column. The flags,
    // window position and general column width are not set here and keep whatever they held.
    v.viewwidth2 = 0;
    showviewfilebig();
}

}  // namespace printing
