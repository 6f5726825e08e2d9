/*
 * Prints the title and two framed rows that head an iron list, and builds the two comma-joined
 * lists shown in the first row. Both lists come from one helper that takes the field to collect as
 * a function, so they share its rules on blanks, repeats and the limit. The heading takes its job
 * and release data from the application state and only the lists from the lines passed in. Row
 * positions follow from the caller's counter, which is moved on between the two rows.
 */
#include "printing/detailingsheets/ironlistheader.h"

#include <functional>

#include "app/language/dates.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/tagdimtext.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

constexpr std::size_t mostcodes = 50;

// The distinct texts the lines give (from index 1), compared trimmed and
// regardless of case, joined by ",".
std::string distinctlist(const std::vector<datafiles::Barline>& lines,
                         const std::function<std::string(const datafiles::Barline&)>& code) {
    std::vector<std::string> kept;
    // Index 0 holds no line. The limit counts distinct texts, so repeats and blanks do not use it
    // up.
    for (std::size_t i = 1; i < lines.size() && kept.size() < mostcodes; ++i) {
        const std::string text = app::trimnulls(code(lines[i]));
        if (text.empty()) continue;
        bool seen = false;
        // The first spelling wins: "a1" followed by "A1" leaves "a1" alone in the list.
        for (const std::string& k : kept) seen = seen || app::sametext(k, text);
        if (!seen) kept.push_back(text);
    }
    std::string joined;
    for (const std::string& k : kept) joined += (joined.empty() ? "" : ",") + k;
    return joined;
}

}  // namespace

std::string commentcodelist(const std::vector<datafiles::Barline>& lines) {
    return distinctlist(lines, [](const datafiles::Barline& l) { return bending::digitsbeforedash(l.comment.raw()); });
}

std::string structureprefixlist(const std::vector<datafiles::Barline>& lines) {
    return distinctlist(lines, [](const datafiles::Barline& l) { return app::leftchars(l.structure.raw(), 6); });
}

void printironlistheader(int32_t& colour, std::vector<datafiles::Barline>& lines, int32_t& counter, int32_t& row,
                         int32_t& rightcolumn) {
    const app::State& st = app::state();
    const datafiles::Releaserecord& release = st.core.currentrelease;
    platform::Printer& s = printsurface();
    colour = 0;
    s.setFontName("Roman-8");
    s.setFontSize(15);
    s.setFontItalic(true);
    const std::string title = app::uppercase(app::trimnulls(release.notes[1].raw())) + " - IRON LIST";
    printtextcentered(title, rightcolumn / 2, 0, 15, colour);
    printsymbolset();

    int16_t left = 0;
    // Sets row from the counter and frames it. It must run before the texts of that row, because
    // at() prints at whatever row holds. A counter of 3 gives row 8, and 10 after the increment.
    auto framedrow = [&] {
        row = 2 * counter + 2;
        int16_t inner = 0;
        dlbox(0, row, 0, rightcolumn, inner);
        dlrowboxclosed(row, 0, rightcolumn);
    };
    // Takes its text by value so that literals and temporaries can be handed on to dlprintxy as a
    // named string.
    auto at = [&](std::string text, double column) { dlprintxy(text, column, row, left); };

    framedrow();
    at("BED:", 1);
    at(app::trimnulls(st.core.currentjob.Jobnumber.raw()), 8);
    at("JOB NUMBER:", 30);
    at(commentcodelist(lines), 42);
    at("CODE:", 59);
    at(structureprefixlist(lines), 71);
    at("ISSUED:", 85);
    at(app::datevaluetext8(platform::clock().now()), 93);

    ++counter;
    framedrow();
    at("ID DATE:", 1);
    // The first three characters of the release number are left out.
    at(app::trimnulls(release.Releasenumber.raw().substr(3)), 8);
    at("POUR DATE:", 30);
    at(app::trimnulls(release.datetodeliver.raw()), 42);
    at("TAGGED FOR:", 59);
    // The three notes are joined without a separator, each trimmed first.
    at(app::trimnulls(release.notes[8].raw()) + app::trimnulls(release.notes[9].raw()) +
           app::trimnulls(release.notes[10].raw()),
       71);
}

}  // namespace printing
