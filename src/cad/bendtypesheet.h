#pragma once
// The bend-type sheet screen frmZZprintbendtypes, shown modally: clicking a
// bend picture sets chosenbendtype to the picture's name. The pictures are
// not offered yet: the screen closes by itself without a choice, leaving
// chosenbendtype as it was.
#include <string>

#include "platform/controls.h"
#include "platform/forms.h"

namespace cad {

// The bend type chosen on the sheet (program-wide).
std::string& chosenbendtype();

class frmZZprintbendtypes : public platform::Form {
public:
    frmZZprintbendtypes();
    platform::Timer tmrClose{*this, "tmrClose"};
};

// Shows the sheet modally; chosenbendtype holds the choice afterwards.
void showbendtypesheet();

}  // namespace cad
