#pragma once
// The calling screen steps aside while the user works in the drawing
// window: hidden for the life of the guard and shown again (modeless)
// afterwards. A screen that was not showing is left as it was.
#include "platform/files/error.h"
#include "platform/forms/forms.h"

namespace cad {

class Screenaside {
public:
    explicit Screenaside(platform::Form& screen) : screen_(screen), wasshowing_(screen.visible()) { away(); }
    ~Screenaside() { back(); }
    Screenaside(const Screenaside&) = delete;
    Screenaside& operator=(const Screenaside&) = delete;
    // Shows the screen again now.
    void back() {
        if (hidden_) platform::skipfailure([&] { screen_.Show(); });
        hidden_ = false;
    }
    // Hides it again after back(), when it was showing at first.
    void away() {
        if (wasshowing_ && !hidden_) platform::skipfailure([&] { screen_.Hide(); });
        hidden_ = wasshowing_;
    }

private:
    platform::Form& screen_;
    const bool wasshowing_;
    bool hidden_ = false;
};

}  // namespace cad
