#pragma once
// The quantity calculators of the Qty column: the stock-quantity question
// and the quantity calculator screen frmQtycalc. Both start from
// qtycalcresult and leave their answer in it. They are not built yet: the
// stock-quantity question asks nothing and the screen closes by itself,
// so the quantity stays as it was.
#include <cstdint>

#include "datafiles/records/records.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace tools {

// The calculators' shared values (program-wide): the answer, the screen's
// place in twips, and the length and width of an area picked in the
// drawing (0 unless picked).
struct Qtycalcvalues {
    int32_t qtycalcresult = 0;
    double qtycalcformtop = 0.0;
    double qtycalcformleft = 0.0;
    int32_t qtycalcpickedlength = 0;
    int32_t qtycalcpickedwidth = 0;
};
Qtycalcvalues& qtycalc();

// The number of stock bars the line needs, into qtycalcresult.
void stockquantitycalc(const datafiles::Barline& line);

class frmQtycalc : public platform::Form {
public:
    frmQtycalc();
    platform::Timer tmrClose{*this, "tmrClose"};
};

// Shows the quantity calculator modally at (qtycalcformleft, qtycalcformtop).
void showqtycalc();

}  // namespace tools
