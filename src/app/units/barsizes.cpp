/*
 * Turns bar size texts into numbers and moves those numbers between the imperial, soft-metric and
 * hard-metric series. The mode flags sit in the shared core state and are read afresh on each
 * call, so they must be set for a job before its sizes are converted, labelled or looked up. A
 * text is read to a number first, smooth bars being recognised by name from the bending tables.
 * Soft-metric numbers then go through their imperial size to reach a table row, while hard-metric
 * numbers have rows of their own. A size number of 0 means that no size was found.
 */
#include "app/units/barsizes.h"

#include <algorithm>
#include <cmath>

#include "app/language/arrays.h"
#include "app/language/conversions.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "functioncodes/engine/barlinesupport.h"

namespace app {

namespace {

// Imperial size and its soft-metric number.
struct SoftPair {
    int imperial;
    int soft;
};
// Searched in both directions, so each number may stand only once in its column. Sizes 2 and 12
// are not in the list and therefore have no soft-metric number.
constexpr SoftPair softseries[] = {{3, 10},  {4, 13},  {5, 16},  {6, 19},  {7, 22},  {8, 25},
                                   {9, 29},  {10, 32}, {11, 36}, {14, 43}, {18, 57}, {20, 63}};

// Hard-metric size and the imperial size it stands for.
struct HardPair {
    int hard;
    int imperial;
};
// Read only from hard to imperial. Imperial 3, 6, 9 and 20 have no hard-metric bar here, so the
// way back would not be complete.
constexpr HardPair hardseries[] = {{10, 4},  {15, 5},  {20, 7},  {25, 8},
                                   {30, 10}, {35, 11}, {45, 14}, {55, 18}};

bool imperialsizes() {
    const CoreState& c = state().core;
    return !c.sizesoftmetric && !c.sizehardmetric;
}

bool imperiallengths() { return !state().core.lengthmetric; }

// A whole number as a size number; sizes beyond the 16-bit range are none.
int16_t tosize(double n) {
    // Written as a negated range test so that a NaN, which fails both comparisons, also gives 0
    // instead of reaching the cast. The cast drops any fraction, so callers round first.
    if (!(n >= -32768.0 && n <= 32767.0)) return 0;
    return static_cast<int16_t>(n);
}

// The first character of the text, trimmed and upper-cased.
std::string modeletter(const std::string& text) { return leftchars(uppercase(trimnulls(text)), 1); }

}  // namespace

void setunitmodes() {
    CoreState& c = state().core;
    // The imperial defaults must come before the call below: setsizemode leaves the flags alone
    // for a blank or unknown letter, and the previous job's mode would otherwise stay on.
    c.sizeimperial = true;
    c.sizesoftmetric = false;
    c.sizehardmetric = false;
    setsizemode(modeletter(c.currentjob.szish.raw()));
    c.lengthimperial = true;
    c.lengthmetric = false;
    if (modeletter(c.currentjob.lenim.raw()) == "M") {
        c.lengthimperial = false;
        c.lengthmetric = true;
    }
    setjobqtrflag(c.currentjob);
}

void setsizemode(const std::string& letter) {
    CoreState& c = state().core;
    const std::string l = uppercase(trimnulls(letter));
    if (l == "I" || l == "S" || l == "H") {
        // All three flags are written together, so exactly one is on afterwards.
        c.sizeimperial = l == "I";
        c.sizesoftmetric = l == "S";
        c.sizehardmetric = l == "H";
    }
}

std::string unitmodetext() {
    const CoreState& c = state().core;
    std::string size = c.sizehardmetric ? "Hard Metric" : c.sizesoftmetric ? "Soft Metric" : "Imperial";
    return size + " Sizes - " + (imperiallengths() ? "Imperial Lengths" : "Metric Lengths");
}

std::string sizemodecaption() {
    std::string t = unitmodetext();
    // The text holds a single dash, between the two halves, so cutting there is exact. The blanks
    // beside the dash stay in the two captions.
    return t.substr(0, t.find('-'));
}

std::string lengthmodecaption() {
    std::string t = unitmodetext();
    return t.substr(t.find('-') + 1);
}

namespace {

// A trimmed text that is not blank equals one of the smooth bar names. A
// blank name equals no such text, so the names need no blank test.
bool issmoothbarname(std::string_view trimmed) {
    auto same = [trimmed](std::string_view name) {
        // Names are seldom padded: only a padded one needs trimming.
        if (!name.empty() && (name.front() == '\0' || name.front() == ' ' || name.back() == '\0' || name.back() == ' '))
            name = trimmedview(name);
        return name.size() == trimmed.size() && samecaseless(name, trimmed);
    };
    for (const auto& row : state().bending.smoothbarnames)
        if (same(row[1]) || same(row[2])) return true;
    return false;
}

// A size written as its number, with or without "#" ("5", "#11"): its
// value, as the general reading below gives it.
bool plainsizenumber(std::string_view trimmed, int16_t& size) {
    if (!trimmed.empty() && trimmed[0] == '#') trimmed.remove_prefix(1);
    // Four digits give at most 9999, which fits 16 bits without an overflow test. Longer texts are
    // left to the general reading.
    if (trimmed.empty() || trimmed.size() > 4) return false;
    int16_t n = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9') return false;
        n = static_cast<int16_t>(n * 10 + (c - '0'));
    }
    size = n;
    return true;
}

}  // namespace

