/*
 * Runs a window that counts items set out on a grid over a rectangular area. Opening it takes the
 * place, the present quantity and a picked area from the shared values of qtycalc(). Leaving an
 * input box rewrites its text in standard form, may offer a first placement, and then works out
 * the total again from the texts of all eight boxes. Closing reads the total box, which may also
 * have been typed over, back into qtycalcresult. Most steps are wrapped in skipfailure, so one
 * that fails is passed over and the next still runs.
 */
#include "tools/calculators/quantitycalculators.h"

#include <algorithm>
#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "functioncodes/areas/barcounts.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/calculators/calculatorkeys.h"

namespace tools {

namespace {

using platform::skipfailure;

// The entry boxes and Close lie in the top 5400 twips: a short screen still
// shows them and a few lines of the notes.
constexpr int leastheight = 6600;

// The reader takes a string it could change, so it gets a copy and the caller's text stays as it
// was.
int32_t lengthof(const std::string& text) {
    std::string work = text;
    return app::texttolength(work);
}

std::string lengthshown(int32_t length) { return app::trimnulls(app::lengthtotext(length)); }

// The first placement offered for a spacing: its share by settings line
// 442, to the nearest whole unit (halves to even).
std::string offeredplacement(const std::string& spacing) {
    // With a fraction of 0.5, a spacing of 48 units offers 24, one of 5 units offers 2 (from 2.5)
    // and one of 7 offers 4 (from 3.5).
    return lengthshown(app::clng(app::roundhalfeven(lengthof(spacing) * qtycalcfractionofspacingfcn())));
}

}  // namespace

// One set of values, made at the first call and kept until the program ends. The two typed flags
// therefore outlive the window that set them.
Qtycalcvalues& qtycalc() {
    static Qtycalcvalues values;
    return values;
}

double qtycalcfractionofspacingfcn() { return app::state().settings.qtycalcspacingfraction; }

std::string quantitycalculatornotes() {
    const std::string crlf = "\r\n";
    std::string notes;
    for (const char* line :
         {"Notes about the Quantity Calculator follow:",
          "This calculates the piece count of items such as chairs, supports, standees.", "",
          "Lengthwise Quantity is based on Lengthwise spacing, Length - clr - 1st item placment.",
          "Widthwise Quantity is based on Widthwise spacing, Width - clr - 1st item placment.", "",
          "DorozAZU only: you can pick a polyline, possibly with enclosed openings, to give you Length and Width "
          "automatically."})
        notes += std::string(line) + crlf;
    return notes;
}

frmQtycalc::frmQtycalc() : Calculatorform("frmQtycalc") {
    setCaption("Quantity Calculator");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 10800, 8400);

    // The order of the rows is the order handed to the layout; a box paired with the wrong label
    // would still compute, but under a misleading caption.
    const Calculatorrow rows[] = {
        {&txtLength, &Label1, "<< Enter Length of a Rectangular Area Here"},
        {&txtWidth, &Label2, "<< Enter Width of a Rectangular Area Here"},
        {&txtLenspacing, &Label3, "<< Enter Spacing (Lengthwise) Here"},
        {&txtWidspacing, &Label4, "<< Enter Spacing (Widthwise) Here"},
        {&txtClrlengthwise, &Label5, "<< Enter Clearance (Lengthwise) Here"},
        {&txtClrwidthwise, &Label6, "<< Enter Clearance (Widthwise) Here"},
        {&txtClrfirstlengthwise, &Label7, "<< Place 1st item at Clearance + ? (Lengthwise)"},
        {&txtClrfirstwidthwise, &Label8, "<< Place 1st item at Clearance + ? (Widthwise)"},
    };
    layoutcalculator(rows, 2280, txtTotalquantity, Label9, "Total Quantity >>", cmdClose, txtInstructions, 2400);

