// The bend geometry string: the entry tests, the rule chain, the leg
// builder with its field-bend merge and masks, and the trimming of
// zero-length end legs.
//
// The builder reports no error: a step that faults is skipped and the
// string is whatever was built. Every record keeps its 11 characters: a
// length that cannot be read is "00000", an angle a rule left unset "000",
// an unset flag "0".
#include "geometry/geometrystrings.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/sequences/bendsequence.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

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

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// Characters 3 to 7 of a plain feet-inch text (digits or blanks, whole
// inches below 12, a quarter digit below 4) are its leg digits as they
// stand; false for any other text.
bool plainfeetinchdigits(const std::string& text, char* out) {
    if (text.size() > 7) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isdigit(text[i]) && text[i] != ' ' && !(i == 0 && text[i] >= 'A' && text[i] <= 'Z')) return false;
    for (std::size_t i = 2; i < 7; ++i) out[i - 2] = i < text.size() && text[i] != ' ' ? text[i] : '0';
    return (out[2] - '0') * 10 + (out[3] - '0') < 12 && out[4] < '4';
}

// The shape field of every character as a leg letter (0: none), looked up
// without building a text for each leg.
int16_t legfield(char letter) {
    static const auto fields = [] {
        std::array<int16_t, 256> f{};
        for (int c = 0; c < 256; ++c)
            f[static_cast<std::size_t>(c)] = bending::dimletterfield(std::string(1, static_cast<char>(c)));
        return f;
    }();
    return fields[static_cast<unsigned char>(letter)];
}

// Leg lengths as the records hold them: quarter inches from the feet,
// inches and quarter digits, or millimetres.
struct Leglengths {
    bool feetinches = false;

    int64_t read(std::string_view digits) const {
        if (!feetinches) return app::clng(app::val(std::string(digits)));
        return static_cast<int64_t>(app::val(std::string(digits.substr(0, 2)))) * 48 +
               static_cast<int64_t>(app::val(std::string(digits.substr(2, 2)))) * 4 +
               static_cast<int64_t>(app::val(std::string(digits.substr(4, 1))));
    }
    std::string write(int64_t value) const {
        if (!feetinches) return lastfive(std::to_string(value));
        const int64_t whole = value < 0 ? -value : value;
        const int64_t inches = whole % 48 / 4;
        return lastfive(std::to_string(whole / 48) + (inches < 10 ? "0" : "") + std::to_string(inches) +
                        std::to_string(whole % 4));
    }
};

// A field-bent end leg, or the two at one end, goes straight: its length is
// added to its neighbour's and its own becomes zero. False when the field
// bends are not at the ends of the legs that have a length.
// fieldbent holds "1" for each leg whose dimension carries "FB".
bool mergefieldbends(std::string& records, const std::string& fieldbent, const Geometrystate& state) {
    const int count = static_cast<int>(fieldbent.size());
    auto marked = [&](int leg) { return fieldbent[static_cast<std::size_t>(leg - 1)] == '1'; };
    int f = 0, g = 0;
    for (int i = 1; i <= count; ++i) {
        if (!marked(i)) continue;
        if (f == 0) f = i;
        g = i;
    }
    if (f == 0) return true;
    const int fieldbends = f == g ? 1 : 2;
    if (fieldbends == 1) g = 0;

    const Leglengths lengths{!state.settings.opt327 && state.form == Dimtextform::feetinches};
    auto digits = [&](int leg) { return std::string_view(records).substr(static_cast<std::size_t>(11 * (leg - 1) + 1), 5); };
    int s = 0, e = 0;
    for (int i = 1; i <= count; ++i) {
        if (app::val(std::string(digits(i))) <= 0) continue;
        if (s == 0) s = i;
        e = i;
    }
    const bool placed = fieldbends == 1 ? f == s || f == e
                                        : (f == s && g == e) || (f == s && g == s + 1) || (f == e - 1 && g == e);
    if (s == 0 || fieldbends >= e - s + 1 || !placed) return false;

    auto moveinto = [&](int from, int to) {
        const std::string sum = lengths.write(lengths.read(digits(from)) + lengths.read(digits(to)));
        records.replace(static_cast<std::size_t>(11 * (to - 1) + 1), 5, sum);
        records.replace(static_cast<std::size_t>(11 * (from - 1) + 1), 5, "00000");
    };
    if (f == s) {
        for (int k = 1; k <= 2; ++k) {
            const int j = s + k - 1;
            if (!marked(j)) break;
            moveinto(j, j + 1);
        }
    }
    if (f == e || g == e) {
        for (int k = 1; k <= 2; ++k) {
            const int j = e - k + 1;
            if (!marked(j)) break;
            moveinto(j, j - 1);
        }
    }
    return true;
}

}  // namespace

