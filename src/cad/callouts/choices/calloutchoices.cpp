/*
 * Holds the table of callout formats and runs the modal dialog in which the user picks a format, a
 * line range and the choice flags. The shared CAD state carries the data both ways:
 * Publicvariablesget fills the boxes from it and Publicvariablesset copies them back. Picking a
 * format writes that row's presets to the state and refills the boxes. Okay and the close box copy
 * the boxes first and then go through the checks in Form_QueryUnload, which can keep the dialog
 * open; Cancel skips them.
 */
#include "cad/callouts/choices/calloutchoices.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/callouts/text/callouttext.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

const std::string crlf = "\r\n";

// The boxes every format lets the user change, and those of the formats
// but the detailing callout.
constexpr unsigned alwaysenabled = cfComments | cfBent | cfStraight | cfMarklines;
constexpr unsigned notdetailing = cfNotes | cfWeight;
// The flags that formats 1, 3, 4, 5 and 7 start with.
constexpr unsigned tableflags = cfBoxes | cfNotes | cfComments | cfBent | cfStraight;

// Rows must stand in format order, since calloutformatrow finds them by position. The first flag
// set is what a format starts with, the second is which boxes the user may change. A flag missing
// from the second set is fixed at its preset: format 2 stays Documentation Only and format 8 stays
// without it. The two closing values mark the chart, which covers the whole list, and the
// detailing callout.
const std::array<Calloutformat, 9> formats{{
    {1, "optFormat1", "Format: Qty, Size, Mark or Length", tableflags,
     cfBoxes | cfDoconly | cfSort | cfTimesinqty | notdetailing, Headingpreset::Keep, false, false},
    {2, "optFormat2", "Bend Schedule Chart (Not a True Callout)", cfBoxes | cfDoconly | cfSort | cfBent,
     cfBoxes | cfSort | notdetailing, Headingpreset::Bendschedule, true, false},
    {3, "optFormat3", "Format: Req, Qty, Size, Length, Mark", tableflags,
     cfBoxes | cfDoconly | cfSort | cfTimes | notdetailing, Headingpreset::Keep, false, false},
    {4, "optFormat4", "Format: Label, Rq, Qty, Size, Mk/Len, Spac", tableflags,
     cfBoxes | cfDoconly | cfSort | cfTimes | notdetailing, Headingpreset::Keep, false, false},
    {5, "optFormat5", "Format: Bend/Bar Schedule with Quantity", tableflags,
     cfBoxes | cfDoconly | cfSort | cfTimes | cfTimesinqty | notdetailing, Headingpreset::Barschedule, false, false},
    {6, "optFormat6", "Format: Detailing Callout", cfNotes | cfComments | cfBent | cfStraight, cfDoconly,
     Headingpreset::Keep, false, true},
    {7, "optFormat7", "Format: Size, Length, Mark", tableflags, cfBoxes | cfDoconly | cfSort | notdetailing,
     Headingpreset::Keep, false, false},
    {8, "OptFormat8", "Format: Range Bars, Condensed", cfNotes | cfComments | cfBent | cfStraight,
     cfSort | cfTimesinqty | notdetailing, Headingpreset::Rangebars, false, false},
    {9, "optFormat9", "Format: Varying Group of bars", cfBent | cfStraight, cfDoconly | notdetailing,
     Headingpreset::Keep, false, false},
}};

