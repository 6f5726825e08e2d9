#pragma once
// The section dimensions of the rolled wide-flange steel shapes a column
// may hold, by designation ("W14X90"): a fixed table, in inches, heaviest
// first within each nominal depth. The column outline draws the shape's
// cross-section from it. The flange is wider than the depth for some W14
// and W10 shapes, so a drawing must not assume the depth is the larger.
#include <string>
#include <string_view>
#include <vector>

namespace cad {

struct Wideflangeshape {
    const char* designation;
    double depth, flangewidth, flangethickness, webthickness;  // inches
};

// The table in its order.
const std::vector<Wideflangeshape>& wideflangeshapes();

// The four dimensions of the designation (NULs and blanks around it
// dropped, any case), in inches or, when inches is false, millimetres;
// all 0 for a designation the table lacks (one with a blank inside too).
void wideflangetable(std::string_view designation, bool inches, double& depth, double& flangewidth,
                     double& flangethickness, double& webthickness);

}  // namespace cad
