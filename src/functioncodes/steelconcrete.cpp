/*
 * Asks for a choice in a loop that an answer rounding to 0 or 2 ends.
 */
#include "functioncodes/steelconcrete.h"

#include <string>

#include "app/numbers.h"
#include "app/waits.h"
#include "platform/ui.h"

namespace functioncodes {

void steelconcretepercent() {
    const std::string two = "\r\n\r\n", three = two + "\r\n";
    const std::string prompt = "Calculations choice." + three + "2 = Exit" + three + "Enter your choice below" + two;
    for (;;) {
        const double choice = app::roundhalfeven(app::val(platform::inputbox(prompt, "Calculations choice.", "")));
        // Cancel leaves through the 0 case; the rounding also lets 2.5 count as 2.
        if (choice == 0 || choice == 2) return;
        app::soundalert();
    }
}

}  // namespace functioncodes
