#include "bending/catalogue/bendcount.h"
#include "bending/catalogue/codelists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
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
#include "bending/catalogue/bendangles.h"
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

// The dimension fields cutlengthshapefields writes, as the rules read
// them. A length of 1 to 4799 quarter inches shows digits that are not all
// 0 and reads back as itself; 0 (also a metric length that rounds to no
// quarter) shows blanks. Any other length is written out to be read.
Dimreading dimreading(const Dimvalues& dims) {
    // The letter of each slot.
    static const auto letters = [] {
        std::array<char, 13> l{};
        for (int slot = 1; slot <= 12; ++slot) l[static_cast<std::size_t>(slot)] = dimletter(slot)[0];
        return l;
    }();
    Dimreading reading;
    const bool imperial = app::state().core.lengthimperial;
    for (std::size_t slot = 1; slot <= 12; ++slot) {
        const int32_t length = dims[slot];
        if (length == 0) continue;
        if (imperial && length > 0 && length < 4800) {
            reading.set(letters[slot], length, {false, false});
            reading.anydimension = true;
            continue;
        }
        std::optional<int32_t> quarters;
        if (imperial) {
            quarters = length;
        } else {
            try {
                quarters = app::toquarters(length);
            } catch (const platform::Error&) {
                // its text tells
            }
        }
        if (quarters == 0) continue;
        if (quarters && *quarters > 0 && *quarters < 4800) {
            reading.set(letters[slot], *quarters, {false, false});
            reading.anydimension = true;
            continue;
        }
        std::string text;
        slotshapetext(length, imperial, text);
        reading.set(letters[slot], feetinchestextvalue(text), leglengthoftext(text));
        if (!app::isblank(text)) reading.anydimension = true;
    }
    return reading;
}

Sequenceoptions sequenceoptions() {
    const auto& s = app::state().settings;
    Sequenceoptions options;
    options.opt289 = s.opt289;
    options.opt462 = s.opt462;
    options.variantcode = s.variantcode;
    return options;
}

constexpr std::string_view heavycodes = "T9B T58 36B T62";
constexpr std::string_view lightcodes = "1A 1B 2A 2B 2D 2E 10A 10B 10C 11 13 13A 13B 13C";

// What the count and the class read of a type code: facts of the constant
// tables alone, so that one profile a code serves every line.
struct Typeprofile {
    std::string_view codes;  // the one code an indexed profile is found by
    const Fixedcount* fixedcount = nullptr;
    bool givencount = false;  // S12, S16, 25, 26...: counted by their given dimensions
    bool givenAG = false;     // S12 and S16 count A and G; the others B to E
    bool galloping = false;
    std::string sequencecode;                 // the code the sequence builder reads from field 14
    const SequenceRule* valuerule = nullptr;  // its rule, when that reads values only
    // Bend class: 1 whatever the bends, 2 whatever the bends, and 9, 10, 37
    // or 9A (no class 2 for small bars).
    bool heavy = false;
    bool light = false;
    bool ninelike = false;
};

Typeprofile profileof(const std::string& type) {
    static const Codeset heavy(heavycodes);
    static const Codeset light(lightcodes);
    const std::string_view code = type;  // compared length first
    Typeprofile p;
    p.fixedcount = fixedcountof(type);
    p.givenAG = code == "S12" || code == "S16";
    p.givencount = p.givenAG || code == "25" || code.starts_with("26");
    p.galloping = isgallopingfamily(type);
    std::string typetext;
    typefieldtext(type, typetext);
    p.sequencecode = trimmedtypecode(typetext);
    const SequenceRule* rule = findsequencerule(p.sequencecode);
    if (rule != nullptr && rule->readsvaluesonly()) p.valuerule = rule;
    p.heavy = heavy.contains(type);
    const char first = type.empty() ? '\0' : type[0];
    p.light = first == 'L' || first == 'S' || first == 'T' || is3or25or26or37family(type) || code == "25" ||
              code.starts_with("26") || light.contains(type);
    p.ninelike = code == "9" || code == "10" || is37or9A(type);
    return p;
}

// The profile of a type: found for the codes the tables name, worked out
// afresh (into scratch) for any other text.
const Typeprofile& typeprofile(const std::string& type, Typeprofile& scratch) {
    struct Index {
        std::vector<Typeprofile> profiles;
        Codeindex<Typeprofile> bycode;
    };
    static const Index index = [] {
        Index built;
        std::vector<std::string_view> codes;
        const auto take = [&](std::string_view list) {
            eachcode(list, [&](std::string_view one) {
                codes.push_back(one);
                return false;
            });
        };
        for (std::span<const SequenceRule> group : sequencerulegroups())
            for (const SequenceRule& rule : group) take(rule.codes);
        for (const Fixedcount& row : fixedcounts) take(row.codes);
        take(heavycodes);
        take(lightcodes);
        take("S12 S16 25 SPR 9FX 10");
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        for (std::string_view code : codes) {
            built.profiles.push_back(profileof(std::string(code)));
            built.profiles.back().codes = code;  // a view of the constant tables
        }
        built.bycode.add(built.profiles);
        return built;
    }();
    if (const Typeprofile* found = index.bycode.find(type)) return *found;
    scratch = profileof(type);
    return scratch;
}

// The class of a type of that profile at the size with that many bends.
int16_t classof(const Typeprofile& profile, int16_t size, int32_t bends) {
    if (profile.heavy) return 1;
    if (profile.light) return 2;
    if (bends > 6) return 2;
    if (!app::state().datafiles.altsizeset && size < 4 && app::state().settings.opt127 && !profile.ninelike)
        return 2;
    return 1;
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
    Typeprofile scratch;
    const Typeprofile& profile = typeprofile(type, scratch);
    Bendcount count;
    int64_t bends = 0;
    if (const Fixedcount* row = profile.fixedcount) {
        count.fixedcount = true;
        bends = row->bends;
        for (char letter : row->dropped)
            if (dims[dimletterindex(std::string(1, letter))] == 0) --bends;
    } else if (profile.givencount && findbendcode(type) == 0) {
        bends = profile.givenAG ? given(dims, {A, G}) : given(dims, {B, C, D, E});
    } else if (profile.galloping) {
        // No fixed-count nor S12/S16/25/26 type is of these families.
        count.galloping = true;
        gallopingcount(type, dims, count);
        if (!count.fits) return count;
        bends = count.bends;
        if (ispartiallastcrank(type, dims)) --bends;
    } else if (profile.valuerule != nullptr && findbendcode(profile.sequencecode) == 0) {
        // A rule of letter values and angles alone reads the dimensions
        // without their texts, with the angles the sequence would hold.
        try {
            count.angles = readingbendangles(*profile.valuerule, dimreading(dims), sequenceoptions());
        } catch (const platform::Error&) {
            count.angles.clear();
        }
        bends = static_cast<int64_t>(count.angles.size());
    } else {
        // One array serves every line: refilled, not rebuilt.
        thread_local geometry::Shapefields fields;
        cutlengthshapefields(type, dims, fields);
        // The angles alone: the sequence's text is never needed here.
        try {
            count.angles =
                buildbendangles(fields, count.extra, size, geometry::Dimtextform::feetinches, sequenceoptions());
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
    count.bendclass = classof(profile, size, count.bends);
    return count;
}

int16_t bendclass(const std::string& type, int16_t size, int32_t bends) {
    Typeprofile scratch;
    return classof(typeprofile(type, scratch), size, bends);
}

}  // namespace bending
