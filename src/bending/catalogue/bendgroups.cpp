/*
 * Answers two questions about a bend type from constant tables: whether it belongs to group 2 or
 * 3, and which dimension slots form its right triangles. Codes pass through normal before a
 * lookup, so the tables must hold them upper-cased and without blanks around them. bendtypeparts
 * asks the custom types first and turns to the built-in rows only when the code is not custom; the
 * settings then choose which column of the row applies.
 */
#include "bending/catalogue/bendgroups.h"
#include "bending/catalogue/codelists.h"

#include <algorithm>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"

namespace bending {

namespace {

using namespace std::string_view_literals;

// Searched from front to back for a whole-code match, so the order carries no meaning.
constexpr std::string_view group2[] = {
    "3"sv,    "3A"sv,   "3B"sv,   "3C"sv,   "3D"sv,   "3E"sv,   "3F"sv,   "4"sv,    "4A"sv,
    "4B"sv,   "5"sv,    "5A"sv,   "5B"sv,   "6"sv,    "6A"sv,   "6B"sv,   "6C"sv,   "6D"sv,
    "6E"sv,   "6F"sv,   "7"sv,    "7A"sv,   "7B"sv,   "7C"sv,   "7D"sv,   "10C"sv,  "12"sv,
    "12A"sv,  "12C"sv,  "15"sv,   "16"sv,   "19"sv,   "21"sv,   "25B"sv,  "26B"sv,  "27"sv,
    "33"sv,   "33A"sv,  "33B"sv,  "34"sv,   "35"sv,   "35A"sv,  "35B"sv,  "36"sv,   "36A"sv,
    "36B"sv,  "46"sv,   "46B"sv,  "46C"sv,  "48A"sv,  "48B"sv,  "48C"sv,  "72A"sv,  "74C"sv,
    "74D"sv,  "74E"sv,  "H12"sv,  "H13"sv,  "H14"sv,  "H15"sv,  "H16"sv,  "P"sv,    "RL"sv,
    "RLX"sv,  "RLY"sv,  "RR"sv,   "RT"sv,   "S2B"sv,  "S2C"sv,  "S2D"sv,  "S3B"sv,  "S5B"sv,
    "S5C"sv,  "S9A"sv,  "S9B"sv,  "S9D"sv,  "S9E"sv,  "S9F"sv,  "S9G"sv,  "S9H"sv,  "S9J"sv,
    "S9K"sv,  "S9L"sv,  "S9M"sv,  "S9N"sv,  "S9P"sv,  "S9Q"sv,  "S9S"sv,  "S9T"sv,  "S9U"sv,
    "S22"sv,  "S23"sv,  "S24"sv,  "S25"sv,  "S26"sv,  "S27"sv,  "S28"sv,  "S29"sv,  "S30"sv,
    "S31"sv,  "S32"sv,  "T3C"sv,  "T3D"sv,  "T3E"sv,  "T3F"sv,  "T3J"sv,  "T3K"sv,  "T3L"sv,
    "T3M"sv,  "T3N"sv,  "T3P"sv,  "T7"sv,   "T7A"sv,  "T7B"sv,  "T7C"sv,  "T7D"sv,  "T7E"sv,
    "T7F"sv,  "T7G"sv,  "T8"sv,   "T9B"sv,  "T11"sv,  "T12"sv,  "T13"sv,  "T14"sv,  "T25"sv,
    "T26"sv,  "T29"sv,  "T35"sv,  "T37"sv,  "T38"sv,  "T39"sv,  "T40"sv,  "T41"sv,  "T43"sv,
    "T44"sv,  "T45"sv,  "T46"sv,  "T47"sv,  "T48"sv,  "T50"sv,  "T51"sv,  "T52"sv,  "T53"sv,
    "T56"sv,  "T57"sv,  "T58"sv,  "T61"sv,  "T62"sv,  "T63"sv,  "T64"sv,  "T66"sv,  "T67"sv,
    "T87"sv,  "T89"sv,  "T90"sv,  "T91"sv,  "T92"sv,  "T93"sv,  "TR1"sv,  "TR2"sv,
};

// The groups overlap: 6A, 46B and 46C stand in both lists, so both group tests are true for them
// and a caller's order of testing matters.
constexpr std::string_view group3[] = {
    "4C"sv, "6A"sv,  "14"sv,  "22"sv,  "22A"sv, "23"sv, "23A"sv, "37"sv,  "37A"sv, "37B"sv,
    "37C"sv, "46B"sv, "46C"sv, "48"sv, "82"sv,  "82A"sv, "83"sv, "S34"sv, "T24"sv,
};

// The first row naming a code decides, so a code should stand in one row only. Triangles sit four
// characters apart, three letters and a blank, and bendtypeparts finds them by that spacing; a
// doubled blank would shift the later ones.
constexpr Partsrow partsrows[] = {
    {"T48 S2D T92", "EHK", "", ""},
    {"46", "EHK", "DHK", ""},
    {"T11", "EHK", "CHK", ""},
    {"S2B S31 10C", "AHK", "", ""},
    {"S2C", "AHK GJR", "", ""},
    {"3E TR1 TR2 S32 36B T9B T56 T57 T66 T67 T61", "CHK", "", ""},
    {"5 6 7 15 27 33 36 36A 5A 6A 6B 6C 6D 6E 6F 7A 7B 3A 3B 3C 3D 3F 4A S9A S9B S9D S9F S9G "
     "S9J S9N T18 T26 T29 T3C T3D T3E T3F T3J T3K T3L T3M T3N T3P RLY",
     "CHK", "CHK AHK", ""},
    {"T62", "BOE CHK DRJ", "", ""},
    {"T93", "EFD BCR", "", ""},
    {"5B 12C S23 S9S H12 H13 H14 H15 H16 T46 T50 T52", "BHK", "", ""},
    {"S3B", "AHK GHK", "", ""},
    {"S9H T91", "DHK FJR", "", ""},
    {"46B 46C", "AHK EJR", "", ""},
    {"48A 48B 74C 74D 74E T47 T58", "BHK CJR", "", ""},
    {"48C S9P", "BHK EJR", "", ""},
    {"33A 33B", "CHK EJR", "", ""},
    {"S27", "BHK FJR", "", ""},
    {"T7D T43 T45 T53 S24 S25 S26 S28 S29", "CHK DJR", "", ""},
    {"T7F S9T S9U", "BHK DJR", "", ""},
    {"T7E", "DHK EJR", "", ""},
    {"12 12A 16 21 P RL RLX RT RR T7 T7A T7B T7C T7G T8 T12 T13 T14 T25 T35 T41 T64 26B S5B "
     "S9K S9L S9M S9Q",
     "DHK", "", ""},
    {"19", "BHF DKJ", "", "BHK BHK"},
    {"3 4 25 4B", "CHK EHK", "", ""},
    {"T90", "CHK FJR", "", ""},
    {"T37", "CHK DHK", "", ""},
    {"7C 7D", "CHK EHJ", "", ""},
    {"34", "BHK DJF", "", ""},
    {"35 35A 35B", "DHK ERF", "DJO ERK", ""},
    {"72A T89 S5C T38", "FHK", "", ""},
    {"T88 T87 S9E", "DHK FHK", "", ""},
    {"T39 T40", "EHK FJR", "", ""},
    {"S22 S30", "EHK BJR", "", ""},
    {"T44", "CHK BJR", "", ""},
    {"T51 T63", "CHK CHK", "", ""},
};


std::string normal(const std::string& code) { return app::uppercase(app::trimnulls(code)); }

// Three letters to their slots; a character that is no letter gives 0.
Triangle triangleof(std::string_view letters) {
    // Needs at least three letters; both callers see to that. Example: "CHK" gives slots 3, 10 and
    // 11, with C the inclined dimension and H and K its legs.
    auto slot = [&](std::size_t i) { return int32_t{dimletterindex(std::string(1, letters[i]))}; };
    return {slot(0), slot(1), slot(2)};
}

}  // namespace

bool bendtypegroup2(const std::string& code) {
    return std::ranges::find(group2, normal(code)) != std::end(group2);
}

bool bendtypegroup3(const std::string& code) {
    return std::ranges::find(group3, normal(code)) != std::end(group3);
}

Triangle bendtypeparts(const std::string& rawcode, int32_t item) {
    // Keeps the item within range before it indexes the custom record's texts or is turned into an
    // offset below.
    if (item < 1 || item > 5) return {};
    const std::string code = normal(rawcode);
    // A custom type ends here even when its item text is not three characters long: it gets an
    // empty triangle, and a built-in row with the same code is not consulted.
    if (const int32_t custom = findbendcode(code); custom != 0) {
        const auto& record = app::state().datafiles.shapemaster[custom];
        const std::string letters = app::uppercase(record.itemcodes[item].text());
        return letters.size() == 3 ? triangleof(letters) : Triangle{};
    }
    const auto& s = app::state().settings;
    for (const Partsrow& row : partsrows) {
        if (!namedin(row.codes, code)) continue;
        std::string_view items = row.items;
        // A filled column replaces the whole item list, not single triangles: type 5 goes from
        // "CHK" to "CHK AHK" and so gains an item 2. Option 101 is applied last and would win in a
        // row that filled both columns; an empty column leaves the list as it was.
        if (s.opt289 && !row.alternate.empty()) items = row.alternate;
        if (s.variant101 && !row.option101.empty()) items = row.option101;
        // Example: in "CHK EHK" item 2 starts at 4 and reads "EHK", while item 3 would start at 8,
        // past the 7 characters, and gives an empty triangle.
        const std::size_t at = static_cast<std::size_t>(item - 1) * 4;
        return at < items.size() ? triangleof(items.substr(at, 3)) : Triangle{};
    }
    return {};
}

// The spans view static tables, so they stay valid for the whole run.
std::span<const Partsrow> builtinparts() { return partsrows; }
std::span<const std::string_view> bendtypegroup2codes() { return group2; }
std::span<const std::string_view> bendtypegroup3codes() { return group3; }

}  // namespace bending
