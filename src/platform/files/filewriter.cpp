#include "platform/files/filewriter.h"
#include "platform/files/folderread.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/forms/endsignals.h"

namespace platform {

namespace {

// The folders written to by the batch open on this thread, one for each
// file system; null when no batch is open.
thread_local std::map<dev_t, std::string>* t_batch = nullptr;

// A large write tells of its progress every piece of this many bytes.
constexpr size_t progresspiece = size_t{4} << 20;

std::string folderof(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t pos = p.rfind('/');
    if (pos == std::string::npos) return ".";
    return pos == 0 ? "/" : p.substr(0, pos);
}

std::string nameof(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t pos = p.rfind('/');
    return pos == std::string::npos ? p : p.substr(pos + 1);
}

// The temporaries being written, on any thread, for a last resort that
// ends the process without them: once it has, a write that starts waits
// for the end. A temporary exists only while it is named here.
std::timed_mutex writingmutex;
std::set<std::string> writing;
bool writingended = false;

void startwriting(const std::string& path) {
    writingmutex.lock();
    if (writingended) {
        // The process is ending this moment.
        writingmutex.unlock();
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    writing.insert(path);
}

void endwriting(const std::string& path) {
    const std::lock_guard lock(writingmutex);
    writing.erase(path);
}

// A temporary file beside the target, open for writing. It holds the
// target's name so a left-over one (after a power cut) is recognisable,
// and its writer's process and station, so that a later run on the same
// station can tell a dead writer's at once.
class TempFile {
public:
    explicit TempFile(const std::string& target) : target_(target) {
        static std::atomic<unsigned> counter{0};
        const std::string base = folderof(target) + "/." + nameof(target) + ".tmp" +
                                 std::to_string(::getpid()) + "-";
        const std::string station = thisstation();
        const std::string tail = station.empty() ? "" : "." + station;
        // The create's own error is kept: building the next name or the
        // message may change errno.
        int err = EEXIST;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base + std::to_string(counter++) + tail;
            startwriting(path_);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            err = errno;
            if (fd_ < 0) writing.erase(path_);
            writingmutex.unlock();
            if (fd_ >= 0) return;
            if (err != EEXIST) break;
        }
        throw createerror(err, "Cannot create a file in the folder of", target, target);
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
        endwriting(path_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    void write(const char* data, size_t size) {
        while (size > 0) {
            // Written in pieces, each a step of the closing's progress
            // however long a slow drive takes over it.
            const size_t chunk = std::min(size, progresspiece);
            ssize_t n;
            {
                const Stepunderway step;
                n = ::write(fd_, data, chunk);
            }
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("Cannot write");
            }
            data += n;
            size -= static_cast<size_t>(n);
            written_ += static_cast<size_t>(n);
            flushpieces();
        }
    }

    // Flushes and closes the temporary, then renames it over the target,
    // or links it to the target only when that name is free.
    void commit(bool exclusive) {
        // The piece under way, then what the pieces left and the file's own
        // data in one last flush: on a share that stores data only at the
        // file's flush, this one takes the time of the whole file.
        if (!t_batch && started_ > flushed_) {
            waitflushed(flushed_, started_ - flushed_);
            flushed_ = started_;
        }
        if (!t_batch) {
            const Stepunderway step;
            if (::fsync(fd_) != 0) fail("Cannot write");
        }
        if (t_batch) {
            struct stat st;
            if (::fstat(fd_, &st) == 0) t_batch->try_emplace(st.st_dev, folderof(target_));
        }
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail("Cannot write");
        if (exclusive) {
            claim();
        } else if (::rename(path_.c_str(), target_.c_str()) != 0) {
            fail("Cannot replace");
        }
        committed_ = true;
        if (!t_batch) syncfolderof(target_);
    }

    [[noreturn]] void fail(const char* action) {
        int err = errno;
        throw oserror(err, action, target_);
    }

private:
    // The file goes to the disk piece by piece as it is written, each
    // piece's flush a step of progress, so that a flush slower than the
    // end's bound (a large file on a slow share) is never taken for a save
    // standing still, and the last flush has one piece left to wait on.
    // A piece's writeback starts once it is written; the one before is
    // waited for then, so writing and flushing overlap.
    void flushpieces() {
        if (t_batch || written_ - started_ < progresspiece) return;
        if (started_ > flushed_) {
            waitflushed(flushed_, started_ - flushed_);
            flushed_ = started_;
        }
        const Stepunderway step;
        if (!rangeflush_ || ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                                              SYNC_FILE_RANGE_WRITE) != 0)
            rangeflush_ = false;
        started_ = written_;
    }

    void waitflushed(size_t from, size_t bytes) {
        const Stepunderway step;
        constexpr unsigned whole = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
        if (rangeflush_ && ::sync_file_range(fd_, static_cast<off_t>(from), static_cast<off_t>(bytes), whole) == 0)
            return;
        // A file system that cannot flush a range (or a pipe) flushes the
        // file's data so far.
        if (rangeflush_ && errno != EINVAL && errno != ENOSYS && errno != ESPIPE && errno != EOPNOTSUPP)
            fail("Cannot write");
        rangeflush_ = false;
        if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) fail("Cannot write");
    }

