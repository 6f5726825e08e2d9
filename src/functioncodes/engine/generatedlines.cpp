/*
 * Adds the bar lines that a function line expands into and prepares the wording and extra
 * quantities that go with them. A hook code is turned into angles, the angles and hook lengths
 * choose the bend type, and the new line is appended before its dimensions are filled in. Lines
 * are counted from 1, with count as the index of the last one. Several helpers set a fallback
 * value first and do the risky work inside skipfailure, so a failure there leaves the fallback
 * standing.
 */
#include "functioncodes/engine/generatedlines.h"

#include <cmath>

#include "app/language/arrays.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendroutines.h"
#include "cad/preferences/cadsettings.h"
#include "datafiles/settings/settingslines.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

datafiles::Barline& element(std::vector<datafiles::Barline>& lines, int32_t index) {
    if (index < 1 || index > app::ubound(lines)) throw platform::Error(platform::errSubscript, "Subscript out of range");
    return lines[static_cast<std::size_t>(index)];
}

}  // namespace

void appendgeneratedline(std::vector<datafiles::Barline>& lines, int16_t& count, const datafiles::Barline& fcnline,
                         int32_t quantity) {
    // The limit is tested before anything changes, so the caller that catches this still has the
    // lines and count as they were.
    if (count >= maxgeneratedlines) throw Generatedlinesfull{};
    const int16_t next = integerresult(int32_t{count} + 1);
    if (next < 1) throw platform::Error(platform::errSubscript, "Subscript out of range");
    app::redimpreserve(lines, next);
    // Raised only after the list has grown, so a failed resize leaves count at the last existing
    // line.
    count = next;
    fcnsetlinefields(lines, count, fcnline, quantity, -1);
}

void addhookedbarline(std::vector<datafiles::Barline>& lines, int16_t& count, const datafiles::Barline& fcnline,
                      int32_t quantity, int32_t straightlength, const std::string& description, int32_t starthook,
                      int32_t endhook, const std::string& marktext, int32_t startangle, int32_t endangle) {
    // Integer division rounds down to a multiple of 90, so 135 at one end with 90 at the other
    // becomes 90 at both. Only a pair of 135s is spared.
    if (!(startangle == 135 && endangle == 135)) {
        startangle = startangle / 90 * 90;
        endangle = endangle / 90 * 90;
    }
    // An end without a hook loses its angle, and this has to follow the rounding: 135 at both ends
    // with one hook missing leaves a single 135, which the type 36 branch below needs.
    if (starthook == 0) startangle = 0;
    if (endhook == 0) endangle = 0;
    if (quantity <= 0) return;

    appendgeneratedline(lines, count, fcnline, quantity);
    // Fetched after the append, since growing the list may move its elements.
    datafiles::Barline& line = element(lines, count);
    // Stands for a straight bar; each bent type below replaces it with a length that includes the
    // hooks.
    line.taglen = app::roundlength(straightlength);
    line.comment = description;
    auto& d = line.dim;
    if (startangle == 135 || endangle == 135) {
        line.mark = marktext;
        if (startangle == 135 && endangle == 135) {
            line.typ = "T17";
            d[1] = starthook;
            d[2] = straightlength;
            d[7] = endhook;
            line.taglen = app::roundlength(addlong(addlong(d[1], d[2]), d[7]));
        } else {
            line.typ = "36";
            d[2] = straightlength;
            // Just one end still has a hook here, so the sum is simply that hook's length.
            d[3] = addlong(starthook, endhook);
            bending::fill45degreeoffsets(line);
            line.taglen = app::roundlength(addlong(d[3], d[2]));
        }
    } else if (startangle > 0 || endangle > 0) {
        line.mark = marktext;
        // The mixed pair must be tested first, as the next test would take it for type 1. So 90
        // with 180 gives T5, 180 alone or at both ends gives 1, and 90 alone or at both ends gives
        // 2.
        if ((startangle == 90 && endangle == 180) || (startangle == 180 && endangle == 90)) line.typ = "T5";
        else if (startangle == 180 || endangle == 180) line.typ = "1";
        else line.typ = "2";
        d[1] = starthook;
        d[2] = straightlength;
        d[7] = endhook;
        // A straight length of 3000 with hooks of 150 and 200 makes 3350 before rounding.
        line.taglen = app::roundlength(addlong(addlong(d[2], d[1]), d[7]));
    }
}

