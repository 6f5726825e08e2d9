#include "app/language/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/files/error.h"

namespace app {

namespace {

// What one reading of a numeric text found.
struct Reading {
    bool found = false;     // a number stands at the start
    bool overflow = false;  // it lies beyond what a double (or &H/&O) holds
    double value = 0.0;
    size_t end = 0;         // index just after the last character read
};

// The characters val ignores.
bool isblankchar(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Walks a text, optionally stepping over the characters val ignores.
class Cursor {
public:
    Cursor(std::string_view text, bool loose) : text_(text), loose_(loose) {}

    char peek() {
        skip();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool atend() {
        skip();
        return pos_ >= text_.size();
    }
    void advance() { ++pos_; }
    size_t pos() const { return pos_; }
    void setpos(size_t pos) { pos_ = pos; }

private:
    void skip() {
        if (!loose_) return;
        while (pos_ < text_.size() && isblankchar(text_[pos_])) ++pos_;
    }

    std::string_view text_;
    bool loose_;
    size_t pos_ = 0;
};

bool isdigit10(char c) { return c >= '0' && c <= '9'; }

int digitvalue(char c, int radix) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    return d >= 0 && d < radix ? d : -1;
}

Reading readradix(Cursor& cur, int radix) {
    Reading r;
    uint64_t n = 0;
    bool any = false;
    while (!cur.atend()) {
        int d = digitvalue(cur.peek(), radix);
        if (d < 0) break;
        any = true;
        if (n <= 0xFFFFFFFFull) n = n * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
        cur.advance();
    }
    r.end = cur.pos();
    if (!any) return r;
    r.found = true;
    const uint64_t max16 = radix == 16 ? 0xFFFFull : 0177777ull;
    if (n <= max16)
        r.value = static_cast<int16_t>(static_cast<uint16_t>(n));
    else if (n <= 0xFFFFFFFFull)
        r.value = static_cast<int32_t>(static_cast<uint32_t>(n));
    else
        r.overflow = true;
    return r;
}

// The common plain decimal ("480", "-12.75", " 5") read directly, giving
// what the full reading below gives. Up to 15 digits hold exactly in a
// double, as does a power of ten up to 10^15, so the one division rounds
// the decimal value correctly, as from_chars does. Anything else (blanks
// after the start, exponents, &H/&O, more digits) is left to the full
// reading.
bool readplain(std::string_view text, bool loose, Reading& r) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    if (loose) {
        while (i < text.size() && isblankchar(text[i])) ++i;
        if (i == text.size()) {
            r = Reading{};  // nothing but blanks: no number
            return true;
        }
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint64_t digits = 0;
    int count = 0;
    int places = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isdigit10(c)) {
            if (++count > 15) return false;
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (point) ++places;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (count == 0) return false;
    if (loose) {
        // Blanks at the end end the number; digits after them would join it.
        size_t k = i;
        while (k < text.size() && isblankchar(text[k])) ++k;
        if (k == text.size()) i = k;
    }
    if (i < text.size()) {
        const char c = text[i];
        if (isblankchar(c) || c == 'E' || c == 'e' || c == 'D' || c == 'd') return false;
    }
    const double v = static_cast<double>(digits) / powers[places];
    r.found = true;
    r.end = i;
    r.value = negative && v != 0.0 ? -v : v;
    return true;
}

// Reads the number at the start of text. Loose reading (val) ignores
// blanks, tabs and line feeds anywhere; strict reading ignores nothing.
Reading readnumber(std::string_view text, bool loose) {
    if (Reading plain; readplain(text, loose, plain)) return plain;
    Cursor cur(text, loose);
    if (cur.peek() == '&') {
        size_t amp = cur.pos();
        cur.advance();
        char c = cur.peek();
        if (c == 'H' || c == 'h' || c == 'O' || c == 'o') {
            cur.advance();
            return readradix(cur, c == 'H' || c == 'h' ? 16 : 8);
        }
        Reading none;
        none.end = amp;
        return none;
    }

    std::string buf;  // the number in the form from_chars reads
    bool negative = false;
    if (cur.peek() == '+' || cur.peek() == '-') {
        negative = cur.peek() == '-';
        cur.advance();
    }
    bool point = false;
    int intdigits = 0;       // significant digits before the point
    int leadingfraczeros = 0;  // zeros after the point before the first significant digit
    bool significant = false;
    bool anydigit = false;
    while (!cur.atend()) {
        char c = cur.peek();
        if (isdigit10(c)) {
            anydigit = true;
            if (c != '0') significant = true;
            if (!point && significant) ++intdigits;
            if (point && !significant) ++leadingfraczeros;
            buf += c;
        } else if (c == '.' && !point) {
            point = true;
            buf += c;
        } else {
            break;
        }
        cur.advance();
    }
    Reading r;
    if (!anydigit) return r;
    r.found = true;
    r.end = cur.pos();

    long exponent = 0;
    char c = cur.peek();
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        size_t before = r.end;
        cur.advance();
        bool expnegative = false;
        if (cur.peek() == '+' || cur.peek() == '-') {
            expnegative = cur.peek() == '-';
            cur.advance();
        }
        bool expdigits = false;
        while (!cur.atend() && isdigit10(cur.peek())) {
            expdigits = true;
            if (exponent < 1000000) exponent = exponent * 10 + (cur.peek() - '0');
            cur.advance();
        }
        if (expdigits) {
            if (expnegative) exponent = -exponent;
            buf += 'e';
            buf += std::to_string(exponent);
            r.end = cur.pos();
        } else {
            cur.setpos(before);
        }
    }

    if (!significant) {
        r.value = 0.0;
        return r;
    }
    double v = 0.0;
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Decide between too large and too small from the decimal magnitude.
        long magnitude = (intdigits > 0 ? intdigits : -leadingfraczeros) + exponent;
        if (magnitude > 0) {
            r.overflow = true;
            v = DBL_MAX;
        } else {
            v = 0.0;
        }
    } else if (res.ec != std::errc()) {
        v = 0.0;
    }
    r.value = negative && v != 0.0 ? -v : v;
    return r;
}

// Strict reading of a whole text with blanks around it.
Reading readwhole(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return Reading{};
    size_t last = text.find_last_not_of(' ');
    std::string_view inner(text.data() + first, last - first + 1);
    Reading r = readnumber(inner, false);
    if (r.end != inner.size()) r.found = false;
    return r;
}

[[noreturn]] void overflow() { throw platform::Error(platform::errOverflow, "Overflow"); }

// Decimal digits (without trailing zeros) and exponent of |value| rounded
// to the given number of significant digits.
void significantdigits(double value, int precision, std::string& digits, int& exponent) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             precision - 1);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = s.find('e');
    digits.clear();
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The general text form with the given significant digits; the Str form
// differs only in its leading blank and its missing zero before the point.
std::string generaltext(double value, int precision, bool strform) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string sign = value < 0 ? "-" : (strform ? " " : "");
    if (value == 0.0) return (strform ? " " : "") + std::string("0");
    // Whole numbers of fewer digits than the precision read as they are
    // (line numbers, counts): written straight, as the general form would.
    const double wholelimit = precision >= 15 ? 1e15 : std::pow(10.0, precision);
    if (std::fabs(value) < wholelimit && value == std::trunc(value))
        return sign + std::to_string(static_cast<long long>(std::fabs(value)));

    std::string digits;
    int exponent = 0;
    significantdigits(value, precision, digits, exponent);

    std::string body;
    if (exponent < -4 || exponent >= precision) {
        body = digits.substr(0, 1);
        if (digits.size() > 1) body += "." + digits.substr(1);
        body += exponent < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(0, 1, '0');
        body += e;
    } else if (exponent >= 0) {
        size_t intlen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intlen) {
            body = digits + std::string(intlen - digits.size(), '0');
        } else {
            body = digits.substr(0, intlen) + "." + digits.substr(intlen);
        }
    } else {
        body = (strform ? "" : "0") + std::string(".") +
               std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return sign + body;
}

}  // namespace

