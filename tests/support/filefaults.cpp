// The drive's faults of tests/support/filefaults.h. The calls defined here
// take the place of the C library's in the test program (the program's
// libraries are linked into it, so their calls resolve here) and pass
// everything on to the library's own, found with dlsym(RTLD_NEXT), unless
// a test armed a fault that the call matches. Disarmed, a call costs one
// atomic read more.
#undef _FORTIFY_SOURCE
#include "support/filefaults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Real {
    int (*open)(const char*, int, ...);
    ssize_t (*write)(int, const void*, size_t);
    int (*fsync)(int);
    int (*syncfs)(int);
    int (*rename)(const char*, const char*);
    int (*renameat2)(int, const char*, int, const char*, unsigned);
    int (*link)(const char*, const char*);
    int (*unlink)(const char*);
};

template <typename F>
void next(F& fn, const char* name) {
    fn = reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
    if (!fn) std::abort();
}

const Real& real() {
    static const Real r = [] {
        Real f;
        next(f.open, "open");
        next(f.write, "write");
        next(f.fsync, "fsync");
        next(f.syncfs, "syncfs");
        next(f.rename, "rename");
        next(f.renameat2, "renameat2");
        next(f.link, "link");
        next(f.unlink, "unlink");
        return f;
    }();
    return r;
}

// Resolved before main, so that no call made in a signal handler is the first.
[[maybe_unused]] const Real& resolved = real();

// The armed stage of the writer's fault, or none.
constexpr int nostage = -1;
std::atomic<int> armedstage{nostage};
std::atomic<int> writeerrno{0};
std::atomic<std::size_t> writeafter{0};

// True, once, when the stage is armed: the fault is taken.
bool take(testsupport::WriteStage stage) {
    int expected = static_cast<int>(stage);
    return armedstage.compare_exchange_strong(expected, nostage);
}

bool armed(testsupport::WriteStage stage) { return armedstage.load() == static_cast<int>(stage); }

std::atomic<int> saveerrno{0};
std::atomic<bool> saveevery{false};

// A hook a test sets while the program may call it on any thread.
template <typename F>
class Hook {
public:
    void set(std::function<F> fn) {
        const std::lock_guard lock(mutex_);
        fn_ = fn ? std::make_shared<const std::function<F>>(std::move(fn)) : nullptr;
        isset_ = fn_ != nullptr;
    }
    std::shared_ptr<const std::function<F>> get() {
        if (!isset_) return nullptr;
        const std::lock_guard lock(mutex_);
        return fn_;
    }
    bool isset() const { return isset_; }

private:
    std::mutex mutex_;
    std::shared_ptr<const std::function<F>> fn_;
    std::atomic<bool> isset_{false};
};

Hook<int(const std::string&)> beforereplace;
Hook<int(const testsupport::Filecall&)> filecalls;


std::string nameof(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderof(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A temporary of this process's file writer: ".<name>.tmp<pid>-<n>",
// followed by ".<station>" where the station is named.
bool writertemporary(const std::string& path) {
    const std::string name = nameof(path);
    const std::string mark = ".tmp" + std::to_string(::getpid()) + "-";
    const std::size_t at = name.rfind(mark);
    if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2) return false;
    std::size_t end = at + mark.size();
    const std::size_t digits = end;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    if (end == digits) return false;
    if (end == name.size()) return true;
    if (name[end] != '.' || end + 1 == name.size()) return false;
    for (std::size_t i = end + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    }
    return true;
}

bool writerfd(int fd) {
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    return writertemporary(std::string(path, static_cast<std::size_t>(n)));
}

int fail(int err) {
    errno = err;
    return -1;
}

// The temporary whose putting in place was refused, and why; the last one
// the test's hook was called for.
thread_local std::string refusedtemp;
thread_local int refusederrno = 0;
thread_local std::string hookedtemp;

// Something to look for in a call: a fault or a hook armed, or a
// temporary refused whose other tries must fail too.
bool watching() {
    return armedstage.load() != nostage || saveerrno.load() != 0 || beforereplace.isset() || filecalls.isset() ||
           !refusedtemp.empty();
}

// The writer's putting of a temporary in place (a rename, or the link of
// an exclusive copy and the renames it falls back on): 0 to go on, else
// the error it fails with. A temporary refused once is refused at each try.
int putinplace(const char* from, const char* to) {
    if (!writertemporary(from)) return 0;
    if (from == refusedtemp) return refusederrno;
    int err = 0;
    if (take(testsupport::WriteStage::Rename)) {
        err = writeerrno.load();
    } else if (from != hookedtemp) {
        hookedtemp = from;
        if (const auto hook = beforereplace.get()) err = (*hook)(to);
    }
    if (err != 0) {
        refusedtemp = from;
        refusederrno = err;
    }
    return err;
}

// The first bytes of a save's journal.
constexpr char journalhead[] = "ZORVA97 SAVE ";

std::string readhead(const std::string& path, std::size_t most) {
    const int fd = real().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return "";
    std::string text(most, '\0');
    std::size_t got = 0;
    for (ssize_t n; got < most && (n = ::read(fd, text.data() + got, most - got)) > 0;) got += static_cast<std::size_t>(n);
    ::close(fd);
    text.resize(got);
    return text;
}

bool isjournal(const std::string& path) {
    return !writertemporary(path) && readhead(path, sizeof journalhead - 1) == journalhead;
}

// The journals whose removal failed: their files are put back no more.
std::mutex journalsmutex;
std::vector<std::string> failedjournals;

bool namedinfailedjournal(const std::string& path) {
    std::vector<std::string> journals;
    {
        const std::lock_guard lock(journalsmutex);
        journals = failedjournals;
    }
    for (const std::string& journal : journals) {
        const std::string text = readhead(journal, 64 * 1024);
        std::size_t at = text.find('\n');
        at = at == std::string::npos ? at : text.find('\n', at + 1);
        while (at != std::string::npos && at + 1 < text.size()) {
            const std::size_t end = text.find('\n', at + 1);
            const std::string line = text.substr(at + 1, end == std::string::npos ? end : end - at - 1);
            at = end;
            if (line.size() < 3 || line[1] != ' ') continue;
            // Named from the data root, or by its host path.
            const std::string name = line.substr(2);
            if (path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                                 path[path.size() - name.size() - 1] == '/'))
                return true;
        }
    }
    return false;
}

