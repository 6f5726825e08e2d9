#pragma once
// The rules of the built-in bend types for the bending-sequence builder.
// A rule turns a bend type code into a leg template (one letter per straight
// leg in bending order), one flag per bend ("1" or "2") and one angle text
// per bend; the builder then assembles the sequence from them.
//
// How a group's file adds its rules
// ---------------------------------
// The chain is groups 1 to 8, in that order, each in the order of its own
// table; the first row that holds the type code (exact, case-sensitive) is
// the only one that runs. Group N lives in sequencerulesgroupN.cpp and
// defines
//     std::span<const SequenceRule> rulesgroupN() { return rows; }
// over a `constexpr SequenceRule rows[]` (declarations below; a group not
// yet written returns an empty span). Nothing else needs editing.
//
// A row is { codes, leg template, flags, angles } or the same with a
// function at the end:
//     {"T61", "BCDE", "1 1 1", {90 + r(C, H), 180 - 2 * r(C, H), same(1)}},
//     {"T62", "ABCD", "1 2 1", {90 - r(B, O), 90 - r(C, H), 90 - r(D, R) - a(2)}, endsifnegative},
// - codes: one or more codes, separated by blanks; codes of one rule whose
//   results differ get one row each, in the rule's order.
// - flags: one digit per bend, blanks ignored; the count must be the
//   template's length less one.
// - angles: one term per bend, written through zeropad3 in bend order:
//     90, 135, 180, 0    a fixed angle ("090" ...)
//     r(X, Y)            ratioangletext of letters X and Y (0 to 90)
//     a(k)               the number angle k's text reads as (Val)
//     c(t), s(t)         90 - t and 180 - t
//     t + u, t - u, 2 * t, -t
//     same(k)            a copy of angle k's text (not combinable)
//     repeat(t, n)       n equal terms ("090 x 6" is repeat(90, 6))
//   These words and the letters A to R are in bending::seqterms; so a letter
//   that is not a dimension letter does not compile. The row constructor is
//   consteval: a flag or angle count that does not fit the template, a
//   letter of the template that is not a dimension letter, or a term that
//   reads angle k at or after bend k fails to compile.
// - function (Rulestep): for a rule whose order of writes matters, that can
//   end with no sequence, or that needs real arithmetic. It runs after the
//   row's terms are written, sees and may rewrite all of the state, and
//   returns Sequenceend::empty to end the call with the empty text. A row whose
//   template is "" leaves everything to its function (settemplate first).
//   A dimension field the function rewrites for the assembly is kept first
//   with keepfield and put back after the assembly.
//   A function that reads only letter values (v, ratio) and angles and
//   writes only angles and t is written as a template over the state and
//   given twice ({..., step, step}): the bend count then runs it on an
//   Anglestate, from the dimension values without their texts.
// - A fault inside a term or a function step (platform::Error) is the
//   builder's to skip: the term's angle stays as it was (empty unless set),
//   and functions wrap steps that may fail in trystep.
#include <array>
#include <functional>
#include <initializer_list>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bending/sequences/bendsequence.h"
#include "geometry/shapefields.h"
#include "platform/files/error.h"

namespace bending {

enum class Dimletter : char {
    A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F', G = 'G',
    H = 'H', J = 'J', K = 'K', O = 'O', R = 'R'
};

constexpr bool isdimletter(char c) {
    return std::string_view("ABCDEFGHJKOR").find(c) != std::string_view::npos;
}

// One angle term: constant + sum of k x r(X, Y) + sum of k x a(j), or a
// copy of angle j's text.
struct Angleterm {
    struct Ratio {
        int16_t coefficient = 0;
        Dimletter first = Dimletter::A, second = Dimletter::A;
    };
    struct Reference {
        int16_t coefficient = 0;
        int16_t bend = 0;
    };
    static constexpr int maxparts = 4;

    int32_t constant = 0;
    std::array<Ratio, maxparts> ratios{};
    int16_t ratiocount = 0;
    std::array<Reference, maxparts> references{};
    int16_t referencecount = 0;
    int16_t copyof = 0;  // same(k): k; otherwise 0

