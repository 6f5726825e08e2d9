#pragma once
// The view a bar is drawn in and what depends on its bend type: the view
// question, the plan-view strings of three-dimensional types and the
// direction of the first leg in section view.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace cad {

// Views: 0 section, 1 plan with the first hook shown +, 2 plan with it
// shown -, 3 3D.
struct Barview {
    int32_t view = 0;
    // Plan length in millimetres and the hook flags of both ends (0 none,
    // 1 "U", 2 "D"); plan length 0 when nothing was asked.
    int32_t planlength = 0;
    int32_t firsthook = 0, secondhook = 0;
};

// The view question and its title for the bar (threed: the 3D setting of
// the detailing screen); the answer read as a view.
void viewquestion(const std::string& bendtype, bool threedtype, int32_t planlength, bool threed, std::string& prompt,
                  std::string& title);
int32_t viewanswer(const std::string& answer, const std::string& title);
// Asks (when ask is set and CAD preference line 136 allows), or takes the
// stored view when record and reuse are both set, or section view.
Barview choosebarview(const datafiles::Barline& line, bool ask, bool record, bool reuse);

// The plan-view string of a three-dimensional type in view 1 or 2; empty
// for a type that has none.
std::string planviewstring(const datafiles::Barline& line, int32_t view, int32_t planlength);

// The direction in degrees of the first leg in section view, from the
// type and the drawing string as it was before preparation.
double startangle(const std::string& bendtype, const std::string& s);

}  // namespace cad
