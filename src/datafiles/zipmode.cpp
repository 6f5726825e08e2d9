/*
 * Picks the data files that take the zip path by file name alone, ignoring folder and letter case.
 */
#include "datafiles/zipmode.h"

#include "app/state.h"
#include "app/text.h"
#include "platform/paths.h"

namespace datafiles {

bool zipfilekind(const std::string& path, bool& alreadyhandled) {
    if (!app::state().settings.zipmode) return false;
    const std::string name = app::uppercase(platform::splitlastname(app::trimnulls(path)).name);
    if (name == "JOBMAS.TXT" || name == "EJOBMAS.TXT" || name == "MATERIAL.TXT" ||
        name == "CERTFILE" || name == "PARMS.TXT")
        return true;
    // The length test keeps the unsigned subtraction from wrapping; "12.REL" has 6 characters and
    // is compared from position 2.
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".REL") == 0;
}

std::string zipreadcopy(const std::string& path, bool textreading) {
    return app::trimnulls(path);
}

void zipspeedupsubjustafterput(const std::string& path, const std::string& localpath) {}

}  // namespace datafiles
