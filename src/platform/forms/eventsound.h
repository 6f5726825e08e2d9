#pragma once
// The program's sounds go out as the desktop's event sounds, through
// libcanberra: an event by its freedesktop sound name ("complete",
// "dialog-warning") is played from the user's sound theme, and nothing
// plays while the desktop's event sounds are off. A sound file (the data drive's own media) goes the same way. Nothing waits
// for a sound, and without a sound device or server nothing plays.
#include <functional>
#include <string>

namespace platform {

struct Eventsoundsettings {
    bool enabled = true;
    std::string theme = "freedesktop";
};

// The desktop's switch and theme, read where the desktop keeps them (the
// org.gnome.desktop.sound settings, where their schema is installed); on
// and "freedesktop" elsewhere.
Eventsoundsettings eventsoundsettings();

// Plays the event sound of that name, or a sound file (host path), in
// place of the program's sound still playing; false when nothing plays
// (event sounds off, no such sound, no device).
bool playeventsound(const std::string& eventid);
bool playeventsoundfile(const std::string& hostpath);

// The program's event sound: through the player installed, else
// playeventsound. Tests install one that records the sounds.
void eventsound(const std::string& eventid);
void seteventsoundplayer(std::function<void(const std::string& eventid)> player);

}  // namespace platform
