/*
 * Turns lengths counted in quarter inches into printed texts and fixed-width fields, and reads a
 * printed text back to find the eighths it cannot show. The print forms start from the standard
 * text of lengthtotext and swap its last digit or add marks. The fixed-width forms build on one
 * another: lengthtoshapetext follows shortlengthtext, which cuts down fractionlengthtext, which
 * hands lengths from 100 ft (4800 quarters) to halfinchestext and wholeinchestext. A character
 * position changed in one therefore shifts what the next one cuts out.
 */
#include "app/units/printedlengths.h"

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"

namespace app {

namespace {

// 1-based position of the first occurrence, 0 when none.
size_t instr(const std::string& text, char c) {
    size_t p = text.find(c);
    return p == std::string::npos ? 0 : p + 1;
}

// Characters from the 1-based position on, at most count of them.
std::string mid(const std::string& text, size_t start, size_t count = std::string::npos) {
    // A start of 0 or beyond the end gives an empty text, where substr would throw.
    if (start < 1 || start > text.size()) return std::string();
    return text.substr(start - 1, count);
}

// Overwrites characters from the 1-based position, never growing the text.
void overwrite(std::string& text, size_t start, const std::string& part) {
    for (size_t i = 0; i < part.size() && start - 1 + i < text.size(); ++i) text[start - 1 + i] = part[i];
}

// Padded with blanks on the right and cut to the width.
std::string fit(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string rightjustify(const std::string& text, size_t width) {
    // A text that is too long loses characters on the left, so the decimals survive.
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

std::string twodigits(int32_t n) {
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
}

// The largest integer not above a / b, for b > 0.
int32_t floordiv(int32_t a, int32_t b) {
    int32_t q = a / b;
    // Division in C++ cuts toward zero: -5 / 4 is -1 with remainder -1, so one more is taken off
    // to give -2.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

bool wholeinches(int32_t length) { return floordiv(length, 4) * 4 == length; }

// The inch forms of a short imperial length: whole inches with the inch
// mark; a quarter either as its fraction character after the inches or,
// without fractions, the standard text.
std::string inchform(int32_t length, int32_t limit, bool fractions) {
    std::string standard = lengthtotext(length);
    if (!state().core.lengthimperial || length >= limit) return standard;
    if (wholeinches(length)) return numbertext(length / 4) + "\"";
    if (!fractions) return standard;
    // Only the last character of the converted text is used. 122 quarters read " 2-062", become "
    // 2-06½", and the ½ goes behind the 30 whole inches: 30½".
    std::string quarter = quarterfractions(standard);
    return numbertext(floordiv(length, 4)) + (quarter.empty() ? "" : quarter.substr(quarter.size() - 1)) + "\"";
}

}  // namespace

std::string lengthtoinchestext(int32_t length) {
    if (state().core.lengthimperial && wholeinches(length)) return numbertext(length / 4) + "\"";
    return lengthtotext(length);
}

std::string lengthtoprinttext(int32_t length) {
    // 196 quarters are 49 inches; a length of exactly 196 already gets the standard text.
    return inchform(length, 196, state().settings.printinchfractions);
}

std::string lengthtoshortprinttext(int32_t length) { return inchform(length, 148, true); }

std::string quarterfractions(const std::string& text) {
    const auto& settings = state().settings;
    std::string t = rtrimnulls(text);
    size_t p = instr(t, '-');
    // Exactly three characters after the dash mean two inch digits and a quarter digit. "25-07"
    // has only two, so its 7 is not taken for a quarter.
    if (p > 0 && t.size() == p + 3) {
        const std::string* fraction = nullptr;
        switch (t.back()) {
        case '1': fraction = &settings.fractionquarter; break;
        case '2': fraction = &settings.fractionhalf; break;
        case '3': fraction = &settings.fractionthreequarter; break;
        default: break;
        }
        // A blank fraction character leaves the quarter digit.
        if (fraction && !isblank(*fraction)) t = t.substr(0, p + 2) + *fraction;
    }
    return t;
}

std::string normalisefeetinches(const std::string& text) {
    std::string t = quarterfractions(trimnulls(text));
    size_t p = instr(t, '-');
    // Drops one leading zero of the inches: "25-07½" becomes "25-7½", and "25-00" becomes "25-0".
    if (p > 0 && sametext(mid(t, p, 2), "-0")) t = t.substr(0, p) + mid(t, p + 2);
    p = instr(t, '-');
    if (p > 0) t = t.substr(0, p - 1) + "'" + trimnulls(mid(t, p)) + "\"";
    // Catches a text with a written zero quarter: "25-000" has lost one zero above and stands as
    // 25'-00" here.
    return replacetext(t, "-00\"", "-0\"");
}

std::string blankleadinginchzero(const std::string& text) { return replacetext(text, "-0", "- "); }

std::string mmtometrestext(double millimetres) {
    if (millimetres == 0) return std::string(6, ' ');
    return rightjustify(formatright(numbertext(millimetres / 1000), "##.000"), 6);
}

std::string fractionlengthtext(int32_t quarters) {
    if (quarters == 0) return std::string(9, ' ');
    // Halving the count drops an odd quarter, and halfinchestext adds no fraction from 2400 half
    // inches, so whole inches remain.
    if (quarters >= 4800) return fit(halfinchestext(quarters / 2), 9);
    // Fixed places, counted from 1: feet in 1 and 2, the dash in 3, inches in 4 and 5, the
    // fraction in 7 to 9. 1230 quarters are 25 ft 7 in and 2 quarters: "25-07 1/2".
    std::string t = "  -      ";
    int32_t q = quarters % 4;
    int32_t inches = (quarters - q) / 4;
    int32_t feet = inches / 12;
    int32_t inchpart = inches % 12;
    if (feet > 9) overwrite(t, 1, twodigits(feet));
    else overwrite(t, 2, std::to_string(feet));
    overwrite(t, 4, inchpart < 0 ? "-" + twodigits(-inchpart) : twodigits(inchpart));
    if (q == 1 || q == 3) {
        overwrite(t, 7, std::to_string(q));
        overwrite(t, 8, "/4");
    } else if (q == 2) {
        overwrite(t, 7, "1/2");
    }
    return fit(t, 9);
}

void fractionlengthtext(int32_t quarters, std::string& text) { text = fractionlengthtext(quarters); }

std::string halfinchestext(int32_t halfinches) {
    std::string t = wholeinchestext(floordiv(halfinches, 2));
    // The inches were rounded down, so adding a half is right below zero too: -1 half inch is -1
    // inch plus 1/2.
    if (halfinches < 2400 && halfinches % 2 != 0) t += " 1/2";
    return t;
}

void halfinchestext(int32_t halfinches, std::string& text) { text = halfinchestext(halfinches); }

std::string wholeinchestext(int32_t inches) {
    // Rounding down keeps the inch part between 0 and 11 for negative lengths as well.
    int32_t feet = floordiv(inches, 12);
    std::string inchpart = strnumber(inches - 12 * feet);
    // The last two characters are a blank and a digit or two digits, so 1207 inches give "100- 7"
    // and 1211 give "100-11".
    std::string t = ltrimnulls(strnumber(feet) + "-" + inchpart.substr(inchpart.size() - 2));
    if (t.size() < 6) t.resize(6, ' ');
    return t;
}

void wholeinchestext(int32_t inches, std::string& text) { text = wholeinchestext(inches); }

std::string shortlengthtext(int32_t quarters) {
    if (quarters == 0) return std::string(6, ' ');
    std::string f = fractionlengthtext(quarters);
    std::string t;
    if (quarters < 4800) {
        int32_t q = quarters % 4;
        t = f.substr(0, 5) + (q == 0 ? std::string(" ") : std::to_string(q));
        for (size_t i : {3, 4})
            if (t[i] == ' ') t[i] = '0';
    } else {
        t = fit(f, 6);
        // From 100 ft the inches stand one place further right and may start with a blank: "100-
        // 7" becomes "100-07".
        for (size_t i : {4, 5})
            if (t[i] == ' ') t[i] = '0';
    }
    return t.substr(0, 6);
}

void shortlengthtext(int32_t quarters, std::string& text) { text = shortlengthtext(quarters); }

// Here the form that fills the caller's text does the work, the reverse of the other pairs.
std::string lengthtoshapetext(int32_t quarters) {
    std::string text;
    lengthtoshapetext(quarters, text);
    return text;
}

void lengthtoshapetext(int32_t quarters, std::string& text) {
    if (quarters == 0) {
        text.assign(7, ' ');
        return;
    }
    if (quarters > 0 && quarters < 4800) {
        // Every bent bar's dimensions pass here: the same text as below,
        // written in place: "  " feet (2), inches (2), quarters or a blank.
        const int32_t inches = quarters / 4, feet = inches / 12, inchpart = inches % 12, q = quarters % 4;
        text.assign(7, ' ');
        if (feet > 9) text[2] = static_cast<char>('0' + feet / 10);
        text[3] = static_cast<char>('0' + feet % 10);
        text[4] = static_cast<char>('0' + inchpart / 10);
        text[5] = static_cast<char>('0' + inchpart % 10);
        if (q != 0) text[6] = static_cast<char>('0' + q);
        return;
    }
    // Reached from 100 ft and for negative lengths. 4828 quarters give "100-07", then "10007", and
    // one blank in front keeps the inches in characters 5 and 6, as in the shorter lengths.
    std::string t = replacetext(shortlengthtext(quarters), "-", "");
    if (t.size() >= 3 && t[2] == ' ') t[2] = '0';
    // The blanks go in front: the field's readers take the digits from
    // fixed places counted from the left.
    text = (quarters < 4800 ? "  " : " ") + t;
}

int16_t numbertextvalue(double millimetres, std::string& text, int16_t textkind) {
    const auto& settings = state().settings;
    std::string s = text;
    if (textkind != 0) {
        std::string trimmed = trimnulls(s);
        size_t p = instr(trimmed, '-');
        if (p > 0 && trimmed.size() == p + 3) s = trimmed.substr(0, trimmed.size() - 1);
    } else {
        for (const std::string* fraction :
             {&settings.fractionhalf, &settings.fractionquarter, &settings.fractionthreequarter})
            if (!fraction->empty()) s = replacetext(s, *fraction, "");
    }
    // The text without its fraction is read as quarter inches, so what remains of the millimetres
    // is the whole fraction. For 777.875 mm and "2-06½" the text gives 120 quarters (762 mm),
    // 0.625 inch is left, and the result is 5.
    int32_t q = texttolengthmode(s, true);
    double inchesleft = (millimetres - q * 25.4 / 4) / 25.4;
    double eighths = vbint(8 * inchesleft + 0.5);
    // Even eighths are whole quarters, which the text can show by itself, so they leave it
    // untouched.
    if (eighths == 1 || eighths == 3 || eighths == 5 || eighths == 7) {
        text = s;
        return static_cast<int16_t>(eighths);
    }
    return 0;
}

}  // namespace app
