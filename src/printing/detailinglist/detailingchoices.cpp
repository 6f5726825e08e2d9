/*
 * Runs the modal dialog that asks how a detailing list is to be printed and which of its lines.
 * Loading fills the controls from the program state, and closing writes them back there, so
 * callers read the answers from the state. Okay, Cancel and the close box all lead through
 * Form_QueryUnload, which can refuse the line range and keep the dialog open, and then
 * Form_Unload, which saves. Cancel saves the choices too and differs only in the cancelled flag.
 * Before a showing, detlastline must hold the file's line count, which serves as both the preset
 * last line and the upper limit.
 */
#include "printing/detailinglist/detailingchoices.h"

#include <memory>
#include <utility>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/startup/waits.h"
#include "platform/forms/ui.h"

namespace printing {

namespace {

int ticked(bool on) { return on ? platform::vbChecked : platform::vbUnchecked; }
// The flags in the printing state are -1 for true and 0 for false, and are read back with a test
// against 0.
int16_t flag(bool on) { return on ? -1 : 0; }
// A box counts as on only when it is fully checked; whatever other value it has gives 0.
int16_t flag(const platform::CheckBox& box) { return flag(box.value() == platform::vbChecked); }

// The number at the start of a line number's text, brought to the nearest
// whole number (a text that starts with no number is 0). Kept wide, so that
// a number beyond 32 bits fails the range check rather than wrapping.
double linenumber(const std::string& text) { return app::roundhalfeven(app::val(text)); }

bool fits32(double n) { return n >= -2147483648.0 && n <= 2147483647.0; }

// Converting a double outside the 32-bit range to an integer is undefined in C++, so the value is
// brought to the nearest limit first.
int32_t clamp32(double n) {
    return static_cast<int32_t>(n < -2147483648.0 ? -2147483648.0 : n > 2147483647.0 ? 2147483647.0 : n);
}

void invalidline(const std::string& message) {
    app::soundalert();
    platform::msgbox(message, platform::vbOKOnly, "");
}

}  // namespace

frmzDLinputs::frmzDLinputs() : Form("frmzDLinputs") {
    setCaption("Detailing Printout Choices");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 9600, 7200);

    const int row = 360;
    optPortrait.setCaption("Portrait");
    optLandscape.setCaption("Landscape");
    optLandscape85x14.setCaption("8.5 x 14 Landscape");
    OptLandscape11x17.setCaption("11x17 Landscape");
    // A doubled ampersand shows as one; a single one would underline the next letter as its access
    // key.
    optCutsheet.setCaption("Cut Sheet && Shipping List");
    optBendingdetails.setCaption("Bending Details");
    optLabellist.setCaption("Label List");
    optVarystrbarslist.setCaption("Varying Straight Bars List");
    // The counter stacks the eight buttons 360 twips apart, from 240 down to 240 + 7 * 360 = 2760.
    // The check boxes further on restart it from 3240, which is clear of the last button's lower
    // edge at 3075.
    int r = 0;
    for (auto* o : {&optPortrait, &optLandscape, &optLandscape85x14, &OptLandscape11x17, &optCutsheet,
                    &optBendingdetails, &optLabellist, &optVarystrbarslist})
        o->Move(240, 240 + row * r++, 3135, 315);

    Frame1.setCaption("");
    Frame1.Move(3600, 120, 3135, 975);
    optLenimperial.setCaption("Print IMPERIAL Lengths");
    optLenmetric.setCaption("Print METRIC Lengths");
    Frame2.setCaption("");
    Frame2.Move(3600, 1200, 3135, 975);
    optSzImperial.setCaption("Print IMPERIAL Sizes");
    optSzMetric.setCaption("Print METRIC Sizes");
    Frame3.setCaption("");
    Frame3.Move(3600, 2280, 3135, 975);
    optWtlbs.setCaption("Print IMPERIAL LBS");
    optWtkg.setCaption("Print METRIC KG");
    for (const auto& pair : {std::pair{&optLenimperial, &optLenmetric}, std::pair{&optSzImperial, &optSzMetric},
                       std::pair{&optWtlbs, &optWtkg}}) {
        // The three pairs share the same coordinates because each is placed inside its own frame.
        pair.first->Move(120, 180, 2895, 315);
        pair.second->Move(120, 180 + row, 2895, 315);
    }

    chkTotalspageyes.setCaption("Include a Totals Page ");
    chkPagenumberssupress.setCaption("Suppress Page Numbers");
    chkWeightssuppress.setCaption("Hide Weights");
    chkPrintbendtypes.setCaption("Also Print Bend Types");
    r = 0;
    for (auto* c : {&chkTotalspageyes, &chkPagenumberssupress, &chkWeightssuppress, &chkPrintbendtypes})
        c->Move(240, 3240 + row * r++, 3135, 315);

