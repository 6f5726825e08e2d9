/*
 * Weighs bar lines and whole lists and presents the outcome as text, a warning or a dialog.
 * Weights pass between the functions in pounds whatever the length unit; kilograms appear inside
 * the list total and in the texts. Lists are counted from 1, so slot 0 is left out. The release
 * warning and the total dialog both take their figure from barlistweight, which skips function
 * lines, while lineweight can weigh one in an estimate.
 */
#include "bending/weights.h"

#include <cmath>

#include "app/arrays.h"
#include "app/materiallookups.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "bending/linetotals.h"
#include "functioncodes/engine.h"
#include "functioncodes/functionlines.h"
#include "platform/ui.h"

namespace bending {

namespace {

std::string grouped(double value, const char* picture) { return app::formatvalue(app::numbertext(value), picture); }

// Pounds and short tons; kilograms and metric tons.
std::string poundspart(double w) {
    // The pounds are cut to a whole number, while the tons come from the uncut weight: 45678.9
    // reads 45,678 lbs = 22.8 tons.
    return grouped(std::floor(w), "##,###,##0") + " lbs " + "= " + grouped(w * 0.0005, "##,###,##0.0") + " tons";
}
std::string kilogramspart(double w) {
    return grouped(std::floor(w / 2.2046), "##,###,##0") + " kg " + "= " +
           grouped(w * 0.001 / 2.2046, "##,###,##0.0") + " metric tons";
}

int32_t lastline(const std::vector<datafiles::Barline>& lines) {
    return lines.empty() ? 0 : static_cast<int32_t>(lines.size()) - 1;
}

}  // namespace

double lineweightplain(const datafiles::Barline& line) {
    return linetotals(line, !app::state().core.lengthmetric);
}

double lineweight(const datafiles::Barline& line) {
    if (!functioncodes::isfunctionline(line)) return lineweightplain(line);
    if (!app::state().core.modeestimating) return 0.0;
    // An estimate weighs a function line by the lines it generates, on a
    // copy: the bar list is not changed.
    datafiles::Barline fcnline = line;
    std::vector<datafiles::Barline> scratch;
    app::redim(scratch, 1);
    double weight = 0;
    functioncodes::fcncomputecore(fcnline, scratch, weight, !app::state().core.lengthmetric);
    return weight;
}

double barlistweight(const std::vector<datafiles::Barline>& lines, int first, int last) {
    const bool metric = app::state().core.lengthmetric;
    double total = 0;
    // The start is raised to 1 and the end is held inside the list, so a reversed range or one
    // past the end totals 0 instead of reading outside the vector.
    for (int i = std::max(first, 1); i <= last && i < static_cast<int>(lines.size()); ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        if (functioncodes::isfunctionline(line)) continue;
        // The totals are kept in kilograms for metric lengths.
        total += metric ? lineweightplain(line) * 0.4536 : lineweightplain(line);
    }
    // Turns the kilogram total back into pounds, so callers need not ask for the mode. 0.4536 *
    // 2.2046 is about 1.000007, so the round trip hardly moves the weight.
    return metric ? total * 2.2046 : total;
}

std::string truckweighttext(double pounds) { return poundspart(pounds); }

void warnreleasetooheavy(const std::vector<datafiles::Barline>& lines, bool& cancelled, bool& tooheavy, bool ask) {
    cancelled = false;
    tooheavy = false;
    const auto& s = app::state();
    // opt253 is the limit in pounds; zero or less turns the check off, and a weight equal to the
    // limit passes. Both flags are cleared beforehand, so these early returns leave them false.
    if (s.core.modeestimating || s.settings.opt253 <= 0) return;
    const double w = barlistweight(lines, 1, lastline(lines));
    if (w <= s.settings.opt253) return;
    tooheavy = true;
    app::soundalert();
    const std::string text = "Warning: Release exceeds truck weight: \r\n\r\n" + truckweighttext(w);
    if (ask) {
        // Cancel is the second button and therefore the default. Without ask, cancelled stays
        // false although tooheavy is set.
        const int answer = platform::msgbox(
            text, platform::vbOKCancel + platform::vbExclamation + platform::vbDefaultButton2, "Release Too Heavy");
        cancelled = answer == platform::vbCancel;
    } else {
        platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation, "Release Too Heavy");
    }
}

