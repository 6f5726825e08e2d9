#pragma once
// The program-wide state: every variable the screens and routines share
// (current job and release, unit and size modes, drives and folders,
// settings variables, loaded tables), grouped by the subsystem that owns
// it, reached through app::state(). Tests start each case from a fresh
// state with app::resetstate().
#include <string>

namespace app {

struct CoreState {
    // Timed display box: text and showing time handed to the box screen.
    std::string displayboxtext;
    float displayboxseconds = 0.0f;
};

struct SettingsState {
    // Finished sound file (settings line 135); "NONE" silences it and the beep.
    std::string finishsound;
    // Alert sound file (settings line 297, upper-cased); "NONE" silences it.
    std::string alertsound;
};

struct State {
    CoreState core;
    SettingsState settings;
};

State& state();
void resetstate();

}  // namespace app
