/*
 * Supplies the prompt for a span with its spacings and counts the bars of such an entry. The count
 * takes the groups after the first comma in order, each spacing coming off the span still left.
 * The span itself arrives as a number, so the text before that comma is not read.
 */
#include "functioncodes/engine/spanrepeats.h"

#include <vector>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/language/text.h"

namespace functioncodes {

std::string askspanspacing() {
    const std::string b1 = "\r\n", b2 = b1 + b1, b3 = b2 + b1;
    std::string t = "Enter span, spacing (separate with comma)" + b2 +
                    "NOTE 1: You might need to subtract either clearance and/or 2 x one-half Spacing from the span "
                    "length." +
                    b1 + "For instance, if Span is 25-7, spacing 5inches from each end of beam, 25-7 minus 2 x 1/2 x 5inches = 25-2" +
                    b2 + "NOTE 2:  If you are coming in from each end of a beam, then" + b1 +
                    "you should double the initial tie quantities." + b1 +
                    "For instance, instead of 25-2,1@6inches,6@12inches,R@24inches, you" + b1 +
                    "should type 25-2,2@6inches,12@12inches,R@24inches" + b3 +
                    "Add the letter N and this spacing will automatically get put in the Note field" + b3 +
                    "Example A:  112-0,8inchesN" + b2 + "Example B:  112-0,1-6" + b2 + "OR you can enter this way:" + b2 +
                    "Example C:  25.2,1@6inches,6@12inches,R@24inches" + b2 +
                    "OR the span can be the sum of several lengths:" + b2 +
                    "Example D: 23-6 + 10-0 + 5-8 + 11-10 , 8inches" + b2 +
                    "For any Formula other than the sum of lengths," + b1 +
                    "you must enclose each length in Square Brackets [ ]" + b2 +
                    "Example E:  48D + 1.33 x ( [23-6] + [10-0] - [0-6] ),8inches" + b2 +
                    "For multiple span/spacing intervals, separate with a semicolon ;" + b2 +
                    "Example F:  112-0,8inches;85-8,12inches" + b2;
    // The text above has the word where the inch mark belongs. Every occurrence is swapped here,
    // so wording added there cannot keep the word itself.
    return app::replacetext(t, "inches", "\"");
}

int32_t expandrepeats(const std::string& text, int32_t span) {
    if (span < 1) return 0;
    // Brings "r", "rem" and "REM" to the single form "R" that the test for the repeating group
    // compares with.
    std::string t = app::replacetext(app::replacetext(app::uppercase(text), " ", ""), "REM", "R");
    const auto comma = t.find(',');
    if (comma == std::string::npos) return 1;
    std::vector<std::string> groups;
    std::string rest = t.substr(comma + 1);
    for (std::size_t at = 0;;) {
        const auto next = rest.find(',', at);
        groups.push_back(rest.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }
    int32_t bars = 1, left = span;
    for (const std::string& g : groups) {
        const auto atsign = g.find('@');
        if (atsign == std::string::npos) continue;
        const std::string counttext = g.substr(0, atsign);
        std::string spacingtext = g.substr(atsign + 1);
        app::inchentrytolength(spacingtext);
        const int32_t spacing = app::texttolength(spacingtext);
        // A spacing below 1 is passed over; in the R group it would never use up the span and the
        // loop would not end.
        if (spacing < 1) continue;
        const bool remainder = counttext == "R";
        const int32_t count = remainder ? 0 : static_cast<int32_t>(app::val(counttext));
        // The R group has no count and ends only when the span runs out. For 1@6", 6@12", R@24"
        // over 25-2, which is 1208 quarter inches, the starting bar and 7 more leave 896, nine
        // spacings of 96 leave 32, and that rest adds the closing bar: 18 in all.
        for (int32_t j = 0; remainder || j < count; ++j) {
            if (left < spacing) {
                if (left > 0) ++bars;
                return bars;
            }
            left -= spacing;
            ++bars;
        }
    }
    // Reached when the groups run out before the span does; whatever is left then gets no closing
    // bar.
    return bars;
}

}  // namespace functioncodes
