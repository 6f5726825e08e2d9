#pragma once
// The stretches of the arc, spiral and special-type group of the dimension
// chain, each defined in the file of its rules. arcspiralspecialrules()
// runs them in this order: the special types, the arcs, the spirals, the
// cranked families.
#include <span>
#include <string>

#include "bending/dimensions/dimrules.h"

namespace bending {

std::span<const Dimrule> specialtyperules();    // S33, T46, T53, 3E, S24, S25, TR1/TR2/RLY, T3K/T3L/T3P, T3F
std::span<const Dimrule> arcrules();            // type 11, 9C/9D, 9, the 13 and 32 families, S12/S16, 37, 9F, 9FX
std::span<const Dimrule> spiralrules();         // T99, SP, SPS; SPR
std::span<const Dimrule> crankedfamilyrules();  // the 3 family, the S4 family

// A two-line notice of a change a rule makes to the line, shown only when
// warnings are on; the change is made either way.
void dimrulenotice(const Dimwork& w, const std::string& first, const std::string& second);

}  // namespace bending
