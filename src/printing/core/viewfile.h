#pragma once
// The text viewer frmViewfile: a fixed window with one multi-line text box
// (Courier, both scroll bars) that the user closes by its close box. The
// entry tips write the fixed tips text into the report file and show it
// disabled; the weight totals show the report file as it stands; the
// record views fill the box and the window themselves and show it. Closing
// the window lets it go, so every use starts from the design state.
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace printing {

// The 41 lines of the entry tips.
const std::vector<std::string>& entrytipslines();

class frmViewfile : public platform::Form {
public:
    frmViewfile();

    platform::TextBox Text1{*this, "Text1"};

    // Replaces the report file with the entry tips and shows them read
    // back, disabled, a sixteenth of the screen down and an eighth in,
    // three quarters wide and seven eighths high; returns when the window
    // is closed. A report file that cannot be written or read fails
    // (platform::Error) before anything is shown.
    void entrytips();
    // Shows the report file (empty when there is none), scrollable, in a
    // window as high as the screen and a little over half as wide, centred
    // across it; returns when the window is closed.
    void totals20displaytoscreen();
};

// The viewer, loaded: the one in use, or a fresh one when none is loaded.
frmViewfile& frmviewfile();

}  // namespace printing
