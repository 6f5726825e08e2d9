/*
 * Number texts are read with val and isnumeric and written back with numbertext or formatvalue.
 * The functions keep nothing between calls, but the two weight ones read flags from state() each
 * time, so a changed flag changes their text for the same argument.
 */
#include "app/language/numerictexts.h"

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/forms.h"

namespace app {

std::string evalqtyproduct(std::string& value) {
    std::string result;
    // Case mapping is byte for byte, so a position in the uppercase copy also fits value.
    size_t p = uppercase(value).find('X');
    if (p == std::string::npos) p = value.find('*');
    // A product needs a number on each side of the sign.
    if (p != std::string::npos && p >= 1) {
        std::string left = value.substr(0, p);
        std::string right = value.substr(p + 1);
        if (isnumeric(Variant(left)) && isnumeric(Variant(right)))
            value = numbertext(val(left) * val(right));
    }
    if (isnumeric(Variant(value)) && val(value) >= 100000) {
        value = "0";
        soundalert();
    }
    if (val(value) > 0) result = formatvalue(value, "#####") + " ";
    return result;
}

std::string formatweight(int32_t pounds) {
    if (pounds == 0) return std::string();
    bool negative = pounds < 0;
    // Widened before negating, since the lowest int32_t has no positive counterpart.
    int64_t weight = negative ? -static_cast<int64_t>(pounds) : pounds;
    double tons = (weight + 100) / 2000.0;
    std::string text;
    if (!state().core.modeestimating && tons < 10000) {
        text = trimnulls(formatvalue(numbertext(tons), "######.0"));
    } else {
        // Half a ton is added before vbint cuts down: 2999 lb gives 1, 3000 gives 2.
        double whole = weight < 1000 ? 1 : vbint((weight + 1000) / 2000.0);
        text = trimnulls(numbertext(whole));
    }
    return negative ? "-" + text : text;
}

std::string weightunitlabel(bool othermode) {
    bool pounds = state().core.lengthmetric ? othermode : !othermode;
    return pounds ? "(LBS)" : "(KG)";
}

std::string zeropad5(const std::string& text) {
    if (text.find('.') != std::string::npos) {
        std::string digits;
        for (char c : text)
            if (c != '.') digits += c;
        // Seven zeros keep size() - 5 from wrapping; longer numbers keep their last five digits
        // (1234.567 gives "34567").
        std::string padded = "0000000" + numbertext(val(digits));
        return padded.substr(padded.size() - 5);
    }
    // Short texts fill up on the right: "AB7" gives "70000".
    std::string field = text.size() > 2 ? text.substr(2, 5) : std::string();
    field.resize(5, ' ');
    for (char& c : field)
        if (c == ' ') c = '0';
    return field;
}

std::string geometrycheckfield(const std::string&) { return "XXXX"; }

// An odd negative leaves -1, so comparing with 0 works for either sign.
bool iseven(int32_t n) { return n % 2 == 0; }

bool isformloaded(const std::string& formname) {
    for (const platform::Form* form : platform::loadedforms())
        if (sametext(form->name(), formname)) return true;
    return false;
}

}  // namespace app
