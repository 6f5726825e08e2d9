#include "platform/forms/endsignals.h"

#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

int wakefds[2] = {-1, -1};
// Read by the watch's and the print server's threads as well: atomics
// (lock-free, so the handler may touch them too), not plain flags.
std::atomic<bool> answerdefaults{false};
// The handler may run on any thread.
std::atomic<int> received{0};
// Set by the handler itself, so work that runs long without events sees
// the signal too.
std::atomic<int> signalled{0};
// Counted and posted by the handler for the watches of their own threads.
std::atomic<unsigned> signals{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);
std::atomic<std::uint64_t> steps{0};
std::atomic<int> closings{0};
std::atomic<int> stepsunderway{0};
sem_t watchers;
const bool watchersmade = sem_init(&watchers, 0, 0) == 0;

void onendsignal(int signal) {
    received = signal;
    signalled = 1;
    ++signals;
    const int saved = errno;
    if (watchersmade) sem_post(&watchers);
    if (wakefds[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakefds[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

int watchendsignals() {
    if (wakefds[0] < 0) {
        if (::pipe2(wakefds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
        struct sigaction action = {};
        action.sa_handler = onendsignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
    }
    return wakefds[0];
}

int endsignaldescriptor() { return wakefds[0]; }

int takeendsignal() {
    char buffer[64];
    if (wakefds[0] >= 0)
        while (::read(wakefds[0], buffer, sizeof buffer) > 0) {
        }
    return received.exchange(0);
}

unsigned endsignalcount() { return signals; }

void waitforendsignal() {
    if (!watchersmade) return;
    while (sem_wait(&watchers) != 0 && errno == EINTR) {
    }
}

void wakeendwatchers() {
    if (watchersmade) sem_post(&watchers);
}

void setanswerdefaults(bool on) {
    answerdefaults = on;
    if (!on) signalled = 0;
}
bool answeringdefaults() { return answerdefaults || signalled != 0; }

bool askagain() { return !answeringdefaults(); }

void progressed() { steps.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t progresscount() { return steps.load(std::memory_order_relaxed); }

bool stepunderway() { return stepsunderway > 0; }
Stepunderway::Stepunderway() {
    ++stepsunderway;
    progressed();
}
Stepunderway::~Stepunderway() {
    --stepsunderway;
    progressed();
}

bool workunderway() { return closings > 0; }
Workunderway::Workunderway() { ++closings; }
Workunderway::~Workunderway() {
    --closings;
    progressed();
}

}  // namespace platform
