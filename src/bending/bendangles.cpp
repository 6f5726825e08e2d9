// Angle and length routines of the bend rules. The single-precision steps
// of ratioangletext are deliberate: the stored sequences were computed that
// way, and a double result can differ by a degree at a half.
#include "bending/bendangles.h"

#include <cmath>
#include <cstdio>

#include "app/lengths.h"
#include "app/numbers.h"
#include "bending/dimletters.h"

namespace bending {

namespace {

// Characters first..first+count-1 (1-based) of a text, fewer at its end.
std::string mid(const std::string& text, std::size_t first, std::size_t count) {
    if (first > text.size()) return std::string();
    return text.substr(first - 1, count);
}

// The field of a letter, throwing for a letter without one.
int16_t fieldof(const std::string& letter) {
    const int16_t f = dimletterfield(letter);
    if (f == 0) throw platform::Error(platform::errSubscript, "Subscript out of range");
    return f;
}

}  // namespace

std::string zeropad3(int32_t n) {
    const std::string text = "000" + std::to_string(n);
    return text.substr(text.size() - 3);
}

int32_t bendtableentryvalue(const std::string& letter, const geometry::Shapefields& fields,
                            geometry::Dimtextform form) {
    const int16_t f = dimletterfield(letter);
    if (f == 0) return 0;
    std::string s = fields.field(f);
    if (form == geometry::Dimtextform::feetinches) {
        return app::clng(app::val(mid(s, 3, 2)) * 48 + app::val(mid(s, 5, 2)) * 4 + app::val(mid(s, 7, 1)));
    }
    if (s.size() >= 2 && !(s[0] >= '0' && s[0] <= '9')) s.erase(0, 1);
    return app::texttolengthmode(s, false);
}

std::string ratioangletext(const std::string& first, const std::string& second,
                           const geometry::Shapefields& fields, geometry::Dimtextform form) {
    const float u = static_cast<float>(bendtableentryvalue(first, fields, form));
    float v = static_cast<float>(bendtableentryvalue(second, fields, form));
    if (v > 0 && u == v) v = u - 1;
    if (!(v > 0 && u > v)) return "000";
    const float square = u * u - v * v;
    const float a = static_cast<float>(std::atan(v / std::sqrt(static_cast<double>(square))));
    const float d = static_cast<float>(static_cast<double>(a) * 180.0 / 3.14159);
    return zeropad3(static_cast<int32_t>(std::floor(static_cast<double>(d) + 0.5)));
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
