/*
 * Counts the bars that fit over a span, either at one even spacing or by a text of spacing groups,
 * and holds the small length and label helpers that go with it. The even counts rest on one
 * whole-number formula; the forgiving count adds its own handling of bad spacings and then calls
 * the strict one. The two function-line entries differ only in the counter they hand to a shared
 * routine, which lets a typed quantity win and sets the line's quantity. The group count instead
 * walks the span bar by bar.
 */
#include "functioncodes/areas/barcounts.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "functioncodes/engine/checkedmath.h"

namespace functioncodes {

namespace {

constexpr int maxspacinggroups = 50;

// A count or spacing of a group as a 16-bit number; false when it does
// not fit, which makes the spacing text unreadable.
bool groupvalue(double value, int32_t& result) {
    // Rounded before the range test, so the conversion below cannot overflow. Written as a negated
    // test, the check also turns away a value that is not a number.
    value = app::roundhalfeven(value);
    if (!(value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max())) return false;
    result = static_cast<int32_t>(value);
    return true;
}

// Takes its text by value because the inch conversion rewrites it in place.
int32_t spacingtextlength(std::string text) {
    app::inchentrytolength(text);
    return app::texttolength(text);
}

using Counter = int32_t (*)(int32_t, int32_t);

int32_t fcncount(datafiles::Barline& fcnline, int32_t distance, int32_t spacing, int32_t& qtyinput, Counter counter) {
    // A typed quantity is the count whatever the span and spacing say.
    if (qtyinput > 0) {
        // Zeros make either counter return 0 without its own beep, which leads to the branch below
        // that takes the typed quantity: an entry of 7 gives 7 whatever the span.
        distance = 0;
        spacing = 0;
    }
    int32_t count = counter(distance, spacing);
    if (count != 0) qtyinput = 0;
    else if (qtyinput > 0) count = qtyinput;
    // Outside estimating mode the line's quantity is 0, but the caller still gets the true count
    // back.
    fcnline.qty = app::state().core.modeestimating ? count : 0;
    if (count == 0) app::beep();
    return count;
}

}  // namespace

int32_t barcount(int32_t span, int32_t spacing) {
    if (spacing <= 0 || spacing > span) return 0;
    // Subtracting 1 stops an exact multiple from gaining a bar: span 96 at 48 gives 95 / 48 + 2 =
    // 3 (at 0, 48 and 96), and span 100 gives 4. The sum is made in 64 bits because the largest
    // span at spacing 1 passes the 32-bit limit.
    return longresult((int64_t{span} - 1) / spacing + 2);
}

int32_t barcountatleastone(int32_t span, int32_t spacing) {
    if (spacing == 0) return 0;
    if (spacing < 0 || spacing > span) {
        app::beep();
        return 1;
    }
    return barcount(span, spacing);
}

int32_t barcountfractional(int32_t span, double spacing) {
    if (!(spacing > 0) || spacing > span) return 0;
    return app::clng(std::floor((static_cast<double>(span) - 1) / spacing) + 2);
}

int32_t spacinggroupcount(const std::string& spacingtext, int32_t span) {
    if (span < 1) return 0;
    std::string text = app::uppercase(spacingtext);
    text = app::replacetext(text, " ", "");
    text = app::replacetext(text, "REM", "R");

    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma + 1 == text.size()) return 0;
    text = text.substr(comma + 1);
    // A text that starts with the rest group gets a comma, so that the one search for ",R" finds
    // it wherever it stands. It has to be the last group, as everything after it is read as its
    // spacing.
    if (text.starts_with("R")) text = "," + text;
    text = app::replacetext(text, ",R@", ",R");

    int32_t remainderspacing = 0;
    const std::size_t rest = text.find(",R");
    if (rest != std::string::npos && rest + 2 < text.size()) {
        int32_t value = 0;
        if (!groupvalue(spacingtextlength(text.substr(rest + 2)), value)) return 0;
        remainderspacing = value;
        text = text.substr(0, rest);
    }
    if (!text.empty() && !text.ends_with(",")) text += ",";

    struct Group {
        int32_t count = 0, spacing = 0;
    };
    std::vector<Group> groups;
    while (static_cast<int>(groups.size()) < maxspacinggroups) {
        const std::size_t next = text.find(',');
        const std::string piece = text.substr(0, next);
        if (piece.empty()) break;
        const std::size_t at = piece.find('@');
        if (at == std::string::npos || at == 0) return 0;
        Group g;
        if (!groupvalue(app::val(piece.substr(0, at)), g.count)) return 0;
        if (!groupvalue(spacingtextlength(piece.substr(at + 1)), g.spacing)) return 0;
        groups.push_back(g);
        text = next == std::string::npos ? std::string() : text.substr(next + 1);
    }
    // Padding with empty groups is what brings in the rest spacing below: the first empty group
    // takes it over. With all 50 groups filled, no place is left for it.
    groups.resize(maxspacinggroups);

