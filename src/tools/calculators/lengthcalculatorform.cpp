/*
 * Works out a bar length from a typed length or two elevations, less two clearances, times an
 * optional factor. The starting length and window position come from lencalc(), and the total goes
 * back there as lencalcresult when the window unloads. Leaving an entry box tidies its text and
 * runs totallenrecompute, which rereads the boxes, so their texts are the working data.
 * Conversions run inside skipfailure, so a text that cannot be read leaves the value set
 * beforehand in place.
 */
#include "tools/calculators/lengthcalculatorform.h"

#include <algorithm>
#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/calculators/calculatorkeys.h"
#include "tools/calculators/calculators.h"

namespace tools {

namespace {

using platform::skipfailure;

// The window's controls lie in the top 8000 twips; a shorter screen still
// shows them all.
constexpr int leastheight = 8000;

int32_t lengthof(const std::string& text) {
    // Converts a copy, so the caller's text stays unchanged.
    std::string work = text;
    return app::texttolength(work);
}

// The length text of the box, shown trimmed.
std::string normalisedlength(const std::string& typed) {
    return app::trimnulls(app::lengthtotext(lengthof(typed)));
}

bool bracketed(const std::string& trimmed) {
    // The size test also ensures that size() - 2 in the callers cannot wrap below zero.
    return trimmed.size() >= 2 && app::sametext(trimmed.substr(0, 1), "[") &&
           app::sametext(trimmed.substr(trimmed.size() - 1), "]");
}

// A clearance: its length, or a projection (in brackets) as a negative one.
int32_t clearance(const std::string& text) {
    int32_t c = lengthof(text);
    const std::string t = app::trimnulls(text);
    // The negative clearance is subtracted later and so adds: a length of 480 with a projection
    // worth 216 totals 696.
    if (bracketed(t)) c = -lengthof(t.substr(1, t.size() - 2));
    return c;
}

}  // namespace

std::string lengthcalculatornotes() {
    const std::string crlf = "\r\n";
    std::string notes;
    for (const char* line : {"Notes about the length Calculator follow:", "",
                             "This calculates the Length of a bar or bend dimension for you.", "",
                             "Imperial elevations such as 1234.85 and 1232.75 are valid.", "",
                             "Enter projections (negative clearances) such as [4-6] which will add to length.", "",
                             "The Total length is the (optional Factor) * (Length minus clearances).", "",
                             "You can pick a polyline, arc, line, or 2  points for your initial length."})
        notes += std::string(line) + crlf;
    return notes;
}

frmLencalc::frmLencalc() : Calculatorform("frmLencalc") {
    setCaption("Length Calculator");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 10800, leastheight);

    // The order of the rows is also the tab order, 0 to 5.
    const Calculatorrow rows[] = {
        {&txtLength, &Label1, "<< Enter Length Here"},
        {&txtElevation1, &Label2, "<< (Optional) Enter one Elevation Here, example 1234.85 or 6789-6"},
        {&txtElevation2, &Label3, "<< (Optional) Enter the other Elevation Here"},
        {&txtClr1, &Label5, "<< Enter one Clearance Here"},
        {&txtClr2, &Label6, "<< Enter second Clearance Here"},
        {&txtFactor, &Label7, "<< Multiply by Factor, example 1.33"},
    };
    // The instructions start at 4440 and are 3000 high, so they end at 7440, inside leastheight.
    layoutcalculator(rows, 1920, txtTotallength, Label9, "Total Length >>", cmdClose, txtInstructions, 3000);

    txtLength.onLostFocus = [this] { txtLength_LostFocus(); };
    txtElevation1.onLostFocus = [this] { txtElevation1_LostFocus(); };
    txtElevation2.onLostFocus = [this] { txtElevation2_LostFocus(); };
    txtClr1.onLostFocus = [this] { txtClr1_LostFocus(); };
    txtClr2.onLostFocus = [this] { txtClr2_LostFocus(); };
    txtFactor.onLostFocus = [this] { txtFactor_LostFocus(); };
    txtTotallength.onChange = [this] { txtTotallength_Change(); };
    cmdClose.onClick = [this] { cmdClose_Click(); };
}

void frmLencalc::Form_Load() {
    auto& core = lencalc();
    core.lencalcopen = true;
    skipfailure([&] {
        const int top = app::clng(core.lencalctop);
        int height = platform::ui().screenheight() - top - 720;
        height = std::max(height, leastheight);
        Move(app::clng(core.lencalcleft), top, width(), height);
        // The notes box takes up any extra height, less a margin of 120.
        txtInstructions.setHeight(std::max(3000, scaleHeight() - txtInstructions.top() - 120));
    });
    txtInstructions.setEnabled(true);
    txtInstructions.setText(lengthcalculatornotes());
    // Left disabled, so the notes cannot be edited and do not take the focus when Enter or Down
    // steps to them.
    txtInstructions.setEnabled(false);
}

void frmLencalc::Form_Activate() {
    const int32_t start = lencalc().lencalclength;
    if (start > 0) {
        skipfailure([&] { txtLength.setText(app::trimnulls(app::lengthtotext(start))); });
        // With a length given, the focus passes over the length and elevation boxes.
        skipfailure([&] { txtClr1.SetFocus(); });
    }
    totallenrecompute();
}

