/*
 * Guards data files that loaded badly. For a damaged file it stores a byte copy beside the
 * original and tells the caller by its result whether it may write over the file; for an
 * unreadable one it records the path, so that loaders can ask before writing back. Two lists in
 * the program state, one of damage already reported and one of unreadable files, keep the same
 * message from being shown at every load.
 */
#include "datafiles/damagedfiles.h"

#include <algorithm>

#include "app/files.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/filesystem.h"
#include "platform/ui.h"

namespace datafiles {

namespace {

// The lists are searched by this key, so a path given in another case still matches.
std::string keyof(const std::string& path) { return app::uppercase(app::trimnulls(path)); }

bool listed(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The same bytes are already kept under this name.
bool samebytes(const std::string& copy, const std::string& bytes) {
    try {
        return platform::readwholefile(copy) == bytes;
    } catch (const platform::Error&) {
        return false;
    }
}

}  // namespace

std::string damagedcopyname(const std::string& path) { return app::trimnulls(path) + ".damaged"; }

bool keepdamagedfile(const std::string& path, const std::string& filekind, const std::string& problem) {
    const std::string file = app::trimnulls(path);
    std::string kept;
    std::string failure;
    try {
        const std::string bytes = platform::readwholefile(file);
        // Names are tried in order, .damaged, .damaged2 up to .damaged999, until one is free or
        // already holds these bytes; a copy with other bytes is not overwritten.
        for (int n = 1; n < 1000 && kept.empty(); ++n) {
            const std::string name = damagedcopyname(file) + (n == 1 ? "" : std::to_string(n));
            if (!platform::pathexists(name)) {
                platform::writewholefile(name, bytes);
                // Set only after the write returns, so a write that throws leaves it empty and the
                // result false.
                kept = name;
            } else if (samebytes(name, bytes)) {
                kept = name;
            }
        }
        if (kept.empty()) failure = "too many damaged copies are kept beside it";
    } catch (const platform::Error& e) {
        failure = e.what();
    }

    auto& reported = app::state().datafiles.damagedreported;
    const std::string key = keyof(file);
    // Only the message is limited to once a file; the copy is tried at every call, as the caller
    // needs its result.
    if (!listed(reported, key)) {
        reported.push_back(key);
        std::string text = "The " + filekind + " " + file + " is damaged: " + problem + ".";
        if (!kept.empty())
            text += "\r\n\r\nA copy of the file as it was is kept as " + kept +
                    ". What could be read is used; what is missing takes its defaults.";
        else
            text += "\r\n\r\nNo copy of it could be kept (" + failure +
                    "), so the file is left as it was and is not written over.";
        platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation, "Damaged File");
    }
    return !kept.empty();
}

void noteunreadablefile(const std::string& path, const std::string& filekind, const platform::Error& e) {
    const std::string key = keyof(path);
    auto& unreadable = app::state().datafiles.unreadablefiles;
    if (listed(unreadable, key)) return;
    unreadable.push_back(key);
    platform::msgbox("The " + filekind + " " + app::trimnulls(path) + " could not be read.\r\n\r\n" + e.what() +
                         "\r\n\r\nThe program goes on with what it has; the file was left as it was.",
                     platform::vbOKOnly + platform::vbExclamation, "File Not Read");
}

bool wasunreadable(const std::string& path) { return listed(app::state().datafiles.unreadablefiles, keyof(path)); }

void notereadable(const std::string& path) {
    auto& unreadable = app::state().datafiles.unreadablefiles;
    // With the key gone, a later failed read of the file is recorded and shown again.
    unreadable.erase(std::remove(unreadable.begin(), unreadable.end(), keyof(path)), unreadable.end());
}

}  // namespace datafiles
