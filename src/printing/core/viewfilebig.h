#pragma once
// The grid viewer frmViewfilebig: a text file, as a rule the report file a
// report has just written, one line a row in a read-only grid of one, two
// or three columns, shown modally. Its callers set the program-wide view
// settings (app::state().printing.view...) first; the viewer only reads
// them, so what a caller leaves set stays for the next use. With the
// Enter-key flag an Exit button holds the focus, and with the third flag a
// Print Screen button prints the window.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"

namespace printing {

class frmViewfilebig : public platform::Form {
public:
    frmViewfilebig();

    platform::Grid zgrid{*this, "zgrid"};
    platform::CommandButton cmdExit{*this, "cmdExit"};
    platform::CommandButton cmdPrintscreen{*this, "cmdPrintscreen"};

    void Form_Load() override;
    void Form_Activate() override;

    // Reads the file into the grid: a missing file gives the "file missing"
    // message and leaves the grid as designed, a file that cannot be read a
    // message naming it and why.
    void Gridpopulate();
    // Shapes the grid for that many rows: Courier 10, no heading row, every
    // cell locked, the columns and their widths by the view settings.
    void setupgrid(int32_t rows);
    void cmdExit_Click();
    void cmdPrintscreen_Click();
    void zgrid_Click();
};

// Shows a fresh grid viewer modally; returns when the user has closed it.
void showviewfilebig();
// Writes a finished report whole into the report file and shows it in the
// grid viewer under the title, column 1 that many characters wide (0: no
// split). A report file that cannot be written is said so under the title,
// and nothing (least of all the file's old text) is shown.
void showreport(const std::string& report, const std::string& title, int16_t width1);

}  // namespace printing