    constexpr Angleterm() = default;
    constexpr Angleterm(int fixed) : constant(fixed) {}

    // The latest bend the term reads (0 when none).
    constexpr int lastbendread() const {
        int last = copyof;
        for (int i = 0; i < referencecount; ++i) last = references[i].bend > last ? references[i].bend : last;
        return last;
    }
};

constexpr Angleterm operator*(int k, Angleterm t) {
    if (t.copyof != 0) throw "same(k) cannot take part in arithmetic";
    t.constant *= k;
    for (int i = 0; i < t.ratiocount; ++i) t.ratios[i].coefficient = static_cast<int16_t>(t.ratios[i].coefficient * k);
    for (int i = 0; i < t.referencecount; ++i)
        t.references[i].coefficient = static_cast<int16_t>(t.references[i].coefficient * k);
    return t;
}
constexpr Angleterm operator-(Angleterm t) { return -1 * t; }
constexpr Angleterm operator+(Angleterm t, const Angleterm& u) {
    if (t.copyof != 0 || u.copyof != 0) throw "same(k) cannot take part in arithmetic";
    if (t.ratiocount + u.ratiocount > Angleterm::maxparts) throw "too many ratio angles in one term";
    if (t.referencecount + u.referencecount > Angleterm::maxparts) throw "too many angle references in one term";
    t.constant += u.constant;
    for (int i = 0; i < u.ratiocount; ++i) t.ratios[t.ratiocount++] = u.ratios[i];
    for (int i = 0; i < u.referencecount; ++i) t.references[t.referencecount++] = u.references[i];
    return t;
}
constexpr Angleterm operator-(Angleterm t, const Angleterm& u) { return t + (-1 * u); }

// The words of the rule tables, for the rule files (using namespace).
namespace seqterms {

inline constexpr Dimletter A = Dimletter::A, B = Dimletter::B, C = Dimletter::C, D = Dimletter::D,
                           E = Dimletter::E, F = Dimletter::F, G = Dimletter::G, H = Dimletter::H,
                           J = Dimletter::J, K = Dimletter::K, O = Dimletter::O, R = Dimletter::R;

constexpr Angleterm r(Dimletter first, Dimletter second) {
    Angleterm t;
    t.ratios[0] = {1, first, second};
    t.ratiocount = 1;
    return t;
}
constexpr Angleterm a(int bend) {
    if (bend < 1) throw "angles are counted from 1";
    Angleterm t;
    t.references[0] = {1, static_cast<int16_t>(bend)};
    t.referencecount = 1;
    return t;
}
constexpr Angleterm same(int bend) {
    if (bend < 1) throw "angles are counted from 1";
    Angleterm t;
    t.copyof = static_cast<int16_t>(bend);
    return t;
}
constexpr Angleterm c(const Angleterm& t) { return 90 - t; }
constexpr Angleterm s(const Angleterm& t) { return 180 - t; }

}  // namespace seqterms

// An entry of a row's angle list: a term standing for `count` bends.
struct Angleentry {
    Angleterm term;
    int16_t count = 1;
    constexpr Angleentry(Angleterm t, int n = 1) : term(t), count(static_cast<int16_t>(n)) {}
    constexpr Angleentry(int fixed) : term(fixed) {}
};
namespace seqterms {
constexpr Angleentry repeat(Angleterm t, int n) {
    if (n < 1) throw "a repeat stands for at least one bend";
    return Angleentry(t, n);
}
}  // namespace seqterms

// What a rule's function decides.
enum class Sequenceend { assemble, empty };

inline constexpr int maxrulebends = 24;

// How a leg's length digits read: zero, and out of step (an "@" among them).
struct Leglength {
    bool zero = true;
    bool outofstep = false;
};
// The reading of a leg whose shape field holds text.
Leglength leglengthoftext(const std::string& text);

// An angle text held as the number zeropad3 writes it from, or none (the
// empty text). Most are 0 or more: three digits, the number's last three,
// read without the text; the others are read from their text.
class Angletext {
public:
    Angletext() = default;
    explicit Angletext(int32_t n) : number(n), written(true) {}
    std::string text() const;
    // Three plain digits: those of digits().
    bool plain() const { return written && number >= 0; }
    int32_t digits() const { return number % 1000; }

private:
    int32_t number = 0;
    bool written = false;
};

// A bar's dimension fields as the rules read them, found from the
// dimension values rather than from their texts: for each dimension letter
// the value bendtableentryvalue reads, and how its leg's length digits
// read. anydimension is false when every field is blank. A character that
// is no dimension letter reads as an empty field.
class Dimreading {
public:
    int32_t value(char letter) const { return isletter(letter) ? values[at(letter)] : 0; }
    Leglength leg(char letter) const {
        const uint8_t flags = isletter(letter) ? legs[at(letter)] : 0;
        return {(flags & nonzero) == 0, (flags & outofstep) != 0};
    }
    void set(char letter, int32_t value, Leglength length) {
        if (!isletter(letter)) return;
        values[at(letter)] = value;
        legs[at(letter)] = static_cast<uint8_t>((length.zero ? 0 : nonzero) | (length.outofstep ? outofstep : 0));
    }
    bool anydimension = false;

private:
    static constexpr uint8_t nonzero = 1, outofstep = 2;
    static bool isletter(char c) { return c >= 'A' && c <= 'Z'; }
    static std::size_t at(char c) { return static_cast<std::size_t>(c - 'A'); }
    // All zero, as a new reading is: every field empty.
    std::array<int32_t, 26> values{};
    std::array<uint8_t, 26> legs{};
};

// The working state of one builder call, as the rules see it.
struct Sequencestate {
    Sequencestate(std::string typecode, geometry::Shapefields& shapefields, geometry::Dimtextform textform)
        : code(std::move(typecode)), fields(shapefields), form(textform) {}

