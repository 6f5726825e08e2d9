#include "cad/bars/bendblockfiles.h"

#include <string>

#include "app/startup/files.h"
#include "cad/bars/bendtypecharts.h"
#include "platform/files/filesystem.h"

namespace cad {

void writedefaultbendblocks() {
    const std::string folder = bendtypechartfolder();
    if (!app::folderexists(folder)) app::makefolder(folder);
    for (const Bendblockfile& file : bendblockfiles()) {
        const std::string path = folder + file.name;
        if (!app::fileexists(path)) platform::writewholefile(path, file.bytes);
    }
}

}  // namespace cad