// The choice flags in the order the dialog copies them, with their boxes.
struct Flagbox {
    // Ties a flag bit to its state field and its check box through member pointers, so a single
    // loop can serve presets, copying, enabling and layout.
    unsigned flag;
    bool app::CadState::*member;
    platform::CheckBox CADfrmzALinputs::*box;
};
// This order is also the order from top to bottom in the dialog's third column.
const std::array<Flagbox, 12> flagboxes{{
    {cfDoconly, &app::CadState::calloutdoconly, &CADfrmzALinputs::chkDocumentationonly},
    {cfBoxes, &app::CadState::calloutdrawboxes, &CADfrmzALinputs::chkDrawboxes},
    {cfSort, &app::CadState::calloutsort, &CADfrmzALinputs::chkSort},
    {cfNotes, &app::CadState::calloutnotes, &CADfrmzALinputs::chkIncludenotes},
    {cfComments, &app::CadState::calloutcomments, &CADfrmzALinputs::chkIncludecommentlines},
    {cfBent, &app::CadState::calloutbent, &CADfrmzALinputs::chkBentbars},
    {cfMarklines, &app::CadState::calloutmarklines, &CADfrmzALinputs::chkMarkbars},
    {cfStraight, &app::CadState::calloutstraight, &CADfrmzALinputs::chkStrbars},
    {cfWeight, &app::CadState::calloutweight, &CADfrmzALinputs::chkIncludeweight},
    {cfTimes, &app::CadState::callouttimes, &CADfrmzALinputs::chkIncludetimesfield},
    {cfTimesinqty, &app::CadState::callouttimesinqty, &CADfrmzALinputs::chkIncludetimesinqty},
    {cfSelectondwg, &app::CadState::calloutselectondwg, &CADfrmzALinputs::chkSelectbendschedlinesondwg},
}};

// A line number as the boxes show it: a blank before a positive number.
std::string linenumbertext(int32_t n) { return n > 0 ? " " + std::to_string(n) : std::to_string(n); }

// A box's number as an Integer; nothing when it does not fit.
bool boxinteger(const std::string& text, int32_t& n) {
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. A number such as 40000 is
    // refused and n is left alone, which lets the caller keep its earlier value.
    const double r = app::roundhalfeven(app::val(text));
    if (!(r >= -32768.0 && r <= 32767.0)) return false;
    n = static_cast<int32_t>(r);
    return true;
}

bool ischecked(const platform::CheckBox& box) { return box.value() == platform::vbChecked; }

void warn(const std::string& message) {
    skipfailure([] { app::soundalert(); });
    platform::msgbox(message, platform::vbOKOnly, "");
}

}  // namespace

const std::array<Calloutformat, 9>& calloutformats() { return formats; }

// Null for a number outside 1 to 9, such as the 0 of no format or a saved format 10, so callers
// must allow for that unless their number is fixed.
const Calloutformat* calloutformatrow(int32_t format) {
    return format >= 1 && format <= 9 ? &formats[static_cast<std::size_t>(format - 1)] : nullptr;
}

// Changes the state only; the dialog has to call Publicvariablesget afterwards to show the result.
// An unknown format changes nothing.
void setcalloutformatpresets(int32_t format) {
    const Calloutformat* row = calloutformatrow(format);
    if (!row) return;
    auto& c = app::state().cad;
    c.calloutformat = format;
    switch (row->heading) {
        case Headingpreset::Keep:
            break;
        case Headingpreset::Bendschedule:
            // The chart replaces any heading, while the bar schedule and range formats below fill
            // in only a blank one.
            c.calloutheading = "BEND SCHEDULE";
            break;
        case Headingpreset::Barschedule:
            if (app::isblank(c.calloutheading)) c.calloutheading = "BAR SCHEDULE";
            break;
        case Headingpreset::Rangebars:
            if (app::isblank(c.calloutheading)) {
                const std::string heading = app::trimnulls(cadsettings().cadopt091);
                // An empty preference gives SLAB, the word NONE gives no heading, and other text
                // is used as it is.
                c.calloutheading = heading.empty() ? "SLAB" : app::sametext(heading, "NONE") ? "" : heading;
            }
            break;
    }
    unsigned presets = row->presets;
    if (row->detailing && cadsettings().cadopt128) presets |= cfTimes;
    // Every flag is written, so one that the format does not preset is switched off, whatever the
    // user had chosen.
    for (const Flagbox& f : flagboxes) c.*f.member = (presets & f.flag) != 0;
    if (row->chartrange) {
        c.calloutfirstline = 1;
        // Relies on calloutlinecount having been set for the open list before the dialog is shown.
        c.calloutlastline = c.calloutlinecount;
    }
}

