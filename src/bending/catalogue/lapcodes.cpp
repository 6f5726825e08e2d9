/*
 * Reads lap codes such as "#5AT14", checks them and turns them into lap lengths. A code is split
 * from left to right into size, class, position, case and strength, with a coating letter taken
 * off the end. The splitter reports no errors and leaves the parts it did not reach empty, so
 * parselapcode and laplength each test the parts they need. Lengths are worked out in whole inches
 * and converted to the job's length unit last.
 */
#include "bending/catalogue/lapcodes.h"

#include <algorithm>
#include <cmath>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "tools/screens/notices.h"

namespace bending {

namespace {

// Blanks inside the code go too, so "#5 at 14" becomes "#5AT14".
std::string workingcode(const std::string& text) {
    return app::replacetext(app::trimnulls(app::uppercase(text)), " ", "");
}

// Nominal diameter in inches of the imperial sizes that have lap values.
double diameter(int32_t size) {
    // The 0 for other sizes tells both length functions that there is no lap value.
    switch (size) {
        case 3: return 0.375;
        case 4: return 0.500;
        case 5: return 0.625;
        case 6: return 0.750;
        case 7: return 0.875;
        case 8: return 1.000;
        case 9: return 1.128;
        case 10: return 1.270;
        case 11: return 1.410;
        case 14: return 1.693;
        case 18: return 2.257;
        default: return 0;
    }
}

// A fraction of 0.2 inch or more rounds up.
int32_t roundlap(double inches) { return static_cast<int32_t>(std::floor(inches + 0.8)); }

// Size 5, uncoated, strength 4, not top, case 1: 60000 * 0.625 / (25 * 63.25) is 23.7, so class A
// gives 24. Class B multiplies by 1.3 to 30.8 and gives 31.
int32_t tensioninches(bool classb, int32_t size, bool epoxy, int32_t strength, bool top, bool case2) {
    const double d = diameter(size);
    if (d == 0 || strength < 3 || strength > 8) return 0;
    // Top and epoxy together would make 1.95, which is held at 1.7.
    const double f = std::min((top ? 1.3 : 1.0) * (epoxy ? 1.5 : 1.0), 1.7);
    const double k = size <= 6 ? 25 : 20;
    double l = 60000 * f * d / (k * std::sqrt(1000.0 * strength));
    if (case2) l *= 1.5;
    // The 12 inch minimum comes before the class B factor, so the least class B lap is 15.6,
    // rounded to 16. Sizes 14 and 18 keep the class A length.
    l = std::max(l, 12.0);
    if (classb && size <= 11) l *= 1.3;
    return roundlap(l);
}

// Thirty diameters, at least 12 inches: size 5 gives 18.75 and so 19, size 3 gives 11.25 and so
// 12.
int32_t compressioninches(int32_t size) {
    if (size > 11) return 0;
    const double d = diameter(size);
    return d == 0 ? 0 : roundlap(std::max(30 * d, 12.0));
}

}  // namespace

// The results are cleared before the code is read, so code must not be the same string as one of
// them.
void parselapspec(const std::string& code, std::string& size, std::string& lapclass, std::string& position,
                  std::string& lapcase, std::string& strength, std::string& coating) {
    size.clear(), lapclass.clear(), position.clear(), lapcase.clear(), strength.clear(), coating.clear();
    std::string rest = app::uppercase(code);
    const int16_t n = app::barsizenumber(rest);
    if (n >= 3 && n <= 18) {
        size = std::to_string(n);
        // The size as the Sz/Gr column writes it may lead: "#5AT14".
        const std::size_t mark = !rest.empty() && rest[0] == '#' ? 1 : 0;
        // Removes the mark and one or two digits, so that the class letter comes first: "#5AT14"
        // leaves "AT14", "11BT24" leaves "BT24".
        rest.erase(0, std::min<std::size_t>(rest.size(), mark + (n < 10 ? 1 : 2)));
    }
    // The closing letter comes off before the class is read. A single remaining letter stays,
    // since it is the class itself, as in "5C".
    if (rest.size() > 1 && !std::isdigit(static_cast<unsigned char>(rest.back()))) {
        const std::string last(1, rest.back());
        rest.pop_back();
        if (app::isepoxy(last)) coating.assign(1, 'E');
    }
    if (rest.empty()) return;
    const std::string first(1, rest[0]);
    if (!app::sametext(first, "A") && !app::sametext(first, "B") && !app::sametext(first, "C")) return;
    lapclass = first;
    rest.erase(0, 1);
    // Class C depends on the bar size alone and has no further parts.
    if (lapclass == "C") return;
    if (rest.empty() || (rest[0] != 'T' && rest[0] != 'O')) return;
    position = rest.substr(0, 1);
    rest.erase(0, 1);
    if (rest.empty() || (rest[0] != '1' && rest[0] != '2')) return;
    lapcase = rest.substr(0, 1);
    rest.erase(0, 1);
    if (!rest.empty() && rest[0] >= '3' && rest[0] <= '8') strength = rest.substr(0, 1);
}

Lapspec parselapspec(const std::string& code) {
    Lapspec p;
    parselapspec(code, p.size, p.lapclass, p.position, p.lapcase, p.strength, p.coating);
    return p;
}

bool parselapcode(const std::string& entry) {
    const std::string code = workingcode(entry);
    if (code == "LAP?") {
        std::string notice;
        tools::notelapcodes(notice);
        return false;
    }
    // A cheap test that turns away ordinary entries before the code is split.
    const bool named = code.find("AT") != std::string::npos || code.find("AO") != std::string::npos ||
                       code.find("BT") != std::string::npos || code.find("BO") != std::string::npos ||
                       code.find('C') != std::string::npos;
    if (!named) return false;
    const Lapspec p = parselapspec(code);
    if (p.lapclass == "A" || p.lapclass == "B") {
        // A missing strength counts as 0 and fails the range, so class A and B codes need all of
        // position, case and strength.
        const double strength = app::val(p.strength);
        return (p.position == "T" || p.position == "O") && (p.lapcase == "1" || p.lapcase == "2") &&
               strength >= 3 && strength <= 8 && (p.coating == "E" || app::isblank(p.coating));
    }
    if (p.lapclass == "C") {
        if (code.size() == 1) return true;
        // All before the last character must be a size, so "#5C" is accepted and "5CE" is not. The
        // limit of 11 is that of compressioninches.
        std::string sizetext = code.substr(0, code.size() - 1);
        if (sizetext.size() > 1 && sizetext[0] == '#') sizetext.erase(0, 1);
        if (!app::isnumeric(sizetext)) return false;
        const double n = app::val(sizetext);
        return n >= 3 && n <= 11;
    }
    return false;
}

int32_t laplength(const std::string& code, int32_t size, bool epoxy) {
    const Lapspec p = parselapspec(workingcode(code));
    const auto& core = app::state().core;
    if (p.coating == "E") epoxy = true;
    // The job's size is converted before the code's own size replaces it, because the size in a
    // code is already imperial and must not be converted again.
    if (!core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
    const double own = app::val(p.size);
    if (own >= 3) size = static_cast<int32_t>(own);
    int32_t inches = 0;
    if (p.lapclass == "A" || p.lapclass == "B") {
        if ((p.position == "T" || p.position == "O") && (p.lapcase == "1" || p.lapcase == "2"))
            inches = tensioninches(p.lapclass == "B", size, epoxy, static_cast<int32_t>(app::val(p.strength)),
                                   p.position == "T", p.lapcase == "2");
    } else if (p.lapclass == "C") {
        inches = compressioninches(size);
    }
    // Quarter inches in imperial mode, otherwise millimetres: 24 inches give 96 or 610. An
    // incomplete code leaves 0.
    if (core.lengthimperial) return inches * 4;
    return static_cast<int32_t>(std::lround(inches * 25.4));
}

}  // namespace bending
