/*
 * Turns an answer typed into an input box into length text for one bar line. A formula goes
 * through the function-code evaluator and other text through the plain length parser; both give a
 * number that must be above 0 to replace the caller's text.
 */
#include "tools/lengthformula.h"

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "functioncodes/engine/lengthformulas.h"
#include "platform/forms/ui.h"

namespace tools {

std::string lengthformulaentry(const std::string& initial, const datafiles::Barline& line) {
    const std::string crlf = "\r\n";
    const std::string prompt = "Enter Length Formula" + crlf + crlf +
                               (app::state().core.lengthimperial ? "IMPERIAL: ALL lengths must be entered as IMPERIAL"
                                                                 : "METRIC: ALL lengths must be entered as METRIC");
    // The box opens empty rather than with the initial text, so confirming it untouched counts as
    // blank.
    std::string answer = app::uppercase(app::trimnulls(platform::inputbox(prompt, "Length Formula Entry", "")));
    if (app::isblank(answer)) {
        app::beep();
        return initial;
    }
    const int32_t length = functioncodes::isformulatext(answer)
                               ? functioncodes::evaluatelengthformula(answer, 1, line.szgr.raw())
                               : app::texttolength(answer);
    if (length > 0) return app::uppercase(app::trimnulls(app::lengthtotext(length)));
    app::soundalert();
    return initial;
}

}  // namespace tools
