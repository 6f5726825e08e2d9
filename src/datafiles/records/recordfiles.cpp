/*
 * Reads and writes whole record files, going through temporary copies where the settings ask for
 * them. A read takes the path chosen by zipreadcopy, and a write goes to the misc folder before it
 * replaces the target. The daily backup swallows platform errors from its date test and copy,
 * while reading and writing pass theirs to the caller.
 */
#include "datafiles/records/recordfiles.h"

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/readcopy.h"
#include "platform/files/clock.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

// Tries of the copy of a local file over the data file, 0.5 s apart.
constexpr int localcopytries = 20;

}  // namespace

int32_t dayssincewritten(const std::string& path) {
    // Each time is cut to its whole day before subtracting, so a file written at 23:50 is one day
    // old at 00:10.
    return static_cast<int32_t>(app::vbint(platform::clock().now()) -
                                app::vbint(platform::filedatetime(path)));
}

void keepdailybackup(const std::string& path, const std::string& backup) {
    if (!copyablefile(path, maxrecordfilebytes)) return;
    try {
        // Once the file is written today the difference is 0 and the backup keeps the earlier
        // state, so this must run before the day's first write.
        if (dayssincewritten(path) > 0) app::copyfileapi(path, backup, 0);
    } catch (const platform::Error&) {
    }
}

std::string readrecordfile(const std::string& path) {
    const std::string file = app::trimnulls(path);
    const std::string copy = zipreadcopy(file, false);
    std::string bytes;
    try {
        bytes = readtablefile(copy, maxrecordfilebytes);
    } catch (const platform::Error&) {
        // The comparison protects the data file, since zipreadcopy may return the file's own path.
        if (copy != file) app::deletefile(copy);
        throw;
    }
    // A read copy is not kept.
    if (copy != file) app::deletefile(copy);
    return bytes;
}

void writethroughlocalcopy(const std::string& path, std::string_view bytes) {
    const std::string local =
        app::state().settings.miscfolder + app::uppercase(app::trimnulls(filenameonly(path)));
    app::retryfilestep([&] { platform::writewholefile(local, bytes); });
    for (int attempt = 1;; ++attempt) {
        try {
            platform::copyfile(local, path, false);
            break;
        } catch (const platform::Error&) {
            // The twentieth failure removes the local copy and rethrows without another wait, so
            // there are at most 19 waits, about 9.5 seconds.
            if (attempt >= localcopytries) {
                app::deletefile(local);
                throw;
            }
        }
        app::waitseconds(0.5f);
    }
    app::deletefile(local);
}

void reportwritefailure(const std::string& filekind, const std::string& path, const platform::Error& e) {
    platform::msgbox("The " + filekind + " " + path + " could not be written." + "\r\n\r\n" + e.what() +
                         "\r\n\r\n" + "The file is as it was; your changes are not saved in it.",
                     platform::vbOKOnly + platform::vbExclamation, "File Not Saved");
}

}  // namespace datafiles
