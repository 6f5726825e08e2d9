#pragma once
// The bend-type sheet screen frmZZprintbendtypes: it lists the bend types
// that have a picture (narrowed by a type prefix), shows the picture of the
// type clicked (chosenbendtype then holds that type, for the "?" picker of
// the row entry) and prints bend-type sheets, pages of bend pictures with
// their labels. A release printout fills the hand-over and shows the
// screen: its first activation prints the release's bend types into the
// open printout and unloads the screen.
//
// Pictures are found as the rest of the program finds them
// (bending::findbendpicture): a type's picture is the first of .png, .svg
// and .wmf, so the list shows each type once, in that form.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listcontrols.h"

namespace cad {

// The bend type of the picture clicked last (program-wide): the file name
// upper-cased, without its picture extension, trimmed.
std::string& chosenbendtype();

// What a release printout hands the sheet: the bend types (from 1), the
// request flag, the heading, copies (not used by the sheet), the 11x17
// flag (value1) and the 8.5x14 flag (value2). Idle: not printing, empty
// heading, 1 copy, both flags off.
struct Bendtypesheethandover {
    std::vector<std::string> bendtypes = std::vector<std::string>(1);
    bool printing = false;
    std::string title;
    int16_t copies = 1;
    int16_t value1 = 0;
    int16_t value2 = 0;
};
Bendtypesheethandover& bendtypesheethandover();

// The bend picture folder (misc folder & "bendswmf\") and the list picture
// folder (data drive & "\ZORVA97\DATA\BENDING\LISTWMF\").
std::string bendpicturefolder();
std::string listpicturefolder();
// The bend type a list entry or picture file name stands for: upper-cased,
// without a picture extension (.png, .svg, .wmf), trimmed.
std::string bendtypeofpicture(const std::string& name);
// The key that orders a stand-alone sheet by family: numbered types, then
// stirrups, ties, others, special codes and B ties.
std::string bendtypesortkey(const std::string& name);

// A file list of bend pictures that lists each type once: of the forms a
// type has, the one the picture look-up takes.
class Bendpicturelist : public platform::FileListBox {
public:
    using FileListBox::FileListBox;
    void keeponeperpicture();
};

class frmZZprintbendtypes : public platform::Form {
public:
    frmZZprintbendtypes();

    platform::PictureBox Picture1{*this, "Picture1"};
    platform::CommandButton cmdPrintbendtypes{*this, "cmdPrintbendtypes"};
    platform::CommandButton cmdExit{*this, "cmdExit"};
    Bendpicturelist File1{*this, "File1"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label1{*this, "Label1"};
    platform::TextBox txtSubset{*this, "txtSubset"};
    platform::Label Label3{*this, "Label3"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void cmdExit_Click();
    void cmdPrintbendtypes_Click();
    void File1_Click();
    void File1_DblClick();
    void txtSubset_Change();

    // Fills the file list from the prefix; with askall, "ALL" asks whether
    // the shape-master types are wanted too.
    void resetfile1(bool askall);
    // The text at column x (tenths of an inch) and row y (eighths) through
    // the detailing list's text placement.
    void zzlprint(const std::string& text, double x, double y, bool rightalign);
    // Prints a sheet of the list (from 1; bend types or picture file
    // names): stand-alone as a document of its own, or into the open
    // release printout when the hand-over asks for it. Unloads the screen
    // at its end, unless the confirmation was cancelled.
    void Printbendtypes(std::vector<std::string> list);

    // The release sheet has been started by this screen.
    bool releasesheetstarted = false;
};

// The screen, made on first use; its unloading lets it go, so the next use
// makes a fresh one.
frmZZprintbendtypes& bendtypesheet();
// Shows the screen modally; chosenbendtype holds the choice afterwards.
void showbendtypesheet();

}  // namespace cad
