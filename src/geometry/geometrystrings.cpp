#include "geometry/geometrystrings.h"

#include <vector>

#include "app/conversions.h"
#include "app/lengths.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "bending/bendangles.h"
#include "bending/dimletters.h"
#include "geometry/geometrys28s29.h"
#include "geometry/specialtypes.h"
#include "platform/error.h"

namespace geometry {

namespace {

std::string lastfive(const std::string& digits) {
    const std::string padded = "000000" + digits;
    return padded.substr(padded.size() - 5);
}

std::string mid(const std::string& text, std::size_t first, std::size_t count) {
    if (first > text.size()) return std::string();
    return text.substr(first - 1, count);
}

std::string withoutmarks(const std::string& text) {
    return app::replacetext(app::replacetext(text, "FB", ""), "CR", "");
}

// One record a leg: letter, length digits, then the bend after it while
// the angle list reaches that far; "000", "0", "@" close the last leg.
std::string legrecords(const std::string& legs, const std::vector<std::string>& flags,
                       const std::vector<std::string>& angles, const Shapefields& fields, Dimtextform form) {
    const std::size_t lastangle = angles.empty() ? 0 : angles.size() - 1;
    std::string result;
    for (std::size_t i = 1; i <= legs.size(); ++i) {
        const std::string letter(1, legs[i - 1]);
        result += letter;
        platform::skipfailure([&] {
            const int16_t f = bending::dimletterfield(letter);
            result += legdimtodigits(fields.field(f), form);
        });
        if (i <= lastangle) {
            const std::string& angle = angles[i];
            result += angle.find('-') == std::string::npos ? angle : "000";
            if (i < flags.size()) result += flags[i];
            result += "@";
        }
    }
    if (lastangle < legs.size()) result += "000" "0" "@";
    return result;
}

}  // namespace

std::string legdimtodigits(const std::string& dimtext, Dimtextform form) {
    std::string text = withoutmarks(dimtext);
    if (app::state().settings.opt327) {
        if (!text.empty() && !(text[0] >= '0' && text[0] <= '9')) text.erase(0, 1);
        int32_t millimetres = 0;
        if (form == Dimtextform::feetinches) {
            if (text.size() > 3) text.insert(text.size() - 3, "-");
            millimetres = app::quarterstomm(app::texttolengthmode(text, true));
        } else {
            millimetres = app::clng(app::val(app::replacetext(text, ".", "")));
        }
        return lastfive(std::to_string(millimetres));
    }
    if (form == Dimtextform::feetinches) {
        // Characters 3 to 7 are the feet, inches and quarter digit, with or
        // without the letter in front.
        const int32_t quarters = app::clng(app::val(mid(text, 3, 2)) * 48 + app::val(mid(text, 5, 2)) * 4 +
                                           app::val(mid(text, 7, 1)));
        const int32_t whole = quarters < 0 ? -quarters : quarters;
        const int32_t inches = whole % 48 / 4;
        return lastfive(std::to_string(whole / 48) + (inches < 10 ? "0" : "") + std::to_string(inches) +
                        std::to_string(whole % 4));
    }
    if (!text.empty() && !(text[0] >= '0' && text[0] <= '9')) text.erase(0, 1);
    if (text.find('.') != std::string::npos) return lastfive(std::to_string(app::clng(app::vbint(app::val(text) * 1000))));
    return lastfive(app::trimnulls(text));
}

std::string bargeometrystring(Shapefields& fields, double& length, int16_t) {
    length = 0;
    const std::string type = app::trimnulls(fields.field(Shapefields::typefield));
    const Dimtextform form = app::state().cad.dimlengthmode ? Dimtextform::feetinches : Dimtextform::metric;
    std::string legs;
    std::vector<std::string> flags;
    std::vector<std::string> angles;
    int16_t bendcount = 0;

    if (isspecialtype(type)) {
        // TR1 and TR2 run their R leg over D and E; the bar keeps its R.
        const bool tworuns = type == "TR1" || type == "TR2";
        const int16_t rfield = bending::dimletterfield("R");
        const std::string keptR = fields.field(rfield);
        if (tworuns) {
            platform::skipfailure([&] {
                const int32_t sum = bending::bendtableentryvalue("D", fields, form) +
                                    bending::bendtableentryvalue("E", fields, form);
                if (sum < -32768 || sum > 32767) throw platform::Error(platform::errOverflow, "Overflow");
                bending::setdimensionfield("R", static_cast<int16_t>(sum), fields, form);
            });
        }
        int16_t failed = 0;
        platform::skipfailure([&] { bargeometrymoretypes(type, fields, legs, flags, angles, failed, form); });
        std::string result = legrecords(legs, flags, angles, fields, form);
        if (tworuns) fields.field(rfield) = keptR;
        return result;
    }
    if (type == "S28" || type == "S29") {
        geometrys28s29(type, flags, angles, bendcount, legs, fields, form);
    } else if (isendcode(type)) {
        couplerendgeometry(type, flags, angles, bendcount, legs);
    } else {
        return std::string();
    }
    return legrecords(legs, flags, angles, fields, form);
}

}  // namespace geometry
