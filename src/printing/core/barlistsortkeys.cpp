// The keys of the bar-list sort: one small record per line, made once per
// pass, that the ordering compares in place of the lines.
#include <algorithm>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/materiallookups.h"
#include "bending/weights/weighttotals.h"
#include "functioncodes/engine/barlinesupport.h"
#include "printing/core/barlistsort.h"
#include "printing/core/barlistsortparts.h"

namespace printing {

namespace sortparts {

// The value is written out afresh and filled with zeros to eight places, so that comparing the
// texts puts the numbers in order: 12 gives 00000012 and comes before 00000100. A longer number is
// left whole.
std::string numericmarkkey(const std::string& mark) {
    std::string number = app::trimnulls(app::strnumber(app::val(app::uppercase(app::trimnulls(mark)))));
    if (number.size() < 8) number.insert(0, 8 - number.size(), '0');
    return number;
}

// A mark with a D, an E or a dash is refused before isnumeric is asked, so 1E5 is not taken for a
// number in exponent form. A blank mark suits, so unmarked lines do not keep a list from being
// all-numeric.
bool marksuitsnumeric(const std::string& mark) {
    const std::string m = app::uppercase(app::trimnulls(mark));
    if (m.find_first_of("DE-") != std::string::npos) return false;
    return m.empty() || app::isnumeric(app::Variant(m));
}

// Ranked by the entry the size's totals go under, so a bar written by its
// bare number ("5") sorts with "#5", as the reports by size group it.
Sizerank sizerank(const std::string& size) {
    const int32_t idx = bending::totalsentry(size);
    const int32_t listed = app::findmateriallistname(size);
    if (idx == 0 && listed == 0) return {};
    const int32_t type = app::materialtype(idx);
    Sizerank r{0, false, true};
    // Higher ranks sort first and the category's thousands outweigh an entry below 1000: entry 12
    // of type 1 ranks 4012, entry 12 of type 3 ranks 2012.
    if (app::sametext(size, "ACC") || idx == 0)
        r = {idx, true, true};
    else
        r.rank = idx + (5 - type) * 1000;
    // Set last, this drops the thousands of types 2 and 3, so their sizes rank together by entry
    // alone: entry 40 of type 2 goes from 3040 to 40.
    if (app::state().settings.sortopt13 && (type == 2 || type == 3)) r = {idx, false, true};
    return r;
}

}  // namespace sortparts

using namespace sortparts;

namespace {

// Keys of lines 1..n, line(i) giving the line at i.
template <class LineAt>
std::vector<Sortkey> keysof(std::size_t n, const LineAt& line, int pass, bool allnumeric) {
    Keymaker make(pass, allnumeric);
    std::vector<Sortkey> keys(n + 1);
    for (std::size_t i = 1; i <= n; ++i) keys[i] = make(line(i), i);
    return keys;
}

}  // namespace

int32_t linesortlength(const Barline& line) { return linesortlength(line, app::state().settings.sortopt12); }

int32_t sizesortkey(const std::string& size, int32_t position) { return rankat(sizerank(size), position); }

std::string beforefirstdigit(const std::string& text) {
    const std::string t = app::trimnulls(text);
    const auto at = std::find_if(t.begin(), t.end(), isdigit09);
    return std::string(t.begin(), at);
}

// Only the returned text carries the zeros; the caller's is just trimmed. With no dash, nothing
// after it, or a non-digit there (A-1B), nothing is filled.
std::string padafterdash(std::string& text) {
    text = app::trimnulls(text);
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash + 1 >= text.size()) return text;
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(dash) + 1, text.end(), isdigit09)) return text;
    const std::size_t zeros = text.size() < 8 ? 8 - text.size() : 0;
    return text.substr(0, dash + 1) + std::string(zeros, '0') + text.substr(dash + 1);
}

std::string dotmarkkey(const std::string& mark) {
    const std::string prefix = beforefirstdigit(mark);
    // The Z- is put on only so that padafterdash fills the number: Z-12 becomes Z-000012, and six
    // places remain once it is taken off.
    std::string dashed = "Z-" + functioncodes::fromfirstdigit(mark);
    const std::string t = app::replacetext(padafterdash(dashed), "Z-", "");
    // A long prefix takes room from the number's leading places: ABCD12 leaves four, so 000012 is
    // cut to 0012 and the key is ABCD0012.
    const std::size_t keep = prefix.size() < 8 ? 8 - prefix.size() : 0;
    return prefix + (t.size() > keep ? t.substr(t.size() - keep) : t);
}

std::vector<Sortkey> buildsortkeys(const std::vector<Barline>& lines, int pass, bool allnumeric) {
    const std::size_t n = lines.empty() ? 0 : lines.size() - 1;
    return keysof(n, [&lines](std::size_t i) -> const Barline& { return lines[i]; }, pass, allnumeric);
}

}  // namespace printing
