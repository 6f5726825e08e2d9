/*
 * Shows the modal dialog where the kind, units and style of a bar list printout are chosen, and
 * carries the choices between its controls and app::state().printing. Loading fills controls from
 * that state, and unloading writes them back. Both buttons end in the same unloading, so a
 * cancelled dialog stores its choices too, and blcancelled is what tells the two endings apart.
 * Whoever calls showbarlistchoices finds the outcome in the shared state once it returns.
 */
#include "printing/barlist/barlistchoices.h"

#include <memory>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "platform/forms/ui.h"

namespace printing {

namespace {

int ticked(int16_t flag) { return flag != 0 ? platform::vbChecked : platform::vbUnchecked; }
// Flags in the printing state are -1 for on and 0 for off; they are tested against 0, not compared
// with 1.
int16_t flag(bool on) { return on ? -1 : 0; }
int16_t flag(const platform::CheckBox& box) { return flag(box.value() == platform::vbChecked); }

// The number at the start of a text, as a whole number; nothing when it
// does not fit 16 bits.
std::optional<int16_t> leadingwhole16(const std::string& text) {
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    const double r = app::roundhalfeven(app::val(text));
    // The range is checked before the cast, which is undefined for a value that does not fit.
    // Written as a negation, the test also turns away a result that is not a number.
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(r);
}

}  // namespace

// Stricter than leadingwhole16: the whole text has to be numeric, so "12abc" gives nothing here,
// while its leading 12 would count there.
std::optional<int16_t> wholenumber16(const std::string& text) {
    if (!app::isnumeric(app::Variant(text))) return std::nullopt;
    return leadingwhole16(text);
}

frmzBLinputs::frmzBLinputs() : Form("frmzBLinputs") {
    setCaption("Barlist Printout Choices");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 9600, 7200);

    const int row = 360;
    optStandardbarlist.setCaption("Portrait Barlist");
    optLandscapebarlist.setCaption("Landscape Barlist");
    optDotschedule.setCaption("DOT Schedule");
    optBendschedule.setCaption("Bend Schedule");
    optUnionrecutlist.setCaption("Union Recut List");
    int r = 0;
    // r counts the rows, 360 apart: the options stand at 240, 600, 960, 1320 and 1680. It starts
    // again at 0 for each group below.
    for (auto* o : {&optStandardbarlist, &optLandscapebarlist, &optDotschedule, &optBendschedule, &optUnionrecutlist})
        o->Move(240, 240 + row * r++, 2895, 315);

    Frame1.setCaption("");
    Frame1.Move(3360, 120, 3375, 1335);
    optLenimperial.setCaption("Print IMPERIAL Lengths");
    optLenmetric.setCaption("Print METRIC Lengths");
    optLenboth.setCaption("BOTH (Imperial and Metric)");
    r = 0;
    for (auto* o : {&optLenimperial, &optLenmetric, &optLenboth}) o->Move(120, 180 + row * r++, 3135, 315);

    Frame2.setCaption("");
    Frame2.Move(3360, 1560, 3375, 975);
    optWtimperial.setCaption("Print IMPERIAL LBS");
    optWtmetric.setCaption("Print METRIC  KG");
    r = 0;
    for (auto* o : {&optWtimperial, &optWtmetric}) o->Move(120, 180 + row * r++, 3135, 315);

    Frame3.setCaption("");
    Frame3.Move(3360, 2640, 3375, 975);
    optTaglen.setCaption("Tag Lengths");
    optCutlen.setCaption("Cut Lengths");
    r = 0;
    for (auto* o : {&optTaglen, &optCutlen}) o->Move(120, 180 + row * r++, 3135, 315);

    chkTotalspageonly.setCaption("ONLY Totals Page");
    chkHidewts.setCaption("Hide Weights");
    chkChecklist.setCaption("Checklist ");
    chkUnitpric.setCaption("Unit Pricing List");
    chkPrintbendtypes.setCaption("Also Print Bend Types");
    r = 0;
    for (auto* c : {&chkTotalspageonly, &chkHidewts, &chkChecklist, &chkUnitpric, &chkPrintbendtypes})
        c->Move(240, 2280 + row * r++, 2895, 315);

