#include "datafiles/records/readcopy.h"

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/zipmode.h"
#include "platform/files/error.h"

namespace datafiles {

namespace {

// Extracts the member into the local folder: five tries 0.5 s apart, then
// the quit question. The local copy's path, or "" when the archive is not
// there (nor could be packed).
std::string zipcopy(const std::string& path, bool seen) {
    const std::string archive = path + ".zip";
    bool present = seen || app::fileexists(archive);
    if (!present) {
        zipfile(path, archive);
        present = app::fileexists(archive);
    }
    if (!present) return std::string();

    const std::string member = filenameonly(path);
    const std::string folder = ziplocalcopyfolder();
    for (int attempt = 1; attempt <= 5; ++attempt) {
        if (unzipfile(archive, member, folder)) return folder + member;
        app::waitseconds(0.5f);
    }
    quitadvice("File error " + archive);
    throw platform::Error(platform::errPathFileAccess,
                          "The archive " + archive + " could not be extracted; " + path +
                              " was not read.");
}

// Copies the file into the misc folder: five tries 0.5 s apart. True when
// the copy is there.
bool localcopy(const std::string& path, const std::string& copy) {
    // Anything else is read, and refused, where it is.
    if (!copyablefile(path, maxrecordfilebytes)) return false;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        if (app::copyfileapi(path, copy, 0)) return true;
        app::waitseconds(0.5f);
    }
    return false;
}

}  // namespace

std::string zipreadcopy(const std::string& path, bool textreading) {
    const std::string file = app::trimnulls(path);
    const app::SettingsState& s = app::state().settings;

    bool seen = false;
    if (s.zipmode && zipfilekind(file, seen)) {
        const std::string copy = zipcopy(file, seen);
        if (!copy.empty()) return copy;
    }
    if (s.localcopymode) {
        const std::string copy = s.miscfolder + app::uppercase(app::trimnulls(filenameonly(file)));
        // A copy of the file onto itself would read nothing new.
        if (!app::sametext(copy, file) && localcopy(file, copy)) return copy;
    }
    return file;
}

}  // namespace datafiles
