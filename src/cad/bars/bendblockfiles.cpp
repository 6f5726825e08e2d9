#include "cad/bars/bendblockfiles.h"

#include <set>
#include <string>

#include "app/startup/files.h"
#include "cad/bars/bendtypecharts.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"

namespace cad {

namespace {

std::string folded(std::string name) {
    for (char& c : name) c = platform::upper1252(c);
    return name;
}

}  // namespace

void writedefaultbendblocks() {
    const std::string folder = bendtypechartfolder();
    if (!app::folderexists(folder)) app::makefolder(folder);
    // The folder is read once for all its files: looked up one by one, the
    // folder growing with each file written was read again for every file.
    std::set<std::string> present;
    for (const std::string& name : platform::findfiles(folder + "*")) present.insert(folded(name));
    const std::string hostfolder = platform::hostpath(folder);
    for (const Bendblockfile& file : bendblockfiles()) {
        // One a crash left empty is written again.
        if (present.count(folded(file.name)) && app::installedfileexists(folder + file.name)) continue;
        platform::writefileatomic(hostfolder + platform::utf8from1252(file.name), file.bytes);
    }
}

}  // namespace cad
