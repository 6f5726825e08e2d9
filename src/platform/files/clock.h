#pragma once
// The clock every wait and timer reads. The program uses the system clock;
// tests install a clock they can advance, so waits and timers run instantly
// and midnight can be crossed on demand.
#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time as seconds since midnight, in [0, 86400).
    virtual double secondsSinceMidnight() = 0;
    // Local date and time now (days since 1899-12-30 plus fraction, as the
    // original runtime's date values are kept).
    virtual double now() = 0;
};

// The clock in use; the system clock unless a test installed another.
Clock& clock();
// Installs a clock (nullptr restores the system clock). Not owned.
void setclock(Clock* c);

// A clock for tests: time moves only when advanced, or by a fixed step on
// every reading when autostep is set (so busy waits terminate at once).
class ManualClock : public Clock {
public:
    explicit ManualClock(double seconds = 36000.0, double day = 46000.0)
        : seconds_(seconds), day_(day) {}
    double secondsSinceMidnight() override;
    double now() override;
    void advance(double seconds);
    void set(double secondsSinceMidnight) { seconds_ = secondsSinceMidnight; }
    void setautostep(double step) { autostep_ = step; }

private:
    double seconds_;
    double day_;
    double autostep_ = 0.0;
};

}  // namespace platform
