// The releases screen's sorts: a text key per release, sorted with the
// releases' positions by the program's one sort, and the release array
// rearranged to match. A sort of two or more releases marks the array
// changed, so the new order is written when the screen closes.
#include "jobs/screens/releasesorts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/language/sorting.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/grouping.h"
#include "bending/marks/marks.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/settings/smallsettings.h"
#include "functioncodes/engine/barlinesupport.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

using datafiles::Releaserecord;

std::string rightchars(const std::string& text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

// The result has exactly width characters: "7" in three with zeros gives "007", and a longer text
// loses its front.
std::string leftpadded(const std::string& text, std::size_t width, char fill) {
    return rightchars(std::string(width, fill) + text, width);
}

bool isdigit(char c) { return c >= '0' && c <= '9'; }
// Knows capitals only; lower-case letters must be upper-cased before the test.
bool isletter(char c) { return c >= 'A' && c <= 'Z'; }

// The character's code in decimal: "A" is 65, a blank 32.
std::string codeof(char c) { return std::to_string(static_cast<unsigned char>(c)); }

std::string releasenumberof(const Releaserecord& r) { return app::trimnulls(r.Releasenumber.raw()); }

// Entry 0 is unused so that key i belongs to release i; a negative n counts as 0.
std::vector<std::string> newkeys(int32_t n) { return std::vector<std::string>(static_cast<std::size_t>(std::max(n, 0)) + 1); }

// Suffixes of at most one letter ("1", "1A", "10B2"): the digits before the
// letter, the letter and the digits after it, each as three-digit codes,
// so that 1 < 1A < 2 < 10 and 1A2 < 1A10.
std::string suffixkey(const std::string& s) {
    const auto first = std::find_if(s.begin(), s.end(), [](char c) { return !isdigit(c); });
    std::string text;
    if (first == s.end()) {
        // A suffix of digits alone gets a blank where the letter would stand and twelve more
        // behind it, so it has the same 25 characters as a lettered one.
        text = leftpadded(s, 12, ' ') + " " + std::string(12, ' ');
    } else {
        const std::size_t p = static_cast<std::size_t>(first - s.begin());
        // "10B2" becomes 10 right-justified in twelve columns, then "B", then 2 right-justified in
        // twelve. Aligning both numbers on the right is what puts 2 before 10.
        text = leftpadded(s.substr(0, p), 12, ' ') + s[p] + leftpadded(s.substr(p + 1), 12, ' ');
    }
    std::string key;
    // Each character turns into three digits: a blank is 032, "1" is 049 and "B" is 066. Blanks
    // thus rank below digits and digits below letters, and the key consists of digits only.
    // Upper-casing first gives "1a" and "1A" the same key.
    for (char c : app::uppercase(text)) key += leftpadded(codeof(c), 3, '0');
    return key;
}

// The release part a base key is built from.
std::vector<std::string> basekeys(const std::vector<Releaserecord>& releases, int32_t n) {
    const std::string job = app::state().core.currentjob.Jobnumber.text();
    // One release number without a dash is enough to switch the whole list to cutting off the job
    // number as a prefix.
    bool dashless = false;
    for (int32_t i = 1; i <= n; ++i)
        if (releasenumberof(releases[static_cast<std::size_t>(i)]).find('-') == std::string::npos) dashless = true;
    std::vector<std::string> bases = newkeys(n);
    for (int32_t i = 1; i <= n; ++i) {
        std::string s = releasenumberof(releases[static_cast<std::size_t>(i)]);
        if (dashless && app::sametext(app::leftchars(s, static_cast<int32_t>(job.size())), job)) {
            // With job "A100" both "A10012" and "A100-12" leave "12". A release number equal to
            // the job number is kept whole, since nothing would remain of it.
            if (s.size() > job.size()) {
                s = s.substr(job.size());
                if (s.size() > 1 && s[0] == '-') s = s.substr(1);
            }
            bases[static_cast<std::size_t>(i)] = app::trimnulls(s);
            continue;
        }
        // With two or more dashes the tail is cut back to the last digit before the suffix is
        // taken: "100-5-A" becomes "100-5". The loop leaves at least one character.
        if (app::countoccurrences(s, "-") > 1)
            while (s.size() >= 2 && !isdigit(s.back())) s.pop_back();
        bases[static_cast<std::size_t>(i)] = app::uppercase(app::trimnulls(datafiles::releasesuffix(s)));
    }
    return bases;
}

// The value in twelve digits ranks first. With lettered set, two more digits rank the ending: base
// "5" adds "00" and "5A" adds "65", so 5 comes before 5A. In that case base must not be empty,
// which the caller's lettered test ensures.
std::string numerickey(const std::string& base, bool lettered) {
    std::string key = leftpadded(app::numbertext(app::val(base)), 12, '0');
    if (lettered) {
        const char last = app::uppercase(base.substr(base.size() - 1))[0];
        key += isdigit(last) ? "00" : leftpadded(codeof(last), 2, '0');
    }
    return key;
}

std::string otherkey(const std::string& s) {
    // A base that is empty or starts with a capital is its own key, filled with "A" or cut to
    // twelve characters.
    if (s.empty() || isletter(s[0])) return app::leftchars(s + std::string(12, 'A'), 12);
    const char c = app::uppercase(s.substr(0, 1))[0];
    char letter = ' ';
    // Finds the first character that is not a digit but follows one: in "12B3" that is "B".
    // Without one the letter stays a blank, code 32, which ranks below the letters.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!isdigit(s[i]) && isdigit(s[i - 1])) {
            letter = s[i];
            break;
        }
    const int32_t number = app::clng(isdigit(c) ? app::val(s) : app::val(functioncodes::fromfirstdigit(s)));
    // Three parts in order: the first character's code in 24 digits, the number in eight, the
    // letter's code. "12B3" gives 49 after 22 zeros, then "00000012", then "66".
    return app::uppercase(leftpadded(codeof(c), 24, '0') + leftpadded(std::to_string(number), 8, '0') + codeof(letter));
}

}  // namespace

