/*
 * Reads bar marks apart and works out the next mark for a line. The readers build on one another:
 * marknumber drops the size digits, finds the span of the number in what is left and converts it.
 * marknextnumber first tries an automatic mark when a numbering mode is on; failing that, it scans
 * the list for the highest number and rebuilds the mark that carried it, raised by one. Modes come
 * from the shared application state and are read at each call, so the same list can give different
 * marks after a settings change.
 */
#include "bending/marks/marks.h"

#include <functional>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using datafiles::Barline;

// Element 0 passes the check although bar lines count from 1. A bad index throws platform::Error,
// which the steps of marknextnumber swallow but lineautomark lets through to its caller.
const Barline& lineat(const std::vector<Barline>& list, int32_t i) {
    if (i < 0 || i > app::ubound(list)) throw platform::Error(platform::errSubscript, "Subscript out of range");
    return list[static_cast<std::size_t>(i)];
}

bool isletter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Stirrup and tie marks made by hand for particular bars (GB, CB, EB, DB)
// stay out of numbering.
bool holdsspecialpair(const std::string& mark) {
    return contains(mark, "GB") || contains(mark, "CB") || contains(mark, "EB") || contains(mark, "DB");
}

// From 1-based position on, as the original Mid$.
std::string midfrom(const std::string& text, int32_t position) {
    if (position < 1) position = 1;
    if (static_cast<std::size_t>(position) > text.size()) return std::string();
    return text.substr(static_cast<std::size_t>(position) - 1);
}

int32_t mode242() { return app::state().settings.opt242; }

// The size text a line is numbered by: a metric size name's number, else
// the size/grade field as it is.
std::string linesizetext(const Barline& line) {
    if (app::linehasmetricsize(line)) return app::numbertext(app::metricsizenumber(line.szgr.raw()));
    return line.szgr.raw();
}

std::string sizenumbertext(const std::string& sizetext) { return app::numbertext(marksizevalue(sizetext)); }

// Two digits of a stirrup or tie dimension in whole inches (110 gives 10).
std::string twoinchdigits(int32_t length) {
    // The quarter count is divided by four in whole numbers, and only the last two digits survive:
    // 8 inches become "008" and then 08, while 105 inches would become 05.
    const int32_t quarters = app::roundtoinch(app::toquarters(length), true, false);
    const std::string t = "00" + app::numbertext(quarters / 4);
    return t.substr(t.size() - 2);
}

std::string automark(const Barline& line, bool imperial) {
    const app::SettingsState& s = app::state().settings;
    std::string r = line.mark.raw();
    if (app::trimnulls(r) == "-") r.clear();

    if (mode242() == 1) {
        // A straight imperial bar is marked by its length. A line failing one of these tests keeps
        // the mark it came with, because r already holds it.
        if (imperial && line.taglen >= 1 && line.taglen <= 4799 && app::hasrebarsize(line) && !linehasbend(line) &&
            !app::linehasmetricsize(line)) {
            std::string t = app::trimnulls(app::lengthtotextmode(line.taglen, true));
            const std::size_t dash = t.find('-');
            // The position is 1-based, with 0 for no dash. Padding brings the part before the dash
            // to at least two digits: with the dash of "5-06" at position 2, one zero gives
            // "05-06", and a size 5 bar is then marked 505-06.
            const int32_t position = dash == std::string::npos ? 0 : static_cast<int32_t>(dash) + 1;
            if (position <= 2) t = std::string(static_cast<std::size_t>(3 - position), '0') + t;
            r = app::leftchars(sizenumbertext(line.szgr.raw()), 2) + t;
        }
    } else if (mode242() == 2) {
        // Hand-made marks are kept, and both dimensions must be positive because both are spelled
        // out in the mark: size 4 with 12 and 8 inches gives 4T1208.
        if (!holdsspecialpair(r) && (isstirruptype(line.typ.raw()) || istietype(line.typ.raw())) && line.dim[2] > 0 &&
            line.dim[3] > 0) {
            r = app::numbertext(app::barsizenumber(line.szgr.raw())) + "T" + twoinchdigits(line.dim[2]) +
                twoinchdigits(line.dim[3]);
        }
    }
    // The coating is applied before the cut to eight characters, so a long mark can lose
    // characters from the end of the finished text.
    if (s.opt355) r = app::coatingdescription(r, line);
    return app::leftchars(app::trimnulls(r), 8);
}