    // The pointer is captured by value. A reference to the loop variable would dangle by the time
    // the box is left.
    for (platform::TextBox* box : {&txtLength, &txtWidth, &txtClrlengthwise, &txtClrwidthwise})
        box->onLostFocus = [this, box] { normalise(*box); };
    // The flag is looked up when the box is left, not when the handler is made, so a digit typed
    // meanwhile into the first placement already counts.
    txtLenspacing.onLostFocus = [this] {
        spacingleft(txtLenspacing, txtClrfirstlengthwise, qtycalc().firstlengthwisetyped);
    };
    txtWidspacing.onLostFocus = [this] {
        spacingleft(txtWidspacing, txtClrfirstwidthwise, qtycalc().firstwidthwisetyped);
    };
    txtClrfirstlengthwise.onLostFocus = [this] { firstleft(txtClrfirstlengthwise, txtLenspacing); };
    txtClrfirstwidthwise.onLostFocus = [this] { firstleft(txtClrfirstwidthwise, txtWidspacing); };
    // A digit typed into a first placement keeps it from then on.
    txtClrfirstlengthwise.onKeyPress = [](int& keyascii) {
        if (keyascii >= '0' && keyascii <= '9') qtycalc().firstlengthwisetyped = true;
    };
    txtClrfirstwidthwise.onKeyPress = [](int& keyascii) {
        if (keyascii >= '0' && keyascii <= '9') qtycalc().firstwidthwisetyped = true;
    };
    cmdClose.onClick = [this] { Unload(); };
}

void frmQtycalc::Form_Load() {
    const Qtycalcvalues& v = qtycalc();
    quantityshown_ = v.qtycalcresult;
    skipfailure([&] {
        const int top = app::clng(v.qtycalcformtop);
        // Reaches down to 720 twips above the bottom of the screen, but no less than the least
        // height: a screen of 11520 with top 1000 gives 9800, one of 7200 with top 500 gives 6600
        // instead of 5980.
        const int height = std::max(platform::ui().screenheight() - top - 720, leastheight);
        Move(app::clng(v.qtycalcformleft), top, width(), height);
        // Comes after the move, because the notes take whatever height the window now has below
        // their top, less 120, and at least 600.
        txtInstructions.setHeight(std::max(600, scaleHeight() - txtInstructions.top() - 120));
    });
    txtInstructions.setEnabled(true);
    txtInstructions.setText(quantitycalculatornotes());
    // Left disabled, so the notes can be read but not typed in.
    txtInstructions.setEnabled(false);
}

void frmQtycalc::Form_Activate() {
    const Qtycalcvalues& v = qtycalc();
    quantityshown_ = v.qtycalcresult;
    skipfailure([&] { txtTotalquantity.setText(std::to_string(v.qtycalcresult)); });
    // A length above 0 marks a picked area. Length and width are then filled in and the focus
    // skips to the first box still wanting an entry. The picked values are not cleared here, so
    // another activation writes them again.
    if (v.qtycalcpickedlength > 0) {
        skipfailure([&] { txtLength.setText(lengthshown(v.qtycalcpickedlength)); });
        skipfailure([&] { txtWidth.setText(lengthshown(v.qtycalcpickedwidth)); });
        skipfailure([&] { txtLenspacing.SetFocus(); });
    }
}

void frmQtycalc::Form_Unload(int& /*cancel*/) {
    Qtycalcvalues& v = qtycalc();
    const std::string typed = app::trimnulls(txtTotalquantity.text());
    // Text that is no number gives a quantity of 0, unlike a number that is too large, which
    // brings the earlier quantity back.
    if (!app::isnumeric(typed)) {
        v.qtycalcresult = 0;
        return;
    }
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    const double total = app::roundhalfeven(app::val(typed));
    // The range is tested while the value is still a double, since converting one outside the
    // 32-bit range is undefined.
    if (total >= INT32_MIN && total <= INT32_MAX) {
        v.qtycalcresult = static_cast<int32_t>(total);
        return;
    }
    // A typed total no quantity can hold: the quantity stays as it was.
    app::soundalert();
    v.qtycalcresult = quantityshown_;
}

