/*
 * Answers small questions about a bar line from the application state and the CAD preferences,
 * without changing either. The size conversion goes the way opposite to the job's own size system
 * and falls back to the text it was given whenever a step fails. The reverse-order test scans
 * three preference lines for a code. The functions do not depend on one another.
 */
#include "cad/callouts/text/calloutlines.h"

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/engine/functionlines.h"

namespace cad {

std::string barsizetext(const std::string& size) {
    const auto& s = app::state();
    if (!s.detailing.reversedsizeview) return size;
    try {
        if (!app::isrebarsize(size) || app::ismetricsize(size)) return size;
        if (s.core.sizeimperial) {
            // The size as the Sz/Gr column writes it ("#5") or as a number.
            std::string number = app::trimnulls(size);
            if (number.size() > 1 && number[0] == '#') number.erase(0, 1);
            // Digits alone may reach the conversion; a size such as "5E" is returned whole, still
            // with any "#" it came with.
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
                return size;
            const int32_t metric = app::sizeassoftmetric(app::clng(app::val(number)));
            if (metric == 0) return size;
            const std::string text = std::to_string(metric);
            return s.settings.hardmetrichashlabel ? "#" + text : text + "m";
        }
        const int32_t imperial = app::sizeasimperial(size);
        return imperial == 0 ? size : "#" + std::to_string(imperial);
    } catch (const platform::Error&) {
        // A failed lookup must not cost the callout its size, so the text goes back as it came.
        return size;
    }
}

std::string MKmarkprefixmaybe(const std::string& mark) {
    if (cadsettings().cadopt055 && !app::isblank(mark)) return "MK" + mark;
    return mark;
}

bool calloutreverseorderoflines(const std::string& code) {
    const std::string wanted = app::uppercase(app::trimnulls(code));
    if (wanted.size() < 2) return false;
    for (int line = 68; line <= 70; ++line) {
        const std::string codes = app::uppercase(cadprefvalue(line));
        // Any run of blanks and commas separates two codes.
        std::size_t at = 0;
        while ((at = codes.find_first_not_of(" ,", at)) != std::string::npos) {
            const std::size_t end = codes.find_first_of(" ,", at);
            // For the last code end is npos, so substr takes the rest and the next search from
            // npos ends the loop. "LB, SP" gives "LB" from 0 to 2, then "SP" from 4.
            if (codes.substr(at, end - at) == wanted) return true;
            at = end;
        }
    }
    return false;
}

bool isfunctiongroupline(const datafiles::Barline& line) {
    return line.functiongroup != 0 && !functioncodes::isfunctionline(line);
}

}  // namespace cad
