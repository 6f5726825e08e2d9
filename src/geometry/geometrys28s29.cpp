// S28 and S29 stirrups: see geometrys28s29.h.
#include "geometry/geometrys28s29.h"

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "platform/files/error.h"

namespace geometry {

using bending::anglecomplementtext;
using bending::ratioangletext;
using bending::zeropad3;

namespace {

// Steps are independent: one that faults is skipped, the next still runs.
template <typename Step>
void skipfault(Step&& step) {
    try {
        step();
    } catch (const platform::Error&) {
    }
}

}  // namespace

void geometrys28s29(const std::string& typetext, std::vector<std::string>& flags,
                    std::vector<std::string>& angles, int16_t& bendcount, std::string& legs,
                    const geometry::Shapefields& fields, geometry::Dimtextform form) {
    if (typetext != "S28" && typetext != "S29") return;
    legs = "ABCDEG";
    bendcount = static_cast<int16_t>(legs.size() - 1);
    flags.assign(static_cast<std::size_t>(bendcount) + 1, std::string());
    angles.assign(static_cast<std::size_t>(bendcount) + 1, std::string());
    for (int k = 1; k <= bendcount; ++k) flags[static_cast<std::size_t>(k)] = "1";
    const std::string hook = typetext == "S28" ? "135" : "180";
    angles[1] = hook;
    angles[static_cast<std::size_t>(bendcount)] = hook;
    skipfault([&] { angles[2] = ratioangletext("C", "H", fields, form); });
    skipfault([&] { angles[3] = ratioangletext("D", "R", fields, form); });
    skipfault([&] { angles[4] = zeropad3(app::cint(app::val(anglecomplementtext(angles[3])))); });
    // The C-D bend takes up what the C leg's lean leaves of a right angle.
    skipfault([&] {
        angles[3] = zeropad3(app::cint(app::val(angles[3]) + app::val(anglecomplementtext(angles[2]))));
    });
}

}  // namespace geometry
