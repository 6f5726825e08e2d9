/*
 * Gives the standard length of one dimension of a bend type for a bar size. standardlength first
 * settles which size system applies, hooktable then picks a table from the bend code and the
 * dimension slot, and Lookup reads that table for the size in quarter inches or millimetres. The
 * tests in hooktable run from the particular to the general and the first that fits wins, so their
 * order is part of the result. Table::none and a size a table lacks both come out as 0.
 */
#include "bending/weights/standardlengths.h"
#include "bending/catalogue/codelists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"

namespace bending {

namespace {

using namespace std::string_view_literals;

// The special length codes, asked for on every line.
const Codeset& specialcodes() {
    // Built on the first call and kept for the later ones.
    static const Codeset codes(
        "C A D E G U M N RL RLX RLY RT TR1 TR2 RR P W DA AA UA DP AP UP DT GT GP DTT DTS MT DTH "
        "CB DAB DTB DTF NC NCB NLT DPB DB LK9 555 LKX LKY LKZ 111 112");
    return codes;
}

// The order matters: hardcells is indexed by the value less 1, so none stays first and the others
// keep the order of its rows.
enum class Table { none, hook180, hook90, jdim, tie135, tie90, hdim };

// One size's value in quarter inches and in millimetres; a second pair for
// the alternate value where the cell has one (0 when it has none).
struct Cell {
    // The millimetres are values of their own, not conversions: 20 quarter inches are 127 mm, but
    // the cell beside them says 125.
    int32_t quarters, mm, altquarters = 0, altmm = 0;
};

// The position of a size here is its index in the cell tables, so #5 is index 3 and its hook180
// cell is 28 quarter inches. A size added here needs a cell at the same place in each table long
// enough to reach it.
constexpr std::array<int32_t, 12> imperialsizes = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};
constexpr std::array<int32_t, 8> hardsizes = {10, 15, 20, 25, 30, 35, 45, 55};

// Indexed like imperialsizes; the stirrup-and-tie and H tables stop at #8.
constexpr std::array<Cell, 12> hook180cells = {{{20, 125}, {20, 125}, {24, 150}, {28, 175},
                                               {32, 200}, {40, 250}, {44, 275}, {60, 375},
                                               {68, 425}, {76, 475}, {108, 675}, {144, 925}}};
constexpr std::array<Cell, 12> hook90cells = {{{12, 75}, {24, 150}, {32, 200}, {40, 250},
                                              {48, 300}, {56, 375}, {64, 425}, {76, 475},
                                              {88, 550}, {96, 600}, {124, 775}, {164, 1050}}};
constexpr std::array<Cell, 12> jdimcells = {{{12, 80}, {12, 80}, {16, 105}, {20, 130},
                                            {24, 155}, {28, 180}, {32, 205}, {47, 300},
                                            {53, 335}, {59, 375}, {87, 550}, {114, 725}}};
constexpr std::array<Cell, 7> tie135cells = {
    {{12, 75}, {16, 105, 17, 110}, {18, 115}, {22, 140}, {32, 205}, {36, 230}, {42, 270}}};
constexpr std::array<Cell, 7> tie90cells = {
    {{12, 75}, {16, 105}, {18, 115}, {24, 155}, {48, 305}, {56, 355}, {64, 410}}};
constexpr std::array<Cell, 7> hdimcells = {
    {{8, 50, 8, 75}, {10, 65, 12, 80}, {12, 80}, {15, 95}, {18, 115}, {21, 135}, {24, 155}}};

// Hard-metric millimetres, indexed like hardsizes, in the order of Table
// from hook180.
constexpr std::array<std::array<int32_t, 8>, 6> hardcells = {{
    {140, 180, 220, 280, 400, 480, 680, 900},
    {180, 260, 310, 400, 510, 610, 790, 1030},
    {90, 130, 160, 200, 310, 370, 540, 710},
    {100, 140, 220, 280, 400, 480, 680, 900},
    {100, 140, 220, 280, 400, 480, 680, 900},
    {70, 100, 160, 200, 290, 340, 480, 640},
}};

// Reads one table for one size. hard says that size is a hard-metric one, imperial that the answer
// is wanted in quarter inches, and alternate asks for a cell's second pair.
struct Lookup {
    int32_t size;
    bool hard;
    bool imperial;
    bool alternate;

