#pragma once
// Waits, sounds and the timed display box. Every pause lets pending events
// run and otherwise rests until its time; status texts show in a small box
// that closes itself after a fraction of a second.
#include <cstdint>
#include <string>

namespace app {

// Returns after at least that many seconds, letting pending events run.
void waitseconds(float seconds);

// While one lives, waitseconds returns at once: for files laid down in a
// data root made a moment ago, where no other station's writes need time
// to settle and the pauses would only hold back the first window.
class Skippauses {
public:
    Skippauses();
    ~Skippauses();
    Skippauses(const Skippauses&) = delete;
    Skippauses& operator=(const Skippauses&) = delete;
};

// The pauses waitseconds has made so far in the run (not those skipped):
// tests bound them where a user waits through them.
int pausestaken();

// 1 finished, 2 alert (the desktop theme's sound without the media file); returns at once.
void playsound(int16_t kind);
void soundfinished();
void soundalert();
// The system beep, unless the finished sound is "NONE". Always true.
bool beep();
// Shows the text in the timed display box; returns when the box has closed.
void showdisplaybox(const std::string& text, float seconds);

}  // namespace app
