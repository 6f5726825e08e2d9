#include "platform/files/recordqueue.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/folderread.h"
#include "platform/forms/endsignals.h"

namespace platform {

namespace {

Error notplainqueue(const std::string& winpath, const std::string& why) {
    return Error(errPathFileAccess, "Path/File access error: Cannot use " + winpath + " (" + why + ")");
}

// An open queue file holding the file lock, known to be the queue itself.
class LockedQueue {
public:
    LockedQueue() = default;
    ~LockedQueue() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    LockedQueue(const LockedQueue&) = delete;
    LockedQueue& operator=(const LockedQueue&) = delete;

    // Opens and locks the queue. Without create, false when there is none.
    bool open(const std::string& winpath, bool create, bool exclusive) {
        winpath_ = winpath;
        host_ = hostpath(winpath);
        // The queue may be taken away or replaced between the open and the
        // lock; each time that happens the open is made again.
        for (int attempt = 0; attempt < 10000; ++attempt) {
            // Not following a link, and not waiting on a FIFO: such a queue
            // is refused below.
            int fd = ::open(host_.c_str(),
                            (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
            if (fd < 0) {
                const int err = errno;
                if (err == ENOENT && !create) return false;
                if (err == ELOOP) throw notplainqueue(winpath_, "it is a link");
                throw createerror(err, "Cannot open", winpath_, host_);
            }
            struct stat st;
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxqueuebytes) {
                const bool regular = S_ISREG(st.st_mode);
                const long long size = st.st_size;
                ::close(fd);
                throw notplainqueue(winpath_, !regular ? "it is not a regular file"
                                                       : std::to_string(size) + " bytes, more than a queue holds");
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            while (::flock(fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
                if (errno == EINTR) continue;
                const int err = errno;
                ::close(fd);
                throw oserror(err, "Cannot lock", winpath_);
            }
            struct stat opened;
            struct stat named;
            if (::fstat(fd, &opened) == 0 && ::stat(host_.c_str(), &named) == 0 &&
                opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
                fd_ = fd;
                return true;
            }
            ::close(fd);
        }
        throw Error(errPathFileAccess, "The queue " + winpath_ + " stays busy.");
    }

    std::string readall() {
        std::string bytes;
        char buffer[65536];
        off_t at = 0;
        for (;;) {
            ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw oserror(errno, "Cannot read", winpath_);
            }
            if (n == 0) return bytes;
            bytes.append(buffer, static_cast<std::size_t>(n));
            if (static_cast<long long>(bytes.size()) > maxqueuebytes)
                throw notplainqueue(winpath_, "more bytes than a queue holds");
            at += n;
        }
    }

    void append(std::string_view record) {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        if (end < 0) throw oserror(errno, "Cannot write", winpath_);
        std::size_t done = 0;
        while (done < record.size()) {
            ssize_t n = ::pwrite(fd_, record.data() + done, record.size() - done,
                                 end + static_cast<off_t>(done));
            if (n < 0) {
                if (errno == EINTR) continue;
                const int err = errno;
                // A record is queued whole or not at all.
                if (::ftruncate(fd_, end) != 0) { /* the reader drops a partial record */ }
                throw oserror(err, "Cannot write", winpath_);
            }
            done += static_cast<std::size_t>(n);
        }
        bool flushed;
        {
            const Stepunderway step;
            flushed = ::fsync(fd_) == 0;
        }
        if (!flushed) {
            const int err = errno;
            if (::ftruncate(fd_, end) != 0) { /* as above */ }
            throw oserror(err, "Cannot write", winpath_);
        }
    }

    const std::string& host() const { return host_; }

private:
    std::string winpath_;
    std::string host_;
    int fd_ = -1;
};

// The host name with the machine's id: a twin of this host's name on
// another machine is another station, whose takers cannot be seen here.
std::string thishost() { return thisstation(); }

std::uint64_t nowkey() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

// A name beside the queue that no other station or process picks:
// "<queue>.<host>-<pid>-<n>-<time>.MRG", the time (nanoseconds, in hex)
// being when its records were taken, which orders taken files.
std::string takenname(const std::string& path, std::uint64_t key) {
    static std::atomic<unsigned> counter{0};
    char suffix[160];
    std::snprintf(suffix, sizeof suffix, ".%s-%ld-%u-%llx.MRG", thishost().c_str(),
                  static_cast<long>(::getpid()), counter++, static_cast<unsigned long long>(key));
    return path + suffix;
}

std::string folded(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool alldigits(const std::string& text, bool hex) {
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && !(hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))))
            return false;
    return true;
}

// A taken file whose merge is over without its records having been put
// back or merged: its taker died in the middle (or gave up).
struct Leftover {
    std::uint64_t key;
    std::string name;  // in the queue's folder
};

// A taker of this station is over when its process is gone. Another station's
// process cannot be seen from here; no merge takes an hour, so a taken
// file that old is over too.
constexpr std::uint64_t overafter = std::uint64_t{3600} * 1000000000;

std::vector<Leftover> leftovers(const std::string& path) {
    std::vector<Leftover> found;
    const std::string host = hostpath(path);
    const size_t slash = host.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : host.substr(0, slash);
    const std::string prefix = folded(splitlastname(path).name) + ".";
    const std::string me = thishost();
    const std::uint64_t now = nowkey();
    DIR* dir = openfolder(folder.c_str());
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        const std::string key = folded(name);
        if (key.size() <= prefix.size() + 4 || key.compare(0, prefix.size(), prefix) != 0 ||
            key.compare(key.size() - 4, 4, ".MRG") != 0)
            continue;
        // <host>-<pid>-<n>-<time>, the host possibly holding dashes itself.
        const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const size_t t = middle.rfind('-');
        if (t == std::string::npos || t == 0) continue;
        const size_t n = middle.rfind('-', t - 1);
        if (n == std::string::npos || n == 0) continue;
        const size_t p = middle.rfind('-', n - 1);
        if (p == std::string::npos) continue;
        const std::string taker = middle.substr(0, p);
        const std::string pid = middle.substr(p + 1, n - p - 1);
        const std::string time = middle.substr(t + 1);
        if (!alldigits(pid, false) || !alldigits(middle.substr(n + 1, t - n - 1), false) ||
            !alldigits(time, true))
            continue;
        const std::uint64_t when = std::stoull(time, nullptr, 16);
        bool over;
        if (!me.empty() && taker == me) {
            const long id = std::stol(pid);
            // Our own are never taken back: a merge of ours may still be at work.
            over = id > 0 && id != ::getpid() && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
        } else {
            over = now > when && now - when > overafter;
        }
        struct stat st;
        if (over && ::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            found.push_back({when, name});
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const Leftover& a, const Leftover& b) {
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    return found;
}

}  // namespace

void checkqueuefile(const std::string& path) {
    struct stat st;
    if (::lstat(hostpath(path).c_str(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) throw notplainqueue(path, "it is a link");
    if (!S_ISREG(st.st_mode)) throw notplainqueue(path, "it is not a regular file");
    if (st.st_size > maxqueuebytes)
        throw notplainqueue(path, std::to_string(st.st_size) + " bytes, more than a queue holds");
}

void queueprepend(const std::string& path, std::string_view bytes) {
    LockedQueue queue;
    queue.open(path, true, true);
    std::string all(bytes);
    all += queue.readall();
    writefileatomic(queue.host(), all);
}

void queueappend(const std::string& path, std::string_view record) {
    LockedQueue queue;
    queue.open(path, true, true);
    queue.append(record);
}

bool queueread(const std::string& path, std::string& bytes) {
    bytes.clear();
    LockedQueue queue;
    if (!queue.open(path, false, false)) return false;
    bytes = queue.readall();
    return true;
}

void queueoverwrite(const std::string& path, std::string_view bytes) {
    LockedQueue queue;
    queue.open(path, true, true);
    std::string all = queue.readall();
    if (all.size() < bytes.size()) all.resize(bytes.size());
    all.replace(0, bytes.size(), bytes);
    // Still holding the old file's lock: an append waiting for it finds the
    // file replaced and appends to the new one.
    writefileatomic(queue.host(), all);
}

void queueupdate(const std::string& path, const std::function<std::string(const std::string&)>& change) {
    LockedQueue queue;
    queue.open(path, true, true);
    const std::string before = queue.readall();
    const std::string after = change(before);
    if (after == before) return;
    if (static_cast<long long>(after.size()) > maxqueuebytes)
        throw notplainqueue(path, std::to_string(after.size()) + " bytes, more than a queue holds");
    // Still holding the old file's lock, as for an overwrite.
    writefileatomic(queue.host(), after);
}

bool queuetake(const std::string& path, std::string& bytes, std::string& takenpath) {
    bytes.clear();
    LockedQueue queue;
    const bool present = queue.open(path, false, true);

    // The records of a merge that died go first, oldest first. Each is
    // claimed by a rename to a name of ours that keeps its time, so only
    // one taker gets it, and a claim left by a crash here is a leftover
    // again, in its place in the order.
    std::string earlier;
    std::vector<std::string> claimed;
    const std::string folder = splitlastname(path).folder;
    for (const Leftover& l : leftovers(path)) {
        const std::string claim = takenname(path, l.key);
        if (::rename(hostpath(folder + l.name).c_str(), hostpath(claim).c_str()) != 0) {
            const int err = errno;
            if (err == ENOENT) continue;  // another taker was first
            throw oserror(err, "Cannot take", folder + l.name);
        }
        claimed.push_back(claim);
        earlier += readwholefile(claim);
    }
    if (!present && claimed.empty()) return false;

    std::string taken;
    if (present) {
        taken = takenname(path, nowkey());
        if (::rename(queue.host().c_str(), hostpath(taken).c_str()) != 0)
            throw oserror(errno, "Cannot take", path);
        bytes = queue.readall();
        bytes.insert(0, earlier);
    } else {
        taken = claimed.back();
        claimed.pop_back();
        bytes = earlier;
    }
    if (!claimed.empty() || (present && !earlier.empty())) {
        // One taken file holds them all, for the caller to delete. Should
        // this stop before the claims are gone, the claims come again
        // before it: their records applied twice, in their order.
        writefileatomic(hostpath(taken), bytes);
        for (const std::string& claim : claimed) ::unlink(hostpath(claim).c_str());
    }
    takenpath = taken;
    return true;
}

}  // namespace platform