    // Starts with the bar at the near end. For a span of 1208 with 1 at 24, 6 at 48 and the rest
    // at 96, the groups give 2, then 8 bars and leave 896; nine more steps give 17 and leave 32,
    // so the end bar makes 18.
    int32_t bars = 1;
    int64_t left = span;
    for (Group g : groups) {
        if (g.count < 1 || g.spacing < 1) {
            // Without a rest spacing the count stops with the last group, and no bar is added for
            // the span still left.
            if (remainderspacing < 1) break;
            g.spacing = remainderspacing;
            g.count = 32000;
        }
        bool ended = false;
        for (int32_t i = 0; i < g.count; ++i) {
            if (left >= g.spacing) {
                left -= g.spacing;
                ++bars;
            } else {
                // A remainder shorter than the spacing needs a closing bar; with nothing left, the
                // last bar already stands at the end.
                if (left != 0) ++bars;
                ended = true;
                break;
            }
        }
        if (ended) break;
    }
    return bars;
}

int32_t roundupmultiple(int32_t length, int32_t unit) {
    if (length <= 0 || unit <= 0) return length;
    if (unit >= length) return unit;
    const double quotient = static_cast<double>(length) / unit;
    if (std::floor(quotient) == quotient) return length;
    // A length of 100 with a unit of 48 gives 2.08, so 3 x 48 = 144.
    return app::clng(unit * (std::floor(quotient) + 1));
}

std::string spanspacingprompt() {
    static const char* const lines[] = {
        "Enter span, spacing (separate with comma)",
        "",
        "NOTE 1: You might need to subtract either clearance and/or 2 x one-half Spacing from the span length.",
        "For instance, if Span is 25-7, spacing 5inches from each end of beam, 25-7 minus 2 x 1/2 x 5inches = 25-2",
        "",
        "NOTE 2:  If you are coming in from each end of a beam, then",
        "you should double the initial tie quantities.",
        "For instance, instead of 25-2,1@6inches,6@12inches,R@24inches, you",
        "should type 25-2,2@6inches,12@12inches,R@24inches",
        "",
        "",
        "Add the letter N and this spacing will automatically get put in the Note field",
        "",
        "",
        "Example A:  112-0,8inchesN",
        "",
        "Example B:  112-0,1-6",
        "",
        "OR you can enter this way:",
        "",
        "Example C:  25.2,1@6inches,6@12inches,R@24inches",
        "",
        "OR the span can be the sum of several lengths:",
        "",
        "Example D: 23-6 + 10-0 + 5-8 + 11-10 , 8inches",
        "",
        "For any Formula other than the sum of lengths,",
        "you must enclose each length in Square Brackets [ ]",
        "",
        "Example E:  48D + 1.33 x ( [23-6] + [10-0] - [0-6] ),8inches",
        "",
        "For multiple span/spacing intervals, separate with a semicolon ;",
        "",
        "Example F:  112-0,8inches;85-8,12inches",
        "",
    };
    std::string prompt;
    for (const char* line : lines) prompt += std::string(line) + "\r\n";
    // Every "inches" in the prompt turns into an inch mark, so the word itself cannot be shown in
    // these lines.
    return app::replacetext(prompt, "inches", "\"");
}

std::string spacingpartlabel(const std::string& text) {
    const std::string trimmed = app::trimnulls(text);
    const std::size_t comma = trimmed.find(',');
    if (comma == std::string::npos || comma + 1 == trimmed.size()) return trimmed;
    const std::string part = trimmed.substr(comma + 1);
    // Eighteen characters plus the five of "spac " make 23 at most; a longer part goes without the
    // prefix.
    return part.size() <= 18 ? "spac " + part : part;
}

int32_t fcnbarcountspacing(datafiles::Barline& fcnline, int32_t distance, int32_t spacing, int32_t& qtyinput) {
    return fcncount(fcnline, distance, spacing, qtyinput, barcount);
}

int32_t fcnbarcountatleastone(datafiles::Barline& fcnline, int32_t distance, int32_t spacing,
                              int32_t& qtyinput) {
    return fcncount(fcnline, distance, spacing, qtyinput, barcountatleastone);
}

}  // namespace functioncodes