void frmLencalc::Form_Unload(int& /*cancel*/) {
    auto& core = lencalc();
    // Stays 0 when the text of the total cannot be read.
    core.lencalcresult = 0;
    skipfailure([&] { core.lencalcresult = lengthof(txtTotallength.text()); });
    // A negative length's text does not read back as that length: the
    // total computed is handed back instead, for the caller to refuse.
    if (total_ < 0) core.lencalcresult = total_;
    core.lencalcopen = false;
}

void frmLencalc::totallenrecompute() {
    int32_t length = 0;
    skipfailure([&] { length = lengthof(txtLength.text()); });

    const std::string e1 = txtElevation1.text(), e2 = txtElevation2.text();
    // One elevation alone is ignored; with both, their difference replaces whatever the length box
    // holds.
    if (!app::isblank(e1) && !app::isblank(e2)) {
        skipfailure([&] {
            // A foot is 48 length units: 1234.85 and 1232.75 differ by 2.10 feet, which is 100.8
            // before clng makes it whole.
            int32_t difference = 0;
            // Decimal feet (1234.85) in an imperial job; otherwise lengths
            // (6789-6, or metric elevations).
            if (app::state().core.lengthimperial &&
                (e1.find('.') != std::string::npos || e2.find('.') != std::string::npos))
                difference = app::clng(std::abs(app::val(e1) - app::val(e2)) * 48);
            else
                difference = app::clng(std::abs(static_cast<double>(lengthof(e1)) - lengthof(e2)));
            // The length box takes it, and so does this pass's total: left
            // to a next pass, a total that happened to stay as shown would
            // never follow the elevations.
            txtLength.setText(app::lengthtotext(difference));
            length = difference;
        });
    }

    int32_t c1 = 0, c2 = 0;
    skipfailure([&] { c1 = clearance(txtClr1.text()); });
    skipfailure([&] { c2 = clearance(txtClr2.text()); });

    int32_t total = 0;
    // Subtracted as doubles, so large values cannot overflow an int32_t on the way. 480 less 8 and
    // less -216 gives 688, and a factor of 1.5 then makes it 1032.
    skipfailure([&] { total = app::clng(static_cast<double>(length) - c1 - c2); });
    skipfailure([&] {
        const double factor = app::val(txtFactor.text());
        // A zero or negative factor leaves the total as it is.
        if (factor > 0) total = app::clng(total * factor);
    });
    // Stored before the box is written, because a changed text runs txtTotallength_Change and with
    // it a further pass that sets total_ itself.
    total_ = total;
    skipfailure([&] { txtTotallength.setText(app::lengthtotext(total)); });
}

void frmLencalc::txtTotallength_Change() {
    // Each pass that changes the total runs another; a pass that writes
    // what is shown ends them. The bound only guards against a loop.
    if (recomputedepth_ >= 16) return;
    // Counts passes nested inside one another, not passes in all, so it is back at 0 once the
    // outermost one ends.
    ++recomputedepth_;
    totallenrecompute();
    --recomputedepth_;
}

void frmLencalc::txtLength_LostFocus() {
    skipfailure([&] { txtLength.setText(normalisedlength(txtLength.text())); });
    totallenrecompute();
}

void frmLencalc::txtElevation1_LostFocus() {
    // Only trimmed: rewriting 1234.85 as a length text could lose the decimal point by which
    // totallenrecompute recognises decimal feet.
    skipfailure([&] { txtElevation1.setText(app::trimnulls(txtElevation1.text())); });
    totallenrecompute();
}

void frmLencalc::txtElevation2_LostFocus() {
    skipfailure([&] { txtElevation2.setText(app::trimnulls(txtElevation2.text())); });
    totallenrecompute();
}

std::string frmLencalc::clearancetext(const std::string& typed) {
    const std::string t = app::trimnulls(typed);
    // The brackets are put back round the tidied length; without them clearance would read the
    // projection as a plain clearance and shorten the bar.
    if (bracketed(t)) return "[" + normalisedlength(t.substr(1, t.size() - 2)) + "]";
    return normalisedlength(t);
}

void frmLencalc::txtClr1_LostFocus() {
    skipfailure([&] { txtClr1.setText(clearancetext(txtClr1.text())); });
    totallenrecompute();
}

void frmLencalc::txtClr2_LostFocus() {
    skipfailure([&] { txtClr2.setText(clearancetext(txtClr2.text())); });
    totallenrecompute();
}

void frmLencalc::txtFactor_LostFocus() {
    skipfailure([&] {
        const double factor = app::val(txtFactor.text());
        // Clears a factor that totallenrecompute would ignore, so the box shows only a factor in
        // use.
        txtFactor.setText(factor > 0 ? app::trimnulls(app::strnumber(factor)) : std::string());
    });
    totallenrecompute();
}

void frmLencalc::cmdClose_Click() { Unload(); }

void showlengthcalculator() {
    // The window lives only for this call; its total outlasts it in lencalc().
    frmLencalc calculator;
    calculator.Show(platform::vbModal);
    // A modal show that ended by hiding still hands its total back.
    calculator.Unload();
}

}  // namespace tools
