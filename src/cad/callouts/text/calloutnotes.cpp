/*
 * Finds lengths inside free note text and splices their converted form in place. The job's own
 * unit system picks the passes: inch values and then feet-inch lengths for an imperial job,
 * spacings and laps for a metric one. Each pass calls its finder with the number of characters to
 * skip, replaces what the returned 1-based positions bound, and moves the start on. A pass and its
 * finder must therefore agree on what the positions mean, which differs between the three kinds.
 */
#include "cad/callouts/text/calloutnotes.h"

#include <cmath>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

namespace {

// Every pass stops after this many rounds, whatever the note holds.
constexpr int maxrounds = 21;

// A plain range test also works for bytes above 127, such as fraction characters, which may be
// negative as char.
bool isdigit(char c) { return c >= '0' && c <= '9'; }

// The characters from 1-based position `from` on ("" past the end).
std::string from(const std::string& text, int32_t position) {
    const auto at = static_cast<std::size_t>(position > 0 ? position - 1 : 0);
    return at < text.size() ? text.substr(at) : std::string();
}

std::string left(const std::string& text, int32_t count) {
    // A negative count becomes 0; cast to size_t it would turn huge and return the whole text.
    return text.substr(0, static_cast<std::size_t>(count > 0 ? count : 0));
}

std::string withoutpercents(std::string text) {
    std::erase(text, '%');
    return text;
}

bool searchable(const std::string& text, int32_t start) {
    // At least two characters must remain after the start, and a negative start is refused.
    return start >= 0 && start + 1 < static_cast<int32_t>(text.size());
}

void convertinchvalues(std::string& s) {
    int32_t p = 0;
    for (int round = 0; round < maxrounds; ++round) {
        const Notevalue f = findinchvalue(s, p);
        // A value of 0 ends the whole pass, not just this round.
        if (f.first == 0 || f.last == 0 || f.value == 0) return;
        p = f.first;
        std::string mm;
        try {
            mm = app::trimnulls(app::lengthtotextmode(app::clng(f.value * 25.4), false));
        } catch (const platform::Error&) {
            // Values converted in earlier rounds stay; the rest of the note is left as it is.
            return;
        }
        const std::string r = app::state().settings.hardmetrichashlabel ? "#" + mm : mm + "m";
        s = left(s, f.first - 1) + r + from(s, f.last + 1);
    }
}

void convertfeetinchvalues(std::string& s) {
    int32_t p = 0;
    for (int round = 0; round < maxrounds; ++round) {
        const Notevalue f = findfeetinchvalue(s, p);
        if (f.first == 0) {
            // With nothing found from p on, the search resumes behind the first dash of the note.
            // If nothing follows there either, p stays the same and the round limit ends the loop.
            const std::size_t dash = s.find('-');
            if (dash == std::string::npos) return;
            p = static_cast<int32_t>(dash) + 1;
            continue;
        }
        // The finder counts without the "%" of "%%" before a fraction
        // character; so must the splice.
        s = withoutpercents(s);
        std::string r;
        if (f.value > 0) {
            p = f.first;
            // The value is in quarter inches: "25-072" is 1230 quarters, 7810.5 mm, cut to 7810.
            const std::string mm =
                app::trimnulls(app::lengthtotextmode(static_cast<int32_t>(std::floor(f.value * 25.4 / 4)), false));
            // A note under 8 characters, such as "25-072" alone, gets the bare number; a longer
            // one gets the unit and a blank.
            r = app::trimnulls(s).size() < 8 ? mm : mm + "m ";
        }
        // last lies one place past the run, so the character there is replaced too; the blank in
        // "m " stands in for it.
        s = left(s, f.first - 1) + r + from(s, f.last + 1);
    }
}

void convertmmvalues(std::string& s) {
    int32_t p = 0;
    for (int round = 0; round < maxrounds; ++round) {
        const Notevalue f = findmmvalue(s, p);
        if (f.first == 0 || f.last == 0 || f.value < 1) return;
        std::string inches;
        try {
            inches = app::trimnulls(
                app::lengthtotextmode(app::roundtoinch(app::mmtoquarters(f.value), true, false), true));
        } catch (const platform::Error&) {
            return;
        }
        s = left(s, f.first - 1) + inches + from(s, f.last + 1);
        // Moves the start behind the inserted text, so its digits are not read again. With first 2
        // and four characters inserted, p becomes 5.
        p = f.first - 1 + static_cast<int32_t>(inches.size());
        if (p >= static_cast<int32_t>(s.size())) return;
    }
}

}  // namespace

