#include "app/startup/waits.h"

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/clock.h"
#include "platform/forms/feedback.h"
#include "platform/forms/eventsound.h"
#include "platform/forms/idle.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"

namespace app {

namespace {

// Seconds since midnight as the single-precision value the waits compare.
float clockreading() { return static_cast<float>(platform::clock().secondsSinceMidnight()); }

bool silenced(const std::string& setting) { return sametext(setting, "NONE"); }

int g_pausesskipped = 0;
int g_pausestaken = 0;

}  // namespace

Skippauses::Skippauses() { ++g_pausesskipped; }
Skippauses::~Skippauses() { --g_pausesskipped; }

int pausestaken() { return g_pausestaken; }

void waitseconds(float seconds) {
    if (g_pausesskipped > 0) return;
    ++g_pausestaken;
    const float start = clockreading();
    const float target = start + seconds;
    // After midnight the clock starts again from 0: count such readings as
    // the next day, so a wait across midnight ends on time.
    auto reading = [start] {
        float now = clockreading();
        return now < start ? now + 86400.0f : now;
    };
    if (!(target > reading())) return;
    // The drawing is shown as it stands once; repainting it on every pass
    // would wake the wait again at once and keep the processor busy.
    platform::doevents();
    for (;;) {
        platform::ui().doevents();
        const float now = reading();
        if (!(target > now)) break;
        // Rest until the time or the next event instead of spinning.
        platform::idle(static_cast<double>(target - now));
    }
}

void playsound(int16_t kind) {
    platform::noteuserfeedback();
    const auto& settings = state().settings;
    std::string file;
    if (kind == 1) {
        if (silenced(settings.finishsound)) return;
        file = "C:\\windows\\media\\tada.wav";
        if (!isblank(settings.finishsound) && fileexists(settings.finishsound)) file = settings.finishsound;
    } else if (kind == 2) {
        if (silenced(settings.alertsound)) return;
        file = "C:\\windows\\media\\music~16.wav";
        if (!fileexists(file)) file = "C:\\windows\\media\\ir_begin.wav";
        if (!isblank(settings.alertsound) && fileexists(settings.alertsound)) file = settings.alertsound;
        if (!fileexists(file)) {
            file = "C:\\windows\\media\\Windows XP Error.wav";
            if (!fileexists(file)) file = "C:\\windows\\media\\chord.wav";
        }
    } else {
        return;
    }
    // Older systems keep the media folder under \winnt\.
    if (!fileexists(file)) {
        std::string older = replacetext(file, "\\windows\\", "\\winnt\\");
        if (fileexists(older)) file = older;
    }
    if (fileexists(file)) {
        platform::ui().playsoundfile(platform::hostpath(file));
        return;
    }
    // No Windows media folder on the data drive: the desktop's event sound
    // for the same event, from the user's sound theme.
    platform::eventsound(kind == 1 ? "complete" : "dialog-warning");
}

void soundfinished() { playsound(1); }

void soundalert() { playsound(2); }

bool beep() {
    platform::noteuserfeedback();
    if (!silenced(state().settings.finishsound)) platform::ui().beep();
    return true;
}

}  // namespace app
