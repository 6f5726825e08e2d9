/*
 * Makes printout texts from a bar line's bend type, dimensions, labour code and comment, and tests
 * whether a line calls for end work or labour. The functions work from their arguments and do not
 * call one another. Fields are trimmed before they are compared or joined, so a blank labour code
 * counts as none.
 */
#include "tools/fields/linetexts.h"

#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/text.h"
#include "bending/weights/standardlengths.h"

namespace tools {

std::string bentlinecallout(const std::string& text, const std::array<int32_t, 13>& dims, int16_t index,
                            const std::string& bendtype) {
    const std::string type = app::trimnulls(bendtype);
    std::string word;
    if (type == "9FX" && index == 8)
        word = " Arcs";
    else if ((type == "T99" || type == "SP" || type == "SPS") && index == 4)
        word = " trn";
    else if (type == "SPR" && (index == 1 || index == 2 || index == 4 || index == 6 || index == 8))
        word = " trn";
    // Without a matching word the caller's text comes back; the range test guards the read of
    // dims.
    if (word.empty() || index < 1 || index > 12) return text;
    std::string count = app::lengthtotext(dims[static_cast<std::size_t>(index)]);
    const std::size_t dash = count.find('-');
    // A count is held as a length, so "12-0" becomes "12". A dash in first place is kept, since
    // cutting there would leave nothing.
    if (dash != std::string::npos && dash > 0) count.erase(dash);
    return app::trimnulls(count) + word;
}

std::string parenfieldtext(const datafiles::Barline& line) {
    const std::string code = app::trimnulls(line.lab.raw());
    return code.empty() ? "" : " (" + code + ")";
}

std::string threadinglabortext(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last) {
    std::vector<std::string> codes;
    for (int32_t i = first < 0 ? 0 : first; i <= last && static_cast<std::size_t>(i) < lines.size(); ++i) {
        const std::string code = app::trimnulls(lines[static_cast<std::size_t>(i)].lab.raw());
        if (code.empty()) continue;
        bool seen = false;
        // Codes that sametext finds equal are listed once, in the order and spelling of their
        // first appearance.
        for (const std::string& c : codes) seen = seen || app::sametext(c, code);
        if (!seen) codes.push_back(code);
    }
    if (codes.empty()) return "";
    std::string text = "THREADING/LABOR:  ";
    for (std::size_t k = 0; k < codes.size(); ++k) {
        if (k > 0) text += ",  ";
        text += codes[k] + " = " + app::trimnulls(app::sizedescription2(codes[k]));
    }
    return text;
}

bool hasspecialendorlabor(const datafiles::Barline& line) {
    // The material test comes first, so a line that is not rebar is refused even with a labour
    // code.
    if (!app::linematerialindex(line)) return false;
    return bending::isspecialcode(line.typ.raw()) || !line.lab.isblank();
}

std::string textafterdash(const datafiles::Barline& line) {
    std::string text = line.comment.raw();
    const std::size_t dash = text.find('-');
    if (dash != std::string::npos) text.erase(0, dash + 1);
    // The comma is looked for after the dash part is gone, so one before the dash does not cut the
    // text: "A, B-WALL 3, EF" gives "WALL 3".
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text.erase(comma);
    return app::trimnulls(text);
}

app::Variant falsevariant(int16_t /*flag*/) { return app::Variant(0); }

}  // namespace tools