double val(const std::string& text) {
    // An overflowing decimal reading holds +-DBL_MAX, an overflowing &H/&O 0.
    Reading r = readnumber(text, true);
    return r.found ? r.value : 0.0;
}

bool isnumeric(const Variant& value) {
    switch (value.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Number:
        return true;
    case Variant::Kind::Null:
        return false;
    case Variant::Kind::Text: {
        Reading r = readwhole(value.rawtext());
        return r.found && !r.overflow;
    }
    }
    return false;
}

double roundhalfeven(double value) {
    if (!std::isfinite(value)) return value;
    double whole = std::floor(value);
    double rest = value - whole;  // exact for doubles
    if (rest < 0.5) return whole;
    if (rest > 0.5) return whole + 1.0;
    return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
}

double vbint(double value) { return std::floor(value); }

double fix(double value) { return std::trunc(value); }

int16_t cint(double value) {
    double r = roundhalfeven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) overflow();
    return static_cast<int16_t>(r);
}

int32_t clng(double value) {
    double r = roundhalfeven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) overflow();
    return static_cast<int32_t>(r);
}

float csng(double value) {
    if (std::isnan(value)) return static_cast<float>(value);
    // Values from here on round to infinity in single precision.
    static const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (std::fabs(value) >= limit) overflow();
    return static_cast<float>(value);
}

double cdbl(const Variant& value) {
    switch (value.kind()) {
    case Variant::Kind::Empty:
        return 0.0;
    case Variant::Kind::Number:
        return value.number();
    case Variant::Kind::Null:
        throw platform::Error(errInvalidUseOfNull, "Invalid use of Null");
    case Variant::Kind::Text:
        break;
    }
    Reading r = readwhole(value.rawtext());
    if (!r.found) throw platform::Error(platform::errTypeMismatch, "Type mismatch");
    if (r.overflow) overflow();
    return r.value;
}

int16_t cint(const Variant& value) { return cint(cdbl(value)); }

int32_t clng(const Variant& value) { return clng(cdbl(value)); }

std::string numbertext(double value) { return generaltext(value, 15, false); }

std::string strnumber(double value) { return generaltext(value, 15, true); }

std::string singletext(float value) { return generaltext(value, 7, false); }

}  // namespace app
