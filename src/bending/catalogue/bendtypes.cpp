/*
 * Decides whether a bend code is known and which families it belongs to. The fixed families are
 * constant sets, built on first use and kept for the rest of the run, while custom shapes are
 * searched in the application state on each call, so a changed shape master takes effect at once.
 * The family tests look at the code alone, so a custom shape belongs to a family only when its
 * code fits. Stirrups and ties are told mainly by the pattern of their code, with a few codes
 * named outright.
 */
#include "bending/catalogue/bendtypes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/codelists.h"
#include "bending/weights/standardlengths.h"

namespace bending {

namespace {

using namespace std::string_view_literals;

// The lettered codes that name built-in shapes, grouped as the families
// they belong to. Numbers that are built in by their value are not listed.
constexpr std::array listedcodes = {
    // S family
    "S1"sv, "S2"sv, "S2A"sv, "S2B"sv, "S2C"sv, "S2D"sv, "S3"sv, "S3B"sv, "S4"sv, "S4A"sv, "S4B"sv,
    "S4C"sv, "S4D"sv, "S4E"sv, "S5"sv, "S5A"sv, "S5B"sv, "S5C"sv, "S6"sv, "S7"sv, "S7A"sv, "S7B"sv,
    "S8"sv, "S9"sv, "S9A"sv, "S9B"sv, "S9C"sv, "S9D"sv, "S9E"sv, "S9F"sv, "S9G"sv, "S9H"sv, "S9J"sv,
    "S9K"sv, "S9L"sv, "S9M"sv, "S9N"sv, "S9P"sv, "S9Q"sv, "S9R"sv, "S9S"sv, "S9T"sv, "S9U"sv,
    "S10"sv, "S11"sv, "S12"sv, "S16"sv, "S19"sv, "S20"sv, "S21"sv, "S22"sv, "S23"sv, "S24"sv,
    "S25"sv, "S26"sv, "S27"sv, "S28"sv, "S29"sv, "S30"sv, "S31"sv, "S32"sv, "S34"sv,
    // T family
    "T1"sv, "T1A"sv, "T1B"sv, "T2"sv, "T3"sv, "T3A"sv, "T3B"sv, "T3C"sv, "T3D"sv, "T3E"sv, "T3F"sv,
    "T3G"sv, "T3H"sv, "T3J"sv, "T3K"sv, "T3L"sv, "T3M"sv, "T3N"sv, "T3P"sv, "T4"sv, "T4A"sv, "T5"sv,
    "T5A"sv, "T5B"sv, "T6"sv, "T7"sv, "T7A"sv, "T7B"sv, "T7C"sv, "T7D"sv, "T7E"sv, "T7F"sv, "T7G"sv,
    "T8"sv, "T9"sv, "T9A"sv, "T9B"sv, "T10"sv, "T11"sv, "T12"sv, "T13"sv, "T14"sv, "T15"sv, "T17"sv,
    "T18"sv, "T19"sv, "T20"sv, "T21"sv, "T22"sv, "T23"sv, "T24"sv, "T25"sv, "T26"sv, "T27"sv,
    "T28"sv, "T29"sv, "T31"sv, "T32"sv, "T33"sv, "T34"sv, "T35"sv, "T36"sv, "T37"sv, "T38"sv,
    "T39"sv, "T40"sv, "T42"sv, "T43"sv, "T44"sv, "T45"sv, "T46"sv, "T47"sv, "T48"sv, "T50"sv,
    "T51"sv, "T52"sv, "T53"sv, "T54"sv, "T55"sv, "T56"sv, "T57"sv, "T58"sv, "T59"sv, "T60"sv,
    "T61"sv, "T62"sv, "T63"sv, "T66"sv, "T67"sv, "T87"sv, "T88"sv, "T89"sv, "T90"sv, "T91"sv,
    "T92"sv, "T93"sv, "T99"sv,
    // B family
    "B1"sv, "B2"sv, "B2A"sv, "B3"sv, "B4"sv, "B5"sv, "B5A"sv, "B6"sv, "B7"sv, "B8"sv, "B9"sv,
    "B10"sv, "B11"sv, "B12"sv, "B13"sv, "B14"sv, "B15"sv, "B16"sv, "B17"sv, "B18"sv, "B19"sv,
    // H family
    "H12"sv, "H13"sv, "H14"sv, "H15"sv, "H16"sv,
    // Spirals
    "SP"sv, "SPS"sv, "SPR"sv,
    // Led by a number
    "1A"sv, "1B"sv, "2A"sv, "2B"sv, "2D"sv, "2E"sv, "4B"sv, "4C"sv, "5A"sv, "5B"sv, "6A"sv, "6B"sv,
    "6C"sv, "6D"sv, "6E"sv, "6F"sv, "7A"sv, "7B"sv, "7C"sv, "7D"sv, "9A"sv, "9B"sv, "9C"sv, "9D"sv,
    "9E"sv, "9F"sv, "9FX"sv, "9G"sv, "9H"sv, "9L"sv, "9M"sv, "12A"sv, "12B"sv, "12C"sv, "13A"sv,
    "13B"sv, "13C"sv, "14X"sv, "20A"sv, "22A"sv, "24A"sv, "25B"sv, "26A"sv, "26B"sv, "26C"sv,
    "33A"sv, "33B"sv, "35A"sv, "35B"sv, "36A"sv, "36B"sv, "39"sv, "40"sv, "45A"sv, "46B"sv, "46C"sv,
    "48A"sv, "48B"sv, "48C"sv, "49"sv, "72A"sv, "72B"sv, "72C"sv, "74"sv, "74A"sv, "74B"sv, "74C"sv,
    "74D"sv, "74E"sv, "75"sv, "80"sv, "80A"sv, "81"sv, "82"sv, "82A"sv, "83"sv, "84"sv, "111"sv,
    "112"sv, "555"sv,
    // Others
    "CU"sv, "HJ"sv, "SR"sv, "GU"sv, "CX"sv, "OL"sv, "UX"sv, "ST"sv, "LK9"sv, "LKX"sv, "LKY"sv,
    "LKZ"sv,
};

// 15 belongs here although it does not start with 3, so a test of the leading digit could not
// replace the list.
constexpr std::string_view family3 = "3A 3B 3C 3F 15 3D";
constexpr std::string_view familyS4 = "S4A S4B S4C";
constexpr std::string_view family37 = "37A 37B 37C";
constexpr std::string_view family25or26 = "25 26 26A 26C 25B 26B";

// Code lists joined into one.
std::string joinedcodes(std::initializer_list<std::string_view> lists) {
    // The blank after the last list is harmless, because Codeset skips empty names.
    std::string codes;
    for (std::string_view list : lists) (codes += list) += ' ';
    return codes;
}

std::string trimupper(const std::string& code) { return app::uppercase(app::trimnulls(code)); }

// The code, trimmed and upper-cased, is one of the list's. A code of
// capitals and digits only is that already and is compared as it is.
bool inlist(const std::string& code, const Codeset& list) {
    // A key of 0 means the code has lower case, blanks or other characters, is empty, or is longer
    // than seven characters; it then takes the slower way through trimupper. "S4A" is looked up
    // packed, " s4a " is normalised first.
    const uint64_t key = packplaincode(code);
    return key != 0 ? list.containspacked(key) : list.contains(trimupper(code));
}

}  // namespace

double leadingnumber(const std::string& text) { return app::roundhalfeven(app::val(text)); }

int32_t findbendcode(const std::string& code) {
    // Most installations have no custom shape: that answers first.
    const auto& table = app::state().datafiles.shapemaster;
    if (app::ubound(table) < 1 || app::isblank(code)) return 0;
    const std::string key = trimupper(code);
    // Element 0 is not searched, which leaves the result 0 free to mean that nothing was found.
    for (int32_t i = 1; i <= app::ubound(table); ++i) {
        if (app::sametext(table[i].bendcode.raw(), key)) return i;
    }
    return 0;
}

// The tests run from custom shapes through numbers and listed codes to the 3 family and the
// special codes, and the first that accepts ends the search. The listed codes are compared with
// case, but is3family ignores it, so "3a" is known although it is not written in capitals.
bool bendtypeindex(const std::string& code) {
    if (findbendcode(code) != 0) return true;
    const std::string trimmed = app::trimnulls(code);
    // Only a wholly numeric code may use the ranges. Without this test leadingnumber would read
    // "13Z" as 13 and accept it; as it is, "13B" is known through the list. Numbers outside the
    // ranges, such as 39 or 555, are listed as text and found there.
    if (app::isnumeric(app::Variant(trimmed)) && !trimmed.empty()) {
        const double n = leadingnumber(trimmed);
        if ((n >= 1 && n <= 27) || (n >= 32 && n <= 37) || (n >= 41 && n <= 48) ||
            (n >= 71 && n <= 72))
            return true;
    }
    if (std::find(listedcodes.begin(), listedcodes.end(), trimmed) != listedcodes.end()) return true;
    if (is3family(trimmed)) return true;
    return isspecialcode(trimmed);
}

bool is3family(const std::string& code) {
    static const Codeset family(family3);
    return inlist(code, family);
}

bool isS4family(const std::string& code) {
    static const Codeset family(familyS4);
    return inlist(code, family);
}

bool isgallopingfamily(const std::string& code) {
    // Codeset keeps a view of its list text, so the joined string must be static and declared
    // before the set; a temporary would leave the view dangling.
    static const std::string codes = joinedcodes({family3, familyS4});
    static const Codeset family(codes);
    return inlist(code, family);
}

bool is37family(const std::string& code) {
    static const Codeset family(family37);
    return inlist(code, family);
}

// The plain "37" is not in is37family, which holds only the lettered forms. These two codes are
// the ones largearcbendtype chooses between.
bool is37or9A(const std::string& code) {
    static const Codeset codes("37 9A");
    return inlist(code, codes);
}

bool is25or26family(const std::string& code) {
    static const Codeset family(family25or26);
    return inlist(code, family);
}

bool is3or25or26or37family(const std::string& code) {
    // Static for the same reason as in isgallopingfamily: the set refers to this text as long as
    // it lives.
    static const std::string codes = joinedcodes({family3, family25or26, family37});
    static const Codeset family(codes);
    return inlist(code, family);
}

bool isstirruptype(const std::string& code) {
    const std::string c = trimupper(code);
    // Only the second character is read, so "S10" passes by its 1, while "SP", "SR" and "ST" fail
    // because a letter has no value.
    if (c.size() >= 2 && c[0] == 'S' && app::val(c.substr(1, 1)) >= 1) return true;
    return is37family(c);
}

bool istietype(const std::string& code) {
    const std::string c = trimupper(code);
    // T99 must be turned away first, because its 9 would satisfy the T rule below.
    if (c == "T99" || c.size() < 2) return false;
    if (c[0] == 'T' && app::val(c.substr(1, 1)) >= 1) return true;
    if (c[0] == 'B') {
        // Here the whole number after the B counts, unlike the single digit of the T rule: "B2A"
        // gives 2 and passes, "B12" gives 12 and does not. B10 and B13 lie outside the range too
        // and are therefore named at the end.
        const double n = app::val(c.substr(1));
        if (n >= 1 && n <= 9) return true;
    }
    return c == "B10" || c == "B13";
}

std::string largearcbendtype() { return app::state().settings.opt289 ? "9A" : "37"; }

// The span refers to a constant table that lasts as long as the program, so callers may keep it.
std::span<const std::string_view> listedbendcodes() { return listedcodes; }

}  // namespace bending
