// The bending-sequence builder: the start of a call, the chain of rules,
// the assembly of the records, the trimming of zero-length end legs and the
// fallback on the bend geometry string.
//
// The builder never fails to its caller: a step that faults is skipped and
// the next one runs. Unlike the records the faulting steps of the past
// could leave (a leg without its letter, a bend without its flag), every
// record here keeps its 11 characters: a missing length is "00000", a
// missing angle "000", a missing flag "0".
#include "bending/sequences/bendsequence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <string_view>
#include <utility>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/language/text.h"
#include "bending/catalogue/bendangles.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/sequencerules.h"
#include "geometry/geometrystrings.h"

namespace bending {

namespace {

// The shape field of every character as a leg letter (dimletterfield),
// looked up without building a text for each leg.
int16_t legfield(char letter) {
    static const auto fields = [] {
        std::array<int16_t, 256> f{};
        for (int c = 0; c < 256; ++c) f[static_cast<std::size_t>(c)] = dimletterfield(std::string(1, static_cast<char>(c)));
        return f;
    }();
    return fields[static_cast<unsigned char>(letter)];
}

// Writes the five length digits of a leg whose length field holds text.
char* writelegtextdigits(char* out, const std::string& text) {
    // Most texts hold no mark (no F, no C) and no point: their characters
    // 3 to 7 are copied with blanks as zeros, as zeropad5 writes them.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == 'F' || c == 'C' || c == '.'; })) {
        for (std::size_t i = 2; i < 7; ++i) *out++ = i < text.size() && text[i] != ' ' ? text[i] : '0';
        return out;
    }
    const std::string digits = app::zeropad5(app::replacetext(app::replacetext(text, "FB", ""), "CR", ""));
    return std::copy_n(digits.data(), 5, out);
}

// Writes the five length digits of a leg.
char* writelegdigits(char* out, char letter, const geometry::Shapefields& fields) {
    const int16_t field = legfield(letter);
    if (field == 0) return std::copy_n("00000", 5, out);
    return writelegtextdigits(out, fields.field(field));
}

char* writeangle(char* out, const Sequencestate& state, std::size_t bend) {
    if (bend < state.angles.size()) {
        const std::string& angle = state.angles[bend];
        if (angle.size() == 3 && angle[0] != '-' && angle[1] != '-' && angle[2] != '-') {
            out[0] = angle[0];
            out[1] = angle[1];
            out[2] = angle[2];
            return out + 3;
        }
    }
    return std::copy_n("000", 3, out);
}

char flagof(const Sequencestate& state, std::size_t bend) {
    if (bend >= state.flags.size() || state.flags[bend].size() != 1) return '0';
    return state.flags[bend][0];
}

// True when a record's length digits read 0. Five plain digits are read
// here; anything else goes through the number reading as it always did.
bool zerolengthdigits(std::string_view digits) {
    if (digits.size() == 5 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return digits == "00000";
    return app::clng(app::val(std::string(digits))) == 0;
}

// The flag and angle lists of the last call, lent to the next so that its
// redim reuses their room instead of allocating.
thread_local std::vector<std::string> spareflags, spareangles;

struct Lentlists {
    Sequencestate& state;
    explicit Lentlists(Sequencestate& s) : state(s) { swap(); }
    ~Lentlists() { swap(); }
    void swap() {
        state.flags.swap(spareflags);
        state.angles.swap(spareangles);
    }
};

void putbackfields(Sequencestate& state) {
    for (auto kept = state.keptfields.rbegin(); kept != state.keptfields.rend(); ++kept)
        state.fields.field(kept->first) = kept->second;
    state.keptfields.clear();
}

}  // namespace

std::string assemblebendsequence(const Sequencestate& state) {
    const std::size_t legs = state.legs.size();
    // 11 characters a leg (the last one's angle, flag and @ are the end
    // mark's "0000@"), or just the end mark.
    std::string sequence;
    sequence.reserve(11 * legs + 10);
    sequence.resize(legs == 0 ? 5 : 11 * legs);
    char* out = sequence.data();
    for (std::size_t i = 1; i <= legs; ++i) {
        *out++ = state.legs[i - 1];
        out = writelegdigits(out, state.legs[i - 1], state.fields);
        if (i < legs) {
            out = writeangle(out, state, i);
            *out++ = flagof(state, i);
            *out++ = '@';
        }
    }
    std::copy_n("0000@", 5, out);
    const std::string check = app::geometrycheckfield(sequence);
    sequence += '<';
    sequence += check;
    return trimzerolengthendlegs(std::move(sequence));
}

std::string trimzerolengthendlegs(std::string sequence, bool keeptrailing) {
    if (sequence.size() < 5) return sequence;
    // The body is sequence[first, last); the last 5 characters are its tail.
    const std::string_view text = sequence;
    std::size_t first = 0;
    std::size_t last = sequence.size() - 5;

    while (first < last) {
        if (!zerolengthdigits(text.substr(first + 1, std::min<std::size_t>(5, last - first - 1)))) break;
        first += std::min<std::size_t>(11, last - first);
    }
    while (!keeptrailing && first < last) {
        // The length digits of the last record start 9 characters before
        // the body's last character.
        if (last - first < 10) return sequence;
        const std::string_view digits = text.substr(last - 10, 5);
        if (digits.find('@') != std::string_view::npos) return sequence;
        if (!zerolengthdigits(digits)) break;
        last -= std::min<std::size_t>(11, last - first);
    }
    // The new last record's angle and flag, over characters of its own; a
    // leg drawn as an arc ("*") keeps its bend.
    const std::size_t lastletter = last - first >= 11 ? last - 11 : first;
    if (last - first >= 6 && sequence[lastletter] != '*') std::copy_n("0000", 4, sequence.begin() + static_cast<std::ptrdiff_t>(last - 5));
    // Most sequences lose no record: nothing to erase.
    if (last < sequence.size() - 5) sequence.erase(last, sequence.size() - 5 - last);
    if (first > 0) sequence.erase(0, first);
    return sequence;
}

std::string dropzeroangleentries(const std::string& text) {
    if (text.size() < 16) return text;
    const std::size_t records = (text.size() - 5) / 11;
    std::string kept;
    for (std::size_t i = 0; i < records; ++i) {
        const std::string record = text.substr(i * 11, 11);
        if (i + 1 < records && app::sametext(record.substr(6, 3), "000")) continue;
        kept += record;
    }
    return kept + text.substr(records * 11);
}

// The type code as ltrimnulls(rtrimnulls(text)) gives it, with one text
// built instead of two.
std::string trimmedtypecode(std::string_view text) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == '\0') text.remove_prefix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

