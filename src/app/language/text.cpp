#include "app/language/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "app/language/numbers.h"
#include "app/language/trimmedinline.h"
#include "platform/files/error.h"

namespace app {

namespace {

// Letter pairs of Windows-1252 as the Windows locale cases them: ASCII,
// the accented block (except the multiplication and division signs), and
// S/Z caron, OE and Y diaeresis. Sharp s and micro have no upper case here.
struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    CaseTables() {
        for (int i = 0; i < 256; ++i) {
            upper[i] = static_cast<unsigned char>(i);
            lower[i] = static_cast<unsigned char>(i);
        }
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(low);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);
        pair(0x8A, 0x9A);  // S caron
        pair(0x8C, 0x9C);  // OE
        pair(0x8E, 0x9E);  // Z caron
        pair(0x9F, 0xFF);  // Y diaeresis
    }
};

const CaseTables& casetables() {
    static const CaseTables tables;
    return tables;
}

std::string mapcase(const std::string& text, const std::array<unsigned char, 256>& table) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

// Right(Space(width) & text, width): right-justified, a longer text keeps
// its last width characters.
std::string rightjustify(const std::string& text, size_t width) {
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

// Increments a string of decimal digits; returns false when it carried out
// of the first digit.
bool incrementdigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

// A number picture of "#" (digit, none where it would be a leading or
// trailing zero), "0" (digit always), "." (decimal point, always written)
// and "," (group thousands). The value is rounded to the picture's decimals
// with halves away from zero, on its 15-digit decimal form, as the original
// formatter did. Other characters before the digits stay in front, those
// after them at the end.
std::string formatpicture(double value, const std::string& picture) {
    if (picture.empty()) return numbertext(value);
    if (!std::isfinite(value)) return std::string();

    size_t first = picture.find_first_of("#0.");
    if (first == std::string::npos) return picture;
    size_t last = picture.find_last_of("#0.,");
    std::string prefix = picture.substr(0, first);
    std::string suffix = picture.substr(last + 1);
    std::string section = picture.substr(first, last - first + 1);

    size_t point = section.find('.');
    bool haspoint = point != std::string::npos;
    std::string intpic = section.substr(0, point);
    std::string fracpic = haspoint ? section.substr(point + 1) : std::string();

    size_t minintdigits = 0;  // placeholders from the leftmost "0" on
    bool grouping = false;
    bool seenzero = false;
    bool seenplaceholder = false;
    for (char c : intpic) {
        if (c == '0') seenzero = true;
        if (c == '0' || c == '#') {
            seenplaceholder = true;
            if (seenzero) ++minintdigits;
        } else if (c == ',' && seenplaceholder) {
            grouping = true;
        }
    }
    size_t places = 0;
    size_t requiredplaces = 0;  // up to the last "0" after the point
    for (char c : fracpic) {
        if (c == '0' || c == '#') ++places;
        if (c == '0') requiredplaces = places;
    }

    // Exact decimal form of the value's 15 significant digits.
    std::string intdigits;
    std::string fracdigits;
    if (value != 0.0) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
        std::string text(buf, res.ptr);
        size_t e = text.find('e');
        std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
        int exponent = 0;
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
        if (exponent >= 0) {
            size_t intlen = static_cast<size_t>(exponent) + 1;
            if (digits.size() < intlen) digits.append(intlen - digits.size(), '0');
            intdigits = digits.substr(0, intlen);
            fracdigits = digits.substr(intlen);
        } else {
            intdigits = "0";
            fracdigits = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
    }
    if (fracdigits.size() > places) {
        bool up = fracdigits[places] >= '5';
        fracdigits.resize(places);
        if (up && !incrementdigits(fracdigits) && !incrementdigits(intdigits))
            intdigits.insert(0, 1, '1');
    }
    fracdigits.resize(places, '0');
    size_t nonzero = intdigits.find_first_not_of('0');
    intdigits = nonzero == std::string::npos ? std::string() : intdigits.substr(nonzero);
    bool negative = value < 0 && (!intdigits.empty() || fracdigits.find_first_not_of('0') != std::string::npos);

    if (intdigits.size() < minintdigits) intdigits.insert(0, minintdigits - intdigits.size(), '0');
    if (grouping) {
        for (size_t i = intdigits.size(); i > 3; i -= 3) intdigits.insert(i - 3, 1, ',');
    }
    while (fracdigits.size() > requiredplaces && fracdigits.back() == '0') fracdigits.pop_back();

    std::string out = negative ? "-" : "";
    out += prefix + intdigits;
    if (haspoint) out += "." + fracdigits;
    return out + suffix;
}

}  // namespace