std::string convertnotesmaybe(bool otherunits, const std::string& note) {
    if (!otherunits || app::isblank(note)) return note;
    return convertnoteslengths(note);
}

std::string convertnoteslengths(const std::string& note) {
    std::string s = app::trimnulls(note);
    // A note that trims to nothing goes back untrimmed.
    if (s.empty()) return note;
    if (app::state().core.lengthimperial) {
        convertinchvalues(s);
        convertfeetinchvalues(s);
    } else {
        convertmmvalues(s);
    }
    return s;
}

Notevalue findinchvalue(const std::string& text, int32_t start) {
    if (!searchable(text, start)) return {};
    const std::string s = text.substr(static_cast<std::size_t>(start));
    const std::size_t mark = s.find('"');
    if (mark == std::string::npos) return {};
    // Looking two places back admits one character, such as a fraction sign, between the digit and
    // the inch mark. If the first inch mark fails this test, later ones are not tried.
    if (!((mark >= 1 && isdigit(s[mark - 1])) || (mark >= 2 && isdigit(s[mark - 2])))) return {};
    // The test above has made sure that mark is at least 1, so mark - 1 cannot wrap around.
    const std::size_t blank = s.find_last_of(' ', mark - 1);
    const std::size_t first = blank == std::string::npos ? 0 : blank;
    Notevalue f;
    try {
        f.value = app::clng(app::val(s.substr(first, mark - first)));
    } catch (const platform::Error&) {
        return {};
    }
    // In 'SP 12" EW' searched from 0 the blank is at index 2 and the mark at 5, so first is 3,
    // last 6 and the value 12.
    f.first = start + static_cast<int32_t>(first) + 1;
    f.last = start + static_cast<int32_t>(mark) + 1;
    return f;
}

Notevalue findfeetinchvalue(const std::string& text, int32_t start) {
    const auto& c = cadsettings();
    std::string t = text;
    const std::pair<const std::string*, char> glyphs[] = {{&c.cadopt006, '1'}, {&c.cadopt007, '2'}, {&c.cadopt008, '3'}};
    // Fraction characters become plain digits so that the run below includes them; an unset
    // preference is skipped.
    for (const auto& [glyph, digit] : glyphs)
        if (!glyph->empty() && (*glyph)[0] != '\0') app::replacetextref(t, *glyph, std::string(1, digit));
    t = withoutpercents(t);
    if (!searchable(t, start)) return {};
    // The blanks at both ends let the tests look beside a dash at the edge of the text. The front
    // one also shifts indexes by one, so an index in s is already a 1-based position.
    const std::string s = " " + t.substr(static_cast<std::size_t>(start)) + " ";
    const std::size_t dash = s.find('-');
    if (dash == std::string::npos || !isdigit(s[dash - 1])) return {};
    if (dash + 2 < s.size() && !isdigit(s[dash + 1]) && !isdigit(s[dash + 2])) return {};
    const auto inrun = [](char ch) { return isdigit(ch) || ch == '-'; };
    std::size_t a = dash, b = dash;
    while (a > 0 && inrun(s[a - 1])) --a;
    while (b + 1 < s.size() && inrun(s[b + 1])) ++b;
    std::string run = s.substr(a, b - a + 1);
    Notevalue f;
    f.first = start + static_cast<int32_t>(a);
    // For "25-072" searched from 0, a is 1 and b is 6, giving first 1 and last 7.
    f.last = start + static_cast<int32_t>(b) + 1;
    f.value = app::texttolength(run);
    return f;
}

Notevalue findmmvalue(const std::string& text, int32_t start) {
    if (!searchable(text, start)) return {};
    const std::string s = text.substr(static_cast<std::size_t>(start));
    const std::size_t at = s.find('@');
    const std::size_t lap = app::uppercase(s).find("LAP");
    if (at == std::string::npos && lap == std::string::npos) return {};
    // Whichever of "@" and "LAP" comes first decides where the digits are looked for.
    const std::size_t after = lap == std::string::npos || (at != std::string::npos && at < lap) ? at + 1 : lap + 3;
    const std::size_t first = s.find_first_of("0123456789", after);
    if (first == std::string::npos) return {};
    std::size_t last = first;
    while (last + 1 < s.size() && isdigit(s[last + 1])) ++last;
    if (last == first) return {};
    std::string digits = s.substr(first, last - first + 1);
    Notevalue f;
    // "LAP 600" searched from 0 has its digits at indexes 4 to 6, so first is 5 and last 7.
    f.first = start + static_cast<int32_t>(first) + 1;
    f.last = start + static_cast<int32_t>(last) + 1;
    f.value = app::texttolengthmode(digits, false);
    return f;
}

}  // namespace cad
