/*
 * Carries out file and folder operations on Windows path texts by turning each path into a host
 * path and making the system call on that. Blank names and wildcards are mostly refused before the
 * call, because they name no single file. Questions about existence answer false on failure, while
 * operations turn errno into an Error through oserror. Whole-file reads share one routine that
 * checks the opened descriptor rather than the name, so the file checked is the file read.
 * Whole-file writes and copies are handed to the atomic writer. Folder listings go through
 * openfolder, which counts them.
 */
#include "platform/files/filesystem.h"

#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/files/clock.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/regularfile.h"
#include "platform/files/textcodec.h"
#include "platform/files/folderread.h"

namespace platform {

namespace {

// An empty text counts as blank too, since nothing but spaces is found in it.
bool isblankpath(const std::string& winpath) {
    return winpath.find_first_not_of(' ') == std::string::npos;
}

// Follows links, so a link to a folder counts as a folder and a link whose target is gone as
// missing. Whatever the reason for a failure, the answer is false.
bool statpath(const std::string& winpath, struct stat& st) {
    if (isblankpath(winpath) || haswildcard(winpath)) return false;
    return ::stat(hostpath(winpath).c_str(), &st) == 0;
}

bool isletter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The sort key of findfiles: the name with its letters raised by upper1252, so that names
// differing only in case sort together.
std::string foldedkey(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = upper1252(c);
    return key;
}

}  // namespace

bool pathexists(const std::string& winpath) {
    struct stat st;
    return statpath(winpath, st);
}

bool isfolder(const std::string& winpath) {
    struct stat st;
    return statpath(winpath, st) && S_ISDIR(st.st_mode);
}

bool isfile(const std::string& winpath) {
    struct stat st;
    return statpath(winpath, st) && S_ISREG(st.st_mode);
}

std::int64_t filesize(const std::string& winpath) {
    if (haswildcard(winpath)) throw oserror(ENOENT, "Cannot read the length of", winpath);
    struct stat st;
    if (::stat(hostpath(winpath).c_str(), &st) != 0) throw oserror(errno, "Cannot read the length of", winpath);
    // A folder has a size of its own in st_size, which must not pass for a file's length.
    if (S_ISDIR(st.st_mode)) throw oserror(EISDIR, "Cannot read the length of", winpath);
    return static_cast<std::int64_t>(st.st_size);
}

double filedatetime(const std::string& winpath) {
    if (haswildcard(winpath)) throw oserror(ENOENT, "Cannot read the date of", winpath);
    struct stat st;
    if (::stat(hostpath(winpath).c_str(), &st) != 0) throw oserror(errno, "Cannot read the date of", winpath);
    std::time_t t = st.st_mtim.tv_sec;
    std::tm local{};
    localtime_r(&t, &local);
    // The local calendar date counted from 1899-12-30, plus the local time of day.
    std::tm noon{};
    noon.tm_year = local.tm_year;
    noon.tm_mon = local.tm_mon;
    noon.tm_mday = local.tm_mday;
    noon.tm_hour = 12;
    // The same day count as the system clock's now(): noon read as universal time, floored to
    // whole days since 1970, plus 25569. The two must agree for file dates and clock values to be
    // comparable.
    double days = std::floor(timegm(&noon) / 86400.0) + 25569.0;
    return days + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

void touchfile(const std::string& winpath) {
    if (isblankpath(winpath) || haswildcard(winpath)) throw oserror(ENOENT, "Cannot set the date of", winpath);
    // The local date value back to a calendar time of this zone.
    const double value = clock().now();
    const double wholedays = std::floor(value);
    // Rounded, because a fraction of a day seldom gives whole seconds exactly. A fraction just
    // under one can round up to 86400, which makes hour 24 below; mktime carries that into the
    // next day.
    const auto seconds = static_cast<long long>(std::llround((value - wholedays) * 86400.0));
    const std::time_t day = static_cast<std::time_t>((wholedays - 25569.0) * 86400.0);
    std::tm local{};
    // The day number already stands for a local date, so it is taken apart as universal time;
    // localtime_r would shift it by the zone. For 25570.5 this gives 2 January 1970, and the 43200
    // seconds make it 12:00.
    gmtime_r(&day, &local);
    local.tm_hour = static_cast<int>(seconds / 3600);
    local.tm_min = static_cast<int>(seconds / 60 % 60);
    local.tm_sec = static_cast<int>(seconds % 60);
    // Lets mktime find out whether daylight saving holds on that date. gmtime_r left 0 here, which
    // would put summer times an hour off.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    struct timespec times[2];
    times[0].tv_sec = when;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (::utimensat(AT_FDCWD, hostpath(winpath).c_str(), times, 0) != 0)
        throw oserror(errno, "Cannot set the date of", winpath);
}

void copyfile(const std::string& source, const std::string& destination, bool failifexists) {
    if (haswildcard(source)) throw oserror(ENOENT, "Cannot read", source);
    // A wildcard in the destination is a bad name, while one in the source counts as a missing
    // file.
    if (haswildcard(destination)) throw oserror(EINVAL, "Cannot copy to", destination);
    copyfileatomic(hostpath(source), hostpath(destination), failifexists);
}

void removefile(const std::string& winpath) {
    if (isblankpath(winpath) || haswildcard(winpath)) throw oserror(ENOENT, "Cannot delete", winpath);
    std::string host = hostpath(winpath);
    struct stat st;
    // lstat looks at the name itself, so a link to a folder is deleted as a link and only a real
    // folder is refused.
    if (::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw oserror(EISDIR, "Cannot delete", winpath);
    if (::unlink(host.c_str()) != 0) throw oserror(errno, "Cannot delete", winpath);
}

void renamefile(const std::string& from, const std::string& to) {
    if (isblankpath(from) || haswildcard(from)) throw oserror(ENOENT, "Cannot rename", from);
    if (isblankpath(to) || haswildcard(to)) throw oserror(EINVAL, "Cannot rename to", to);
    // rename does not cross file systems: that fails with EXDEV, which oserror reports as
    // errPathFileAccess. The message names the old path whichever of the two caused the failure.
    if (::rename(hostpath(from).c_str(), hostpath(to).c_str()) != 0) throw oserror(errno, "Cannot rename", from);
}

void createfolder(const std::string& winpath) {
    if (isblankpath(winpath) || haswildcard(winpath)) throw oserror(EINVAL, "Cannot create the folder", winpath);
    if (::mkdir(hostpath(winpath).c_str(), 0777) != 0) {
        int err = errno;
        // An existing name is the original's path/file access error.
        if (err == EEXIST) err = EISDIR;
        throw oserror(err, "Cannot create the folder", winpath, errPathNotFound);
    }
}

namespace {
// Only a tally that orders no other data between threads, so relaxed access is enough.
std::atomic<std::uint64_t> g_folderreads{0};
}  // namespace

// Counts the attempt before opening, so a folder that cannot be opened is counted as well. The
// caller closes what is returned and must expect null.
DIR* openfolder(const char* hostfolder) {
    g_folderreads.fetch_add(1, std::memory_order_relaxed);
    return ::opendir(hostfolder);
}

std::uint64_t folderreads() { return g_folderreads.load(std::memory_order_relaxed); }

// Matching and sorting work on the converted names, while the entry's own bytes are kept for the
// system call. A folder that cannot be opened gives an empty list, the same as one without
// matches.
std::vector<std::string> findfiles(const std::string& winpattern, bool includefolders) {
    SplitPath split = splitlastname(winpattern);
    std::vector<std::string> names;
    if (split.name.empty()) return names;
    std::string folder = hostpath(split.folder);
    DIR* dir = openfolder(folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;  // ".", ".." and hidden names
        std::string_view raw(e->d_name);
        // A name that is not valid UTF-8 is taken byte for byte, so it can still be matched and
        // listed.
        std::string name = isvalidutf8(raw) ? cp1252fromutf8(raw) : std::string(raw);
        if (!wildcardmatch(split.name, name)) continue;
        struct stat st;
        // Uses the raw entry name, since the converted one may not exist on disk. An entry removed
        // since it was read, or a link without a target, is passed over.
        if (::stat((folder + "/" + e->d_name).c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) || (includefolders && S_ISDIR(st.st_mode))) names.push_back(name);
    }
    ::closedir(dir);
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ka = foldedkey(a), kb = foldedkey(b);
        // Names equal but for case are ordered by their bytes, so the result does not depend on
        // the order the folder gave them in.
        return ka != kb ? ka < kb : a < b;
    });
    return names;
}

bool driveexists(char letter) {
    if (!isletter(letter)) return false;
    struct stat st;
    return ::stat(drivefolder(letter).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool drivelistable(char letter) {
    if (!driveexists(letter)) return false;
    // Opening the folder is the test itself: it can exist and still refuse to be read. This counts
    // as a folder read.
    DIR* dir = openfolder(drivefolder(letter).c_str());
    if (!dir) return false;
    ::closedir(dir);
    return true;
}

std::int64_t diskfreespace(const std::string& winpath) {
    struct statvfs vfs;
    std::string folder = drivefolder(driveof(winpath));
    if (::statvfs(folder.c_str(), &vfs) != 0)
        throw oserror(errno, "Cannot read the free space of", winpath, errPathNotFound);
    // f_bavail leaves out the blocks reserved for the superuser and is counted in units of
    // f_frsize: 1000 blocks of 4096 bytes are 4096000. Both are widened first so that the product
    // is formed in 64 bits.
    return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

// A FIFO, a device or a file past what its kind can hold is refused before
// anything reads it.
static void refuseunlessregular(const struct stat& st, const std::string& winpath, std::int64_t maxbytes) {
    // The kind is tested before the length, because st_size tells nothing useful about a FIFO or a
    // device.
    if (!S_ISREG(st.st_mode))
        throw Error(errPathFileAccess, "Path/File access error: Cannot read " + winpath +
                                           " (it is not a regular file)");
    // A negative maxbytes means no limit, and a file of exactly maxbytes passes.
    if (maxbytes >= 0 && st.st_size > maxbytes)
        throw Error(errPathFileAccess, "Path/File access error: Cannot read " + winpath + " (" +
                                           std::to_string(st.st_size) + " bytes, more than the " +
                                           std::to_string(maxbytes) + " such a file can hold)");
}

// The whole contents of an opened file, named as shown, by the rules of
// readwholefile.
static std::string readopenedfile(int fd, const std::string& shown, std::int64_t maxbytes) {
    // Takes over the descriptor: it is closed on every return and throw, so the callers must not
    // close it.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) throw oserror(errno, "Cannot read", shown);
    refuseunlessregular(st, shown, maxbytes);
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        // The known length is read at once; a file still growing is read on
        // to its end, within the limit.
        if (got == bytes.size()) {
            // One more byte tells a file that ends exactly here from a longer one. With 10 bytes
            // and a limit of 10 the probe reads 0 and the 10 bytes are returned; had it read a
            // byte, the file would be refused.
            if (maxbytes >= 0 && static_cast<std::int64_t>(got) >= maxbytes) {
                char probe;
                ssize_t n = ::read(fd, &probe, 1);
                if (n > 0)
                    throw Error(errPathFileAccess, "Path/File access error: Cannot read " + shown +
                                                       " (more than the " + std::to_string(maxbytes) +
                                                       " bytes such a file can hold)");
                if (n == 0) break;
                if (errno == EINTR) continue;
                throw oserror(errno, "Cannot read", shown);
            }
            // Room is needed even when the file seems finished, as a read into no space returns 0
            // and would look like the end. A 10-byte file under a larger limit grows the buffer to
            // 65546, reads 0 and is cut back to 10.
            bytes.resize(got + 65536);
        }
        // A read may return less than asked for, so the loop goes on from got until a read returns
        // 0.
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw oserror(errno, "Cannot read", shown);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::string readwholefile(const std::string& winpath, std::int64_t maxbytes) {
    if (isblankpath(winpath) || haswildcard(winpath)) throw oserror(ENOENT, "Cannot read", winpath);
    // Non-blocking open, so a FIFO given a data file's name cannot hang the read.
    int fd = ::open(hostpath(winpath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw oserror(errno, "Cannot read", winpath);
    return readopenedfile(fd, winpath, maxbytes);
}

// Takes a host path as it stands, without hostpath. O_NOFOLLOW refuses a link only as the last
// name; links among the folders above it are followed.
std::string readregularhostfile(const std::string& host, std::int64_t maxbytes) {
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ELOOP)
            throw Error(errPathFileAccess, "Path/File access error: Cannot read " + host + " (it is a link)");
        throw oserror(errno, "Cannot read", host);
    }
    return readopenedfile(fd, host, maxbytes);
}

void checkregularfile(const std::string& winpath, std::int64_t maxbytes) {
    struct stat st;
    // A missing, blank or wildcard name passes without an error: this check refuses only what is
    // there and unsuitable.
    if (!statpath(winpath, st)) return;
    refuseunlessregular(st, winpath, maxbytes);
}

// The same check on an open descriptor, which stays open and remains the caller's; shown is used
// only in messages.
void checkregularfile(int fd, const std::string& shown, std::int64_t maxbytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0) throw oserror(errno, "Cannot read", shown);
    refuseunlessregular(st, shown, maxbytes);
}

void writewholefile(const std::string& winpath, std::string_view bytes) {
    // A blank or wildcard name is a bad file name here, not a missing file as in readwholefile,
    // since writing may create the file.
    if (isblankpath(winpath) || haswildcard(winpath)) throw oserror(EINVAL, "Cannot write", winpath);
    writefileatomic(hostpath(winpath), bytes);
}

}  // namespace platform
