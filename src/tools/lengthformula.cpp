#include "tools/lengthformula.h"

#include "app/lengths.h"
#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "functioncodes/lengthformulas.h"
#include "platform/ui.h"

namespace tools {

std::string lengthformulaentry(const std::string& initial, const datafiles::Barline& line) {
    const std::string crlf = "\r\n";
    const std::string prompt = "Enter Length Formula" + crlf + crlf +
                               (app::state().core.lengthimperial ? "IMPERIAL: ALL lengths must be entered as IMPERIAL"
                                                                 : "METRIC: ALL lengths must be entered as METRIC");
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
