// The chain of sequence rules and the reading of a rule row into the
// builder's working state.
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/codelists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"

namespace bending {

namespace {

std::string lettertext(Dimletter letter) { return std::string(1, static_cast<char>(letter)); }

void subscriptfault() { throw platform::Error(platform::errSubscript, "Subscript out of range"); }

}  // namespace

// An entry never written gives an empty text, not "000", as a cleared text entry does in the other
// state.
std::string Angletext::text() const { return written ? zeropad3(number) : std::string(); }

// Makes one entry more than the bends, since bends count from 1: four legs give a count of 3 and
// entries 0 to 3. Clearing is essential because the builder lends in lists from an earlier call,
// whose old angles and flags would otherwise reach this bar's records.
void Sequencestate::redim(int count) {
    if (count < 0) count = 0;
    bendcount = static_cast<int16_t>(count);
    // Emptied in place: texts already there keep their room.
    for (std::vector<std::string>* list : {&flags, &angles}) {
        list->resize(static_cast<std::size_t>(count) + 1);
        for (std::string& text : *list) text.clear();
    }
}

// An empty template asks for -1 bends, which redim raises to 0.
void Sequencestate::settemplate(std::string_view template_) {
    legs.assign(template_);
    redim(static_cast<int>(legs.size()) - 1);
}

// Throws a platform error for a bend outside the current lists, so trystep or the builder's catch
// can pass over the step. The reference holds only until the next redim.
std::string& Sequencestate::angle(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= angles.size()) subscriptfault();
    return angles[static_cast<std::size_t>(k)];
}

std::string& Sequencestate::flag(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= flags.size()) subscriptfault();
    return flags[static_cast<std::size_t>(k)];
}

void Sequencestate::setangle(int k, int32_t n) { angle(k) = zeropad3(n); }

double Sequencestate::anglevalue(int k) { return angletextvalue(angle(k)); }

int32_t Sequencestate::v(Dimletter letter) const { return bendtableentryvalue(lettertext(letter), fields, form); }

std::string Sequencestate::ratio(Dimletter first, Dimletter second) const {
    return ratioangletext(lettertext(first), lettertext(second), fields, form);
}

int32_t Sequencestate::ratiovalue(Dimletter first, Dimletter second) const {
    return ratioanglevalue(lettertext(first), lettertext(second), fields, form);
}

// Must run before a rule rewrites the field. The builder puts texts back last to first, so a field
// kept twice ends with its earliest text.
void Sequencestate::keepfield(int16_t field) { keptfields.emplace_back(field, fields.field(field)); }

// Works in a fixed array, so an overlong template faults before anything changes. Only entries 0
// to bendcount are reset; later ones may hold leftovers.
void Anglestate::settemplate(std::string_view template_) {
    if (template_.size() > angles.size()) subscriptfault();
    legs = template_;
    bendcount = static_cast<int16_t>(template_.empty() ? 0 : template_.size() - 1);
    std::fill_n(angles.begin(), bendcount + 1, Angletext());
}

Angletext& Anglestate::angle(int k) {
    // Tested against bendcount rather than the array's size, which keeps those leftovers out of
    // reach.
    if (k < 0 || k > bendcount) subscriptfault();
    return angles[static_cast<std::size_t>(k)];
}

void Anglestate::setangle(int k, int32_t n) { angle(k) = Angletext(n); }

double Anglestate::anglevalue(int k) {
    const Angletext& text = angle(k);
    return text.plain() ? text.digits() : angletextvalue(text.text());
}

int32_t Anglestate::v(Dimletter letter) const { return reading.value(static_cast<char>(letter)); }

Angletext Anglestate::ratio(Dimletter first, Dimletter second) const { return Angletext(ratiovalue(first, second)); }

int32_t Anglestate::ratiovalue(Dimletter first, Dimletter second) const { return ratioangle(v(first), v(second)); }

bool SequenceRule::takes(std::string_view code) const { return namedin(codes, code); }