// Tries the plain suffix form first and, if one release does not fit it, builds bases and picks
// numeric or mixed keys. The form is settled over all n releases before a key is made, so that the
// keys can be compared with each other.
std::vector<std::string> releasenumbersortkeys(const std::vector<Releaserecord>& releases, int32_t n) {
    std::vector<std::string> keys = newkeys(n);
    std::vector<std::string> suffixes = newkeys(n);
    bool suffixform = true;
    for (int32_t i = 1; i <= n; ++i) {
        const std::string s = datafiles::releasesuffix(releasenumberof(releases[static_cast<std::size_t>(i)]));
        suffixes[static_cast<std::size_t>(i)] = s;
        // One character that is not a digit is allowed, as in "10B2"; a second one, as in "1-A",
        // rules the suffix form out for the whole list.
        if (std::count_if(s.begin(), s.end(), [](char c) { return !isdigit(c); }) > 1) suffixform = false;
    }
    if (suffixform) {
        for (int32_t i = 1; i <= n; ++i) keys[static_cast<std::size_t>(i)] = suffixkey(suffixes[static_cast<std::size_t>(i)]);
        return keys;
    }
    const std::vector<std::string> bases = basekeys(releases, n);
    bool numeric = true;
    bool lettered = true;
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& b = bases[static_cast<std::size_t>(i)];
        if (!(app::val(b) > 0 || datafiles::isestimatefile(b))) numeric = false;
        const std::string digits = app::replacetext(b, "-", "");
        // Apart from dashes, only the last character may be something other than a digit: "123A"
        // keeps lettered true, "1A2" ends it. An empty base ends it too, which numerickey relies
        // on. The flag counts only while numeric holds as well.
        if (digits.empty() || !bending::isalldigits(digits.substr(0, digits.size() - 1))) lettered = false;
    }
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& b = bases[static_cast<std::size_t>(i)];
        // A number beyond 32 bits leaves its key empty, as a failing step would.
        try {
            keys[static_cast<std::size_t>(i)] = numeric ? numerickey(b, lettered) : otherkey(app::trimnulls(b));
        } catch (const std::exception&) {
        }
    }
    return keys;
}

