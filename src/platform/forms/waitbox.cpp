/*
 * Hands the wait to the installed box, or polls done() itself when there is none.
 */
#include "platform/forms/waitbox.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
Waitbox& installed() {
    static Waitbox box;
    return box;
}
}  // namespace

bool waitbox(const std::string& prompt, const std::string& title, const std::function<bool()>& done) {
    if (installed()) return installed()(prompt, title, done);
    while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Reached only once done() is true: this loop cannot be given up.
    return true;
}

void setwaitbox(Waitbox box) { installed() = std::move(box); }

}  // namespace platform
