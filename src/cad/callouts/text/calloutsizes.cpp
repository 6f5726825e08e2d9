/*
 * Turns a stored size, coating code or feet-inch length into the form a callout shows. For a
 * coated bar sizetextwithgrade runs first, dropping the "#" and adding the letter, and
 * callouttextsize then adds the size sign around the result. The functions read the application
 * state and the CAD preferences and hand back new strings. Input that does not fit the expected
 * form is passed through, not rejected.
 */
#include "cad/callouts/text/calloutsizes.h"

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "bending/marks/accessorylines.h"
#include "cad/callouts/text/calloutlines.h"
#include "cad/preferences/cadsettings.h"
#include "datafiles/records/records.h"

namespace cad {

namespace {

std::string rtrimblanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool isdigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string callouttextsize(const std::string& size) {
    if (app::isblank(size)) return size;
    try {
        // The mesh and accessory tests take a whole bar line, so a temporary one carries just the
        // size.
        datafiles::Barline asline;
        asline.szgr = app::trimnulls(size);
        if (app::ismeshline(asline) || bending::isaccessorymaterial(asline)) return size;
        const auto& s = app::state();
        // Sizes for which ismetricsize holds get the diameter sign at the end and no "#" in front.
        const bool smooth = app::ismetricsize(size);
        std::string result;
        if (app::ishardmetricsize(app::barsizenumber(size), s.core.sizehardmetric))
            result = s.settings.hardmetrichashlabel ? size : size + "m";
        else
            result = smooth ? size : "#" + size;
        if (smooth) result += app::uppercase(cadsettings().cadtextstyle).find("ARIAL") != std::string::npos ? "\xD8" : "SM";
        return result;
    } catch (const platform::Error&) {
        // A material table that cannot be read: the size as typed.
        return size;
    }
}

std::string sizetextwithgrade(const std::string& coating, const std::string& sizegrade) {
    std::string size = app::trimnulls(barsizetext(sizegrade));
    // A "#" standing alone is kept, so the size does not become empty.
    if (size.size() > 1 && size[0] == '#') size.erase(0, 1);
    return coatingsuffix(coating, size);
}

std::string coatingsuffix(const std::string& coating, const std::string& size) {
    if (app::isblank(size)) return size;
    const std::string code = app::uppercase(app::trimnulls(coating));
    std::string letter;
    if (code == "10" || code == "7" || code == "E" || code == "EP") letter = "E";
    else if (code == "GA") letter = "G";
    else if (code == "SS") letter = "SS";
    else if (code == "W") letter = "W";
    else if (code == "FX") letter = "F";
    else if (code == "FR") letter = "FR";
    else return size;
    // Trimmed first so that the letter touches the size: "5 " with EP gives "5E".
    return rtrimblanks(size) + letter;
}

std::string lengthwithfractions(const std::string& length) {
    const auto& c = cadsettings();
    if (!c.cadopt005) return length;
    const std::string text = rtrimblanks(length);
    const std::size_t dash = text.find('-');
    // Exactly three characters must follow the dash, two for the inches and one for the quarters:
    // "25-072" has its dash at 2 and is 6 long.
    if (dash == std::string::npos || text.size() != dash + 4) return text;
    if (dash > 0 && text[dash - 1] != ' ' && !isdigit(text[dash - 1])) return text;
    if (!isdigit(text[dash + 1]) || !isdigit(text[dash + 2])) return text;
    // Inches above 11 do not make a feet-inch length, so "25-122" stays as it is.
    if ((text[dash + 1] - '0') * 10 + (text[dash + 2] - '0') > 11) return text;
    std::string glyph;
    switch (text.back()) {
        case '1': glyph = c.cadopt006; break;
        case '2': glyph = c.cadopt007; break;
        case '3': glyph = c.cadopt008; break;
        // A last digit of 0 means whole inches and needs no fraction character.
        default: return text;
    }
    // Without a usable character set in the preferences the quarter digit stays readable.
    if (glyph.empty() || glyph[0] == '\0' || glyph[0] == ' ') return text;
    const bool plain = !app::state().cad.intellicad && app::val(c.cadopt050) >= 0.2;
    // Keeps the text through the two inch digits, "25-07" of "25-072", and puts the fraction
    // character in place of the last digit.
    return text.substr(0, dash + 3) + (plain ? "" : "%%") + glyph;
}

std::string lengthtextformat(const std::string& length) { return length; }

}  // namespace cad
