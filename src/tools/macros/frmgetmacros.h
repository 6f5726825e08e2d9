#pragma once
// The macro formula editor: the files of the data drive's MACROS folder
// (one per job, named by its job number, and DEFAULT for every other job),
// one at a time in a grid beside a locked column of instructions. The file
// edited is always the one the program-wide macro table holds, and every
// save reloads it there, so after closing the table holds the last file
// edited. Switching, creating and printing save the current file first;
// closing saves it too.
//
// The screen reads lengths as imperial while it is open and gives both
// length flags back as they were when it closes.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"
#include "platform/forms/listcontrols.h"

namespace tools {

// Rows of the grid: one per macro line.
constexpr int macrogridrows = 900;

// The instruction of grid row r (1 to 900), cut to 40 characters and
// without trailing blanks; "" for rows without one.
std::string macroinstruction(int row);
// The printout of macro lines 1 to macrolist() of the table, for the file
// named: pages of 50 lines, each with its heading, the next page after a
// line holding a form feed, a row of stars at the end.
std::string macroprintout(const std::string& filename);
// The copy source answered for a new file names a plain file of the
// MACROS folder: no folder part, no wildcard, no "..".
bool plainmacroname(const std::string& name);

class frmGetmacros : public platform::Form {
public:
    frmGetmacros();

    platform::FileListBox File1{*this, "File1"};
    platform::Grid vaSpread1{*this, "vaSpread1"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    platform::CommandButton cmdCreateandeditnewmacroformulasfile{*this, "cmdCreateandeditnewmacroformulasfile"};
    platform::CommandButton cmdDeleteafile{*this, "cmdDeleteafile"};
    platform::CommandButton cmdPrintmacroformuals{*this, "cmdPrintmacroformuals"};

    // Screen state.
    std::string editfilename;
    std::string macrospath;
    bool printbusy = false;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

    void setupgrid();
    void datatogrid();
    void gridtodata();
    void savetofile();
    void newfile();
    void createnewfile(std::string& name);
    std::string zcelltext(int16_t row, int16_t col);
    void vaspread1formatcell(int col, int row, const std::string& text);

    void File1_Click();
    void vaSpread1_Change(int col, int row);
    void cmdCreateandeditnewmacroformulasfile_Click();
    void cmdDeleteafile_Click();
    void cmdPrintmacroformuals_Click();

private:
    // The path of a file of the folder.
    std::string macropath(const std::string& name) const;
    // A typed file name: upper-cased, trimmed, cleaned, at most 8 characters.
    static std::string typedname(const std::string& answer);
    void focusgrid();

    bool savedimperial_ = false;
    bool savedmetric_ = false;
    // The file shown could not be read: saving would write blanks over it.
    bool unreadable_ = false;
};

}  // namespace tools
