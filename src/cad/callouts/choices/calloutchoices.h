#pragma once
// The callout choices: what a callout (or bend or bar schedule) holds and
// how it looks — the range of bar lines, one of nine formats, a heading,
// the length units, the text size, an F filter and twelve option flags.
// The choices are program-wide (app::state().cad: calloutfirstline and
// calloutlastline are the range, cadlengthimperial the length units) and
// live for the run; the dialog CADfrmzALinputs ("DorozAZU Callout
// Choices") is made anew for each use, filled from them and writes them
// back when it closes with Okay.
//
// Each format presets every flag when it is picked and greys the boxes
// that mean nothing to it (calloutformats). The callout command also puts
// the detailing-callout presets back without showing the dialog
// (optformat6clicksub on a dialog that is never shown).
#include <array>
#include <cstdint>
#include <string>

#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace cad {

// The option flags of the callout choices, as bits.
enum Calloutflag : unsigned {
    cfBoxes = 1u << 0,
    cfDoconly = 1u << 1,
    cfSort = 1u << 2,
    cfNotes = 1u << 3,
    cfComments = 1u << 4,
    cfBent = 1u << 5,
    cfStraight = 1u << 6,
    cfMarklines = 1u << 7,
    cfWeight = 1u << 8,
    cfTimes = 1u << 9,
    cfTimesinqty = 1u << 10,
    cfSelectondwg = 1u << 11,
};

// What picking a format does to the heading.
enum class Headingpreset {
    Keep,           // left as it is
    Bendschedule,   // "BEND SCHEDULE"
    Barschedule,    // "BAR SCHEDULE" when blank
    Rangebars,      // when blank: CAD preference line 91 (blank "SLAB", "NONE" none)
};

struct Calloutformat {
    int16_t format;
    const char* option;   // the option button's name
    const char* caption;
    unsigned presets;     // flags set on picking; every other flag is cleared
    unsigned enabled;     // flags whose boxes can be changed
    Headingpreset heading;
    bool chartrange;      // the range becomes 1 to the last line
    bool detailing;       // TIMES field from CAD preference line 128, which
                          // may be changed unless quantities stay as entered
};

// The nine formats, 1 to 9 at indexes 0 to 8.
const std::array<Calloutformat, 9>& calloutformats();
// The row of a format; nullptr outside 1 to 9.
const Calloutformat* calloutformatrow(int32_t format);

// Sets calloutformat to the format and writes its presets into the
// choices: the heading, every flag, and for the chart the range. No
// control is touched.
void setcalloutformatpresets(int32_t format);

class CADfrmzALinputs : public platform::Form {
public:
    CADfrmzALinputs();

    platform::Label lblLinenumberstart{*this, "lblLinenumberstart"};
    platform::TextBox txtLinenumberstart{*this, "txtLinenumberstart"};
    platform::Label lblLinenumberend{*this, "lblLinenumberend"};
    platform::TextBox txtLinenumberend{*this, "txtLinenumberend"};
    platform::Frame fraLengths{*this, "fraLengths"};
    platform::OptionButton optLenimperial{*this, "optLenimperial", &fraLengths};
    platform::OptionButton optLenmetric{*this, "optLenmetric", &fraLengths};
    platform::Label lblALheading{*this, "lblALheading"};
    platform::TextBox txtALheading{*this, "txtALheading"};
    platform::Label lblTextheight{*this, "lblTextheight"};
    platform::TextBox txtTextheight{*this, "txtTextheight"};
    platform::Label lblTextwidthscalefactor{*this, "lblTextwidthscalefactor"};
    platform::TextBox txtTextwidthscalefactor{*this, "txtTextwidthscalefactor"};
    platform::Label lblFabvalue{*this, "lblFabvalue"};
    platform::Label lblFabnone{*this, "lblFabnone"};
    platform::TextBox txtFabvalue{*this, "txtFabvalue"};

    platform::Frame fraFormats{*this, "fraFormats"};
    platform::OptionButton optFormat1{*this, "optFormat1", &fraFormats};
    platform::OptionButton optFormat2{*this, "optFormat2", &fraFormats};
    platform::OptionButton optFormat3{*this, "optFormat3", &fraFormats};
    platform::OptionButton optFormat4{*this, "optFormat4", &fraFormats};
    platform::OptionButton optFormat5{*this, "optFormat5", &fraFormats};
    platform::OptionButton optFormat6{*this, "optFormat6", &fraFormats};
    platform::OptionButton optFormat7{*this, "optFormat7", &fraFormats};
    platform::OptionButton OptFormat8{*this, "OptFormat8", &fraFormats};
    platform::OptionButton optFormat9{*this, "optFormat9", &fraFormats};

    platform::CheckBox chkDocumentationonly{*this, "chkDocumentationonly"};
    platform::CheckBox chkDrawboxes{*this, "chkDrawboxes"};
    platform::CheckBox chkSort{*this, "chkSort"};
    platform::CheckBox chkIncludenotes{*this, "chkIncludenotes"};
    platform::CheckBox chkIncludecommentlines{*this, "chkIncludecommentlines"};
    platform::CheckBox chkBentbars{*this, "chkBentbars"};
    platform::CheckBox chkStrbars{*this, "chkStrbars"};
    platform::CheckBox chkMarkbars{*this, "chkMarkbars"};
    platform::CheckBox chkIncludeweight{*this, "chkIncludeweight"};
    platform::CheckBox chkIncludetimesfield{*this, "chkIncludetimesfield"};
    platform::CheckBox chkIncludetimesinqty{*this, "chkIncludetimesinqty"};
    platform::CheckBox chkSelectbendschedlinesondwg{*this, "chkSelectbendschedlinesondwg"};

    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};

    // The dialog into the choices, and back (the latter swaps a reversed
    // range and ends with setenableddisabled).
    void Publicvariablesset();
    void Publicvariablesget();
    void leavingform();
    // Format 8 and its presets (the heading first); setenableddisabled.
    void setforcadalcformat8();
    // The greyed boxes of the format, and the F filter and the drawing
    // selection only for a documentation callout.
    void setenableddisabled();
    // Formats 6 and 9 with their presets, unless already chosen; then
    // Publicvariablesget. They work on a dialog never shown.
    void optformat6clicksub();
    void optformat9clicksub();

    void optFormat1_Click();
    void optFormat2_Click();
    void optFormat3_Click();
    void optFormat4_Click();
    void optFormat5_Click();
    void optFormat6_Click();
    void optFormat7_Click();
    void OptFormat8_Click();
    void optFormat9_Click();
    void chkDocumentationonly_Click();
    void chkIncludetimesfield_Click();
    void chkIncludetimesinqty_Click();
    void chkSort_Click();
    void txtALheading_GotFocus();
    void txtALheading_LostFocus();
    void txtLinenumberstart_LostFocus();
    void txtLinenumberend_LostFocus();
    void cmdOkay_Click();
    void cmdCancel_Click();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;

private:
    // Picks a format from its option: nothing when it is the one chosen.
    void pickformat(int32_t format);
    // Places the controls in the window's inner area.
    void arrange();
    platform::OptionButton* formatoption(int32_t format);

    bool cancelvalue_ = false;  // cmdCancel's Value
    bool activated_ = false;    // the showing's set-up has run
};

// Shows a fresh choices dialog modally, filled from the choices; they hold
// the answer when it returns (calloutcancelled for Cancel).
void showcalloutchoices();

}  // namespace cad