    // Puts the temporary at the target's name unless something is there.
    void claim() {
        if (::link(path_.c_str(), target_.c_str()) == 0) {
            ::unlink(path_.c_str());
            return;
        }
        if (errno == EEXIST) fail("Cannot copy to");
        // File systems without hard links: a rename that refuses to replace.
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) return;
        if (errno == EEXIST) fail("Cannot copy to");
        struct stat st;
        if (::lstat(target_.c_str(), &st) == 0) {
            errno = EEXIST;
            fail("Cannot copy to");
        }
        if (::rename(path_.c_str(), target_.c_str()) != 0) fail("Cannot copy to");
    }

    std::string target_;
    std::string path_;
    int fd_ = -1;
    size_t written_ = 0;
    // The bytes whose writeback was started, and those known flushed.
    size_t started_ = 0;
    size_t flushed_ = 0;
    bool rangeflush_ = true;
    bool committed_ = false;
};

// A target may be replaced only when it is a regular file (a FIFO, a
// device or a folder under a data file's name is refused, never replaced)
// that we may write. Replacing needs only the folder's permission, so the
// file's own is checked here. A file without any write bit is what a user
// made read-only and is refused even for the superuser, whom the system's
// permission check always lets write.
void checkreplaceable(const std::string& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) return;  // a new file, or the create reports why
    if (!S_ISREG(st.st_mode))
        throw Error(errPathFileAccess,
                    "Path/File access error: Cannot replace " + target + " (it is not a regular file)");
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw oserror(EACCES, "Cannot replace the read-only file", target);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM) throw oserror(err, "Cannot replace the read-only file", target);
    }
}

// Temporaries older than this, of a process no longer running here, are
// left-overs of a write that died. A temporary on a shared drive may be
// another station's write in progress, whose process cannot be seen from
// here; no write takes an hour between its create and its rename.
constexpr std::time_t staleseconds = 3600;

// The writer of a temporary, from the part of its name after ".tmp":
// "<pid>-<n>" or "<pid>-<n>.<station>".
struct Writer {
    pid_t pid = 0;
    std::string station;  // blank in names made before stations were named
};

std::optional<Writer> temporarywriter(const std::string& rest) {
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9) return std::nullopt;
    size_t end = dash + 1;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
    if (end == dash + 1) return std::nullopt;
    for (size_t i = 0; i < dash; ++i)
        if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
    Writer w;
    w.pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    if (end < rest.size()) {
        if (rest[end] != '.' || end + 1 == rest.size()) return std::nullopt;
        w.station = rest.substr(end + 1);
        if (!stationtext(w.station)) return std::nullopt;
    }
    return w;
}

bool processalive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A left-over of a write that died: one of this station whose process is
// gone, at once; one of another station (or of an unnamed one whose
// process id is not running here) once it is an hour old.
bool deadwriter(const Writer& w, std::time_t age) {
    if (w.pid <= 0 || (w.pid == ::getpid() && (w.station.empty() || w.station == thisstation()))) return false;
    if (!w.station.empty() && w.station == thisstation()) return !processalive(w.pid);
    if (age < staleseconds) return false;
    return !w.station.empty() || !processalive(w.pid);
}

void removeifdead(const std::string& path, const Writer& w, std::time_t now) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (deadwriter(w, now - st.st_mtime)) ::unlink(path.c_str());  // another station may have removed it first
}