CADfrmzALinputs::CADfrmzALinputs() : Form("CADfrmzALinputs") {
    setCaption("DorozAZU Callout Choices");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 14400, 7200);

    lblLinenumberstart.setCaption("FIRST Line in File to Callout");
    lblLinenumberend.setCaption("LAST Line in File for Callout");
    fraLengths.setCaption("");
    optLenimperial.setCaption("IMPERIAL Callout Lengths");
    optLenmetric.setCaption("METRIC Callout Lengths");
    lblALheading.setCaption("HEADING Title (leave blank for no heading)");
    lblTextheight.setCaption("Text Height for Callouts");
    lblTextwidthscalefactor.setCaption("Text Width Scale Factor ");
    lblFabvalue.setCaption("Skip All lines except F =");
    lblFabnone.setCaption("* = no F");
    fraFormats.setCaption("");
    for (const Calloutformat& f : formats)
        if (auto* option = formatoption(f.format)) option->setCaption(f.caption);
    chkDocumentationonly.setCaption("Documentation Callout, Not a True Callout");
    chkDrawboxes.setCaption("Draw BOXES around callouts");
    chkSort.setCaption("SORT (and accumulate) Lines for callout");
    chkIncludenotes.setCaption("Include NOTE field in callout");
    chkIncludecommentlines.setCaption("Include COMMENT lines");
    chkBentbars.setCaption("Include BENT BARS");
    chkStrbars.setCaption("Include STRAIGHT BARS");
    chkMarkbars.setCaption("Include MARK lines");
    chkIncludeweight.setCaption("Include WEIGHT in callout");
    chkIncludetimesfield.setCaption("Include TIMES Field in callout");
    chkIncludetimesinqty.setCaption("Include Times in the computed Quantity");
    chkSelectbendschedlinesondwg.setCaption("Select Bend Schedule lines on Dwg screen");
    cmdOkay.setCaption("Okay");
    cmdOkay.setDefault(true);
    cmdCancel.setCaption("Cancel");
    arrange();

    // Each handler body goes through guardedhandler under the dialog's title. The bodies capture
    // this, so they must not outlive the form.
    auto guard = [](std::function<void()> body) {
        return platform::guardedhandler(std::move(body), "DorozAZU Callout Choices");
    };
    optFormat1.onClick = guard([this] { optFormat1_Click(); });
    optFormat2.onClick = guard([this] { optFormat2_Click(); });
    optFormat3.onClick = guard([this] { optFormat3_Click(); });
    optFormat4.onClick = guard([this] { optFormat4_Click(); });
    optFormat5.onClick = guard([this] { optFormat5_Click(); });
    optFormat6.onClick = guard([this] { optFormat6_Click(); });
    optFormat7.onClick = guard([this] { optFormat7_Click(); });
    OptFormat8.onClick = guard([this] { OptFormat8_Click(); });
    optFormat9.onClick = guard([this] { optFormat9_Click(); });
    chkDocumentationonly.onClick = guard([this] { chkDocumentationonly_Click(); });
    chkIncludetimesfield.onClick = guard([this] { chkIncludetimesfield_Click(); });
    chkIncludetimesinqty.onClick = guard([this] { chkIncludetimesinqty_Click(); });
    chkSort.onClick = guard([this] { chkSort_Click(); });
    txtALheading.onGotFocus = guard([this] { txtALheading_GotFocus(); });
    txtALheading.onLostFocus = guard([this] { txtALheading_LostFocus(); });
    txtLinenumberstart.onLostFocus = guard([this] { txtLinenumberstart_LostFocus(); });
    txtLinenumberend.onLostFocus = guard([this] { txtLinenumberend_LostFocus(); });
    cmdOkay.onClick = guard([this] { cmdOkay_Click(); });
    cmdCancel.onClick = guard([this] { cmdCancel_Click(); });
}

