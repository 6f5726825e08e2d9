/*
 * Runs a menu loop over input boxes and builds the column report as one text. The typed answer is
 * split at its commas into a quantity, two bar sizes and one or two lengths, and these are parsed
 * in separate guarded steps, so a part that fails stays 0 and the report still comes out. The
 * column area is converted to the report's unit before the ratio is taken. Nothing is kept from
 * one pass of the loop to the next.
 */
#include "functioncodes/areas/steelconcrete.h"

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

using platform::skipfailure;

constexpr double pi = 3.14159;
const std::string two = "\r\n\r\n", three = two + "\r\n";

// Column area, rebar area and their percentage for one typed answer.
std::string steelconcretetext(const std::string& answer) {
    const auto& core = app::state().core;
    std::vector<std::string> parts(21);
    int16_t count = 0;
    skipfailure([&] { app::splittext(",", answer, parts, count); });
    double q = 0, a = 0, r = 0, d2 = 0;
    int16_t s = 0, l = 0;
    skipfailure([&] { q = app::roundhalfeven(app::val(parts[1])); });
    skipfailure([&] { s = app::barsizenumber(parts[2]); });
    skipfailure([&] { l = app::barsizenumber(parts[3]); });
    skipfailure([&] {
        // Parsed from copies, so the report can show the parts as typed.
        std::string d1text = parts[4], d2text = parts[5];
        const double d1 = app::texttolength(d1text);
        d2 = app::texttolength(d2text);
        // Without a second dimension the first is a diameter.
        if (d2 > 0)
            a = d1 * d2;
        else
            a = d1 * d1 * 0.25 * pi;
        // 16 square quarter inches make a square inch: 112 by 112 gives 784.
        if (core.lengthimperial) a /= 16;
    });
    skipfailure([&] {
        const double ds = lengthtocadunits(s, core.lengthimperial, core.sizeimperial);
        const double dl = lengthtocadunits(l, core.lengthimperial, core.sizeimperial);
        // Each bar counts together with its lapping bar: 12 bars with both diameters 0.5 give 12 x
        // 3.14159 x 0.125, about 4.71.
        r = q * pi * ((ds * 0.5) * (ds * 0.5) + (dl * 0.5) * (dl * 0.5));
    });
    const std::string unit = core.lengthimperial ? " square inches" : " square mm";

    std::string text = "Your inputs were: " + answer + two;
    text += "Bar Qty =" + app::strnumber(q) + two;
    text += "Bar Size =" + app::strnumber(s) + two;
    text += "Lapping Bar Size =" + app::strnumber(l) + two;
    if (d2 > 0)
        text += "Rect Col =" + app::trimnulls(parts[4]) + " x " + app::trimnulls(parts[5]) + two;
    else
        text += "Circ Col Diameter =" + app::trimnulls(parts[4]) + two;
    text += std::string(35, '_') + two;
    text += "Column Area = " + app::formatvalue(app::numbertext(a), "########.00") + unit + two;
    text += "Total Rebar Area = " + app::formatvalue(app::numbertext(r), "########.00") + unit + two;
    // Lengths that fail to parse also leave the area at 0, so this test keeps the percentage from
    // dividing by zero.
    if (a > 0)
        text +=
            "Rebar/Column Area Percentage = " + app::formatvalue(app::numbertext(r / a * 100), "#####.00") + " %" + two;
    else
        text += "Error: Column area is zero! Please try again.";
    return text;
}

}  // namespace

void steelconcretepercent() {
    const std::string menu = "Calculations choice." + three + "1 = Steel to Concrete area percentage.'" + two +
                             "2 = Exit" + three + "Enter your choice 1-2 below" + two;
    const std::string ask = "Enter Qty, Bar Size, Lapping Bar Size, Concrete Dimensions (separate with commas)" + two +
                            "example 1 square column: 12,4,4,2-4,2-4" + two +
                            "example 2 rectangular column: 12,4,5,2-4,3-6" + two +
                            "example 3 circular column, 3-6 diameter: 12,4,5,3-6" + two;
    for (;;) {
        double choice = 0;
        // An input box that fails leaves the choice at 0, which ends the loop as 2 does. The
        // answer is rounded before it is tested, so 1.5 counts as 2 and also leaves.
        skipfailure(
            [&] { choice = app::roundhalfeven(app::val(platform::inputbox(menu, "Calculations choice.", ""))); });
        if (choice < 0 || choice > 2) {
            app::soundalert();
            continue;
        }
        if (choice != 1) return;
        std::string answer;
        skipfailure([&] { answer = platform::inputbox(ask, "Steel to Concrete area percentage.", ""); });
        std::string text;
        skipfailure([&] { text = steelconcretetext(answer); });
        // After the report the menu comes up again.
        skipfailure([&] { platform::msgbox(text, platform::vbOKOnly, "Steel to Concrete area percentage"); });
    }
}

}  // namespace functioncodes
