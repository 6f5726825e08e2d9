/*
 * Turns a typed "SS" or "SSP" into a bar count by asking for a span and a spacing. The entry
 * function filters the text and, for "SSP", picks two points for a default span, then hands over
 * to the question loop. Each round of that loop either finishes with a result or puts a corrected
 * or worked-out span back as the next suggestion. Values filled inside skipfailure are set to 0
 * beforehand, so one that is never assigned is used as 0 further on.
 */
#include "cad/picks/spanspacing.h"

#include <cctype>

#include "app/language/numerictexts.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/entities/cadnumbers.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/pointpicks.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/lengthformulas.h"
#include "functioncodes/engine/spanrepeats.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

// A formula span is worked out and offered again; the bound only stops a
// formula that keeps giving a formula.
constexpr int mostformularounds = 20;

// Two numbers apart only by blanks ("10-0 5-0").
bool numbersapart(const std::string& text) {
    // The cast matters because isdigit is undefined for a negative char, which an accented letter
    // can be.
    auto numeral = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a blank directly behind a digit or point starts a test. In "23-6 + 10-0" the first
        // blank is followed by "+", and the second comes after "+", so neither counts; in "10-0
        // 5-0" the blank stands between 0 and 5 and gives true.
        if (text[i] != ' ' || i == 0 || !numeral(text[i - 1])) continue;
        std::size_t next = i;
        while (next < text.size() && text[next] == ' ') ++next;
        if (next < text.size() && numeral(text[next])) return true;
    }
    return false;
}

}  // namespace

std::string pickedspandefault(platform::Form& screen) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool first = false, second = false;
    {
        // The inner block ends the Screenaside before the span is worked out, and on a missed pick
        // as well.
        Screenaside aside(screen);
        skipfailure([&] { pickpoint(x1, y1, first, "SPAN: Pick the First of your 2 points"); });
        if (first)
            skipfailure([&] { pickpointfrom(x2, y2, second, "SPAN: Pick the Second of your 2 points", x1, y1); });
    }
    if (!first || !second) return "";
    int32_t span = 0;
    skipfailure([&] { span = lengthtounits(bending::distance(x1, y1, x2, y2), false, false); });
    // The comma is added so that only the spacing is left to type behind the offered span.
    return span > 0 ? app::trimnulls(app::lengthtotext(span)) + "," : "";
}

Spancount askspanspacingcount(platform::Form& screen, const std::string& offered, const std::string& sizegrade) {
    Spancount result;
    std::string suggested = offered;
    // Refused formulas use up rounds too, not only worked-out ones; after the last round the
    // result is returned uncounted.
    for (int round = 0; round < mostformularounds; ++round) {
        std::string answer =
            app::trimnulls(platform::inputbox(functioncodes::askspanspacing(), "Span/Spacing Function", suggested));
        bool wantsnote = false;
        // The size test keeps a lone "N" from being emptied. "20-0,12N" becomes "20-0,12" with the
        // note wanted.
        if (answer.size() > 1 && std::toupper(static_cast<unsigned char>(answer.back())) == 'N') {
            answer.pop_back();
            wantsnote = true;
        }
        const std::size_t comma = answer.find(',');
        // This must follow the removal of the N: "20-0,N" is "20-0," by now, has no spacing and
        // ends here. A leading comma, which means no span, ends the question the same way.
        if (comma == std::string::npos || comma == 0 || comma + 1 >= answer.size()) return result;

        std::string spantext = app::uppercase(app::trimnulls(answer.substr(0, comma)));
        // Blanks go (23-6 + 10-0), except between two numbers, where they
        // would run "10-0 5-0" into 10-05-0: the formula says so instead.
        const bool apart = numbersapart(spantext);
        if (!apart) std::erase(spantext, ' ');
        // A span the length reader would take by its first part only
        // ("10-0*2") is a formula too; "--" opens the length calculator.
        const bool plain = !apart && !functioncodes::isformulatext(spantext) &&
                           (spantext.empty() || app::iswholelength(spantext) ||
                            spantext.find("--") != std::string::npos);
        // Both ways out of this branch go back to the question, so nothing below ever sees a
        // formula or two numbers run together.
        if (!plain) {
            functioncodes::Typedlength span;
            skipfailure([&] { span = functioncodes::formulalength(spantext, 1, sizegrade); });
            if (!span.refusal.empty()) {
                // Told, and the answer offered again as typed for correction.
                app::soundalert();
                platform::msgbox(span.refusal, platform::vbOKOnly | platform::vbExclamation, "Length Formula");
                // answer still holds the blanks that were erased from spantext, but its N was
                // popped above and has to be put back.
                suggested = answer + (wantsnote ? "N" : "");
                if (!platform::askagain()) return result;
                continue;
            }
            // The worked-out span goes back into the question, the N kept.
            suggested = app::lengthtotext(span.length) + answer.substr(comma) + (wantsnote ? "N" : "");
            app::beep();
            // An answer "10-0*2,12N" comes back as the length text of the result, then ",12" and
            // "N". The user confirms it in the next round, where it is checked again from the
            // start.
            continue;
        }
        int32_t span = 0;
        skipfailure([&] { span = lengthcalculatorentry(screen, spantext); });

        // Further intervals after a ";" are not counted.
        const std::string interval = answer.substr(0, answer.find(';'));
        // Without a ";" find gives npos and the interval is the whole answer. The upper-case copy
        // serves only the search for R; the interval itself goes on as typed.
        const std::string upper = app::uppercase(interval);
        int32_t count = 0;
        // Either mark sends the whole interval, span included, to expandrepeats; a plain spacing
        // is cut out behind the comma and read as a length of its own.
        if (upper.find('@') != std::string::npos || upper.find('R') != std::string::npos) {
            // Nine signs pass and ten are refused, before any expanding is done.
            if (app::countoccurrences(interval, "@") > 9) {
                platform::msgbox("Too many @ signs, 9 maximum", platform::vbOKOnly, "Span/Spacing");
                return result;
            }
            skipfailure([&] { count = functioncodes::expandrepeats(interval, span); });
        } else {
            std::string spacingtext = interval.substr(comma + 1);
            // Only the spacing goes through this step; the span was read without it.
            app::inchentrytolength(spacingtext);
            int32_t spacing = 0;
            skipfailure([&] { spacing = lengthcalculatorentry(screen, spacingtext); });
            skipfailure([&] { count = functioncodes::barcount(span, spacing); });
        }
        result.counted = true;
        result.count = count;
        // The label is made from the full answer, intervals behind a ";" included, though those
        // were not counted. A count of 0 leaves the note empty even when N was typed.
        if (count != 0 && wantsnote) result.note = functioncodes::spacingpartlabel(answer);
        return result;
    }
    return result;
}

void spanspacing(platform::Form& screen, std::string& text, std::string& note, const std::string& sizegrade) {
    // Cleared before any test, so a note from an earlier entry cannot survive an early return.
    note.clear();
    if (app::isblank(text)) return;
    const std::string kind = app::uppercase(app::trimnulls(text));
    if (kind != "SS" && kind != "SSP") return;
    // Emptied only once the text is known to be a command, and before asking, so an abandoned
    // question leaves no "SS" behind as a quantity.
    text.clear();
    const std::string offered = kind == "SSP" ? pickedspandefault(screen) : std::string();
    const Spancount answer = askspanspacingcount(screen, offered, sizegrade);
    note = answer.note;
    if (answer.count > 0) {
        std::string count = std::to_string(answer.count);
        text = app::evalqtyproduct(count);
    }
}

}  // namespace cad
