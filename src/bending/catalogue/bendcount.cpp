#include "bending/catalogue/bendcount.h"
#include "bending/catalogue/codelists.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/sequences/bendsequence.h"
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/lengths/partialcrank.h"
#include "platform/files/error.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

struct Fixedcount {
    std::string_view codes;  // blank-separated
    int32_t bends;
    std::string_view dropped;  // letters whose absence takes one bend off each
};

const Fixedcount fixedcounts[] = {
    {"T20", 13, ""},
    {"T21 T54", 9, ""},
    {"82", 2, "CE"},
    {"T22", 4, "ABCD"},
    {"T23 T24 T25", 3, "GDC"},
    {"T31", 7, ""},
    {"B1 B3", 12, ""},
    {"B2 B7", 9, ""},
    {"B2A B8", 13, ""},
    {"B4 B5 B6 B11 B16 B19", 7, ""},
    {"B5A B18", 11, ""},
    {"B9", 15, ""},
    {"B10", 17, ""},
    {"B12 B15", 10, ""},
    {"B13", 14, ""},
    {"B14 B17", 6, ""},
};


const Fixedcount* fixedcountof(const std::string& type) {
    static const auto index = indexbycode(fixedcounts);
    return index.find(type);
}

int32_t given(const Dimvalues& dims, std::initializer_list<int> slots) {
    int32_t n = 0;
    for (int slot : slots)
        if (dims[slot] != 0) ++n;
    return n;
}

int32_t clampcount(int64_t n) {
    if (n < 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
}

// A spiral's dimension in whole feet: quarter inches / 48, or millimetres
// / 304.8 in a metric job, so that its count of bends a foot stays bounded.
int64_t wholefeet(int32_t length) {
    const double feet = app::state().core.lengthimperial ? length / 48.0 : length / 304.8;
    return static_cast<int64_t>(app::roundhalfeven(feet));
}

// Galloping bars: whole cranks from the dimensions, or fits false.
void gallopingcount(const std::string& type, const Dimvalues& dims, Bendcount& count) {
    auto v = [&](int slot) { return int64_t{dims[slot]}; };
    const bool three = is3family(type);
    int64_t w;
    if (type == "S4B")
        w = v(O) - v(D) - v(E);
    else if (type == "S4C")
        w = v(O) - v(D);
    else
        w = v(O) - v(B) - v(F) - v(D);
    if (three) w -= 2 * v(K);
    const int64_t j = v(J);
    // A negative crank length makes no bar either.
    if (j <= 0 || w < j || w % j != 0) {
        count.fits = false;
        return;
    }
    const int64_t n = w / j;
    int64_t bends;
    if (three) {
        if (v(H) == 0 || v(K) == 0) {
            count.fits = false;
            return;
        }
        const float a = static_cast<float>(std::atan(static_cast<double>(v(H)) / static_cast<double>(v(K))) *
                                           180.0 / 3.14159);
        if (!(a > 0.0f && a < 90.0f)) {
            count.fits = false;
            return;
        }
        count.angle = static_cast<int32_t>(app::roundhalfeven(a));
        bends = 4 * n + 2 + given(dims, {B, F});
    } else {
        bends = (type == "S4C" ? 4 * n : 4 * n + 3) + given(dims, {A, B, F, G});
    }
    if (bends > std::numeric_limits<int32_t>::max()) {
        count.fits = false;
        return;
    }
    count.bends = static_cast<int32_t>(bends);
}

}  // namespace

bool isfixedcounttype(const std::string& type) { return fixedcountof(type) != nullptr; }

