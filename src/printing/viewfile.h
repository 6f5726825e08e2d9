#pragma once
// The text viewer screen frmViewfile: shows a text in a box over most of
// the display, modally. Its entry tips write the fixed tips text into the
// report file and show that file.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/forms.h"

namespace printing {

// The 41 lines of the entry tips.
const std::vector<std::string>& entrytipslines();

class frmViewfile : public platform::Form {
public:
    frmViewfile();

    platform::TextBox Text1{*this, "Text1"};

    // Writes the entry tips into the report file (replacing it), shows it
    // read back, disabled, in a window a quarter of the display in from the
    // left and a sixteenth down, three quarters wide and seven eighths high;
    // returns when the window is closed.
    void entrytips();
};

}  // namespace printing