// The screen's sorts ------------------------------------------------------------

void frmRelmaster::finishsort(std::vector<std::string>& keys, bool ascending, bool blankslast, bool redisplay) {
    const int32_t b = app::ubound(keys);
    if (b < 2) return;
    auto& releases = releasearray();
    // More keys than releases would index past the array, so nothing is moved or marked.
    if (b > app::ubound(releases)) return;
    // Set without comparing the orders, so a sort that leaves each release in place marks the
    // array too.
    releaseschanged = true;
    std::vector<int32_t> positions(static_cast<std::size_t>(b) + 1);
    for (int32_t i = 1; i <= b; ++i) positions[static_cast<std::size_t>(i)] = i;
    app::sortstringsby(keys, positions, ascending, blankslast);
    std::vector<Releaserecord> sorted;
    sorted.reserve(static_cast<std::size_t>(b));
    // positions[k] is the old place of the release that belongs at k. The releases are copied into
    // a second array, as writing them back directly would overwrite some not yet read.
    for (int32_t k = 1; k <= b; ++k) sorted.push_back(releases[static_cast<std::size_t>(positions[k])]);
    // Starts at index 1; entry 0 and the entries beyond b are left alone.
    std::copy(sorted.begin(), sorted.end(), releases.begin() + 1);
    // Headers still to be rewritten follow their releases.
    if (static_cast<int32_t>(relinfochanged.size()) <= b) relinfochanged.resize(static_cast<std::size_t>(b) + 1, false);
    // Read from a copy, since the flags are rewritten in place: with positions 3, 1, 2 flag 1
    // takes old flag 3, and flag 3 still needs old flag 2.
    std::vector<bool> flags(relinfochanged);
    for (int32_t k = 1; k <= b; ++k)
        relinfochanged[static_cast<std::size_t>(k)] = flags[static_cast<std::size_t>(positions[k])];
    // A caller passing false gets the new order without the page being redrawn or the focus moved.
    if (!redisplay) return;
    step([&] { showpageforrel(1); });
    step([&] { zgrid.SetFocus(); });
}

void frmRelmaster::sortnotenumber1sub(bool redisplay) {
    const auto& releases = releasearray();
    const int32_t n = datafiles::lastusedrelease(releases);
    std::vector<std::string> keys = newkeys(n);
    for (int32_t i = 1; i <= n; ++i)
        keys[static_cast<std::size_t>(i)] = app::uppercase(app::trimnulls(releases[static_cast<std::size_t>(i)].notes[1].raw()));
    // Ascending with empty keys last, so releases without a first note do not fill the top of the
    // list.
    finishsort(keys, true, true, redisplay);
}

void frmRelmaster::cmdSortnotenumber1_Click() { sortnotenumber1sub(true); }

void frmRelmaster::cmdSortbymatusage_Click() {
    const auto& releases = releasearray();
    const int32_t n = datafiles::lastusedrelease(releases);
    std::vector<std::string> keys = newkeys(n);
    for (int32_t i = 1; i <= n; ++i)
        keys[static_cast<std::size_t>(i)] = app::uppercase(app::trimnulls(releases[static_cast<std::size_t>(i)].Materialusage.raw()));
    finishsort(keys, true, true, true);
}

void frmRelmaster::cmdSorttagdate_Click() {
    const int answer = platform::msgbox("Sort Tag Dates Most Recent FIRST (not LAST)", platform::vbYesNoCancel,
                                        "Sort Releases by Tag Date");
    // Leaves before any key is built, so the order and the changed mark stay as they were.
    if (answer == platform::vbCancel) return;
    const auto& releases = releasearray();
    const int32_t n = datafiles::lastusedrelease(releases);
    std::vector<std::string> keys = newkeys(n);
    for (int32_t i = 1; i <= n; ++i)
        keys[static_cast<std::size_t>(i)] = app::centuryprefix(releases[static_cast<std::size_t>(i)].datetagged.raw());
    // Undated releases come last both ways: empty is the smallest key.
    if (answer == platform::vbYes)
        finishsort(keys, false, false, true);
    else
        finishsort(keys, true, true, true);
}

