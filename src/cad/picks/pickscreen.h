#pragma once
// The calling screen steps aside while the user works in the drawing
// window: hidden for the life of the guard and shown again (modeless)
// afterwards. A screen that was not showing is left as it was.
#include "platform/files/error.h"
#include "platform/forms/forms.h"

namespace cad {

class Screenaside {
public:
    explicit Screenaside(platform::Form& screen) : screen_(screen), hidden_(screen.visible()) {
        if (hidden_) platform::skipfailure([&] { screen_.Hide(); });
    }
    ~Screenaside() { back(); }
    Screenaside(const Screenaside&) = delete;
    Screenaside& operator=(const Screenaside&) = delete;
    // Shows the screen again now.
    void back() {
        if (hidden_) platform::skipfailure([&] { screen_.Show(); });
        hidden_ = false;
    }

private:
    platform::Form& screen_;
    bool hidden_;
};

}  // namespace cad
