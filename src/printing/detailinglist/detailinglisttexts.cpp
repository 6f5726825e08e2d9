// The detailing list's text formatters and marker-line tests.
#include "printing/detailinglist/detailinglisttexts.h"

#include <array>
#include <cmath>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/records.h"

namespace printing {

namespace {

std::string upperstart(const std::string& text, std::size_t count) {
    return app::uppercase(app::trimnulls(text)).substr(0, count);
}

}  // namespace

// Acts only when exactly three characters follow the first dash: "12-063" becomes "12-06 ". The
// blank keeps the text as long as before.
std::string wholeinchlength(const std::string& text) {
    if (!app::state().settings.opt052) return text;
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || text.size() < 4 || dash != text.size() - 4) return text;
    return text.substr(0, dash + 3) + " ";
}

// Compares the size system of the list with that of the job and converts the number only where
// they differ. A bar size that is not metric keeps its "#" form; a metric one loses its mm suffix
// and may gain "SM".
std::string detsizetext(const std::string& sizetext, const std::string& szgr) {
    const app::State& st = app::state();
    const bool detimperial = st.printing.detsizesimperial != 0;
    std::string result = sizetext;
    if (st.settings.opt018 || !app::isrebarsize(szgr)) return result;
    if (!app::ismetricsize(szgr)) {
        const double n = app::val(app::replacetext(sizetext, "#", ""));
        // Imperial sizes printed on a list that is not imperial: #5 becomes #16.
        if (!detimperial && st.core.sizeimperial && !st.core.sizesoftmetric)
            result = "#" + std::to_string(app::sizeassoftmetric(static_cast<int32_t>(n)));
        else if (st.core.sizesoftmetric && (detimperial || st.core.sizeimperial))
            result = "#" + std::to_string(app::sizeasimperial(n));
        return result;
    }
    result = app::stripmmsuffix(result);
    if (!detimperial && st.core.sizesoftmetric && st.settings.opt039) {
        const int16_t m = app::metricsizenumber(szgr);
        // Sizes 2 and 12 are left out of the conversion and print as they are, without "SM".
        if (m != 2 && m != 12) result = std::to_string(app::sizeassoftmetric(m)) + "SM";
    }
    return result;
}

std::string cutsheetqtytext(const std::string& text) {
    const app::SettingsState& v = app::state().settings;
    // Because a text with an "x" is returned as it is, a second call cannot add another.
    if (!v.detcutsheet || !v.opt185 || text.find('x') != std::string::npos || app::isblank(text)) return text;
    std::string padded = text;
    // Pads on the left, so "12" becomes "x 12". Longer numbers are not cut: "1234" becomes
    // "x1234".
    if (padded.size() < 3) padded.insert(0, 3 - padded.size(), ' ');
    return "x" + padded;
}

// The "RE" test ignores case and leading blanks. With size 5, the text "A1" becomes "5-A1".
std::string reprefixtext(const datafiles::Barline& line, const std::string& text) {
    const std::string trimmed = app::trimnulls(text);
    if (upperstart(line.comment.raw(), 2) != "RE") return trimmed;
    return std::to_string(app::barsizenumber(line.szgr.text())) + "-" + trimmed;
}

// Reads comments shaped like "PM 12-B1,3": after the first three characters, the name stands
// between the dash and the comma and the piece number follows. Here piece 3 is noted for B1. Lines
// in another shape are passed over.
std::string pmpiecerange(const std::vector<datafiles::Barline>& lines, const std::string& name) {
    if (app::isblank(name)) return "";
    // Slot 0 stays unused so that a piece number is its own index. A piece given twice just sets
    // the same flag again.
    std::array<bool, 101> pieces{};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string comment = app::trimnulls(lines[i].comment.raw());
        if (app::uppercase(comment).substr(0, 2) != "PM" || comment.size() < 4) continue;
        const std::string rest = comment.substr(3);
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        const std::string part = rest.substr(dash + 1);
        const std::size_t comma = part.find(',');
        if (comma == std::string::npos || comma == 0) continue;
        const std::string number = app::trimnulls(part.substr(comma + 1));
        // A piece number that is no number, or no whole number in range,
        // adds nothing.
        const double value = app::val(number);
        // Tested before the cast, because converting a value that is not finite or too large for
        // an int is undefined.
        if (!std::isfinite(value) || value < 0.5 || value > 100.5) continue;
        const auto piece = static_cast<int>(app::roundhalfeven(value));
        // Still needed after the range test, since 0.5 rounds half to even and becomes 0.
        if (piece < 1 || piece > 100) continue;
        if (!app::sametext(app::trimnulls(part.substr(0, comma)), app::trimnulls(name))) continue;
        pieces[static_cast<std::size_t>(piece)] = true;
    }
    int first = 1;
    while (first <= 100 && !pieces[static_cast<std::size_t>(first)]) ++first;
    if (first > 100) return "";
    // Stops at the first gap: pieces 3, 4, 5 and 9 give "3-5", and 9 is not shown.
    int last = first;
    while (last < 100 && pieces[static_cast<std::size_t>(last) + 1]) ++last;
    return last == first ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// The whole trimmed comment must match, so a marker with other text around it is an ordinary
// comment.
bool ismarkerline(const datafiles::Barline& line) {
    return app::uppercase(app::trimnulls(line.commentexpanded.raw())) == pagebreakmarker;
}

int32_t countmarkerlines(const std::vector<datafiles::Barline>& lines) {
    int32_t count = 0;
    // Index 0 is skipped because the lists hold their lines from 1.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (ismarkerline(lines[i])) ++count;
    return count;
}

std::string codeletters(int32_t code) {
    static const char* const letters[] = {"XP", "SP", "XL", "SL", "XI", "SI"};
    // Codes count from 1 and the table from 0, so 3 gives "XL". The range test keeps other codes
    // from reading outside the table.
    return code >= 1 && code <= 6 ? letters[code - 1] : "";
}

}  // namespace printing