std::vector<std::string> SequenceRule::flagtexts() const {
    std::vector<std::string> texts;
    for (char f : flags)
        if (f != ' ') texts.emplace_back(1, f);
    return texts;
}

// The order is the precedence: a code taken by rows in two groups goes to the earlier group.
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

namespace {

// The number a term other than a copy is written from through zeropad3.
template <class State>
int32_t termnumber(const Angleterm& term, State& state) {
    // A fixed angle is its constant.
    if (term.ratiocount == 0 && term.referencecount == 0 && term.constant >= -32768 && term.constant <= 32767)
        return term.constant;
    // Whole degrees throughout, so the sum is exact.
    double sum = term.constant;
    for (int i = 0; i < term.ratiocount; ++i) {
        const Angleterm::Ratio& part = term.ratios[static_cast<std::size_t>(i)];
        sum += part.coefficient * state.ratiovalue(part.first, part.second);
    }
    // References read angles already in the state, so a term can build on earlier bends. With
    // constant 180 and coefficient -1 on a bend holding "045", the sum is 135.
    for (int i = 0; i < term.referencecount; ++i) {
        const Angleterm::Reference& part = term.references[static_cast<std::size_t>(i)];
        sum += part.coefficient * state.anglevalue(part.bend);
    }
    // A whole sum within the 16-bit range is what the rounding gives.
    if (sum >= -32768 && sum <= 32767 && sum == std::trunc(sum)) return static_cast<int32_t>(sum);
    return app::cint(sum);
}

// Blanks are skipped without using up a bend, so "1 0" flags bends 1 and 2. The index is not
// range-checked: a row may hold no more flags than its template has bends.
void writeflags(const SequenceRule& rule, Sequencestate& state) {
    std::size_t bend = 0;
    for (char f : rule.flags)
        if (f != ' ') state.flags[++bend].assign(1, f);
}
// The values-only state yields angles alone, so flags are dropped; this overload lets applyrule
// serve both states.
void writeflags(const SequenceRule&, Anglestate&) {}

Rulestep stepfor(const SequenceRule& rule, Sequencestate&) { return rule.step; }
Anglestep stepfor(const SequenceRule& rule, Anglestate&) { return rule.anglestep; }

template <class State>
Sequenceend applyrule(const SequenceRule& rule, State& state) {
    // The template comes first because it sizes and clears the lists that flags and angles are
    // written into. A row without legs leaves all of that to its step.
    if (!rule.legs.empty()) {
        state.settemplate(rule.legs);
        writeflags(rule, state);
        // Ascending order lets a term copy or refer to a lower bend. Each angle is tried
        // separately: a fault leaves that bend empty, which assembles as "000", and the next one
        // still runs.
        for (int k = 1; k <= rule.anglecount; ++k)
            trystep([&] { state.angle(k) = angletermtext(rule.angles[static_cast<std::size_t>(k - 1)], state); });
    }
    const auto step = stepfor(rule, state);
    if (step == nullptr) return Sequenceend::assemble;
    // Runs last, so it can override what the row wrote. Its faults pass to the caller, which then
    // assembles whatever the state holds.
    return step(state);
}

}  // namespace

std::string angletermtext(const Angleterm& term, Sequencestate& state) {
    // Copies the text itself, so an empty angle stays empty instead of becoming "000".
    if (term.copyof != 0) return state.angle(term.copyof);
    return zeropad3(termnumber(term, state));
}

Angletext angletermtext(const Angleterm& term, Anglestate& state) {
    if (term.copyof != 0) return state.angle(term.copyof);
    return Angletext(termnumber(term, state));
}

Sequenceend applysequencerule(const SequenceRule& rule, Sequencestate& state) { return applyrule(rule, state); }

Sequenceend applysequencerule(const SequenceRule& rule, Anglestate& state) {
    // Checked before the state is touched, since this state offers dimension values but no field
    // texts to rewrite.
    if (!rule.readsvaluesonly()) throw platform::Error(platform::errInvalidCall, "Invalid procedure call");
    return applyrule(rule, state);
}

}  // namespace bending
