#pragma once
// Resting while a wait is pending: instead of spinning between two looks at
// the events, a wait sleeps until its time or the next event. The Qt binding
// sleeps in its event loop; without it the thread sleeps a little at a time,
// so that timers looked at between the sleeps stay on time. With a test's
// clock, time passes only when the test moves it: nothing sleeps then.
#include <functional>

namespace platform {

// Waits at most that many seconds for events, running those that come.
using Idler = std::function<void(double seconds)>;
// Installs the way to rest (an empty one restores the thread's sleep).
void setidler(Idler idler);
// Rests up to that many seconds; returns early once events ran.
void idle(double seconds);

// True while the system clock is in use (platform/files/clock.cpp): time
// passes on its own, so resting brings the time nearer.
bool systemclockinuse();

}  // namespace platform