    Frame4.setCaption("");
    Frame4.Move(240, 4320, 1935, 975);
    Label1.setCaption("Page Length");
    Label1.Move(120, 240, 1695, 255);
    Label2.setCaption("Barlist Style");
    Label2.Move(120, 600, 1695, 255);
    txtPagelength.Move(2280, 4500, 855, 315);
    txtBarliststyle.Move(2280, 4860, 855, 315);
    Label3.setCaption("Bar List Number");
    Label3.Move(240, 5520, 1935, 255);
    txtBarlistsequencenumber.setText("barlist#");
    txtBarlistsequencenumber.Move(2280, 5490, 855, 315);

    cmdOkay.setCaption("Okay");
    cmdOkay.Move(7080, 240, 1935, 495);
    cmdCancel.setCaption("Cancel");
    cmdCancel.Move(7080, 960, 1935, 495);

    auto guard = [](std::function<void()> body) {
        return platform::guardedhandler(std::move(body), "Barlist Printout Choices");
    };
    txtBarliststyle.onChange = guard([this] { txtBarliststyle_Change(); });
    cmdOkay.onClick = guard([this] { cmdOkay_Click(); });
    cmdCancel.onClick = guard([this] { cmdCancel_Click(); });
}

void frmzBLinputs::Form_Load() {
    const int screenwidth = platform::ui().screenwidth();
    const int screenheight = platform::ui().screenheight();
    // An eighth of the screen is left free on each side: on a width of 16000 the form starts at
    // 2000 and is 12000 wide.
    Move(screenwidth / 8, screenheight / 8, screenwidth * 3 / 4, screenheight * 3 / 4);
    // Zero means that no bar list number is kept: the box and its label are hidden, and the box
    // keeps the text given at construction.
    const int16_t number = app::state().settings.opt037;
    txtBarlistsequencenumber.setVisible(number != 0);
    Label3.setVisible(number != 0);
    if (number != 0) txtBarlistsequencenumber.setText(app::numbertext(number));
    Publicvariablesget();
}

void frmzBLinputs::Publicvariablesget() {
    const app::PrintingState& p = app::state().printing;
    optUnionrecutlist.setVisible(p.blunionrecutlist != 0);
    chkTotalspageonly.setValue(ticked(p.bltotalspageonly));
    chkHidewts.setValue(ticked(p.blhideweights));
    if (p.blprintopt1 != 0)
        optLenimperial.setValue(true);
    else
        optLenmetric.setValue(true);
    if (p.blcutlengths == 0) optTaglen.setValue(true);
    chkPrintbendtypes.setValue(ticked(p.blprintbendtypes));
    if (p.blcutlengths != 0) optCutlen.setValue(true);
    if (p.blprintopt2 != 0)
        optWtimperial.setValue(true);
    else
        optWtmetric.setValue(true);
    if (p.bldotschedule == 0 && p.blbendschedule == 0) optStandardbarlist.setValue(true);
    // Both this test and the one before hold for style 4 without a schedule. Landscape is set
    // last, so it is the choice that stays.
    if (p.blstyle == 4) optLandscapebarlist.setValue(true);
    txtPagelength.setText(app::numbertext(p.blpagelength));
    txtBarliststyle.setText(app::numbertext(p.blstyle));
}

// Keeps the portrait and landscape options in step with the typed style: 4 and anything above 5
// choose landscape, the rest portrait. An empty box reads as 0 and so chooses portrait.
void frmzBLinputs::txtBarliststyle_Change() {
    const double style = app::val(txtBarliststyle.text());
    if (style < 4 || style == 5)
        optStandardbarlist.setValue(true);
    else
        optLandscapebarlist.setValue(true);
}

