/*
 * Builds the text of an input box and asks in it for a length until an answer can be read as one,
 * is blank, or may not be asked for again. The prompt is made anew for every asking, so it follows
 * the current length mode and the decimal-feet setting. An answer first passes the bar-size check,
 * then the blank check, and then goes to the formula reader with the line's size text. A refusal
 * is shown, remembered and followed by another asking that holds the refused words.
 */
#include "tools/calculators/lengthformula.h"

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "functioncodes/engine/lengthformulas.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace tools {

std::string lengthformulaprompt() {
    const bool imperial = app::state().core.lengthimperial;
    const std::string nl = "\r\n";
    std::string p = "Enter Length Formula" + nl + nl;
    p += imperial ? "IMPERIAL: ALL lengths must be entered as IMPERIAL" : "METRIC: ALL lengths must be entered as METRIC";
    p += nl + nl;
    p += "For any Formula other than the sum of lengths," + nl;
    p += "you must enclose each length in Square Brackets [ ]" + nl + nl;
    if (imperial) {
        // With Y the figure after the point is a fraction of a foot, half a foot being 6 inches;
        // with N it is read as inches.
        p += app::state().settings.decimalfeet ? "Setup Preference on line 158 is Y, so 2.5 means 2-6"
                                               : "Setup Preference on line 158 is N, so 2.5 means 2-5";
        p += nl + nl;
    }
    p += "examples follow:" + nl + nl;
    const char* const imperialexamples[] = {"NO square brackets needed: 23-6+2-4+1-1",
                                            "NEED brackets: [23-6]+[2-4]-[1-1]",
                                            "NEED brackets: S90+1.33X[23-6]+48D",
                                            "NEED brackets: S90+SQRT([5-0]X[5-0]-[4-0]X[4-0])"};
    const char* const metricexamples[] = {"NO square brackets needed: 5.6+50+150", "NEED brackets: [5.6]+[50]-[150]",
                                          "NEED brackets: S90+1.33X[5600]+50D"};
    if (imperial)
        for (const char* e : imperialexamples) p += e + nl + nl;
    else
        for (const char* e : metricexamples) p += e + nl + nl;
    p += std::string(40, '_') + nl + nl;
    p += "Enter Formula Below:" + nl;
    p += imperial ? "example: 23-6+2-4" : "example: 5.6+50+150";
    return p;
}

std::string lengthformulaentry(const std::string& initial, const datafiles::Barline& line, std::string* refused) {
    const std::string title = "Length Formula Entry";
    const std::string unknown = "Length Formula Entry - bar size unknown, can not compute";
    const std::string szgr = line.szgr.raw();
    // Settled once before the loop, since the line and its size stay the same however often the
    // box comes back.
    const bool sizeknown = app::barsizenumber(szgr) > 0;
    std::string answer, lastrefusal;
    if (refused) refused->clear();
    for (bool again = false;; again = true) {
        // Tested from the second asking on. When it says no, the initial text goes back without a
        // beep, and refused stays empty even if an answer was refused before.
        if (again && !platform::askagain()) return initial;
        // The previous answer is the box's starting text, so a refused formula can be corrected
        // instead of typed again. Upper-casing lets "s90" or "48d" meet the searches below, which
        // look for capitals.
        answer = app::uppercase(app::trimnulls(platform::inputbox(lengthformulaprompt(), title, answer)));
        // A plain search of the whole answer, so one D anywhere is enough: "48D" is refused for a
        // line without a known size, while "23-6+2-4" goes on to the reader.
        if (!sizeknown && (answer.find("S90") != std::string::npos || answer.find("S135") != std::string::npos ||
                           answer.find("S180") != std::string::npos || answer.find('D') != std::string::npos)) {
            app::soundalert();
            platform::msgbox(unknown + ": \r\n\r\n" + answer, platform::vbOKOnly | platform::vbCritical, unknown);
            lastrefusal = unknown + ": " + answer;
            continue;
        }
        if (app::isblank(answer)) {
            app::beep();
            // The last refusal is handed over here and nowhere else; an answer accepted after
            // earlier refusals leaves refused empty.
            if (refused) *refused = lastrefusal;
            return initial;
        }
        // A plain length needs no evaluator; anything else is a formula,
        // which gives its value or says why it gives none. The length reader
        // would take "10-0 5-0" or "10-0*2" by its first part.
        const functioncodes::Typedlength typed = functioncodes::typedlength(answer, szgr);
        if (typed.refusal.empty()) return app::uppercase(app::trimnulls(app::lengthtotext(typed.length)));
        app::soundalert();
        platform::msgbox(typed.refusal, platform::vbOKOnly | platform::vbExclamation, "Length Formula");
        lastrefusal = typed.refusal;
    }
}

}  // namespace tools