// Gives null outside 1 to 9. The loops over the nine formats use the result without a test, so a
// format added to the table needs a case here too.
platform::OptionButton* CADfrmzALinputs::formatoption(int32_t format) {
    switch (format) {
        case 1: return &optFormat1;
        case 2: return &optFormat2;
        case 3: return &optFormat3;
        case 4: return &optFormat4;
        case 5: return &optFormat5;
        case 6: return &optFormat6;
        case 7: return &optFormat7;
        case 8: return &OptFormat8;
        case 9: return &optFormat9;
        default: return nullptr;
    }
}

// Lays out three columns: line range, units, heading and text sizes; then formats and buttons;
// then the flag boxes. It works from the present window size alone and can be repeated at each
// resize.
void CADfrmzALinputs::arrange() {
    const int margin = 120;
    // Below 9000 by 4000 the layout stops shrinking and runs past the window edge instead of
    // letting controls overlap.
    const int w = std::max(scaleWidth(), 9000), h = std::max(scaleHeight(), 4000);
    // Four margins surround three columns. At the least width, (9000 - 480) / 3 gives 2840; the
    // third column then starts at 6040 and ends at 8880, one margin from the edge.
    const int col = (w - 4 * margin) / 3;
    // Thirteen rows fill the height; no closer than a box can show text.
    const int pitch = std::clamp((h - 2 * margin) / 13, 270, 420);
    // Leaves at least 30 between rows. At the least height the pitch is 3760 / 13 = 289 and the
    // boxes are 259 high.
    const int boxh = std::min(pitch - 30, 315);
    const int x1 = margin, x2 = 2 * margin + col, x3 = 3 * margin + 2 * col;
    const int numberw = std::min(1000, col / 4), labelw = col - numberw - 60;

    int y = margin;
    // Places a label and its number box on one row and moves y on, so the order of the calls is
    // the order on the screen.
    auto labelled = [&](platform::Label& label, platform::TextBox& box) {
        label.Move(x1, y + 30, labelw, boxh);
        box.Move(x1 + labelw + 60, y, numberw, boxh);
        y += pitch;
    };
    labelled(lblLinenumberstart, txtLinenumberstart);
    labelled(lblLinenumberend, txtLinenumberend);
    // The frame has room for two rows below a 240 top strip. The two buttons are placed relative
    // to the frame, hence margin and not x1.
    fraLengths.Move(x1, y, col, 2 * pitch + 240);
    optLenimperial.Move(margin, 240, col - 2 * margin, boxh);
    optLenmetric.Move(margin, 240 + pitch, col - 2 * margin, boxh);
    y += 2 * pitch + 240 + margin;
    lblALheading.Move(x1, y, col, boxh);
    y += pitch - 60;
    txtALheading.Move(x1, y, col, boxh);
    y += pitch + margin;
    labelled(lblTextheight, txtTextheight);
    labelled(lblTextwidthscalefactor, txtTextwidthscalefactor);
    y += margin;
    labelled(lblFabvalue, txtFabvalue);
    lblFabnone.Move(x1, y - 60, labelw, boxh);

    fraFormats.Move(x2, margin, col, 9 * pitch + 300);
    for (int f = 1; f <= 9; ++f) formatoption(f)->Move(margin, 240 + (f - 1) * pitch, col - 2 * margin, boxh);
    // The buttons sit two margins below the format frame. With a pitch of 289 they start at 3261
    // and end at 3756, still inside the least height of 4000.
    const int buttonw = std::min(1935, (col - margin) / 2), buttony = margin + 9 * pitch + 300 + 2 * margin;
    cmdOkay.Move(x2, buttony, buttonw, 495);
    cmdCancel.Move(x2 + col - buttonw, buttony, buttonw, 495);

    y = margin;
    for (const Flagbox& f : flagboxes) {
        (this->*f.box).Move(x3, y, col, boxh);
        y += pitch;
    }
}

void CADfrmzALinputs::Form_Resize() { arrange(); }

