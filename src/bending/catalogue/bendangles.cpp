// Angle and length routines of the bend rules. The single-precision steps
// of ratioangletext are deliberate: the stored sequences were computed that
// way, and a double result can differ by a degree at a half.
#include "bending/catalogue/bendangles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "bending/dimensions/dimletters.h"

namespace bending {

namespace {

// Characters first..first+count-1 (1-based) of a text, fewer at its end.
std::string mid(const std::string& text, std::size_t first, std::size_t count) {
    if (first > text.size()) return std::string();
    return text.substr(first - 1, count);
}

// The quarter inches of a feet-inch text whose characters 3 to 7 are digits
// and blanks, read as the number reading does (blanks skipped, none read as
// 0); false for any other text.
bool plainfeetinches(const std::string& s, int32_t& quarters) {
    int32_t part[3] = {0, 0, 0};
    const std::size_t last = std::min<std::size_t>(s.size(), 7);
    for (std::size_t i = 2; i < last; ++i) {
        const char c = s[i];
        if (c == ' ') continue;
        if (c < '0' || c > '9') return false;
        int32_t& p = part[i < 4 ? 0 : i < 6 ? 1 : 2];
        p = p * 10 + (c - '0');
    }
    quarters = part[0] * 48 + part[1] * 4 + part[2];
    return true;
}

// The field of a letter, throwing for a letter without one.
int16_t fieldof(const std::string& letter) {
    const int16_t f = dimletterfield(letter);
    if (f == 0) throw platform::Error(platform::errSubscript, "Subscript out of range");
    return f;
}

}  // namespace

std::string zeropad3(int32_t n) {
    // The last three characters of a number without a sign are its last
    // three digits.
    if (n >= 0) return {static_cast<char>('0' + n / 100 % 10), static_cast<char>('0' + n / 10 % 10),
                        static_cast<char>('0' + n % 10)};
    const std::string text = "000" + std::to_string(n);
    return text.substr(text.size() - 3);
}

int32_t bendtableentryvalue(const std::string& letter, const geometry::Shapefields& fields,
                            geometry::Dimtextform form) {
    const int16_t f = dimletterfield(letter);
    if (f == 0) return 0;
    if (form == geometry::Dimtextform::feetinches) return feetinchestextvalue(fields.field(f));
    std::string s = fields.field(f);
    if (s.size() >= 2 && !(s[0] >= '0' && s[0] <= '9')) s.erase(0, 1);
    return app::texttolengthmode(s, false);
}

int32_t feetinchestextvalue(const std::string& s) {
    int32_t quarters = 0;
    if (plainfeetinches(s, quarters)) return quarters;
    return app::clng(app::val(mid(s, 3, 2)) * 48 + app::val(mid(s, 5, 2)) * 4 + app::val(mid(s, 7, 1)));
}

std::string ratioangletext(const std::string& first, const std::string& second,
                           const geometry::Shapefields& fields, geometry::Dimtextform form) {
    return zeropad3(ratioanglevalue(first, second, fields, form));
}

int32_t ratioanglevalue(const std::string& first, const std::string& second, const geometry::Shapefields& fields,
                        geometry::Dimtextform form) {
    return ratioangle(bendtableentryvalue(first, fields, form), bendtableentryvalue(second, fields, form));
}

int32_t ratioangle(int32_t first, int32_t second) {
    const float u = static_cast<float>(first);
    float v = static_cast<float>(second);
    if (v > 0 && u == v) v = u - 1;
    if (!(v > 0 && u > v)) return 0;
    const float square = u * u - v * v;
    const float a = static_cast<float>(std::atan(v / std::sqrt(static_cast<double>(square))));
    const float d = static_cast<float>(static_cast<double>(a) * 180.0 / 3.14159);
    return static_cast<int32_t>(std::floor(static_cast<double>(d) + 0.5));
}

std::string anglecomplementtext(const std::string& angle) {
    return zeropad3(app::cint(90 - app::val(angle)));
}

std::string anglesupplementtext(const std::string& angle) {
    return zeropad3(app::cint(180 - app::val(angle)));
}

std::string setdimensionfield(const std::string& letter, int16_t length, geometry::Shapefields& fields,
                              geometry::Dimtextform form) {
    std::string& text = fields.field(fieldof(letter));
    const std::string before = text;
    char digits[32];
    if (form == geometry::Dimtextform::feetinches) {
        const int32_t feet = static_cast<int32_t>(std::floor(length / 48.0));
        const int32_t rest = length - feet * 48;
        std::snprintf(digits, sizeof digits, "%03d%02d%d", feet, rest / 4, rest % 4);
    } else {
        std::snprintf(digits, sizeof digits, "%06d", static_cast<int32_t>(length));
    }
    text = letter + digits;
    return before;
}

}  // namespace bending
