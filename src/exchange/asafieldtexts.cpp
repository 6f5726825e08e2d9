/*
 * Builds the fixed-column texts for lengths, coating letters, labour codes and grades. The
 * release's grade is worked out first and handed to the grade text of each bar line, which falls
 * back on it when the line names no grade of its own. Grade texts get their width from the last
 * characters of a blank-padded text. The length text switches a shared mode flag during its
 * conversion, so it must not overlap other work that reads that flag.
 */
#include "exchange/asafieldtexts.h"

#include "app/units/coatings.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"

namespace exchange {

namespace {

// The blanks go in front first so that a short text is filled: with n 4, "60" gets two blanks
// before it, while "EE706" loses its front and gives "E706".
std::string lastchars(const std::string& text, std::size_t n) {
    const std::string padded = std::string(n, ' ') + text;
    return padded.substr(padded.size() - n);
}

bool same(const std::string& a, const std::string& b) { return app::sametext(a, b); }

// "706" with its coating letter: A706 without one.
std::string grade706(const std::string& letter) { return letter.empty() ? "A706" : letter + "706"; }

}  // namespace

std::string asalengthtext(int32_t length, bool wide, bool estimatinglayout) {
    app::CoreState& core = app::state().core;
    const bool estimating = core.modeestimating;
    if (estimatinglayout) core.modeestimating = true;
    std::string text;
    try {
        if (length > 0) text = app::replacetext(app::lengthtotext(length), "-", "");
    } catch (...) {
        // Puts the caller's mode back before the failure is passed on, so that a failed conversion
        // does not leave the estimating mode switched on.
        core.modeestimating = estimating;
        throw;
    }
    if (core.lengthimperial) {
        // One character goes at the end and a blank comes in front, so the width stays the same:
        // "12062" becomes " 1206".
        if (wide && text.size() > 1) text = " " + text.substr(0, text.size() - 1);
    } else if (text.size() > 1) {
        text = text.substr(1);
    }
    if (estimatinglayout) {
        text = lastchars(text, 6);
        core.modeestimating = false;
    }
    return text;
}

std::string asacoatingletter(const std::string& code) {
    const std::string c = app::uppercase(app::trimnulls(code));
    if (c.empty()) return "";
    if (app::isepoxy(c)) return "E";
    if (c == "G" || c == "GA") return "G";
    if (c == "SS") return "S";
    if (c == "WE" || c == "W") return "W";
    return "";
}

std::string asalaborcode(const std::string& code) {
    const app::CoreState& core = app::state().core;
    const int32_t index = app::findsize(code);
    if (index <= 0 || core.materialtable.empty() || static_cast<std::size_t>(index) >= core.materialtable.size())
        return "";
    const std::string name = core.materialtable[static_cast<std::size_t>(index)].mat12.raw();
    const std::size_t open = name.find('['), close = name.find(']');
    // Both brackets must be there, in order, with something between them. In "X [AB]" they stand
    // at 2 and 5, so two characters are taken from position 3.
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return "";
    return name.substr(open + 1, close - open - 1);
}

Asareleasegrade asareleasegrade(const datafiles::Releaserecord& release) {
    Asareleasegrade r;
    r.coatingletter = asacoatingletter(release.Matcode.raw());
    std::string g = app::trimnulls(app::replacetext(release.grade.raw(), "420", "42"));
    if (same(release.grade.raw(), "75") && app::state().core.sizesoftmetric) g = "52";
    if (app::isblank(g)) g = "60";
    if (same(g, "706")) {
        g = grade706(r.coatingletter);
        // A 706 grade is kept with its letter, other grades without one. The line's grade text
        // relies on this: it rebuilds a 706 form and puts the letter before the others itself.
        r.grade = g;
    } else {
        r.grade = g;
        g = r.coatingletter + g;
    }
    r.gradetext = lastchars(g, 4);
    return r;
}

std::string asalinegradetext(const datafiles::Barline& line, const Asareleasegrade& release) {
    const std::string rc = release.coatingletter;
    // The release's coating letter wins; the line's own coating code counts only when the release
    // has none.
    const std::string c = rc == "E" || rc == "G" || rc == "S" || rc == "W" ? rc : asacoatingletter(line.ep.raw());
    std::string g = app::trimnulls(app::gradename(app::sizedescription2(line.szgr.raw())));
    if (same(g, "706")) {
        g = grade706(c);
    } else {
        if (c != "W" && same(g, "420")) g = "42";
        if (same(app::trimnulls(release.gradetext), "52") && app::state().core.sizesoftmetric) g = "52";
        // A 60 that the line's own code does not spell out gives way to the release's grade. A 706
        // form taken over this way is rebuilt with the letter chosen for this line.
        if (same(g, "60") && line.szgr.raw().find("60") == std::string::npos) {
            g = release.grade;
            if (app::uppercase(g).find("706") != std::string::npos) g = grade706(c);
        }
    }
    // The 706 forms come back to their 4 columns: E706 from EE706, 706W
    // from W706W.
    g = c == "W" ? g + "W" : c + g;
    return lastchars(g, 4);
}

}  // namespace exchange
