#pragma once
// The group-operation dialog: one small screen that asks the few entries of
// each group operation of the misc menu (copy lines of another file in,
// delete, multiply or divide a block of lines, mark prefixes, copy the file
// to or from a drive or folder, F field characters, detailing selective
// takeoff) and hands them to the detailing screen's method that carries the
// operation out. The dialog changes no data itself.
//
// The misc menu opens it with main(op) on a fresh dialog (or through
// groupoperation(op)); main starts from the designed state every time, so
// nothing of an earlier opening carries over but the last-used path of
// operation 5, which lastcptf.TXT keeps.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace tools {

// The operation numbers the dialog serves (6, 8 and 9 are not used).
enum GroupOperation : int16_t {
    groupinsertfile = 1,
    groupdeletelines = 2,
    groupmultdivide = 3,
    groupmarkprefix = 4,
    groupcopytofrom = 5,
    groupffield = 7,
    groupselectivetakeoff = 10,
};

// The detailing screen's methods that Okay calls. main points every one
// that is not set at the loaded detailing screen's method of that name; a
// caller (a test) may set its own first.
struct GroupOperationCalls {
    std::function<void(const std::string& file, int32_t atline, int32_t firstline, int32_t lastline,
                       bool erasefromother, bool eraseffields)>
        insertfileatlinex;
    std::function<void(int32_t firstline, int32_t lastline)> deletearraylinesask;
    std::function<void(int32_t firstline, int32_t lastline, int16_t factor, bool multiply)> multiplydividelinesask;
    std::function<void(int32_t firstline, int32_t lastline, std::string& prefix, bool& add, bool righttosize)>
        markprefixask;
    std::function<void(std::string& path, bool tousb, bool alsodrawing)> copytofromfloppyask;
    std::function<void(int32_t firstline, int32_t lastline, std::string& characters, bool& add)> SorTask;
    std::function<void(const std::string& barlist, const std::string& detailing, const std::string& selection,
                       bool replace, bool allperrel)>
        detailingselectivetakeoff;
};

class CADfrmCustomdialog1 : public platform::Form {
public:
    CADfrmCustomdialog1();

    // Declared in the order of their designed tab indexes (0 to 17).
    platform::TextBox Text1{*this, "Text1"};
    platform::TextBox Text2{*this, "Text2"};
    platform::TextBox Text3{*this, "Text3"};
    platform::TextBox Text4{*this, "Text4"};
    platform::TextBox Text5{*this, "Text5"};
    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::Label Label4{*this, "Label4"};
    platform::Label Label5{*this, "Label5"};
    platform::OptionButton Option1{*this, "Option1"};
    platform::OptionButton Option2{*this, "Option2"};
    platform::Label Label6{*this, "Label6"};
    platform::Label Label7{*this, "Label7"};
    platform::CheckBox Check1{*this, "Check1"};
    platform::CommandButton Command1{*this, "Command1"};

    // The operation the dialog is showing.
    int16_t operation = 0;
    GroupOperationCalls calls;

    // Sets the dialog up for the operation, sizes and places it, shows it
    // modally and returns once it has closed.
    void main(int16_t op);

    void cmdOkay_Click();
    void cmdCancel_Click();
    void Form_KeyPress(int& keyascii) override;

    // One set-up routine per operation (groupoperations.cpp).
    void configureforinsertfile(int16_t op);
    void configurefordeletelines();
    void configureformultdivide();
    void configureformarkprefix();
    void configureforcopytofromfloppy();
    void configureforSorT();
    void configurefordetailingselectivetakeoff();

    // Browse Path (operation 5) and the entry-field handlers of operation 10.
    void Command1_Click();
    void Text1_GotFocus();
    void Text1_LostFocus();
    void Text3_LostFocus();

private:
    // Every control as designed: visible, at its place, its tab index, no
    // choice made, the placeholder texts.
    void designedstate();
    // The operation's action once the line range (where it has one) passed.
    void performoperation();
    // Points the calls not set at the loaded detailing screen.
    void bindcalls();
};

// Opens a fresh dialog for the operation and returns once it has closed.
void groupoperation(int16_t op);

// The line number an entry holds: its leading number made a 16-bit whole
// number (above 32000 is 0; halves to even); fails below -32768.
int16_t entrylinenumber(const std::string& text);

}  // namespace tools