// Plain numbers take a quick path, unless the digits are themselves a smooth bar name. Anything
// else is tested as a smooth bar while the text is still whole, and only then cut down to its
// leading number: "#5-60" becomes "#5", val finds no number in it, and the second try without the
// "#" gives 5.
int16_t barsizenumber(const std::string& szgr) {
    const std::string_view trimmed = trimmedinline(szgr);
    if (int16_t n = 0; plainsizenumber(trimmed, n) && !issmoothbarname(trimmed)) return n;

    std::string s = uppercase(trimnulls(szgr));
    if (ismetricsize(s)) return metricsizenumber(s);
    if (s.size() >= 2) {
        // 5E, 5D and 5-60 are size 5: never read as an exponent or a range.
        for (char cut : {'D', 'E', '-'}) {
            std::size_t p = s.find(cut);
            // A cut character in first place is left, since cutting there would empty the text.
            if (p != std::string::npos && p >= 1) s = s.substr(0, p);
        }
    }
    double n = roundhalfeven(val(s));
    if (n == 0 && s.size() >= 2 && s[0] == '#') n = roundhalfeven(val(s.substr(1)));
    // The ceiling is lower than the 16-bit limit, so 32001 to 32767 also give 0 although tosize
    // would accept them.
    if (n >= 32001) return 0;
    return tosize(n);
}

bool ismetricsize(const std::string& text) { return !isblank(text) && issmoothbarname(trimmedview(text)); }

bool linehasmetricsize(const datafiles::Barline& line) { return ismetricsize(line.szgr.raw()); }

int16_t metricsizenumber(const std::string& text) {
    std::string t = uppercase(trimnulls(text));
    // For a name such as "5S" the leading number is the size. Other texts, such as a diameter, are
    // looked up in the second name column, where the row number itself is the size.
    if (!t.empty() && t.back() == 'S') return tosize(roundhalfeven(val(t)));
    const auto& names = state().bending.smoothbarnames;
    for (int r = 2; r <= 12; ++r) {
        if (!isblank(names[r][2]) && sametext(names[r][2], t)) return static_cast<int16_t>(r);
    }
    return 0;
}

int16_t sizeassoftmetric(int32_t imperial) {
    for (const SoftPair& p : softseries)
        if (p.imperial == imperial) return static_cast<int16_t>(p.soft);
    return 0;
}

