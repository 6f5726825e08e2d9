/*
 * Turns the program's arguments into a Commandline that tells the caller whether to start and on
 * which root, or what to print and which code to exit with. Nothing here prints or exits; the
 * texts are only returned. The usage text serves both the help answer and the refusals. The
 * display check stands apart from the argument reading and judges only the strings passed to it.
 */
#include "app/startup/commandline.h"

namespace app {

std::string usagetext(const std::string& program, const std::string& defaultroot) {
    return "Usage: " + program + " [--root FOLDER]\n" +
           "Starts the DorozAZU detailing screen on a data root: drive X: of the\n"
           "program is the folder FOLDER/X.\n"
           "\n"
           "  --root FOLDER, --root=FOLDER\n"
           "                 the data root; without it $ZORVA97_ROOT, else ~/.zorva97\n"
           "                 (now: " +
           defaultroot +
           ")\n"
           "                 A root without settings gets a new installation.\n"
           "  -h, --help     print this text and exit\n"
           "  --version      print the version and exit\n";
}

Commandline readcommandline(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& defaultroot) {
    Commandline result;
    result.root = defaultroot;
    // Sets all the fields of a failed reading together, so that a refusal cannot leave run true or
    // lack the usage text.
    const auto refuse = [&](const std::string& why) {
        result.run = false;
        result.exitcode = 2;
        result.errtext = program + ": " + why + "\n" + usagetext(program, defaultroot);
        return result;
    };
    // Arguments are taken left to right. The first --help, --version or error ends the reading,
    // and of several roots the last one wins.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            result.run = false;
            result.outtext = usagetext(program, defaultroot);
            return result;
        }
        if (argument == "--version") {
            result.run = false;
            result.outtext = std::string("DorozAZU ") + programversion + "\n";
            return result;
        }
        std::string folder;
        if (argument == "--root") {
            if (i + 1 >= arguments.size()) return refuse("--root needs a folder");
            // The next argument is the folder whatever it looks like, so "--root --help" names a
            // folder "--help". Advancing i keeps it from being read again as an option.
            folder = arguments[++i];
        } else if (argument.starts_with("--root=")) {
            // The prefix "--root=" is 7 characters long, so "--root=/data" gives "/data".
            folder = argument.substr(7);
        } else {
            return refuse("unknown option '" + argument + "'");
        }
        // An empty root would put the drives at the file system's root.
        if (folder.empty()) return refuse("--root needs a folder");
        result.root = folder;
    }
    return result;
}

std::string nodisplaymessage(const std::string& program, const std::string& platform, const std::string& display,
                             const std::string& waylanddisplay) {
    // The toolkit tries the platforms named, in order ("wayland;xcb").
    bool usable = false;
    std::size_t from = 0;
    const std::string named = platform.empty() ? "xcb" : platform;
    // With "wayland;xcb" and only DISPLAY set, the first name is not usable, from moves to 8, and
    // "xcb" then makes it usable. After the last name from is one past the size, which ends the
    // loop.
    while (from <= named.size() && !usable) {
        std::size_t end = named.find(';', from);
        if (end == std::string::npos) end = named.size();
        const std::string name = named.substr(from, end - from);
        if (name == "xcb") usable = !display.empty();
        else if (name.starts_with("wayland")) usable = !waylanddisplay.empty();
        else usable = !name.empty();
        from = end + 1;
    }
    // The toolkit also turns to Wayland by itself when no platform is named.
    if (platform.empty() && !waylanddisplay.empty()) usable = true;
    if (usable) return "";
    return program + ": no display to open windows on: DISPLAY is not set (run it on a desktop, or under xvfb-run)\n";
}

}  // namespace app
