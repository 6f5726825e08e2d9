/*
 * Turns bar-line texts and quantities into keys, numbers and recut data. Most routines stand alone
 * and read app::state() just for settings, the macro list and the job's units; those given a
 * Barline change it in place. applyrecutrule holds the real arithmetic: it takes its limits from
 * fixed columns of the rule text with mid, works in quarter inches, and picks shop length and
 * count with the help of smallestdivisorfrom. The vectors of lines and macros are walked from
 * element 1.
 */
#include "functioncodes/engine/barlinesupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/filesystem.h"

namespace functioncodes {

namespace {

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }

// Characters from..from+count-1 (1-based) of the text, as far as it reaches.
std::string mid(const std::string& text, std::size_t from, std::size_t count) {
    // Keeps substr from throwing when the text is too short; a `from` of 0 wraps to the largest
    // value and gives an empty text too.
    if (from - 1 >= text.size()) return {};
    return text.substr(from - 1, count);
}

// The smallest divisor of q that is at least `least`; q itself when none is
// smaller. Walks divisor pairs so a large prime quantity stays quick.
int64_t smallestdivisorfrom(int64_t q, int64_t least) {
    // For q 12 and least 5 the pairs are 1/12, 2/6 and 3/4: no small divisor reaches 5, and the
    // best large one is 6. A q of 0 or less skips the loop and comes back unchanged.
    int64_t best = q;
    for (int64_t d = 1; d * d <= q; ++d) {
        if (q % d != 0) continue;
        // Small divisors come in rising order and none exceeds its partner, so the first one that
        // is large enough is the answer.
        if (d >= least) return d;
        int64_t pair = q / d;
        if (pair >= least) best = std::min(best, pair);
    }
    return best;
}

// Limits an oversized result to the 32-bit range instead of raising an overflow error as
// longresult does.
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string fromfirstdigit(const std::string& text) {
    std::string t = app::trimnulls(text);
    std::size_t first = t.find_first_of("0123456789");
    return first == std::string::npos ? t : t.substr(first);
}

std::string uptolastdigit(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // Stops at the second character, which also keeps the unsigned index from passing below 0.
    for (std::size_t i = t.size(); i >= 2; --i)
        if (isdigitchar(t[i - 1])) return t.substr(0, i);
    return text;
}

int32_t safelongvalue(const app::Variant& value) {
    if (value.isnull() || !app::isnumeric(value)) return 0;
    double v = value.istext() ? app::val(value.rawtext()) : value.number();
    // Written as a negated range test so that a NaN also gives 0 and never reaches clng.
    if (!(v >= -2000000000.0 && v <= 2000000000.0)) return 0;
    return app::clng(v);
}

bool isblankornone(const std::string& text) {
    return app::isblank(text) || app::uppercase(app::trimnulls(text)) == "NONE";
}

int32_t textcodestonumber(const std::string& text) {
    // Upper case matters: lower-case letters from d on have codes of 100 or more, which would
    // carry into the next character's two digits.
    const std::string t = app::uppercase(app::trimnulls(text));
    int64_t result = 0;
    int64_t place = 1;
    for (std::size_t i = t.size(); i >= 1; --i) {
        int64_t step = static_cast<unsigned char>(t[i - 1]) * place;
        if (place > std::numeric_limits<int32_t>::max() || result + step > std::numeric_limits<int32_t>::max())
            break;
        result += step;
        place *= 100;
    }
    return static_cast<int32_t>(result);
}

std::string rightjustifyseven(const std::string& text) {
    if (text.size() <= 7) return text;
    std::string t = app::trimnulls(text);
    // The untrimmed text is returned here, so its outer blanks stay; nothing is ever cut off to
    // make it fit.
    if (t.size() > 7) return text;
    return std::string(7 - t.size(), ' ') + t;
}

bool issmallbarsize(int32_t size, int16_t imperial) { return imperial != 0 ? size <= 5 : size <= 15; }

bool secondwholeinchoption() {
    if (app::state().core.jobqtrflag) return false;
    return app::state().settings.opt016;
}

int32_t findmacroformula(const std::string& name) {
    const auto& macros = app::state().datafiles.macroformulas;
    // Element 0 is skipped, which leaves 0 free to mean that no macro matched.
    for (std::size_t i = 1; i < macros.size(); ++i)
        if (app::sametext(mid(macros[i], 81, std::string::npos), name)) return static_cast<int32_t>(i);
    return 0;
}

bool stripcaretmarks(datafiles::Barline& line) {
    bool found = false;
    auto strip = [&](auto& field) {
        std::string raw = field.raw();
        auto end = std::remove(raw.begin(), raw.end(), '^');
        if (end == raw.end()) return;
        found = true;
        raw.erase(end, raw.end());
        field = raw;
    };
    strip(line.comment);
    strip(line.commentexpanded);
    return found;
}

void clearfunctionandcommentlines(std::vector<datafiles::Barline>& lines) {
    // Lines are blanked where they stand, not erased, so the other lines keep their positions.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (isfunctionline(lines[i]) || iscommentline(lines[i])) lines[i] = datafiles::Barline{};
}

void writenoticemarker(const std::string& path) {
    try {
        platform::writewholefile(path, "text\r\n");
    } catch (...) {
        // The notice may then be shown once more; nothing else depends on it.
    }
}

void applyrecutrule(bool apply, const std::string& rule, datafiles::Barline& line, int32_t& drop,
                    bool& needsrecut) {
    drop = 0;
    needsrecut = false;
    // The copy is taken before the clearing below, because the check without `apply` needs the old
    // recut data and puts the line back.
    const datafiles::Barline before = line;
    line.rcshoplen = 0;
    line.k9 = 0;
    if (!app::linematerialindex(line) || app::isblank(rule)) {
        line.rccode.set("");
        return;
    }
    const int64_t smallest = static_cast<int64_t>(app::val(mid(rule, 14, 2)));
    const int64_t largest = static_cast<int64_t>(app::val(mid(rule, 17, 2)));
    std::string mtext = mid(rule, 20, 5), xtext = mid(rule, 26, 5);
    const int64_t m = app::texttolengthmode(mtext, true);
    const int64_t x = app::texttolengthmode(xtext, true);
    const bool metric = app::state().core.lengthmetric;
    const int64_t size = app::sizeasimperial(static_cast<double>(app::barsizenumber(line.szgr.raw())));
    const int64_t l = metric ? app::mmtoquarters(line.taglen) : line.taglen;
    const int64_t q = line.qty;

    // A line outside the rule leaves here with shop length and k9 cleared, even without `apply`;
    // its recut code stays.
    if (!(l > 0 && l < m && size >= smallest && size <= largest)) return;
    if (!apply) {
        needsrecut = !bending::linehasrecutdata(before);
        line = before;
        return;
    }

    int64_t shop = 0, count = 0, dropped = 0;
    std::string stext = app::state().settings.opt286;
    const bool fixedshop = !app::isblank(stext);
    const int64_t s = fixedshop ? app::texttolengthmode(stext, true) : 0;
    if (fixedshop && l > 0 && q > 0 && s > 0) {
        shop = s;
        // Pieces per shop bar, rounded up to whole bars: 10 pieces of 100 from 480 go 4 to a bar,
        // so (10 - 1) / 4 + 1 = 3. Pieces longer than the shop bar are counted by total length
        // instead.
        count = l <= s ? (q - 1) / (s / l) + 1 : (q * l - 1) / s + 1;
    } else if (q * l < m) {
        // All pieces together stay below the limit, so one bar of length m serves and the rest is
        // drop. A quantity of 0 or less also ends here, which keeps the divisions below away from
        // 0.
        count = 1;
        shop = m;
        dropped = m - q * l;
    } else {
        // Fewest pieces that reach m. With m 240, l 100 and x 480 it is 3; 12 pieces then give 4
        // shop bars of 300 with no drop.
        const int64_t least = (m + l - 1) / l;
        const int64_t pieces = smallestdivisorfrom(q, least);
        if (pieces * l <= x) {
            count = q / pieces;
            shop = pieces * l;
        } else if (q * l <= x) {
            count = 1;
            shop = q * l;
        } else {
            shop = least * l;
            if (q % least == 0) {
                count = q / least;
            } else {
                // When no even split fits within x, the last bar is partly wasted: 7 pieces of 100
                // at 3 to a bar take 3 bars of 300, and the drop is 900 - 700 = 200.
                count = (q - 1) / least + 1;
                dropped = count * shop - q * l;
            }
        }
    }
    // Back to millimetres for the line's field, 300 quarters giving 1905; the drop stays in
    // quarter inches.
    if (metric) shop = static_cast<int64_t>(app::roundhalfeven(static_cast<double>(shop) * 25.4 / 4.0));
    line.rcshoplen = clamp32(shop);
    line.k9 = clamp32(count);
    drop = clamp32(dropped);
}

}  // namespace functioncodes
