/*
 * Turns an angle in whole degrees and a length into another whole-unit length. The four
 * trigonometric sides share one conversion to radians and one rounding step, while the arc is
 * floored instead. A separate table maps a bend type and a dimension slot to the leg the angle
 * applies to. Nothing here keeps state, so the functions can be called in any order.
 */
#include "bending/dimensions/dimangles.h"

#include <cmath>
#include <string_view>

#include "app/language/numbers.h"
#include "app/language/text.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;

int32_t rounded(double value) { return app::clng(value); }

// Slots: A 1 B 2 C 3 D 4 E 5 F 6 G 7 J 8 O 9 H 10 K 11 R 12.
constexpr int32_t A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

struct Fixedangle {
    std::string_view codes;  // blank-separated
    int32_t slot;            // the dimension the angle is typed for
    int32_t leg;             // the leg whose sine it takes
};

constexpr Fixedangle fixedangles[] = {
    {"82A 82", H, B}, {"82A 82", K, F}, {"83", H, A},     {"83", K, C},     {"46B 46C", O, D},
    {"14", H, B},     {"14", K, D},     {"22 22A", H, C}, {"22 22A", K, E}, {"4C", H, C},
    {"4C", K, E},     {"4C", R, A},     {"4C", J, G},     {"23 23A", H, C}, {"23 23A", K, E},
    {"6A", H, C},     {"T24", K, D},    {"S34", H, B},    {"S34", J, C},    {"S34", R, E},
    {"S34", K, F},
};

// Compares whole blank-separated words, so 22 does not match inside 22A.
bool listed(std::string_view codes, const std::string& code) {
    std::size_t at = 0;
    while (at < codes.size()) {
        std::size_t end = codes.find(' ', at);
        if (end == std::string_view::npos) end = codes.size();
        if (codes.substr(at, end - at) == code) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

double dimangleradians(int32_t degrees) { return degrees * pi / 180.0; }

int32_t sineside(int32_t degrees, int32_t length) { return rounded(std::sin(dimangleradians(degrees)) * length); }

int32_t cosineside(int32_t degrees, int32_t length) { return rounded(std::cos(dimangleradians(degrees)) * length); }

int32_t tangentside(int32_t degrees, int32_t length) { return rounded(std::tan(dimangleradians(degrees)) * length); }

int32_t cotangentside(int32_t degrees, int32_t length) {
    return rounded(length / std::tan(dimangleradians(degrees)));
}

int32_t fortyfiveside(int32_t diagonal) { return rounded(diagonal / 1.4142); }

// The factor 2.0 makes the product a double before the angle is multiplied in, so a large radius
// does not overflow 32 bits. Radius 100 at 90 degrees gives 157.08, floored to 157.
int32_t arclengthofangle(int32_t radius, int32_t degrees) {
    return app::clng(std::floor(radius * 2.0 * pi * degrees / 360.0));
}

// Type 82a with slot 10 (H) matches the first row and gives 2, the slot of B.
int32_t fixedangleleg(const std::string& bendtype, int32_t slot) {
    const std::string code = app::uppercase(app::trimnulls(bendtype));
    for (const Fixedangle& row : fixedangles)
        if (row.slot == slot && listed(row.codes, code)) return row.leg;
    return 0;
}

}  // namespace bending
