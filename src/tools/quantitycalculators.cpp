/*
 * Keeps one shared set of calculator values and shows a screen that a timer hides again.
 */
#include "tools/quantitycalculators.h"

#include "app/language/numbers.h"

namespace tools {

Qtycalcvalues& qtycalc() {
    // Created at the first call and shared by all callers until the program ends.
    static Qtycalcvalues values;
    return values;
}

void stockquantitycalc(const datafiles::Barline& /*line*/) {}

frmQtycalc::frmQtycalc() : Form("frmQtycalc") {
    setCaption("Quantity Calculator");
    // Hiding from the timer ends the modal Show in showqtycalc, which then unloads the form.
    tmrClose.onTimer = [this] { Hide(); };
    tmrClose.setInterval(1);
}

void showqtycalc() {
    frmQtycalc calculator;
    const Qtycalcvalues& v = qtycalc();
    calculator.Move(app::clng(v.qtycalcformleft), app::clng(v.qtycalcformtop), 6000, 4800);
    calculator.Show(platform::vbModal);
    calculator.Unload();
}

}  // namespace tools
