/*
 * Runs the write side of zip mode, with helpers for extracting and reading. zipfilekind decides
 * whether a path takes part; zipspeedupsubjustbeforeput then writes the new contents locally, and
 * the path it hands back goes to zipspeedupsubjustafterput, which packs that copy through zipfile.
 * The order matters because the pack reads only the local copy. Names already met are kept in the
 * application state, so zipfilekind answers according to earlier calls.
 */
#include "datafiles/records/zipmode.h"

#include <cstdlib>
#include <limits>

#include "app/startup/closing.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"
#include "platform/files/zip.h"

namespace datafiles {

namespace {

constexpr int seenslots = 30;

bool takespart(const std::string& name) {
    if (name == "JOBMAS.TXT" || name == "EJOBMAS.TXT" || name == "MATERIAL.TXT" ||
        name == "CERTFILE" || name == "PARMS.TXT")
        return true;
    return name.size() >= 4 && app::sametext(name.substr(name.size() - 4), ".REL");
}

// The result code as the messages write it: a blank before a number that is
// not negative.
std::string codetext(int code) { return app::strnumber(code); }

}  // namespace

// Asking also records: the first call for a name on the data drive gives alreadyhandled false and
// stores the name, the next gives true. Only the bare name is kept, so files of the same name in
// two folders count as one.
bool zipfilekind(const std::string& path, bool& alreadyhandled) {
    const std::string trimmed = app::trimnulls(path);
    const std::string name = app::uppercase(filenameonly(trimmed));
    app::State& st = app::state();
    if (!st.settings.zipmode) return false;
    if (!takespart(name)) return false;
    alreadyhandled = false;
    // Files on other drives (PARMS.TXT on the program drive) are never remembered.
    if (!app::sametext(app::leftchars(trimmed, 2), st.settings.datadrive)) return true;

    auto& names = st.datafiles.zipseennames;
    for (int i = 1; i <= seenslots; ++i) {
        if (app::sametext(names[i], name)) {
            alreadyhandled = true;
            return true;
        }
    }
    int32_t& cursor = st.datafiles.zipseencursor;
    // The slots form a ring: a cursor at 30 steps to 31, wraps to 1 and overwrites the name stored
    // longest ago, which counts as new when met again.
    if (++cursor > seenslots) cursor = 1;
    names[cursor] = name;
    return true;
}

std::string ziplocalcopyfolder() {
    const app::SettingsState& s = app::state().settings;
    // miscfolder is used as it stands and so must already end in a backslash; ziplocalfolder gets
    // one added.
    return app::isblank(s.ziplocalfolder) ? s.miscfolder : s.ziplocalfolder + "\\";
}

// Data files with the same bare name share one local copy, so a later write replaces an earlier
// one.
std::string ziplocalcopypath(const std::string& path) {
    return ziplocalcopyfolder() + app::uppercase(app::trimnulls(filenameonly(app::trimnulls(path))));
}

void zipspeedupsubjustbeforeput(const std::string& path, std::string_view bytes,
                                std::string& localpath) {
    localpath = ziplocalcopypath(path);
    const std::string local = localpath;
    try {
        app::retryfilestep([&] {
            app::makefolder(ziplocalcopyfolder());
            platform::writewholefile(local, bytes);
        });
    } catch (const platform::Error& e) {
        platform::msgbox("error in sub zipspeedupsubjustbeforeput. press enter to continue:");
        throw platform::Error(e.number(), "The local copy " + local + " could not be written: " +
                                              e.what());
    }
}

// Each failed try also shows zipfile's message, so five messages come before the quit question.
// The waits of a complete failure add up to 5 * 0.07 + 0.6 = 0.95 seconds. The local copy stays on
// failure, because the error text sends the user to it.
void zipspeedupsubjustafterput(const std::string& path, const std::string& localpath) {
    const std::string archive = app::trimnulls(path) + ".zip";
    for (int attempt = 1; attempt <= 5; ++attempt) {
        app::waitseconds(0.05f);
        // The last try builds a fresh archive beside the old one, so that a
        // damaged archive is replaced, never deleted first.
        const bool ok = zipfile(localpath, archive, attempt == 5);
        app::waitseconds(0.02f);
        if (ok) {
            if (!app::isblank(app::state().settings.ziplocalfolder)) app::deletefile(localpath);
            return;
        }
        if (attempt == 4) app::waitseconds(0.6f);
    }
    quitadvice("File error " + localpath);
    throw platform::Error(platform::errPathFileAccess,
                          "The archive " + archive +
                              " could not be written; it keeps its earlier contents. The new "
                              "contents are in " +
                              localpath + ".");
}

void quitadvice(const std::string& text) {
    const std::string prompt = text + "\r\n\r\n\r\n" +
                               "It is suggested you now quit ZORVA 97 and investigate." +
                               "\r\n\r\n" + "Quit ZORVA 97?" + "\r\n\r\n";
    if (platform::msgbox(prompt, platform::vbYesNo + platform::vbCritical, text) == platform::vbYes)
        app::endprogram();
}

bool zipfile(const std::string& source, const std::string& archive, bool fresh) {
    platform::ZipResult r = platform::zipaddfile(source, archive, fresh);
    // The test result replaces the pack result, so the message below reports whichever step
    // failed, and the test is skipped when packing failed.
    if (r.ok()) r = platform::ziptest(archive);
    if (r.ok()) return true;
    platform::msgbox(source + " to " + archive + " Zip Unsuccessful. Error # " + codetext(r.code) +
                     " occurred. " + "Description: " + r.description);
    return false;
}

bool unzipfile(const std::string& archive, const std::string& files, const std::string& folder) {
    std::string target = folder;
    // A bare drive gets no backslash: "D:" gives "D:NAME", relative to that drive's current
    // folder, while "D:\T" gives "D:\T\NAME".
    if (!target.empty() && target.back() != '\\' && target.back() != ':') target += '\\';
    target += files;
    platform::ZipResult r;
    try {
        app::makefolder(folder);
    } catch (const platform::Error&) {
        // The extraction below reports the missing folder.
    }
    r = platform::zipextract(archive, files, target);
    if (r.ok()) return true;
    platform::msgbox("Unzipping " + archive + " to " + files + "\r\n\r\n" +
                     "Unzip Unsuccessful. Error # " + codetext(r.code) + " occurred. " +
                     "Description: " + r.description);
    return false;
}

int32_t zipuncompressedsize(const std::string& archive) {
    std::int64_t size = 0;
    if (!platform::zipuncompressedsize(archive, size).ok()) return 0;
    // Capped at 2147483647, since casting a size such as 3000000000 would give a negative number.
    if (size > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(size);
}

void readfilebytes(const std::string& path, std::vector<uint8_t>& bytes) {
    // Read before bytes is touched, so a failed read leaves the caller's old contents in place.
    const std::string data = platform::readwholefile(path);
    bytes.assign(data.begin(), data.end());
}

}  // namespace datafiles