    Frame4.setCaption("");
    Frame4.Move(3600, 3360, 3135, 1455);
    Label1.setCaption("First Line in File to Print");
    Label1.Move(120, 240, 2055, 255);
    txtLinenumberstart.Move(2220, 210, 795, 315);
    Label2.setCaption("Last Line in File to Print");
    Label2.Move(120, 600, 2055, 255);
    txtLinenumberend.Move(2220, 570, 795, 315);
    chkTotalspageonly.setCaption("Print ONLY a Totals Page");
    chkTotalspageonly.Move(120, 1020, 2895, 315);

    cmdOkay.setCaption("Okay");
    cmdOkay.Move(7080, 240, 1935, 495);
    cmdCancel.setCaption("Cancel");
    cmdCancel.Move(7080, 960, 1935, 495);

    auto guard = [](std::function<void()> body) {
        return platform::guardedhandler(std::move(body), "Detailing Printout Choices");
    };
    optPortrait.onClick = guard([this] { optPortrait_Click(); });
    optLandscape.onClick = guard([this] { optLandscape_Click(); });
    optLandscape85x14.onClick = guard([this] { optLandscape85x14_Click(); });
    OptLandscape11x17.onClick = guard([this] { OptLandscape11x17_Click(); });
    optCutsheet.onClick = guard([this] { optCutsheet_Click(); });
    optBendingdetails.onClick = guard([this] { optBendingdetails_Click(); });
    optLabellist.onClick = guard([this] { optLabellist_Click(); });
    optVarystrbarslist.onClick = guard([this] { optVarystrbarslist_Click(); });
    cmdOkay.onClick = guard([this] { cmdOkay_Click(); });
    cmdCancel.onClick = guard([this] { cmdCancel_Click(); });
}

void frmzDLinputs::Form_Load() {
    const int screenwidth = platform::ui().screenwidth();
    const int screenheight = platform::ui().screenheight();
    // An eighth of the screen stays free on each side: a width of 28800 gives left 3600 and width
    // 21600.
    Move(screenwidth / 8, screenheight / 8, screenwidth * 3 / 4, screenheight * 3 / 4);
    // Only the captions change here; the two buttons are still saved as the landscape and portrait
    // choices.
    if (app::state().settings.opt302) {
        optLandscape.setCaption("Iron List");
        optPortrait.setCaption("Piecemark Tags");
    }
    Publicvariablesget();
}

void frmzDLinputs::Publicvariablesget() {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    chkTotalspageyes.setValue(ticked(p.dettotalspage != 0));
    chkPrintbendtypes.setValue(ticked(p.detprintbendtypes != 0));
    chkTotalspageonly.setValue(ticked(p.dettotalspageonly != 0));

    (p.detlengthsimperial != 0 ? optLenimperial : optLenmetric).setValue(true);
    (p.detsizesimperial != 0 ? optSzImperial : optSzMetric).setValue(true);
    (p.detweightslbs != 0 ? optWtlbs : optWtkg).setValue(true);
    // The pair is greyed after its value has been set, so the stored choice still shows and is
    // saved unchanged on closing.
    if (s.settings.opt018 || s.core.sizehardmetric) {
        optSzImperial.setEnabled(false);
        optSzMetric.setEnabled(false);
    }

    // Bending details, the label list and the varying bars list are never
    // chosen again: their flags are not kept in settings line 32.
    if (s.settings.det85x14)
        optLandscape85x14.setValue(true);
    else if (s.settings.det11x17)
        OptLandscape11x17.setValue(true);
    else if (s.settings.detcutsheet)
        optCutsheet.setValue(true);
    else if (s.settings.detlandscape)
        optLandscape.setValue(true);
    else
        optPortrait.setValue(true);

    chkWeightssuppress.setValue(ticked(s.settings.dethideweights));
    chkPagenumberssupress.setValue(ticked(p.detnopagenumbers != 0));
    txtLinenumberstart.setText(app::numbertext(p.detfirstline));
    // Until the dialog saves, detlastline is the line count of the file, so the preset range ends
    // at the last line.
    txtLinenumberend.setText(app::numbertext(p.detlastline));
    // Called outright so that the weight buttons match the stored layout whether or not setting an
    // option above ran its click handler.
    setenabledthese();
}

// The choice between pounds and kilograms is open only for the 8.5 x 14 layout. While greyed, the
// buttons keep their value, and it is still saved.
void frmzDLinputs::setenabledthese() {
    const bool on = app::state().settings.det85x14;
    optWtlbs.setEnabled(on);
    optWtkg.setEnabled(on);
}

void frmzDLinputs::layoutchosen(bool is85x14) {
    // The setting changes at the click and not at closing, because setenabledthese reads it from
    // there. Cancelling does not bring the old value back.
    app::state().settings.det85x14 = is85x14;
    setenabledthese();
}