    std::string code;                 // the type code, trimmed
    geometry::Shapefields& fields;    // the caller's array
    geometry::Dimtextform form;       // the form of its dimension texts
    Sequenceoptions options;          // the settings the rules read
    float anglefactor = static_cast<float>(180 / 3.14159);  // radians to degrees
    int16_t t = 0;                    // working number some rules carry between steps
    std::string legs;                 // the leg template
    int16_t bendcount = 0;
    std::vector<std::string> flags;   // elements 0 to bendcount, 0 unused
    std::vector<std::string> angles;  // elements 0 to bendcount, 0 unused
    std::vector<std::pair<int16_t, std::string>> keptfields;  // put back after the assembly

    // Both arrays made afresh with elements 0 to count, all empty.
    void redim(int count);
    // The template, a bend count of its length less one, and fresh arrays.
    void settemplate(std::string_view template_);
    // Bend k's angle or flag; platform::Error(errSubscript) beyond the arrays.
    std::string& angle(int k);
    std::string& flag(int k);
    // Bend k's angle as zeropad3 writes n.
    void setangle(int k, int32_t n);
    // The number angle k's text reads as.
    double anglevalue(int k);
    int32_t v(Dimletter letter) const;                 // bendtableentryvalue
    std::string ratio(Dimletter first, Dimletter second) const;  // ratioangletext
    int32_t ratiovalue(Dimletter first, Dimletter second) const;  // ratioanglevalue
    // Keeps a field's text, to be put back once the sequence is assembled.
    void keepfield(int16_t field);
};

// The state of a rule that reads nothing but its letters' values and its
// own angles, run on a Dimreading: the same steps as Sequencestate's, with
// the angles held as Angletexts and no flags nor fields. A rule function
// written once as a template over the state serves both.
struct Anglestate {
    explicit Anglestate(const Dimreading& dimreading) : reading(dimreading) {}

    const Dimreading& reading;
    Sequenceoptions options;
    float anglefactor = static_cast<float>(180 / 3.14159);
    int16_t t = 0;
    std::string_view legs;
    int16_t bendcount = 0;
    std::array<Angletext, maxrulebends + 1> angles{};  // elements 0 to bendcount

