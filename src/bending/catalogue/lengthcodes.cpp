#include "bending/catalogue/lengthcodes.h"
#include "bending/catalogue/codelists.h"

#include <array>
#include <span>
#include <string_view>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/pinsizes.h"
#include "bending/weights/standardlengths.h"

namespace bending {

namespace {

// An allowance by size range: sizes first to last take value.
struct Band {
    int32_t first, last;
    double value;
};
using Schedule = std::span<const Band>;

// The range 0 to -1 holds no size, so this schedule gives 0 throughout.
constexpr Band none[] = {{0, -1, 0.0}};
constexpr Band cut[] = {{4, 5, -1.0}, {6, 8, -1.5}, {9, 11, -2.0}};
constexpr Band add[] = {{4, 5, 1.0}, {6, 11, 2.0}};
constexpr Band add2[] = {{4, 7, 1.0}, {8, 9, 1.5}, {10, 11, 2.0}};
constexpr Band twice[] = {{4, 5, 2.0}, {6, 11, 4.0}};
constexpr Band twice2[] = {{4, 7, 2.0}, {8, 9, 3.0}, {10, 11, 4.0}};
constexpr Band plate[] = {{5, 6, 2.5}, {7, 7, 3.5}, {8, 9, 4.0}, {10, 11, 4.5}};
// Double the plate values, band by band: size 7 takes 7.0 against 3.5.
constexpr Band plate2x[] = {{5, 6, 5.0}, {7, 7, 7.0}, {8, 9, 8.0}, {10, 11, 9.0}};

struct Coderow {
    std::string_view codes;  // blank-separated
    Schedule usual;          // settings line 269 not 2
    Schedule second;         // settings line 269 at 2
    std::string_view walked; // the type whose bends are walked
};

// Ordered table; a code appears once.
const Coderow coderows[] = {
    {"C", cut, none, ""},
    {"E", cut, none, "17"},
    {"N", cut, none, "1"},
    {"CB", none, none, ""},
    {"A", add, add2, "2"},
    {"D G", add, add2, ""},
    {"RR RL RLX RLY", add, add2, "16"},
    {"DB", none, add2, ""},
    {"U", twice, twice2, ""},
    {"M", twice, twice2, "2"},
    {"RT", add, none, "16"},
    {"TR1 TR2", add, none, "33"},
    {"DTT DPB DAB DTB NC NCB NLT DT GT", none, none, ""},
    {"DP GP", plate, plate, ""},
    {"AP", plate, plate, "2"},
    {"UP", plate2x, plate2x, ""},
    {"P", add, add, "16"},
    {"W", add, add, "36"},
    {"DA DTF", add, add, ""},
    {"AA MT DTH", add, add, "2"},
    {"UA", twice, twice, ""},
    {"DTS", add, add, "S19"},
};


double allowanceof(Schedule schedule, int32_t size) {
    for (const Band& band : schedule)
        if (size >= band.first && size <= band.last) return band.value;
    // A size outside the bands, such as 3 or 14, gets no allowance.
    return 0.0;
}

}  // namespace

bool isbendlesscode(const std::string& type) {
    return namedin("555 LK9 LKX LKY LKZ 111 112", type);
}

Specialcode specialcodestep(const std::string& type, int32_t size, const Dimvalues& dims) {
    Specialcode result;
    result.type = type;
    if (!isspecialcode(type)) return result;
    result.special = true;
    const std::string code = app::trimnulls(type);
    if (code == "555") {
        // A third dimension slot above zero doubles the allowance: size 5 goes from -1.73 to
        // -3.46.
        result.allowance = sizeallowance(size, dims[2] > 0);
        return result;
    }
    if (code == "111" || code == "112") {
        result.allowance = sizeallowance(size, false);
        return result;
    }
    // Only the LK codes get this far, with allowance 0 and their type unchanged.
    if (isbendlesscode(code)) return result;
    const bool secondcolumn = app::state().settings.opt269 == 2;
    for (const Coderow& row : coderows) {
        if (!namedin(row.codes, code)) continue;
        // For "A" at size 7 the usual column gives 2.0 and the second 1.0; the walked type is "2"
        // either way.
        result.allowance = allowanceof(secondcolumn ? row.second : row.usual, size);
        result.type = std::string(row.walked);
        return result;
    }
    // A special code found in no row keeps its own text as type, with allowance 0.
    return result;
}

}  // namespace bending