// Runs one step of the next-mark search; a failing step is passed over.
void step(const std::function<void()>& body) {
    // Only these two exception types are swallowed; others still leave the search. Whatever the
    // body assigned before it failed stays assigned, so each body should set its outer variables
    // last or leave them usable.
    try {
        body();
    } catch (const platform::Error&) {
    } catch (const std::out_of_range&) {
    }
}

}  // namespace

bool isdigitchar(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

int32_t markbasewidth(const std::string& text) {
    const std::size_t dash = text.find('-');
    return static_cast<int32_t>(dash == std::string::npos ? text.size() : dash);
}

void stripcoatingsuffix(std::string& text) {
    if (app::isblank(text) || text.size() < 3) return;
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash < 2) return;
    // Clearing bit 0x20 folds a lower-case letter to upper case. In 501e-2 the dash is at index 4
    // and the "e" before it matches, leaving 501; a mark without a dash, such as 501E, is left
    // alone.
    const char c = static_cast<char>(text[dash - 1] & ~0x20);
    if (c == 'E' || c == 'G' || c == 'S' || c == 'W' || c == 'F') text = text.substr(0, dash - 1);
}

int32_t letternumberstart(const std::string& text) {
    // Working on a copy keeps the caller's text whole. The position found is still valid there,
    // since the suffix is cut from the end only.
    std::string t = text;
    stripcoatingsuffix(t);
    // The last character is never looked at: a final letter is a suffix.
    for (int32_t p = static_cast<int32_t>(t.size()) - 1; p >= 1; --p) {
        if (isletter(t[static_cast<std::size_t>(p) - 1])) return p + 1;
    }
    return 0;
}

void marknumberspan(std::string& text, int32_t& start, int32_t& end) {
    text = app::trimnulls(text);
    start = 0;
    end = 0;
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t s = letternumberstart(text);
    if (s >= 1 && s <= length) {
        // The end is that of the unstripped text, so a tail is included: 5A01-2 gives 3 to 6.
        // Reading the number relies on the conversion stopping at the dash.
        start = s;
        end = length;
    } else {
        // The end moves along with each digit until the run breaks. 501E-2 comes here because its
        // only letter belongs to the coating suffix, and the scan stops at "E" with 1 to 3.
        for (int32_t p = 1; p <= length; ++p) {
            const char c = text[static_cast<std::size_t>(p) - 1];
            if (c >= '0' && c <= '9') {
                end = p;
                if (start == 0) start = p;
            } else if (start > 0) {
                end = p - 1;
                break;
            }
        }
    }
    if (end < start || start == 0) start = end = 0;
}

std::string markwithoutsize(const std::string& mark) {
    const app::CoreState& c = app::state().core;
    const std::string copy = app::ltrimnulls(mark);
    const double d1 = app::val(app::leftchars(copy, 1));
    // A mark starting with a letter gives 0 here, which in the imperial case below means that it
    // has no size digits to drop.
    if (c.sizesoftmetric) return midfrom(copy, 3);
    // A first digit of 1 to 5 is taken to open a two-digit size, so 2501 leaves 01; otherwise one
    // character is dropped, so 901 leaves 01.
    if (c.sizehardmetric) return midfrom(copy, d1 >= 1 && d1 <= 5 ? 3 : 2);
    double n = d1;
    // Imperial sizes below 10 never start with 1, so a leading 1 calls for the second digit: 1001
    // reads as size 10 and leaves 01, while 501 reads as size 5 and also leaves 01.
    if (d1 == 1) n = app::val(app::leftchars(copy, 2));
    // No size was recognised, so the mark is returned untouched, leading blanks included. That is
    // why A503 is later read as number 503.
    if (n < 2) return mark;
    return midfrom(copy, n < 10 ? 2 : 3);
}