// Works from the box texts, not from stored numbers, so callers must write a normalised or offered
// text first. A box whose reading fails counts as 0 and does not stop the others.
void frmQtycalc::totalqtyrecompute() {
    int32_t length = 0, width = 0, lenspacing = 0, widspacing = 0, clrlength = 0, clrwidth = 0, firstlength = 0,
            firstwidth = 0;
    skipfailure([&] { length = lengthof(txtLength.text()); });
    skipfailure([&] { width = lengthof(txtWidth.text()); });
    skipfailure([&] { lenspacing = lengthof(txtLenspacing.text()); });
    skipfailure([&] { widspacing = lengthof(txtWidspacing.text()); });
    skipfailure([&] { clrlength = lengthof(txtClrlengthwise.text()); });
    skipfailure([&] { clrwidth = lengthof(txtClrwidthwise.text()); });
    skipfailure([&] { firstlength = lengthof(txtClrfirstlengthwise.text()); });
    skipfailure([&] { firstwidth = lengthof(txtClrfirstwidthwise.text()); });
    // An area or spacing still missing leaves the shown total alone; clearances and first
    // placements may be 0.
    if (length <= 0 || width <= 0 || lenspacing <= 0 || widspacing <= 0) return;

    // A count beyond 32 bits leaves the total as it was.
    const auto count = [](int32_t span, int32_t clearance, int32_t first, int32_t spacing) {
        // The clearance and first placement come off at both ends: a span of 480 with clearance 8
        // and first 12 leaves 480 - 2 * 20 = 440. Widening before the sum keeps large entries from
        // overflowing on the way.
        const int64_t net = int64_t{span} - 2 * (int64_t{clearance} + first);
        // The throw ends in the skipfailure around the total, so nothing is written.
        if (net < INT32_MIN || net > INT32_MAX) throw platform::Error(platform::errOverflow, "Overflow");
        // At least one item per direction, even where the clearances use up the whole span.
        return std::max<int64_t>(functioncodes::barcount(static_cast<int32_t>(net), spacing), 1);
    };
    skipfailure([&] {
        const int64_t total = count(length, clrlength, firstlength, lenspacing) *
                              count(width, clrwidth, firstwidth, widspacing);
        // The product is formed in 64 bits so that it can be compared: 50000 by 50000 is
        // 2500000000, above the 32-bit limit.
        if (total > INT32_MAX) return;
        txtTotalquantity.setText(std::to_string(total));
    });
}

void frmQtycalc::normalise(platform::TextBox& box) {
    skipfailure([&] { box.setText(lengthshown(lengthof(box.text()))); });
    totalqtyrecompute();
}

// The spacing is rewritten before the offer is made, because the offer is read from the spacing
// box's text.
void frmQtycalc::spacingleft(platform::TextBox& spacing, platform::TextBox& first, bool typed) {
    skipfailure([&] { spacing.setText(lengthshown(lengthof(spacing.text()))); });
    if (!typed) skipfailure([&] { first.setText(offeredplacement(spacing.text())); });
    totalqtyrecompute();
}

// The text must be exactly "-" to get the offer. The typed flag is not touched, so a placement
// once typed by hand still does not follow later spacing changes.
void frmQtycalc::firstleft(platform::TextBox& first, const platform::TextBox& spacing) {
    skipfailure([&] {
        first.setText(first.text() == "-" ? offeredplacement(spacing.text()) : lengthshown(lengthof(first.text())));
    });
    totalqtyrecompute();
}

// The window is a local object, so its boxes start anew at every call; what lasts between openings
// is in qtycalc().
void showqtycalc() {
    frmQtycalc calculator;
    calculator.Show(platform::vbModal);
    // A modal show that ended by hiding still hands its total back.
    calculator.Unload();
}

}  // namespace tools