void frmRelmaster::cmdSortorderororderdate_Click() {
    const int byorder = platform::msgbox("Sort By Order Number Rather than by Order Date", platform::vbYesNoCancel,
                                         "Sort Releases by Order # or Order Date");
    if (byorder == platform::vbCancel) return;
    const auto& releases = releasearray();
    const int32_t n = datafiles::lastusedrelease(releases);
    std::vector<std::string> keys = newkeys(n);
    // Yes leads to a second question about the direction of the order numbers; No goes on to the
    // order dates. Cancel at either question returns before finishsort, with nothing changed.
    if (byorder == platform::vbYes) {
        const int smallest = platform::msgbox("Sort Order Numbers Smallest FIRST", platform::vbYesNoCancel,
                                              "Sort Releases by Order #");
        if (smallest == platform::vbCancel) return;
        for (int32_t i = 1; i <= n; ++i)
            keys[static_cast<std::size_t>(i)] = app::trimnulls(releases[static_cast<std::size_t>(i)].orderno.raw());
        if (smallest == platform::vbYes)
            finishsort(keys, true, true, true);
        else
            finishsort(keys, false, false, true);
        // Ends the order number branch, so the date question below is not asked as well.
        return;
    }
    const int recent = platform::msgbox("Sort Tag Dates Most Recent FIRST (not LAST)", platform::vbYesNoCancel,
                                        "Sort Releases by Order Date");
    if (recent == platform::vbCancel) return;
    for (int32_t i = 1; i <= n; ++i)
        keys[static_cast<std::size_t>(i)] = app::centuryprefix(releases[static_cast<std::size_t>(i)].dateordered.raw());
    // Yes means most recent first, hence descending; releases without an order date come last in
    // both directions, as with the tag dates.
    if (recent == platform::vbYes)
        finishsort(keys, false, false, true);
    else
        finishsort(keys, true, true, true);
}

void frmRelmaster::cmdSortbyrelno_Click() {
    auto& releases = releasearray();
    int32_t n = datafiles::lastusedrelease(releases);
    // Releases without a number leave the list, even with an older number.
    bool unnumbered = false;
    // Looks for a blank number first, so the array is rebuilt only when something has to go.
    for (int32_t i = 1; i <= n; ++i)
        if (releases[static_cast<std::size_t>(i)].Releasenumber.isblank()) unnumbered = true;
    if (unnumbered) {
        // Both new arrays start with one filler at index 0, so that the kept releases again count
        // from 1.
        std::vector<Releaserecord> kept(1);
        std::vector<bool> flags(1, false);
        for (int32_t i = 1; i <= n; ++i) {
            if (releases[static_cast<std::size_t>(i)].Releasenumber.isblank()) continue;
            kept.push_back(releases[static_cast<std::size_t>(i)]);
            // The flags may be fewer than the releases; a missing one counts as unchanged. Each
            // release kept adds one flag, so the two arrays stay in step.
            flags.push_back(i < static_cast<int32_t>(relinfochanged.size()) && relinfochanged[static_cast<std::size_t>(i)]);
        }
        // Replaces the screen's own array through the reference; entries beyond the old n were not
        // copied and go as well.
        releases = std::move(kept);
        relinfochanged = std::move(flags);
        // Counted again, because the keys below must match the shortened array.
        n = datafiles::lastusedrelease(releases);
        int32_t count = app::ubound(releases);
        step([&] { resetarraytotallines(count); });
        // With fewer than two left the sort shows nothing: show the shorter list here.
        if (n < 2) step([&] { showpageforrel(1); });
    }
    std::vector<std::string> keys = releasenumbersortkeys(releases, n);
    const bool ascending = !app::state().settings.opt036;
    // Both flags follow the setting: ascending needs blanks put last, while descending has the
    // empty keys last by itself. A release whose key could not be built therefore ends up at the
    // bottom in either direction.
    finishsort(keys, ascending, ascending, true);
}

}  // namespace jobs
