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
bool answerdefaults = false;
volatile sig_atomic_t received = 0;
// Set by the handler itself, so work that runs long without events sees
// the signal too.
volatile sig_atomic_t signalled = 0;
// Counted and posted by the handler for the watches of their own threads.
std::atomic<unsigned> signals{0};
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

int takeendsignal() {
    char buffer[64];
    if (wakefds[0] >= 0)
        while (::read(wakefds[0], buffer, sizeof buffer) > 0) {
        }
    const int signal = received;
    received = 0;
    return signal;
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

}  // namespace platform