int32_t marknumber(const std::string& mark) {
    // The size digits must go before the span is sought, otherwise 501 would read as 501 instead
    // of 1.
    std::string rest = markwithoutsize(app::uppercase(app::trimnulls(mark)));
    int32_t start = 0, end = 0;
    marknumberspan(rest, start, end);
    if (start == 0) return 0;
    return app::clng(app::val(rest.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(end - start + 1))));
}

std::string marksortkey(const std::string& mark) {
    std::string key = app::trimnulls(mark);
    const int32_t w = markbasewidth(key);
    if (contains(key, "-") && w >= 1 && static_cast<int32_t>(key.size()) > w + 1) {
        // The zeros fill the key to eight characters, so that a plain text comparison orders by
        // number: A-2 becomes A-000002 and sorts before A-000012.
        const std::size_t zeros = key.size() < 8 ? 8 - key.size() : 0;
        key = key.substr(0, static_cast<std::size_t>(w)) + "-" + std::string(zeros, '0') +
              key.substr(static_cast<std::size_t>(w) + 1);
    }
    // This also shortens: a trimmed mark of more than eight characters is cut to eight.
    key.resize(8, ' ');
    return key;
}

double marksizevalue(const std::string& szgr) {
    std::string t = app::trimnulls(szgr);
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    return app::val(t);
}

std::string lineautomark(const std::vector<Barline>& list, int32_t index, bool imperial) {
    return automark(lineat(list, index), imperial);
}