void addbarlinehookcode(std::vector<datafiles::Barline>& lines, int16_t& count, const datafiles::Barline& fcnline,
                        int32_t quantity, int32_t straightlength, const std::string& description, int32_t starthook,
                        int32_t endhook, int32_t hookcode, const std::string& marktext) {
    // Any code other than 1 or 2 means 90. Both ends get the same angle, so T5 cannot arise from
    // here.
    const int32_t angle = hookcode == 1 ? 180 : hookcode == 2 ? 135 : 90;
    addhookedbarline(lines, count, fcnline, quantity, straightlength, description, starthook, endhook, marktext, angle,
                     angle);
}

std::string stocklengthtext(int32_t length) {
    if (length <= 0) return " stock";
    std::string text = app::trimnulls(app::normalisefeetinches(app::lengthtotext(length)));
    if (app::state().core.lengthimperial) {
        // Whole feet show the feet alone.
        text = app::replacetext(text, "-0\"", "");
    } else if (text.size() > 3 && text.ends_with("000")) {
        // "12000" becomes "12m", while "6500" does not end in three zeros and stays. The size test
        // keeps a bare "000" from losing all its digits.
        text = text.substr(0, text.size() - 3) + "m";
    }
    return "x" + text;
}

std::string shortpiecetext(int32_t length, int32_t starthook, int32_t endhook) {
    std::string text = " SHORT";
    platform::skipfailure([&] {
        // The length is shown only for a piece without hooks and with the option on; if it cannot
        // be formatted, " SHORT" remains.
        if (app::state().settings.opt610 && starthook == 0 && endhook == 0)
            text = "x" + app::trimnulls(app::lengthtoprinttext(length));
    });
    return text;
}

std::string commenttextcase(const std::string& text) {
    std::string result = text;
    platform::skipfailure([&] {
        if (cad::cadsettings().cadopt045) result = app::uppercase(text);
    });
    return result;
}

void prefixdescription(int16_t count, std::vector<datafiles::Barline>& lines, const std::string& prefix,
                       std::string& worktext) {
    if (count <= 2) return;
    datafiles::Barline* target = &element(lines, 1);
    if (iscommentline(*target)) target = &element(lines, 2);
    worktext = app::trimnulls(target->comment.raw());

    constexpr std::size_t room = 23;
    const auto fits = [&] { return prefix.size() + worktext.size() <= room; };
    // Each step shortens further and runs only while the text is too long. A 6-character prefix
    // with "20' STOCK, TOP CONT" makes 25; dropping " STOCK," brings it to 18, so TOP and CONT
    // stay whole.
    if (!fits()) {
        worktext = app::uppercase(worktext);
        worktext = app::replacetext(worktext, " STK,", "");
        if (!fits()) {
            // The forms with a comma come before those without, or the comma would be left behind.
            for (const char* word : {" STOCK,", " STOCK", " STK,", " STK"}) worktext = app::replacetext(worktext, word, "");
        }
        if (!fits()) {
            worktext = app::replacetext(worktext, "TOP", "T");
            worktext = app::replacetext(worktext, "BOT", "B");
        }
        if (!fits()) {
            worktext = app::replacetext(worktext, ",", "");
            worktext = app::replacetext(worktext, "CONT", "CNT");
        }
        // The line's comment stays untouched, but worktext hands the shortened wording back to the
        // caller.
        if (!fits()) return;
    }
    target->comment = prefix + worktext;
}

double fcnextrafraction(const std::string& code) {
    double fraction = 0;
    platform::skipfailure([&] {
        const std::string c = app::uppercase(app::trimnulls(code));
        // Codes are searched for inside the settings text, where a shorter one such as "RTI" would
        // also be found within "RTIS".
        if (c.size() != 4) return;
        const auto& settings = app::state().settings;
        for (int n = 445; n <= 448; ++n) {
            if (app::uppercase(datafiles::settingsvalue(settings, n)).find(c) == std::string::npos) continue;
            fraction = app::val(datafiles::settingsvalue(settings, 444));
            if (fraction < 0 || fraction > 1) fraction = 0;
            return;
        }
    });
    return fraction;
}

int32_t fcnextraqty(const std::string& code, int32_t value) {
    int32_t result = 0;
    platform::skipfailure([&] {
        const double fraction = fcnextrafraction(code);
        // Gives the extra pieces alone, not the total, with halves rounded up: a fraction of 0.1
        // on 25 gives 3, on 24 gives 2 and on 4 gives none.
        if (fraction > 0 && value > 0) result = app::clng(std::floor(fraction * value + 0.5));
    });
    return result;
}

}  // namespace functioncodes