void CADfrmzALinputs::Form_Load() {
    const int screenwidth = platform::ui().screenwidth();
    const int screenheight = platform::ui().screenheight();
    // Takes five eighths of the screen height, centred, and leaves 1/64 of the width free at each
    // side. A screen of 15360 by 11520 gives a window of 14880 by 7200 at 240, 2160.
    const int height = screenheight * 5 / 8;
    Move(screenwidth / 64, (screenheight - height) / 2, screenwidth * 31 / 32, height);
    arrange();
    app::state().cad.calloutfvalue.clear();
}

// Completes the state and fills the boxes from it. The steps that change the state must all come
// before the closing Publicvariablesget, or the boxes would show old values.
void CADfrmzALinputs::Form_Activate() {
    // Once a showing: a message box of the closing checks gives the window
    // back without starting it over.
    if (activated_) return;
    activated_ = true;
    auto& s = app::state();
    auto& c = s.cad;
    if (s.core.cadedition && c.relfieldoption) {
        lblFabvalue.setCaption(app::replacetext(lblFabvalue.caption(), "F", "Rel"));
        lblFabnone.setCaption(app::replacetext(lblFabnone.caption(), "F", "Rel"));
    }
    // Each showing starts with Documentation Only off; for the chart the presets applied below
    // switch it on again.
    c.calloutdoconly = false;
    std::string height = c.calloutitems.size() > 1 ? app::trimnulls(c.calloutitems[1]) : "";
    // Used when the first callout item holds no positive height. The height shown is compared with
    // cadopt029 again on closing, so a differing one taken from the item becomes the new setting.
    if (!(app::val(height) > 0)) height = app::singletext(c.cadopt029);
    txtTextheight.setText(height);
    txtTextwidthscalefactor.setText(app::singletext(cadsettings().cadopt039));
    if (c.calloutformat == 8) setforcadalcformat8();
    if (c.calloutformat == 2) {
        // pickformat does nothing for the format already in force, so the format is cleared first
        // to make the chart presets apply.
        c.calloutformat = 0;
        optFormat2_Click();
    }
    Publicvariablesget();
}

// Copies the boxes to the state without checking them against the list. A line number that does
// not fit leaves the earlier one, and with no format button set the format stays.
void CADfrmzALinputs::Publicvariablesset() {
    auto& c = app::state().cad;
    int32_t n = 0;
    if (boxinteger(txtLinenumberstart.text(), n)) c.calloutfirstline = n;
    if (boxinteger(txtLinenumberend.text(), n)) c.calloutlastline = n;
    c.cadlengthimperial = optLenimperial.value();
    c.calloutfvalue = txtFabvalue.text();
    for (const Calloutformat& f : formats)
        if (formatoption(f.format)->value()) c.calloutformat = f.format;
    c.calloutheading = txtALheading.text();
    for (const Flagbox& f : flagboxes) c.*f.member = ischecked(this->*f.box);
    // Puts back the value that stood when the boxes were filled; Cancel therefore sets the state
    // directly and does not come through here.
    c.calloutcancelled = cancelvalue_;
}

void CADfrmzALinputs::Publicvariablesget() {
    auto& c = app::state().cad;
    // A range entered backwards, such as 12 to 5, is shown as 5 to 12.
    if (c.calloutlastline < c.calloutfirstline) std::swap(c.calloutfirstline, c.calloutlastline);
    OptFormat8.setEnabled(c.calloutrangeoffered);
    txtLinenumberstart.setText(linenumbertext(c.calloutfirstline));
    txtLinenumberend.setText(linenumbertext(c.calloutlastline));
    optLenimperial.setValue(c.cadlengthimperial);
    optLenmetric.setValue(!c.cadlengthimperial);
    // A format without a button, such as a saved 10, leaves all nine buttons off.
    if (platform::OptionButton* option = formatoption(c.calloutformat))
        option->setValue(true);
    else
        for (int f = 1; f <= 9; ++f) formatoption(f)->setValue(false);
    txtALheading.setText(c.calloutheading);
    // The flags as they stand now: a box's click handler may change
    // another's flag on the way.
    std::array<bool, flagboxes.size()> flags{};
    for (std::size_t i = 0; i < flagboxes.size(); ++i) flags[i] = c.*flagboxes[i].member;
    for (std::size_t i = 0; i < flagboxes.size(); ++i)
        (this->*flagboxes[i].box).setValue(flags[i] ? platform::vbChecked : platform::vbUnchecked);
    cancelvalue_ = c.calloutcancelled;
    // Comes last because the click handler of the Documentation Only box also enables and disables
    // controls while the boxes are being filled.
    setenableddisabled();
}