// Removes the left-over temporaries in the target's folder. At most once an
// hour for a folder: listing a large shared folder on every save would be
// slow (a new installation writes hundreds of files into one), and a
// temporary takes an hour to become stale anyway.
void removestaletemporaries(const std::string& target) {
    static std::mutex mutex;
    static std::map<std::string, std::time_t> lastlooked;
    const std::time_t now = std::time(nullptr);
    const std::string folder = folderof(target);
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto [at, first] = lastlooked.try_emplace(folder, now);
        if (!first && now - at->second < staleseconds) return;
        at->second = now;
    }
    removelefttemporaries(folder);
}

}  // namespace

void syncfolderof(const std::string& hostpath) {
    int dfd = ::open(folderof(hostpath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    const Stepunderway step;
    ::fsync(dfd);  // some file systems cannot; the rename is done either way
    ::close(dfd);
}

bool stationtext(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

namespace {

// The first line of the file, its letters and digits only (a boot id's dashes go).
std::string idfrom(const char* path) {
    std::FILE* f = std::fopen(path, "re");
    if (!f) return std::string();
    std::string id;
    for (int c; (c = std::fgetc(f)) != EOF && c != '\n' && id.size() < 64;)
        if (std::isalnum(c)) id += static_cast<char>(std::tolower(c));
    std::fclose(f);
    return id;
}

std::string machineid() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id", "/proc/sys/kernel/random/boot_id"})
        if (std::string id = idfrom(path); !id.empty()) return id;
    return std::string();
}

// Sixteen characters of the id tell machines apart; the host name keeps
// the rest of the 64 a station name may have.
std::string stationof(const std::string& id) {
    if (id.empty()) return std::string();
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) return std::string();
    const std::string tail = "-" + id.substr(0, 16);
    std::string name;
    for (const char* c = host; *c && name.size() + tail.size() < 64; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-') name += *c;
    return name.empty() ? std::string() : name + tail;
}

std::string& station() {
    static std::string name = stationof(machineid());
    return name;
}

}  // namespace

const std::string& thisstation() { return station(); }

void setthismachineid(const std::string& id) {
    std::string letters;
    for (char c : id)
        if (std::isalnum(static_cast<unsigned char>(c))) letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    station() = stationof(letters.empty() ? machineid() : letters);
}

bool leftbydeadwriter(pid_t pid, const std::string& station, std::time_t age) {
    return deadwriter(Writer{pid, station}, age);
}

void removelefttemporaries(const std::string& hostfolder) {
    const std::time_t now = std::time(nullptr);
    DIR* dir = openfolder(hostfolder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() < 2 || name[0] != '.') continue;
        // The target's name may hold ".tmp" itself: the writer follows the last one that reads as one.
        for (size_t at = name.rfind(".tmp"); at != std::string::npos && at > 1; at = name.rfind(".tmp", at - 1)) {
            if (const auto w = temporarywriter(name.substr(at + 4))) {
                removeifdead(hostfolder + "/" + name, *w, now);
                break;
            }
        }
    }
    ::closedir(dir);
}

Error oserror(int errnum, const std::string& action, const std::string& path, int missingnumber) {
    int number;
    const char* kind;
    switch (errnum) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            number = errDiskFull, kind = "Disk full";
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            number = errPermissionDenied, kind = "Permission denied";
            break;
        case ENOENT:
            number = missingnumber;
            kind = missingnumber == errPathNotFound ? "Path not found" : "File not found";
            break;
        case ENOTDIR:
            number = errPathNotFound, kind = "Path not found";
            break;
        case EEXIST:
        case ENOTEMPTY:
            number = errFileExists, kind = "File already exists";
            break;
        case EISDIR:
        case EBUSY:
        case ETXTBSY:
        case EXDEV:
        case EMLINK:
            number = errPathFileAccess, kind = "Path/File access error";
            break;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            number = errBadFileName, kind = "Bad file name";
            break;
        case ENXIO:
        case ENODEV:
            number = errDiskNotReady, kind = "Disk not ready";
            break;
        default:
            number = errIO, kind = "Device I/O error";
            break;
    }
    return Error(number, std::string(kind) + ": " + action + " " + path + " (" + std::strerror(errnum) + ")");
}

