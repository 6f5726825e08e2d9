/*
 * Collects the grid's callout requests in one shared Calloutcommands object, in the order they are
 * made, and asks the user for a colour. Blinks and colourings are only appended here; nothing in
 * this code removes them.
 */
#include "cad/callouts/calloutcommands.h"

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/ui.h"

namespace cad {

Calloutcommands& calloutcommands() {
    // Created at the first call and kept until the program ends.
    static Calloutcommands commands;
    return commands;
}

void movecallouttext(int32_t callno, double dx, double dy, bool textonly, bool allbuttext, bool rangebars) {
    calloutcommands().moves.push_back({callno, dx, dy, textonly, allbuttext, rangebars});
}

void blinkcalloutsfromdrawingforlines(int32_t first, int32_t last, bool textonly) {
    calloutcommands().blinks.push_back({first, last, textonly});
}

void zcolorask(int32_t& colour, const std::string& prompt, const std::string& title) {
    const std::string crlf = "\r\n", two = crlf + crlf, three = two + crlf;
    const std::string question = prompt + three + "1=Red" + two + "2=Yellow" + two + "3=Green" + two + "4=Cyan" +
                                 two + "5=Blue" + two + "6=Magenta" + two +
                                 "7=White/Black (depending on background)" + two +
                                 "Leave box empty if you don't want to color objects" + three +
                                 "Please Enter your choice below (1-7, or empty):" + two;
    for (;;) {
        std::string answer = platform::inputbox(question, title, "");
        // Null characters and spaces go first, so " 3 " reads as 3.
        answer = app::uppercase(app::replacetext(app::replacetext(answer, std::string(1, '\0'), ""), " ", ""));
        // Halves round to the even number: 6.5 gives 6 and is accepted, 7.5 gives 8 and is asked
        // again.
        const double value = app::roundhalfeven(app::val(answer));
        if (value >= 0 && value <= 7) {
            colour = static_cast<int32_t>(value);
            return;
        }
        app::soundalert();
    }
}

void zcolororjustupdatecallouts(const std::vector<int32_t>& flags, int32_t colour) {
    Calloutcommands::Colouring colouring{{}, colour};
    // Index 0 is no call number and is skipped. A request is recorded even when no flag is set,
    // with an empty list.
    for (std::size_t c = 1; c < flags.size(); ++c)
        if (flags[c] > 0) colouring.callnos.push_back(static_cast<int32_t>(c));
    calloutcommands().colourings.push_back(colouring);
}

}  // namespace cad