// The records of the state's legs, merged, masked, closed and trimmed; ""
// when the field bends cannot be placed.
std::string buildlegrecords(const Geometrystate& state) {
    const std::string& legs = state.legs;
    std::string result;
    result.reserve(11 * legs.size() + 5);
    std::string fieldbent(legs.size(), '0');
    bool anyfieldbent = false;
    for (std::size_t i = 1; i <= legs.size(); ++i) {
        const char letter = legs[i - 1];
        result += letter;
        std::string digits = "00000";
        platform::skipfailure([&] {
            const std::string& text = state.fields.field(legfield(letter));
            if (text.find("FB") != std::string::npos) {
                fieldbent[i - 1] = '1';
                anyfieldbent = true;
            }
            digits = legdimtodigits(text, state.form, state.settings.opt327);
        });
        result += digits;
        if (i < state.angles.size()) {
            const std::string& angle = state.angles[i];
            result += angle.size() == 3 && angle.find('-') == std::string::npos ? angle : "000";
            result += i < state.flags.size() && state.flags[i].size() == 1 ? state.flags[i] : "0";
            result += '@';
        }
    }
    if (state.angles.size() <= legs.size()) result += "0000@";
    if (anyfieldbent && !mergefieldbends(result, fieldbent, state)) return std::string();
    maskletters(result, state.masks);
    result += '<';
    result += app::geometrycheckfield(result);
    return bending::trimzerolengthendlegs(std::move(result), app::sametext(state.code, "84"));
}

namespace {

void putbackfields(Geometrystate& state) {
    for (auto kept = state.keptfields.rbegin(); kept != state.keptfields.rend(); ++kept)
        platform::skipfailure([&] { state.fields.field(kept->first) = kept->second; });
    state.keptfields.clear();
    for (const auto& [field, text] : state.leftfields)
        platform::skipfailure([&] { state.fields.field(field) = text; });
}

// The bar diameter in quarter inches, from the size text.
int32_t bardiameterquarters(const std::string& sizetext) {
    int32_t diameter = 0;
    platform::skipfailure([&] {
        const double d = app::bardiameter(app::barsizenumber(sizetext));
        diameter = app::state().core.lengthimperial ? app::clng(d) : static_cast<int32_t>(d * 0.15748);
    });
    return diameter;
}

}  // namespace

Geometryoptions currentgeometryoptions() {
    const auto& s = app::state().settings;
    const auto& core = app::state().core;
    Geometryoptions o;
    o.opt289 = s.opt289;
    o.opt327 = s.opt327;
    o.opt328 = s.opt328;
    o.opt377 = s.opt377;
    o.opt438 = s.opt438;
    o.opt439 = s.opt439;
    o.opt462 = s.opt462;
    o.opt329 = s.opt329;
    o.cadedition = core.cadedition;
    o.sizemode = core.sizehardmetric ? 'H' : core.sizesoftmetric ? 'S' : 'I';
    return o;
}

std::string legdimtodigits(const std::string& dimtext, Dimtextform form, bool opt327) {
    if (!opt327 && form == Dimtextform::feetinches) {
        char plain[5];
        if (plainfeetinchdigits(dimtext, plain)) return std::string(plain, 5);
    }
    std::string text = withoutmarks(dimtext);
    if (opt327) {
        if (!text.empty() && !isdigit(text[0])) text.erase(0, 1);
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
        return Leglengths{true}.write(quarters);
    }
    if (!text.empty() && !isdigit(text[0])) text.erase(0, 1);
    if (text.find('.') != std::string::npos) return lastfive(std::to_string(app::clng(app::vbint(app::val(text) * 1000))));
    return lastfive(app::trimnulls(text));
}

void maskletters(std::string& geometrystring, const std::string& masks) {
    for (char letter : masks) std::replace(geometrystring.begin(), geometrystring.end(), letter, '*');
}

std::string bargeometrystring(Shapefields& fields, double& length, int16_t purpose, Dimtextform form,
                              const Geometryoptions& options) {
    if (options.opt377) return std::string();
    length = 0;
    const std::string type = app::ltrimnulls(app::rtrimnulls(fields.field(Shapefields::typefield)));
    bool anydimension = false;
    for (int f = Shapefields::firstdimensionfield; f <= Shapefields::lastdimensionfield && !anydimension; ++f)
        anydimension = !app::isblank(fields.field(f));
    if (!anydimension) {
        if (!options.opt328) return std::string();
        fields.field(Shapefields::typefield) = "STR";
    }

    Geometrystate state(type, fields, form, options, purpose);
    state.options.opt289 = options.opt289;
    state.options.opt462 = options.opt462;
    state.bardiameter = bardiameterquarters(fields.field(3));
    if (!bendtypesupported(type, options) || !barsizeallowed(fields.field(3), options)) return std::string();

    std::string result;
    // A custom shape of the shape master takes precedence over the built-in
    // rules; only a straight one goes on, as "STR".
    if (const int32_t index = bending::findbendcode(type); index != 0) {
        bool done = true;
        platform::skipfailure([&] { done = customshapegeometry(state, index, result); });
        if (done) {
            putbackfields(state);
            return result;
        }
    }

    const bending::SequenceRule* rule = findgeometryrule(state.code);
    if (rule == nullptr) return std::string();
    bending::Sequenceend end = bending::Sequenceend::assemble;
    try {
        end = bending::applysequencerule(*rule, state);
    } catch (const platform::Error&) {
        // A faulting step of the rule is skipped like any other.
    }
    if (end == bending::Sequenceend::assemble) {
        platform::skipfailure([&] { result = buildlegrecords(state); });
        if (state.finish != nullptr && !result.empty()) platform::skipfailure([&] { state.finish(state, result); });
    }
    else
        result = state.pointtext;
    putbackfields(state);
    return result;
}

}  // namespace geometry
