// A drive slow as a network share can be, for the tests that end the real
// program while it saves: loaded with LD_PRELOAD, it slows the calls the
// program makes on the files and folders under one folder and leaves
// every other descriptor (the X connection, pipes, the terminal) alone.
//
//   ZORVA_SLOWDRIVE_UNDER   the folder whose files are slowed (required)
//   ZORVA_SLOWDRIVE_WRITE   bytes a second every write goes at
//   ZORVA_SLOWDRIVE_FLUSH   bytes a second a flush stores: a range flush
//                           waits for its bytes, a file's flush for those
//                           written since its last flush
//   ZORVA_SLOWDRIVE_LASTFLUSH  seconds each flush of a file of at least
//                           ZORVA_SLOWDRIVE_LARGER bytes (1 MB unless set)
//                           takes, and the next flush of its folder too:
//                           a share that stores a file only at its flush
//   ZORVA_SLOWDRIVE_BUSY    a file that exists while a call is slowed, so
//                           that a test can tell a program waiting on the
//                           drive from one waiting on its user
//
// Nothing of it is in the program: the tests build it apart.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace {

struct Settings {
    std::string under;
    std::string busy;
    double write = 0;
    double flush = 0;
    double lastflush = 0;
    long long larger = 1 << 20;
};

double number(const char* name) {
    const char* text = std::getenv(name);
    return text ? std::strtod(text, nullptr) : 0;
}

const Settings& settings() {
    static const Settings read = [] {
        Settings s;
        if (const char* under = std::getenv("ZORVA_SLOWDRIVE_UNDER")) s.under = under;
        if (const char* busy = std::getenv("ZORVA_SLOWDRIVE_BUSY")) s.busy = busy;
        while (s.under.size() > 1 && s.under.back() == '/') s.under.pop_back();
        s.write = number("ZORVA_SLOWDRIVE_WRITE");
        s.flush = number("ZORVA_SLOWDRIVE_FLUSH");
        s.lastflush = number("ZORVA_SLOWDRIVE_LASTFLUSH");
        if (const double larger = number("ZORVA_SLOWDRIVE_LARGER"); larger > 0) s.larger = static_cast<long long>(larger);
        return s;
    }();
    return read;
}

// The slowed calls under way, on any thread.
std::mutex busymutex;
int busycalls = 0;

void busy(bool starting) {
    const std::string& path = settings().busy;
    if (path.empty()) return;
    const std::lock_guard lock(busymutex);
    if (starting && busycalls++ == 0) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::syscall(SYS_close, fd);
    } else if (!starting && --busycalls == 0) {
        ::unlink(path.c_str());
    }
}

void pause(double seconds) {
    if (seconds <= 0) return;
    const int saved = errno;
    busy(true);
    timespec left{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    busy(false);
    errno = saved;
}

// The path of an open descriptor, when it lies under the slowed folder.
bool slowed(int fd, std::string* path = nullptr) {
    const Settings& s = settings();
    if (s.under.empty() || fd < 0) return false;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const int saved = errno;
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    errno = saved;
    if (n <= 0) return false;
    target[n] = '\0';
    const std::string at(target);
    if (at.compare(0, s.under.size(), s.under) != 0 || (at.size() > s.under.size() && at[s.under.size()] != '/'))
        return false;
    if (path) *path = at;
    return true;
}

// Bytes written since the last flush, by descriptor.
constexpr int tracked = 4096;
std::atomic<long long> unflushed[tracked];

// The folder of the last large file flushed slowly: its own flush is slow next.
std::mutex foldermutex;
std::string slowfolder;

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void written(int fd, ssize_t n) {
    if (n > 0 && fd < tracked) unflushed[fd] += n;
}

// A whole flush of the descriptor: the bytes it holds unflushed at the
// flushing pace, or the seconds of a large file's flush (and its folder's).
void wholeflush(int fd) {
    const Settings& s = settings();
    std::string path;
    if (!slowed(fd, &path)) return;
    const long long bytes = fd < tracked ? unflushed[fd].exchange(0) : 0;
    if (s.flush > 0) pause(static_cast<double>(bytes) / s.flush);
    if (s.lastflush <= 0) return;
    struct stat st;
    const int saved = errno;
    const bool have = ::fstat(fd, &st) == 0;
    errno = saved;
    if (!have) return;
    if (S_ISDIR(st.st_mode)) {
        {
            const std::lock_guard lock(foldermutex);
            if (slowfolder != path) return;
            slowfolder.clear();
        }
        pause(s.lastflush);
    } else if (S_ISREG(st.st_mode) && st.st_size >= s.larger) {
        {
            const std::lock_guard lock(foldermutex);
            slowfolder = path.substr(0, path.rfind('/'));
            if (slowfolder.empty()) slowfolder = "/";
        }
        pause(s.lastflush);
    }
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (settings().write > 0 && slowed(fd)) pause(static_cast<double>(size) / settings().write);
    const ssize_t n = real(fd, data, size);
    written(fd, n);
    return n;
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (settings().write > 0 && slowed(fd)) pause(static_cast<double>(size) / settings().write);
    const ssize_t n = real(fd, data, size, at);
    written(fd, n);
    return n;
}

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    wholeflush(fd);
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    wholeflush(fd);
    return real(fd);
}

int sync_file_range(int fd, off64_t from, off64_t bytes, unsigned int flags) {
    static const auto real = next<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    if ((flags & SYNC_FILE_RANGE_WAIT_AFTER) && settings().flush > 0 && slowed(fd)) {
        if (fd < tracked) unflushed[fd] -= bytes;
        pause(static_cast<double>(bytes) / settings().flush);
    }
    return real(fd, from, bytes, flags);
}

int close(int fd) {
    static const auto real = next<int (*)(int)>("close");
    if (fd >= 0 && fd < tracked) unflushed[fd] = 0;
    return real(fd);
}

}  // extern "C"