    int32_t operator()(Table table) const {
        // Has to come before the hard-metric branch, where none would index row -1.
        if (table == Table::none) return 0;
        if (hard) {
            const auto at = std::find(hardsizes.begin(), hardsizes.end(), size);
            if (at == hardsizes.end()) return 0;
            const int32_t mm = hardcells[static_cast<int>(table) - 1][at - hardsizes.begin()];
            // Hard-metric values exist in millimetres only. The conversion cuts down: 180 mm are
            // 28.35 quarter inches and give 28.
            return imperial ? static_cast<int32_t>(std::floor(mm * 4 * 0.03937)) : mm;
        }
        const auto at = std::find(imperialsizes.begin(), imperialsizes.end(), size);
        if (at == imperialsizes.end()) return 0;
        const std::size_t i = static_cast<std::size_t>(at - imperialsizes.begin());
        const Cell* cell = nullptr;
        switch (table) {
            case Table::hook180: cell = &hook180cells[i]; break;
            case Table::hook90: cell = &hook90cells[i]; break;
            case Table::jdim: cell = &jdimcells[i]; break;
            // The three shorter tables end at index 6, so #9 and larger get no cell and come out
            // as 0.
            case Table::tie135: cell = i < tie135cells.size() ? &tie135cells[i] : nullptr; break;
            case Table::tie90: cell = i < tie90cells.size() ? &tie90cells[i] : nullptr; break;
            case Table::hdim: cell = i < hdimcells.size() ? &hdimcells[i] : nullptr; break;
            case Table::none: break;
        }
        if (!cell) return 0;
        // A cell without a second pair gives its regular value. For #3 in tie135 the alternate is
        // 17 quarter inches instead of 16; for #4 it is 18 both ways.
        const bool usealt = alternate && (cell->altquarters != 0 || cell->altmm != 0);
        if (imperial) return usealt ? cell->altquarters : cell->quarters;
        return usealt ? cell->altmm : cell->mm;
    }
};

// Bend types with tables of their own: the letters listed take the table,
// every other dimension of the type gets none.
struct Hookrow {
    std::string_view codes;  // blank-separated
    std::array<std::pair<std::string_view, Table>, 3> dims;
};

// The letters of a pair are separate dimensions: "AG" means A or G. A type listed here also loses
// the general H and J tables unless its row names them, so H14 gets a length for A alone, and S9H,
// with no letters, gets none.
constexpr std::array hookrows = {
    Hookrow{"SPS", {{{"EF", Table::tie135}}}},
    Hookrow{"T89 T92", {{{"A", Table::tie135}}}},
    Hookrow{"S28", {{{"AG", Table::tie135}}}},
    Hookrow{"S29", {{{"AG", Table::hook180}}}},
    Hookrow{"T46 T52 T50", {{{"A", Table::hook180}}}},
    Hookrow{"B17", {{{"AJ", Table::hook180}, {"K", Table::jdim}}}},
    Hookrow{"H16", {{{"A", Table::hook180}, {"G", Table::hook90}, {"J", Table::jdim}}}},
    Hookrow{"H15", {{{"A", Table::hook90}, {"G", Table::hook180}, {"J", Table::jdim}}}},
    Hookrow{"T57 T56", {{{"AG", Table::tie135}, {"J", Table::jdim}}}},
    Hookrow{"T9B", {{{"A", Table::tie135}, {"G", Table::hook180}, {"J", Table::jdim}}}},
    Hookrow{"T67 T66", {{{"AG", Table::tie90}, {"J", Table::jdim}}}},
    Hookrow{"T58", {{{"A", Table::hook180}, {"J", Table::jdim}}}},
    Hookrow{"H14", {{{"A", Table::hook90}}}},
    Hookrow{"T7F 9G 9H T63", {{{"AG", Table::tie90}}}},
    Hookrow{"T7E", {{{"AG", Table::tie135}}}},
    Hookrow{"T51", {{{"A", Table::hook180}}}},
    Hookrow{"T47", {{{"A", Table::hook180}, {"G", Table::tie90}}}},
    Hookrow{"S7A S7B", {{{"A", Table::hook180}, {"G", Table::tie90}, {"J", Table::jdim}}}},
    Hookrow{"9B 9E 9L 10A", {{{"AG", Table::hook90}}}},
    Hookrow{"9M", {{{"DE", Table::hook90}}}},
    Hookrow{"S9H", {}},
    Hookrow{"B11 B16", {{{"AH", Table::tie135}}}},
    Hookrow{"B12", {{{"A", Table::tie135}, {"K", Table::tie90}}}},
    Hookrow{"B2A", {{{"AO", Table::tie90}}}},
    Hookrow{"B1 B2 B3", {{{"AJ", Table::tie135}}}},
    Hookrow{"B4 B5 B13 B19", {{{"AG", Table::tie135}}}},
    Hookrow{"B5A", {{{"AG", Table::tie90}}}},
    Hookrow{"B6", {{{"AJ", Table::tie90}}}},
    Hookrow{"B7 B8 B9 B10", {{{"A", Table::tie135}}}},
};

using app::isoneof;

bool oneof(double n, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Dimension k of a row's letters.
bool hasslot(std::string_view letters, int32_t k) {
    for (char c : letters)
        if (dimletterindex(std::string(1, c)) == k) return true;
    return false;
}

// Picks the table for slot k. The custom shapes and special codes are looked up by the code as
// given, the rows and families further down by its upper-case form.
Table hooktable(int32_t k, const std::string& trimmed) {
    // Slots do not follow the alphabet throughout: J is 8 and H is 10.
    constexpr int32_t A = 1, E = 5, G = 7, J = 8, H = 10;
    using T = Table;
    const std::string t = app::uppercase(trimmed);
    const int32_t custom = findbendcode(trimmed);

    if (custom != 0) {
        const auto& record = app::state().datafiles.shapemaster[custom];
        for (int i = 1; i <= 2; ++i) {
            // A key is a dimension letter followed by an angle: "G135" gives slot 7 the tie135
            // table. An angle other than 90, 135 or 180 gives none at once. When neither key names
            // slot k, the tests below go on.
            const std::string key = record.lengthkeys[i].text();
            if (key.empty() || dimletterindex(key.substr(0, 1)) != k) continue;
            const double angle = app::val(key.substr(1));
            if (angle == 90) return (t[0] == 'S' || t[0] == 'T') ? T::tie90 : T::hook90;
            if (angle == 135) return T::tie135;
            if (angle == 180) return T::hook180;
            return T::none;
        }
    }
    // A special code never reaches the families below, where a code such as TR2 would be read as a
    // T type.
    if (isspecialcode(trimmed)) {
        if (k == A && isoneof(trimmed, {"G", "GT", "GP", "N", "111"})) return T::hook180;
        if (k == A && isoneof(trimmed, {"TR2", "RLY", "112"})) return T::hook90;
        return T::none;
    }
    // Stands before the general H and J rules so that these types get nothing for those dimensions
    // either.
    if (isoneof(trimmed, {"46B", "46C", "T53"})) return T::none;
    for (const Hookrow& row : hookrows) {
        if (!namedin(row.codes, t)) continue;
        for (const auto& [letters, table] : row.dims)
            if (hasslot(letters, k)) return table;
        return T::none;
    }
    // From here on H and J are settled for types without a row of their own; the family rules
    // below never see them.
    if (k == H) return T::hdim;
    if (k == J) return isoneof(t, {"7C", "7D", "35B"}) ? T::none : T::jdim;
    // A custom shape whose keys do not name this slot stops here, so that the first letter or
    // number of its code is not taken for a built-in family.
    if (custom != 0) return T::none;

    if (t == "3E") return k == A ? T::hook90 : T::none;
    if (isoneof(t, {"3C", "3F", "3D", "37A"})) return (k == A || k == G) ? T::tie90 : T::none;
    if (t == "37B") return (k == A || k == G) ? T::tie135 : T::none;
    if (t == "37C") return k == A ? T::tie90 : k == G ? T::tie135 : T::none;

    // The number after the first letter: 12 for S12, 9 for S9D. Types that do not start with S or
    // T use the leading number of the whole code instead, further down.
    const double m = t.empty() ? 0 : leadingnumber(t.substr(1));
    // Apart from S2D and S9R, k is not looked at in this family, so each remaining slot gets the
    // same table.
    if (!t.empty() && t[0] == 'S') {
        if (isoneof(t, {"S9M", "S9P", "S9Q"})) return T::tie90;
        if (t == "S2D") return k == A ? T::tie90 : k == E ? T::tie135 : T::none;
        if (t == "S9R") return k == A ? T::tie90 : k == G ? T::hook180 : T::none;
        if (isoneof(t, {"S9D", "S9K", "S9E", "S9F", "S9J"})) return T::tie90;
        if (isoneof(t, {"S9B", "S9L", "S9S"})) return T::tie135;
        // The number 9 is in this list, so the S9 types with another table have to be named above
        // it. S9D would otherwise get hook180.
        if (t == "S9G" || oneof(m, {7, 8, 9, 13})) return T::hook180;
        if (oneof(m, {4, 5, 6, 12})) return T::tie90;
        return T::tie135;
    }
    if (!t.empty() && t[0] == 'T') {
        if (t == "T90") return k == A ? T::tie135 : T::none;
        if (isoneof(t, {"T34", "T36", "T60"})) return (k == A || k == G) ? T::tie90 : T::none;
        if (isoneof(t, {"T35", "T54", "T55", "T59"})) return (k == A || k == G) ? T::tie135 : T::none;
        // Must come before the number list below, which also holds 5: T5 takes hook180 for A and
        // tie90 for G.
        if (k == A && m == 5) return T::hook180;
        if (t == "T37") return T::hook180;
        if (t == "T3G" && k == A) return T::tie90;
        if (t == "T3H") return (k == A || k == G) ? T::hook180 : T::none;
        if (k == A && isoneof(t, {"T23", "T24"})) return T::hook180;
        if (k == A && t == "T25") return T::tie90;
        // The numbers 6 and 8 count for A only and 9 for G only: T6 gets tie90 for A and tie135
        // for G. T9A gets tie135 for A and hook180 for G.
        if (oneof(m, {2, 4, 5, 7, 10, 11, 12, 18}) || (k == A && oneof(m, {6, 8})) || (k == G && m == 9))
            return t == "T9A" ? T::hook180 : T::tie90;
        return T::tie135;
    }
    const double n = leadingnumber(t);
    if (n == 41) return T::tie135;
    if (isoneof(t, {"1A", "1B"}) && k == G) return T::hook90;
    if (oneof(n, {2, 4, 6, 8, 16, 23, 27, 35})) return T::hook90;
    // A code that no test above knows ends here with the hook180 table, not with none.
    return T::hook180;
}

}  // namespace

bool isspecialcode(const std::string& code) {
    return specialcodes().contains(app::trimmedview(code));
}

// The answer is in quarter inches or millimetres, as the job's length unit says, and 0 when there
// is no standard length. The largest table value, 1050, fits the int16_t easily.
int16_t standardlength(int32_t slot, const std::string& code, int32_t size, bool alternate) {
    const auto& core = app::state().core;
    // The hard-metric values need both a hard-metric size and setting 359; otherwise the imperial
    // cells serve.
    const bool hard = app::ishardmetricsize(size, core.sizehardmetric) && app::state().settings.opt359;
    // The cells are indexed by imperial size, so a metric size has to be converted before the
    // lookup. A size treated as hard metric keeps its number, which hardsizes lists.
    if (!hard && !core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
    const std::string trimmed = app::trimnulls(code);
    const Table table = hooktable(slot, trimmed);

    // Metric jobs may take the imperial hooks converted (settings line 277).
    if (!hard && !core.lengthimperial && app::state().settings.opt277) {
        // Asks for quarter inches although the job is metric, then converts: hook180 for #5 is 28
        // quarter inches, or 177.8 mm, and gives 178 where the millimetre column says 175.
        const int32_t quarters = Lookup{size, false, true, alternate}(table);
        return static_cast<int16_t>(app::roundhalfeven(quarters * 25.4 / 4));
    }
    return static_cast<int16_t>(Lookup{size, hard, core.lengthimperial, alternate}(table));
}

}  // namespace bending