namespace {

// The field of each slot's letter, in slot order.
const std::array<int16_t, 13>& slotfields() {
    static const auto fields = [] {
        std::array<int16_t, 13> f{};
        for (int slot = 1; slot <= 12; ++slot) f[slot] = dimletterfield(dimletter(slot));
        return f;
    }();
    return fields;
}

// The type as field 14 holds it: right-aligned in three characters.
void typefieldtext(const std::string& type, std::string& text) {
    if (type.size() < 3) {
        text.assign(3 - type.size(), ' ');
        text += type;
    } else {
        text.assign(type, type.size() - 3, 3);
    }
}

// A slot's length as the shape text of its quarter inches.
void slotshapetext(int32_t length, bool imperial, std::string& text) {
    if (length == 0) {
        // No length in either unit: the blank text.
        text.assign(7, ' ');
        return;
    }
    try {
        app::lengthtoshapetext(imperial ? length : app::toquarters(length), text);
    } catch (const platform::Error&) {
        // A length beyond the quarter-inch range stays blank.
        text.clear();
    }
}

// The bends of a type whose rule has only fixed angles: a leg's length is
// read from its dimension, and only a length outside the plain shape
// texts' range (below 0 or from 100 feet) is written out to be read.
std::optional<std::vector<int32_t>> fixedanglebends(const std::string& type, const Dimvalues& dims) {
    std::string typetext;
    typefieldtext(type, typetext);
    const std::string code = trimmedtypecode(typetext);
    const Fixedanglerule* rule = fixedanglerule(code);
    if (rule == nullptr || findbendcode(code) != 0) return std::nullopt;

    try {
        const bool imperial = app::state().core.lengthimperial;
        std::string text;
        // A length of 1 to 4799 quarter inches shows digits that are not all
        // 0; 0 shows blanks. Other lengths are read from their text.
        const auto plainlength = [&](int32_t length) {
            if (imperial) return length > 0 && length < 4800;
            try {
                const int32_t quarters = app::toquarters(length);
                return quarters > 0 && quarters < 4800;
            } catch (const platform::Error&) {
                return false;  // its text tells
            }
        };
        const auto lengthof = [&](int slot) -> Leglength {
            if (dims[slot] == 0) return {true, false};
            if (plainlength(dims[slot])) return {false, false};
            slotshapetext(dims[slot], imperial, text);
            return leglengthoftext(text);
        };
        // No sequence when every dimension text is blank.
        bool anydimension = false;
        for (int slot = 1; slot <= 12 && !anydimension; ++slot) {
            if (dims[slot] == 0) continue;
            if (plainlength(dims[slot])) {
                anydimension = true;
            } else {
                slotshapetext(dims[slot], imperial, text);
                anydimension = !app::isblank(text);
            }
        }
        if (!anydimension) return std::vector<int32_t>();

        static const auto fieldslots = [] {
            std::array<int16_t, geometry::Shapefields::lastfield + 1> slots{};
            for (int slot = 1; slot <= 12; ++slot)
                slots[static_cast<std::size_t>(slotfields()[slot])] = static_cast<int16_t>(slot);
            return slots;
        }();
        return fixedrulebendangles(*rule, [&](int16_t field) -> Leglength {
            const int16_t slot =
                field >= 0 && field <= geometry::Shapefields::lastfield ? fieldslots[static_cast<std::size_t>(field)] : 0;
            // A field of no slot is left empty: its digits read 0.
            return slot == 0 ? Leglength{true, false} : lengthof(slot);
        });
    } catch (const platform::Error&) {
        // As a sequence that faults: no bends.
        return std::vector<int32_t>();
    }
}

}  // namespace

void cutlengthshapefields(const std::string& type, const Dimvalues& dims, geometry::Shapefields& fields) {
    fields.clear();  // nothing of an earlier line stays
    typefieldtext(type, fields.field(geometry::Shapefields::typefield));
    const bool imperial = app::state().core.lengthimperial;
    for (int slot = 1; slot <= 12; ++slot) slotshapetext(dims[slot], imperial, fields.field(slotfields()[slot]));
}

Bendcount bendcount(const std::string& type, int16_t size, const Dimvalues& dims) {
    const std::string_view code = type;  // compared length first
    Bendcount count;
    int64_t bends = 0;
    if (const Fixedcount* row = fixedcountof(type)) {
        count.fixedcount = true;
        bends = row->bends;
        for (char letter : row->dropped)
            if (dims[dimletterindex(std::string(1, letter))] == 0) --bends;
    } else if ((code == "S12" || code == "S16" || code == "25" || code.starts_with("26")) && findbendcode(type) == 0) {
        bends = (code == "S12" || code == "S16") ? given(dims, {A, G}) : given(dims, {B, C, D, E});
    } else if (isgallopingfamily(type)) {
        // No fixed-count nor S12/S16/25/26 type is of these families.
        count.galloping = true;
        gallopingcount(type, dims, count);
        if (!count.fits) return count;
        bends = count.bends;
        if (ispartiallastcrank(type, dims)) --bends;
    } else if (std::optional<std::vector<int32_t>> fixed = fixedanglebends(type, dims)) {
        count.angles = std::move(*fixed);
        bends = static_cast<int64_t>(count.angles.size());
    } else {
        // One array serves every line: refilled, not rebuilt.
        thread_local geometry::Shapefields fields;
        cutlengthshapefields(type, dims, fields);
        const auto& s = app::state().settings;
        Sequenceoptions options;
        options.opt289 = s.opt289;
        options.opt462 = s.opt462;
        options.variantcode = s.variantcode;
        // The angles alone: the sequence's text is never needed here.
        try {
            count.angles = buildbendangles(fields, count.extra, size, geometry::Dimtextform::feetinches, options);
        } catch (const platform::Error&) {
            count.angles.clear();
            count.extra = 0;
        }
        // Not a galloping type, so never a partial last crank.
        bends = static_cast<int64_t>(count.angles.size());
    }

    if (code == "SPR")
        bends = wholefeet(dims[A]) + wholefeet(dims[B]) + wholefeet(dims[D]) + wholefeet(dims[F]) + wholefeet(dims[J]);
    else if (code == "9FX")
        bends = 2 * wholefeet(dims[J]);

    count.bends = clampcount(bends);
    return count;
}

int16_t bendclass(const std::string& type, int16_t size, int32_t bends) {
    const std::string_view code = type;  // compared length first
    static const Codeset heavy("T9B T58 36B T62");
    static const Codeset light("1A 1B 2A 2B 2D 2E 10A 10B 10C 11 13 13A 13B 13C");
    if (heavy.contains(type)) return 1;
    const char first = type.empty() ? '\0' : type[0];
    if (first == 'L' || first == 'S' || first == 'T') return 2;
    if (is3or25or26or37family(type)) return 2;
    if (code == "25" || code.starts_with("26") || light.contains(type))
        return 2;
    if (bends > 6) return 2;
    if (!app::state().datafiles.altsizeset && size < 4 && app::state().settings.opt127 &&
        !(code == "9" || code == "10" || is37or9A(type)))
        return 2;
    return 1;
}

}  // namespace bending
