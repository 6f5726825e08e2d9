/*
 * Reads data files for their loaders, judges the bytes against the expected layout and settles
 * whether a file may be written over. A phrase from linefileproblem or recordfileproblem goes to
 * keepdamagedfile, whose result permits or forbids the rewrite. Two lists in
 * app::state().datafiles, keyed by upper-cased path, last through the run: damagedreported holds
 * back repeated messages, and unreadablefiles marks paths not to be written back until
 * notereadable takes them off.
 */
#include "datafiles/records/damagedfiles.h"

#include <algorithm>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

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

void addto(std::vector<std::string>& list, const std::string& key) {
    if (!listed(list, key)) list.push_back(key);
}

}  // namespace

std::string readtablefile(const std::string& path, std::int64_t maxbytes) {
    bool lasting = false;
    try {
        // A path that does not exist is not lasting, so it gets the retries below; so does one
        // whose checks throw, since lasting stays false.
        lasting = platform::pathexists(path) &&
                  (!platform::isfile(path) || platform::filesize(path) > maxbytes);
    } catch (const platform::Error&) {
    }
    if (lasting) return platform::readwholefile(path, maxbytes);  // throws the reason
    return app::retryfilestep([&] { return platform::readwholefile(path, maxbytes); });
}

bool copyablefile(const std::string& path, std::int64_t maxbytes) {
    try {
        return platform::isfile(path) && platform::filesize(path) <= maxbytes;
    } catch (const platform::Error&) {
        return false;
    }
}

std::string linefileproblem(std::string_view bytes, std::size_t width, std::size_t maxlines) {
    constexpr char endoffile = 0x1a;
    // Taken as unsigned so that bytes from 0x80 up pass as text; as negative signed chars they
    // would fail the test against 0x20.
    for (unsigned char c : bytes) {
        if (c < 0x20 && c != '\r' && c != '\n' && c != '\t' && c != '\f' && c != endoffile)
            return "it holds bytes that are not text";
    }
    // End-of-file marks come off first: a line end followed by 0x1a passes, while ABC followed by
    // 0x1a counts as cut off. An empty file passes.
    std::string_view text = bytes;
    while (!text.empty() && text.back() == endoffile) text.remove_suffix(1);
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        return "its last line is cut off (the file ends without a line end)";
    const std::vector<std::string> lines = platform::splitlines(text);
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        // Blanks past the width are what a rewrite drops harmlessly.
        const std::size_t last = lines[n - 1].find_last_not_of(" \t");
        // last counts from 0: with width 80, a character at index 79 fits and one at index 80 is
        // reported. Without the npos test a blank line would look too long, npos being the largest
        // size.
        if (width > 0 && last != std::string::npos && last >= width)
            return "line " + std::to_string(n) + " is longer than " + std::to_string(width) + " characters";
        if (maxlines > 0 && n > maxlines && !app::isblank(lines[n - 1]))
            return "it holds more than " + std::to_string(maxlines) + " lines";
    }
    return std::string();
}

std::string recordfileproblem(std::size_t length, std::size_t recordsize) {
    // The zero test also prevents a division by zero. With 128-byte records, 1024 bytes pass and
    // 1000 are reported, 104 being left over.
    if (recordsize == 0 || length % recordsize == 0) return std::string();
    return "its length of " + std::to_string(length) + " bytes is not a whole number of " +
           std::to_string(recordsize) + "-byte records (the last record is cut off)";
}

std::string damagedcopyname(const std::string& path) { return app::trimnulls(path) + ".damaged"; }

bool keepdamagedfile(const std::string& path, const std::string& filekind, const std::string& problem) {
    const std::string file = app::trimnulls(path);
    std::string kept;
    std::string failure;
    try {
        const std::string bytes = platform::readwholefile(file);
        // Tries .damaged, then .damaged2 up to .damaged999, until a free name is written or an
        // equal copy is found. kept is set after the write returns, so a write that throws leaves
        // it empty.
        for (int n = 1; n < 1000 && kept.empty(); ++n) {
            const std::string name = damagedcopyname(file) + (n == 1 ? "" : std::to_string(n));
            if (!platform::pathexists(name)) {
                platform::writewholefile(name, bytes);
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
    // Stands outside the once-only message block, so a later call that cannot make its copy still
    // bars the file from being written.
    if (kept.empty()) addto(app::state().datafiles.unreadablefiles, key);
    return !kept.empty();
}

void noteunreadablefile(const std::string& path, const std::string& filekind, const platform::Error& e) {
    const std::string key = keyof(path);
    auto& unreadable = app::state().datafiles.unreadablefiles;
    // The list also serves as the record of messages: a path put there by leavefilealone or a
    // failed damage copy gets none here.
    if (listed(unreadable, key)) return;
    unreadable.push_back(key);
    platform::msgbox("The " + filekind + " " + app::trimnulls(path) + " could not be read.\r\n\r\n" + e.what() +
                         "\r\n\r\nThe program goes on with what it has; the file was left as it was.",
                     platform::vbOKOnly + platform::vbExclamation, "File Not Read");
}

void leavefilealone(const std::string& path) { addto(app::state().datafiles.unreadablefiles, keyof(path)); }

bool wasunreadable(const std::string& path) { return listed(app::state().datafiles.unreadablefiles, keyof(path)); }

void notereadable(const std::string& path) {
    auto& unreadable = app::state().datafiles.unreadablefiles;
    // damagedreported stays untouched, so a damage message is not repeated, whereas a new read
    // failure is told again.
    unreadable.erase(std::remove(unreadable.begin(), unreadable.end(), keyof(path)), unreadable.end());
}

}  // namespace datafiles
