/*
 * Builds a fixed-width text report of the lines a function line generates, one row per entry from
 * index 1, each written over a row of blanks. When viewing, weights are divided by the function
 * line's multipliers, a summary row is added and the report is shown. Otherwise the rows keep
 * their full weights and go to writereportfile without a summary.
 */
#include "bending/weights/functionlineweightlist.h"

#include <cmath>
#include <exception>

#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/weights.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfilebig.h"

namespace bending {

namespace {

constexpr int32_t width = 78;
const std::string crlf = "\r\n";

// Str$ of the whole part: a blank before a number that is not negative.
std::string wholeweight(double w, const std::string& unit) {
    const double whole = std::floor(w);
    return (whole < 0 ? "" : " ") + app::numbertext(whole) + " " + unit;
}

// Outside an estimate, or for a stored zero, the multiplier counts as 1, so a zero never reaches
// the product that the weights are divided by.
double multiplier(double value, bool estimating) { return !estimating || value == 0 ? 1.0 : value; }

}  // namespace

void functionlineweightlist(const datafiles::Barline& functionline,
                            const std::vector<datafiles::Barline>& generatedlines, const std::string& title,
                            bool viewing) {
    using platform::skipfailure;
    auto& s = app::state();
    const bool estimating = s.core.modeestimating;
    const double estmult = multiplier(functionline.estmult, estimating);
    const double req = multiplier(functionline.req, estimating);
    const double times = multiplier(functionline.times, estimating);
    const double product = estmult * req * times;
    const bool kilograms = s.datafiles.altsizeset;
    const std::string unit = kilograms ? "KG" : "LB";
    // lineweight gives pounds, so this factor turns each weight into the unit named in the report.
    const double factor = kilograms ? 0.4536 : 1.0;

    std::string report;
    double sum = 0;
    for (std::size_t i = 1; i < generatedlines.size(); ++i) {
        const datafiles::Barline& line = generatedlines[i];
        std::string out(width, ' ');
        if (functioncodes::iscommentline(line)) {
            // The stored comment; NUL padding reads as blanks.
            std::string comment = line.commentexpanded.raw();
            for (char& c : comment)
                if (c == '\0') c = ' ';
            app::placetext(out, 1, comment);
        } else {
            // Each skipfailure covers a single column, so a value that cannot be worked out leaves
            // its own column blank and the row still goes into the report.
            skipfailure([&] {
                const double count = estimating ? static_cast<double>(line.qty) : linepiececount(line);
                app::placetext(out, 1, app::formatvalue(app::numbertext(count), "#####"));
            });
            const bool rebar = app::linematerialindex(line);
            // A line may carry the bar's name ("#5") or its number ("5"):
            // the mark is added only where it is missing.
            const std::string size = app::trimnulls(line.szgr.raw());
            app::placetext(out, 8, (rebar && !size.starts_with('#') ? "#" : "") + size);
            skipfailure([&] {
                const std::string length = app::trimnulls(app::lengthtotext(line.taglen));
                // The text is placed to end at column 22, so a longer one would not fit and the
                // column is left blank.
                if (length.size() <= 22) app::placeending(out, 22, length);
            });
            if (rebar) app::placetext(out, 28, line.typ.isblank() ? std::string("STR") : app::trimnulls(line.typ.raw()));
            app::placetext(out, viewing ? 36 : 34, app::trimnulls(line.comment.raw()));
            skipfailure([&] {
                double w = lineweight(line) * factor;
                // With multipliers 2, 3 and 1, a line of 120 lb shows as 20 when viewing. sum then
                // holds the divided weights, and the summary multiplies it by 6 to get the total
                // back.
                if (viewing) w /= product;
                sum += w;
                if (viewing)
                    app::placeending(out, width, wholeweight(w, unit));
                else
                    app::placetext(out, 67, wholeweight(w, unit));
            });
        }
        report += out + crlf;
    }
    if (viewing) {
        report += std::string(width, ' ') + crlf;
        std::string summary(width, ' ');
        // The multipliers are listed only when their product is not 1, and one that equals 1 is
        // left out. The text ends at column 61, which keeps columns 62 to 78 free for the sum
        // placed after it.
        if (product != 1) {
            std::string text;
            if (estmult != 1) text += "Mult = " + app::formatvalue(app::numbertext(estmult), "####.####");
            if (req != 1) text += "   Required = " + app::numbertext(std::floor(req));
            if (times != 1) text += "   Times = " + app::numbertext(std::floor(times));
            text += "   Total = " + app::numbertext(std::floor(sum * product)) + " " + unit;
            app::placeending(summary, 61, app::ltrimnulls(text));
        }
        app::placeending(summary, width, wholeweight(sum, unit));
        report += summary + crlf;
        printing::showreport(report, title, 0);
        return;
    }
    app::writereportfile(report);
}

}  // namespace bending