void totalweightdialog(bool silent, const std::vector<datafiles::Barline>& lines, std::string& weightresult,
                       const std::string& /*listname*/) {
    const int32_t count = lastline(lines);
    int32_t first = 1, last = count;
    if (!silent) {
        const std::string prompt =
            "Enter start line, end line for totals (separate with comma)\r\n\r\n"
            "Optionally, add W and a lbs value (minimum 1000 lbs),\r\n"
            "for a line range breakdown for this weight\r\n"
            "Example follows, for lines 1 thru 800, 45000 lbs\r\n"
            "1,800 W45000\r\n";
        std::string answer = platform::inputbox(prompt, "Total Weight", "1," + app::strnumber(count));
        answer = app::trimnulls(app::uppercase(answer));
        // An empty answer ends the dialog and leaves weightresult as the caller passed it.
        if (answer.empty()) return;
        std::size_t w = answer.find('W');
        // An answer that starts with W gets the whole range put in front: with 800 lines, W45000
        // becomes 1,800W45000, and the text before the W is then read as the range.
        if (w == 0) {
            answer = "1," + app::numbertext(count) + answer;
            w = answer.find('W');
        }
        if (w != std::string::npos && w > 0) answer = app::trimnulls(answer.substr(0, w));
        // 5-12 thus reads as 5,12, and the next step turns a lone 7 into 7,7.
        answer = app::replacetext(answer, "-", ",");
        std::size_t c = answer.find(',');
        if (c == std::string::npos && app::roundhalfeven(app::val(answer)) != 0) {
            answer = answer + "," + answer;
            c = answer.find(',');
        }
        if (c != std::string::npos && c > 0 && c + 1 < answer.size()) {
            auto whole = [](const std::string& t) -> int32_t {
                // Zero marks an unusable number, which the range checks below replace.
                if (!app::isinteger16(t)) return 0;
                return static_cast<int32_t>(std::floor(app::val(t)));
            };
            first = whole(answer.substr(0, c));
            last = whole(answer.substr(c + 1));
            // The end is settled first because the start is tested against it. With 800 lines,
            // 5,900 becomes 5 to 800, and 12,5 becomes 1 to 5.
            if (last > count || last < 1) last = count;
            if (first > last || first < 1) first = 1;
        }
    }
    const double w = barlistweight(lines, first, last);
    const bool metric = app::state().core.lengthmetric;
    weightresult = metric ? "  " + grouped(std::floor(w / 2.2046), "##,###,##0") + " kg "
                          : "  " + grouped(std::floor(w), "##,###,##0") + " lbs ";
    if (silent) {
        const std::string trimmed = app::trimnulls(weightresult);
        if (trimmed.size() > 7) weightresult = trimmed;
        return;
    }
    std::string caption;
    // The full range is tested first, so a list with a single line reads as all lines.
    if (first == 1 && last == count)
        caption = " for All Lines";
    else if (first == last)
        caption = " Just for Line" + app::strnumber(first);
    else
        caption = " Just for Lines" + app::strnumber(first) + " thru" + app::strnumber(last);
    // w is in pounds in both modes; the mode only decides which unit leads and which stands in
    // parentheses.
    const std::string text = metric ? kilogramspart(w) + "\n\n( " + poundspart(w) + " )"
                                    : poundspart(w) + "\n\n( " + kilogramspart(w) + " )";
    platform::msgbox(text + "\r\n\r\n\r\n", platform::vbOKOnly, "Total Release Weight" + caption);
}

}  // namespace bending
