#pragma once
// The desktop's sound theme (freedesktop, Debian's sound-theme-freedesktop):
// the sound files of the named events, for a machine without the media
// files the program names.
#include <string>

namespace platform {

// The host path of the freedesktop theme's sound of that name ("complete",
// "dialog-error"), searched in $XDG_DATA_HOME (else ~/.local/share) and the
// folders of $XDG_DATA_DIRS (else /usr/local/share and /usr/share); "" when
// no such sound is installed.
std::string themesoundfile(const std::string& name);

}  // namespace platform