// An exact match in the letter's series wins; any letter other than S or H takes the number as
// imperial already. Hard 20 gives 7 from the table, while soft 12, which is in no row, gives 12 *
// 0.03937 * 8 + 0.5 = 4.28, hence 4.
int16_t sizeasimperialmode(double size, const std::string& letter) {
    const double n = roundhalfeven(size);
    const std::string l = uppercase(trimnulls(letter));
    if (l == "S") {
        for (const SoftPair& p : softseries)
            if (p.soft == n) return static_cast<int16_t>(p.imperial);
    } else if (l == "H") {
        for (const HardPair& p : hardseries)
            if (p.hard == n) return static_cast<int16_t>(p.imperial);
    } else {
        return tosize(n);
    }
    // A metric number outside the series: its millimetres to the nearest
    // eighth of an inch.
    if (n >= 37 && n <= 46) return 14;
    // These bands keep the formula from giving sizes that do not exist: 40 mm would come out as
    // 13, for which there is no table row, and is taken as 14 instead.
    if (n >= 47 && n <= 65) return 18;
    return tosize(vbint(n * 0.03937 * 8 + 0.5));
}

int16_t sizeasimperialmode(const std::string& size, const std::string& letter) {
    // "#5" reads as 5, as every size text does.
    return sizeasimperialmode(static_cast<double>(barsizenumber(size)), letter);
}

int16_t sizeasimperial(double size) {
    const CoreState& c = state().core;
    return sizeasimperialmode(size, c.sizehardmetric ? "H" : c.sizesoftmetric ? "S" : "I");
}

int16_t sizeasimperial(const std::string& size) { return sizeasimperial(static_cast<double>(barsizenumber(size))); }

int16_t sizetableindex(int32_t size) {
    // The hard-metric bands leave no gaps from 1 to 999, so a number outside the series still
    // finds a row: 16 falls in the band of 15 and gives row 15.
    if (state().core.sizehardmetric) {
        // Hard-metric numbers are millimetres: each row takes a band.
        if (size >= 1 && size <= 14) return 14;
        if (size >= 15 && size <= 19) return 15;
        if (size >= 20 && size <= 24) return 16;
        if (size >= 25 && size <= 29) return 17;
        if (size >= 30 && size <= 34) return 18;
        if (size >= 35 && size <= 44) return 19;
        if (size >= 45 && size <= 54) return 20;
        if (size >= 55 && size <= 999) return 21;
        return 0;
    }
    // Soft-metric numbers share the imperial rows: 16 becomes 5 and gives row 4. Row numbers run
    // one behind the size up to 12, then 14 and 18 follow directly.
    int32_t n = state().core.sizesoftmetric ? sizeasimperial(static_cast<double>(size)) : size;
    if (n >= 2 && n <= 12) return static_cast<int16_t>(n - 1);
    if (n == 14) return 12;
    if (n == 18) return 13;
    return 0;
}

int16_t sizesummaryrow(const std::string& szgr) {
    // Smooth bars are caught first, because their number alone (5 for "5S") would count them with
    // the ordinary size 5. Size 12, unlike in sizetableindex, has no row here and falls into 13.
    if (ismetricsize(trimnulls(szgr))) return 13;
    int32_t n = barsizenumber(szgr);
    if (!imperialsizes()) n = sizeasimperial(static_cast<double>(n));
    if (n >= 2 && n <= 11) return static_cast<int16_t>(n - 1);
    if (n == 14) return 11;
    if (n == 18) return 12;
    return 13;
}

bool ishardmetricnumber(int32_t size) {
    for (const HardPair& p : hardseries)
        if (p.hard == size) return true;
    return false;
}

bool ishardmetricsize(int32_t size, bool flag) { return ishardmetricnumber(size) && flag; }