std::string uppercase(const std::string& text) { return mapcase(text, casetables().upper); }

std::string lowercase(const std::string& text) { return mapcase(text, casetables().lower); }

std::string ltrimnulls(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == '\0') ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    return text.substr(i);
}

std::string rtrimnulls(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && text[n - 1] == '\0') --n;
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.substr(0, n);
}

std::string trimnulls(const Variant& value) {
    if (value.isnull()) return std::string();
    return rtrimnulls(ltrimnulls(value.text()));
}

namespace {

// The bounds ltrimnulls then rtrimnulls leave, without building the texts.
std::pair<size_t, size_t> trimmedbounds(std::string_view text) {
    const std::string_view kept = trimmedinline(text);
    const size_t i = text.empty() ? 0 : static_cast<size_t>(kept.data() - text.data());
    return {i, i + kept.size()};
}

}  // namespace

std::string_view trimmedview(std::string_view text) {
    const auto [i, n] = trimmedbounds(text);
    return text.substr(i, n - i);
}

std::string trimnulls(const std::string& text) {
    const auto [i, n] = trimmedbounds(text);
    return text.substr(i, n - i);
}

std::string trimnulls(const char* text) { return trimnulls(std::string(text ? text : "")); }

bool isblank(std::string_view text) {
    // Any character but a blank or a null survives the trim: most fields
    // answer at their first character.
    for (char c : text)
        if (c != ' ' && c != '\0') return false;
    const auto [i, n] = trimmedbounds(text);
    for (size_t k = i; k < n; ++k)
        if (text[k] != '\0') return false;
    return true;
}

bool isoneof(std::string_view text, std::span<const std::string_view> codes) {
    for (std::string_view code : codes)
        if (text == code) return true;
    return false;
}

bool isoneof(std::string_view text, std::initializer_list<std::string_view> codes) {
    return isoneof(text, std::span<const std::string_view>(codes.begin(), codes.size()));
}

bool samecaseless(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& upper = casetables().upper;
    for (size_t k = 0; k < a.size(); ++k)
        if (upper[static_cast<unsigned char>(a[k])] != upper[static_cast<unsigned char>(b[k])]) return false;
    return true;
}

bool sametext(const std::string& a, const std::string& b) { return samecaseless(trimmedview(a), trimmedview(b)); }

std::string leftchars(const std::string& text, int32_t count) {
    if (count <= 0) return std::string();
    if (static_cast<size_t>(count) >= text.size()) return text;
    return text.substr(0, static_cast<size_t>(count));
}

std::string replacetext(const std::string& text, const std::string& search,
                        const std::string& replacement) {
    if (search.empty() || replacement == search) return text;
    const size_t first = text.find(search);
    if (first == std::string::npos) return text;
    std::string out = text;
    if (replacement.find(search) != std::string::npos) {
        // Each inserted replacement is stepped over.
        for (size_t p = first; p != std::string::npos; p = out.find(search, p + replacement.size()))
            out.replace(p, search.size(), replacement);
        return out;
    }
    // The search starts again from the first character each time, so an
    // occurrence a replacement forms with its neighbours is replaced too.
    // None can begin further left than one search length before the last
    // replacement, so searching resumes there.
    // Replacements that keep re-forming the search text can grow the text
    // without end ("ab" by "bbaa"). Replacing every occurrence once never
    // grows it beyond the second bound, so past both the work stops with
    // what it has instead of hanging.
    const size_t limit =
        std::max<size_t>(size_t{1} << 16, (text.size() + 1) * std::max<size_t>(replacement.size(), 1));
    for (size_t p = first; p != std::string::npos;) {
        out.replace(p, search.size(), replacement);
        if (out.size() > limit) break;
        p = out.find(search, p >= search.size() - 1 ? p - (search.size() - 1) : 0);
    }
    return out;
}

void replacetextref(std::string& text, const std::string& search, const std::string& replacement) {
    text = replacetext(text, search, replacement);
}

int16_t countoccurrences(const std::string& text, const std::string& search) {
    if (text.empty()) return 0;
    int32_t count = 0;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(search, start);
        if (p == std::string::npos) break;
        if (++count > 32767) throw platform::Error(platform::errOverflow, "Overflow");
        if (p + 1 >= text.size()) break;  // the occurrence starts at the last character
        start = p + 1;
    }
    return static_cast<int16_t>(count);
}

