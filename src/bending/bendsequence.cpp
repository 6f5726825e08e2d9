// The bending-sequence builder: the start of a call, the chain of rules,
// the assembly of the records, the trimming of zero-length end legs and the
// fallback on the bend geometry string.
//
// The builder never fails to its caller: a step that faults is skipped and
// the next one runs. Unlike the records the faulting steps of the past
// could leave (a leg without its letter, a bend without its flag), every
// record here keeps its 11 characters: a missing length is "00000", a
// missing angle "000", a missing flag "0".
#include "bending/bendsequence.h"

#include "app/numbers.h"
#include "app/numerictexts.h"
#include "app/text.h"
#include "bending/bendtypes.h"
#include "bending/dimletters.h"
#include "bending/sequencerules.h"
#include "geometry/geometrystrings.h"

namespace bending {

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The five length digits of a leg.
std::string legdigits(char letter, const geometry::Shapefields& fields) {
    const int16_t field = dimletterfield(std::string(1, letter));
    if (field == 0) return "00000";
    std::string text = app::replacetext(fields.field(field), "FB", "");
    text = app::replacetext(text, "CR", "");
    return app::zeropad5(text);
}

std::string angleforrecord(const Sequencestate& state, std::size_t bend) {
    if (bend >= state.angles.size()) return "000";
    const std::string& angle = state.angles[bend];
    if (angle.size() != 3 || contains(angle, "-")) return "000";
    return angle;
}

std::string flagforrecord(const Sequencestate& state, std::size_t bend) {
    if (bend >= state.flags.size() || state.flags[bend].size() != 1) return "0";
    return state.flags[bend];
}

int32_t lengthdigitsvalue(const std::string& digits) { return app::clng(app::val(digits)); }

void putbackfields(Sequencestate& state) {
    for (auto kept = state.keptfields.rbegin(); kept != state.keptfields.rend(); ++kept)
        state.fields.field(kept->first) = kept->second;
    state.keptfields.clear();
}

}  // namespace

std::string assemblebendsequence(const Sequencestate& state) {
    std::string sequence;
    const std::size_t legs = state.legs.size();
    for (std::size_t i = 1; i <= legs; ++i) {
        sequence += state.legs[i - 1];
        sequence += legdigits(state.legs[i - 1], state.fields);
        if (i < legs) sequence += angleforrecord(state, i) + flagforrecord(state, i) + "@";
    }
    sequence += "0000@";
    sequence += "<" + app::geometrycheckfield(sequence);
    return trimzerolengthendlegs(sequence);
}

std::string trimzerolengthendlegs(const std::string& sequence) {
    if (sequence.size() < 5) return sequence;
    const std::string tail = sequence.substr(sequence.size() - 5);
    std::string body = sequence.substr(0, sequence.size() - 5);

    while (!body.empty()) {
        if (lengthdigitsvalue(body.substr(1, 5)) != 0) break;
        body.erase(0, std::min<std::size_t>(11, body.size()));
    }
    while (!body.empty()) {
        // The length digits of the last record start 9 characters before
        // the body's last character.
        if (body.size() < 10) return sequence;
        const std::string digits = body.substr(body.size() - 10, 5);
        if (contains(digits, "@")) return sequence;
        if (lengthdigitsvalue(digits) != 0) break;
        body.erase(body.size() - std::min<std::size_t>(11, body.size()));
    }
    if (body.size() >= 6) body.replace(body.size() - 5, 4, "0000");
    return body + tail;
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

std::string buildbendsequence(geometry::Shapefields& fields, double& lengthvalue, int32_t size,
                              int16_t geometryflag, geometry::Dimtextform form,
                              const Sequenceoptions& options) {
    lengthvalue = 0;
    bool anydimension = false;
    for (int f = geometry::Shapefields::firstdimensionfield; f <= geometry::Shapefields::lastdimensionfield; ++f) {
        if (!app::isblank(fields.field(f))) {
            anydimension = true;
            break;
        }
    }
    if (!anydimension) return std::string();

    Sequencestate state(app::ltrimnulls(app::rtrimnulls(fields.field(geometry::Shapefields::typefield))), fields,
                        form);
    state.options = options;

    if (const int32_t custom = findbendcode(state.code); custom != 0) {
        if (!customshapesequence(custom, state, size, lengthvalue)) return std::string();
        return assemblebendsequence(state);
    }

    if (const SequenceRule* rule = findsequencerule(state.code)) {
        Ruleend end = Ruleend::assemble;
        try {
            end = applysequencerule(*rule, state);
        } catch (const platform::Error&) {
            // A faulting step of the rule's function is skipped like any other.
        }
        std::string sequence;
        if (end == Ruleend::assemble) sequence = assemblebendsequence(state);
        putbackfields(state);
        return sequence;
    }

    if (geometryflag == 0) return std::string();
    try {
        double unused = 0;
        const std::string geometrystring = geometry::bargeometrystring(fields, unused, geometryflag);
        if (!app::isblank(geometrystring)) return dropzeroangleentries(geometrystring);
    } catch (const platform::Error&) {
    }
    return std::string();
}

}  // namespace bending
