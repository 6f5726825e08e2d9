#pragma once
// The preferences editor screen: the lines of a preferences file (the 800
// settings lines, or the 400 CAD preference lines) in a two-column grid
// (prompt, value), searched, printed and edited. Opening re-reads the
// file; every close writes the values back, saves the file and applies
// the settings to the running program, so there is no leaving without
// saving. Only the value column is saved: a value keeps up to 60
// characters (columns 41 to 100 of its line, replaced whole), and a typed
// yes or no is stored as "Y" or "N".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"

namespace datafiles {

// What one preferences editor has of its own; the rest is shared.
struct Preferenceseditor {
    std::string formname;
    std::string designcaption;  // until the screen opens
    std::string caption;
    std::string promptheader, inputheader;
    std::string printheading;   // 19 characters, above a line of asterisks
    int32_t linecount = 0;
    bool exitbutton = false;    // an "Esc to Exit" button below the grid
    // The lines, index n line n (widened to linecount + 1 entries of 100
    // blanks when shorter); the file written, the file read when the
    // screen opens, and the settings taken again after a save.
    std::function<std::vector<std::string>&()> lines;
    std::function<void()> save;
    std::function<void()> reload;
    std::function<void()> refresh;
};

class frmGetparms : public platform::Form {
public:
    frmGetparms();
    explicit frmGetparms(Preferenceseditor editor);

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

protected:
    Preferenceseditor editor_;

private:
    // Searches lines first..last; false when the user cancelled.
    bool searchlines(int32_t first, int32_t last);
    std::vector<std::string>& editorlines();

    // The grid holds the settings lines; until then there is nothing to
    // write back (a screen that failed to open must not blank the file).
    bool gridfilled_ = false;
};

// Opens the settings editor modally; each opening is a fresh screen.
void showsettingseditor();

// Writes the printout of the editor's lines first to last into the report
// file (app::state().settings.reportfile), replacing it: a heading block,
// 50 lines a page with the heading again after a form feed, a closing
// line of asterisks.
void writepreferencesprintout(const Preferenceseditor& editor, int32_t first, int32_t last);
// The same for the settings lines.
void writesettingsprintout(int32_t first, int32_t last);

}  // namespace datafiles