void splittext(const std::string& separator, const std::string& text,
               std::vector<std::string>& pieces, int16_t& count) {
    count = 0;
    if (isblank(text)) return;
    auto store = [&](std::string piece) {
        ++count;
        if (static_cast<size_t>(count) < pieces.size()) pieces[static_cast<size_t>(count)] = std::move(piece);
    };
    std::string rest = text;
    do {
        size_t p = rest.find(separator);
        if (p == std::string::npos) {
            store(rest);
            rest.clear();
        } else if (p == 0) {
            rest.clear();
        } else {
            store(rest.substr(0, p));
            rest = rest.substr(p + 1);  // after the separator's first character
        }
    } while (count <= 19 && !isblank(rest));
}

std::string csvfield(const std::string& line, int16_t fieldnumber) {
    if (isblank(line) || fieldnumber <= 0) return std::string();
    std::string l = line;
    if (l.back() != ',') l += ',';
    size_t open = std::string::npos;  // the comma before the field; none for field 1
    size_t close = std::string::npos;
    int commas = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        if (l[i] != ',') continue;
        ++commas;
        if (commas == fieldnumber - 1) open = i;
        if (commas == fieldnumber) {
            close = i;
            break;
        }
    }
    if (close == std::string::npos) return std::string();
    size_t begin = fieldnumber == 1 ? 0 : open + 1;
    std::string field = l.substr(begin, close - begin);
    std::string out;
    for (char c : field)
        if (c != '\'') out += c;
    return out;
}

std::string digitsonly(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string numbertocode(int32_t number) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        int32_t code = number % 100;
        if (code <= 0) break;
        out.insert(0, 1, static_cast<char>(code));
        number /= 100;
    }
    return out;
}

std::string formatvalue(const std::string& text, const std::string& picture) {
    return formatpicture(val(text), picture);
}

std::string formatright(const std::string& text, const std::string& picture) {
    return rightjustify(formatvalue(text, picture), picture.size());
}

std::string fitnumber(double value, int16_t width) {
    if (width <= 0) return std::string();
    const size_t w = static_cast<size_t>(width);
    if (!std::isfinite(value)) return std::string(w, ' ');
    if (width >= 2) {
        // The original compares against 10 ^ width as a 32-bit integer, which
        // fails from width 10 on.
        if (width >= 10) return std::string(w, ' ');
        int32_t power = 1;
        for (int i = 0; i < width; ++i) power *= 10;
        if (value >= power) {
            std::string picture = leftchars("#." + std::string(w, '0'), width - 1);
            std::string result = formatpicture(value / 1000000.0, picture) + "M";
            if (result.size() > w) {
                size_t point = result.find('.');
                if (point != std::string::npos && point + 1 >= 2 && point + 1 <= w - 1)
                    result = result.substr(0, w - 1) + "M";
            }
            return result;
        }
    }
    return rightjustify(numbertext(vbint(value)), w);
}

std::string pluralsuffix(int16_t count) { return count == 1 ? std::string() : std::string("s"); }

std::string nulltext(const Variant& value) { return value.text(); }

std::string sqltext(const std::string& text) { return replacetext(text, "\"", ""); }

int16_t tointeger(const Variant& value) {
    if (val(value.text()) > 32000) return 0;
    // Null reads as the empty text, which is no number.
    return cint(value.isnull() ? Variant(std::string()) : value);
}

int16_t integer16orzero(const Variant& value) {
    if (value.isnull() || !isnumeric(value)) return 0;
    const double v = val(value.text());
    if (!(v >= -32000 && v <= 32000)) return 0;
    return static_cast<int16_t>(roundhalfeven(v));
}

int16_t isinteger16(const Variant& value) {
    if (!isnumeric(value)) return 0;
    double v = val(value.text());
    if (v < -32000 || v > 32000) return 0;
    try {
        return cint(value);
    } catch (const platform::Error&) {
        return 0;
    }
}

bool inrange(int16_t value, int32_t limit) { return value >= 1 && value <= limit; }

void swapstrings(std::string& a, std::string& b) { std::swap(a, b); }

void swapintegers(int16_t& a, int16_t& b) { std::swap(a, b); }

void swaplongs(int32_t& a, int32_t& b) { std::swap(a, b); }

uint8_t estimatingbentclass(const std::string& text) {
    std::string t = uppercase(trimnulls(text));
    if (t == "1" || t == "H") return 1;
    if (t == "2" || t == "L") return 2;
    if (t == "3" || t == "M") return 3;
    return 0;
}

}  // namespace app
