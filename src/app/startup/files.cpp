/*
 * Wraps the platform's file calls so that each routine settles what a failure means to its caller.
 * The existence tests catch everything and answer false, while measuring, reading and making
 * parent folders can still throw. Deleting, folder making and text reading first ask those tests,
 * and a path holding "*" turns to pattern matching in both the existence test and the delete.
 * Nothing is remembered between calls, so an answer about the shared drive can be out of date by
 * the next step.
 */
#include "app/startup/files.h"

#include <limits>

#include "app/language/text.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace app {

namespace {

bool isseparator(char c) { return c == '\\' || c == '/'; }

bool isdriveonly(const std::string& path) {
    return path.size() == 2 && path[1] == ':';
}

// Compared as whole names in upper case, so an entry added here must be upper case or it can never
// match.
const char* const kReservedNames[] = {
    "CON", "PRN", "AUX", "CLOCK$", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3",
    "LPT4", "NULL", "WORLD", "LOCAL", "CREATOR OWNER", "CREATOR GROUP", "NT DOMAIN",
    "NT AUTHORITY", "DIALUP", "NETWORK", "BATCH", "INTERACTIVE", "SERVICE", "BUILTIN", "SYSTEM",
    "ANONYMOUS", "CREATOR OWNER SERVER", "CREATOR GROUP SERVER", "SERVER", "SELF",
    "AUTHENTICATED USER", "RESTRICTED", "INTERNET", "TERMINAL SERVER", "PROXY", "LOCALSERVICE",
    "NETWORKSERVICE", "REMOTE INTERACTIVE", "USERS", "NTLM AUTH", "DIGEST AUTH", "SCHANNEL AUTH",
    "THIS ORGANIZATION",
};

// Removed from names, in this order.
const char* const kInvalidNameChars[] = {
    ".", "\"", "'", "+", "/", "\\", "[", "]", ":", ";", "|", "=", "*", "?", ",", "<", ">",
};

}  // namespace

bool fileexists(const std::string& path) {
    try {
        if (path.find('*') != std::string::npos) return wildcardfileexists(path);
        return fileattributesexist(path);
    } catch (...) {
        return false;
    }
}

bool installedfileexists(const std::string& path) {
    try {
        // A file of zero length counts as absent here, though fileexists would find it.
        return platform::filesize(path) > 0;
    } catch (...) {
        return false;
    }
}

bool fileattributesexist(const std::string& path) {
    // A file held open by another program is present here as well.
    try {
        return platform::pathexists(path);
    } catch (...) {
        return false;
    }
}

bool wildcardfileexists(const std::string& pattern) {
    try {
        if (isblank(pattern)) return false;
        return !platform::findfiles(pattern).empty();
    } catch (...) {
        return false;
    }
}

bool folderexists(const std::string& path) {
    try {
        std::string folder = path;
        // Dropping the separator turns "X:\" into "X:", which the drive test below recognises.
        if (!folder.empty() && isseparator(folder.back())) folder.pop_back();
        // A blank path names no folder (the original found the current one).
        if (isblank(folder)) return false;
        if (isdriveonly(folder)) return platform::driveexists(folder[0]);
        // Reached when the path ended in two separators, since only one was dropped: "X:\JOBS\\"
        // arrives here as "X:\JOBS\".
        if (isseparator(folder.back())) return platform::isfolder(folder);
        return !platform::findfiles(folder, true).empty();
    } catch (...) {
        return false;
    }
}

bool driveavailable(const std::string& path) {
    try {
        // The empty test must come first, because path[0] is taken as the drive letter.
        return !path.empty() && platform::driveexists(path[0]);
    } catch (...) {
        return false;
    }
}

bool driverootlistable(const std::string& path) {
    try {
        return driveavailable(path) && platform::drivelistable(path[0]);
    } catch (...) {
        return false;
    }
}