Error createerror(int errnum, const std::string& action, const std::string& path,
                  const std::string& hostpath) {
    if (errnum == ENOENT) {
        // Up to the nearest folder that is there.
        std::string folder = folderof(hostpath);
        struct stat st;
        int err = 0;
        while (::stat(folder.c_str(), &st) != 0) {
            err = errno;
            if (err != ENOENT || folder == "/" || folder == ".") break;
            folder = folderof(folder);
            err = 0;
        }
        if (err == 0 && S_ISDIR(st.st_mode) &&
            ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            err = errno;
        if (err == EACCES || err == EPERM || err == EROFS) {
            const Error cause = oserror(err, action, path);
            return Error(cause.number(), std::string(cause.what()) + ": a folder is missing and cannot be made in " +
                                             folder);
        }
    }
    return oserror(errnum, action, path, errPathNotFound);
}

Writebatch::Writebatch() : outer_(t_batch == nullptr) {
    if (outer_) t_batch = new std::map<dev_t, std::string>;
}

Writebatch::~Writebatch() {
    try {
        finish();
    } catch (const Error&) {
        // Reported only where the caller asks, by finish().
    }
}

void Writebatch::finish() {
    if (!outer_ || !t_batch) return;
    std::unique_ptr<std::map<dev_t, std::string>> folders(t_batch);
    t_batch = nullptr;
    for (const auto& [device, folder] : *folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) throw oserror(errno, "Cannot write", folder);
        bool failed;
        {
            const Stepunderway step;
            failed = ::syncfs(fd) != 0;
        }
        const int err = errno;
        ::close(fd);
        if (failed) throw oserror(err, "Cannot write", folder);
    }
}

bool endallwriting() {
    // A write held in its create (a drive that does not answer) holds the
    // lock: the end does not wait on it.
    if (!writingmutex.try_lock_for(std::chrono::seconds(1))) return false;
    writingended = true;
    for (const std::string& path : writing) ::unlink(path.c_str());
    // Held: no write starts or ends before the process does.
    return true;
}

void writefileatomic(const std::string& hostpath, std::string_view bytes) {
    // Keep the permissions of the file being replaced.
    checkreplaceable(hostpath);
    struct stat old;
    bool hadold = ::stat(hostpath.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    TempFile temp(hostpath);
    if (hadold) ::fchmod(temp.fd(), old.st_mode & 07777);
    temp.write(bytes.data(), bytes.size());
    temp.commit(false);
    removestaletemporaries(hostpath);
}

void writefileatomic(const std::string& hostpath, const std::function<void(const Bytesink&)>& produce) {
    checkreplaceable(hostpath);
    struct stat old;
    bool hadold = ::stat(hostpath.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    TempFile temp(hostpath);
    if (hadold) ::fchmod(temp.fd(), old.st_mode & 07777);
    produce([&temp](std::string_view piece) { temp.write(piece.data(), piece.size()); });
    temp.commit(false);
    removestaletemporaries(hostpath);
}

void copyfileatomic(const std::string& hostsource, const std::string& hosttarget, bool failifexists) {
    // Non-blocking open: a FIFO under a data file's name must be refused, not waited on.
    int in = ::open(hostsource.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) throw oserror(errno, "Cannot read", hostsource);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    struct stat st;
    if (::fstat(in, &st) != 0) throw oserror(errno, "Cannot read", hostsource);
    if (!S_ISREG(st.st_mode)) throw oserror(EISDIR, "Cannot read", hostsource);
    if (failifexists) {
        struct stat existing;
        if (::lstat(hosttarget.c_str(), &existing) == 0) throw oserror(EEXIST, "Cannot copy to", hosttarget);
    } else {
        checkreplaceable(hosttarget);
    }

    TempFile temp(hosttarget);
    char buffer[65536];
    for (;;) {
        ssize_t n;
        {
            // A backup copied from a slow share goes forward read by read.
            const Stepunderway step;
            n = ::read(in, buffer, sizeof buffer);
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            throw oserror(errno, "Cannot read", hostsource);
        }
        if (n == 0) break;
        temp.write(buffer, static_cast<size_t>(n));
    }
    ::fchmod(temp.fd(), st.st_mode & 07777);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(temp.fd(), times);
    temp.commit(failifexists);
    removestaletemporaries(hosttarget);
}

}  // namespace platform