void CADfrmzALinputs::leavingform() { Publicvariablesset(); }

// Unlike pickformat this has no test for the present format, so Form_Activate can apply the
// presets when format 8 is already set.
void CADfrmzALinputs::setforcadalcformat8() {
    setcalloutformatpresets(8);
    setenableddisabled();
}

void CADfrmzALinputs::setenableddisabled() {
    const auto& c = app::state().cad;
    const Calloutformat* row = calloutformatrow(c.calloutformat);
    // With an unknown format nothing is known to be fixed, so the format closes no box.
    unsigned enabled = row ? row->enabled : ~0u;
    if (row && row->detailing) {
        // Quantities kept as entered without a REQ column leave no TIMES
        // field to show unless the preference asks for it.
        const auto& p = cadsettings();
        if (!(!c.reqcolumn && p.cadopt011 && !p.cadopt128)) enabled |= cfTimes;
    }
    enabled |= alwaysenabled;
    for (const Flagbox& f : flagboxes) {
        // This box depends on Documentation Only and not on the format, so it is set after the
        // loop.
        if (f.flag == cfSelectondwg) continue;
        (this->*f.box).setEnabled((enabled & f.flag) != 0);
    }
    // Goes by the flag in the state, which can lag behind the box; after a click on the box,
    // chkDocumentationonly_Click keeps these two controls in step.
    chkSelectbendschedlinesondwg.setEnabled(c.calloutdoconly);
    txtFabvalue.setEnabled(c.calloutdoconly);
}

// Applies a format's presets and shows them, while keeping entries that the format does not
// decide. They are read before Publicvariablesget overwrites the boxes and written back after it.
void CADfrmzALinputs::pickformat(int32_t format) {
    auto& c = app::state().cad;
    // Also ends a click raised when Publicvariablesget sets the button of the format in force;
    // otherwise the presets would be applied again over the choices being shown.
    if (c.calloutformat == format) return;
    // The range and units typed so far stay: only the chart presets them.
    const std::string first = txtLinenumberstart.text(), last = txtLinenumberend.text();
    const bool imperial = optLenimperial.value(), metric = optLenmetric.value();
    setcalloutformatpresets(format);
    Publicvariablesget();
    // Before the first activation the boxes hold nothing from the user that would need keeping.
    if (!activated_) return;
    // The row is used without a null test, so callers must pass a number from 1 to 9.
    if (!calloutformatrow(format)->chartrange) {
        txtLinenumberstart.setText(first);
        txtLinenumberend.setText(last);
    }
    optLenimperial.setValue(imperial);
    optLenmetric.setValue(metric);
}

void CADfrmzALinputs::optFormat1_Click() { pickformat(1); }
void CADfrmzALinputs::optFormat2_Click() { pickformat(2); }
void CADfrmzALinputs::optFormat3_Click() { pickformat(3); }
void CADfrmzALinputs::optFormat4_Click() { pickformat(4); }
void CADfrmzALinputs::optFormat5_Click() { pickformat(5); }
void CADfrmzALinputs::optFormat6_Click() { optformat6clicksub(); }
void CADfrmzALinputs::optFormat7_Click() { pickformat(7); }
void CADfrmzALinputs::optFormat9_Click() { optformat9clicksub(); }
void CADfrmzALinputs::optformat6clicksub() { pickformat(6); }
void CADfrmzALinputs::optformat9clicksub() { pickformat(9); }

