#include "platform/recordqueue.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "platform/error.h"
#include "platform/filewriter.h"
#include "platform/paths.h"

namespace platform {

namespace {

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
            int fd = ::open(host_.c_str(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0666);
            if (fd < 0) {
                const int err = errno;
                if (err == ENOENT && !create) return false;
                throw createerror(err, "Cannot open", winpath_, host_);
            }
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
        if (::fsync(fd_) != 0) {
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

// A name beside the queue that no other station or process picks.
std::string takenname(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    char host[64] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    char suffix[160];
    std::snprintf(suffix, sizeof suffix, ".%s-%ld-%u-%llx.MRG", host, static_cast<long>(::getpid()),
                  counter++, static_cast<unsigned long long>(now));
    return path + suffix;
}

}  // namespace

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

bool queuetake(const std::string& path, std::string& bytes, std::string& takenpath) {
    bytes.clear();
    LockedQueue queue;
    if (!queue.open(path, false, true)) return false;
    const std::string taken = takenname(path);
    if (::rename(queue.host().c_str(), hostpath(taken).c_str()) != 0)
        throw oserror(errno, "Cannot take", path);
    takenpath = taken;
    bytes = queue.readall();
    return true;
}

}  // namespace platform
