#pragma once
// The bend-type sheet screen frmZZprintbendtypes, shown modally: clicking a
// bend picture sets chosenbendtype to the picture's name. The pictures are
// not offered yet: the screen closes by itself without a choice, leaving
// chosenbendtype as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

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

// What a printout hands the sheet for printing the sheets of its bend
// types: the list (from 1), the title, the copies for the printer dialog
// and two further values. Idle: not printing, empty title, 1 copy, 0 and 0.
struct Bendtypesheethandover {
    std::vector<std::string> bendtypes = std::vector<std::string>(1);
    bool printing = false;
    std::string title;
    int16_t copies = 1;
    int16_t value1 = 0;
    int16_t value2 = 0;
};
Bendtypesheethandover& bendtypesheethandover();
// The hand-overs the sheet received in printing mode, in order. The
// sheets themselves do not print yet.
std::vector<Bendtypesheethandover>& bendtypesheetprintings();

}  // namespace cad
