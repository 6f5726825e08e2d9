// The chain of sequence rules and the reading of a rule row into the
// builder's working state.
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/codelists.h"

#include <cmath>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"

namespace bending {

namespace {

std::string lettertext(Dimletter letter) { return std::string(1, static_cast<char>(letter)); }

void subscriptfault() { throw platform::Error(platform::errSubscript, "Subscript out of range"); }

}  // namespace

void Sequencestate::redim(int count) {
    if (count < 0) count = 0;
    bendcount = static_cast<int16_t>(count);
    // Emptied in place: texts already there keep their room.
    for (std::vector<std::string>* list : {&flags, &angles}) {
        list->resize(static_cast<std::size_t>(count) + 1);
        for (std::string& text : *list) text.clear();
    }
}

void Sequencestate::settemplate(std::string_view template_) {
    legs.assign(template_);
    redim(static_cast<int>(legs.size()) - 1);
}

std::string& Sequencestate::angle(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= angles.size()) subscriptfault();
    return angles[static_cast<std::size_t>(k)];
}

std::string& Sequencestate::flag(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= flags.size()) subscriptfault();
    return flags[static_cast<std::size_t>(k)];
}

double Sequencestate::anglevalue(int k) { return angletextvalue(angle(k)); }

int32_t Sequencestate::v(Dimletter letter) const { return bendtableentryvalue(lettertext(letter), fields, form); }

std::string Sequencestate::ratio(Dimletter first, Dimletter second) const {
    return ratioangletext(lettertext(first), lettertext(second), fields, form);
}

void Sequencestate::keepfield(int16_t field) { keptfields.emplace_back(field, fields.field(field)); }

bool SequenceRule::takes(std::string_view code) const { return namedin(codes, code); }

std::vector<std::string> SequenceRule::flagtexts() const {
    std::vector<std::string> texts;
    for (char f : flags)
        if (f != ' ') texts.emplace_back(1, f);
    return texts;
}

std::array<std::span<const SequenceRule>, 8> sequencerulegroups() {
    return {rulesgroup1(), rulesgroup2(), rulesgroup3(), rulesgroup4(),
            rulesgroup5(), rulesgroup6(), rulesgroup7(), rulesgroup8()};
}

const SequenceRule* findsequencerule(std::string_view code) {
    // The chain is constant: each code keyed once to the first row taking it.
    static const auto firstrow = [] {
        Codeindex<SequenceRule> index;
        for (std::span<const SequenceRule> group : sequencerulegroups()) index.add(group);
        return index;
    }();
    return firstrow.find(code);
}

std::string angletermtext(const Angleterm& term, Sequencestate& state) {
    if (term.copyof != 0) return state.angle(term.copyof);
    // Whole degrees throughout, so the sum is exact.
    double sum = term.constant;
    for (int i = 0; i < term.ratiocount; ++i) {
        const Angleterm::Ratio& part = term.ratios[static_cast<std::size_t>(i)];
        sum += part.coefficient *
               ratioanglevalue(lettertext(part.first), lettertext(part.second), state.fields, state.form);
    }
    for (int i = 0; i < term.referencecount; ++i) {
        const Angleterm::Reference& part = term.references[static_cast<std::size_t>(i)];
        sum += part.coefficient * state.anglevalue(part.bend);
    }
    // A whole sum within the 16-bit range is what the rounding gives.
    if (sum >= -32768 && sum <= 32767 && sum == std::trunc(sum)) return zeropad3(static_cast<int32_t>(sum));
    return zeropad3(app::cint(sum));
}

Ruleend applysequencerule(const SequenceRule& rule, Sequencestate& state) {
    if (!rule.legs.empty()) {
        state.settemplate(rule.legs);
        std::size_t bend = 0;
        for (char f : rule.flags)
            if (f != ' ') state.flags[++bend].assign(1, f);
        for (int k = 1; k <= rule.anglecount; ++k)
            trystep([&] { state.angle(k) = angletermtext(rule.angles[static_cast<std::size_t>(k - 1)], state); });
    }
    if (rule.step == nullptr) return Ruleend::assemble;
    return rule.step(state);
}

}  // namespace bending
