/*
 * Works out one line's mark from the two end marks: the end lines return theirs, and a line
 * between them is counted or, when a mark isn't a plain number, repeats the first.
 */
#include "tools/varymarks.h"

#include <algorithm>
#include <cstdlib>

#include "app/language/text.h"

namespace tools {

namespace {

bool plainnumber(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string varymarkseries(std::string& first, std::string& last, int16_t j, int16_t& n, int16_t asked) {
    (void)asked;
    const std::string f = app::trimnulls(first);
    const std::string l = app::isblank(last) ? f : app::trimnulls(last);
    if (j <= 1) return f;
    if (j >= n) return l;
    if (!plainnumber(f) || !plainnumber(l) || n < 2) return f;
    const int64_t a = std::atoll(f.c_str()), b = std::atoll(l.c_str());
    const int64_t span = std::llabs(b - a);
    // One number a line when the span allows; else even steps, whole numbers.
    const int64_t step = span + 1 == n ? j - 1 : span / (n - 1) * (j - 1);
    const int64_t v = b >= a ? a + step : a - step;
    return std::to_string(v);
}

}  // namespace tools