    void settemplate(std::string_view template_);
    Angletext& angle(int k);
    void setangle(int k, int32_t n);
    double anglevalue(int k);
    int32_t v(Dimletter letter) const;
    Angletext ratio(Dimletter first, Dimletter second) const;
    int32_t ratiovalue(Dimletter first, Dimletter second) const;
};

// Runs one step of a rule, skipping it when it faults, as the builder does
// with every statement.
template <typename Step>
void trystep(Step&& step) {
    platform::skipfailure(step);
}

using Rulestep = Sequenceend (*)(Sequencestate&);
using Anglestep = Sequenceend (*)(Anglestate&);

struct SequenceRule {
    static constexpr int maxbends = maxrulebends;

    std::string_view codes;  // blank-separated
    std::string_view legs;
    std::string_view flags;  // one digit per bend; blanks ignored
    std::array<Angleterm, maxbends> angles{};
    int16_t anglecount = 0;
    Rulestep step = nullptr;
    // The same function over an Anglestate, for a function that reads only
    // letter values and angles (a template given twice).
    Anglestep anglestep = nullptr;

    consteval SequenceRule(std::string_view codes_, std::string_view legs_, std::string_view flags_,
                           std::initializer_list<Angleentry> angles_, Rulestep step_, Anglestep anglestep_)
        : SequenceRule(codes_, legs_, flags_, angles_, step_) {
        anglestep = anglestep_;
    }
    consteval SequenceRule(std::string_view codes_, std::string_view legs_, std::string_view flags_,
                           std::initializer_list<Angleentry> angles_, Rulestep step_ = nullptr)
        : codes(codes_), legs(legs_), flags(flags_), step(step_) {
        if (codes.find_first_not_of(' ') == std::string_view::npos) throw "a rule needs a code";
        for (const Angleentry& entry : angles_) {
            for (int i = 0; i < entry.count; ++i) {
                if (anglecount == maxbends) throw "more bends than a rule may hold";
                if (entry.term.lastbendread() > anglecount) throw "a term reads an angle not yet written";
                angles[anglecount++] = entry.term;
            }
        }
        int flagcount = 0;
        for (char f : flags) {
            if (f == ' ') continue;
            if (f != '1' && f != '2') throw "a flag is 1 or 2";
            ++flagcount;
        }
        for (char l : legs)
            if (!isdimletter(l)) throw "a template holds dimension letters only";
        if (legs.empty()) {
            if (step == nullptr) throw "a rule without a template needs a function";
        } else if (legs.size() < 2) {
            throw "a template has at least two legs";
        }
        const int bends = legs.empty() ? 0 : static_cast<int>(legs.size()) - 1;
        if (flagcount != bends) throw "one flag per bend";
        if (anglecount != bends) throw "one angle per bend";
    }

    // True when the code is one of the row's codes (exact).
    bool takes(std::string_view code) const;
    // The flag texts in bend order.
    std::vector<std::string> flagtexts() const;
    // True when an Anglestate can run the row: no function, or one given
    // over both states.
    bool readsvaluesonly() const { return step == nullptr || anglestep != nullptr; }
};

// The groups of the chain, in order.
std::span<const SequenceRule> rulesgroup1();
std::span<const SequenceRule> rulesgroup2();
std::span<const SequenceRule> rulesgroup3();
std::span<const SequenceRule> rulesgroup4();
std::span<const SequenceRule> rulesgroup5();
std::span<const SequenceRule> rulesgroup6();
std::span<const SequenceRule> rulesgroup7();
std::span<const SequenceRule> rulesgroup8();

// Every group, in chain order.
std::array<std::span<const SequenceRule>, 8> sequencerulegroups();
// The first row of the chain that takes the code, or nullptr.
const SequenceRule* findsequencerule(std::string_view code);

// Writes an angle term for the state's rule through zeropad3 (a copy
// returns the text copied).
std::string angletermtext(const Angleterm& term, Sequencestate& state);
Angletext angletermtext(const Angleterm& term, Anglestate& state);

// Fills the state from a row: template, fresh arrays, flags, then each
// angle term in bend order (a faulting term leaves its angle empty), then
// the row's function. Returns what the function decided.
Sequenceend applysequencerule(const SequenceRule& rule, Sequencestate& state);
// The same for a row that reads values only (readsvaluesonly).
Sequenceend applysequencerule(const SequenceRule& rule, Anglestate& state);

}  // namespace bending
