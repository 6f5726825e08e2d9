#pragma once
// Bend types whose legs, bend directions and angles are stored here, so the
// geometry string builder needs no rule of its own for them: shapes whose
// angles follow from the bar's dimensions, and the end and coupler codes,
// whose legs are fixed.
//
// A row's angles are written with the helpers of bending/sequences/sequencerules.h;
// at(k, t) writes bend k out of turn, and any other angle goes to the bend
// after the previous one. The arrays are indexed from 1 (element 0 unused),
// one element per bend.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bending/sequences/sequencerules.h"
#include "geometry/shapefields.h"

namespace geometry {

// A type's own steps after its entry's terms; may set the failure flag.
using Storedstep = void (*)(bending::Sequencestate& state, int16_t& geometryfailed);

struct Placedangle {
    bending::Angleterm term;
    int16_t bend = 0;  // 0: the bend after the previous entry's
    int16_t count = 1;
    constexpr Placedangle(int fixed) : term(fixed) {}
    constexpr Placedangle(bending::Angleterm t) : term(t) {}
    constexpr Placedangle(bending::Angleentry e) : term(e.term), count(e.count) {}
};

constexpr Placedangle at(int bend, bending::Angleterm term) {
    Placedangle placed(term);
    placed.bend = static_cast<int16_t>(bend);
    return placed;
}

struct Storedrow {
    static constexpr int maxbends = 16;

    std::string_view code;
    std::string_view legs;
    std::string_view flags;  // one digit per bend; blanks ignored
    std::array<bending::Angleterm, maxbends> terms{};
    std::array<int16_t, maxbends> bends{};
    int16_t termcount = 0;
    Storedstep step = nullptr;

    // Fails to compile for a flag count that does not fit the template, a
    // bend outside it, or a term reading a bend not yet written.
    consteval Storedrow(std::string_view code_, std::string_view legs_, std::string_view flags_,
                         std::initializer_list<Placedangle> angles, Storedstep step_ = nullptr)
        : code(code_), legs(legs_), flags(flags_), step(step_) {
        const int n = static_cast<int>(legs.size()) - 1;
        if (n < 1 || n > maxbends) throw "a template has 2 to 17 legs";
        for (char l : legs)
            if (!bending::isdimletter(l)) throw "a template holds dimension letters only";
        int flagcount = 0;
        for (char f : flags) {
            if (f == ' ') continue;
            if (f != '1' && f != '2') throw "a flag is 1 or 2";
            ++flagcount;
        }
        if (flagcount != n) throw "one flag per bend";
        std::array<bool, maxbends + 1> written{};
        int last = 0;
        for (const Placedangle& entry : angles) {
            for (int i = 0; i < entry.count; ++i) {
                const int bend = i == 0 && entry.bend != 0 ? entry.bend : last + 1;
                if (bend < 1 || bend > n) throw "a bend outside the template";
                const bending::Angleterm& t = entry.term;
                if (t.copyof != 0 && !written[static_cast<std::size_t>(t.copyof)]) throw "a copy of an unwritten bend";
                for (int r = 0; r < t.referencecount; ++r)
                    if (!written[static_cast<std::size_t>(t.references[static_cast<std::size_t>(r)].bend)])
                        throw "a term reads an unwritten bend";
                if (termcount == maxbends) throw "too many terms";
                terms[static_cast<std::size_t>(termcount)] = t;
                bends[static_cast<std::size_t>(termcount)] = static_cast<int16_t>(bend);
                ++termcount;
                written[static_cast<std::size_t>(bend)] = true;
                last = bend;
            }
        }
    }
};

// The rows of the dimension-driven types and of the end codes.
std::span<const Storedrow> storedtyperows();
std::span<const Storedrow> endcoderows();
// The code (compared exactly) has a row of either kind.
bool isstoredtype(const std::string& code);
bool isendcode(const std::string& code);

// For a dimension-driven type (compared exactly): the template, both
// arrays made afresh with one empty element per bend, then filled; a step
// that faults is skipped. geometryfailed is set to 0, and to -1 by the
// types whose dimensions can fail to fit (4A, T62, T7D). Any other code
// changes nothing but the flag. The dimension texts are in `form`.
void bargeometrymoretypes(const std::string& bendtype, Shapefields& shapefields, std::string& legtemplate,
                          std::vector<std::string>& bendflags, std::vector<std::string>& bendangles,
                          int16_t& geometryfailed, Dimtextform form);

// E, G, GT, GP, M, MT, N, W: the template by the code, every flag "1" and
// the code's fixed angles. Another code keeps the caller's template and
// gets flags "1" and angles "000" over its length.
void couplerendgeometry(const std::string& bendtype, std::vector<std::string>& bendflags,
                        std::vector<std::string>& bendangles, int16_t& bendcount, std::string& legtemplate);

}  // namespace geometry
