#include "app/startup/commandline.h"

namespace app {

std::string usagetext(const std::string& program, const std::string& defaultroot) {
    return "Usage: " + program + " [--root FOLDER]\n" +
           "Starts the DorozAZU detailing screen on a data root: drive X: of the\n"
           "program is the folder FOLDER/X.\n"
           "\n"
           "  --root FOLDER  the data root; without it $ZORVA97_ROOT, else ~/.zorva97\n"
           "                 (now: " +
           defaultroot +
           ")\n"
           "                 A root without settings gets a new installation.\n"
           "  --help         print this text and exit\n"
           "  --version      print the version and exit\n";
}

Commandline readcommandline(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& defaultroot) {
    Commandline result;
    result.root = defaultroot;
    const auto refuse = [&](const std::string& why) {
        result.run = false;
        result.exitcode = 2;
        result.errtext = program + ": " + why + "\n" + usagetext(program, defaultroot);
        return result;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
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
            folder = arguments[++i];
        } else {
            return refuse("unknown option '" + argument + "'");
        }
        // An empty root would put the drives at the file system's root.
        if (folder.empty()) return refuse("--root needs a folder");
        result.root = folder;
    }
    return result;
}

}  // namespace app
