/*
 * Lets a waiting caller rest, through the installed idler or else by a short sleep of the thread.
 */
#include "platform/forms/idle.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

namespace {

Idler idler;

}  // namespace

void setidler(Idler i) { idler = std::move(i); }

void idle(double seconds) {
    // Written as a negated comparison so that a NaN returns at once too.
    if (!systemclockinuse() || !(seconds > 0)) return;
    if (idler) {
        idler(seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 0.01)));
}

}  // namespace platform