// A save's putting back of a file's kept version over it.
bool puttingback(const std::string& from, const std::string& to) {
    return folderof(from) == folderof(to) && nameof(from) == "." + nameof(to) + ".before";
}

int saveremoval(const std::string& path) {
    const int err = saveerrno.load();
    if (err == 0) return 0;
    if (isjournal(path)) {
        {
            const std::lock_guard lock(journalsmutex);
            failedjournals.push_back(path);
        }
        int expected = err;
        if (saveevery.load() || saveerrno.compare_exchange_strong(expected, 0)) return err;
        return 0;
    }
    return saveevery.load() && namedinfailedjournal(path) ? err : 0;
}

// A rename or a removal, with the test's hook around it.
template <typename Call>
int filecall(testsupport::Filecall::Kind kind, const char* path, const char* to, int refused, Call call) {
    const auto hook = filecalls.get();
    testsupport::Filecall c{kind, path, to ? to : "", false, 0};
    if (refused == 0 && hook) refused = (*hook)(c);
    if (refused != 0) return fail(refused);
    const int result = call();
    if (hook) {
        const int err = errno;
        c.done = true;
        c.error = result == 0 ? 0 : err;
        (*hook)(c);
        errno = err;
    }
    return result;
}

int renamefault(const char* from, const char* to) {
    if (const int err = putinplace(from, to)) return err;
    const int err = saveerrno.load();
    return err != 0 && saveevery.load() && puttingback(from, to) ? err : 0;
}

}  // namespace

namespace testsupport {

void injectwritefailure(WriteStage stage, int errnum, std::size_t afterbytes) {
    writeerrno = errnum;
    writeafter = afterbytes;
    armedstage = static_cast<int>(stage);
}

void setbeforereplace(std::function<int(const std::string&)> hook) { beforereplace.set(std::move(hook)); }

void injectsavefailure(int errnum, bool everystep) {
    saveevery = errnum != 0 && everystep;
    saveerrno = errnum;
    if (errnum == 0) {
        const std::lock_guard lock(journalsmutex);
        failedjournals.clear();
    }
}

void setfilecallhook(std::function<int(const Filecall&)> hook) { filecalls.set(std::move(hook)); }

}  // namespace testsupport

extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if ((flags & O_CREAT) && armed(testsupport::WriteStage::Create) && writertemporary(path) &&
        take(testsupport::WriteStage::Create))
        return fail(writeerrno.load());
    return real().open(path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (size > 0 && armed(testsupport::WriteStage::Write) && writerfd(fd)) {
        // The writer writes its temporary from the start, one write after another.
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        const std::size_t after = writeafter.load();
        if (at >= 0 && static_cast<std::size_t>(at) >= after) {
            if (take(testsupport::WriteStage::Write)) return fail(writeerrno.load());
        } else if (at >= 0 && static_cast<std::size_t>(at) + size > after) {
            size = after - static_cast<std::size_t>(at);
        }
    }
    return real().write(fd, data, size);
}

int fsync(int fd) {
    if (armed(testsupport::WriteStage::Sync) && writerfd(fd) && take(testsupport::WriteStage::Sync))
        return fail(writeerrno.load());
    return real().fsync(fd);
}

// Only the writer's batch syncs a whole file system, through a folder.
int syncfs(int fd) noexcept {
    struct stat st;
    if (armed(testsupport::WriteStage::Sync) && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) &&
        take(testsupport::WriteStage::Sync))
        return fail(writeerrno.load());
    return real().syncfs(fd);
}

int rename(const char* from, const char* to) noexcept {
    if (!watching()) return real().rename(from, to);
    return filecall(testsupport::Filecall::Rename, from, to, renamefault(from, to),
                    [&] { return real().rename(from, to); });
}

int renameat2(int fromfolder, const char* from, int tofolder, const char* to, unsigned flags) noexcept {
    if (!watching() || fromfolder != AT_FDCWD || tofolder != AT_FDCWD) return real().renameat2(fromfolder, from, tofolder, to, flags);
    return filecall(testsupport::Filecall::Rename, from, to, renamefault(from, to),
                    [&] { return real().renameat2(fromfolder, from, tofolder, to, flags); });
}

int link(const char* from, const char* to) noexcept {
    if (watching())
        if (const int err = putinplace(from, to)) return fail(err);
    return real().link(from, to);
}

int unlink(const char* path) noexcept {
    if (!watching()) return real().unlink(path);
    // The writer gives up a refused temporary.
    if (path == refusedtemp) refusedtemp.clear();
    return filecall(testsupport::Filecall::Remove, path, nullptr, saveremoval(path),
                    [&] { return real().unlink(path); });
}

}  // extern "C"
