/*
 * Works out one bar mark per call for a group of n lines. varymarkseries first tries to read both
 * end marks as numbers, allowing for a bar-size prefix and a one-letter suffix, and counts by one
 * from the first. Marks that do not fit go to partseries, which splits them into leading number,
 * middle and trailing number and steps each part by itself. The end marks are in-out strings: a
 * far end moved for one line is what the next line's call starts from. Numbers are computed in 64
 * bits and pass checked before they become text.
 */
#include "tools/groups/varymarks.h"

#include <algorithm>
#include <cstdlib>

#include "app/language/text.h"
#include "app/units/barsizes.h"
#include "bending/marks/grouping.h"
#include "bending/marks/marks.h"

namespace tools {

namespace {

bool isdigit(char c) { return c >= '0' && c <= '9'; }

bool digitsonly(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isdigit);
}

int32_t checked(int64_t value, const std::string& mark) {
    if (value < INT32_MIN || value > INT32_MAX) throw Marknumbertoolarge(mark);
    return static_cast<int32_t>(value);
}

// The number a text starts with (blanks skipped, a sign, then digits); 0
// when it starts with none.
int32_t val(const std::string& text) {
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) negative = text[k++] == '-';
    int64_t value = 0;
    for (; k < text.size() && isdigit(text[k]); ++k) {
        value = value * 10 + (text[k] - '0');
        // Tested after each digit, so value stays small enough that the next times ten cannot
        // overflow 64 bits. 2147483648 is let through because it is valid with a minus; checked
        // refuses it without one.
        if (value > INT32_MAX + int64_t{1}) throw Marknumbertoolarge(text);
    }
    return checked(negative ? -value : value, text);
}

std::string numtext(int64_t value) { return std::to_string(value); }

std::string zeropadded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

bool endswithcaseless(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           app::samecaseless(std::string_view(text).substr(text.size() - ending.size()), ending);
}

std::string removeall(std::string text, const std::string& part) {
    // An empty part would be found at position 0 again and again, and the loop below would not
    // end.
    if (part.empty()) return text;
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
    return text;
}

// Path A: marks stepped by their parts.
std::string partseries(std::string& first, std::string& last, int16_t i, int16_t n, int32_t r) {
    // An ending both marks share (not digits alone) is set aside and put back.
    std::string ending;
    if (first.size() > 1 && last.size() == first.size()) {
        // The longest shared ending wins, compared without case: A1X and A3X share X and go on as
        // A1 and A3. At least one character of each mark stays in front.
        for (std::size_t len = first.size() - 1; len >= 1; --len)
            if (endswithcaseless(last, first.substr(first.size() - len))) {
                ending = first.substr(first.size() - len);
                break;
            }
        // A10 and A20 share the digit 0, but cutting it off would spoil the numbers to be stepped.
        if (digitsonly(ending)) ending.clear();
    }
    if (!ending.empty()) {
        first.resize(first.size() - ending.size());
        last.resize(last.size() - ending.size());
    }

    const auto trimmed = [](const std::string& t) { return app::trimnulls(t); };
    std::string f = trimmed(first), l = trimmed(last), result;
    const auto compute = [&]() -> std::string {
        if (f.empty() && l.empty()) return "";
        if (l.empty()) {
            if (f.size() > 4 && f.ends_with("-001") && n < 1000)
                l = f.substr(0, f.size() - 4) + "-" + zeropadded(numtext(n), 3);
            else if (f.size() > 3 && f.ends_with("-01") && n < 100)
                l = f.substr(0, f.size() - 3) + "-" + zeropadded(numtext(n), 2);
        }
        if (f.empty()) f = l;
        if (l.empty()) l = f;

        int32_t leadf = 0, trailf = 0, leadl = 0, traill = 0;
        std::string midf, midl;
        splitmarkparts(f, leadf, midf, trailf);
        splitmarkparts(l, leadl, midl, traill);
        // Lines were dropped from a group whose leading numbers ran without gaps, as with 1 to 10,
        // r 10 and n 8. The numbers then close up to 1 to 8, and the last line gets 8 instead of
        // the last mark's 10.
        const bool dropped = n != r && int64_t{r} == int64_t{leadl} - leadf + 1;

        if (f != l) {
            // Both ends come back as given, because marknumberseries rounds its step down: 1 to 10
            // over 5 lines steps by 2 and would end at 9.
            if (i == 1) return f;
            if (i == n && !dropped) return l;
        } else {
            return f + "-" + zeropadded(numtext(i), numtext(n).size());
        }

        std::string leading, letters, trailing;
        if (leadf > 0 && leadl > 0)
            leading = marknumberseries(leadf, dropped ? checked(int64_t{leadf} + n - 1, f) : leadl, i, n);
        if (trailf > 0 && traill > 0) trailing = marknumberseries(trailf, traill, i, n);
        if (!midf.empty()) letters = markletterseries(midf, midl, i, n);
        if (trailing.empty() && letters.empty() && digitsonly(f) && digitsonly(leading) && f.size() > leading.size())
            return zeropadded(leading, f.size());
        std::string zeros;
        const std::size_t shown = leading.size() + letters.size() + trailing.size();
        if (l.size() > shown) zeros.assign(l.size() - shown, '0');
        return leading + letters + zeros + trailing;
    };
    result = compute();
    // The limit of 8 counts the mark before its ending is put back; a longer one is replaced by
    // the line's own number.
    if (result.size() > 8) result = "XX-" + numtext(i);

    if (!ending.empty()) {
        first += ending;
        last += ending;
        result += ending;
    }
    return result;
}

}  // namespace

