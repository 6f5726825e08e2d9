// The total weight dialog: what a bar list, or a range of its lines,
// weighs; then the weight per F value and a breakdown of the range into
// runs of about a given weight, each as a report in the grid viewer. The
// silent form only gives the running-total text of the detailing screen.
#include <cmath>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/weights.h"
#include "bending/weights/weighttotals.h"
#include "bending/weights/weighttotalsops.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/areas/squarefeet.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfilebig.h"
#include "tools/fields/ffields.h"

namespace bending {

namespace {

const std::string crlf = "\r\n";

std::string grouped(double value, const char* picture) { return app::formatvalue(app::numbertext(value), picture); }

// Both forms of one weight: the long one for the message box and reports, the short one for the
// running total.
struct Weighttexts {
    std::string text;   // both units, two line feeds between them
    std::string brief;  // "  1,234 lbs "
};

// Pounds of rebar over the rebar's linear feet. Each line weighs whole
// pounds, so feet worked back from the weights drift from the bars' own
// length; the lengths are taken from the lines. An estimate whose function
// lines weigh their generated bars keeps the weights' own figure.
double averageweightperfoot(const std::vector<datafiles::Barline>& range, const Weighttotalsarray& totals) {
    const auto& s = app::state();
    double pounds = 0, feet = 0;
    for (std::size_t i = 1; i < range.size(); ++i) {
        const datafiles::Barline& line = range[i];
        // Function lines have no bar length of their own to add. In estimating mode the first one
        // that is not a comment line ends the loop, and the figure from the totals is given for
        // the whole range.
        if (functioncodes::isfunctionline(line)) {
            if (s.core.modeestimating && !functioncodes::iscommentline(line)) return totalsbysize(totals, 1);
            continue;
        }
        const int32_t index = app::findsize(line.szgr.text());
        if (index < 1 || index >= static_cast<int32_t>(s.core.materialtable.size())) continue;
        const app::Materialrecord& m = s.core.materialtable[static_cast<std::size_t>(index)];
        // Pounds and feet must come from the same lines, so anything but rebar with a positive
        // unit weight is left out of both sums.
        if (!app::sametext(m.category.raw(), "R") || m.lbsperunit <= 0) continue;
        pounds += lineweightplain(line);
        // Tag lengths are millimetres or quarter inches: 304.8 mm or 48 quarters make a foot, so a
        // tag of 960 is 20 feet for each piece.
        feet += linepiececount(line) * (s.core.lengthmetric ? line.taglen / 304.8 : line.taglen / 48.0);
    }
    // A range without rebar length gives 0 and avoids a division by zero.
    return feet > 0 ? pounds / feet : 0;
}

// Takes pounds whatever the job's units; the length unit only chooses which system leads. 3000
// gives "3,000 lbs = 1.5 tons" and "1,360 kg = 1.4 metric tons". Whole pounds and kilograms are
// cut, not rounded.
Weighttexts formatweight(double w) {
    const std::string pounds =
        grouped(std::floor(w), "##,###,##0") + " lbs " + "= " + grouped(w * 0.0005, "##,###,##0.0") + " tons";
    const std::string kilograms = grouped(std::floor(w / 2.2046), "##,###,##0") + " kg " + "= " +
                                  grouped(w * 0.001 / 2.2046, "##,###,##0.0") + " metric tons";
    if (app::state().core.lengthmetric)
        return {kilograms + "\n\n( " + pounds + " )", "  " + grouped(std::floor(w / 2.2046), "##,###,##0") + " kg "};
    return {pounds + "\n\n( " + kilograms + " )", "  " + grouped(std::floor(w), "##,###,##0") + " lbs "};
}

// The weight text on one report line.
std::string oneline(double w) { return app::replacetext(formatweight(w).text, "\n", " "); }

// Line numbers count from 1 and both ends are included, so the default of 1 to 0 is an empty
// range. A breakdown of 0 means none was asked for.
struct Range {
    int32_t first = 1, last = 0;
    double breakdown = 0;
};

// The typed answer: "10,20", "10-20", "12", "W45000", "1,800 W45000".
Range parserange(std::string answer, int32_t count) {
    // Starts from the whole list, so an answer that can't be read as a range still totals every
    // line. For a list with lines the result keeps 1 <= first <= last <= count, which lets callers
    // index the list with it unchecked.
    Range r{1, count, 0};
    // Looks for a capital W only; the caller has already put the answer in upper case.
    std::size_t w = answer.find('W');
    // A weight with no range before it gets the full one: with 800 lines, "W45000" becomes
    // "1,800W45000" and is then taken apart like the longer form.
    if (w == 0) {
        answer = "1," + app::numbertext(count) + answer;
        w = answer.find('W');
    }
    if (w != std::string::npos && w > 0) {
        if (w + 1 < answer.size()) r.breakdown = app::roundhalfeven(app::val(answer.substr(w + 1)));
        // The weight is cut off before dashes and commas are read, so that only the line numbers
        // remain for those steps.
        answer = app::trimnulls(answer.substr(0, w));
    }
    answer = app::replacetext(answer, "-", ",");
    std::size_t c = answer.find(',');
    // A single number stands for both ends: "12" becomes "12,12". Zero or plain text is not
    // doubled and leaves the whole list chosen.
    if (c == std::string::npos && app::roundhalfeven(app::val(answer)) != 0) {
        answer = answer + "," + answer;
        c = answer.find(',');
    }
    if (c != std::string::npos && c > 0 && c + 1 < answer.size()) {
        // Text that is no 16-bit integer counts as 0, which the limits below turn into the end or
        // the start of the list.
        auto whole = [](const std::string& t) -> int32_t {
            return app::isinteger16(t) ? static_cast<int32_t>(std::floor(app::val(t))) : 0;
        };
        r.first = whole(answer.substr(0, c));
        r.last = whole(answer.substr(c + 1));
        // The last line is put right first because the first is compared with it. In a list of 50,
        // "40,99" gives 40 to 50 and "30,20" gives 1 to 20.
        if (r.last > count || r.last < 1) r.last = count;
        if (r.first > r.last || r.first < 1) r.first = 1;
    }
    return r;
}

// Works in two passes: the first gathers the distinct values in the order they appear, then the
// lines are gone through once per value to add up its weight. The line numbers in r belong to the
// full list, so lines must be that list and not a copy of the range.
void fvaluereport(const std::vector<datafiles::Barline>& lines, const Range& r, bool all,
                  const std::string& listname) {
    const auto& s = app::state();
    const bool rel = s.core.cadedition && s.cad.relfieldoption;
    std::vector<std::string> values;
    for (int32_t i = r.first; i <= r.last; ++i) {
        // Function lines are not left out here, only from the sums. A value found on them alone
        // ends with a sum of 0 and gets no entry.
        if (tools::isffieldempty(lines[i])) continue;
        const std::string value = tools::getffield(lines[i]);
        bool listed = false;
        for (const auto& v : values) listed = listed || app::sametext(v, value);
        if (!listed) values.push_back(value);
    }
    // With no value in the range no report is shown at all.
    if (values.empty()) return;
    std::string text;
    double allvalues = 0;
    for (const auto& value : values) {
        double sum = 0;
        for (int32_t i = r.first; i <= r.last; ++i) {
            if (functioncodes::isfunctionline(lines[i]) || tools::isffieldempty(lines[i]) ||
                !app::sametext(tools::getffield(lines[i]), value))
                continue;
            sum += lineweightplain(lines[i]);
        }
        allvalues += sum;
        if (sum > 0)
            text += (rel ? "For REL =" : "For F value =") + value + ", the weight is:    " + oneline(sum) + crlf + crlf;
    }
    text += std::string(rel ? "For ALL non-empty REL values" : "For ALL non-empty F values") +
            ", the weight is:    " + oneline(allvalues) + crlf + crlf;
    const std::string note =
        all ? "" : " (Just For Lines" + app::strnumber(r.first) + " thru" + app::strnumber(r.last) + ")";
    const std::string head = listname + tools::ffieldcaption(" -- Release weight for F field values") + note;
    printing::showreport(head + crlf + crlf + text, head, 90);
}

void breakdownreport(const std::vector<datafiles::Barline>& lines, const Range& r, const std::string& listname) {
    const std::string head = listname + " -- Release weight breakdown per ranges of line numbers for " +
                             app::numbertext(r.breakdown) + " lbs";
    std::string report = crlf + head + crlf + crlf;
    auto run = [&](int32_t first, int32_t last, double sum) {
        report += "For Lines " + std::to_string(first) + " thru " + std::to_string(last) + ", the weight is:    " +
                  oneline(sum) + crlf + crlf + crlf;
    };
    double sum = 0;
    int32_t runfirst = r.first;
    for (int32_t i = r.first; i <= r.last; ++i) {
        // A function line adds no weight but still falls within the line numbers of the run around
        // it.
        if (functioncodes::isfunctionline(lines[i])) continue;
        sum += lineweightplain(lines[i]);
        if (sum >= r.breakdown) {
            run(runfirst, i, sum);
            runfirst = i + 1;
            sum = 0;
        }
    }
    // What is left after the last full run is reported up to the end of the range, unless it
    // weighs nothing.
    if (sum > 0) run(runfirst, r.last, sum);
    printing::showreport(report, head, 90);
}

}  // namespace

// Both forms share the totals and the brief text. The silent one returns before any window opens;
// the other goes on to the message box, the F value report and, if asked for, the breakdown.
void totalweightdialog(bool silent, const std::vector<datafiles::Barline>& lines, std::string& weightresult,
                       const std::string& listname) {
    auto& s = app::state();
    const int32_t count = lines.empty() ? 0 : static_cast<int32_t>(lines.size()) - 1;
    Range r{1, count, 0};
    if (!silent) {
        const std::string prompt =
            "Enter start line, end line for totals (separate with comma)\r\n\r\n"
            "Optionally, add W and a lbs value (minimum 1000 lbs),\r\n"
            "for a line range breakdown for this weight\r\n"
            "Example follows, for lines 1 thru 800, 45000 lbs\r\n"
            "1,800 W45000\r\n";
        const std::string answer =
            app::trimnulls(app::uppercase(platform::inputbox(prompt, "Total Weight", "1," + app::strnumber(count))));
        // An empty answer ends the dialog and leaves weightresult as the caller passed it.
        if (answer.empty()) return;
        r = parserange(answer, count);
    }
    const bool all = r.first == 1 && r.last == count;

    // The lines totalled: the list itself for all of it (the running weight
    // after every change of a long list), else a copy of the range.
    const bool whole = all && !lines.empty();
    std::vector<datafiles::Barline> part;
    if (!whole) {
        // Element 0 is unused in a bar list, so the copy starts with an empty one and its first
        // real line stands at 1.
        part.resize(1);
        for (int32_t i = r.first; i <= r.last; ++i) part.push_back(lines[i]);
    }
    const std::vector<datafiles::Barline>& range = whole ? lines : part;
    Weighttotalsarray totals;
    weighttotalsall(range, totals, false);
    double w = totals.grandtotalweight();
    // With metric lengths the grand total is in kilograms; formatweight needs pounds.
    if (s.core.lengthmetric) w *= 2.2046;
    std::string squarefeet;
    if (!silent && !s.core.modebarlisting) {
        std::vector<datafiles::Barline> copy = range;  // the square feet routine may change what it reads
        squarefeet = functioncodes::panelsandgridstotalsquarefeet(copy);
    }

    const Weighttexts texts = formatweight(w);
    weightresult = texts.brief;
    if (silent) {
        const std::string trimmed = app::trimnulls(weightresult);
        // Short results keep their blanks: "950 lbs" is 7 characters and stays padded, while
        // "1,234 lbs" is trimmed.
        if (trimmed.size() > 7) weightresult = trimmed;
        return;
    }

    std::string caption;
    if (all)
        caption = " for All Lines";
    else if (r.first == r.last)
        caption = " Just for Line" + app::strnumber(r.first);
    else
        caption = " Just for Lines" + app::strnumber(r.first) + " thru" + app::strnumber(r.last);
    std::string averages = crlf + "Average Lbs per Linear Feet = " +
                           app::formatvalue(app::numbertext(averageweightperfoot(range, totals)), "###.0000") + crlf + crlf +
                           "Average Rebar Size = " +
                           app::formatvalue(app::numbertext(totalsbysizeclass(totals, 1)), "###.00");
    if (!app::isblank(squarefeet)) averages += crlf + crlf + squarefeet;
    platform::msgbox(texts.text + crlf + crlf + averages + crlf, platform::vbOKOnly, "Total Release Weight" + caption);

    fvaluereport(lines, r, all, listname);
    // A breakdown weight under 1000 lbs is ignored without a message.
    if (r.breakdown >= 1000) breakdownreport(lines, r, listname);
}

}  // namespace bending