// Follows the same steps as pickformat, but by way of setforcadalcformat8. Format 8 does not
// preset the range, so the typed line numbers are always put back.
void CADfrmzALinputs::OptFormat8_Click() {
    if (app::state().cad.calloutformat == 8) return;
    const std::string first = txtLinenumberstart.text(), last = txtLinenumberend.text();
    const bool imperial = optLenimperial.value(), metric = optLenmetric.value();
    setforcadalcformat8();
    Publicvariablesget();
    if (!activated_) return;
    txtLinenumberstart.setText(first);
    txtLinenumberend.setText(last);
    optLenimperial.setValue(imperial);
    optLenmetric.setValue(metric);
}

// The F filter and the selection on the drawing are open to documentation callouts only, so
// switching that choice off also clears both.
void CADfrmzALinputs::chkDocumentationonly_Click() {
    if (!ischecked(chkDocumentationonly)) {
        txtFabvalue.setEnabled(true);
        txtFabvalue.setText("");
        txtFabvalue.setEnabled(false);
        chkSelectbendschedlinesondwg.setValue(platform::vbUnchecked);
        chkSelectbendschedlinesondwg.setEnabled(false);
    } else {
        txtFabvalue.setEnabled(true);
        chkSelectbendschedlinesondwg.setEnabled(true);
    }
}

// In format 5 the TIMES field goes neither with times in the quantity nor with sorting, so
// checking it clears the other two. The handlers below do the reverse. Clearing a box cannot start
// a loop, because each handler returns when its own box is not checked.
void CADfrmzALinputs::chkIncludetimesfield_Click() {
    if (app::state().cad.calloutformat != 5 || !ischecked(chkIncludetimesfield)) return;
    chkIncludetimesinqty.setValue(platform::vbUnchecked);
    chkSort.setValue(platform::vbUnchecked);
}

void CADfrmzALinputs::chkIncludetimesinqty_Click() {
    if (app::state().cad.calloutformat != 5 || !ischecked(chkIncludetimesinqty)) return;
    chkIncludetimesfield.setValue(platform::vbUnchecked);
}

// Sorting excludes the TIMES field only; it can stand together with times in the quantity.
void CADfrmzALinputs::chkSort_Click() {
    if (app::state().cad.calloutformat != 5 || !ischecked(chkSort)) return;
    chkIncludetimesfield.setValue(platform::vbUnchecked);
}

void CADfrmzALinputs::txtALheading_GotFocus() {
    // Trimmed before selecting, so the selection length matches the text left in the box and
    // typing replaces all of it.
    txtALheading.setText(app::rtrimnulls(txtALheading.text()));
    txtALheading.setSelStart(0);
    txtALheading.setSelLength(static_cast<int>(txtALheading.text().size()));
}

// Stored at once because picking a format refills this box from the state; a heading typed before
// the pick would be lost otherwise.
void CADfrmzALinputs::txtALheading_LostFocus() { app::state().cad.calloutheading = txtALheading.text(); }

void CADfrmzALinputs::txtLinenumberstart_LostFocus() {
    txtLinenumberstart.setText(app::digitsonly(txtLinenumberstart.text()));
}

void CADfrmzALinputs::txtLinenumberend_LostFocus() {
    txtLinenumberend.setText(app::digitsonly(txtLinenumberend.text()));
}

void CADfrmzALinputs::cmdOkay_Click() {
    // Must come before Unload, since Form_QueryUnload reads the bent and straight flags from the
    // state. If the closing is refused, the next Okay copies the boxes again.
    leavingform();
    Unload();
}

void CADfrmzALinputs::cmdCancel_Click() {
    // Set before Unload so that Form_QueryUnload returns at once, without checking or copying the
    // boxes.
    app::state().cad.calloutcancelled = true;
    Unload();
}

