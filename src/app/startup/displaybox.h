#pragma once
// The timed display box: a short status text ("Please Wait . . .", "All
// Done") in a framed box in the middle of the screen, shown modally until
// its timer closes it. One instance exists at a time; it is created on
// first use and released when it unloads (showdisplaybox in app/startup/waits.h).
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace app {

class frmZZDisplaybox : public platform::Form {
public:
    frmZZDisplaybox();

    platform::Timer Timer1{*this, "Timer1"};

    // Kept for callers of the screen; it does nothing.
    void Displaybox(const std::string& text) {}

protected:
    void Form_Activate() override;
    void Timer1_Timer();
};

}  // namespace app