void splitmarkparts(const std::string& mark, int32_t& leading, std::string& middle, int32_t& trailing) {
    const auto notdigit = [](char c) { return !isdigit(c); };
    const auto p = std::find_if(mark.begin(), mark.end(), notdigit);
    middle.clear();
    trailing = 0;
    if (p == mark.end()) {
        leading = val(mark);
        return;
    }
    // Digits between letters stay in the middle: 12A3B04 gives 12, A3B and 4.
    const auto q = std::find_if(mark.rbegin(), mark.rend(), notdigit).base();  // one past the last non-digit
    leading = val(std::string(mark.begin(), p));
    trailing = val(std::string(q, mark.end()));
    middle.assign(p, q);
}

std::string marknumberseries(int32_t a, int32_t b, int16_t i, int16_t n) {
    const bool falls = b < a;
    const int64_t lo = std::min(a, b), hi = std::max(a, b);
    int64_t step = n > 1 ? (hi - lo) / (n - 1) * (i - 1) : 0;
    if (falls) step = -step;
    const int64_t v = a + step;
    const std::string text = numtext(checked(v, numtext(v)));
    if (step == 0) return text;
    return zeropadded(text, std::max(numtext(n).size(), text.size()));
}

std::string markletterseries(const std::string& a, std::string b, int16_t i, int16_t n) {
    if (b.size() < a.size()) b.resize(a.size(), ' ');
    std::string result;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const int ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
        int step = n > 1 ? std::abs(cb - ca) / (n - 1) * (i - 1) : 0;
        if (cb < ca) step = -step;
        const int code = std::clamp(ca + step, 0, 255);
        if (code != ' ') result += static_cast<char>(code);
    }
    return result;
}

std::string varymarkseries(std::string& first, std::string& last, int16_t i, int16_t n, int32_t r) {
    std::string restf, restl, prefixf, prefixl;
    if (app::barsizenumber(first) == app::barsizenumber(last)) {
        restf = app::trimnulls(bending::markwithoutsize(first));
        restl = app::trimnulls(bending::markwithoutsize(last));
        prefixf = app::trimnulls(removeall(first, restf));
        prefixl = app::trimnulls(removeall(last, restl));
    }

    // A one-letter suffix behind numbers (512A to 520A) steps with them.
    std::string suffix;
    if (restf.size() > 1 && restl.size() > 1 && app::samecaseless(restf.substr(restf.size() - 1), restl.substr(restl.size() - 1)) &&
        !isdigit(restf.back()) && digitsonly(restf.substr(0, restf.size() - 1)) &&
        digitsonly(restl.substr(0, restl.size() - 1))) {
        suffix = restf.substr(restf.size() - 1);
        restf.pop_back();
        restl.pop_back();
    }

    const bool numbers = !suffix.empty() || (digitsonly(app::trimnulls(first)) && digitsonly(app::trimnulls(last)));
    if (!numbers) return partseries(first, last, i, n, r);

    const bool prefixed = !restf.empty() && !restl.empty() && app::sametext(prefixf, prefixl);
    // The text of the smaller number sets the width. From 98 over 5 lines the top is 102, wider
    // than 98, so no number of the series is padded.
    const std::string& reference = val(restl) > val(restf) ? restf : restl;
    const bool grows = numtext(int64_t{val(reference)} + n - 1).size() > reference.size();

    // The far end moves so that the group spans n numbers from the near one.
    const int64_t span = std::llabs(int64_t{val(first)} - val(last)) + 1;
    if (!bending::isdivisible(checked(span, first), n)) {
        // The lower end stays and the upper one moves; equal ends count as falling, so first is
        // the one moved up.
        const bool rising = val(first) < val(last);
        if (prefixed) {
            const std::string& rest = rising ? restf : restl;
            std::string t = numtext(checked(int64_t{val(rest)} + n - 1, rest));
            if (!grows) t = zeropadded(t, rest.size());
            (rising ? last : first) = (rising ? prefixf : prefixl) + t;
        } else {
            const int64_t v = int64_t{val(rising ? first : last)} + n - 1;
            (rising ? last : first) = numtext(checked(v, rising ? first : last));
        }
    }

    if (prefixed) {
        const int64_t w = val(bending::markwithoutsize(first));
        const int64_t v = val(last) > val(first) ? w + (i - 1) : w - (i - 1);
        std::string t = numtext(checked(v, first));
        if (!grows) {
            const int64_t width = static_cast<int64_t>(first.size()) - prefixf.size() - suffix.size();
            if (width > 0) t = zeropadded(t, static_cast<std::size_t>(width));
        }
        const std::string result = app::trimnulls(prefixf) + t + suffix;
        // An end rebuilt above lacks the suffix; left so, the next line's call would no longer
        // take the pair for numbers.
        if (!suffix.empty()) {
            if (!endswithcaseless(first, suffix)) first += suffix;
            if (!endswithcaseless(last, suffix)) last += suffix;
        }
        return result;
    }
    if (std::llabs(int64_t{val(first)} - val(last)) + 1 == n) {
        const int64_t v = val(last) > val(first) ? int64_t{val(first)} + (i - 1) : int64_t{val(first)} - (i - 1);
        return numtext(checked(v, first));
    }
    return partseries(first, last, i, n, r);
}

}  // namespace tools