std::string sizelabel(const std::string& size) {
    // A size text that already carries its "#" (as the material table's
    // names do) is not marked twice.
    const std::string hashed = ltrimnulls(size).starts_with('#') ? size : "#" + size;
    std::string label;
    if (imperialsizes()) {
        std::string t = rtrimnulls(size);
        label = !t.empty() && t.back() == 'S' ? size : hashed;
    } else {
        label = size + "mm";
    }
    // Replaces the "mm" label set above. With the hash option off, only numbers of the hard series
    // change: "15" gives "15m", but "16" stays "16mm".
    if (state().core.sizehardmetric) {
        if (state().settings.hardmetrichashlabel)
            label = hashed;
        else if (ishardmetricnumber(barsizenumber(size)))
            label = size + "m";
    }
    return label;
}

std::string stripmmsuffix(const std::string& text) {
    std::string r = replacetext(text, "mm", "");
    std::string t = rtrimnulls(r);
    // Handles the single "m" of hard-metric labels, so "15m" gives "15". The length test keeps a
    // text that is nothing but "m".
    if (r.size() >= 2 && !t.empty() && (t.back() == 'm' || t.back() == 'M'))
        r = leftchars(t, static_cast<int32_t>(r.size()) - 1);
    return r;
}

std::string sizedisplaytext(const std::string& size, bool dual) {
    std::string result = sizelabel(size);
    const CoreState& c = state().core;
    // Hard-metric sizes have no dual form, so they leave with the plain label.
    if (state().datafiles.altsizeset || !dual || c.sizehardmetric) return result;
    try {
        const double v = val(size);
        if (!c.sizesoftmetric) {
            // Returned before the conversion, which would read 18 and show it as "18/57mm", losing
            // the J.
            if (sametext(size, "18J")) return "18J";
            int16_t m = sizeassoftmetric(tosize(roundhalfeven(v)));
            if (m != 0) result = numbertext(v) + "/" + numbertext(m) + "mm";
        } else {
            std::string imperial;
            // A text with a suffix is shown in imperial form only. Pure digits fail this test and
            // get both numbers, so "16" gives "5/16mm".
            if (sizetextasimperial(size, imperial)) {
                result = imperial;
            } else {
                int16_t m = sizeasimperial(v);
                if (m != 0) result = numbertext(m) + "/" + numbertext(v) + "mm";
            }
        }
    } catch (const platform::Error&) {
        // A size that cannot be converted keeps its plain label.
    }
    return result;
}

std::string sizetoprinttext(const std::string& size) {
    return sizedisplaytext(size, state().settings.opt018);
}

bool sizetextasimperial(const std::string& szgr, std::string& result) {
    std::string d = digitsonly(szgr);
    // The digits must be a true prefix with something after them. "13" has no suffix, "M13" does
    // not start with its digits, and "13M4" collects "134", which is not its beginning; all three
    // are refused.
    if (d.empty() || d.size() >= szgr.size() || szgr.compare(0, d.size(), d) != 0) return false;
    result = "#" + numbertext(sizeasimperial(val(szgr))) + szgr.substr(d.size());
    return true;
}

std::string hardtosoftsizetext(const std::string& size, bool flag) {
    if (!flag) return size;
    int16_t n = sizeasimperialmode(val(size), "H");
    if (n == 0) return size;
    // The first two characters are taken to be the size digits and are replaced: "15M" goes
    // through imperial 5 to 16 and gives "16M". The padding keeps substr within the text when the
    // size is a single character.
    std::string padded = size + "    ";
    return trimnulls(numbertext(sizeassoftmetric(n)) + padded.substr(2));
}

