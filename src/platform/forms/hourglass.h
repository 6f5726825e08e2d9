#pragma once
// The hourglass cursor for the life of the object, put back however the
// work ends.

#include "platform/forms/ui.h"

namespace platform {

struct Hourglass {
    Hourglass() { ui().setcursor(Cursor::Hourglass); }
    ~Hourglass() { ui().setcursor(Cursor::Default); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace platform