double angletextvalue(std::string_view text) {
    if (text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
    return app::val(std::string(text));
}

namespace {

// The builder up to its records: a custom shape's formulas or the first
// rule that takes the code fill the state, and `finish` makes the result
// of it; `empty` when there is nothing to assemble. nullopt when neither
// describes the code.
template <class Result, class Finish>
std::optional<Result> buildfromstate(geometry::Shapefields& fields, double& lengthvalue, int32_t size,
                                     geometry::Dimtextform form, const Sequenceoptions& options,
                                     const Result& empty, Finish&& finish) {
    lengthvalue = 0;
    bool anydimension = false;
    for (int f = geometry::Shapefields::firstdimensionfield; f <= geometry::Shapefields::lastdimensionfield; ++f) {
        if (!app::isblank(fields.field(f))) {
            anydimension = true;
            break;
        }
    }
    if (!anydimension) return empty;

    Sequencestate state(trimmedtypecode(fields.field(geometry::Shapefields::typefield)), fields, form);
    state.options = options;
    const Lentlists lent(state);

    if (const int32_t custom = findbendcode(state.code); custom != 0) {
        if (!customshapesequence(custom, state, size, lengthvalue)) return empty;
        return finish(state);
    }

    if (const SequenceRule* rule = findsequencerule(state.code)) {
        Sequenceend end = Sequenceend::assemble;
        try {
            end = applysequencerule(*rule, state);
        } catch (const platform::Error&) {
            // A faulting step of the rule's function is skipped like any other.
        }
        std::optional<Result> result = empty;
        if (end == Sequenceend::assemble) result = finish(state);
        putbackfields(state);
        return result;
    }
    return std::nullopt;
}

// The angles of the records the assembly keeps of `legs` legs, first to
// last: its trimming of zero-length end legs, told by lengthof(leg) as it
// reads the leg's length digits, and the angle of each kept record but the
// last (angleof(bend), bend counted from 1).
template <class Lengthof, class Angleof>
std::vector<int32_t> keptbendangles(std::size_t legs, Lengthof&& lengthof, Angleof&& angleof) {
    std::vector<int32_t> angles;
    std::size_t first = 0;
    while (first < legs && lengthof(first).zero) ++first;
    std::size_t end = legs;
    while (first < end) {
        const Leglength last = lengthof(end - 1);
        if (last.outofstep) {
            // Records out of step: the assembly keeps them all.
            first = 0;
            end = legs;
            break;
        }
        if (!last.zero) break;
        --end;
    }
    if (end - first < 2) return angles;
    angles.reserve(end - first - 1);
    for (std::size_t leg = first; leg + 1 < end; ++leg) angles.push_back(angleof(leg + 1));
    return angles;
}

// An angle text read as the bend deduction reads a record's, after the
// assembly's check that it is three characters without a sign.
int32_t anglereading(std::string_view angle) {
    if (angle.size() != 3 || angle[0] == '-' || angle[1] == '-' || angle[2] == '-') return 0;
    const double value = angletextvalue(angle);
    return std::isfinite(value) ? static_cast<int32_t>(app::roundhalfeven(value)) : 0;
}

// The angle a bend's record holds, read as the bend deduction reads it.
int32_t recordangle(const Sequencestate& state, std::size_t bend) {
    char text[3];
    writeangle(text, state, bend);
    return anglereading(std::string_view(text, 3));
}

}  // namespace

Leglength leglengthoftext(const std::string& text) {
    char digits[5];
    writelegtextdigits(digits, text);
    const std::string_view view(digits, 5);
    return {zerolengthdigits(view), std::find(view.begin(), view.end(), '@') != view.end()};
}

std::vector<int32_t> assembledbendangles(const Sequencestate& state) {
    static const std::string nofield;
    return keptbendangles(
        state.legs.size(),
        [&](std::size_t leg) {
            const int16_t field = legfield(state.legs[leg]);
            return leglengthoftext(field == 0 ? nofield : state.fields.field(field));
        },
        [&](std::size_t bend) { return recordangle(state, bend); });
}

std::vector<int32_t> readingbendangles(const SequenceRule& rule, const Dimreading& reading,
                                      const Sequenceoptions& options) {
    // As buildfromstate with a rule: nothing without a dimension, and a
    // faulting function still assembles what it left.
    if (!reading.anydimension) return {};
    Anglestate state(reading);
    state.options = options;
    Sequenceend end = Sequenceend::assemble;
    try {
        end = applysequencerule(rule, state);
    } catch (const platform::Error&) {
    }
    if (end == Sequenceend::empty) return {};
    return keptbendangles(
        state.legs.size(), [&](std::size_t leg) { return reading.leg(state.legs[leg]); },
        [&](std::size_t bend) {
            const Angletext& angle = state.angles[bend];
            return angle.plain() ? angle.digits() : anglereading(angle.text());
        });
}

std::vector<int32_t> buildbendangles(geometry::Shapefields& fields, double& lengthvalue, int32_t size,
                                     geometry::Dimtextform form, const Sequenceoptions& options) {
    std::optional<std::vector<int32_t>> angles =
        buildfromstate(fields, lengthvalue, size, form, options, std::vector<int32_t>(), assembledbendangles);
    return angles ? std::move(*angles) : std::vector<int32_t>();
}

std::string buildbendsequence(geometry::Shapefields& fields, double& lengthvalue, int32_t size,
                              int16_t geometryflag, geometry::Dimtextform form,
                              const Sequenceoptions& options) {
    if (std::optional<std::string> sequence =
            buildfromstate(fields, lengthvalue, size, form, options, std::string(), assemblebendsequence))
        return std::move(*sequence);

    if (geometryflag == 0) return std::string();
    try {
        double unused = 0;
        const std::string geometrystring = geometry::bargeometrystring(fields, unused, geometryflag, form, geometry::currentgeometryoptions());
        if (!app::isblank(geometrystring)) return dropzeroangleentries(geometrystring);
    } catch (const platform::Error&) {
    }
    return std::string();
}

}  // namespace bending
