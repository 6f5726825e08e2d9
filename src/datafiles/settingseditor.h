#pragma once
// The settings editor screen: the 800 settings lines in a two-column grid
// (prompt, value), searched, printed and edited. Opening re-reads the
// settings file; every close writes the values back, saves the file and
// applies the settings to the running program, so there is no leaving
// without saving. Only the value column is saved: a value keeps up to 60
// characters (columns 41 to 100 of its line), and a typed yes or no is
// stored as "Y" or "N".
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace datafiles {

class frmGetparms : public platform::Form {
public:
    frmGetparms();

    platform::Grid vaSpread1{*this, "vaSpread1"};
    platform::CommandButton cmdFind{*this, "cmdFind"};
    platform::CommandButton cmdPrintfile{*this, "cmdPrintfile"};
    platform::CommandButton cmdExit{*this, "cmdExit"};

    // The search under way, and the last one, offered by the next search.
    std::string searchtext;
    std::string previoussearchtext;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

    void setupgrid();
    void Saveandrefresh();
    void cmdFind_Click();
    void cmdPrintfile_Click();
    void cmdExit_Click();

private:
    // Searches lines first..last; false when the user cancelled.
    bool searchlines(int32_t first, int32_t last);

    // The grid holds the settings lines; until then there is nothing to
    // write back (a screen that failed to open must not blank the file).
    bool gridfilled_ = false;
};

// Opens the settings editor modally; each opening is a fresh screen.
void showsettingseditor();

// Writes the printout of settings lines first to last into the report
// file (app::state().settings.reportfile), replacing it: a heading block,
// 50 lines a page with the heading again after a form feed, a closing
// line of asterisks.
void writesettingsprintout(int32_t first, int32_t last);

}  // namespace datafiles