void frmzDLinputs::optPortrait_Click() { layoutchosen(false); }
void frmzDLinputs::optLandscape_Click() { layoutchosen(false); }
void frmzDLinputs::optLandscape85x14_Click() { layoutchosen(true); }
void frmzDLinputs::OptLandscape11x17_Click() { layoutchosen(false); }
void frmzDLinputs::optCutsheet_Click() { layoutchosen(false); }
void frmzDLinputs::optBendingdetails_Click() { layoutchosen(false); }
void frmzDLinputs::optLabellist_Click() { layoutchosen(false); }
void frmzDLinputs::optVarystrbarslist_Click() { layoutchosen(false); }

// Checks the line range at each attempt to close, Cancel included. A refused number is replaced by
// a valid limit and the dialog stays open, so the user sees the correction and has to close again.
void frmzDLinputs::Form_QueryUnload(int& cancel, int unloadmode) {
    // The close box counts as Okay, also after a refused Cancel.
    if (unloadmode == platform::vbFormControlMenu) leavingbycancel_ = false;

    double first = linenumber(txtLinenumberstart.text());
    double last = linenumber(txtLinenumberend.text());
    // An empty box reads as 0 and is refused here. With first 5 and last 3, the start goes back to
    // 1; the second check then sees 1 to 3 and passes, so only one message appears.
    if (last < first || first < 1 || !fits32(first)) {
        invalidline("Invalid Starting Line Number ");
        txtLinenumberstart.setText("1");
        cancel = 1;
    }
    // Both boxes are read again because the first check may just have rewritten the starting line.
    last = linenumber(txtLinenumberend.text());
    first = linenumber(txtLinenumberstart.text());
    // This is still the line count of the file, as saving happens only after this check has
    // passed. It must be at least 1 for any range to be accepted. With 200 lines, an ending line
    // of 900 is refused and becomes 200.
    const int32_t lines = app::state().printing.detlastline;
    if (first > last || last > lines || last < 1) {
        invalidline("Invalid Ending Line Number ");
        txtLinenumberend.setText(app::numbertext(lines));
        cancel = 1;
    }
}

// Copies every choice into the program state, on Cancel as well as on Okay. Portrait has no flag
// of its own: it is what remains when the other layout flags are all off.
void frmzDLinputs::Publicvariablesset() {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    p.detlengthsimperial = flag(optLenimperial.value());
    p.detsizesimperial = flag(optSzImperial.value());
    p.detweightslbs = flag(optWtlbs.value());

    s.settings.detlandscape = optLandscape.value();
    s.settings.det11x17 = OptLandscape11x17.value();
    s.settings.det85x14 = optLandscape85x14.value();
    s.settings.detcutsheet = optCutsheet.value();
    p.detbendingdetails = flag(optBendingdetails.value());
    p.detlabellist = flag(optLabellist.value());
    p.detvarystraight = flag(optVarystrbarslist.value());

    p.detnopagenumbers = flag(chkPagenumberssupress);
    s.settings.dethideweights = chkWeightssuppress.value() == platform::vbChecked;

    // The close check has passed, so both fit; clamped all the same.
    p.detfirstline = clamp32(linenumber(txtLinenumberstart.text()));
    // From here on detlastline holds the chosen last line and no longer the file's line count, so
    // it has to be filled again before the next showing.
    p.detlastline = clamp32(linenumber(txtLinenumberend.text()));

    p.dettotalspageonly = flag(chkTotalspageonly);
    p.dettotalspage = flag(chkTotalspageyes);
    p.detprintbendtypes = flag(chkPrintbendtypes);
    // Written on each completed close, so an Okay clears the -1 left by an earlier Cancel that was
    // refused.
    p.detcancelled = flag(leavingbycancel_);
}

void frmzDLinputs::leavingform() { Publicvariablesset(); }

void frmzDLinputs::cmdOkay_Click() {
    // A Cancel refused for its line numbers leaves this flag set, so Okay has to clear it before
    // closing.
    leavingbycancel_ = false;
    Unload();
}

void frmzDLinputs::cmdCancel_Click() {
    // The state is marked at once, while the member carries the answer to the save during
    // unloading, which writes the flag again.
    app::state().printing.detcancelled = -1;
    leavingbycancel_ = true;
    Unload();
}

// Reached only when the line check has let the close go on, so the numbers saved here are within
// range.
void frmzDLinputs::Form_Unload(int&) {
    leavingform();
    // The shared reference goes once the dialog has closed (showdetailingchoices).
}

void showdetailingchoices() {
    auto& dialog = app::state().printing.dlinputs;
    dialog = std::make_shared<frmzDLinputs>();
    // This second reference keeps the dialog alive until Show has returned, even if the one in the
    // program state is dropped while it is open.
    const std::shared_ptr<frmzDLinputs> shown = dialog;
    shown->Show(platform::vbModal);
    app::state().printing.dlinputs.reset();
}

}  // namespace printing
