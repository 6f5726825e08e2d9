#pragma once
// The program's command line, read as a Linux program reads its own:
//   --root <folder> (or --root=<folder>) names the data root, else
//   $ZORVA97_ROOT, else ~/.zorva97;
//   --help (-h) prints the usage and --version the version, and the
//   program exits with 0;
//   anything else is refused with the usage on the standard error and the
//   exit code 2, before a window opens or a file is touched.
// Kept apart from main() so that it can be tested without a display.
#include <string>
#include <vector>

namespace app {

constexpr const char* programversion = "0.1.0";

struct Commandline {
    // True when the program goes on to start; false when it ends at once
    // with exitcode, having printed outtext (standard output) or errtext
    // (standard error).
    bool run = true;
    int exitcode = 0;
    std::string outtext;
    std::string errtext;
    // The data root to use when it runs.
    std::string root;
};

// The usage text, naming the default root the program would use now.
std::string usagetext(const std::string& program, const std::string& defaultroot);

// Reads the arguments after the program name. defaultroot is the root
// used without --root.
Commandline readcommandline(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& defaultroot);

// The one line to print when the toolkit would find no display to open
// windows on ("" when it has one): platform is $QT_QPA_PLATFORM, display
// $DISPLAY and waylanddisplay $WAYLAND_DISPLAY (empty when unset). A named
// platform other than X11 or Wayland (offscreen, a framebuffer) needs none.
std::string nodisplaymessage(const std::string& program, const std::string& platform, const std::string& display,
                             const std::string& waylanddisplay);

}  // namespace app