void makefolder(const std::string& path) {
    std::string folder = trimnulls(path);
    if (!folder.empty() && isseparator(folder.back())) folder.pop_back();
    if (folderexists(folder)) return;
    try {
        platform::createfolder(folder);
        return;
    } catch (const platform::Error& e) {
        // Only a missing parent is worth another try; after any other failure the caller gets no
        // sign that the folder was not made.
        if (e.number() != platform::errPathNotFound) return;
    }
    // A parent is missing: make every level from the top, after "X:\".
    for (size_t pos = folder.find_first_of("\\/", 3); pos != std::string::npos;
         pos = folder.find_first_of("\\/", pos + 1)) {
        // For "X:\A\B\C" the passes give "X:\A" and then "X:\A\B"; the last level has no separator
        // after it and is made after the loop.
        std::string parent = folder.substr(0, pos);
        if (!folderexists(parent)) platform::createfolder(parent);
    }
    if (!folderexists(folder)) platform::createfolder(folder);
}

int32_t filelength(const std::string& path) {
    std::int64_t length = retryfilestep([&] { return platform::filesize(path); });
    // Checked outside the retry, so an oversized file fails at once instead of being measured
    // again for two seconds. The largest length returned is 2147483647; one byte more throws
    // rather than narrowing to a wrong number.
    if (length > std::numeric_limits<int32_t>::max())
        throw platform::Error(platform::errOverflow, "File too large to measure: " + path);
    return static_cast<int32_t>(length);
}

bool copyfileapi(const std::string& source, const std::string& destination, int16_t failifexists) {
    try {
        platform::copyfile(source, destination, failifexists != 0);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

void deletefile(const std::string& path) {
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Asked again on every attempt, so a file that has gone in the meantime ends the loop
        // without a further delete.
        if (!fileexists(path)) return;
        try {
            if (path.find('*') != std::string::npos) {
                // A pattern deletes every matching file.
                std::string folder = platform::splitlastname(path).folder;
                // The matches come without their folder, so it is put back in front. If one
                // removal throws, the next attempt lists the pattern afresh and meets only the
                // files still there.
                for (const auto& name : platform::findfiles(path)) platform::removefile(folder + name);
            } else {
                platform::removefile(path);
            }
            return;
        } catch (const platform::Error&) {
            // The wait follows the fifth failure too, so giving up takes about one second.
            waitseconds(0.2f);
        }
    }
}

void listfiles(const std::string& pattern, std::vector<std::string>& names) {
    std::vector<std::string> found;
    try {
        found = platform::findfiles(pattern);
    } catch (...) {
        found.clear();
    }
    // Three matches give a size of 4, but none and one both give 2, so callers must look at
    // names[1] to tell them apart.
    names.assign(2, std::string());
    if (found.empty()) return;
    names[1] = found[0];
    for (size_t i = 1; i < found.size(); ++i) names.push_back(found[i]);
}

std::string readtextfile(const std::string& path) {
    if (!fileexists(path)) return {};
    return platform::joinlines(platform::splitlines(platform::readwholefile(path)));
}

std::string stripinvalidnamechars(const std::string& name) {
    std::string cleaned = uppercase(trimnulls(name));
    // Dots go too, so "Job 12/a.txt" becomes "JOB 12ATXT"; an extension has to be added after
    // cleaning.
    for (const char* c : kInvalidNameChars) cleaned = replacetext(cleaned, c, "");
    // The reserved test applies to the name as given, so "con.txt" passes.
    if (isreservedname(name)) {
        soundalert();
        platform::msgbox(name + " -- is a Microsoft Reserved Name, and is Invalid for usage here.\r\n\r\n"
                                "Please try entering a different name.",
                         platform::vbCritical | platform::vbOKOnly, "Invalid Name: " + name);
        return {};
    }
    return cleaned;
}

std::string cleanfilename(const std::string& name) {
    // Blanks go last because reserved names such as "NT AUTHORITY" are recognised only with their
    // blank in place.
    return replacetext(stripinvalidnamechars(name), " ", "");
}

bool isreservedname(const std::string& name) {
    try {
        std::string upper = trimnulls(uppercase(name));
        for (const char* reserved : kReservedNames)
            if (upper == reserved) return true;
        return false;
    } catch (...) {
        // Unlike the existence tests, a failure here answers true, so a name that could not be
        // checked is refused.
        return true;
    }
}

std::string pathondrivec(const std::string& path) {
    std::string result = trimnulls(path);
    // Only a colon in second place marks a drive: "D:\DATA" becomes "C:\DATA", while "\\HOST\DATA"
    // keeps its start.
    if (result.size() >= 2 && result[1] == ':') result[0] = 'C';
    return result;
}

}  // namespace app
