/*
 * Turns stored bar texts into their printed form. A dimension is cut by position into feet
 * (characters 2 to 4), inches (5 and 6) and a quarter digit (7), then put together again in the
 * form that its size, the bend type and the settings call for. The shape codes of a custom type
 * are joined into one string, and one malformed code empties the whole result. The helpers keep no
 * state of their own; the settings come from the application state at each call.
 */
#include "bending/dimensions/tagdimtext.h"

#include <cmath>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"

namespace bending {

namespace {

bool isdigit09(char c) { return c >= '0' && c <= '9'; }

// Characters from the 1-based position, as many as the text has.
std::string mid(const std::string& text, std::size_t start, std::size_t count) {
    // A start past the end gives an empty text, where substr would throw, so a short dimension
    // text just lacks its last parts.
    if (start < 1 || start > text.size()) return "";
    return text.substr(start - 1, count);
}

// Removes every occurrence of marker; true when there was one.
bool takemarker(std::string& text, const std::string& marker) {
    if (text.find(marker) == std::string::npos) return false;
    text = app::replacetext(text, marker, "");
    return true;
}

// The character printed for a quarter digit; a setting left blank prints
// the digit itself.
std::string fractionof(int digit) {
    const auto& s = app::state().settings;
    const std::string* setting = nullptr;
    if (digit == 1) setting = &s.fractionquarter;
    if (digit == 2) setting = &s.fractionhalf;
    if (digit == 3) setting = &s.fractionthreequarter;
    // Digit 0 prints nothing; 4 to 9 have no setting and print as themselves.
    if (digit <= 0) return "";
    if (!setting || app::isblank(*setting)) return std::to_string(digit);
    return *setting;
}

std::string removeblanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The two-digit number of a dimension letter in shape code texts; empty for
// any other character.
std::string lettercode(char c) {
    // These numbers are not the slots of the dimension rules: J is 11 here but 8 there, and R is
    // 00 here but 12 there.
    switch (c) {
        case 'A': return "01";
        case 'B': return "02";
        case 'C': return "03";
        case 'D': return "04";
        case 'E': return "05";
        case 'F': return "06";
        case 'G': return "07";
        case 'H': return "08";
        case 'K': return "09";
        case 'O': return "10";
        case 'J': return "11";
        case 'R': return "00";
        default: return "";
    }
}

}  // namespace

std::string tagdimensiontext(const std::string& dimtext, const std::string& bendtype) {
    const auto& s = app::state();
    std::string text = dimtext;
    std::string marker;
    // The markers must come out first, because the parts below are cut at fixed positions.
    if (takemarker(text, "FB")) marker = "FB";
    if (takemarker(text, "CR")) marker = "CR";

    if (s.datafiles.altsizeset && s.core.lengthmetric && !s.settings.variant101 && !s.settings.variant102)
        return marker + text;
    if (app::isblank(text)) text.clear();
    if (s.settings.variant102 && text.find('.') != std::string::npos) return marker + text;

    const std::string quarterchar = mid(text, 7, 1);
    std::string fraction;
    if (!s.settings.variant101 && !quarterchar.empty() && isdigit09(quarterchar[0]))
        fraction = fractionof(quarterchar[0] - '0');

    // One leading zero goes at most: "05" becomes "5", while "00" leaves "0", so even feet print
    // as 12-0.
    std::string inches = mid(text, 5, 2);
    if (!inches.empty() && inches[0] == '0') inches.erase(0, 1);
    std::string feetinches = mid(text, 2, 3) + "-" + inches;
    const double feet = app::val(mid(text, 2, 3));
    const double inchvalue = app::val(mid(text, 5, 2));

    std::string result;
    if (feet == 0) {
        if (inchvalue > 0)
            result = app::strnumber(inchvalue) + fraction + "\"";
        else
            result = fraction.empty() ? "" : fraction + "\"";
    } else if ((isstirruptype(bendtype) || istietype(bendtype)) && s.settings.opt515) {
        // The length is converted without its quarter, so the fraction has to go in between the
        // number and the inch mark: 12-5 with a half gives 149", then 149½".
        result = app::lengthtoinchestext(app::texttolength(feetinches));
        if (!fraction.empty()) result = app::replacetext(result, "\"", "") + fraction + "\"";
    } else {
        result = feetinches + fraction;
    }
    // The feet field is padded with blanks, so " 12-5½" becomes "12-5½" here.
    return marker + removeblanks(result);
}

std::string shapemastercodetext(const datafiles::Shapemasterrecord& record) {
    std::string items;
    for (const auto& field : record.shapecodes6) {
        const std::string code = app::uppercase(field.text());
        if (code.empty()) continue;
        if (code.size() != 6 || (code.back() != 'S' && code.back() != 'E')) return "";
        const std::string number = lettercode(code[0]);
        if (number.empty()) return "";
        // The letter gives way to its number and the rest stays: "B1234S" is added as "021234S".
        items += number + code.substr(1);
    }
    if (items.empty()) return "";
    std::string code = app::uppercase(record.bendcode.text());
    // Only short codes are padded; one longer than three characters stays whole.
    if (code.size() < 3) code.insert(0, 3 - code.size(), ' ');
    return code + items;
}

std::string striptrailingunderscores(const std::string& text) {
    std::string out = text;
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

std::string digitsbeforedash(const std::string& text) {
    const std::string part = text.size() > 2 ? text.substr(2) : "";
    const std::size_t dash = part.find('-');
    if (dash == std::string::npos || dash == 0) return "";
    // Walks back from the dash over digits only; with another character right before the dash,
    // start stays there and the result is empty.
    std::size_t start = dash;
    while (start > 0 && isdigit09(part[start - 1])) --start;
    return part.substr(start, dash - start);
}

}  // namespace bending