double hardtosoftweight(double weight, int32_t materialindex, bool flag) {
    if (!flag) return weight;
    std::string t1, t2, t3;
    sizedescriptiontexts(materialindex, "", t1, t2, t3);
    const double n = roundhalfeven(val(t1));
    // Also returns early when the material gives no usable size, as that reads as 0.
    if (n < 10 || n > 55) return weight;
    // Nominal masses in kg/m: the soft-metric equivalent over the hard-metric bar.
    struct Ratio {
        int hard;
        double soft, hardmass;
    };
    static constexpr Ratio ratios[] = {{10, 0.994, 0.785}, {15, 1.552, 1.57},   {20, 3.042, 2.355},
                                       {25, 3.974, 3.925}, {30, 6.404, 5.495},  {35, 7.907, 7.85},
                                       {45, 11.39, 11.775}, {55, 20.24, 19.625}};
    // The weight is scaled by soft mass over hard mass: 100 of size 20 becomes 100 * 3.042 /
    // 2.355, about 129.2. Sizes between the listed ones keep their weight.
    for (const Ratio& r : ratios)
        if (r.hard == n) return weight * r.soft / r.hardmass;
    return weight;
}

bool usehardmetricsizes() {
    bool result = false;
    const auto& table = state().core.materialtable;
    // Entries count from 1, and the smaller limit keeps the loop inside the table when the count
    // is larger than the array.
    const int32_t last = std::min(state().core.materialcount, ubound(table));
    for (int32_t i = 1; i <= last; ++i) {
        const Materialrecord& m = table[i];
        if (!sametext(m.category.raw(), "R") || !sametext(m.ish.raw(), "H")) continue;
        // One such entry outside the series settles the answer; true needs at least one matching
        // entry and no exception.
        if (!ishardmetricnumber(barsizenumber(m.mat6.raw()))) return false;
        result = true;
    }
    return result;
}

// Size 5 with imperial lengths gives 5 / 8 * 4 = 2.5 quarter inches, and soft 16 gives the same
// through its imperial size. With metric lengths a metric size number serves directly as the
// diameter, so hard 15 gives 15.
double bardiameter(int32_t size) {
    const CoreState& c = state().core;
    if (imperiallengths()) {
        double inches;
        if (c.sizehardmetric)
            inches = size * 0.03937;
        else if (c.sizesoftmetric)
            inches = sizeasimperial(static_cast<double>(size)) / 8.0;
        else
            inches = size / 8.0;
        return inches * 4;
    }
    return imperialsizes() ? sizeassoftmetric(size) : size;
}

bool markmatchessize(const datafiles::Barline& line) {
    if (!state().settings.markstartswithsize || state().core.modeestimating) return true;
    const int16_t n = barsizenumber(line.szgr.raw());
    if (n < 1) return true;
    // As many characters are taken as the size has digits, so mark "501" is read as 5 for size 5
    // but as 50 for size 11. The added blanks keep a short mark long enough.
    std::string t = leftchars(functioncodes::fromfirstdigit(trimnulls(line.mark.raw())) + "  ",
                              n >= 10 ? 2 : 1);
    const double v = val(t);
    // A mark with no number to compare gives 0 and passes; only a different positive number fails.
    return !(v > 0 && v != n);
}

void linestocklap(const datafiles::Barline& line, int32_t& lap, int32_t& stock) {
    int16_t r = sizetableindex(barsizenumber(line.szgr.raw()));
    // A size without a row uses the first row, so the table is not read at row 0.
    if (r < 1) r = 1;
    const CoreState& c = state().core;
    int32_t values[3] = {0, 0, 0};
    for (int col = 1; col <= 2; ++col) {
        // Rows for hard-metric sizes hold millimetres and the others quarter inches, so conversion
        // is needed only when the job's lengths use the other unit. A stored 1200 mm becomes 1200
        // * 4 * 0.03937 = 188.98, rounded to 189; 240 quarter inches become 1524 mm.
        double v = state().datafiles.stocklaptable[r][col];
        if (c.sizehardmetric && imperiallengths())
            v = roundhalfeven(v * 4 * 0.03937);  // millimetres to quarter inches
        else if (!c.sizehardmetric && !imperiallengths())
            v = roundhalfeven(v / 4 * 25.4);  // quarter inches to millimetres
        values[col] = static_cast<int32_t>(v);
    }
    stock = values[1];
    lap = values[2];
}

}  // namespace app
