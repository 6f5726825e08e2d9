#include "app/units/lengths.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/files/error.h"

namespace app {

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Characters from the 1-based position on, at most count of them.
std::string mid(const std::string& text, size_t start, size_t count = std::string::npos) {
    if (start < 1 || start > text.size()) return std::string();
    return text.substr(start - 1, count);
}

// 1-based position of the first occurrence, 0 when none.
size_t instr(const std::string& text, char c) {
    size_t p = text.find(c);
    return p == std::string::npos ? 0 : p + 1;
}

// Right(Space(width) & text, width).
std::string rightjustify(const std::string& text, size_t width) {
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

// The parser skips a step whose arithmetic leaves the 32-bit range: the
// value keeps what it had, and parsing goes on.
template <class Step>
void unlessoverflow(int32_t& target, Step step) {
    try {
        target = step();
    } catch (const platform::Error&) {
    }
}

// The length a number of decimal feet stands for: to the nearest quarter
// inch with settings line 267, else to the nearest inch; halves go up.
int32_t decimalfeetlength(const std::string& text) {
    double feet = val(text);
    if (state().settings.decimalfeetquarters) return clng(vbint(48 * feet + 0.5));
    return clng(4 * vbint(12 * feet + 0.5));
}

// Feet, a separator, two inch digits and an optional quarter digit, in
// quarter inches. "." and "-" both separate (decimal feet were rewritten
// before); a bare number is feet.
int32_t parsefeetinches(std::string& text) {
    const auto& settings = state().settings;
    size_t p = instr(text, '.');
    // Decimal feet: a plain number whose point is not its last character.
    // The point's place is compared with the text less its trailing blanks,
    // so that a leading blank cannot turn 2.5 into 2 ft 5 in.
    if (settings.decimalfeet && p > 0 && isnumeric(Variant(text)) && p < rtrimnulls(text).size()) {
        try {
            text = lengthtotextmode(decimalfeetlength(text), true);
        } catch (const platform::Error&) {
        }
        p = 0;
    }
    if (p == 0) p = instr(text, '-');

    int32_t inches = 0;
    int32_t quarters = 0;
    if (p > 0) {
        unlessoverflow(inches, [&] { return clng(12 * val(text.substr(0, p - 1)) + val(mid(text, p + 1, 2))); });
        if (text.size() == p + 3) unlessoverflow(quarters, [&] { return clng(val(mid(text, p + 3, 1))); });
    } else {
        unlessoverflow(inches, [&] { return clng(12 * val(text)); });
    }
    int32_t length = 0;
    unlessoverflow(length, [&] { return clng(4.0 * inches + quarters); });
    return length;
}

std::string twodigits(int32_t n) {
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

int32_t texttolengthmode(std::string& text, bool imperial) {
    if (text.empty()) return 0;

    bool squareroot = contains(uppercase(text), "SQ");
    if (squareroot) text = replacetext(uppercase(text), "SQ", "");

    // E and D would be read as an exponent: refuse the entry.
    std::string upper = uppercase(text);
    if (contains(upper, "E") || contains(upper, "D")) {
        soundalert();
        text = "0";
    }

    if (state().settings.plusasdecimal) text = replacetext(text, "+", ".");

    int32_t length = 0;
    if (imperial) {
        length = parsefeetinches(text);
    } else if (contains(text, ".")) {
        unlessoverflow(length, [&] { return clng(1000 * val(text)); });  // metres
    } else {
        unlessoverflow(length, [&] { return clng(val(text)); });
    }

    // A negative length has no square root: the length is kept.
    if (squareroot) {
        if (imperial) {
            unlessoverflow(length, [&] { return clng(vbint(std::sqrt(length / 48.0) * 48 + 0.5)); });
        } else {
            unlessoverflow(length, [&] { return clng(std::sqrt(static_cast<double>(length))); });
        }
    }
    return length;
}

int32_t texttolength(std::string& text) {
    return texttolengthmode(text, state().core.lengthimperial);
}

bool iswholelength(const std::string& text, bool imperial) {
    const std::string t = uppercase(trimnulls(text));
    std::size_t i = t.rfind("SQ", 0) == 0 ? 2 : 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        return i - from;
    };
    auto separator = [&](char c) {
        return c == '.' || (imperial && c == '-') || (imperial && c == '+' && state().settings.plusasdecimal);
    };
    if (!imperial && i < t.size() && t[i] == '-') ++i;
    std::size_t count = digits();
    // Whole feet with the feet mark: 10'.
    if (imperial && count > 0 && i + 1 == t.size() && t[i] == '\'' && t.rfind("SQ", 0) != 0) return true;
    if (i < t.size() && separator(t[i])) {
        const bool point = t[i] == '.';
        ++i;
        const std::size_t after = digits();
        // Two inch digits and a quarter digit; decimal feet and metres take any.
        if (imperial && !(point && state().settings.decimalfeet) && after > 3) return false;
        count += after;
    }
    if (count == 0) return false;
    if (!imperial) {
        // A unit written after the number: metres with a point, millimetres without.
        while (i < t.size() && t[i] == ' ') ++i;
        const std::string unit = t.substr(i);
        const bool metres = t.find('.') != std::string::npos;
        if (unit == (metres ? "M" : "MM")) i = t.size();
    }
    return i == t.size();
}

bool iswholelength(const std::string& text) { return iswholelength(text, state().core.lengthimperial); }

std::string decimalfeettext(const std::string& text) {
    return lengthtotext(decimalfeetlength(text));
}

std::string inchentrytolength(std::string& text) {
    if (contains(text, "\"")) text = lengthtotext(clng(vbint(4 * val(text))));
    return text;
}

std::string lengthtotextmode(int32_t length, bool imperial) {
    if (length == 0) return std::string();
    const bool estimating = state().core.modeestimating;
    size_t width = estimating ? 5 : 3;
    if (!imperial) return rightjustify(numbertext(length), width + 3);

    // Remainders take the sign of the length, so every part of a negative
    // length carries the minus sign.
    int32_t quarters = length % 4;
    int32_t inches = (length - quarters) / 4;
    int32_t inchpart = inches % 12;
    int32_t feet = inches / 12;
    if (!estimating) {
        if (feet < 100) width = 2;
        else if (feet >= 1000) width = 4;
    }
    std::string text = rightjustify(feet == 0 ? std::string() : std::to_string(feet), width);
    text += inchpart < 0 ? "--" + twodigits(-inchpart) : "-" + twodigits(inchpart);
    text += quarters == 0 ? std::string(" ") : std::to_string(quarters);

    // Outside estimating the grid column holds six characters: from 100 ft
    // the quarter digit goes, from 1000 ft the second inch digit too.
    if (!estimating) {
        std::string trimmed = trimnulls(text);
        if (trimmed.size() > 6) text = trimmed.substr(0, 6);
    }
    if (feet == 0 && state().settings.zerofeetdash && contains(text, " -"))
        text = replacetext(text, " -", "0-");
    return text;
}

std::string lengthtotext(int32_t length) {
    return lengthtotextmode(length, state().core.lengthimperial);
}

std::string lengthinothermode(int32_t length, bool othermode) {
    if (!othermode) return lengthtotext(length);
    if (state().core.lengthimperial) return lengthtotextmode(clng(length * 25.4 / 4), false);
    return lengthtotextmode(mmtoquarters(length), true);
}

std::string lengthtextdual(int32_t length, bool othermode) {
    std::string text = lengthinothermode(length, othermode);
    if (othermode && state().core.lengthmetric && wholeinchoption())
        text = lengthtotextmode(roundtoinch(mmtoquarters(length), true, false), true);
    return text;
}

std::string mmtofeetinchestext(int32_t millimetres) {
    return lengthtotextmode(roundtoinch(mmtoquarters(millimetres), true, false), true);
}

std::string lengthunitsymbol() { return state().core.lengthimperial ? "\"" : "mm"; }

std::string lengthunitsuffix() { return state().core.lengthimperial ? "" : "mm"; }

}  // namespace app
