#pragma once
// The materials screen: the program-wide material table (1500 lines of
// MATERIAL.TXT) edited in place, 25 lines a page, paged by keys only. The
// grid column number is the column code of a Materialrecord field; every
// changed cell is checked and stored at once, and the table is written back
// only when it differs from the copy taken when the screen opened. A marker
// file on the station locks most columns behind a password. Its buttons
// import and merge another material file, copy the file to and from a
// removable drive and print the table.
//
// Files by topic: frmmaterial.cpp (screen, grid, paging, keys, lock),
// materialentry.cpp (cell checks, line operations, saving),
// materialimport.cpp (import and merge), materialcopies.cpp (drive copies
// and the printout).
#include <cstdint>
#include <string>
#include <vector>

#include "app/units/materialrecord.h"
#include "platform/files/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"

namespace jobs {

// The marker file whose first line is the column-lock password.
extern const char* const materiallockfile;
// The last column code of the material grid.
constexpr int materialcolumns = 19;

// The display and parse rules of a material field by column code (1 to
// 19); both are empty or do nothing for another code.
std::string materialfieldtext(const app::Materialrecord& m, int code);
void storematerialfield(app::Materialrecord& m, const std::string& text, int code);
// The line holds nothing at all: blank texts and zero numbers.
bool materiallineempty(const app::Materialrecord& m);
// Every line with a short name but no long name takes the short name.
void fillblanklongnames(std::vector<app::Materialrecord>& lines);
// The text of the materials printout, page break and headings included.
std::string materialsprintout();

class frmMaterial : public platform::Form {
public:
    frmMaterial();

    platform::CommandButton cmdExit{*this, "cmdExit"};
    platform::CommandButton cmdPrintmaterials{*this, "cmdPrintmaterials"};
    platform::CommandButton cmdCopytofloppy{*this, "cmdCopytofloppy"};
    platform::CommandButton cmdCopyfromfloppy{*this, "cmdCopyfromfloppy"};
    platform::CommandButton cmdImportandmergematerialfile{*this, "cmdImportandmergematerialfile"};
    platform::Label Label1{*this, "Label1"};
    platform::Grid zgrid{*this, "zgrid"};
    platform::TextBox FieldPrompt{*this, "FieldPrompt"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::TextBox txtPassword{*this, "txtPassword"};

    // Screen state, fresh at each opening.
    bool passwordfileexists = false;
    bool columnsunlocked = false;
    std::vector<app::Materialrecord> materialsnapshot;
    bool snapshottaken = false;
    int16_t currenttopline = 1;
    std::vector<std::string> fieldprompts = std::vector<std::string>(51);
    int lastkeycode = 0;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

    void setupgrid();
    void setnewmasmode();
    void zgridhidecol(int col);
    void zpromptit(int col);
    void zactivaterowcol(int row, int col);
    void zactivateindex(int32_t line, int col);
    std::string zcelltext(int row, int col);
    int Leftmostcolpermode() const { return 1; }
    void leftmostcolpermodeset();

    std::string materialcelltext(int32_t line, int code) const;
    void celltexttomaterial(int32_t line, const std::string& text, int code);
    void gridcelltomaterial(int32_t line, int code);
    void materialtogridcell(int32_t line, int code);
    void materialtogridrow(int32_t line);

    int32_t pagetopformaterial(int32_t line) const;
    int32_t gridrowformaterial(int32_t line) const;
    int32_t materialforgridrow(int row) const;
    void showpageformaterial(int32_t line);
    // The table's last line (1500 once loaded).
    int32_t lastline() const;

    void zgrid_Click(int col, int row);
    void zgrid_KeyDown(int& keycode, int shift);
    void zgrid_KeyPress(int& keyascii);
    void zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel);
    void zgrid_Change(int col, int row);
    void cmdExit_Click();

    // Row entry, line operations and saving.
    void aroweditedperformallchanges(int32_t line, int code);
    void deletearraylines(int32_t first, int32_t last);
    void insertline();
    void deleteline();
    void savemateriallst();
    // True unless a write was due and failed (the writer has told the user).
    bool fputahmaterialifchanged();

    // The column lock.
    void passwordmatinit();
    void collockunlock(int col);
    void txtPassword_GotFocus();
    void txtPassword_Change();

    // The buttons.
    void cmdImportandmergematerialfile_Click();
    void cmdCopyfromfloppy_Click();
    void cmdCopytofloppy_Click();
    void cmdPrintmaterials_Click();

    // Runs a step, skipping it when it fails.
    template <class F>
    static void step(F&& f) {
        platform::skipanyfailure(f);
    }

private:
    void focusgrid();
    // The read-only refusal of the buttons that would replace the file.
    bool refusedreadonly(const std::string& title);
};

}  // namespace jobs