// Checks the entries before the dialog may close. Setting cancel to 1 keeps it open with its boxes
// as they are, and the first entry refused ends the checks.
void CADfrmzALinputs::Form_QueryUnload(int& cancel, int unloadmode) {
    auto& s = app::state();
    auto& c = s.cad;
    const auto& forms = platform::loadedforms();
    // No checks when this is the only form loaded, when the bar list is closing or when the
    // callout is cancelled, so that no message can hold up the closing.
    if ((forms.size() == 1 && forms.front() == this) || s.core.barlstclosing || c.calloutcancelled) return;
    // The close box checks what the boxes hold, as Okay does.
    if (unloadmode == platform::vbFormControlMenu) leavingform();

    // Reports the problem, moves to the box at fault and keeps the dialog open. A failure to set
    // the focus does not prevent the refusal.
    auto refuse = [&](const std::string& message, platform::TextBox& box) {
        warn(message);
        skipfailure([&] { box.SetFocus(); });
        cancel = 1;
    };
    const double start = app::val(txtLinenumberstart.text());
    const bool lastblank = app::isblank(txtLinenumberend.text());
    // A blank last line counts as 0. It skips the first test and is refused by the second, so the
    // message names the ending line.
    const double end = lastblank ? 0 : app::val(txtLinenumberend.text());
    if (!lastblank && (end < start || start < 1))
        return refuse(start < 1 ? "Invalid Starting Line Number " : "Invalid Starting or Ending Line Number ",
                      txtLinenumberstart);
    // A line number beyond the Integer range would be dropped when copied.
    if (start > end || end < 1 || end > 32767) return refuse("Invalid Ending Line Number ", txtLinenumberend);

    bool sizecancelled = false;
    const double height = app::val(txtTextheight.text());
    // Compared in single precision, as the setting is held; a typed 0.1 would otherwise differ
    // from a stored 0.1 each time. Blank or zero leaves the setting alone.
    if (height > 0 && app::csng(height) != c.cadopt029) {
        // Stored before the width is checked, so the new height remains even if the width is then
        // refused.
        c.cadopt029 = app::csng(height);
        skipfailure([&] { cadtextsizeask(true, false, sizecancelled); });
    }
    const std::string widthtext = txtTextwidthscalefactor.text();
    const double width = app::val(widthtext);
    if (width > 0 && app::csng(width) != cadsettings().cadopt039) {
        // Widths from 0.2 to 4 are accepted, both ends included. The limits are tested only for a
        // changed width, so the present setting passes as it stands.
        if (!(width >= 0.2 && width <= 4))
            return refuse(widthtext + " is an Invalid Text Width Scale Factor ", txtTextwidthscalefactor);
        cadsettings().cadopt039 = app::csng(width);
        skipfailure([&] { cadtextsizeask(true, false, sizecancelled); });
    }

    // Not an error but a question: Yes keeps the dialog open, any other answer lets the callout go
    // on without bars of either kind.
    if (!c.calloutbent && !c.calloutstraight) {
        skipfailure([] { app::soundalert(); });
        const std::string title = "Warning: Neither Include BENT BARS nor Include STRAIGHT BARS is checked!";
        const std::string question = title + crlf + crlf +
                                     "Would you like to stay on this 'DorozAZU Callout Choices' screen and "
                                     "reconsider your Callout choices?";
        if (platform::msgbox(question, platform::vbYesNo + platform::vbExclamation, title) == platform::vbYes) {
            cancel = 1;
            return;
        }
    }
    // Copies the boxes once more after the checks, which also covers an unload that came neither
    // from Okay nor from the close box.
    leavingform();
}

void CADfrmzALinputs::Form_Unload(int& /*cancel*/) {}

// Each call builds a new dialog, so the steps of the first activation run again. The result is
// left in the shared CAD state, where the caller must look at calloutcancelled.
void showcalloutchoices() {
    const auto dialog = std::make_shared<CADfrmzALinputs>();
    dialog->Show(platform::vbModal);
    // Unloads the dialog if it is still loaded once the modal showing has ended.
    if (dialog->loaded()) dialog->Unload();
}

}  // namespace cad