std::string marknextnumber(const std::vector<Barline>& list, int32_t index, bool within) {
    const app::SettingsState& s = app::state().settings;
    std::string result;
    bool done = false;

    step([&] {
        if (mode242() > 0) {
            // The automatic mark falls back on the line's own mark, so with a mode on, a line that
            // is already marked gets that mark back and no search is made.
            const std::string a = lineautomark(list, index, app::state().core.lengthimperial);
            if (!app::isblank(a)) {
                result = a;
                done = true;
            }
        }
    });
    if (done) return result;

    std::string sizetext;
    step([&] { sizetext = linesizetext(lineat(list, index)); });

    int32_t best = 0, bestline = 0;
    for (int32_t j = 1; j <= app::ubound(list); ++j) {
        step([&] {
            const Barline& other = list[static_cast<std::size_t>(j)];
            const std::string othersize = linesizetext(other);
            if (j == index) return;
            // In this mode straight bars take marks from their length, and such a mark read as a
            // count would push the numbering far up.
            if (mode242() == 1 && !linehasbend(other)) return;
            std::string m = other.mark.raw();
            stripcoatingsuffix(m);
            if (mode242() == 2 && !other.mark.isblank()) {
                // Automatic stirrup and tie marks are not numbers.
                Barline unmarked = other;
                // The mark has to be blanked first. automark falls back on the line's own mark, so
                // without this every marked line would equal its automatic mark and be skipped.
                unmarked.mark = "";
                if (app::sametext(other.mark.raw(), automark(unmarked, app::state().core.lengthimperial))) return;
            }
            if (holdsspecialpair(m)) return;
            // Sizes are compared as numbers, so "5-60" and "#5" count as the same size.
            if (within && marksizevalue(sizetext) != marksizevalue(othersize)) return;
            const int32_t n = marknumber(other.mark.raw());
            // On a tie the earlier line stays, and its mark is the pattern for the letters, width
            // and tail of the new one.
            if (n > best) {
                best = n;
                bestline = j;
            }
        });
    }

    if (best == 0) {
        // No numbered mark was found, so numbering starts here: a size 5 bar gets 501.
        step([&] { result = sizenumbertext(sizetext) + "01"; });
        return result;
    }

    std::string b;
    int32_t pos = 0, end = 0;
    std::string prefix;
    step([&] {
        b = app::trimnulls(lineat(list, bestline).mark.raw());
        stripcoatingsuffix(b);
        // stripcoatingsuffix needs a dash, so a bare final letter such as the one in 501E is
        // removed here, before the width of the mark is measured.
        if (s.opt355 && !b.empty()) {
            const char last = b.back();
            if (last == 'E' || last == 'G' || last == 'S' || last == 'W' || last == 'F') b.pop_back();
        }
    });
    step([&] {
        marknumberspan(b, pos, end);
        // The prefix still holds the size digits when a letter follows them: 5A01 gives "5A". For
        // 501 the number starts at position 1 and the prefix is empty.
        prefix = pos > 1 ? b.substr(0, static_cast<std::size_t>(pos) - 1) : std::string();
    });
    step([&] {
        // The pattern may come from a bar of another size, so its size digits are swapped for this
        // line's: "10A" becomes "4A" for a #4 bar.
        if (!within && !app::isblank(markwithoutsize(prefix)))
            prefix = sizenumbertext(sizetext) + markwithoutsize(prefix);
    });

    bool lettermark = false;
    step([&] { lettermark = letternumberstart(b) != 0; });
    if (lettermark) {
        step([&] {
            const std::string number = app::numbertext(static_cast<double>(best) + 1);
            std::string made = prefix + number;
            if (within) {
                // The old width is a minimum: 5A01 leads to 5A02, and 5A99 grows to 5A100.
                const int32_t width = markbasewidth(b);
                if (static_cast<int32_t>(made.size()) < width)
                    made = prefix + std::string(static_cast<std::size_t>(width) - made.size(), '0') + number;
            } else {
                // The number keeps its width when the sizes have different
                // digit counts (10A05 for a #4 bar gives 4A06).
                const int32_t width = markbasewidth(markwithoutsize(b));
                std::string zeros;
                while (static_cast<int32_t>(markwithoutsize(prefix + zeros + number).size()) < width) zeros += "0";
                made = prefix + zeros + number;
            }
            result = made;
        });
        return result;
    }

    step([&] {
        // Text after the digits is carried over unless it starts with a dash: 501X leads to 502X,
        // but 501-2 leads to 502.
        std::string tail = end >= 1 ? midfrom(b, end + 1) : std::string();
        if (!tail.empty() && tail[0] == '-') tail.clear();
        const std::string full =
            app::trimnulls(prefix) + app::numbertext(static_cast<double>(best) + 1) + app::trimnulls(tail);
        const std::string size = sizenumbertext(sizetext);
        // Zeros fill the gap between size and number. From 501 the width 3, less one for "5" and
        // one for "2", leaves one zero and gives 502.
        int32_t zeros = markbasewidth(b) - static_cast<int32_t>(size.size()) - static_cast<int32_t>(full.size());
        if (!within) {
            // The width was measured on a mark of another size, so the difference in size digits
            // is added. From 501 to a #10 bar the count goes from 0 to 1 and gives 1002 instead of
            // 102.
            zeros += static_cast<int32_t>(app::numbertext(app::barsizenumber(size)).size()) -
                     static_cast<int32_t>(
                         app::numbertext(app::barsizenumber(lineat(list, bestline).szgr.raw())).size());
        }
        result = size + (zeros > 0 ? std::string(static_cast<std::size_t>(zeros), '0') : std::string()) + full;
    });

    step([&] {
        if (s.opt355) {
            result = app::uppercase(app::trimnulls(result));
            if (result.size() > 1) {
                const char last = result.back();
                // The caller adds the line's own coating suffix afterwards.
                if (last == 'E' || last == 'G' || last == 'S' || last == 'W') result.pop_back();
            }
        }
    });
    return result;
}

}  // namespace bending