// Runs at every unloading, after Cancel as well. The schedule and recut flags have to be stored
// before the style is settled, because the style test reads them.
void frmzBLinputs::Publicvariablesset() {
    app::PrintingState& p = app::state().printing;
    p.bltotalspageonly = flag(chkTotalspageonly);
    p.blhideweights = flag(chkHidewts);
    p.blchecklist = flag(chkChecklist);
    p.blunitpricing = flag(chkUnitpric);

    // Metric and both lengths each leave this flag at 0; bllengthsboth tells them apart.
    p.blprintopt1 = flag(optLenimperial.value());
    p.bllengthsboth = flag(optLenboth.value());
    p.blcutlengths = flag(optCutlen.value());
    p.blprintbendtypes = flag(chkPrintbendtypes);
    p.blprintopt2 = flag(optWtimperial.value());
    p.bldotschedule = flag(optDotschedule.value());
    p.blbendschedule = flag(optBendschedule.value());
    p.blunionrecutlist = flag(optUnionrecutlist.value());

    // A page length that is no number or beyond 16 bits counts as too short.
    const int16_t pagelength = wholenumber16(txtPagelength.text()).value_or(0);
    // 29 gives 75, while 30 is kept.
    p.blpagelength = pagelength < 30 ? 75 : pagelength;

    // A style that is no number or beyond 16 bits counts as out of range.
    p.blstyle = wholenumber16(txtBarliststyle.text()).value_or(1);
    // The landscape option and style 4 go together: landscape forces 4, and a 4 left over under
    // the portrait option falls back to 1. With a schedule or the recut list chosen, a 4 may stay.
    if (optLandscapebarlist.value()) {
        txtBarliststyle.setText("4");
        p.blstyle = 4;
    } else if (p.bldotschedule == 0 && p.blbendschedule == 0 && p.blunionrecutlist == 0 && p.blstyle == 4) {
        txtBarliststyle.setText("1");
        p.blstyle = 1;
    }
    // Read again because the box may just have been rewritten. Styles 2 to 5 are kept and
    // everything else becomes 1, so a 7 under the portrait option is stored as 1.
    const int16_t style = wholenumber16(txtBarliststyle.text()).value_or(1);
    p.blstyle = style >= 2 && style <= 5 ? style : 1;

    p.blcancelled = flag(leavingbycancel_);
}

void frmzBLinputs::leavingform() { Publicvariablesset(); }

void frmzBLinputs::cmdOkay_Click() {
    // The dialog changes no settings line; the printout's own changes are
    // stored now.
    datafiles::saveparms();
    Unload();
}

void frmzBLinputs::cmdCancel_Click() {
    app::state().printing.blcancelled = -1;
    // Has to be set before Unload: the unloading writes blcancelled again from this member, and
    // without it the -1 above would be lost.
    leavingbycancel_ = true;
    Unload();
}

void frmzBLinputs::Form_Unload(int&) {
    // A hidden box still holds "barlist#", which reads as 0: no change. A
    // number beyond 16 bits leaves the bar list number as it was too.
    const double typed = app::val(txtBarlistsequencenumber.text());
    // The number is taken over here and not in Publicvariablesset, as it belongs to the settings
    // and not to the printing state.
    if (typed != 0) {
        if (const auto number = leadingwhole16(txtBarlistsequencenumber.text())) app::state().settings.opt037 = *number;
    }
    leavingform();
    // The shared reference goes once the dialog has closed (showbarlistchoices).
}

void showbarlistchoices() {
    auto& dialog = app::state().printing.blinputs;
    dialog = std::make_shared<frmzBLinputs>();
    // Held here too: the handlers may run after the shared reference went.
    const std::shared_ptr<frmzBLinputs> shown = dialog;
    shown->Show(platform::vbModal);
    // A form still loaded after the modal show is unloaded now, so that its choices are written
    // back before the caller reads them.
    if (shown->loaded()) shown->Unload();
    app::state().printing.blinputs.reset();
}

}  // namespace printing
