// Which bars get a bend geometry string: the supported bend types, the
// sizes allowed, and the three-dimensional types.
#include <string_view>

#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/catalogue/codelists.h"
#include "bending/weights/standardlengths.h"
#include "geometry/geometrystrings.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

// The pieces join into one string, so each line but the last must end in a blank, or its last code
// would run into the first of the next. Types are uppercased before the lookup, so codes are kept
// here in capitals.
constexpr std::string_view builtincodes =
    "1 1A 1B 2 2A 2B 2D 2E T41 T64 3 4 4A 4B 5 5A 5B 6 6A 6F 6D 6E 7 7A 7B 7C 7D 8 12 12A T48 14 16 17 18 19 "
    "20 21 22 22A 23 23A 24 27 33 33A 33B 34 35 36 39 40 41 42 43 44 45 46 47 48 49 71 72 72A 74 74B 9L S1 "
    "S2 S2A S2B S2C S3 S3B S4 S4D S4E T5B S5 S5A S6 S7 S7A S7B S8 S9 S9A S5B S5C S9N S9D S9K S9L S9F S9J S10 "
    "T1 T1A T1B T2 T4 T4A T5 T6 T7 T7A T7C T7B T7G T7D T7E T7F S9T S9U S27 T8 T9 T9A T10 T11 T12 T13 T14 T17 "
    "T18 T19 T26 T29 35A 35B T27 T30 T88 T87 T91 T89 T92 36A 9 9A 9B 9M 9F 9FX 9E 9G 9H 9C 9D 37 37A 37B 37C "
    "10 11 32 13 13A 13B 13C S31 81 S11 S12 S16 T90 SP1 S33 T3 T15 T3A T3B T3G T3H 3A 15 3B 3C 3F 3D 3E S4A "
    "82 82A 83 84 T22 T23 T24 T31 T32 T20 T21 T54 B1 B2 B2A B3 14X B4 B11 B19 B16 B14 B17 B12 B5 B5A B15 B18 "
    "B6 T33 48A 46B 46C 48B 48C 20A S19 DTS S20 S21 25 26 26A 25B 26B 6B 6C 74A T3C T3D T3M T3N 4C T3E T3F "
    "T3K T3L T3P T3J 75 T28 S9B S9G S9R S9C 12B 12C S9E S9H T34 T55 T35 T36 T59 T60 72B 72C T5A 45A H12 H16 "
    "H13 H14 H15 T25 24A T37 S4B S4C B7 B8 B9 B10 B13 T38 T39 T40 S28 S34 S29 S22 S30 T42 T43 T53 T45 S24 S26 "
    "S25 T44 T46 T52 T50 T47 T51 T63 S23 S32 74C S9M S9P S9S S9Q S2D 74D 74E 10B SPR T57 T56 T67 T66 T9B T58 "
    "36B T61 T62 T93 SP T99";

// Built on the first call and kept for the rest of the run.
const bending::Codeset& builtintypes() {
    static const bending::Codeset codes(builtincodes);
    return codes;
}

const bending::Codeset& threedtypes() {
    static const bending::Codeset codes("25 26 26A 25B 26B 6B 6C 2A 2B 2D 2E 74A SPR");
    return codes;
}

// Index 0 means that no shape has this code. The pointer leads into the application's own table,
// so it must not be kept across a change of that table.
const datafiles::Shapemasterrecord* customshape(const std::string& type) {
    const int32_t index = bending::findbendcode(type);
    if (index == 0) return nullptr;
    return &app::state().datafiles.shapemaster[static_cast<std::size_t>(index)];
}

// Every bend formula of the shape names its bend's direction (flag 1 or
// more); a formula ending "++" goes on in the next one.
bool everybendflagged(const datafiles::Shapemasterrecord& shape) {
    // Counts bends, not filled slots: if slot 1 ends in "++", slots 1 and 2 make one bend and the
    // count goes on at slot 3. Slot 9 has no successor and a bare "++" is too short to join, so
    // both advance by one. A shape without formulas counts 0 and passes.
    int count = 0;
    for (std::size_t k = 1; k <= 9;) {
        const std::string formula = app::trimnulls(shape.formulas[k].raw());
        if (formula.empty()) {
            ++k;
            continue;
        }
        ++count;
        k += k < 9 && formula.size() > 2 && formula.ends_with("++") ? 2 : 1;
    }
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i)
        if (!app::isblank(shape.formulas[i].raw()) && shape.shapenumbers[i] < 1) return false;
    return true;
}

}  // namespace

std::string_view builtinbendtypecodes() { return builtincodes; }

bool bendtypesupported(const std::string& type, const Geometryoptions& options) {
    // A custom shape decides alone: one with an unflagged bend is refused even if its code is also
    // built in.
    if (const datafiles::Shapemasterrecord* shape = customshape(type)) return everybendflagged(*shape);
    const std::string code = app::uppercase(app::trimnulls(type));
    if (builtintypes().contains(code)) return true;
    // A blank type or STR has no built-in entry and passes here only with opt328.
    if ((code.empty() || code == "STR") && options.opt328) return true;
    return bending::isspecialcode(type);
}

bool barsizeallowed(const std::string& sizetext, const Geometryoptions& options) {
    // A blank list sets no limit.
    if (app::isblank(options.opt329)) return true;
    // Stays -1 if the size text cannot be read or converted; the failure is swallowed and the list
    // is still searched.
    int32_t size = -1;
    platform::skipfailure([&] {
        const int16_t number = app::barsizenumber(sizetext);
        size = options.sizemode == 'I' ? number : app::sizeasimperialmode(number, std::string(1, options.sizemode));
    });
    // The first blank entry ends the list, so in "3,4,,6" the 6 is not reached. At most 20 entries
    // are looked at.
    for (int16_t item = 1; item <= 20; ++item) {
        const std::string text = app::csvfield(options.opt329, item);
        if (app::isblank(text)) return false;
        if (app::barsizenumber(text) == size) return true;
    }
    return false;
}

bool bendtype3dtest(const std::string& type, const Geometryoptions& options) {
    // This option switches the test off for custom and built-in types alike.
    if (options.opt439) return false;
    // One flag above 2 is enough. Unlike in bendtypesupported, a custom shape without one still
    // goes on to the code list.
    if (const datafiles::Shapemasterrecord* shape = customshape(type)) {
        for (std::size_t i = 1; i <= 9; ++i)
            if (shape->shapenumbers[i] > 2) return true;
    }
    return threedtypes().contains(app::uppercase(app::trimnulls(type)));
}

}  // namespace geometry
